/*
 * Checks how the font sizes follow the display's density, given in twips per pixel. Each screen
 * size is its design size times twips / 15, rounded with halves to even, and InitFontSizes puts
 * the four results into globals. Print sizes use the same factor but stay fractional until
 * PrintRestoredSize rounds them.
 */
#include "frame/Globals.h"
#include "frame/fontsizes.h"

#include <gtest/gtest.h>

TEST(FontSizes, ScaledByTwipsPerPixel)
{
    // At 12 twips the factor is 0.8: 24, 20, 32 and 12 become 19.2, 16, 25.6 and 9.6, so 19, 16,
    // 26 and 10.
    const struct {
        float twips;  // 1440 / dpi
        int en, cn, key, label;
    } cases[] = {
        {15.0f, 24, 20, 32, 12},  // 96 dpi: the design sizes
        {12.0f, 19, 16, 26, 10},  // 120 dpi
        {10.0f, 16, 13, 21, 8},   // 144 dpi
        {9.0f, 14, 12, 19, 7},    // 160 dpi: 14.4, 12, 19.2, 7.2
    };
    for (const auto& c : cases) {
        const FontSizes s = FontSizesForTwips(c.twips);
        EXPECT_EQ(s.nEn, c.en) << c.twips;
        EXPECT_EQ(s.nCn, c.cn) << c.twips;
        EXPECT_EQ(s.nKey, c.key) << c.twips;
        EXPECT_EQ(s.nLabel, c.label) << c.twips;
    }
}

TEST(FontSizes, HalfPointsRoundToEven)
{
    // 16.875 twips give the factor 1.125, which puts 20 and 12 on exact halves.
    const FontSizes s = FontSizesForTwips(16.875f);
    EXPECT_EQ(s.nEn, 27);     // 27.0
    EXPECT_EQ(s.nCn, 22);     // 22.5 -> even 22
    EXPECT_EQ(s.nKey, 36);    // 36.0
    EXPECT_EQ(s.nLabel, 14);  // 13.5 -> even 14
}

TEST(FontSizes, InitSetsTheGlobals)
{
    InitFontSizes(12.0f);
    EXPECT_EQ(g_nEnFontSize1024, 19);
    EXPECT_EQ(g_nCnFontSize1024, 16);
    EXPECT_EQ(g_nKeyFontSize1024, 26);
    EXPECT_EQ(g_nLabelFontSize1024, 10);
    // The second call starts from the design sizes, not from the globals just set: 24 comes back,
    // not 19.
    InitFontSizes(15.0f);
    EXPECT_EQ(g_nEnFontSize1024, 24);
    EXPECT_EQ(g_nLabelFontSize1024, 12);
}

TEST(FontSizes, UnusableDensityKeepsTheDesignSizes)
{
    // Scaled as usual, these would give sizes of zero or below.
    for (float twips : {0.0f, -12.0f}) {
        const FontSizes s = FontSizesForTwips(twips);
        EXPECT_EQ(s.nEn, 24);
        EXPECT_EQ(s.nLabel, 12);
    }
}

TEST(FontSizes, PrintScaledSizeAndRestore)
{
    EXPECT_FLOAT_EQ(PrintScaledSize(13.0f, 12.0f), 10.4f);  // a 13-point title at 120 dpi
    EXPECT_FLOAT_EQ(PrintScaledSize(13.0f, 15.0f), 13.0f);
    EXPECT_FLOAT_EQ(PrintScaledSize(12.0f, 10.0f), 8.0f);
    EXPECT_EQ(PrintRestoredSize(13.0f), 13);
    EXPECT_EQ(PrintRestoredSize(12.5f), 12);
    EXPECT_EQ(PrintRestoredSize(13.5f), 14);
}
