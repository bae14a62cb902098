#pragma once
// Times of single key presses over a run, reported as the counters a learner's experience
// needs: the median, the 99th percentile and the slowest key, beside the means of the first
// and the last thousand keys (so growth over a long lesson shows). Microseconds of the clock on
// the wall; the same percentiles of the thread's own processor time (cpu_p50_us...) tell the
// program's cost from the waits a busy machine adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

class KeyTimings {
public:
    // Starts the timing of one key.
    void Start()
    {
        m_wallStart = std::chrono::steady_clock::now();
        m_cpuStart = ThreadMicroseconds();
    }
    // A key timed by the caller, on the wall clock only.
    void Add(double us) { m_times.push_back(us); }
    // Ends it.
    void Stop()
    {
        m_cpu.push_back(ThreadMicroseconds() - m_cpuStart);
        m_times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - m_wallStart).count());
    }

    void Report(benchmark::State& state) const
    {
        if (m_times.empty())
            return;
        Percentiles(state, m_times, "");
        if (m_cpu.size() == m_times.size())
            Percentiles(state, m_cpu, "cpu_");
        const size_t block = std::min<size_t>(1000, m_times.size());
        double first = 0;
        double last = 0;
        for (size_t i = 0; i < block; ++i) {
            first += m_times[i];
            last += m_times[m_times.size() - block + i];
        }
        state.counters["first_1k_us"] = first / static_cast<double>(block);
        state.counters["last_1k_us"] = last / static_cast<double>(block);
    }

private:
    static double ThreadMicroseconds()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    }

    static void Percentiles(benchmark::State& state, std::vector<double> sorted, const std::string& prefix)
    {
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double q) {
            const auto i = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
            return sorted[std::min(i, sorted.size() - 1)];
        };
        state.counters[prefix + "p50_us"] = at(0.50);
        state.counters[prefix + "p99_us"] = at(0.99);
        state.counters[prefix + "max_us"] = sorted.back();
    }

    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart = 0;
    std::vector<double> m_times;
    std::vector<double> m_cpu;
};
