#include "processes.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
QString g_strHelpFile;
TestLauncher g_testLauncher;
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

bool OpenHelpFile() { return !g_strHelpFile.isEmpty() && OpenDocument(g_strHelpFile); }
