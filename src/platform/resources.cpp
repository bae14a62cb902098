/*
 * Draws the four message icons with QPainter and wraps the prebuilt pixels of the program's mark
 * as images. LoadResourceBitmap turns a name into a kind from 1 to 4, and MessageIcon paints that
 * kind over a transparent square. The icons drawn are kept in a static array without a lock, so
 * calls belong on one thread. The application and window-menu icons go through BuiltMark instead,
 * which needs no drawing.
 */
#include "resources.h"

#include "appiconpixels.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

QImage Blank(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the corners around a badge
    // would show garbage.
    image.fill(Qt::transparent);
    return image;
}

QPen RoundPen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A round badge with a soft rim, the base of three of the four message icons.
void Badge(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    // A faint black disc one pixel lower than the coloured one, which covers all but its lower
    // rim: that rim is the shadow.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(QRectF(2, 3, 28, 28));
    p.setBrush(colour);
    // The one-pixel outline is centred on the ellipse's edge, so a disc from 2.5 to 29.5 across is
    // painted from 2 to 30.
    p.setPen(QPen(colour.darker(125), 1));
    p.drawEllipse(QRectF(2.5, 2, 27, 27));
}

QImage MessageIcon(int kind)
{
    QImage image = Blank(32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor white(255, 255, 255);
    switch (kind) {
    case 1:  // information
        Badge(p, QColor(84, 104, 184));
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
        p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1.5, 1.5);
        break;
    case 2: {  // stop: an octagon with a bar
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees gives the octagon flat top, bottom and sides; the first
            // corner lies near (28.9, 20.9).
            const double a = std::numbers::pi / 8 + i * std::numbers::pi / 4;
            octagon << QPointF(16 + 14 * std::cos(a), 15.5 + 14 * std::sin(a));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawPolygon(octagon.translated(0, 1.2));
        p.setBrush(QColor(214, 64, 64));
        p.setPen(QPen(QColor(170, 44, 44), 1));
        p.drawPolygon(octagon);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawRoundedRect(QRectF(8, 13.5, 16, 4.5), 1.5, 1.5);
        break;
    }
    case 3:  // error
        Badge(p, QColor(214, 64, 64));
        p.setPen(RoundPen(white, 3.4));
        p.drawLine(QPointF(11, 10), QPointF(21, 20));
        p.drawLine(QPointF(21, 10), QPointF(11, 20));
        break;
    case 4: {  // question
        Badge(p, QColor(240, 156, 40));
        p.setPen(RoundPen(white, 3.2));
        QPainterPath mark;
        mark.moveTo(11.5, 11.5);
        mark.cubicTo(11.5, 5.5, 20.5, 5.5, 20.5, 11);
        mark.cubicTo(20.5, 14.5, 16, 14.5, 16, 18.5);
        // Badge leaves its colour as the brush, and drawPath fills open curves too; without a
        // brush only the stroke is drawn.
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(16, 23.5), 2, 2);
        break;
    }
    default:
        break;
    }
    return image;
}

} // namespace

QImage LoadResourceBitmap(const QString& resourceName)
{
    // The order must match the cases of MessageIcon: the name at index 2, the error icon, is drawn
    // as kind 3.
    static const char* const names[] = {"dlg_message_information", "dlg_message_stop", "dlg_message_error", "dlg_message_question"};
    const QString key = resourceName.toLower();
    for (int kind = 1; kind <= 4; ++kind) {
        if (key == QLatin1String(names[kind - 1])) {
            // Indexed by kind, so slot 0 stays empty. The caller's copy shares the pixels until it
            // is painted on, which leaves the kept icon unchanged.
            static QImage drawn[5];
            if (drawn[kind].isNull())
                drawn[kind] = MessageIcon(kind);
            return drawn[kind];
        }
    }
    return {};
}

namespace {

// The product mark at one of the icon's sizes, over the pixels the build drew (read-only, so
// nothing is copied until someone paints on it).
QImage BuiltMark(const AppIconPixels& mark)
{
    // Four bytes a pixel with no padding between rows. The image does not own the pixels, so they
    // must outlive it.
    return QImage(reinterpret_cast<const uchar*>(mark.pixels), mark.size, mark.size, mark.size * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// QPixmap needs the application object, so call this only after that has been made.
QIcon ApplicationIcon()
{
    QIcon icon;
    for (int i = 0; i < kAppIconSizeCount; ++i)
        icon.addPixmap(QPixmap::fromImage(BuiltMark(kAppIconSizes[i])));
    return icon;
}

QImage WindowMenuIcon()
{
    for (int i = 0; i < kAppIconSizeCount; ++i)
        if (kAppIconSizes[i].size == 16)
            return BuiltMark(kAppIconSizes[i]);
    return {};
}

QString LoadResString(int nId)
{
    return nId == 106 ? QStringLiteral("You changed the setting, would you like to retest?") : QString();
}
