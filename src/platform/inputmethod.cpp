/*
 * Asks the desktop's input-method framework for its engine name over D-Bus, tells it where a
 * self-drawn caret stands, and passes on switches of method. A name lookup runs from the test
 * override through the environment and the two bus calls to a display name, where an empty string
 * stands for none at each step. Caret functions sit in one shared event filter, which answers Qt's
 * input-method queries from them; reading a caret back sends the same query and so takes the same
 * path.
 */
#include "inputmethod.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLocale>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

// While not empty, it is returned as it stands, ahead of the environment check and both bus calls.
QString g_strTestImeName;

// Answers the input method's caret question for widgets that draw their own caret.
class CaretReporter : public QObject {
public:
    // The key serves only for lookup; an entry goes when its widget is destroyed or reporting is
    // stopped.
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
        // Set after the widget's own answers, so these two values replace whatever it gave.
        if (query->queries() & Qt::ImEnabled)
            query->setValue(Qt::ImEnabled, true);
        if (query->queries() & Qt::ImCursorRectangle)
            query->setValue(Qt::ImCursorRectangle, (*it)());
        query->accept();
        // The widget has already handled the event above; returning false would deliver it a
        // second time.
        return true;
    }
};

CaretReporter& Reporter()
{
    // Never deleted, so the filter and the destroyed handlers stay usable while widgets go at
    // exit.
    static CaretReporter* reporter = new CaretReporter;
    return *reporter;
}

}  // namespace

namespace {

// A framework that is not there must not hold up the window that asks. Each is asked only if it
// runs: a bus that can start one on demand would otherwise start it for the question, beside the
// framework the learner uses, and it would take the keyboard.
constexpr int kBusTimeoutMs = 300;

QString AskFcitx5(const QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                                       QStringLiteral("org.fcitx.Fcitx.Controller1"),
                                                       QStringLiteral("CurrentInputMethod"));
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
    // A timeout or a missing service arrives as an error message, and the empty result lets the
    // caller go on to ibus.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().constFirst().toString();
}

// ibus answers with an engine description: a structure of its type name, its attachments and
// then the engine's name.
QString AskIbus(const QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.IBus"),
                                                       QStringLiteral("/org/freedesktop/IBus"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << QStringLiteral("org.freedesktop.IBus") << QStringLiteral("GlobalEngine");
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    QVariant value = reply.arguments().constFirst();
    // Properties.Get wraps its result in a variant, which may hold another; this unwraps down to
    // the structure, however deep.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.userType() != qMetaTypeId<QDBusArgument>())
        return QString();
    const QDBusArgument arg = value.value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::StructureType)
        return QString();
    QString typeName;
    QString name;
    arg.beginStructure();
    arg >> typeName;
    // The argument is read like a stream, in order: the attachments are read and dropped only to
    // reach the name behind them.
    if (arg.currentType() == QDBusArgument::MapType) {
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            QString key;
            QDBusVariant entry;
            arg >> key >> entry;
            arg.endMapEntry();
        }
        arg.endMap();
    }
    if (arg.currentType() == QDBusArgument::BasicType)
        arg >> name;
    arg.endStructure();
    return name;
}

}  // namespace

QString InputMethodDisplayName(const QString& engine)
{
    const QString lower = engine.toLower();
    if (lower.isEmpty() || lower.startsWith(QLatin1String("keyboard-")) || lower.startsWith(QLatin1String("xkb:")))
        return QString();
    // The exact names come before the substring test, which would turn "libpinyin" into "libpinyin
    // (Pinyin)". Another engine such as "sunpinyin" becomes "sunpinyin (Pinyin)".
    if (lower == QLatin1String("pinyin") || lower == QLatin1String("libpinyin"))
        return QStringLiteral("Pinyin");
    if (lower == QLatin1String("shuangpin"))
        return QStringLiteral("Shuangpin Pinyin");
    if (lower.contains(QLatin1String("pinyin")))
        return engine + QStringLiteral(" (Pinyin)");
    if (lower.contains(QLatin1String("wubi")) || lower == QLatin1String("wbx"))
        return QStringLiteral("Wubi");
    return engine;
}

// Blocks the calling thread: if neither framework replies, the two calls cost up to 300 ms each,
// 600 ms in all.
QString CurrentInputMethodName()
{
    if (!g_strTestImeName.isEmpty())
        return g_strTestImeName;
    // Without an input-method module Qt delivers plain keys: no input method is in use.
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        return QString();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QString();
    // fcitx5 also answers for ibus; ask it first.
    const QString fcitx = AskFcitx5(bus);
    // This tests the raw engine name: "keyboard-us" ends the search with an empty display name,
    // and ibus is not asked.
    if (!fcitx.isEmpty())
        return InputMethodDisplayName(fcitx);
    return InputMethodDisplayName(AskIbus(bus));
}

void SetTestInputMethodName(const QString& name)
{
    const bool changed = name != g_strTestImeName;
    // Stored before the signal, so a listener that asks for the name at once gets the new one.
    g_strTestImeName = name;
    if (changed)
        InputMethodNotifier::Instance().NotifyChanged();
}

InputMethodNotifier::InputMethodNotifier()
{
    // Runs once, at the first Instance call; if Qt has no input method then, only NotifyChanged
    // emits the signal.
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
    // While the widget has an entry, a new function just replaces the old one, without a second
    // destroyed connection.
    if (!r.carets.contains(textBox)) {
        textBox->installEventFilter(&r);
        // Without this, a later widget at the same address could be taken for the destroyed one
        // and its function called.
        QObject::connect(textBox, &QObject::destroyed, &r, [&r](QObject* gone) { r.carets.remove(gone); });
    }
    r.carets.insert(textBox, std::move(caret));
    textBox->setAttribute(Qt::WA_InputMethodEnabled, true);
    // The input method follows the focused widget, so only there is it told to ask for the
    // rectangle again.
    if (textBox->hasFocus())
        if (QInputMethod* im = QGuiApplication::inputMethod())
            im->update(Qt::ImCursorRectangle);
}

QRect CaretRectangle(QWidget* textBox)
{
    if (!textBox)
        return QRect();
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    // Sent rather than posted, so the answer is there on return, and it passes through the event
    // filter, which covers self-drawn carets too.
    QCoreApplication::sendEvent(textBox, &query);
    return query.value(Qt::ImCursorRectangle).toRect();
}

void DropComposition(bool& bIgnoring)
{
    // Puts back the value found on entry, not simply false, so a caller that is already ignoring
    // input stays so.
    const QScopedValueRollback<bool> ignoring(bIgnoring, true);
    if (QInputMethod* im = QGuiApplication::inputMethod())
        im->reset();
}
