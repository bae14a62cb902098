// One key press in the placement test, the whole way a learner's key goes: the key router, the
// window's filter and clock, the input box, the judging and colouring of both boxes, the page
// turn with its new page built and measured, and the repaint, at the two common screen sizes.
// Each run is 10,000 keys (every tenth one wrong) through a long text; the counters give the
// p50, p99 and max per key and compare the first and the last thousand keys, so growth over a
// long run shows. A second benchmark times the 500 ms status refresh on a page typed nearly to
// its end.
#include "bench_support.h"
#include "key_timings.h"

#include "placement/Frm_BeginTest.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>

namespace {

// Paragraphs of plain words, long enough that 10,000 keys never reach the end.
QByteArray LongText()
{
    const char* const words[] = {"the", "quick", "learner", "types", "every", "word,", "then", "rests.", "Keys", "come"};
    QByteArray text;
    for (int line = 0; line < 300; ++line) {
        for (int i = 0; i < 14; ++i) {
            text += words[(line + i * 3) % 10];
            text += i == 13 ? "" : " ";
        }
        text += "\r\n";
    }
    return text;
}

struct PlacementBench {
    TempInstall install;

    PlacementBench(int W, int H, int sound)
    {
        ShareBuiltSkinAndSounds(install);
        install.Write(QStringLiteral("Data/English/T_Article/Bench/1.txt"), LongText());
        install.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=" + QByteArray::number(sound) + "\r\n");
        OpenBenchScreen(install, W, H);
    }
    ~PlacementBench() { CloseBenchScreen(IsLoaded<Frm_BeginTest>() ? FormInstance<Frm_BeginTest>() : nullptr); }

    Frm_BeginTest* Open()
    {
        Frm_BeginTest* w = FormInstance<Frm_BeginTest>();
        QCoreApplication::processEvents();
        w->BeforeHandTest_Start(true);
        QCoreApplication::processEvents();
        return w;
    }
};

// The key that types the character due, or a wrong letter.
void TypeNext(Frm_BeginTest* w, bool wrong)
{
    const QString due = w->m_strExpected;
    if (due == QStringLiteral("\r"))
        QTest::keyClick(w, Qt::Key_Return);
    else if (wrong || due.isEmpty())
        QTest::keyClick(w, due == QStringLiteral("q") ? 'p' : 'q');
    else
        QTest::keyClick(w, due.at(0).toLatin1());
    QCoreApplication::processEvents();
}

void PlacementKeyPress(benchmark::State& state)
{
    PlacementBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         static_cast<int>(state.range(2)));
    Frm_BeginTest* w = bench.Open();
    KeyTimings times;
    int n = 0;
    int pages = 0;
    double turnMax = 0;
    for (auto _ : state) {
        const int firstWord = w->m_text.m_nPageFirstWord;
        const auto start = std::chrono::steady_clock::now();
        // A wrong key at a line end types nothing: only letters are mistyped.
        TypeNext(w, n % 10 == 9 && w->m_strExpected != QStringLiteral("\r"));
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        times.Add(us);
        if (w->m_text.m_nPageFirstWord != firstWord) {
            ++pages;
            turnMax = std::max(turnMax, us);
        }
        ++n;
    }
    state.counters["page_turns"] = pages;
    state.counters["page_turn_max_us"] = turnMax;
    state.counters["judged"] = w->m_nTypedCount;
    times.Report(state);
}
BENCHMARK(PlacementKeyPress)
    ->ArgNames({"W", "H", "sound"})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 0})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

void PlacementStatusRefresh(benchmark::State& state)
{
    PlacementBench bench(1024, 768, 0);
    Frm_BeginTest* w = bench.Open();
    // Up to the last line end of the first page: the longest count a refresh makes.
    while (w->m_text.m_nCaretPos + 2 < w->PromptRTB.Text().size())
        TypeNext(w, false);
    KeyTimings times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w->UpdateArticleStatus(false);
        times.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    times.Report(state);
}
BENCHMARK(PlacementStatusRefresh)->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace
