#pragma once
// A bitmap button whose outline follows its face: a pixel belongs to the button where the
// normal frame is at least half opaque. Presses off the outline go on to the window beneath,
// and the pointer entering and leaving the outline raise MouseEnter and MouseLeave.
// Faces, frames, placement and events are those of XBmpStyleButton.
#include "XBmpStyleButton.h"

#include <vector>

class XUnRegularButton : public XBmpStyleButton {
public:
    explicit XUnRegularButton(QWidget* parent = nullptr);

    std::function<void()> MouseEnter;
    std::function<void()> MouseLeave;

    // Whether a point (button coordinates) lies on the outline.
    bool IsOnOutline(const QPoint& point) const { return IsOnButton(point); }

protected:
    bool IsOnButton(const QPoint& point) const override;
    void PointerOverChanged(bool over) override;
    void FaceChanged() override;

private:
    void LearnOutline() const;

    mutable bool m_bOutlineKnown = false;
    mutable std::vector<bool> m_outline;  // frame-sized, row by row
    mutable int m_nOutlineWidth = 0;
    mutable int m_nOutlineHeight = 0;
};
