// The store's sort on the largest list, 32767 records: by speed and back by date, as the
// records window's chart asks for each curve. With `sameDays` eight records share each day
// (a hand-made or merged file), so the order of ties depends on the sort's every pass.
// Reports the median and the slowest of the repetitions.
#include "users/exchangesort.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Record {
    double day;
    float speed;
    QString lesson;
};

std::vector<Record> FullList(bool sameDays)
{
    std::mt19937 random(5);
    std::vector<Record> list;
    for (int i = 0; i < 32767; ++i) {
        const double day = 48000 - (sameDays ? i / 8 : i);
        list.push_back({day, static_cast<float>(20 + random() % 60), QStringLiteral("Lesson %1").arg(i % 40)});
    }
    return list;
}

void SortBySpeedThenDate(benchmark::State& state)
{
    const std::vector<Record> full = FullList(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Record> list = full;
        state.ResumeTiming();
        ExchangeSort(list, [](const Record& r) { return static_cast<double>(r.speed); });
        ExchangeSort(list, [](const Record& r) { return r.day; });
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(SortBySpeedThenDate)
    ->ArgName("sameDays")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
