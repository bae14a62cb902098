/*
 * Paints the mark as layered shapes on a 32-unit grid, later shapes covering earlier ones.
 */
#include "productmark.h"

#include <QPainter>

namespace {

QPen RoundPen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace

QImage DrawProductMark(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales the grid to the image: at size 64 the 2.6-wide pen strokes come out 5.2 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(115, 132, 198));
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 7, 7);
    // Must come before the white face: that ends at 24.5, this at 27.5, leaving a 3-unit edge
    // below.
    p.setBrush(QColor(84, 100, 172));
    p.drawRoundedRect(QRectF(6, 7.5, 20, 20), 4, 4);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(6, 5.5, 20, 19), 4, 4);
    p.setPen(RoundPen(QColor(58, 72, 140), 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 14.5), 5.2, 5.2);
    p.setPen(RoundPen(QColor(255, 176, 59), 2.6));
    p.drawLine(QPointF(18, 17), QPointF(21.5, 20.5));
    return image;
}
