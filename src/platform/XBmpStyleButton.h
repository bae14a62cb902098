#pragma once
// A rectangular bitmap button whose face is a strip of state frames side by side, taken from
// the skin library: frame 0 normal, 1 pointer over it, 2 pressed, 3 keyboard focus and, in a
// five-frame strip, 4 disabled.
//
// Events are std::function members that the owning window fills in, for example
//     XBtnEnglish.Click = [this] { XBtnEnglish_Click(); };
// An empty function means the window does not handle that event. Every event is called last
// in its handler, so it may hide, disable or unload the window that holds the button.
#include "skin.h"

#include <QImage>
#include <QWidget>

#include <functional>

class XBmpStyleButton : public QWidget {
public:
    explicit XBmpStyleButton(QWidget* parent = nullptr);

    // Takes the named bitmap of the loaded library as the face, a strip of four frames. The
    // button keeps its own copy, so the caller may free the library right after. A missing
    // library or name leaves the button without a face: it then draws nothing.
    void SetButton(const SkinHandle& hModule, const QString& strResName);
    // The same with nFrames frames (5 for the buttons that are disabled at times).
    void SetButtonEx(const SkinHandle& hModule, const QString& strResName, int nFrames);

    // False shows the disabled frame (the fifth; a four-frame strip shows its normal frame)
    // and makes the button ignore the pointer.
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // Placement, in pixels of the parent. The size is the caller's: one frame of the strip.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    bool Visible() const { return !isHidden(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }
    void SetWidth(int width) { resize(width, height()); }
    void SetHeight(int height) { resize(width(), height); }
    void SetVisible(bool visible) { setVisible(visible); }

    // A left press and release both on the button (the space bar while it has the focus).
    std::function<void()> Click;

    // What the button shows: its face, the number of frames and the frame drawn now.
    const QImage& Face() const { return m_face; }
    int FrameCount() const { return m_nFrames; }
    int CurrentFrame() const;

protected:
    // Whether a point (button coordinates) is on the button; the whole rectangle here.
    virtual bool IsOnButton(const QPoint& point) const;
    // Called when the pointer comes onto the button or goes off it.
    virtual void PointerOverChanged(bool over);
    // Called after a new face is set.
    virtual void FaceChanged() {}
    // The rectangle of frame 0 inside the face (empty without a face).
    QRect FrameRect(int frame) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetOver(bool over);
    void RaiseClick();

    QImage m_face;
    int m_nFrames = 4;
    bool m_bOver = false;
    bool m_bPressed = false;
};
