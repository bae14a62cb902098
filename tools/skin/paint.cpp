/*
 * Builds the fonts, colours, glyphs and button bitmaps that the skin is drawn from, using QPainter
 * on in-memory images. ButtonStrip brings the rest together: it takes a ButtonLook from one of the
 * look functions, allocates a transparent Canvas, paints one frame per state and places the label
 * with UiFont, FittingFont and DrawGlyph. The looks share one index order for their arrays, and
 * ButtonStrip's tests on states 2, 3 and 4 depend on it. Some looks start as a copy of another and
 * override a few entries, so a change to SecondaryLook or WindowLook also reaches HomeLook or
 * TitleLook.
 */
#include "paint.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QStringList>

#include <cmath>
#include <numbers>

// The families are tried in the order given. The size is in pixels rather than points, so the
// screen's DPI doesn't change the layout, and hinting is off so that glyph shapes and widths
// aren't bent to the pixel grid.
QFont UiFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Tries each size from pixelSize downwards and measures the whole text each time. Size 8 is
// returned without measuring, so a very long text can still be wider than width. A pixelSize below
// 8 also gives 8, because the loop then never runs.
QFont FittingFont(const QString& text, int width, int pixelSize, bool bold)
{
    for (int size = pixelSize; size > 8; --size) {
        const QFont font = UiFont(size, bold);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            return font;
    }
    return UiFont(8, bold);
}

