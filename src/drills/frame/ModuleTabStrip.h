#pragma once
// The strip of module tabs at the top of a training window: where each tab lies and which tabs
// the left button went down on. The strip itself is painted as part of the page label; this
// only knows the hit areas and the marks.
//
// Each tab is a six-point polygon (x0, T), (x1, T), (x2, T + 20), (x3, T + 40), (x0, T + 40),
// (x0, T + 20): a straight left edge and a right edge slanting outward, with a narrow wedge
// between one tab and the next that belongs to neither.
//
// The rule, as the windows have always worked it:
//  - a left press on another tab marks it (earlier marks stay); on the own tab or outside the
//    tabs it does nothing;
//  - a left release on the own tab does nothing, the marks included;
//  - any other left release switches to the first tab, in ascending order, that holds the point
//    and is marked; when there is none, every mark is cleared.
// So a mark left from an earlier press can still switch at a later release on that tab, even
// when that later press went down elsewhere; the windows rely on nothing else.
#include "platform/region.h"

#include <vector>

struct TabShape {
    int x0 = 0;  // offsets from the design area's left edge L
    int x1 = 0;
    int x2 = 0;
    int x3 = 0;
};

class ModuleTabStrip {
public:
    // The regions at the origin (L, T), all marks cleared; earlier regions are dropped first.
    void Create(int L, int T, const std::vector<TabShape>& shapes, int nOwnTab);
    void Delete();

    // The first tab, in ascending order, whose region holds the point (rounded to whole
    // pixels); -1 for none.
    int HitTest(double x, double y) const;

    // Mouse buttons are numbered 1 left, 2 right, 4 middle; only the left one counts.
    void Press(int nButton, double x, double y);
    // The tab to switch to, or -1.
    int Release(int nButton, double x, double y);

    int Count() const { return static_cast<int>(TabRegion.size()); }
    int OwnTab() const { return m_nOwnTab; }
    bool Marked(int k) const { return k >= 0 && k < Count() && TabPressed[static_cast<size_t>(k)]; }

    std::vector<PolygonRegion> TabRegion;
    std::vector<bool> TabPressed;

private:
    int m_nOwnTab = 0;
};
