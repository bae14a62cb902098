#pragma once
// Program-wide state shared by every window: where the program is installed and who is
// logged in.
#include <QString>

// The installation folder, ending in one separator; every data path is relative to it.
extern QString g_strAppPath;
// The user chosen at login; empty while nobody is logged in.
extern QString g_strUserName;
