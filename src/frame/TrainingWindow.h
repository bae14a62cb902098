#pragma once
// What every drill, test and placement window offers the main window: its own close routine,
// which saves what the window holds. The main window runs it when it unloads while such a
// window is still open, so no result is lost when the program ends that way.
class TrainingWindow {
public:
    virtual void RunCloseRoutine() = 0;

protected:
    ~TrainingWindow() = default;
};
