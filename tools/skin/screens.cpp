/*
 * Paints the fixed bitmaps of the skin's screens: training panels, page tabs, the home screen,
 * record pages, hands, key caps, status icons and dialog frames. Public functions here that return
 * an image create a Canvas of a set size and draw on it back to front, so the order of calls
 * decides what covers what. Card, CentredText and PanelBase supply the shared pieces, and the
 * colours come from the palette, White and the finger colours. Card and CentredText leave their
 * pen, brush or font set on the painter, so code that follows them has to choose its own. Many
 * coordinates are fixed to where the program's windows write text or light parts of a picture, so
 * moving a shape can break that match.
 */
#include "screens.h"

#include "paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

const QColor White(255, 255, 255);

// The border lies on pixel centres inside r, so a card never paints outside the rectangle given.
// The pen and brush stay changed afterwards.
void Card(QPainter& p, const QRectF& r, double radius = 8, const QColor& fill = White)
{
    p.setPen(QPen(palette::CardLine, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// Centres the ascent and descent band on centreY rather than the ink of the letters, so texts in
// one font share a baseline whatever letters they hold.
void CentredText(QPainter& p, const QString& text, const QFont& font, double centreX, double centreY, const QColor& colour)
{
    const QFontMetricsF m(font);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(centreX - m.horizontalAdvance(text) / 2, centreY + (m.ascent() - m.descent()) / 2), text);
}

// The eight finger colours, left little finger to right little finger, and the thumbs'.
const std::array<QColor, 8> FingerColours = {
    QColor(232, 93, 93), QColor(245, 158, 66), QColor(230, 196, 52), QColor(96, 186, 100),
    QColor(56, 178, 196), QColor(80, 130, 220), QColor(150, 102, 210), QColor(220, 100, 170)};
// Kept apart from the array because both thumbs share it, so the array's indexes run over the
// eight fingers only.
const QColor ThumbColour(142, 152, 176);

// The training panel's frame: flat top (it continues the page label's bottom band), a border
// down the sides and round lower corners on the window's blue.
QImage PanelBase(int width, int height, bool roundTop)
{
    QImage image = Canvas(width, height, palette::Home);
    QPainter p(&image);
    Antialias(p);
    p.setPen(QPen(palette::PanelLine, 1));
    p.setBrush(palette::Panel);
    // For a flat top the rectangle starts 20 pixels above the image, so its upper corners of
    // radius 12 fall outside and only straight sides enter at y 0. Both forms end at height - 0.5:
    // for 661, -20 + 680.5 = 660.5.
    const QRectF body = roundTop ? QRectF(0.5, 0.5, width - 1, height - 1) : QRectF(0.5, -20, width - 1, height + 19.5);
    p.drawRoundedRect(body, 12, 12);
    return image;
}

// 40 + 914 + 40 = 994, so the card has equal margins on a panel of that width.
void StatusCard(QPainter& p, int top) { Card(p, QRectF(40, top, 914, 48)); }

// Column of each finger in the hands bitmap: x and width, as the drills light them.
struct FingerColumn {
    int x, width, top;  // top: where the finger tip starts
    QColor colour;
    bool thumb;
};

// Listed from left to right across the hands bitmap, with the thumbs in the fifth and sixth
// places. The columns don't overlap, so lighting one by its x and width doesn't reach into the
// next finger's column.
std::vector<FingerColumn> FingerColumns()
{
    return {
        {0, 37, 30, FingerColours[0], false},   {37, 33, 14, FingerColours[1], false},
        {73, 42, 6, FingerColours[2], false},   {115, 45, 14, FingerColours[3], false},
        {160, 50, 52, ThumbColour, true},       {320, 45, 52, ThumbColour, true},
        {365, 45, 14, FingerColours[4], false}, {410, 42, 6, FingerColours[5], false},
        {455, 33, 14, FingerColours[6], false}, {491, 34, 30, FingerColours[7], false},
    };
}

} // namespace

// The six values are the outline's corners clockwise from the top left, at heights 0, 0, 20, 40.5,
// 40.5 and 20. Using x0 for the top, middle and bottom on the left makes that side vertical, while
// x1, xm and x2 shape the right side.
Tab EnglishTab(int x0, int x1, int xm, int x2, const QString& name, bool own)
{
    return Tab{{x0, x1, xm, x2, x0, x0}, name, own};
}

// Uses the same 994 pixel width as TrainingPanel. Tabs are painted from last to first, so where
// two overlap the earlier one lies on top.
QImage PageLabel(const std::vector<Tab>& tabs)
{
    QImage image = Canvas(994, 43, palette::Home);
    QPainter p(&image);
    Antialias(p);
    // The band under the tabs is the panel's top, so the own tab flows into the panel.
    p.fillRect(QRect(0, 40, 994, 3), palette::Panel);
    // These one pixel ends carry on the panel's side borders, which PanelBase draws in the same
    // first and last columns.
    p.fillRect(QRect(0, 40, 1, 3), palette::PanelLine);
    p.fillRect(QRect(993, 40, 1, 3), palette::PanelLine);
    // The index is signed so that it can reach -1 and end the loop; an empty list starts at -1 and
    // leaves just the band.
    for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; --i) {
        const Tab& tab = tabs[static_cast<size_t>(i)];
        const QPolygonF outline({QPointF(tab.x[0], 0), QPointF(tab.x[1], 0), QPointF(tab.x[2], 20),
                                 QPointF(tab.x[3], 40.5), QPointF(tab.x[4], 40.5), QPointF(tab.x[5], 20)});
        p.setPen(Qt::NoPen);
        p.setBrush(tab.own ? palette::Panel : Mix(palette::Home, White, 0.42));
        p.drawPolygon(outline.translated(0.5, 0));
        // Outline on the sides and top only: the bottom is open to the band below.
        p.setPen(QPen(tab.own ? palette::PanelLine : Mix(palette::Home, White, 0.6), 1));
        p.setBrush(Qt::NoBrush);
        // Runs from the bottom left, up over the top and down to the bottom right. The half-pixel
        // shift keeps the vertical and top lines one pixel wide.
        p.drawPolyline(QPolygonF({QPointF(tab.x[4] + 0.5, 40.5), QPointF(tab.x[5] + 0.5, 20), QPointF(tab.x[0] + 0.5, 0.5),
                                  QPointF(tab.x[1] + 0.5, 0.5), QPointF(tab.x[2] + 0.5, 20), QPointF(tab.x[3] + 0.5, 40.5)}));
        if (tab.own) {
            QPainterPath clip;
            clip.addPolygon(outline);
            p.save();
            // The strip is drawn 4 pixels wider than the top edge, and the clip trims it to the
            // tab's slanted side. Without the restore the clip would also cut off the name and the
            // tabs painted later.
            p.setClipPath(clip);
            p.fillRect(QRectF(tab.x[0], 0, tab.x[1] - tab.x[0] + 4, 3.5), palette::Accent);
            p.restore();
        } else {
            // A darker line just above the band separates an inactive tab from the panel. It
            // starts one pixel in, which leaves the left outline intact.
            p.fillRect(QRectF(std::max(tab.x[4], tab.x[5]) + 1, 39, tab.x[3] - std::max(tab.x[4], tab.x[5]) - 1, 1),
                       Mix(palette::Home, White, 0.3));
        }
        // The name sits in the part of the tab that the tabs before it leave uncovered.
        double left = std::max(tab.x[0], tab.x[5]);
        // The right edge at mid-height, x[2], counts as the limit of each earlier tab. If that is
        // 160 and this tab has x[0] = 140 and x[2] = 260, the name is centred at 210, not 200.
        for (int j = 0; j < i; ++j)
            left = std::max(left, static_cast<double>(tabs[static_cast<size_t>(j)].x[2]));
        const double right = tab.x[2];
        // Takes 6 pixels off each side; in the example above that leaves 88 for the name. The own
        // tab may use a larger size, and both shrink when the name is long.
        const QFont font = FittingFont(tab.name, static_cast<int>(right - left - 12), tab.own ? 15 : 13, true);
        CentredText(p, tab.name, font, (left + right) / 2, tab.own ? 22 : 21, tab.own ? palette::Ink : QColor(40, 52, 108));
    }
    return image;
}

