#pragma once
// The drill clocks' time source: monotonic seconds, so a run across midnight keeps its time.
#include <functional>

double MonotonicSeconds();

// Tests replace the clock; an empty function restores the real one.
void SetTestClock(std::function<double()> clock);
