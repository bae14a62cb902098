// One key press in the senior key drill, the whole way a learner's key goes: the key router,
// the filter and clock, the on-screen keyboard, the change handler's judging and colouring of
// both lines, the sound, the keyboard's verdict and the repaint, at the two common screen
// sizes, with sound off and on (a click per right key, the error sound per wrong one).
// Each run is 10,000 keys; the counters give the median, 99th percentile and slowest key, compare
// the first and the last thousand keys and the memory the run left behind, so growth over a
// long lesson shows.
#include "drills/keys/frmEn_KeyTrain_Advanced.h"

#include "drill_bench_install.h"
#include "key_timings.h"

#include <QTest>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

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

    // Settings and mistakes are written on leaving.
    DrillBenchInstall bench(W, H, sound);
    bench.Install().Write(QStringLiteral("Data/English/T_Character/Standard/00.txt"), LongLesson());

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
}
BENCHMARK(SeniorDrillKeyPress)->Apply(DrillKeyPressRuns);

}  // namespace
