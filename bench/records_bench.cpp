// Opening, adding one result to and saving a text-drill record file at its largest: 32767
// records with long lesson labels. This is what a text drill does when a lesson ends.
#include "frame/Globals.h"
#include "platform/codepage.h"
#include "test_support.h"
#include "users/IUserRecord.h"
#include "users/recorddate.h"

#include <QFile>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr double kToday = 45005;  // 20 March 2023

// Labels of about 120 characters; with `chinese` every other one is a Chinese title, which
// goes through the code-page converter.
QString Lesson(int i, bool chinese)
{
    if (chinese && i % 2 == 1)
        return QString::fromUtf8(" Text Training \u4E2D\u6587\u6587\u7AE0").repeated(8) +
               QString::number(i);
    return QStringLiteral(" Text Training Professional articles, computer science, lesson %1 "
                          "of the long reading course with many paragraphs")
        .arg(i);
}

void Append(QByteArray& out, const void* value, int size)
{
    char raw[8];
    std::memcpy(raw, value, size);
    out.append(raw, size);  // the machine is little-endian like the file
}

// Newest first, one record per day, the newest one `firstDay`.
QByteArray RecordFile(int count, double firstDay, bool chinese)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const double day = firstDay - i;
        const float speed = 20.0f + (i % 50);
        const float rate = 90.0f + (i % 10);
        const QByteArray lesson = ToAnsi(Lesson(i, chinese));
        const quint16 n = static_cast<quint16>(lesson.size());
        const qint16 style = 0;
        Append(out, &day, 8);
        Append(out, &speed, 4);
        Append(out, &rate, 4);
        Append(out, &n, 2);
        out += lesson;
        Append(out, &style, 2);
    }
    return out;
}

struct Installation {
    explicit Installation(const QByteArray& file) : bytes(file)
    {
        g_strAppPath = dir.Root();
        SetTestToday(QDate(2023, 3, 20));
        Restore();
    }
    ~Installation()
    {
        SetTestToday(QDate());
        g_strAppPath.clear();
    }
    void Restore() const { dir.Write("Users/ann/RecordEN.Dat", bytes); }

    TempInstall dir;
    QByteArray bytes;
};

void OpenAddSave(float speed)
{
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    store.AddTrainingRecord(speed, 98.5f, Lesson(7, true), 0);
    store.SaveTrainingRecordFile(0);
}

// Today's record is already there and a faster result replaces it: the list stays newest first.
void ReplaceToday(benchmark::State& state)
{
    const bool chinese = state.range(0) != 0;
    Installation install(RecordFile(kMaxRecords, kToday, chinese));
    float speed = 100;
    for (auto _ : state)
        OpenAddSave(speed += 1);
    state.counters["file_MB"] = install.bytes.size() / 1e6;
}
BENCHMARK(ReplaceToday)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first result of a new day fills the list to 32767 records; the file is put back before
// each round.
void AppendNewDay(benchmark::State& state)
{
    const bool chinese = state.range(0) != 0;
    Installation install(RecordFile(kMaxRecords - 1, kToday - 1, chinese));
    for (auto _ : state) {
        state.PauseTiming();
        install.Restore();
        state.ResumeTiming();
        OpenAddSave(50);
    }
    state.counters["file_MB"] = install.bytes.size() / 1e6;
}
BENCHMARK(AppendNewDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