// Draws only the fixed background of an exercise: cards, writing lines and row numbers. A kind
// without a case would get the bare panel.
QImage TrainingPanel(PanelKind kind)
{
    QImage image = PanelBase(994, 661, false);
    QPainter p(&image);
    Antialias(p);
    switch (kind) {
    case PanelKind::KeyJunior:
        Card(p, QRectF(40, 6, 914, 44));      // lesson title and command row
        Card(p, QRectF(40, 58, 914, 78));     // key caps
        StatusCard(p, 146);
        Card(p, QRectF(40, 208, 914, 400));   // keyboard and hands
        break;
    case PanelKind::KeySenior:
    case PanelKind::Syllable:
        Card(p, QRectF(40, 6, 914, 44));
        Card(p, QRectF(40, 66, 914, 166));    // prompt and typed line
        // Card has just set a solid pen, so the dashed one must be chosen after it. The y of 142.5
        // puts the line on a single row of pixels.
        p.setPen(QPen(palette::CardLine, 1, Qt::DashLine));
        p.drawLine(QPointF(66, 142.5), QPointF(924, 142.5));
        StatusCard(p, 239);
        Card(p, QRectF(40, 303, 914, 296));   // keyboard
        break;
    case PanelKind::Word:
        Card(p, QRectF(40, 6, 914, 44));
        Card(p, QRectF(40, 62, 914, 124));
        p.setPen(QPen(palette::CardLine, 1, Qt::DashLine));
        p.drawLine(QPointF(70, 122.5), QPointF(920, 122.5));
        StatusCard(p, 253);
        Card(p, QRectF(40, 305, 914, 294));
        break;
    case PanelKind::Line:
    case PanelKind::Text:
    case PanelKind::Coverage:
        Card(p, QRectF(40, 3, 914, 90));      // command row above, status row below
        p.setPen(QPen(palette::CardLine, 1));
        p.drawLine(QPointF(56, 48.5), QPointF(938, 48.5));
        if (kind == PanelKind::Line) {
            for (int k = 0; k < 5; ++k) {
                // Five cards of 90 pixels with 13 between them start at 104, 207, 310, 413 and
                // 516, so the last ends at 606.
                const double top = 104 + 103 * k;
                Card(p, QRectF(40, top, 914, 90));
                p.setPen(QPen(palette::CardLine, 1, Qt::DashLine));
                p.drawLine(QPointF(70, top + 46.5), QPointF(924, top + 46.5));
                // The number sits at x 55, left of the dashed line's start at 70, level with the
                // upper half of the card.
                CentredText(p, QString::number(k + 1), UiFont(12, true), 55, top + 26, palette::PanelLine);
            }
        } else if (kind == PanelKind::Text) {
            Card(p, QRectF(40, 106, 914, 210));
            Card(p, QRectF(40, 356, 914, 206));
            p.setPen(QPen(palette::PanelLine, 1.6));
            p.setBrush(palette::PanelLine);
            // An arrow from the text down to the typing: the order the eye follows.
            p.drawLine(QPointF(497, 322), QPointF(497, 344));
            // The head starts at 341, above the shaft's end at 344, so no gap shows between them.
            // Both are centred on x 497, the middle of the panel.
            p.drawPolygon(QPolygonF({QPointF(491, 341), QPointF(503, 341), QPointF(497, 349)}));
        } else {
            Card(p, QRectF(40, 106, 914, 470));
        }
        break;
    }
    return image;
}

