#include "XBmpStyleButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

XBmpStyleButton::XBmpStyleButton(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Clicking must not take the focus from the window's typing boxes; the focus frame shows
    // only when the button is reached with Tab.
    setFocusPolicy(Qt::TabFocus);
}

void XBmpStyleButton::SetButton(const SkinHandle& hModule, const QString& strResName)
{
    SetButtonEx(hModule, strResName, 4);
}

void XBmpStyleButton::SetButtonEx(const SkinHandle& hModule, const QString& strResName, int nFrames)
{
    // The face shares the library's pixels: they stay valid for the program's life (see skin.h),
    // and a button only reads them.
    m_face = LoadSkinBitmap(hModule, strResName);
    m_nFrames = nFrames >= 1 ? nFrames : 1;
    FaceChanged();
    update();
}

QRect XBmpStyleButton::FrameRect(int frame) const
{
    if (m_face.isNull())
        return {};
    const int frameWidth = m_face.width() / m_nFrames;
    return QRect(frame * frameWidth, 0, frameWidth, m_face.height());
}

int XBmpStyleButton::CurrentFrame() const
{
    if (!isEnabled())
        return m_nFrames >= 5 ? 4 : 0;
    if (m_bPressed && m_bOver)
        return 2;
    if (m_bOver)
        return 1;
    if (hasFocus() && m_nFrames >= 4)
        return 3;
    return 0;
}

bool XBmpStyleButton::IsOnButton(const QPoint& point) const { return rect().contains(point); }

void XBmpStyleButton::PointerOverChanged(bool) {}

void XBmpStyleButton::SetOver(bool over)
{
    if (over == m_bOver)
        return;
    m_bOver = over;
    update();
    PointerOverChanged(over);
}

void XBmpStyleButton::RaiseClick()
{
    if (!Click)
        return;
    // The handler may unload the window and this button with it: call a copy, touch nothing after.
    const std::function<void()> handler = Click;
    handler();
}

void XBmpStyleButton::paintEvent(QPaintEvent*)
{
    const QRect source = FrameRect(CurrentFrame());
    if (source.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_face, source);
}

void XBmpStyleButton::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!IsOnButton(point)) {
        event->ignore();  // off the outline: the window underneath takes the press
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_bPressed = true;
        SetOver(true);
        update();
    }
    event->accept();
}

void XBmpStyleButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bPressed) {
        if (!IsOnButton(event->position().toPoint()))
            event->ignore();
        return;
    }
    m_bPressed = false;
    const bool on = IsOnButton(event->position().toPoint());
    SetOver(on);
    update();
    event->accept();
    if (on)
        RaiseClick();
}

void XBmpStyleButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    SetOver(IsOnButton(point));
    if (!m_bOver && !m_bPressed)
        event->ignore();
}

void XBmpStyleButton::leaveEvent(QEvent* event)
{
    SetOver(false);
    QWidget::leaveEvent(event);
}

void XBmpStyleButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        RaiseClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void XBmpStyleButton::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void XBmpStyleButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void XBmpStyleButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_bPressed = false;
        if (!isEnabled())
            SetOver(false);
        update();
    }
    QWidget::changeEvent(event);
}
