#pragma once
// The set-up of a drill-window benchmark as one object: an installation folder of its own (the
// window writes its settings on leaving) sharing the built skin and sounds, the screen at the
// run's size, the main window loaded and nobody logged in; undone when the object goes (the
// window measured is unloaded by the benchmark first).
#include "bench_support.h"

#include <benchmark/benchmark.h>

class DrillBenchInstall {
public:
    // moreSettings: further lines of the settings file, after the key sound.
    DrillBenchInstall(int W, int H, int sound, const QByteArray& moreSettings = {})
    {
        ShareBuiltSkinAndSounds(m_install);
        m_install.Write(QStringLiteral("Users/setting.ini"),
                        "[Main]\r\nEnSound=" + QByteArray::number(sound) + "\r\n" + moreSettings);
        OpenBenchScreen(m_install, W, H);
    }
    ~DrillBenchInstall() { CloseBenchScreen(nullptr); }
    DrillBenchInstall(const DrillBenchInstall&) = delete;
    DrillBenchInstall& operator=(const DrillBenchInstall&) = delete;

    const TempInstall& Install() const { return m_install; }

private:
    TempInstall m_install;
};

// The key-press runs of a drill window: both screen sizes, silent and with the key click, ten
// thousand keys each.
inline void DrillKeyPressRuns(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"W", "H", "sound"})
        ->Args({1024, 768, 0})
        ->Args({1024, 768, 1})
        ->Args({1920, 1080, 0})
        ->Args({1920, 1080, 1})
        ->Iterations(10000)
        ->Unit(benchmark::kMicrosecond);
}