// A panel with a rounded top, as no row of tabs sits above it.
QImage PlacementPanel()
{
    QImage image = PanelBase(994, 690, true);
    QPainter p(&image);
    Antialias(p);
    StatusCard(p, 21);
    Card(p, QRectF(40, 80, 914, 256));
    Card(p, QRectF(40, 372, 914, 256));
    p.setPen(QPen(palette::PanelLine, 1.6));
    p.setBrush(palette::PanelLine);
    // The gap between these cards is 36 pixels, from 336 to 372, so the arrow is shorter than the
    // one in TrainingPanel.
    p.drawLine(QPointF(497, 342), QPointF(497, 361));
    p.drawPolygon(QPolygonF({QPointF(491, 358), QPointF(503, 358), QPointF(497, 366)}));
    return image;
}

// Paints the whole home screen background at 960 x 600, including its wording. The areas for the
// user label and the activity buttons are left empty here.
QImage HomeBackground()
{
    const int W = 960, H = 600;
    QImage image = Canvas(W, H, palette::Home);
    QPainter p(&image);
    Antialias(p);

    QLinearGradient shade(0, 0, 0, H);
    shade.setColorAt(0, QColor(98, 114, 190));
    shade.setColorAt(1, QColor(72, 88, 162));
    p.setPen(QPen(Mix(palette::Home, White, 0.3), 1));
    p.setBrush(shade);
    QPainterPath card;
    // The path is kept because it serves twice, as the painted shape and as the clip for the
    // circles. Outside its round corners the canvas keeps the plain home colour.
    card.addRoundedRect(QRectF(0.5, 0.5, W - 1, H - 1), 20, 20);
    p.drawPath(card);

    // Soft rings in the top right corner, clipped to the card.
    p.save();
    p.setClipPath(card);
    p.setPen(Qt::NoPen);
    // The circles are nearly transparent, so where two of them overlap the tint adds up and a
    // brighter patch appears.
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawEllipse(QPointF(870, 40), 150, 150);
    p.drawEllipse(QPointF(930, 150), 90, 90);
    p.setBrush(QColor(255, 255, 255, 10));
    // This one belongs to the bottom left corner. Its centre lies 20 pixels below the picture, so
    // only part of its upper half shows.
    p.drawEllipse(QPointF(40, 620), 170, 170);
    p.restore();

    // Word mark and line.
    p.setFont(UiFont(64, true));
    p.setPen(White);
    p.drawText(QPointF(46, 96), QStringLiteral("Quillora"));
    p.setPen(Qt::NoPen);
    p.setBrush(palette::Accent);
    p.drawRoundedRect(QRectF(50, 106, 74, 5), 2.5, 2.5);
    p.setFont(UiFont(19, false));
    p.setPen(QColor(222, 228, 252));
    p.drawText(QPointF(50, 140), QStringLiteral("Touch typing, one key at a time"));

    // The user label's band: white text on the darker strip, right-aligned at 528.
    p.setBrush(QColor(52, 66, 132));
    p.setPen(Qt::NoPen);
    // The strip ends at x 540, which leaves 12 pixels after text that ends at 528.
    p.drawRoundedRect(QRectF(24, 158, 516, 34), 17, 17);
    DrawGlyph(p, Glyph::Person, QRectF(38, 165, 20, 20), QColor(200, 210, 246));

    // A keyboard picture: the rows a learner sees, keys tinted by finger, home row marked.
    const QRectF board(44, 236, 595, 300);
    p.setBrush(QColor(236, 239, 247));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawRoundedRect(board, 16, 16);
    const QString rows[4] = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKL;"),
                             QStringLiteral("ZXCVBNM,./")};
    // Maps a key's column to an index in FingerColours. Each index finger has two columns, so 3
    // and 4 appear twice: F and G share one colour, H and J the next.
    const int finger[10] = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7};
    const double key = 44, gap = 7, step = key + gap;
    for (int r = 0; r < 4; ++r) {
        // Shifts each row like a real keyboard, so the rows start at x 68, 82, 94 and 112. The
        // last row ends at 112 + 9 * 51 + 44 = 615, which leaves the same 24 pixel margin on the
        // right of the board as the first row has on the left.
        const double x0 = board.left() + 24 + (r == 0 ? 0 : r == 1 ? 14 : r == 2 ? 26 : 44);
        const double y = board.top() + 22 + r * step;
        for (int k = 0; k < 10; ++k) {
            const QRectF cap(x0 + k * step, y, key, key);
            const QColor tint = FingerColours[static_cast<size_t>(finger[k])];
            // Row 2, column 3 is the F key, shown as the key to press.
            const bool lit = r == 2 && k == 3;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 22));
            // A copy 2 pixels lower, drawn first, leaves a thin shadow under the cap.
            p.drawRoundedRect(cap.translated(0, 2), 7, 7);
            p.setBrush(lit ? QColor(255, 200, 60) : Mix(tint, White, 0.82));
            p.setPen(QPen(lit ? QColor(214, 140, 0) : Mix(tint, White, 0.45), 1.2));
            p.drawRoundedRect(cap, 7, 7);
            CentredText(p, rows[r].mid(k, 1), UiFont(17, true), cap.center().x(), cap.center().y() - 1, palette::Ink);
            // F and J get the short bar that marks the home position on a real keyboard.
            if (r == 2 && (k == 3 || k == 6)) {
                p.setPen(QPen(palette::Ink, 2.2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(cap.center().x() - 6, cap.bottom() - 8), QPointF(cap.center().x() + 6, cap.bottom() - 8));
            }
        }
    }
    // The space bar lines up with the bottom row: it starts at x 214 under C and its width of 5 *
    // 51 - 7 = 248 takes it to 462, the right edge of M. Its y of 462 is where a fifth row would
    // begin.
    const QRectF space(board.left() + 24 + 44 + 2 * step, board.top() + 22 + 4 * step, 5 * step - gap, 36);
    p.setPen(QPen(Mix(ThumbColour, White, 0.4), 1.2));
    p.setBrush(Mix(ThumbColour, White, 0.8));
    p.drawRoundedRect(space, 7, 7);
    p.setFont(UiFont(13, false));
    p.setPen(QColor(222, 228, 252));
    p.drawText(QPointF(52, 566), QStringLiteral("Keep your fingers on the home row: A S D F and J K L ;"));

    // The column of activities.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(QColor(255, 255, 255, 26));
    p.drawRoundedRect(QRectF(660, 204, 276, 372), 18, 18);
    p.setFont(UiFont(15, true));
    p.setPen(White);
    p.drawText(QPointF(684, 190), QStringLiteral("Choose an activity"));
    return image;
}

