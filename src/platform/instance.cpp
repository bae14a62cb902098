#include "instance.h"

#include "formregistry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr char kActivate[] = "activate\n";
constexpr int kConnectMs = 300;
// How long a later copy waits for the first one's socket: the first may have won the claim a
// moment ago and not be listening yet.
constexpr int kFirstCopyStartMs = 3000;
// A later copy writes its few bytes at once; a connection that says nothing useful within this
// time or these bytes is dropped, so that no client can hold the first copy up.
constexpr int kRequestMs = 1000;
constexpr qsizetype kRequestBytes = 64;
// When the process is out of descriptors a pending connection cannot be taken; accepting
// rests for a moment instead of spinning on the socket that stays readable.
constexpr int kAcceptRestMs = 100;

// The folders that may hold the claim and the socket, in the order they are tried: the user's
// runtime folder, the temporary folder, then /tmp. A desktop can name a runtime folder the
// user cannot write to, and TMPDIR a folder that is not there (Qt then gives no temporary
// folder at all); the claim is taken in the first folder that can hold it.
QStringList ClaimFolders()
{
    QStringList folders;
    for (const QString& dir : {QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")), QDir::tempPath(), QStringLiteral("/tmp")})
        if (!dir.isEmpty() && !folders.contains(dir) && QFileInfo(dir).isDir())
            folders << dir;
    return folders;
}

bool FitsSocketAddress(const QByteArray& path)
{
    return !path.isEmpty() && size_t(path.size()) < sizeof(sockaddr_un::sun_path);
}

// Only for a path that fits: it is never cut short, which would name some other file.
socklen_t SocketAddress(const QByteArray& path, sockaddr_un* addr)
{
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    std::memcpy(addr->sun_path, path.constData(), size_t(path.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()) + 1);
}

void CloseFd(int fd)
{
    // Linux frees the descriptor even when close is interrupted, so it is never retried.
    if (fd >= 0)
        ::close(fd);
}

// Waits for events on fd for up to ms, through interruptions; true when they came.
bool WaitFor(int fd, short events, int ms)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        pollfd p{fd, events, 0};
        const int rc = ::poll(&p, 1, int(deadline.remainingTime()));
        if (rc > 0)
            return true;
        if (rc == 0 || errno != EINTR)
            return false;
    }
}

bool FromThisUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

// Connects to the first copy and asks it to come forward; true when a program of this user's
// answered the connection, whether or not the request got through.
bool SendRequest(const QByteArray& path)
{
    sockaddr_un addr;
    const socklen_t len = SocketAddress(path, &addr);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0;
    if (!connected && (errno == EINPROGRESS || errno == EINTR) && WaitFor(fd, POLLOUT, kConnectMs)) {
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    // A socket of another user's at this user's name is no copy of this user's program.
    if (connected && !FromThisUser(fd))
        connected = false;
    if (connected) {
        const char* data = kActivate;
        size_t left = sizeof kActivate - 1;
        while (left > 0) {
            // MSG_NOSIGNAL: a first copy that has just ended must not end this one by SIGPIPE.
            const ssize_t n = ::send(fd, data, left, MSG_NOSIGNAL);
            if (n > 0) {
                data += n;
                left -= size_t(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, kConnectMs)) {
                continue;
            } else {
                break;
            }
        }
    }
    CloseFd(fd);
    return connected;
}

// One connection from a later copy, read only as its bytes come: the GUI thread never waits
// on it.
class Request : public QObject {
public:
    Request(int fd, std::function<void()> onActivate, QObject* parent)
        : QObject(parent), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this), m_onActivate(std::move(onActivate))
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Request::Read);
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { Finish(false); });
        m_timeout.start(kRequestMs);
    }
    ~Request() override
    {
        m_notifier.setEnabled(false);
        CloseFd(m_fd);
    }

private:
    void Read()
    {
        char buffer[kRequestBytes];
        while (m_fd >= 0) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0) {
                Finish(false);
                return;
            }
            m_data.append(buffer, qsizetype(n));
            // Only the one request is known; anything else from the socket is ignored.
            if (m_data.contains("activate"))
                Finish(true);
            else if (m_data.size() >= kRequestBytes)
                Finish(false);
        }
    }

    void Finish(bool activate)
    {
        if (m_fd < 0)
            return;
        m_notifier.setEnabled(false);
        m_timeout.stop();
        CloseFd(m_fd);
        m_fd = -1;
        deleteLater();
        if (activate)
            m_onActivate();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_timeout;
    QByteArray m_data;
    std::function<void()> m_onActivate;
};
} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent),
      m_strName(name.isEmpty() ? QStringLiteral("Quillora-%1").arg(static_cast<qulonglong>(getuid())) : name),
      m_folders(ClaimFolders())
{
    PlaceIn(m_folders.value(0));
}

