/*
 * Checks that PolygonRegion's hit test and KeptImage's polygon fill agree on which pixels a
 * polygon covers. Hand-picked points pin down the edge, rounding and even-odd rules; a
 * pixel-by-pixel comparison then ties the painted shape to the region built from the same points.
 */
#include "platform/keptimage.h"
#include "platform/region.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A module tab of the drill windows at L = 0, T = 0: straight left edge, right edge slanting
// outward from top to bottom.
PolygonRegion Tab(int x0, int x1, int x2, int x3)
{
    // The last point lies on the straight left edge and does not change the shape; x2 lets the
    // slant change at half height.
    return PolygonRegion(QPolygon({{x0, 0}, {x1, 0}, {x2, 20}, {x3, 40}, {x0, 40}, {x0, 20}}));
}

}  // namespace

TEST(Region, PolygonEdgesCountOnTheLeftAndTopOnly)
{
    // The right edge runs at x = 370 + y, so in row 39 it is at 409: 408 is in, 409 is out.
    const PolygonRegion tab0 = Tab(0, 370, 390, 410);
    // Below row 20 the right edge is at 590 + (y - 20) / 2, which gives 599.5 in row 39.
    const PolygonRegion tab1 = Tab(410, 575, 590, 600);
    struct Case {
        int x, y;
        bool in0, in1;
        const char* what;
    } cases[] = {
        {0, 0, true, false, "top-left corner"},
        {0, 39, true, false, "left edge, last row"},
        {-1, 10, false, false, "left of the left edge"},
        {369, 0, true, false, "last pixel of the top row"},
        {370, 0, false, false, "top-right corner: right edge is outside"},
        {400, 10, false, false, "wedge between the tabs"},
        {409, 39, false, false, "slanted edge's lowest end"},
        {408, 39, true, false, "just inside the slanted edge"},
        {410, 39, false, true, "next tab's straight left edge"},
        {200, 40, false, false, "bottom edge is outside"},
        {410, 0, false, true, "next tab's top-left corner"},
        {599, 39, false, true, "inside next tab by half a pixel"},
        {600, 39, false, false, "next tab's slanted edge at the bottom"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tab0.Contains(c.x, c.y), c.in0) << c.what;
        EXPECT_EQ(tab1.Contains(c.x, c.y), c.in1) << c.what;
    }
    // Pointer positions are rounded to whole pixels first, half to even.
    EXPECT_TRUE(tab0.Contains(369.4, 0.0));
    // Unrounded, 369.6 would still lie left of the edge at 370; rounded to 370 it is outside.
    EXPECT_FALSE(tab0.Contains(369.6, 0.0));
    // Rounding half up would give 3 here, and truncating would give 3 for 3.5 below.
    EXPECT_EQ(ToPixel(2.5), 2);
    EXPECT_EQ(ToPixel(3.5), 4);
}

TEST(Region, EvenOddRuleLeavesTheInnerPartOfASelfOverlappingPolygonOut)
{
    // A square drawn twice round: with the even-odd rule a point covered twice is outside.
    const PolygonRegion star(QPolygon({{0, 10}, {30, 10}, {30, 20}, {10, 20}, {10, 0}, {20, 0}, {20, 30}, {0, 30}}));
    EXPECT_TRUE(star.Contains(5, 15));
    // Going left from here crosses the edges at x = 10 and x = 0: an even count, so outside. From
    // (25, 15) the edge at 20 makes it three.
    EXPECT_FALSE(star.Contains(15, 15)) << "covered twice";
    EXPECT_TRUE(star.Contains(15, 5));
    EXPECT_TRUE(star.Contains(25, 15));
    EXPECT_FALSE(star.Contains(25, 5));
    // Two points enclose no area, so even a point on the line between them is outside.
    EXPECT_FALSE(PolygonRegion(QPolygon({{0, 0}, {5, 5}})).Contains(1, 1));
}

TEST(Region, FilledPolygonPaintsExactlyThePixelsTheRegionContains)
{
    QWidget host;
    host.resize(60, 50);
    KeptImage image(&host);
    image.SetBackColor(Qt::white);
    const QPolygon points({{3, 2}, {40, 5}, {55, 44}, {10, 30}});
    // Only pure red counts as painted below, so a blended edge pixel would be a mismatch wherever
    // the region contains it.
    image.FillPolygon(points, Qt::red);
    const PolygonRegion region(points);
    int mismatches = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            if ((image.Pixel(x, y) == QColor(Qt::red).rgb()) != region.Contains(x, y))
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
}