// Both pages share one size, so either fits the same place in the window. The overview returns
// early; everything after that branch belongs to the chart and records page.
QImage RecordPage(bool overview)
{
    QImage image = Canvas(547, 367, palette::Dialog);
    QPainter p(&image);
    Antialias(p);
    if (overview) {
        Card(p, QRectF(0, 0, 547, 367));
        p.setPen(Qt::NoPen);
        p.setBrush(palette::Primary);
        QPainterPath head;
        head.addRoundedRect(QRectF(0.5, 0.5, 546, 32), 8, 8);
        head.addRect(QRectF(0.5, 20, 546, 13));
        // The second rectangle squares off the lower corners, so only the top is round. The two
        // shapes overlap, and under the default odd-even rule the overlap would become a hole, so
        // the rule has to be set before simplified merges them.
        head.setFillRule(Qt::WindingFill);
    p.drawPath(head.simplified());
        DrawGlyph(p, Glyph::Chart, QRectF(14, 7, 19, 19), White);
        p.setFont(UiFont(14, true));
        p.setPen(White);
        p.drawText(QPointF(40, 22), QStringLiteral("Your practice at a glance"));
        // A band for each of the four lines the window writes at y 48, 78, 111 and 141.
        const int tops[4] = {42, 72, 105, 135};
        // Each band starts 6 pixels above its line of text, for example 42 for the text at 48, and
        // the accent mark is centred in the band's 26 pixels.
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(i % 2 ? White : QColor(245, 247, 252));
            p.drawRoundedRect(QRectF(12, tops[i], 523, 26), 5, 5);
            p.setBrush(palette::Accent);
            p.drawRoundedRect(QRectF(14, tops[i] + 7, 4, 12), 2, 2);
        }
        // Very pale, so it reads as a watermark. It starts at y 186, below the last band, which
        // ends at 161.
        DrawGlyph(p, Glyph::Trophy, QRectF(392, 186, 140, 140), QColor(226, 231, 245));
        p.setFont(UiFont(13, false));
        p.setPen(QColor(120, 128, 150));
        p.drawText(QPointF(24, 300), QStringLiteral("A little practice every day"));
        p.drawText(QPointF(24, 320), QStringLiteral("builds speed and accuracy."));
        return image;
    }

    // Chart: frame, grid and captions; the window draws the scale labels, curves and days.
    Card(p, QRectF(0, 0, 547, 172), 6);
    p.setPen(QPen(QColor(236, 239, 247), 1));
    // Ten steps in each direction: 13 pixels apart from y 27.5 to 157.5, and 48 apart from x 42.5
    // to 522.5. A change to either step must be matched by whatever plots on this grid.
    for (int i = 0; i <= 10; ++i)
        p.drawLine(QPointF(42, 27.5 + 13 * i), QPointF(522, 27.5 + 13 * i));
    for (int i = 0; i <= 10; ++i)
        p.drawLine(QPointF(42.5 + 48 * i, 27), QPointF(42.5 + 48 * i, 157));
    // The axes meet where the window puts the speed ticks (x 38 to 41), leaving the strip in
    // front of them to the scale labels and the space under the baseline to the first day.
    p.setPen(QPen(QColor(150, 160, 190), 1));
    p.drawLine(QPointF(41.5, 12), QPointF(41.5, 157.5));
    // Falls on the lowest grid line and is drawn after the grid so that the darker axis covers it.
    p.drawLine(QPointF(41, 157.5), QPointF(534, 157.5));
    p.setFont(UiFont(10, true));
    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(QPointF(230, 11.5), QPointF(248, 11.5));
    // Text takes its colour from the pen, so the pen has to change back after each sample line of
    // the legend.
    p.setPen(QColor(90, 96, 116));
    p.drawText(QPointF(253, 15), QStringLiteral("Speed"));
    p.setPen(QPen(QColor(255, 0, 0), 1.6));
    p.drawLine(QPointF(310, 11.5), QPointF(328, 11.5));
    p.setPen(QColor(90, 96, 116));
    p.drawText(QPointF(333, 15), QStringLiteral("Correct rate"));
    p.drawText(QPointF(470, 170), QStringLiteral("Days"));

    // Records table: header and five rows of 26 pixels from y 190.
    Card(p, QRectF(0, 174, 547, 148), 6);
    p.setFont(UiFont(10, true));
    p.setPen(QColor(110, 118, 140));
    p.drawText(QPointF(22, 186), QStringLiteral("No."));
    p.drawText(QPointF(55, 186), QStringLiteral("Speed, correct rate and lesson"));
    p.drawText(QPointF(460, 186), QStringLiteral("Date"));
    for (int r = 0; r < 5; ++r) {
        // The rows begin at 190 and end at 320, inside the card's bottom at 322. Starting at x 1
        // with a width of 545 keeps the card's side borders visible.
        p.fillRect(QRectF(1, 190 + 26 * r, 545, 26), r % 2 ? White : QColor(245, 247, 252));
    }
    // The rules come after the row fills, which would otherwise paint over the column lines.
    p.setPen(QPen(palette::CardLine, 1));
    p.drawLine(QPointF(1, 189.5), QPointF(546, 189.5));
    p.drawLine(QPointF(49.5, 176), QPointF(49.5, 320));
    p.drawLine(QPointF(452.5, 176), QPointF(452.5, 320));
    return image;
}