QImage Canvas(int width, int height, const QColor& fill)
{
    // A new QImage has undefined pixels, so the fill below is needed even for a transparent
    // canvas. The premultiplied format is the one QPainter blends into efficiently.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void Antialias(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Interpolates each channel, alpha included, and rounds to the nearest integer. Mixing
// palette::Home (115, 132, 198) with white at 0.16 gives 137.4, 151.68 and 207.12, so (137, 152,
// 207). Keep amount within 0 to 1: beyond that a channel can leave 0 to 255, which QColor treats
// as an invalid colour.
QColor Mix(const QColor& a, const QColor& b, double amount)
{
    auto mix = [amount](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * amount)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

namespace {

// Round caps reach half the pen width past the end of a line and also turn drawPoint into a round
// dot, which the List glyph uses for its bullets.
QPen Stroke(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

// Changes the painter's transform, pen, brush and hints only between save and restore, so a caller
// can set its font and pen first and draw text afterwards. Cases must leave the switch with break,
// not return, or the restore at the end would be skipped.
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& c)
{
    if (glyph == Glyph::None)
        return;
    p.save();
    Antialias(p);
    // Every glyph is drawn on a 16 x 16 grid and scaled into the box.
    const double s = std::min(box.width(), box.height()) / 16.0;
    // Puts grid point (8, 8) on the centre of the box. An 18 pixel box gives s = 1.125 and an
    // origin 9 pixels left of and above the centre. In a box that isn't square the glyph takes the
    // shorter side and stays centred. The translation must come before the scale, since its offset
    // is already in box units.
    p.translate(box.center().x() - 8 * s, box.center().y() - 8 * s);
    p.scale(s, s);
    // The pen width is in grid units and scales with the glyph: about 1.9 pixels in an 18 pixel
    // box, about 1.5 in a 14 pixel one.
    const double w = 1.7;
    p.setPen(Stroke(c, w));
    p.setBrush(Qt::NoBrush);
    // Switches from outlines to filled shapes with no outline. Lines and arcs must be drawn before
    // this is called, because without a pen they would leave no mark.
    auto solid = [&] { p.setPen(Qt::NoPen); p.setBrush(c); };
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Keyboard:
    case Glyph::Keys:
        p.drawRoundedRect(QRectF(1, 4, 14, 9), 1.5, 1.5);
        solid();
        // Four keys start at x 3, 5.7, 8.4 and 11.1. The row of three below starts 1.3 further
        // right, which staggers it like a real keyboard.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(3 + 2.7 * i, 6, 1.6, 1.4));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(4.3 + 2.7 * i, 8.3, 1.6, 1.4));
        p.drawRect(QRectF(5, 10.6, 6, 1.2));
        break;
    case Glyph::Stopwatch:
    case Glyph::Clock:
        p.drawEllipse(QPointF(8, 9), 6, 6);
        p.drawLine(QPointF(8, 9), QPointF(8, 5.5));
        p.drawLine(QPointF(8, 9), QPointF(10.5, 10.5));
        if (glyph == Glyph::Stopwatch)
            p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
        break;
    case Glyph::Book:
        p.drawLine(QPointF(8, 4), QPointF(8, 14));
        p.drawPolyline(QPolygonF({QPointF(8, 4), QPointF(4, 2.8), QPointF(1.5, 3.5), QPointF(1.5, 13), QPointF(4, 12.3), QPointF(8, 14)}));
        p.drawPolyline(QPolygonF({QPointF(8, 4), QPointF(12, 2.8), QPointF(14.5, 3.5), QPointF(14.5, 13), QPointF(12, 12.3), QPointF(8, 14)}));
        break;
    case Glyph::Rocket: {
        QPainterPath body;
        body.moveTo(8, 1);
        // The two curves mirror each other about x = 8, so a change to one side needs the same
        // change to the other.
        body.cubicTo(11.5, 3.5, 11.5, 8, 10.5, 11);
        body.lineTo(5.5, 11);
        body.cubicTo(4.5, 8, 4.5, 3.5, 8, 1);
        p.drawPath(body);
        p.drawLine(QPointF(5.5, 8.5), QPointF(3, 12));
        p.drawLine(QPointF(10.5, 8.5), QPointF(13, 12));
        p.drawLine(QPointF(8, 12.5), QPointF(8, 15));
        solid();
        p.drawEllipse(QPointF(8, 5.5), 1.3, 1.3);
        break;
    }
    case Glyph::Balloon:
        p.drawEllipse(QRectF(3.5, 1, 9, 10));
        p.drawLine(QPointF(8, 11), QPointF(7, 15));
        solid();
        p.drawPolygon(QPolygonF({QPointF(7, 11), QPointF(9, 11), QPointF(8, 12.5)}));
        break;
    case Glyph::Chart:
    case Glyph::Progress:
        p.drawLine(QPointF(2, 14), QPointF(14, 14));
        solid();
        p.drawRoundedRect(QRectF(3, 8, 2.6, 5), 0.6, 0.6);
        p.drawRoundedRect(QRectF(6.8, 4, 2.6, 9), 0.6, 0.6);
        p.drawRoundedRect(QRectF(10.6, 6, 2.6, 7), 0.6, 0.6);
        break;
    case Glyph::Exit:
        p.drawPolyline(QPolygonF({QPointF(9, 4), QPointF(9, 2), QPointF(2, 2), QPointF(2, 14), QPointF(9, 14), QPointF(9, 12)}));
        p.drawLine(QPointF(6, 8), QPointF(14.5, 8));
        p.drawPolyline(QPolygonF({QPointF(11.5, 5), QPointF(14.5, 8), QPointF(11.5, 11)}));
        break;
    case Glyph::Close:
    case Glyph::Cross:
        p.setPen(Stroke(c, 2.0));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Glyph::Minimise:
        p.setPen(Stroke(c, 2.0));
        p.drawLine(QPointF(4, 11), QPointF(12, 11));
        break;
    case Glyph::Help: {
        p.setPen(Stroke(c, 2.0));
        QPainterPath q;
        q.moveTo(5, 5.5);
        q.cubicTo(5, 2, 11, 2, 11, 5.5);
        q.cubicTo(11, 8, 8, 8, 8, 10.5);
        p.drawPath(q);
        solid();
        p.drawEllipse(QPointF(8, 13.6), 1.2, 1.2);
        break;
    }
    case Glyph::Pause:
        solid();
        p.drawRoundedRect(QRectF(4, 3, 3, 10), 0.8, 0.8);
        p.drawRoundedRect(QRectF(9, 3, 3, 10), 0.8, 0.8);
        break;
    case Glyph::Stop:
        solid();
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
        break;
    case Glyph::Save:
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 1.5, 1.5);
        p.drawRect(QRectF(5, 2, 6, 4));
        solid();
        p.drawRect(QRectF(5, 9, 6, 3.5));
        break;
    case Glyph::List:
        for (int i = 0; i < 3; ++i) {
            p.drawLine(QPointF(6, 4 + 4 * i), QPointF(14, 4 + 4 * i));
            // A point takes its size from the pen, here a dot 1.7 units across.
            p.drawPoint(QPointF(2.5, 4 + 4 * i));
        }
        break;
    case Glyph::Gear: {
        p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
        QPainterPath teeth;
        for (int i = 0; i < 8; ++i) {
            // Eight spokes, one every 45 degrees, run from radius 4.2 to 6.4. The ring of radius
            // 4.4 drawn afterwards covers their inner ends and joins them into one wheel.
            const double a = i * std::numbers::pi / 4;
            teeth.moveTo(8 + 4.2 * std::cos(a), 8 + 4.2 * std::sin(a));
            teeth.lineTo(8 + 6.4 * std::cos(a), 8 + 6.4 * std::sin(a));
        }
        p.setPen(Stroke(c, 2.2));
        p.drawPath(teeth);
        p.setPen(Stroke(c, 1.7));
        p.drawEllipse(QPointF(8, 8), 4.4, 4.4);
        break;
    }
    case Glyph::NumPad:
        solid();
        // Three rows of keys at y 1.5, 5.5 and 9.5. The wide key below them spans the first two
        // columns (2.5 to 9.5) and the small one lines up with the third at 10.5.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                p.drawRoundedRect(QRectF(2.5 + 4 * k, 1.5 + 4 * r, 3, 3), 0.6, 0.6);
        p.drawRoundedRect(QRectF(2.5, 13.5, 7, 2.2), 0.6, 0.6);
        p.drawRoundedRect(QRectF(10.5, 13.5, 3, 2.2), 0.6, 0.6);
        break;
    case Glyph::Trophy:
        p.drawPolyline(QPolygonF({QPointF(4, 2), QPointF(12, 2), QPointF(12, 6), QPointF(8, 10), QPointF(4, 6), QPointF(4, 2)}));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // handle runs from the top through the left to the bottom; the next one starts at the
        // bottom and runs through the right.
        p.drawArc(QRectF(1, 2.5, 4, 4), 90 * 16, 180 * 16);
        p.drawArc(QRectF(11, 2.5, 4, 4), -90 * 16, 180 * 16);
        p.drawLine(QPointF(8, 10), QPointF(8, 13));
        p.drawLine(QPointF(5, 14), QPointF(11, 14));
        break;
    case Glyph::Back:
        p.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(2, 7), QPointF(6, 11)}));
        p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(10, 7)}));
        // The negative span runs clockwise, from the end of the shaft at (10, 7) round the right
        // side to (10, 14).
        p.drawArc(QRectF(6, 7, 8, 7), 90 * 16, -180 * 16);
        break;
    case Glyph::Flag:
        p.drawLine(QPointF(3, 2), QPointF(3, 15));
        solid();
        p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(13, 5), QPointF(4, 8.5)}));
        break;
    case Glyph::Login:
        p.drawPolyline(QPolygonF({QPointF(8, 2), QPointF(14, 2), QPointF(14, 14), QPointF(8, 14)}));
        p.drawLine(QPointF(2, 8), QPointF(10.5, 8));
        p.drawPolyline(QPolygonF({QPointF(7.5, 5), QPointF(10.5, 8), QPointF(7.5, 11)}));
        break;
    case Glyph::Trash:
        p.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
        p.drawLine(QPointF(6, 2), QPointF(10, 2));
        p.drawPolyline(QPolygonF({QPointF(4, 4), QPointF(5, 14), QPointF(11, 14), QPointF(12, 4)}));
        p.drawLine(QPointF(7, 7), QPointF(7, 11));
        p.drawLine(QPointF(9, 7), QPointF(9, 11));
        break;
    case Glyph::Check:
        p.setPen(Stroke(c, 2.2));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 4)}));
        break;
    case Glyph::Again:
        // The arc covers 60 to 340 degrees. The 80 degree gap at the right leaves room for the
        // arrowhead, which sits on the arc's start.
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
        solid();
        p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(14.5, 3.5), QPointF(10.2, 6.5)}));
        break;
    case Glyph::Home:
        p.drawPolyline(QPolygonF({QPointF(1.5, 8), QPointF(8, 2), QPointF(14.5, 8)}));
        p.drawPolyline(QPolygonF({QPointF(3.5, 7), QPointF(3.5, 14), QPointF(12.5, 14), QPointF(12.5, 7)}));
        p.drawRect(QRectF(6.8, 10, 2.4, 4));
        break;
    case Glyph::Up:
        p.setPen(Stroke(c, 2.2));
        p.drawPolyline(QPolygonF({QPointF(3, 11), QPointF(8, 5), QPointF(13, 11)}));
        break;
    case Glyph::Down:
        p.setPen(Stroke(c, 2.2));
        p.drawPolyline(QPolygonF({QPointF(3, 5), QPointF(8, 11), QPointF(13, 5)}));
        break;
    case Glyph::CheckAll:
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5)}));
        break;
    case Glyph::CheckNone:
        p.drawRoundedRect(QRectF(2, 2, 12, 12), 2, 2);
        break;
    case Glyph::NewLesson:
        p.drawPolyline(QPolygonF({QPointF(10, 1.5), QPointF(3, 1.5), QPointF(3, 14.5), QPointF(13, 14.5), QPointF(13, 4.5), QPointF(10, 1.5)}));
        p.drawLine(QPointF(8, 6), QPointF(8, 12));
        p.drawLine(QPointF(5, 9), QPointF(11, 9));
        break;
    case Glyph::Speed:
        // The upper half of a circle centred on (8, 9.5), the same point the needle and its hub
        // use.
        p.drawArc(QRectF(1.5, 3, 13, 13), 0, 180 * 16);
        p.drawLine(QPointF(8, 9.5), QPointF(11.5, 5));
        solid();
        p.drawEllipse(QPointF(8, 9.5), 1.6, 1.6);
        break;
    case Glyph::Target:
        p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
        p.drawEllipse(QPointF(8, 8), 3.3, 3.3);
        solid();
        p.drawEllipse(QPointF(8, 8), 1.2, 1.2);
        break;
    case Glyph::Person:
        p.drawEllipse(QPointF(8, 5), 3, 3);
        p.drawArc(QRectF(2.5, 9.5, 11, 10), 0, 180 * 16);
        break;
    }
    p.restore();
}

