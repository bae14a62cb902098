/*
 * Plays mouse presses and releases against a ModuleTabStrip and checks which tab a release
 * switches to and which marks are left. A press sets marks and a later release acts on them, so
 * each case is a sequence of steps on a new strip. One runner serves the junior and the senior
 * layout, which differ in their tab shapes and in which tab is the drill's own. The last test
 * checks that a deleted strip no longer answers to any of this at a point that was a tab before.
 */
#include "drills/frame/ModuleTabStrip.h"
#include "drills/frame/drillmodules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Neither offset is zero, so a hit test that left them out would look in the wrong place: the step
// (680, 20) reaches the strip as (694, 70).
constexpr int L = 14;
constexpr int T = 50;

// One mouse event on the window surface, relative to (L, T).
struct MouseStep {
    bool press;
    int button;  // 1 left, 2 right
    // Offsets are fractional because the strip does its own rounding, which the T + 39.4 case
    // relies on.
    double dx;
    double dy;
};

struct TabCase {
    std::string name;
    std::vector<MouseStep> steps;
    // Each release overwrites the result, so in a case with two releases the first one's answer is
    // not checked.
    int switched;                 // tab switched to by the last release, -1 none
    std::vector<bool> marksAfter; // marks after the last step
};

// Every case gets its own strip, since marks outlive a release and would leak into the next case.
// The own index names the tab that can be neither marked nor switched to.
void RunCases(const std::vector<TabShape>& shapes, int own, const std::vector<TabCase>& cases)
{
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleTabStrip strip;
        strip.Create(L, T, shapes, own);
        int switched = -1;
        for (const MouseStep& s : c.steps) {
            if (s.press)
                strip.Press(s.button, L + s.dx, T + s.dy);
            else
                switched = strip.Release(s.button, L + s.dx, T + s.dy);
        }
        EXPECT_EQ(switched, c.switched);
        EXPECT_EQ(strip.TabPressed, c.marksAfter);
    }
}

MouseStep Down(double dx, double dy, int button = 1) { return {true, button, dx, dy}; }
MouseStep Up(double dx, double dy, int button = 1) { return {false, button, dx, dy}; }

// Four entries, one for each tab: comparing vectors also compares their lengths, so a strip with
// another number of tabs fails.
const std::vector<bool> kNone = {false, false, false, false};

}  // namespace

// A left press adds a mark to the tab under it and keeps earlier ones. A left release on a marked
// tab switches to it, on the own tab changes nothing, and on an unmarked tab or the wedge clears
// all marks. The right button does nothing. The wedge's slanted edge runs along y = x - 370: at x
// 408 the edge is at 38, so y 39 lies below it on the own tab, while at x 405 it is at 35, so y 10
// is in the wedge.
TEST(ModuleTabStrip, JuniorTabTable)
{
    // Tab centres: 0 at 200, 1 at 500, 2 at 680, 3 at 870; row y 20.
    RunCases(JuniorKeyDrillTabs(), 0,
             {
                 {"press and release on tab 2", {Down(680, 20), Up(680, 20)}, 2, {false, false, true, false}},
                 {"press on tab 2, release on tab 3", {Down(680, 20), Up(870, 20)}, -1, kNone},
                 {"press and release on the own tab", {Down(200, 20), Up(200, 20)}, -1, kNone},
                 {"press on tab 3, release on the own tab keeps the mark",
                  {Down(870, 20), Up(200, 20)},
                  -1,
                  {false, false, false, true}},
                 {"a mark left from earlier switches on a later release",
                  {Down(870, 20), Up(200, 20), Down(500, 300), Up(870, 30)},
                  3,
                  {false, false, false, true}},
                 {"an earlier mark stays while another tab is pressed",
                  {Down(870, 20), Up(200, 20), Down(500, 20), Up(870, 20)},
                  3,
                  {false, true, false, true}},
                 {"a press outside the tabs marks nothing", {Down(500, 300), Up(500, 20)}, -1, kNone},
                 // The wedge between tabs 0 and 1: (L+370, T), (L+410, T), (L+410, T+40).
                 {"press and release in the wedge", {Down(400, 5), Up(400, 5)}, -1, kNone},
                 {"a press in the wedge does not mark tab 1", {Down(400, 5), Up(500, 20)}, -1, kNone},
                 {"the slanted edge: (L+408, T+39) is still the own tab, so a mark stays",
                  {Down(500, 20), Up(408, 39)},
                  -1,
                  {false, true, false, false}},
                 {"the slanted edge: (L+405, T+10) is the wedge, so marks clear",
                  {Down(500, 20), Up(405, 10)},
                  -1,
                  kNone},
                 {"right button press and release on tab 2", {Down(680, 20, 2), Up(680, 20, 2)}, -1, kNone},
                 {"right release does not clear a mark", {Down(680, 20), Up(870, 20, 2)}, -1,
                  {false, false, true, false}},
                 {"left press, right release, left release on tab 2",
                  {Down(680, 20), Up(680, 20, 2), Up(680, 20)},
                  2,
                  {false, false, true, false}},
                 {"below the strip (T + 40) is no tab", {Down(680, 40), Up(680, 40)}, -1, kNone},
                 {"fractions are rounded: T + 39.4 is on tab 2", {Down(680, 39.4), Up(680, 39.4)}, 2,
                  {false, false, true, false}},
             });
}

// The same rules with the own tab in second place, so tab 0 can now be marked. The step at offset
// 0 also shows that the strip's left edge belongs to tab 0.
TEST(ModuleTabStrip, SeniorTabTable)
{
    // Own tab 1 (L+215 .. L+570); tab 0 L .. L+190, tab 2 L+605 .. L+770, tab 3 L+790 .. L+950.
    RunCases(SeniorKeyDrillTabs(), 1,
             {
                 {"press and release on tab 0", {Down(100, 20), Up(100, 20)}, 0, {true, false, false, false}},
                 {"press and release on tab 2", {Down(680, 20), Up(680, 20)}, 2, {false, false, true, false}},
                 {"press on tab 2, release on tab 3", {Down(680, 20), Up(870, 20)}, -1, kNone},
                 {"the own tab does nothing", {Down(400, 20), Up(400, 20)}, -1, kNone},
                 {"the junior drill's tab 1 point (L+500) is the own tab here",
                  {Down(500, 20), Up(500, 20)},
                  -1,
                  kNone},
                 {"the wedge between tabs 0 and 1", {Down(205, 5), Up(205, 5)}, -1, kNone},
                 {"a mark from earlier", {Down(0, 20), Up(400, 20), Down(300, 500), Up(10, 30)}, 0,
                  {true, false, false, false}},
                 {"right button", {Down(100, 20, 2), Up(100, 20, 2)}, -1, kNone},
             });
}

TEST(ModuleTabStrip, DeletedStripHitsNothing)
{
    ModuleTabStrip strip;
    strip.Create(L, T, JuniorKeyDrillTabs(), 0);
    // Proves that the point hits tab 2 first, so the -1 after Delete can only come from the
    // deletion.
    EXPECT_EQ(strip.HitTest(L + 680, T + 20), 2);
    strip.Delete();
    EXPECT_EQ(strip.HitTest(L + 680, T + 20), -1);
    strip.Press(1, L + 680, T + 20);
    EXPECT_EQ(strip.Release(1, L + 680, T + 20), -1);
}
