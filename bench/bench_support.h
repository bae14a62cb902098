#pragma once
// What the window benchmarks share: an installation folder of the run's own that borrows the
// built skin and sounds, the screen it runs on with the main window loaded, the way back, and
// the process's resident memory for spotting growth over a long run.
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <fstream>

inline QString BuiltInstallation()
{
    const QString env = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora")).absolutePath();
}

inline long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// The built skin and sounds seen from the run's own installation folder.
inline void ShareBuiltSkinAndSounds(const TempInstall& install)
{
    const QString built = BuiltInstallation();
    QFile::link(built + QStringLiteral("/Bitmap"), install.Path(QStringLiteral("Bitmap")));
    QFile::link(built + QStringLiteral("/Sound"), install.Path(QStringLiteral("Sound")));
}

// A W x H screen with the main window loaded on the installation folder (the main window
// takes the folder when it loads, so it loads first).
inline void OpenBenchScreen(const TempInstall& install, int W, int H)
{
    SetTestInstallationFolder(install.Root());
    SetTestScreenSize(W, H);
    FormInstance<Frm_Main>();
    g_strAppPath = install.Root();
    g_strUserName.clear();
    g_rcScreen = {0, 0, W - 1, H};
}

// Unloads the window measured and the main window, and gives the screen back.
inline void CloseBenchScreen(Form* w)
{
    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Unload(FormInstance<Frm_Main>());
    QCoreApplication::processEvents();
    SetTestScreenSize(0, 0);
    SetTestInstallationFolder({});
}
