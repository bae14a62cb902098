/*
 * Paints a widget from its kept image and turns Qt mouse events into MouseDown and Click signals,
 * with buttons and modifiers given as small integer codes.
 */
#include "PictureBox.h"

#include "keys.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

int MouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    // Other buttons still raise MouseDown, with code 0.
    default: return 0;
    }
}

int ShiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= AltMask;
    return shift;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), m_image(this)
{
    // Qt no longer clears the background before a paint, so PaintOn has to cover the whole exposed
    // region.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    m_image.PaintOn(p, event->region());
}

void PictureBox::resizeEvent(QResizeEvent*) { m_image.EnsureSize(); }

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(MouseButtonCode(event->button()), ShiftOf(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release here even when the pointer has left the box, so dragging off before
    // letting go gives no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}