void SingleInstance::PlaceIn(const QString& folder)
{
    m_strFolder = folder;
    // The socket goes beside the claim; a path too long for a socket address goes to the first
    // of the other folders where it fits.
    m_socketPath.clear();
    QStringList order{folder};
    for (const QString& other : m_folders)
        if (other != folder)
            order << other;
    for (const QString& dir : order) {
        const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + m_strName);
        if (!dir.isEmpty() && FitsSocketAddress(path)) {
            m_socketPath = path;
            return;
        }
    }
}

SingleInstance::~SingleInstance()
{
    if (m_listenFd >= 0) {
        delete m_acceptNotifier;
        // A later copy without the claim may have put its own socket in the place of ours.
        struct stat st;
        if (::lstat(m_socketPath.constData(), &st) == 0 && st.st_dev == m_socketDev && st.st_ino == m_socketIno)
            ::unlink(m_socketPath.constData());
        CloseFd(m_listenFd);
    }
    CloseFd(m_lockFd);
}

bool SingleInstance::Claim()
{
    for (qsizetype i = 0; m_lockFd < 0 && i < m_folders.size(); ++i) {
        const QString& folder = m_folders[i];
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + m_strName + QStringLiteral(".lock"));
        m_lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        // In a folder every user can write to, another user may have made a file of this name:
        // it is no claim of this user's copies, and one held there would stop every start.
        struct stat st;
        if (m_lockFd >= 0 && (::fstat(m_lockFd, &st) != 0 || st.st_uid != ::geteuid())) {
            CloseFd(m_lockFd);
            m_lockFd = -1;
            continue;
        }
        if (m_lockFd >= 0 && folder != m_strFolder)
            PlaceIn(folder);
    }
    if (m_lockFd < 0)
        return false;
    int rc;
    do
        rc = ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool SingleInstance::AnotherIsRunning()
{
    if (m_bFirst)
        return false;
    if (Claim()) {
        m_bFirst = true;
        Listen(true);
        return false;
    }
    if (m_lockFd >= 0) {
        // Another copy holds the claim: it runs, whether or not it answers yet.
        AskFirstCopy(kFirstCopyStartMs);
        return true;
    }
    // No lock file to be had: the socket alone tells.
    if (AskFirstCopy(0))
        return true;
    m_bFirst = true;
    Listen(false);
    return false;
}

bool SingleInstance::AskFirstCopy(int waitMs)
{
    if (m_socketPath.isEmpty())
        return false;
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (SendRequest(m_socketPath))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

void SingleInstance::Listen(bool removeStale)
{
    if (m_socketPath.isEmpty()) {
        qWarning("Quillora: the runtime and temporary folders' paths are too long for a local "
                 "socket; a second start will end without bringing this copy forward");
        return;
    }
    const char* path = m_socketPath.constData();
    sockaddr_un addr;
    const socklen_t len = SocketAddress(m_socketPath, &addr);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // Linux gives the socket file the mode of the socket, so that it is this user's alone from
    // the moment it exists, even in a shared temporary folder; the chmod after binding makes
    // sure of it.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    // The claim's holder alone may take away a socket left by a copy that ended without
    // cleaning up; without a claim, only when nobody answered on it.
    if (removeStale)
        ::unlink(path);
    const auto bindAddress = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0; };
    if (!bindAddress() && !(errno == EADDRINUSE && ::unlink(path) == 0 && bindAddress())) {
        qWarning("Quillora: cannot listen on %s: %s", path, std::strerror(errno));
        CloseFd(fd);
        return;
    }
    struct stat st;
    if (::chmod(path, S_IRUSR | S_IWUSR) != 0 || ::lstat(path, &st) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        ::unlink(path);
        CloseFd(fd);
        return;
    }
    m_listenFd = fd;
    m_socketDev = st.st_dev;
    m_socketIno = st.st_ino;
    m_acceptNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &SingleInstance::AcceptPending);
}

void SingleInstance::AcceptPending()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                m_acceptNotifier->setEnabled(false);
                QTimer::singleShot(kAcceptRestMs, m_acceptNotifier, [n = m_acceptNotifier] { n->setEnabled(true); });
            }
            return;
        }
        // The socket file is this user's alone; this holds even where its mode did not.
        if (!FromThisUser(fd)) {
            CloseFd(fd);
            continue;
        }
        new Request(fd, [this] { emit ActivationRequested(); }, this);
    }
}

void BringForward(Form* mainWindow)
{
    if (!IsLoaded(mainWindow))
        return;
    if (mainWindow->Minimized())
        mainWindow->Restore();
    mainWindow->Show(Modeless, mainWindow->Owner());
    Form* popup = mainWindow->LastActivePopup();
    if (popup != mainWindow && popup->isVisible())
        popup->Show(Modeless, popup->Owner());
}
