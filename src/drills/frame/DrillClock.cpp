/*
 * Moves StartTime back over the time already counted, so stops and restarts need no second sum.
 */
#include "DrillClock.h"

#include "platform/clock.h"

double DrillClock::Now() { return MonotonicSeconds(); }

void DrillClock::Start()
{
    if (ClockRunning)
        return;
    // Starting at 100 with 12 seconds counted stores 88, so at 105 Seconds() gives 17.
    StartTime = Now() - ElapsedTime;
    ClockRunning = true;
}

void DrillClock::Stop()
{
    if (!ClockRunning)
        return;
    ClockRunning = false;
    ElapsedTime = Now() - StartTime;
    StartTime = 0;
}

void DrillClock::Reset()
{
    ClockRunning = false;
    StartTime = 0;
    ElapsedTime = 0;
}

double DrillClock::Seconds() const { return ClockRunning ? Now() - StartTime : ElapsedTime; }
