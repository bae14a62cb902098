// The text drill as a learner feels it: one key through the whole window (key router, filter
// and clock, the box, judging, colouring, the sound, row and page ends, the repaint) in each
// comparison style, sound off and on, on texts of 10 and 10,000 paragraphs, at the two common
// screen sizes. Each run is 10,000 keys across line and page ends; p50, p99 and the maximum
// per key are reported, the slowest page turn, and the memory the run left behind. Then
// reading a 5 MB article and breaking all of it into rows, and the row of one very long token.
#include "drills/text/frmEn_ArticleTrain.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "bench_support.h"
#include "percentiles.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

// Paragraphs of about 1,400 characters, so even 10 of them outlast 10,000 keys.
QByteArray Article(int paragraphs)
{
    const char* const words[] = {"river", "stone", "patience", "a", "lamp", "morning", "kind", "word", "ladder", "quiet",
                                 "storm", "the", "of", "gardener", "whisper", "window"};
    QByteArray text;
    for (int p = 0; p < paragraphs; ++p) {
        for (int i = 0; i < 240; ++i) {
            text += words[(p * 7 + i * 5) % 16];
            text += i % 12 == 11 ? ". " : " ";
        }
        text.chop(1);
        text += "\r\n";
    }
    return text;
}

void TextDrillKeyPress(benchmark::State& state)
{
    const int W = static_cast<int>(state.range(0));
    const int H = static_cast<int>(state.range(1));
    const int style = static_cast<int>(state.range(2));
    const int sound = static_cast<int>(state.range(3));
    const int paragraphs = static_cast<int>(state.range(4));

    TempInstall install;
    ShareBuiltSkinAndSounds(install);
    install.Write(QStringLiteral("Data/English/T_Article/Adage/1.txt"), Article(paragraphs));
    install.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=" + QByteArray::number(sound)
                                                           + "\r\n[English]\r\nArticleTrain_FormType="
                                                           + QByteArray::number(style) + "\r\n");
    OpenBenchScreen(install, W, H);

    auto* w = FormInstance<frmEn_ArticleTrain>();
    QCoreApplication::processEvents();

    const long rssBefore = ResidentKilobytes();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    double pageTurnMax = 0;
    int pages = 0;
    int n = 0;
    for (auto _ : state) {
        // Every tenth key is wrong; a line end is typed with Space.
        const QChar expected = w->Drill.Expected();
        char c = expected == QLatin1Char('\r') || expected.isNull() ? ' ' : expected.toLatin1();
        if (n % 10 == 9)
            c = c == 'q' ? 'p' : 'q';
        const int pageBefore = w->Drill.m_nPageFirstWord;
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(w, c);
        QCoreApplication::processEvents();
        if (n % 50 == 0)
            w->UpdateArticleStatus(false);  // the timer's refresh, as often as 500 ms of typing
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        times.push_back(us);
        if (w->Drill.m_nPageFirstWord != pageBefore) {
            pageTurnMax = std::max(pageTurnMax, us);
            ++pages;
        }
        ++n;
    }
    ReportPercentiles(state, times, "us");
    state.counters["page_turn_max_us"] = pageTurnMax;
    state.counters["pages_turned"] = pages;
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - rssBefore);
    state.counters["keys_judged"] = w->Drill.m_nTypedCount;

    CloseBenchScreen(w);
}
BENCHMARK(TextDrillKeyPress)
    ->ArgNames({"W", "H", "style", "sound", "paragraphs"})
    ->ArgsProduct({{1920}, {1080}, {3, 4, 5}, {0, 1}, {10, 10000}})
    ->Args({1024, 768, 3, 1, 10})
    ->Args({1024, 768, 4, 1, 10})
    ->Args({1024, 768, 5, 1, 10})
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond);

// The measure the window uses: Arial at the typing size, the boxes' text width.
struct RowMeasure {
    QFont font = MakeFont(QStringLiteral("Arial"), 24);
    ArticleText::Measure measure = [this](const QString& s) { return QFontMetricsF(font).horizontalAdvance(s); };
    int width = 850 - 2 * 4;
};

void ReadAndBreakArticle(benchmark::State& state)
{
    TempInstall install;
    QByteArray text;
    const QByteArray paragraph = Article(1);
    while (text.size() < 5 * 1024 * 1024)
        text += paragraph;
    install.Write(QStringLiteral("big.txt"), text);
    RowMeasure m;
    int rows = 0;
    for (auto _ : state) {
        ArticleText article;
        article.InitArticleData(install.Path(QStringLiteral("big.txt")));
        rows = 0;
        for (int index = 0; !article.BuildArticleLine(index, m.measure, m.width).isEmpty();)
            ++rows;
    }
    // The reading alone, for where the time goes.
    const auto start = std::chrono::steady_clock::now();
    ArticleText article;
    article.InitArticleData(install.Path(QStringLiteral("big.txt")));
    state.counters["read_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["rows"] = rows;
    state.counters["MB"] = static_cast<double>(text.size()) / (1024 * 1024);
}
BENCHMARK(ReadAndBreakArticle)->Unit(benchmark::kMillisecond)->Iterations(3);

void LongTokenRow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ArticleText article;
    article.SetArticleText(QString(n, QLatin1Char('m')) + QStringLiteral(" next\r\n"));
    RowMeasure m;
    for (auto _ : state) {
        article.ClearWidthCache();
        int index = 0;
        benchmark::DoNotOptimize(article.BuildArticleLine(index, m.measure, m.width));
    }
    state.SetComplexityN(n);
}
BENCHMARK(LongTokenRow)->Arg(10000)->Arg(50000)->Arg(100000)->Arg(200000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
