/*
 * Gives seconds from the replacement clock if one is set, otherwise from one shared timer.
 */
#include "clock.h"

#include <QElapsedTimer>

namespace {

std::function<double()>& TestClock()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

double MonotonicSeconds()
{
    if (const auto& clock = TestClock())
        return clock();
    // Zero is the first call to get here, so only differences between readings count.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void SetTestClock(std::function<double()> clock) { TestClock() = std::move(clock); }
