#pragma once
#include <QByteArray>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <utility>

// Places and rectangles as a failed comparison shows them.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << '(' << r.x() << ", " << r.y() << ") " << r.width() << 'x' << r.height();
}

// The program-wide number format set for a test, and the one before it back when the test ends
// (also when an assertion ends it early).
class DefaultLocaleScope {
public:
    DefaultLocaleScope() = default;
    ~DefaultLocaleScope() { QLocale::setDefault(m_before); }
    DefaultLocaleScope(const DefaultLocaleScope&) = delete;
    DefaultLocaleScope& operator=(const DefaultLocaleScope&) = delete;
    void Set(const QLocale& locale) { QLocale::setDefault(locale); }

private:
    const QLocale m_before;
};

// A temporary installation folder holding the given files (relative '/' paths), removed when
// the object goes. Root() ends in '/', like InstallationFolder().
class TempInstall {
public:
    TempInstall();
    TempInstall(std::initializer_list<std::pair<QString, QByteArray>> files);
    QString Root() const;
    QString Path(const QString& relative) const;  // Root() + relative
    // A file of its own at relative: one placed there by Link is replaced, never written through.
    void Write(const QString& relative, const QByteArray& bytes) const;
    // The file at source placed at relative without copying its bytes (a hard link; a copy where
    // the two are on different disks): the built skin library is tens of megabytes.
    void Link(const QString& relative, const QString& source) const;
    QByteArray Read(const QString& relative) const;
    bool Exists(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// A small tmpfs mounted over a fresh TempInstall, for writes that fail as on a learner's
// machine: the disk full, or the disk read-only. Mounting needs root; without it Mounted() is
// false and the test skips. Unmounted when it goes.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return m_mounted; }
    const TempInstall& Dir() const { return m_dir; }
    // Takes every free byte but leaveKilobytes, in a file of its own named "ballast".
    void Fill(int leaveKilobytes = 0) const;
    void ReadOnly(bool on) const;
    // The names in the disk's folder (and in the folder "under" of it): what a failed write
    // may have left.
    QStringList Names(const QString& under = {}) const;

private:
    TempInstall m_dir;
    bool m_mounted = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk) \
    if (!(disk).Mounted())            \
    GTEST_SKIP() << "mounting a small disk needs root"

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
