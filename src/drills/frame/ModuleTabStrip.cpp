/*
 * Hit-tests the tabs and turns a left press and release into a tab switch. Create gives TabRegion
 * and TabPressed the same length, so one index serves both. Press sets the marks that Release
 * reads.
 */
#include "ModuleTabStrip.h"

namespace {
constexpr int kLeftButton = 1;
}

void ModuleTabStrip::Create(int L, int T, const std::vector<TabShape>& shapes, int nOwnTab)
{
    Delete();
    m_nOwnTab = nOwnTab;
    for (const TabShape& s : shapes) {
        QPolygon points;
        // With L = 10 and the shape {0, 370, 390, 410}, the right edge slants from 380 at T to 420
        // at T + 40.
        points << QPoint(L + s.x0, T) << QPoint(L + s.x1, T) << QPoint(L + s.x2, T + 20)
               << QPoint(L + s.x3, T + 40) << QPoint(L + s.x0, T + 40) << QPoint(L + s.x0, T + 20);
        TabRegion.emplace_back(points);
    }
    TabPressed.assign(shapes.size(), false);
}

void ModuleTabStrip::Delete()
{
    TabRegion.clear();
    TabPressed.clear();
}

int ModuleTabStrip::HitTest(double x, double y) const
{
    for (int k = 0; k < Count(); ++k)
        if (TabRegion[static_cast<size_t>(k)].Contains(x, y))
            return k;
    return -1;
}

void ModuleTabStrip::Press(int nButton, double x, double y)
{
    if (nButton != kLeftButton)
        return;
    const int k = HitTest(x, y);
    if (k >= 0 && k != m_nOwnTab)
        TabPressed[static_cast<size_t>(k)] = true;
}

int ModuleTabStrip::Release(int nButton, double x, double y)
{
    if (nButton != kLeftButton)
        return -1;
    // Tested before the marks, so a release here returns without clearing them. The range check
    // covers an own index outside the strip, as after Delete.
    if (m_nOwnTab >= 0 && m_nOwnTab < Count() && TabRegion[static_cast<size_t>(m_nOwnTab)].Contains(x, y))
        return -1;
    for (int k = 0; k < Count(); ++k) {
        if (k == m_nOwnTab)
            continue;
        if (TabPressed[static_cast<size_t>(k)] && TabRegion[static_cast<size_t>(k)].Contains(x, y))
            return k;
    }
    TabPressed.assign(TabPressed.size(), false);
    return -1;
}
