#pragma once
// A picture box: a child widget with a kept image (persistent drawing) and a tooltip. Other
// controls (labels, buttons) are plain widgets; a label with no background of its own shows
// the image of what lies under it.
#include "keptimage.h"

#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    KeptImage& Image() { return m_image; }
    const KeptImage& Image() const { return m_image; }

    QString ToolTipText() const { return toolTip(); }
    void SetToolTipText(const QString& text) { setToolTip(text); }

signals:
    void MouseDown(int Button, int Shift, int X, int Y);
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    KeptImage m_image;
};

// The mouse button of an event as the windows number it: 1 left, 2 right, 4 middle.
int MouseButtonCode(Qt::MouseButton button);
// The Shift mask of an input event's modifiers (1 Shift, 2 Ctrl, 4 Alt).
int ShiftOf(Qt::KeyboardModifiers modifiers);
