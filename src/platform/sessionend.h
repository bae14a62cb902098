#pragma once
// The desktop ending the session while the program runs: the session manager telling its
// programs to end once they have saved (its request to save alone may be a checkpoint of a
// session that goes on), or the SIGTERM or SIGHUP that a logout sends to the programs still
// running. Either runs the action in the event loop, as a window event, so it can take the
// program's ordinary road out (saving what Alt+F4 saves) even from inside a modal dialog.
#include <functional>

void OnSessionEnd(std::function<void()> action);

// The display server going away under the program (an X session that ends without asking
// its programs first): the toolkit then ends the process at once, by exit(), as soon as it
// notices. The action runs first, in the same pass of the event loop, while every window
// still stands; the display is gone by then, so it must not wait for the learner.
void OnDisplayLost(std::function<void()> action);
