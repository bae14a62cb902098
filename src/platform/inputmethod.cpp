#include "inputmethod.h"

#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLocale>
#include <QPointer>
#include <QWidget>

namespace {

QString g_strTestImeName;

// Answers the input method's caret question for widgets that draw their own caret.
class CaretReporter : public QObject {
public:
    QHash<QObject*, std::function<QRect()>> carets;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethodQuery)
            return false;
        const auto it = carets.constFind(watched);
        if (it == carets.constEnd())
            return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        // Let the widget answer everything else first; its filter is not run again by this.
        watched->event(event);
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, true);
        if (query->queries() & Qt::ImCursorRectangle)
            query->setValue(Qt::ImCursorRectangle, (*it)());
        query->accept();
        return true;
    }
};

CaretReporter& Reporter()
{
    static CaretReporter* reporter = new CaretReporter;
    return *reporter;
}

}  // namespace

QString CurrentInputMethodName()
{
    if (!g_strTestImeName.isEmpty())
        return g_strTestImeName;
    // Qt does not name the input method engine; what it knows is the language the input
    // method types. English (or nothing known) means no input method worth naming.
    QInputMethod* im = QGuiApplication::inputMethod();
    if (!im || qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        return QString();
    const QLocale locale = im->locale();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return QString();
    return locale.nativeLanguageName() + QStringLiteral(" (") + qEnvironmentVariable("QT_IM_MODULE") +
           QStringLiteral(")");
}

void SetTestInputMethodName(const QString& name)
{
    const bool changed = name != g_strTestImeName;
    g_strTestImeName = name;
    if (changed)
        InputMethodNotifier::Instance().NotifyChanged();
}

InputMethodNotifier::InputMethodNotifier()
{
    if (QInputMethod* im = QGuiApplication::inputMethod())
        connect(im, &QInputMethod::localeChanged, this, &InputMethodNotifier::Changed);
}

InputMethodNotifier& InputMethodNotifier::Instance()
{
    static InputMethodNotifier* notifier = new InputMethodNotifier;
    return *notifier;
}

void ReportCaretRectangle(QWidget* textBox, std::function<QRect()> caret)
{
    if (!textBox)
        return;
    CaretReporter& r = Reporter();
    if (!caret) {
        r.carets.remove(textBox);
        textBox->removeEventFilter(&r);
        return;
    }
    if (!r.carets.contains(textBox)) {
        textBox->installEventFilter(&r);
        QObject::connect(textBox, &QObject::destroyed, &r, [&r](QObject* gone) { r.carets.remove(gone); });
    }
    r.carets.insert(textBox, std::move(caret));
    textBox->setAttribute(Qt::WA_InputMethodEnabled, true);
    if (textBox->hasFocus())
        if (QInputMethod* im = QGuiApplication::inputMethod())
            im->update(Qt::ImCursorRectangle);
}

QRect CaretRectangle(QWidget* textBox)
{
    if (!textBox)
        return QRect();
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(textBox, &query);
    return query.value(Qt::ImCursorRectangle).toRect();
}
