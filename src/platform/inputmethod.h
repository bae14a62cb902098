#pragma once
// Input methods, as far as the windows need them: the current one's name, composition placed
// at the caret of a text box, and a notification when the user switches.
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// The name of the current input method; "" when there is none or it cannot be known (no
// input-method framework, the offscreen platform, an English layout).
QString CurrentInputMethodName();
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
