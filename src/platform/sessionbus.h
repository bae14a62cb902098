#pragma once
// The desktop's session bus, as the D-Bus library finds it.

// Whether a session bus can be reached without starting one: its address is given, or the
// user's runtime folder holds its socket (where the desktop's service manager runs it).
bool SessionBusRuns();

// Where no session bus runs and none can be started (no dbus-launch to start one), the D-Bus
// library still forks the whole program at the first connection (accessibility makes one as the
// first window shows its text), only for the child to find no dbus-launch: a pause at start, and
// a fork taken while other threads hold locks. The bus is then given its usual place, the
// runtime folder's socket, as its address: a connection fails at once, as it would have, and
// nothing is forked. Called before any thread starts (it sets the environment).
void NameUnstartableSessionBus();
