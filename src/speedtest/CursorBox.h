#pragma once
// The typing box of the speed test: a one-line rich text box kept at the caret of the current
// input row. It takes the keys and the input method's commits and shows only a caret, so the
// typing seems to happen in the row. While an input method composes, the box widens over the
// row to show the composition at the caret, and reports its caret after it, so the candidate
// window opens beside the composition. The composition never becomes text of the box.
#include "platform/RichTextBox.h"

class CursorBox : public RichTextBox {
    Q_OBJECT
public:
    explicit CursorBox(QWidget* parent = nullptr);

    // The composition shown now ("" when none).
    QString Preedit() const { return m_strPreedit; }
    // A commit ends the composition it came from (a new one, if any, follows in the same event).
    void EndPreedit();
    // Width the box needs to show the composition and its caret.
    int PreeditWidth() const;

    // Raised when the composition changes, so the window can widen the box.
    std::function<void()> PreeditChange;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

protected:
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_strPreedit;
};
