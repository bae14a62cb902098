#include "sessionend.h"

#include "form.h"
#include "xcb.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/epoll.h>
#include <unistd.h>
#include <utility>

namespace {

// A signal handler may do next to nothing: it writes one byte, and the event loop does the rest.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// The display-lost action until it has run, and the message handler it was put in front of.
std::function<void()> g_displayLost;
QtMessageHandler g_nextMessageHandler = nullptr;

// Runs the display-lost action, once, whoever sees the hang-up first.
void DisplayLost()
{
    if (!g_displayLost)
        return;
    const std::function<void()> action = std::exchange(g_displayLost, nullptr);
    action();
}

// The toolkit's own event handling can be the first to meet the hang-up, in the same pass of the
// event loop, before the notifier below has had its turn. It then tells of the broken connection
// and ends the process at once: the action runs as it tells, on the main thread, where it is.
void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")) &&
        QThread::currentThread() == qApp->thread())
        DisplayLost();
    if (g_nextMessageHandler)
        g_nextMessageHandler(type, context, message);
}

// The session manager asks its programs to save both before the session ends and when it only
// keeps a checkpoint of the session, and does not say which; the end itself comes after, as its
// order to die, which the toolkit hands the application as a Quit event. That event is taken
// here, before the toolkit would close each window in turn (a drill's close would go down its
// own Alt+F4 road and bring the home screen back), unless the action did not end the program.
class SessionManagerEnd : public QObject {
public:
    explicit SessionManagerEnd(std::shared_ptr<std::function<void()>> action) : QObject(qApp), m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != qApp || event->type() != QEvent::Quit)
            return false;
        (*m_action)();
        return ProgramEnding();
    }

private:
    std::shared_ptr<std::function<void()>> m_action;
};

} // namespace

void OnSessionEnd(std::function<void()> action)
{
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    new SessionManagerEnd(shared);

    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [shared] {
        char bytes[16];
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        (*shared)();
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
}

void OnDisplayLost(std::function<void()> action)
{
    xcb_connection_t* connection = XcbConnection();
    if (!connection)
        return;
    int (*fileDescriptor)(xcb_connection_t*) = nullptr;
    ResolveXcb(fileDescriptor, "xcb_get_file_descriptor");
    const int displayFd = fileDescriptor ? fileDescriptor(connection) : -1;
    if (displayFd < 0)
        return;
    // Ready only once the server has hung up, never for the traffic on the connection, which
    // is the toolkit's to read. The server's hang-up is seen here before the toolkit's reader
    // wakes the event loop for it, so this notifier's turn comes before the toolkit's check.
    const int watch = ::epoll_create1(EPOLL_CLOEXEC);
    if (watch < 0)
        return;
    epoll_event hangUp = {};
    hangUp.events = EPOLLRDHUP;
    if (::epoll_ctl(watch, EPOLL_CTL_ADD, displayFd, &hangUp) != 0) {
        ::close(watch);
        return;
    }
    // Whichever sees the hang-up first runs the action, once.
    auto* notifier = new QSocketNotifier(watch, QSocketNotifier::Read, qApp);
    g_displayLost = [notifier, action = std::move(action)] {
        notifier->setEnabled(false);
        action();
    };
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] { DisplayLost(); });
    g_nextMessageHandler = qInstallMessageHandler(OnToolkitMessage);
    // Not after the application: the action reaches its windows.
    qAddPostRoutine([] { g_displayLost = nullptr; });
}
