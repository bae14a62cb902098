#pragma once
// The clock of a drill: it runs from the first accepted key, stops on Pause, on the window's
// own minimise button, while the window's dialogs are open and at the end of a lesson, and
// counts no paused time. Readings are the platform's monotonic seconds, so a run across
// midnight keeps its time.
struct DrillClock {
    bool ClockRunning = false;
    double StartTime = 0;    // reading from which the running clock counts
    double ElapsedTime = 0;  // seconds counted up to the last stop

    static double Now();

    // Runs on from ElapsedTime; nothing when it already runs.
    void Start();
    // Keeps the time counted so far; nothing when it is stopped.
    void Stop();
    // Stopped at zero (a lesson starts again).
    void Reset();
    // Seconds counted, the running part included.
    double Seconds() const;
};
