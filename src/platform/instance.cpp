#include "instance.h"

#include "formregistry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr char kActivate[] = "activate\n";
constexpr int kConnectMs = 300;
// How long a later copy waits for the first one's socket: the first may have won the claim a
// moment ago and not be listening yet.
constexpr int kFirstCopyStartMs = 3000;

QString RuntimeFolder()
{
    const QString dir = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        return dir;
    return QDir::tempPath();
}
} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent),
      m_strName(name.isEmpty() ? QStringLiteral("Quillora-%1").arg(static_cast<qulonglong>(getuid())) : name),
      m_strFolder(RuntimeFolder())
{
}

SingleInstance::~SingleInstance()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool SingleInstance::Claim()
{
    const QByteArray path = QFile::encodeName(m_strFolder + QLatin1Char('/') + m_strName + QStringLiteral(".lock"));
    m_lockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    if (m_server)
        return false;
    if (Claim()) {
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
    Listen(false);
    return false;
}

bool SingleInstance::AskFirstCopy(int waitMs)
{
    const QString path = m_strFolder + QLatin1Char('/') + m_strName;
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(kConnectMs)) {
            socket.write(kActivate);
            socket.waitForBytesWritten(kConnectMs);
            socket.disconnectFromServer();
            return true;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

void SingleInstance::Listen(bool removeStale)
{
    const QString path = m_strFolder + QLatin1Char('/') + m_strName;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The claim's holder alone may take away a socket left by a copy that ended without
    // cleaning up; without a claim, only when nobody answered on it.
    if (removeStale)
        QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        QLocalServer::removeServer(path);
        if (!m_server->listen(path))
            return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // Only the one request is known; anything else from the socket is ignored.
                if (peer->readAll().contains("activate"))
                    emit ActivationRequested();
            });
        }
    });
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
