/*
 * Checks how a typing result becomes a recommended module and how a module number becomes a level
 * name and a title. RecommendModule picks one of the modules 0 to 13 from a kind, a speed and an
 * accuracy; LevelName and ModuleTitle take such a number and give an empty string outside that
 * range.
 */
#include "frame/rating.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(Rating, RecommendModuleCases)
{
    // Accuracy picks the band first, then speed is compared with that band's own limits. Speed 35
    // at accuracy 90 gives kind 0 module 3, but at accuracy 60 it gives 11, so limits cannot be
    // carried from one band to another. Below 10, kinds 0, 1 and 2 get 3, 6 and 10 when speed and
    // accuracy are both above zero, and 1, 4 and 7 when either is zero.
    const struct {
        int kind;
        float speed;
        float accuracy;
        int module;
    } cases[] = {
        // Correct rate at least 80.
        {0, 80, 80, 12},   {1, 80, 80, 13},  {2, 80, 80, 13},  {0, 79.9f, 80, 11},
        {1, 50, 95, 11},   {2, 50, 95, 11},  {0, 35, 90, 3},   {1, 35, 90, 6},
        {2, 35, 90, 10},   {0, 34, 90, 2},   {1, 34, 90, 5},   {2, 20, 90, 9},
        {0, 10, 90, 1},    {1, 10, 90, 4},   {2, 10, 90, 8},   {0, 5, 95, 0},
        {1, 9.99f, 95, 0}, {2, 5, 95, 7},    {0, 0, 100, 0},
        // 50 to below 80.
        {0, 50, 79.9f, 12}, {2, 50, 50, 13}, {0, 35, 60, 11},  {1, 20, 60, 6},
        {0, 10, 60, 2},    {2, 10, 60, 9},   {0, 9, 60, 1},    {2, 0, 50, 8},
        // 20 to below 50.
        {0, 300, 49.9f, 12}, {1, 300, 20, 13}, {0, 250, 30, 3}, {2, 250, 30, 10},
        {1, 200, 30, 6},   {0, 100, 30, 2},  {0, 99, 30, 1},   {2, 0, 20, 8},
        // 10 to below 20: the fast ones reach the second level, never further.
        {0, 200, 10, 2},   {1, 999, 19.9f, 5}, {2, 199, 15, 8},
        // Below 10.
        {0, 5, 5, 3},      {1, 5, 5, 6},     {2, 5, 5, 10},    {0, 0, 5, 1},
        {1, 300, 0, 4},    {2, 0, 0, 7},     {0, 0, 0, 1},     {1, 0, 9, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecommendModule(c.kind, c.speed, c.accuracy), c.module)
            << c.kind << ", " << c.speed << ", " << c.accuracy;
}

TEST(Rating, LevelNamesByModule)
{
    // The position in the array is the module number, so the order matters: modules 3, 6 and 10
    // are the "Master" ones.
    const char* levels[] = {"Fresher", "Beginner", "Junior", "Master", "Junior",
                            "Junior", "Master", "Junior", "Beginner", "Junior",
                            "Master", "Quick Typer", "Expert", "Expert"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(LevelName(i), QString::fromLatin1(levels[i])) << i;
    EXPECT_EQ(LevelName(-1), QString());
    EXPECT_EQ(LevelName(14), QString());
}

TEST(Rating, ModuleTitlesEnglishAndChinese)
{
    for (int i = 0; i < 14; ++i) {
        const QString title = ModuleTitle(i);
        // Checked first because an empty title holds no ideograph and would pass as an English one
        // below.
        ASSERT_FALSE(title.isEmpty()) << i;
        const bool chinese = (i >= 4 && i <= 10) || i == 13;
        bool hasIdeograph = false;
        for (QChar ch : title)
            hasIdeograph = hasIdeograph || (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FA5);
        EXPECT_EQ(hasIdeograph, chinese) << i;
        if (chinese) {
            // A category and a drill name, separated by one space.
            const QStringList parts = title.split(QLatin1Char(' '));
            // split keeps empty parts, so a doubled, leading or trailing space would give more
            // than two and fail.
            EXPECT_EQ(parts.size(), 2) << i;
        }
    }
    // Each Pinyin and Wubi row has its own drill.
    QStringList titles;
    for (int i = 0; i < 14; ++i)
        titles.append(ModuleTitle(i));
    // Two equal titles would shrink the list below 14, which also covers the English titles.
    titles.removeDuplicates();
    EXPECT_EQ(titles.size(), 14);
    EXPECT_EQ(ModuleTitle(14), QString());
    EXPECT_EQ(ModuleTitle(-1), QString());
}
