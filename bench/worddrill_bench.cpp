// The word drill's two costs. Reading a list: InitDictionary on a generated list of 100,000
// records, the entry file opened with it. One key press: the whole way a learner's key goes
// (the key router, the filter and clock, the on-screen keyboard, the judging and colouring of
// both lines, the sound, the status and the repaint), at the two common screen sizes, with
// sound off and on, 10,000 keys across many line changes. Each run reports the median, the
// 99th percentile and the slowest key, the first and last thousand keys and the memory the
// run left behind, so growth over a long run shows.
#include "drills/words/clsEn_IDict.h"
#include "drills/words/frmEn_WordTrain.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "test_support.h"
#include "wordlist_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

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

void ReportPercentiles(benchmark::State& state, std::vector<double> us)
{
    if (us.empty())
        return;
    std::sort(us.begin(), us.end());
    const auto at = [&us](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * static_cast<double>(us.size())))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}

void WordListRead(benchmark::State& state)
{
    TempInstall install;
    WriteWordList(install.Root(), QStringLiteral("lists/"), QStringLiteral("Big"), GeneratedWords(100000));
    const QString folder = install.Path(QStringLiteral("lists/"));
    std::vector<double> us;
    int words = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        clsEn_IDict dict;
        const bool ok = dict.InitDictionary(folder, QStringLiteral("Big"));
        words = dict.GetWordAmount();
        benchmark::DoNotOptimize(ok);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["words"] = words;
    ReportPercentiles(state, us);
}
BENCHMARK(WordListRead)->Iterations(50)->Unit(benchmark::kMillisecond);

void WordDrillKeyPress(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    const int sound = static_cast<int>(state.range(2));

    // An installation of its own (settings are written on leaving), sharing the built skin and
    // sounds; a list long enough that 10,000 keys never reach its end.
    TempInstall install;
    const QString built = BuiltInstallation();
    QFile::link(built + QStringLiteral("/Bitmap"), install.Path(QStringLiteral("Bitmap")));
    QFile::link(built + QStringLiteral("/Sound"), install.Path(QStringLiteral("Sound")));
    WriteWordList(install.Root(), QStringLiteral("Data/English/T_Word/Dictionary/"), QStringLiteral("TOEFL"),
                  GeneratedWords(5000));
    install.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=" + QByteArray::number(sound) + "\r\n");
    // The main window takes the installation folder when it loads, so it loads first.
    SetTestInstallationFolder(install.Root());
    SetTestScreenSize(W, H);
    FormInstance<Frm_Main>();
    g_strAppPath = install.Root();
    g_strUserName.clear();
    g_rcScreen = {0, 0, W - 1, H};

    auto* w = FormInstance<frmEn_WordTrain>();
    QCoreApplication::processEvents();

    const long rssBefore = ResidentKilobytes();
    std::vector<double> us;
    us.reserve(static_cast<size_t>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        // Every tenth key is wrong.
        const QChar expected = w->Engine.CurrentKey.isEmpty() ? QLatin1Char(' ') : w->Engine.CurrentKey[0];
        const char c = n % 10 == 9 ? (expected == QLatin1Char('q') ? 'p' : 'q') : expected.toLatin1();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w, c);
        QCoreApplication::processEvents();
        if (n % 50 == 0)
            w->UpdateStatus(false);  // the timer's refresh, as often as 500 ms of typing
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++n;
    }
    const auto block = [&us](size_t from) {
        double sum = 0;
        for (size_t i = from; i < from + 1000 && i < us.size(); ++i)
            sum += us[i];
        return sum / 1000;
    };
    state.counters["first1000_us_per_key"] = block(0);
    state.counters["last1000_us_per_key"] = us.size() >= 1000 ? block(us.size() - 1000) : 0;
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - rssBefore);
    state.counters["keys_judged"] = w->Engine.KeyCount;
    state.counters["words_passed"] = w->Engine.LineStartIndex;
    ReportPercentiles(state, us);

    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Unload(FormInstance<Frm_Main>());
    QCoreApplication::processEvents();
    SetTestScreenSize(0, 0);
    SetTestInstallationFolder({});
}
BENCHMARK(WordDrillKeyPress)
    ->ArgNames({"W", "H", "sound"})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
