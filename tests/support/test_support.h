#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <utility>

// A temporary installation folder holding the given files (relative '/' paths), removed when
// the object goes. Root() ends in '/', like InstallationFolder().
class TempInstall {
public:
    TempInstall();
    TempInstall(std::initializer_list<std::pair<QString, QByteArray>> files);
    QString Root() const;
    QString Path(const QString& relative) const;  // Root() + relative
    void Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;
    bool Exists(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// The path of a stored fixture under tests/fixtures/.
QString FixturePath(const QString& relative);

// The installation folder the build assembled (QUILLORA_INSTALL_DIR, else the one beside the
// program's folder), for programs that borrow its skin and sounds.
QString BuiltInstallation();

// Runs `action` from inside the next event-loop pass (for example to answer a modal dialog
// that the test is about to open).
void QueueAction(std::function<void()> action, int delayMs = 0);

// Each test's watchdog: a test still running after this many seconds fails and the program
// ends, instead of hanging CI on a dialog nobody answers.
constexpr int kWatchdogSeconds = 20;
