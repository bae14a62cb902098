#pragma once
// p50, p99 and max of per-operation times, put on a benchmark's counters, so a slow tail shows
// beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

inline void ReportPercentiles(benchmark::State& state, std::vector<double> times, const char* unit)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(times.size() - 1) + 0.5);
        return times[std::min(i, times.size() - 1)];
    };
    state.counters[std::string("p50_") + unit] = at(0.50);
    state.counters[std::string("p99_") + unit] = at(0.99);
    state.counters[std::string("max_") + unit] = times.back();
}
