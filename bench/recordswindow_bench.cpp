// The personal records window on a user whose files are at their largest: 32767 records in
// the text-drill range and in the test range, and 94 mistake keys. Opening the window and
// drawing each page, as a click on the page's button does, must each stay instant.
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "test_support.h"
#include "users/FrmUr_Manage.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"
#include "records_window_user.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr double kToday = 45005;  // 20 March 2023

// Newest first, one record per day, as the store writes it. Speeds and rates repeat, so the
// limits meet many ties. With `sameDays` every day holds eight records, as a hand-made or
// merged file might; the order among a day's records then depends on every sort.
QByteArray RecordFile(qint16 range, bool sameDays)
{
    std::vector<TrainingRecord> records;
    records.reserve(kMaxRecords);
    for (int i = 0; i < kMaxRecords; ++i) {
        const double day = kToday - (sameDays ? i / 8 : i);
        const float speed = (range == 0 ? 20.0f : 90.0f) + static_cast<float>((i * 7) % 61);
        const float rate = 85.0f + static_cast<float>(i % 16);
        records.push_back({day, speed, rate,
                           QStringLiteral("Text Training: lesson %1 of the reading course").arg(i % 300),
                           range});
    }
    return WriteTrainingRecords(records);
}

QByteArray MistakeFile()
{
    std::vector<MistakeRecord> keys;
    for (int code = 33; code <= 126; ++code)
        keys.push_back({QString(QChar(code)), static_cast<qint16>(1 + (code * 13) % 40)});
    return WriteMistakeRecords(keys);
}

struct FullUser : RecordsWindowUser {
    explicit FullUser(bool sameDays)
    {
        dir.Write(QStringLiteral("Users/ann/RecordEN.Dat"), RecordFile(0, sameDays));
        dir.Write(QStringLiteral("Users/ann/RecordEX.Dat"), RecordFile(3, sameDays));
        dir.Write(QStringLiteral("Users/ann/MistakeEN.Dat"), MistakeFile());
    }
};

// Loading the window lays it out and draws the overview; unloading ends it.
void OpenWindow(benchmark::State& state)
{
    FullUser user(state.range(0) != 0);
    for (auto _ : state) {
        Unload(FormInstance<FrmUr_Manage>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(OpenWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Beside the pages: the English page turned to its last records.
constexpr int kEnglishLastPage = Exam + 1;

void DrawPage(benchmark::State& state)
{
    FullUser user(state.range(1) != 0);
    FrmUr_Manage* form = FormInstance<FrmUr_Manage>();
    const int page = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (page == kEnglishLastPage) {
            form->m_nEnglishPage = kMaxRecords / 5;
            ClickPage(*form, English);
        } else {
            ClickPage(*form, static_cast<RecordsPage>(page));
        }
    }
}
BENCHMARK(DrawPage)
    ->ArgNames({"page", "sameDays"})
    ->ArgsProduct({{Overview, KeyMistakes, English, kEnglishLastPage, Exam}, {0}})
    ->Args({English, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
