// The word drill's two costs. Reading a list: InitDictionary on a generated list of 100,000
// records, the entry file opened with it. One key press: the whole way a learner's key goes
// (the key router, the filter and clock, the on-screen keyboard, the judging and colouring of
// both lines, the sound and the repaint), at the two common screen sizes, with sound off and
// on, 10,000 keys across many line changes; the timer's status refresh between them is timed
// on its own. The counters give the median, the
// 99th percentile and the slowest key, the first and last thousand keys, the memory the run
// left behind, the keys that brought a new line up on their own, and the same percentiles in
// the thread's processor time, which a busy machine disturbs less.
#include "drills/words/clsEn_IDict.h"
#include "drills/words/frmEn_WordTrain.h"

#include "drill_bench_install.h"
#include "key_timings.h"
#include "percentiles.h"
#include "wordlist_fixture.h"

#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

// This thread's processor time in microseconds: unlike the wall clock, it leaves out the time
// other programs on a busy machine take.
double ThreadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Lower-case words of 3 to 12 letters.
QStringList GeneratedWords(int n)
{
    QStringList words;
    words.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString w;
        const int length = 3 + (i * 7) % 10;
        for (int k = 0; k < length; ++k)
            w += QChar(u'a' + (i * 31 + k * 17) % 26);
        words << w;
    }
    return words;
}

void WordListRead(benchmark::State& state)
{
    TempInstall install;
    WriteWordList(install.Root(), QStringLiteral("lists/"), QStringLiteral("Big"), GeneratedWords(100000));
    const QString folder = install.Path(QStringLiteral("lists/"));
    std::vector<double> ms;
    int words = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        clsEn_IDict dict;
        const bool ok = dict.InitDictionary(folder, QStringLiteral("Big"));
        words = dict.GetWordAmount();
        benchmark::DoNotOptimize(ok);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["words"] = words;
    ReportPercentiles(state, ms, "ms");
}
BENCHMARK(WordListRead)->Iterations(50)->Unit(benchmark::kMillisecond);

void WordDrillKeyPress(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    const int sound = static_cast<int>(state.range(2));

    // A list long enough that 10,000 keys never reach its end.
    DrillBenchInstall bench(W, H, sound);
    WriteWordList(bench.Install().Root(), QStringLiteral("Data/English/T_Word/Dictionary/"), QStringLiteral("TOEFL"),
                  GeneratedWords(5000));
    auto* w = FormInstance<frmEn_WordTrain>();
    QCoreApplication::processEvents();

    const long rssBefore = ResidentKilobytes();
    KeyTimings times;
    std::vector<double> processorTimes;
    std::vector<double> statusTimes;
    std::vector<double> lineChanges;
    int n = 0;
    for (auto _ : state) {
        // Every tenth key is wrong.
        const QChar expected = w->Engine.CurrentKey.isEmpty() ? QLatin1Char(' ') : w->Engine.CurrentKey[0];
        const char c = n % 10 == 9 ? (expected == QLatin1Char('q') ? 'p' : 'q') : expected.toLatin1();
        const int line = w->Engine.LineStartIndex;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadMicroseconds();
        QTest::keyClick(w, c);
        QCoreApplication::processEvents();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        times.Add(us);
        processorTimes.push_back(ThreadMicroseconds() - cpuStart);
        if (n % 5 == 4) {
            // The 500 ms timer's status refresh, about every fifth key of brisk typing: an
            // event of its own, timed apart from the keys.
            const auto tick = std::chrono::steady_clock::now();
            w->UpdateStatus(false);
            QCoreApplication::processEvents();
            statusTimes.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - tick).count());
        }
        if (w->Engine.LineStartIndex != line)
            lineChanges.push_back(us);
        ++n;
    }
    times.Report(state);
    ReportPercentiles(state, processorTimes, "cpu_us");
    ReportPercentiles(state, statusTimes, "status_us");
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - rssBefore);
    state.counters["keys_judged"] = w->Engine.KeyCount;
    state.counters["line_changes"] = static_cast<double>(lineChanges.size());
    if (!lineChanges.empty()) {
        std::sort(lineChanges.begin(), lineChanges.end());
        state.counters["line_change_p50_us"] = lineChanges[lineChanges.size() / 2];
    }
    Unload(w);
}
BENCHMARK(WordDrillKeyPress)->Apply(DrillKeyPressRuns);

}  // namespace
