#pragma once
// Input methods, as far as the windows need them: the current one's name, composition placed
// at the caret of a text box, and a notification when the user switches.
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// The name of the current input method, asked from the running framework (fcitx5, else ibus)
// over the session bus and given as a display name: "Pinyin" for a Pinyin engine (every Pinyin
// engine's name holds "Pinyin"), "" for a plain keyboard layout, and "" when Qt is not using an
// input method or no framework answers.
QString CurrentInputMethodName();
// The display name of a framework's engine name: "pinyin" and "libpinyin" -> "Pinyin",
// "shuangpin" -> "Shuangpin Pinyin", "keyboard-us" and "xkb:us::eng" -> "", others as they are.
QString InputMethodDisplayName(const QString& engine);
// Tests pretend an input method; an empty name returns to the real answer.
void SetTestInputMethodName(const QString& name);

// Emits Changed when the input method (or its language) changes, and when a test says so.
class InputMethodNotifier : public QObject {
    Q_OBJECT
public:
    static InputMethodNotifier& Instance();
    void NotifyChanged() { emit Changed(); }

signals:
    void Changed();

private:
    InputMethodNotifier();
};

// A text box that draws its own caret reports where it is, so the input method opens its
// composition window there. `caret` gives the caret rectangle in the widget's coordinates.
// Qt's own text widgets report theirs without this. Passing an empty function stops it.
void ReportCaretRectangle(QWidget* textBox, std::function<QRect()> caret);

// The caret rectangle a widget reports to the input method (widget coordinates).
QRect CaretRectangle(QWidget* textBox);

// Lets go of the input method's composition without typing it: before the keyboard leaves a
// typing box (a dialog, minimising). Some input methods hand the composition over as its
// letters as they let go; bIgnoring is true while they may, for the window to ignore them.
void DropComposition(bool& bIgnoring);