// The upper 308 pixels are an empty card; the icon and caption sit on the dialog colour below it.
QImage MistakePage()
{
    QImage image = Canvas(547, 367, palette::Dialog);
    QPainter p(&image);
    Antialias(p);
    Card(p, QRectF(0, 0, 547, 308), 6);
    p.setFont(UiFont(12, false));
    p.setPen(QColor(110, 118, 140));
    DrawGlyph(p, Glyph::Keys, QRectF(16, 318, 20, 20), QColor(130, 140, 170));
    // Still uses the font and pen set before the glyph, because DrawGlyph restores the painter's
    // state.
    p.drawText(QPointF(42, 333), QStringLiteral("The keys you mistype most often"));
    return image;
}

QImage HistogramBar()
{
    // Stretched in height only: every column is one colour, so stretching keeps the look.
    QImage image = Canvas(18, 100);
    QPainter p(&image);
    for (int x = 0; x < 18; ++x) {
        QColor c = palette::Primary;
        if (x == 0 || x == 17)
            c = palette::Primary.darker(125);
        else if (x < 5)
            c = Mix(palette::Primary, White, 0.28 - x * 0.04);
        p.fillRect(QRect(x, 0, 1, 100), c);
    }
    return image;
}

// A rounded card with a tinted header, in which three separators mark off four columns.
QImage TopListBack()
{
    QImage image = Canvas(590, 300, palette::Dialog);
    QPainter p(&image);
    Antialias(p);
    Card(p, QRectF(0, 0, 590, 300), 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 222, 246));
    QPainterPath head;
    head.addRoundedRect(QRectF(1, 1, 588, 28), 5, 5);
    head.addRect(QRectF(1, 18, 588, 11));
    // As in RecordPage, the overlapping shapes need the winding rule to merge into one solid
    // header.
    head.setFillRule(Qt::WindingFill);
    p.drawPath(head.simplified());
    p.fillRect(QRectF(1, 29, 588, 1), palette::CardLine);
    for (int x : {100, 310, 500})
        p.fillRect(QRectF(x, 4, 1, 22), QColor(190, 200, 232));
    DrawGlyph(p, Glyph::Trophy, QRectF(448, 170, 120, 120), QColor(240, 242, 248));
    return image;
}

