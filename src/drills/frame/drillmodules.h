#pragma once
// The four modules of the English course behind the module tabs, and the tab shapes each
// English drill window uses. The windows live in libraries above the frame, so the program
// plugs them in at start-up (tests plug in their own); a module left empty opens nothing.
#include "ModuleTabStrip.h"

#include <array>
#include <functional>
#include <vector>

class Form;

enum EnglishModule { ModuleKeyJunior = 0, ModuleKeySenior = 1, ModuleWord = 2, ModuleText = 3 };

// Loads the module's window (its load handler builds it and shows it owned by the main window)
// and returns it.
using DrillWindowFactory = std::function<Form*()>;

std::array<DrillWindowFactory, 4>& EnglishModuleWindows();

// Loads the window of module k through the table; nullptr when none is plugged in.
Form* OpenEnglishModule(int k);

// Tab shapes (offsets from L) of the English drill windows, tabs 0 to 3; each window's own tab
// is the wide one.
std::vector<TabShape> JuniorKeyDrillTabs();  // own tab 0 (also the number-pad window's)
std::vector<TabShape> SeniorKeyDrillTabs();  // own tab 1
std::vector<TabShape> WordDrillTabs();       // own tab 2
std::vector<TabShape> TextDrillTabs();       // own tab 3
