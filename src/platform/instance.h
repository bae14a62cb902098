#pragma once
// One running copy per user. The first copy claims a lock file in the user's runtime folder for
// as long as it runs (the claim is atomic, so of copies started together exactly one wins) and
// listens on a local socket there; a later copy finds the claim taken, asks the first copy
// through the socket to come forward and ends without showing anything. Only the holder of the
// claim removes a socket left over by an earlier run. A runtime folder that cannot hold the
// lock file gives way to the temporary folder, and that to /tmp; a lock file or a socket of
// another user's at these names, which a shared /tmp can hold, is none of this user's copies.
// Where no lock file can be made at all, the socket alone decides, and at worst a second copy
// runs. The socket is a plain Unix-domain one for this user only; a path too long for a socket
// address puts it in the next of those folders, and where every one is too long there is no
// socket: the claim still decides, but a later copy then ends without bringing the first
// forward.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class Form;
class QSocketNotifier;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The name defaults to one per user; tests pass their own.
    explicit SingleInstance(const QString& name = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when an earlier copy answered and was asked to come forward: this copy should end.
    // False when this copy is the first; it then listens for later ones.
    bool AnotherIsRunning();

signals:
    // A later copy asked this one to come forward.
    void ActivationRequested();

private:
    bool Claim();
    void PlaceIn(const QString& folder);
    bool AskFirstCopy(int waitMs);
    void Listen(bool removeStale);
    void AcceptPending();
    QString m_strName;
    QStringList m_folders;  // where the claim may be taken, in that order
    QString m_strFolder;
    QByteArray m_socketPath;  // empty: no path fits a socket address
    bool m_bFirst = false;
    int m_lockFd = -1;
    int m_listenFd = -1;
    QSocketNotifier* m_acceptNotifier = nullptr;
    // The socket file this copy made, so that it removes only its own on the way out.
    dev_t m_socketDev = 0;
    ino_t m_socketIno = 0;
};

// What the first copy does on that request: restore the main window if minimised, bring it
// forward, then bring forward the window it owns that was active last.
void BringForward(Form* mainWindow);
