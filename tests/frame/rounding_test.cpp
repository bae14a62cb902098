/*
 * Checks rounding to whole numbers with halves going to the even side, and its use for seconds,
 * which never fall below 1.
 */
#include "frame/rounding.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // Values beyond the range of int stop at its ends: 1e12 gives INT_MAX.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},   {59.5, 60}, {60.5, 60},
        {0.49, 0}, {0.51, 1},  {2.4, 2},   {2.6, 3},   {-0.5, 0},  {-1.5, -2},
        {-2.5, -2}, {-2.6, -3}, {0.0, 0},  {1e12, INT_MAX}, {-1e12, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(Rounding, SecondsAreAtLeastOne)
{
    // Rounding comes first, then the minimum: 0.5 rounds to 0 and is raised to 1.
    EXPECT_EQ(RoundSeconds(0.0), 1);
    EXPECT_EQ(RoundSeconds(0.5), 1);
    EXPECT_EQ(RoundSeconds(1.5), 2);
    EXPECT_EQ(RoundSeconds(2.5), 2);
    EXPECT_EQ(RoundSeconds(-3.0), 1);
}
