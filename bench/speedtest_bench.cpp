// The speed test as a learner feels it: one key, and one input-method commit, the whole way
// through the window (key router, cursor box, engine, colouring of the rows, caret, sound,
// repaint), in each layout, sound off and on, on a 1920 x 1080 screen, with texts of 10 to
// 10,000 lines. Each run types 600 characters (fewer in a shorter text) (every tenth wrong) and reports the median, the
// 99th percentile and the slowest key, with the keys that turned a page counted apart.
// Loading a 1 MB text and showing its first page is measured on its own.
#include "speedtest/frmTest.h"
#include "speedtest/TestSettings.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/codepage.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

QString EnglishLine(int i)
{
    static const char* const words[] = {"lunch", "river", "Bread", "seven", "warm,", "garden", "quiet", "12:30", "bus", "soup."};
    QString line;
    for (int k = 0; k < 12; ++k)
        line += QString::fromLatin1(words[(i + k * 3) % 10]) + QLatin1Char(' ');
    return line.trimmed();
}

// Takes 30 consecutive characters from a ring of 26, so the last four repeat the first four. Each
// line starts seven characters further on than the one before, modulo 26.
QString ChineseLine(int i)
{
    static const QString chars = QStringLiteral(u"我们在河边喝茶天气很好下午一起去看书晚上回家吃饭，。");
    QString line;
    for (int k = 0; k < 30; ++k)
        line += chars[(i * 7 + k) % chars.size()];
    return line;
}

// Sets up a temporary installation and the globals the windows read. The globals are assigned
// after the main form is created, so the run's values stand whatever that creation left in them.
// The folder is a member, so it outlives the destructor body that unloads the form.
struct Installation {
    TempInstall install;
    Installation(const QString& text, int sound)
    {
        const QString built = BuiltInstallation();
        QFile::link(built + QStringLiteral("/Bitmap"), install.Path(QStringLiteral("Bitmap")));
        QFile::link(built + QStringLiteral("/Sound"), install.Path(QStringLiteral("Sound")));
        // Both files get the same text, so a run types the same content whichever of them its
        // layout reads.
        install.Write(QStringLiteral("Data/English/E_General/lunch.txt"), ToAnsi(text));
        install.Write(QStringLiteral("Data/Appendix/paper.txt"), ToAnsi(text));
        install.Write(QStringLiteral("Users/setting.ini"), QByteArray());
        SetTestInstallationFolder(install.Root());
        FormInstance<Frm_Main>();
        g_strAppPath = install.Root();
        g_strUserName.clear();
        g_nEnSound = sound;
        g_nChSound = sound;
        g_nNewLine = 0;
        g_nOverType = 0;
        for (QString& f : g_strTestFile)
            f.clear();
        g_strTestFile[1] = install.Path(QStringLiteral("Data/Appendix/paper.txt"));
    }
    ~Installation()
    {
        Unload(FormInstance<Frm_Main>());
        QCoreApplication::processEvents();
        // Deferred deletions wait for a running event loop, and the benchmark has none, so they
        // are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetTestInstallationFolder({});
    }
};

// Sorts its own copy, leaving the caller's samples in typing order. The rank is cut down, not
// interpolated: 600 samples at 0.99 give 593.01, hence index 593, and four samples at 0.5 give
// index 1, the lower middle one. An empty set gives 0.
double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void Report(benchmark::State& state, const std::vector<double>& keys, const std::vector<double>& turns)
{
    state.counters["p50_us"] = Percentile(keys, 0.50);
    state.counters["p99_us"] = Percentile(keys, 0.99);
    // The maximum of an empty range is its end iterator, which must not be dereferenced, hence the
    // test.
    state.counters["max_us"] = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
    state.counters["page_turns"] = static_cast<double>(turns.size());
    state.counters["turn_p50_us"] = Percentile(turns, 0.50);
    state.counters["turn_max_us"] = turns.empty() ? 0 : *std::max_element(turns.begin(), turns.end());
}