// Focus keeps the normal fill and differs only in its border, since ButtonStrip marks that state
// with a ring as well. The disabled state has its own text colour, which is why the loop stops at
// 4.
ButtonLook PrimaryLook()
{
    ButtonLook look;
    const QColor white(255, 255, 255);
    look.fill[0] = palette::Primary;
    look.fill[1] = palette::PrimaryHover;
    look.fill[2] = palette::PrimaryPressed;
    look.fill[3] = palette::Primary;
    look.fill[4] = palette::Disabled;
    for (int i = 0; i < 4; ++i)
        look.text[i] = white;
    look.text[4] = palette::DisabledText;
    // darker(115) divides the brightness by 1.15, so the border follows the palette when Primary
    // changes.
    look.border[0] = palette::Primary.darker(115);
    look.border[1] = palette::PrimaryHover.darker(112);
    look.border[2] = palette::PrimaryPressed.darker(115);
    look.border[3] = palette::Accent;
    look.border[4] = palette::Disabled.darker(108);
    return look;
}

ButtonLook SecondaryLook()
{
    ButtonLook look;
    look.fill[0] = QColor(255, 255, 255);
    look.fill[1] = QColor(232, 238, 255);
    look.fill[2] = QColor(202, 212, 244);
    look.fill[3] = QColor(255, 255, 255);
    look.fill[4] = QColor(236, 237, 241);
    for (int i = 0; i < 4; ++i)
        look.text[i] = palette::Primary.darker(110);
    look.text[4] = QColor(176, 180, 192);
    look.border[0] = palette::Primary;
    look.border[1] = palette::PrimaryHover;
    look.border[2] = palette::PrimaryPressed;
    look.border[3] = palette::Accent;
    look.border[4] = QColor(204, 207, 216);
    return look;
}

