#pragma once
// The set-up of a drill-window benchmark as one object: an installation folder of its own (the
// window writes its settings on leaving) sharing the built skin and sounds, the screen at the
// run's size, the main window loaded and nobody logged in; undone when the object goes.
#include "bench_support.h"

class DrillBenchInstall {
public:
    DrillBenchInstall(int W, int H, int sound)
    {
        ShareBuiltSkinAndSounds(m_install);
        m_install.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=" + QByteArray::number(sound) + "\r\n");
        OpenBenchScreen(m_install, W, H);
    }
    ~DrillBenchInstall() { CloseBenchScreen(nullptr); }
    DrillBenchInstall(const DrillBenchInstall&) = delete;
    DrillBenchInstall& operator=(const DrillBenchInstall&) = delete;

    const TempInstall& Install() const { return m_install; }

private:
    TempInstall m_install;
};
