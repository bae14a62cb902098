#pragma once
// The desktop's taskbar. A window shown with an owner has no button of its own there: the
// owner's button stands for both, and the owned window comes and goes with its owner. Being
// the owner's transient is not enough for every taskbar (icewm's lists transients by default),
// so the window is marked as well; it is a dialog to the window manager, which keeps handing
// the focus to marked dialogs as to any window.
#include <QWidget>

// Marks a window about to be mapped as one the taskbar leaves out. The window manager drops
// the mark when the window is hidden, so it is given again at every show; the toolkit keeps
// the marks it does not set itself when it maps the window. Nothing on other platforms.
void LeaveOutOfTaskbar(QWidget& window);

// Asks the window manager to leave a window just mapped out of the taskbar, as a client asks
// for a change of state of a mapped window. The mark given before the map is not always taken:
// icewm now and then gave a drill coming back with its restored owner a button of its own,
// with the mark standing in the drill's properties.
void AskToLeaveOutOfTaskbar(QWidget& window);

// Brings forward the first top-level window of another program, by its process number, as the
// taskbar would: shown, restored when minimised, and active. False where it has no window on
// this display or the program does not run on X.
bool BringForwardWindowOf(qint64 pid);

// Asks the window manager to call off a move of the window it may still be making: one asked
// for after the button that was to end it had gone up. Nothing when no move is under way, or
// where the program does not run on X.
void CancelWindowManagerMove(QWidget& window);