// The lit and unlit pictures have the same geometry and differ only in the fingers' colours, so a
// column taken from the lit one fits exactly over the other.
QImage Hands(bool lit)
{
    QImage image = Canvas(530, 110, White);
    QPainter p(&image);
    Antialias(p);
    const QColor skin(250, 243, 236), skinLine(206, 188, 176);
    const std::vector<FingerColumn> columns = FingerColumns();
    // Turns the finger about its own centre: the origin moves there first and the rectangle is
    // rebuilt around it. A corner radius of half the width gives the round tip, and the nail turns
    // along with the finger.
    auto finger = [&](const FingerColumn& f, const QRectF& shape, double angle) {
        p.save();
        p.translate(shape.center());
        p.rotate(angle);
        const QRectF r(-shape.width() / 2, -shape.height() / 2, shape.width(), shape.height());
        p.setPen(QPen(lit ? f.colour.darker(125) : Mix(f.colour, skinLine, 0.4), 1.4));
        p.setBrush(lit ? f.colour : Mix(f.colour, White, 0.84));
        p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
        // The nail: a lighter cap at the tip.
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? Mix(f.colour, White, 0.45) : White);
        p.drawRoundedRect(QRectF(r.left() + 6, r.top() + 5, r.width() - 12, 11), 5, 5);
        p.restore();
    };
    for (const FingerColumn& f : columns) {
        if (f.thumb) {
            // Thumbs lean in towards the space bar from the side of the palm, inside their column.
            const bool left = f.x < 265;
            // Positive angles turn clockwise in Qt, so 24 leans the left thumb's tip to the right
            // and -24 mirrors it. Each shape is centred in its column, and its turned box stays
            // inside: about 24.5 pixels to each side of the centre, where the column of 50 allows
            // 25. The table's top value isn't used for thumbs.
            finger(f, left ? QRectF(f.x + 11.5, 50, 27, 60) : QRectF(f.x + 10.5, 52, 24, 56), left ? 24 : -24);
            continue;
        }
        // At least 4 pixels stay free on each side: a column of 33 gives a finger of 25, one of 42
        // the full 28. Whatever the top, each finger ends at y 92, hidden by the palm that starts
        // at 74.
        const double width = std::min(28.0, f.width - 8.0);
        finger(f, QRectF(f.x + (f.width - width) / 2, f.top, width, 92 - f.top), 0);
    }
    // Palms, over the fingers' roots, running on below the picture's edge.
    p.setPen(QPen(skinLine, 1.4));
    p.setBrush(skin);
    // The palm would reach y 144 in a picture 110 high, so its lower round corners are cut off.
    // The right palm mirrors it about x 265.
    p.drawRoundedRect(QRectF(3, 74, 167, 70), 26, 26);
    p.drawRoundedRect(QRectF(360, 74, 167, 70), 26, 26);
    // The balls of the thumbs join them to the palms.
    p.drawEllipse(QRectF(144, 86, 34, 30));
    p.drawEllipse(QRectF(352, 86, 34, 30));
    p.setPen(Qt::NoPen);
    // Plain skin without an outline covers the lines where palm and thumb ball cross. It must come
    // after both shapes.
    p.drawRect(QRectF(130, 92, 30, 20));
    p.drawRect(QRectF(370, 92, 30, 20));
    p.setPen(QPen(Mix(skinLine, skin, 0.5), 1.2));
    p.drawArc(QRectF(40, 86, 80, 40), 30 * 16, 120 * 16);
    p.drawArc(QRectF(410, 86, 80, 40), 30 * 16, 120 * 16);
    return image;
}

