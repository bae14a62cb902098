// The personal records window on damaged record and mistake files: every page, as a click on its
// button draws it (and the window opening, which draws the overview), must stay under 100 ms
// whatever the files hold. Each damaged file stands in for all three files the window reads.
// Reported per case: p50, p99 and max of the single draws, in milliseconds.
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "test_support.h"
#include "users/FrmUr_Manage.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"
#include "record_bytes.h"
#include "records_window_user.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

enum Damage { Infinity, NotANumber, Random100MB, CutMidRecord, LongestLessons };

// The same bytes serve as training file and mistake file: read as the other kind they are
// damaged just as well.
QByteArray DamagedFile(Damage damage)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    switch (damage) {
    case Infinity:  // two records, 44 bytes, the second with a correct rate of +infinity
        return TrainingBytes(45004, 30, 95, "ab", 0) + TrainingBytes(45005, 31, inf, "ab", 0);
    case NotANumber:
        return TrainingBytes(45004, nan, 95, "ab", 0) + TrainingBytes(45005, 31, nan, "ab", 0) + TrainingBytes(45003, 20, 90, "ok", 0);
    case Random100MB: {
        std::mt19937_64 random(7);
        QByteArray bytes(100 << 20, '\0');
        for (qsizetype i = 0; i + 8 <= bytes.size(); i += 8) {
            const quint64 v = random();
            std::memcpy(bytes.data() + i, &v, 8);
        }
        return bytes;
    }
    case CutMidRecord: {
        QByteArray bytes;
        for (int i = 0; i < 2000; ++i)
            bytes += TrainingBytes(45005 - i, 20 + i % 50, 90, "Text Training: a lesson", 0);
        return bytes.left(bytes.size() - 7);
    }
    case LongestLessons: {  // whole records whose lessons take the longest length a record can
        QByteArray bytes;
        for (int i = 0; i < 64; ++i)
            bytes += TrainingBytes(45005 - i, 20 + i, 90, QByteArray(65535, static_cast<char>('a' + i % 26)), 0);
        return bytes;
    }
    }
    return {};
}

struct DamagedUser : RecordsWindowUser {
    explicit DamagedUser(Damage damage)
    {
        const QByteArray bytes = DamagedFile(damage);
        for (const char* name : {"RecordEN.Dat", "RecordEX.Dat", "MistakeEN.Dat"})
            dir.Write(QStringLiteral("Users/ann/") + QLatin1String(name), bytes);
    }
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

// Beside the pages: opening the window, which draws the overview.
constexpr int kOpen = -1;

void DamagedPage(benchmark::State& state)
{
    DamagedUser user(static_cast<Damage>(state.range(0)));
    const int page = static_cast<int>(state.range(1));
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        if (page == kOpen && IsLoaded<FrmUr_Manage>()) {
            Unload(FormInstance<FrmUr_Manage>());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        clock.start();
        FrmUr_Manage* form = FormInstance<FrmUr_Manage>();
        if (page != kOpen)
            ClickPage(*form, static_cast<RecordsPage>(page));
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(elapsed / 1e3);
        ms.push_back(elapsed);
    }
    ReportPercentiles(state, ms);
}
BENCHMARK(DamagedPage)
    ->ArgNames({"damage", "page"})
    ->ArgsProduct({{Infinity, NotANumber, Random100MB, CutMidRecord, LongestLessons}, {kOpen, Overview, KeyMistakes, English, Exam}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
