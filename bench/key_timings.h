#pragma once
// Times of single key presses over a run, reported as the counters a learner's experience
// needs: the median, the 99th percentile and the slowest key, beside the means of the first
// and the last thousand keys (so growth over a long lesson shows). Microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

class KeyTimings {
public:
    void Add(double us) { m_times.push_back(us); }

    void Report(benchmark::State& state) const
    {
        if (m_times.empty())
            return;
        std::vector<double> sorted = m_times;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double q) {
            const auto i = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
            return sorted[std::min(i, sorted.size() - 1)];
        };
        const size_t block = std::min<size_t>(1000, m_times.size());
        double first = 0;
        double last = 0;
        for (size_t i = 0; i < block; ++i) {
            first += m_times[i];
            last += m_times[m_times.size() - block + i];
        }
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = sorted.back();
        state.counters["first_1k_us"] = first / static_cast<double>(block);
        state.counters["last_1k_us"] = last / static_cast<double>(block);
    }

private:
    std::vector<double> m_times;
};