// The face ends near y 50 and the lip under it at 56, so the strip between them reads as the key's
// front edge.
QImage KeyCap(bool lit)
{
    QImage image = Canvas(66, 58, White);
    QPainter p(&image);
    Antialias(p);
    const QColor face = lit ? QColor(255, 204, 64) : QColor(248, 249, 252);
    const QColor edge = lit ? QColor(214, 138, 0) : QColor(168, 176, 200);
    const QColor lip = lit ? QColor(232, 160, 16) : QColor(214, 219, 232);
    p.setPen(Qt::NoPen);
    p.setBrush(lip);
    p.drawRoundedRect(QRectF(2, 4, 62, 52), 9, 9);
    // The lit cap gets a stronger border as well as its warm colours.
    p.setPen(QPen(edge, lit ? 2.0 : 1.2));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(2.5, 2.5, 61, 47), 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? QColor(255, 226, 140) : White);
    p.drawRoundedRect(QRectF(7, 6, 52, 6), 3, 3);
    return image;
}

// Draws a coloured disc with a white glyph and its caption, on white like the status card it
// belongs to.
QImage StatusRowIcon(StatusIcon icon)
{
    struct Look { int width; Glyph glyph; QColor colour; const char* word; };
    const Look looks[] = {
        {84, Glyph::Clock, palette::Primary, "Time"},
        {90, Glyph::Speed, QColor(74, 170, 110), "Speed"},
        {96, Glyph::Progress, QColor(240, 150, 40), "Progress"},
        {82, Glyph::Target, QColor(56, 170, 192), "Accuracy"},
    };
    // The enum's numeric value picks the row, so the table has to keep the order of StatusIcon.
    const Look& look = looks[static_cast<int>(icon)];
    QImage image = Canvas(look.width, 30, White);
    QPainter p(&image);
    Antialias(p);
    p.setPen(Qt::NoPen);
    p.setBrush(look.colour);
    p.drawEllipse(QRectF(1, 4, 22, 22));
    // The glyph box and the disc share the centre (12, 15).
    DrawGlyph(p, look.glyph, QRectF(5, 8, 14, 14), White);
    const QString word = QString::fromLatin1(look.word);
    // The word starts at x 28, and taking off 29 leaves one pixel at the right. A width of 84
    // gives it 55 pixels, and the size drops below 12 if it needs more.
    p.setFont(FittingFont(word, look.width - 29, 12, true));
    p.setPen(palette::Label);
    const QFontMetricsF m(p.font());
    p.drawText(QPointF(28, 15 + (m.ascent() - m.descent()) / 2), word);
    return image;
}

