#pragma once

#include <functional>
#include <thread>

// Work meant to run beside the thread that starts it. A new thread begins on its creator's core,
// and the scheduler can leave it there for tens of milliseconds while other cores stand idle:
// the two threads then take turns on one core, and the work that was to shorten the start
// lengthens it. A thread started here first moves to another core.

// The core the calling thread runs on, or -1 where that is not known.
int CurrentCore();

// Moves the calling thread off the given core, when another core is allowed to it, and then
// allows it every core it had, so that the scheduler places it as usual from there on.
void LeaveCore(int core);

// A thread that leaves its creator's core and then does the work. Throws std::system_error, as
// std::thread does, when no thread can be started.
std::thread ThreadBeside(std::function<void()> work);
