/*
 * Checks that a test clock replaces MonotonicSeconds until an empty function is set, and that one
 * seed repeats the same UniformRandom values.
 */
#include "platform/clock.h"
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(Clock, TestClockReplacesAndRestores)
{
    SetTestClock([] { return 12.5; });
    EXPECT_DOUBLE_EQ(MonotonicSeconds(), 12.5);
    SetTestClock({});
    const double a = MonotonicSeconds();
    const double b = MonotonicSeconds();
    EXPECT_GE(b, a);
    EXPECT_NE(a, 12.5);
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange)
{
    SeedRandom(7);
    double first[5];
    for (double& v : first) {
        v = UniformRandom();
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    // Seeding again with 7 rewinds the sequence to its first value.
    SeedRandom(7);
    for (double v : first)
        EXPECT_DOUBLE_EQ(UniformRandom(), v);
}