// Fills 0, 3 and 4 and the disabled text and border stay as SecondaryLook sets them.
ButtonLook HomeLook()
{
    ButtonLook look = SecondaryLook();
    look.fill[1] = QColor(255, 244, 222);
    look.fill[2] = QColor(255, 214, 150);
    look.border[0] = QColor(255, 255, 255);
    look.border[1] = palette::Accent;
    look.border[2] = palette::Accent.darker(120);
    look.border[3] = palette::Accent;
    for (int i = 0; i < 4; ++i)
        look.text[i] = palette::Ink;
    // ButtonStrip limits the radius to half the frame height, so frames up to 44 pixels high come
    // out as pills.
    look.radius = 22;
    look.textSize = 16;
    return look;
}

ButtonLook WindowLook()
{
    ButtonLook look;
    const QColor white(255, 255, 255);
    look.fill[0] = Mix(palette::Home, white, 0.16);
    look.fill[1] = Mix(palette::Home, white, 0.34);
    look.fill[2] = palette::HomeDeep;
    look.fill[3] = Mix(palette::Home, white, 0.16);
    look.fill[4] = palette::Disabled;
    // Runs over all five states, so the label stays white when disabled too.
    for (int i = 0; i < 5; ++i)
        look.text[i] = white;
    look.border[0] = Mix(palette::Home, white, 0.36);
    look.border[1] = Mix(palette::Home, white, 0.6);
    look.border[2] = palette::HomeDeep.darker(115);
    look.border[3] = palette::Accent;
    look.border[4] = palette::Disabled;
    look.radius = 5;
    return look;
}

