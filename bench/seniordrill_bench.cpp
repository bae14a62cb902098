// One key press in the senior key drill, the whole way a learner's key goes: the key router,
// the filter and clock, the on-screen keyboard, the change handler's judging and colouring of
// both lines, the sound, the keyboard's verdict and the repaint, at the two common screen
// sizes, with sound off and on (a click per right key, the error sound per wrong one).
// Each run is 10,000 keys; the counters give the median, 99th percentile and slowest key, compare
// the first and the last thousand keys and the memory the run left behind, so growth over a
// long lesson shows.
#include "drills/keys/frmEn_KeyTrain_Advanced.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "key_timings.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

namespace {

QString BuiltInstallation()
{
    const QString env = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora")).absolutePath();
}

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// A long lesson of lower-case words, so 10,000 keys never reach its end.
QByteArray LongLesson()
{
    const char* const words[] = {"fjdk", "sla", "ghty", "rueiw", "qpzm", "xncbv", "lk", "jdhsa", "owie", "tyru"};
    QByteArray text = "Benchmark lesson\r\n";
    for (int line = 0; line < 400; ++line) {
        for (int i = 0; i < 10; ++i) {
            text += words[(line + i * 3) % 10];
            text += ' ';
        }
        text += "\r\n";
    }
    return text;
}

void SeniorDrillKeyPress(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    const int sound = static_cast<int>(state.range(2));

    // An installation of its own (settings and mistakes are written on leaving), sharing the
    // built skin and sounds.
    TempInstall install;
    const QString built = BuiltInstallation();
    QFile::link(built + QStringLiteral("/Bitmap"), install.Path(QStringLiteral("Bitmap")));
    QFile::link(built + QStringLiteral("/Sound"), install.Path(QStringLiteral("Sound")));
    install.Write(QStringLiteral("Data/English/T_Character/Standard/00.txt"), LongLesson());
    install.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=" + QByteArray::number(sound) + "\r\n");
    // The main window takes the installation folder when it loads, so it loads first.
    SetTestInstallationFolder(install.Root());
    SetTestScreenSize(W, H);
    FormInstance<Frm_Main>();
    g_strAppPath = install.Root();
    g_strUserName.clear();
    g_rcScreen = {0, 0, W - 1, H};

    auto* w = FormInstance<frmEn_KeyTrain_Advanced>();
    QCoreApplication::processEvents();

    const long rssBefore = ResidentKilobytes();
    KeyTimings times;
    int n = 0;
    for (auto _ : state) {
        // Every tenth key is wrong.
        const QChar expected = w->Engine.CurrentKey.isEmpty() ? QLatin1Char(' ') : w->Engine.CurrentKey[0];
        const char c = n % 10 == 9 ? (expected == QLatin1Char('q') ? 'p' : 'q') : expected.toLatin1();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w, c);
        QCoreApplication::processEvents();
        times.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++n;
    }
    times.Report(state);
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - rssBefore);
    state.counters["keys_judged"] = w->Engine.KeyCount;

    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Unload(FormInstance<Frm_Main>());
    QCoreApplication::processEvents();
    SetTestScreenSize(0, 0);
    SetTestInstallationFolder({});
}
BENCHMARK(SeniorDrillKeyPress)
    ->ArgNames({"W", "H", "sound"})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