// Arguments: layout (0 Line, 1 Text, 2 Coverage, 3 printed text), sound, lines, commit (0 keys,
// 1 Chinese commits).
void OneCharacter(benchmark::State& state)
{
    const int layout = static_cast<int>(state.range(0));
    const int sound = static_cast<int>(state.range(1));
    const int lines = static_cast<int>(state.range(2));
    const bool commit = state.range(3) != 0;
    SetTestScreenSize(1920, 1080);
    g_rcScreen = {0, 0, 1919, 1080};
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << (commit ? ChineseLine(i) : EnglishLine(i));
    Installation inst(text.join(QStringLiteral("\r\n")), sound);
    // Layouts 0 to 2 stay in test mode 0 and go unchanged into the first slot; layout 3 selects
    // mode 1, and its first slot is held at 2.
    g_nTestMode = layout == 3 ? 1 : 0;
    g_nCompMode[0] = std::min(layout, 2);
    g_nCompMode[1] = 3;
    frmTest* w = FormInstance<frmTest>();
    w->Show(Modeless, FormInstance<Frm_Main>());
    QCoreApplication::processEvents();

    std::vector<double> keys;
    std::vector<double> turns;
    for (auto _ : state) {
        // Never the text's end: that would open the result dialog.
        const long count = std::min(600L, w->m_objTest->TextChars() - 2);
        // Typing also stops as soon as the test's state drops below 1.
        for (int n = 0; n < count && w->m_nState >= 1; ++n) {
            const QString line = w->m_objTest->LoadTestLine(-1);
            // The expected character is looked up afresh for each key, because the last key may
            // have moved the column. At or past the row's end a space is typed.
            QChar c = w->m_objTest->m_nCurCol < line.size() ? line[w->m_objTest->m_nCurCol] : QLatin1Char(' ');
            // Keys 9, 19, 29 and so on are wrong, 60 in 600. Neither substitute occurs in the
            // generated lines, so it can never match by chance.
            if (n % 10 == 9)
                c = commit ? QChar(0x9519) : QLatin1Char('#');
            const long page = w->m_nPage;
            const auto start = std::chrono::steady_clock::now();
            if (commit) {
                QInputMethodEvent e(QString(), {});
                e.setCommitString(QString(c));
                QCoreApplication::sendEvent(&w->rtfCursor, &e);
            } else {
                QTest::keyClick(&w->rtfCursor, c.toLatin1());
            }
            // Kept inside the timed span so that repaints queued by the key count towards its
            // cost.
            QCoreApplication::processEvents();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            (w->m_nPage != page ? turns : keys).push_back(us);
        }
    }
    Report(state, keys, turns);
    w->AbortTest();
    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetTestScreenSize(0, 0);
}
// The two products add up: 24 key runs and 12 commit runs. One iteration suffices, since each
// already types the whole series of keys.
BENCHMARK(OneCharacter)
    ->ArgNames({"layout", "sound", "lines", "commit"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {10, 1000, 10000}, {0}})
    ->ArgsProduct({{0, 2, 3}, {0, 1}, {10, 10000}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A 1 MB text, prose or with one 10,000-letter run, loaded and shown at page 1.
void LoadLargeText(benchmark::State& state)
{
    const bool run = state.range(0) != 0;
    SetTestScreenSize(1920, 1080);
    g_rcScreen = {0, 0, 1919, 1080};
    QString text;
    int i = 0;
    while (text.size() < 1000000) {
        text += EnglishLine(i++) + QStringLiteral("\r\n");
        // The counter has already moved on, so the long run follows the hundredth line, and only
        // once.
        if (run && i == 100)
            text += QString(10000, QLatin1Char('x')) + QStringLiteral("\r\n");
    }
    Installation inst(text, 0);
    g_nTestMode = 0;
    g_nCompMode[0] = 0;
    frmTest* w = FormInstance<frmTest>();
    // The window is opened before timing starts, so the samples cover reloading in an existing
    // window, not creating it.
    w->Show(Modeless, FormInstance<Frm_Main>());
    QCoreApplication::processEvents();
    std::vector<double> loads;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w->AbortTest();
        w->LoadAndShowLesson();
        // Paints at once instead of queueing an update, so the drawing falls within the sample.
        w->repaint();
        loads.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p50_ms"] = Percentile(loads, 0.5);
    // Needs at least one sample; the fixed ten iterations provide it.
    state.counters["max_ms"] = *std::max_element(loads.begin(), loads.end());
    state.counters["lines"] = static_cast<double>(w->m_objTest->LineCount());
    Unload(w);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetTestScreenSize(0, 0);
}
BENCHMARK(LoadLargeText)->ArgNames({"run"})->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
