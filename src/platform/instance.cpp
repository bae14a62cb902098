#include "instance.h"

#include "formregistry.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {
constexpr char kActivate[] = "activate\n";
constexpr int kConnectMs = 300;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent),
      m_strName(name.isEmpty() ? QStringLiteral("Quillora-%1").arg(static_cast<qulonglong>(getuid())) : name)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AnotherIsRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_strName);
    if (socket.waitForConnected(kConnectMs)) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kConnectMs);
        socket.disconnectFromServer();
        return true;
    }
    Listen();
    return false;
}

void SingleInstance::Listen()
{
    if (m_server)
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_strName)) {
        // Nobody answered, so a socket left there belongs to a copy that ended without
        // cleaning up.
        QLocalServer::removeServer(m_strName);
        if (!m_server->listen(m_strName))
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
