// Reading one key from, and writing one key back to, a settings file of 200 keys: what every
// drill window does when it opens and when it is left. And the reads of a login (the sound and
// test settings) from a 100 MB damaged settings file, the first time after it changed and then
// while it stays the same.
#include "platform/profile.h"
#include "test_support.h"

#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray SettingsFile()
{
    QByteArray text;
    for (int section = 0; section < 4; ++section) {
        text += "[Section" + QByteArray::number(section) + "]\r\n";
        for (int key = 0; key < 50; ++key)
            text += "Key" + QByteArray::number(key) + "=" + QByteArray::number(key * 7) + "\r\n";
    }
    return text;
}

void ReadOneKey(benchmark::State& state)
{
    TempInstall dir{{"setting.ini", SettingsFile()}};
    const QString file = dir.Path("setting.ini");
    for (auto _ : state)
        benchmark::DoNotOptimize(ProfileReadInt(file, "Section3", "Key49", 0));
}
BENCHMARK(ReadOneKey);

void WriteOneKey(benchmark::State& state)
{
    TempInstall dir{{"setting.ini", SettingsFile()}};
    const QString file = dir.Path("setting.ini");
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProfileWriteString(file, "Section2", "Key25", QString::number(++n)));
}
BENCHMARK(WriteOneKey);

QByteArray HugeDamagedFile()
{
    QByteArray garbage(100 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(12);
    generator.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    return "[Main]\r\nEnSound=2\r\n" + garbage + "\r\n[Exam]\r\nLimitTime=15\r\n";
}

void LoginReads(const QString& file)
{
    for (const char* key : {"EnSound", "ChSound", "NewLine", "BeginTest"})
        benchmark::DoNotOptimize(ProfileReadInt(file, "Main", key, 0));
    for (const char* key : {"InComp", "OutComp", "AuditionComp", "ShowOrg", "Frequency", "OverType", "LimitTime"})
        benchmark::DoNotOptimize(ProfileReadInt(file, "Exam", key, 0));
}

void HugeFileLoginReads(benchmark::State& state)
{
    const bool changed = state.range(0) != 0;
    TempInstall dir{{"setting.ini", HugeDamagedFile()}};
    const QString file = dir.Path("setting.ini");
    const QByteArray native = QFile::encodeName(file);
    LoginReads(file);
    qint64 second = 1000000000;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            const timespec times[2] = {{++second, 0}, {second, 0}};
            utimensat(AT_FDCWD, native.constData(), times, 0);
            state.ResumeTiming();
        }
        LoginReads(file);
    }
}
BENCHMARK(HugeFileLoginReads)->ArgName("changed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
