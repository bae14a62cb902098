/*
 * Keeps one shared table of window factories, filled through the returned reference and read by
 * OpenEnglishModule, beside the shapes for ModuleTabStrip::Create.
 */
#include "drillmodules.h"

std::array<DrillWindowFactory, 4>& EnglishModuleWindows()
{
    // Built on the first call, with four empty entries.
    static std::array<DrillWindowFactory, 4> windows;
    return windows;
}

Form* OpenEnglishModule(int k)
{
    // The range test comes first, so a bad k never indexes the array; calling an empty
    // std::function would throw.
    if (k < 0 || k >= 4 || !EnglishModuleWindows()[static_cast<size_t>(k)])
        return nullptr;
    return EnglishModuleWindows()[static_cast<size_t>(k)]();
}

std::vector<TabShape> JuniorKeyDrillTabs()
{
    return {{0, 370, 390, 410}, {410, 575, 590, 600}, {600, 760, 780, 790}, {790, 950, 965, 980}};
}

std::vector<TabShape> SeniorKeyDrillTabs()
{
    return {{0, 190, 200, 215}, {215, 570, 585, 605}, {605, 770, 785, 790}, {790, 950, 970, 980}};
}

std::vector<TabShape> WordDrillTabs()
{
    return {{0, 180, 200, 205}, {205, 370, 385, 400}, {400, 750, 770, 785}, {785, 950, 965, 980}};
}

std::vector<TabShape> TextDrillTabs()
{
    return {{0, 180, 195, 205}, {205, 370, 385, 390}, {390, 555, 570, 580}, {580, 940, 955, 970}};
}
