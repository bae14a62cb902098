#include "XUnRegularButton.h"

XUnRegularButton::XUnRegularButton(QWidget* parent)
    : XBmpStyleButton(parent)
{
}

// The outline is worked out at the first hit test, not when the face is set: windows set up
// their buttons before they first show, and the pointer comes later.
void XUnRegularButton::FaceChanged() { m_bOutlineKnown = false; }

void XUnRegularButton::LearnOutline() const
{
    m_bOutlineKnown = true;
    const QRect frame = FrameRect(0);
    m_nOutlineWidth = frame.width();
    m_nOutlineHeight = frame.height();
    m_outline.assign(static_cast<size_t>(m_nOutlineWidth) * static_cast<size_t>(m_nOutlineHeight), false);
    if (frame.isEmpty())
        return;
    const QImage normal = Face().copy(frame).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < m_nOutlineHeight; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(normal.constScanLine(y));
        for (int x = 0; x < m_nOutlineWidth; ++x)
            m_outline[static_cast<size_t>(y) * static_cast<size_t>(m_nOutlineWidth) + static_cast<size_t>(x)] = qAlpha(line[x]) >= 128;
    }
}

bool XUnRegularButton::IsOnButton(const QPoint& point) const
{
    if (!m_bOutlineKnown)
        LearnOutline();
    if (point.x() < 0 || point.y() < 0 || point.x() >= m_nOutlineWidth || point.y() >= m_nOutlineHeight)
        return false;
    if (point.x() >= width() || point.y() >= height())
        return false;
    return m_outline[static_cast<size_t>(point.y()) * static_cast<size_t>(m_nOutlineWidth) + static_cast<size_t>(point.x())];
}

void XUnRegularButton::PointerOverChanged(bool over)
{
    const std::function<void()> handler = over ? MouseEnter : MouseLeave;
    if (handler)
        handler();
}
