#include "processes.h"

#include "taskbar.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString g_strHelpFile;
std::function<void()> g_helpMissing;
TestLauncher g_testLauncher;
// Since this program last opened the help, and how long a viewer may take to come up.
QElapsedTimer g_helpOpened;
int g_helpComingUpMs = 10000;

// The programs of this user, other than this one, that were started on the file: a viewer
// showing it, or the desktop's opener still starting one (the plain opener waits for its viewer
// to close). They are found by the file's path or its address among their arguments.
QList<qint64> ProgramsOn(const QString& path)
{
    const QFileInfo info(path);
    QList<QByteArray> names{QFile::encodeName(info.absoluteFilePath()), QFile::encodeName(info.canonicalFilePath())};
    for (const QString& file : {info.absoluteFilePath(), info.canonicalFilePath()})
        names << QUrl::fromLocalFile(file).toEncoded() << QUrl::fromLocalFile(file).toString().toUtf8();
    names.removeAll(QByteArray());
    QList<qint64> found;
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == self)
            continue;
        const QByteArray folder = QByteArrayLiteral("/proc/") + entry.toLatin1();
        struct stat owner;
        if (::stat(folder.constData(), &owner) != 0 || owner.st_uid != ::getuid())
            continue;
        QFile commandLine(QString::fromLatin1(folder + "/cmdline"));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = commandLine.readAll().split('\0');
        // The program's own name is not an argument: a file of that name would be the program.
        for (qsizetype i = 1; i < arguments.size(); ++i)
            if (names.contains(arguments[i])) {
                found << pid;
                break;
            }
    }
    return found;
}
}

void SetTestLauncher(TestLauncher launcher) { g_testLauncher = std::move(launcher); }

bool StartProgram(const QString& program, const QStringList& arguments, QString* error)
{
    const QFileInfo info(program);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("The program %1 was not found.").arg(program));
    if (!info.isExecutable())
        return fail(QStringLiteral("The program %1 cannot be started.").arg(program));
    if (g_testLauncher)
        return g_testLauncher(info.absoluteFilePath(), arguments, false) ||
               fail(QStringLiteral("The program %1 cannot be started.").arg(program));
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath()))
        return fail(QStringLiteral("The program %1 cannot be started.").arg(program));
    return true;
}

bool OpenDocument(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    if (g_testLauncher)
        return g_testLauncher(info.absoluteFilePath(), {}, true);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void SetHelpFile(const QString& path) { g_strHelpFile = path; }

QString HelpFile() { return g_strHelpFile; }

void SetHelpMissingNotice(std::function<void()> notice) { g_helpMissing = std::move(notice); }

bool OpenHelpFile()
{
    if (g_strHelpFile.isEmpty())
        return false;
    if (!QFileInfo(g_strHelpFile).isFile()) {
        static bool telling = false;
        if (g_helpMissing && !telling) {
            telling = true;
            g_helpMissing();
            telling = false;
        }
        return false;
    }
    // A second press brings the help that is open forward: a viewer of its own for every press
    // piled them up, one on the other.
    const QList<qint64> open = ProgramsOn(g_strHelpFile);
    if (!open.isEmpty()) {
        for (const qint64 pid : open)
            if (BringForwardWindowOf(pid))
                return true;
        // None has a window that can be brought forward: one just asked for may still be coming
        // up. Past that, its window cannot be reached from here (another display server, a
        // sandboxed viewer, a viewer that never shows one), and the help opens anew rather than
        // the press doing nothing.
        if (g_helpOpened.isValid() && g_helpOpened.elapsed() < g_helpComingUpMs)
            return true;
    }
    if (!OpenDocument(g_strHelpFile))
        return false;
    g_helpOpened.start();
    return true;
}

int SetTestHelpComingUp(int milliseconds) { return std::exchange(g_helpComingUpMs, milliseconds); }