// Both versions have the same size and outline, so the filled one covers the empty one exactly. A
// radius of 5.5 on a height of 11 gives half-round ends.
QImage ProgressBar(bool filled)
{
    QImage image = Canvas(170, 12, White);
    QPainter p(&image);
    Antialias(p);
    if (filled) {
        QLinearGradient g(0, 0, 0, 12);
        g.setColorAt(0, Mix(palette::Green, White, 0.3));
        g.setColorAt(1, palette::Green);
        p.setBrush(g);
        p.setPen(QPen(palette::Green.darker(120), 1));
    } else {
        p.setBrush(QColor(226, 231, 245));
        p.setPen(QPen(QColor(196, 204, 230), 1));
    }
    p.drawRoundedRect(QRectF(0.5, 0.5, 169, 11), 5.5, 5.5);
    return image;
}

// Apart from the two columns at each end, all columns are identical, so the middle can be
// stretched sideways without a visible change.
QImage DialogTitle()
{
    QImage image = Canvas(64, 30);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0, QColor(108, 126, 200));
    g.setColorAt(1, QColor(84, 102, 178));
    p.fillRect(QRect(0, 0, 64, 30), g);
    p.fillRect(QRect(0, 0, 64, 1), QColor(146, 160, 222));
    p.fillRect(QRect(0, 29, 64, 1), QColor(64, 80, 152));
    // Two-pixel ends, the same as the edges that continue them down the dialog.
    p.fillRect(QRect(0, 0, 1, 30), QColor(78, 94, 160));
    // The inner line leaves out the first and last row, where the light top line and the dark
    // bottom line run through.
    p.fillRect(QRect(1, 1, 1, 28), QColor(124, 140, 208));
    p.fillRect(QRect(63, 0, 1, 30), QColor(78, 94, 160));
    p.fillRect(QRect(62, 1, 1, 28), QColor(124, 140, 208));
    return image;
}

// Chooses the piece by name. Any name other than the left, right and bottom edges gets a 2 x 2
// corner, and any corner but EDGE_LEFTDOWN is drawn as the right one.
QImage DialogEdge(const QString& name)
{
    const QColor outer(78, 94, 160), inner(150, 162, 214);
    if (name == QLatin1String("EDGE_LEFT") || name == QLatin1String("EDGE_RIGHT")) {
        QImage image = Canvas(2, 16, outer);
        QPainter p(&image);
        // The light line lies on the side facing the dialog: column 1 on the left edge, column 0
        // on the right.
        p.fillRect(QRect(name == QLatin1String("EDGE_LEFT") ? 1 : 0, 0, 1, 16), inner);
        return image;
    }
    if (name == QLatin1String("EDGE_BOTTOM")) {
        QImage image = Canvas(16, 2, outer);
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 16, 1), inner);
        return image;
    }
    // Corners: the inner line turns from the side edge into the bottom edge.
    QImage image = Canvas(2, 2, outer);
    // One light pixel in the top row, next to the dialog, meets the side edge's inner column and
    // the bottom edge's inner row; the other three pixels stay in the outer colour.
    image.setPixelColor(name == QLatin1String("EDGE_LEFTDOWN") ? 1 : 0, 0, inner);
    return image;
}
