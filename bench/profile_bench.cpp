// Reading one key from, and writing one key back to, a settings file of 200 keys: what every
// drill window does when it opens and when it is left.
#include "platform/profile.h"
#include "test_support.h"

#include <benchmark/benchmark.h>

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

} // namespace
