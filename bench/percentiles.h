#pragma once
// p50, p99 and max of per-operation times, put on a benchmark's counters, so a slow tail shows
// beside the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

// Which sample stands for the fraction q of n sorted times. The key benchmarks and the others
// have always picked by different ranks; each keeps its own so that its figures stay
// comparable with its earlier runs.
enum class PercentileRank {
    Rounded,  // the sample at q * (n - 1), rounded
    Ceiling,  // the sample at ceil(q * n) - 1 (the key benchmarks)
};

// Counters prefix + "p50_" + unit, likewise p99 and max; nothing when there is no time.
inline void ReportPercentiles(benchmark::State& state, std::vector<double> times, const std::string& unit,
                              PercentileRank rank = PercentileRank::Rounded, const std::string& prefix = {})
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    const double n = static_cast<double>(times.size());
    const auto at = [&](double q) {
        const auto i = rank == PercentileRank::Rounded ? static_cast<std::size_t>(q * (n - 1) + 0.5)
                                                       : static_cast<std::size_t>(std::ceil(q * n)) - 1;
        return times[std::min(i, times.size() - 1)];
    };
    state.counters[prefix + "p50_" + unit] = at(0.50);
    state.counters[prefix + "p99_" + unit] = at(0.99);
    state.counters[prefix + "max_" + unit] = times.back();
}
