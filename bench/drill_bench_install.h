#pragma once
// The set-up of a drill-window benchmark: an installation folder of its own (the window writes
// its settings on leaving) sharing the built skin and sounds, the screen at the run's size, the
// main window loaded and nobody logged in; undone when the object goes. And the memory the
// process holds, to see growth over a run.
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fstream>

inline long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

class DrillBenchInstall {
public:
    DrillBenchInstall(int W, int H, int sound)
    {
        QString built = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
        if (built.isEmpty())
            built = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora")).absolutePath();
        QFile::link(built + QStringLiteral("/Bitmap"), m_install.Path(QStringLiteral("Bitmap")));
        QFile::link(built + QStringLiteral("/Sound"), m_install.Path(QStringLiteral("Sound")));
        m_install.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=" + QByteArray::number(sound) + "\r\n");
        // The main window takes the installation folder when it loads, so it loads first.
        SetTestInstallationFolder(m_install.Root());
        SetTestScreenSize(W, H);
        FormInstance<Frm_Main>();
        g_strAppPath = m_install.Root();
        g_strUserName.clear();
        g_rcScreen = {0, 0, W - 1, H};
    }
    ~DrillBenchInstall()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Unload(FormInstance<Frm_Main>());
        QCoreApplication::processEvents();
        SetTestScreenSize(0, 0);
        SetTestInstallationFolder({});
    }
    DrillBenchInstall(const DrillBenchInstall&) = delete;
    DrillBenchInstall& operator=(const DrillBenchInstall&) = delete;

    const TempInstall& Install() const { return m_install; }

private:
    TempInstall m_install;
};
