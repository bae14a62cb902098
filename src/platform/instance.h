#pragma once
// One running copy per user. The first copy listens on a local socket; a later copy finds it
// there, asks it to come forward and ends without showing anything. Every error along the way
// is skipped: at worst a second copy runs.
#include <QObject>
#include <QString>

class Form;
class QLocalServer;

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
    void Listen();
    QString m_strName;
    QLocalServer* m_server = nullptr;
};

// What the first copy does on that request: restore the main window if minimised, bring it
// forward, then bring forward the window it owns that was active last.
void BringForward(Form* mainWindow);