// The fully transparent normal state shows only the glyph or label until the pointer is over the
// button. The disabled colours, the text colours and the focus border are inherited from
// WindowLook.
ButtonLook TitleLook()
{
    ButtonLook look = WindowLook();
    look.fill[0] = QColor(255, 255, 255, 0);
    look.border[0] = QColor(255, 255, 255, 0);
    look.fill[1] = QColor(226, 82, 82);
    look.border[1] = QColor(226, 82, 82);
    look.fill[2] = QColor(178, 52, 52);
    look.border[2] = QColor(178, 52, 52);
    // Any alpha below 255 makes ButtonStrip leave out the shadow, which would otherwise show
    // through the face.
    look.fill[3] = QColor(255, 255, 255, 40);
    look.radius = 4;
    return look;
}

QImage ButtonStrip(int frameWidth, int frameHeight, int frames, const QString& text, Glyph glyph,
                   const ButtonLook& look)
{
    QImage strip = Canvas(frameWidth * frames, frameHeight);
    QPainter p(&strip);
    Antialias(p);
    for (int f = 0; f < frames; ++f) {
        // Frames past the fifth repeat the disabled look, which keeps the index inside the
        // five-entry arrays.
        const int state = std::min(f, 4);
        const QRectF frame(f * frameWidth, 0, frameWidth, frameHeight);
        const double radius = std::min(look.radius, frameHeight / 2.0);
        // The half-pixel inset centres a one pixel pen on the pixel grid, so the border stays
        // sharp and isn't cut off at the frame's edge.
        const QRectF shape = frame.adjusted(0.5, 0.5, -0.5, -0.5);
        // A faint shadow under the face reads as a raised button; pressed sinks it away.
        if (state != 2 && state != 4 && look.fill[state].alpha() == 255) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 28));
            // Only the top moves down. The face ends 1.5 pixels above this shape's bottom, and
            // that strip is the part of the shadow that shows.
            p.drawRoundedRect(shape.adjusted(0, 1.5, 0, 0), radius, radius);
        }
        // Pressed and disabled frames have no shadow, so their face takes the full height.
        const QRectF face = state == 2 || state == 4 ? shape : shape.adjusted(0, 0, 0, -1.5);
        p.setBrush(look.fill[state]);
        p.setPen(QPen(look.border[state], state == 3 ? 2.0 : 1.0));
        // The focus border is 2 pixels wide. The extra half-pixel inset keeps its outer side
        // within the frame, so it doesn't spill into the neighbouring one.
        p.drawRoundedRect(state == 3 ? face.adjusted(0.5, 0.5, -0.5, -0.5) : face, radius, radius);
        if (state == 3) {
            // Focus: an inner ring in the accent colour, the face keeping its normal fill.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Mix(palette::Accent, QColor(255, 255, 255), 0.45), 1.0));
            // Reducing the radius by the same 2.5 as the inset keeps the ring parallel to the
            // face's corners; the floor of 1 covers small radii.
            p.drawRoundedRect(face.adjusted(2.5, 2.5, -2.5, -2.5), std::max(1.0, radius - 2.5), std::max(1.0, radius - 2.5));
        }

        // Content: glyph and label as one centred group; pressed moves it down a pixel. A label
        // too long for the glyph drops the glyph, then breaks into two lines, and only then
        // takes a smaller font, so that neighbouring buttons keep one text size.
        const double shift = state == 2 ? 1.0 : 0.0;
        // The face's own centre differs between states as well. In a 40 pixel frame the middle is
        // 19.25 when normal and 21 when pressed.
        const double middle = face.center().y() + shift;
        const int room = frameWidth - 14;
        const double glyphSize = std::min(frameHeight * 0.5, 18.0);
        const QFont full = UiFont(look.textSize, true);
        const double textWidth = QFontMetricsF(full).horizontalAdvance(text);
        bool withGlyph = glyph != Glyph::None;
        // The 6 is the gap between glyph and label. With a frame of 100, room is 86, so an 18
        // pixel glyph beside a 70 pixel text needs 94 and the glyph goes.
        if (withGlyph && !text.isEmpty() && glyphSize + 6 + textWidth > room)
            withGlyph = false;
        QStringList lines{text};
        QFont font = full;
        const int space = static_cast<int>(text.indexOf(QLatin1Char(' ')));
        // Breaks at the first space only: "Save and exit" becomes "Save" and "and exit". A label
        // without a space, with a leading one, or in a frame lower than 28 pixels goes to the
        // shrinking branch instead.
        if (!withGlyph && textWidth > room && space > 0 && frameHeight >= 28) {
            lines = QStringList{text.left(space), text.mid(space + 1)};
            // Limits the size so that two lines fit the height: a 30 pixel frame gives 24 / 2.2,
            // so size 10.
            const int lineSize = std::min(look.textSize, static_cast<int>((frameHeight - 6) / 2.2));
            const QString longer = lines[0].size() >= lines[1].size() ? lines[0] : lines[1];
            font = FittingFont(longer, room, lineSize, true);
        } else if (!text.isEmpty()) {
            font = FittingFont(text, static_cast<int>(room - (withGlyph ? glyphSize + 6 : 0)), look.textSize, true);
        }
        const QFontMetricsF metrics(font);
        p.setFont(font);
        p.setPen(look.text[state]);
        if (lines.size() == 2) {
            // One pixel less than ascent plus descent sets the lines closer. With ascent 12,
            // descent 3 and middle 20 the line height is 14 and the baselines fall at 17.5 and
            // 31.5.
            const double lineHeight = metrics.ascent() + metrics.descent() - 1;
            for (int i = 0; i < 2; ++i) {
                const double w = metrics.horizontalAdvance(lines[i]);
                const double baseline = middle - lineHeight + i * lineHeight + metrics.ascent() - 0.5;
                p.drawText(QPointF(frame.left() + (frameWidth - w) / 2, baseline), lines[i]);
            }
            // The two-line label is finished and has no glyph, so the single-line layout below
            // must not run.
            continue;
        }
        const double gs = withGlyph ? glyphSize : 0;
        const double gap = withGlyph && !text.isEmpty() ? 6 : 0;
        const double width = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
        // Centres glyph, gap and text as one block. In a 120 pixel frame, 18 + 6 + 60 = 84 starts
        // at 18 and the text at 42. Without a glyph or without text the gap is 0, so whatever
        // remains is centred alone.
        double x = frame.left() + (frameWidth - (gs + gap + width)) / 2;
        if (withGlyph) {
            DrawGlyph(p, glyph, QRectF(x, middle - gs / 2, gs, gs), look.text[state]);
            x += gs + gap;
        }
        if (!text.isEmpty())
            p.drawText(QPointF(x, middle + (metrics.ascent() - metrics.descent()) / 2), text);
    }
    return strip;
}
