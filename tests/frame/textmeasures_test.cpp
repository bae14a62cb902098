/*
 * Checks small helpers that normalize a space, divide rounding up, recognize a letter and measure
 * a text's display width, then the two tests for whether a file or path exists. The text helpers
 * are run through tables of input and expected result. The file checks work on a temporary
 * installation and briefly change the current folder of the whole process.
 */
#include "frame/textmeasures.h"
#include "platform/files.h"
#include "test_support.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(TextMeasures, NormalizeSpaceOnlyForALoneIdeographicSpace)
{
    // The whole string must be exactly one U+3000 to become a blank. Next to another character, or
    // doubled, it stays as it is.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QString(QChar(0x3000)), QStringLiteral(" ")},
        {QStringLiteral("a") + QChar(0x3000), QStringLiteral("a") + QChar(0x3000)},
        {QString(2, QChar(0x3000)), QString(2, QChar(0x3000))},
        {QStringLiteral(" "), QStringLiteral(" ")},
        {QString(), QString()},
        {QStringLiteral("a"), QStringLiteral("a")},
    };
    for (const auto& c : cases) {
        // NormalizeSpace changes its argument in place, so it gets a copy of the constant case.
        QString s = c.in;
        NormalizeSpace(s);
        EXPECT_EQ(s, c.out);
    }
}

TEST(TextMeasures, CeilDivide)
{
    // Whole numbers show the rule plainly: 101 by 10 gives 10, and since 10.1 is above 10 the
    // result is raised to 11. The divisor is rounded too, so 0.4 becomes 0 and the result is 0, as
    // for a divisor of zero.
    const struct {
        float a, b;
        int expected;
    } cases[] = {
        {25, 10, 3}, {30, 10, 3}, {0, 10, 0}, {1, 10, 1},  {9, 10, 1}, {10, 10, 1},
        {11, 10, 2}, {100, 10, 10}, {101, 10, 11},
        // Fractions: the quotient of the rounded values, raised when the true quotient is above.
        {20.4f, 10, 3},  // 20 \ 10 = 2, 2.04 > 2
        {19.6f, 10, 2},  // 20 \ 10 = 2, 1.96 is not above 2
        {24.5f, 10, 3},  // 24 (half to even) \ 10 = 2, 2.45 > 2
        {-25, 10, -2},   // truncated toward zero, -2.5 is not above -2
        {25, 0, 0},      {25, 0.4f, 0},  // no usable divisor
    };
    for (const auto& c : cases)
        EXPECT_EQ(CeilDivide(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(TextMeasures, IsAsciiLetter)
{
    // Only the first character counts, so "a1" passes and "1a" does not. '@', '[', '`' and '{' are
    // the direct neighbours of the two letter ranges and catch a limit that is off by one.
    const struct {
        QString s;
        bool letter;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("Z"), true},
        {QStringLiteral("A"), true},
        {QStringLiteral("a"), true},
        {QStringLiteral("z"), true},
        {QStringLiteral("["), false},
        {QStringLiteral("@"), false},
        {QStringLiteral("`"), false},
        {QStringLiteral("{"), false},
        {QStringLiteral("1a"), false},
        {QStringLiteral("a1"), true},
        {QString::fromUtf8("中a"), false},
        {QString::fromUtf8("Ａ"), false},  // full-width: two bytes in the code page
        {QString::fromUtf8("é"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAsciiLetter(c.s), c.letter) << c.s.toStdString();
}

TEST(TextMeasures, DisplayWidthCountsDoubleByteCharactersTwice)
{
    // Single-byte characters count 1 and double-byte ones 2, so "a中b" is 1 + 2 + 1 = 4.
    const struct {
        QString s;
        int width;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("ab"), 2},
        {QString::fromUtf8("中文"), 4},
        {QString::fromUtf8("a中b"), 4},
        {QString::fromUtf8("，。"), 4},  // Chinese punctuation is double-byte too
        {QString(QChar(0x3000)), 2},
        {QStringLiteral("Hello, world!"), 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDisplayWidth(c.s), c.width) << c.s.toStdString();
}

TEST(FileTests, EmptyNamesAndFolders)
{
    TempInstall install{{QStringLiteral("Data/a.txt"), QByteArray("x")}};
    // An empty name is never a file, even where the current folder holds files.
    const QString saved = QDir::currentPath();
    // With Data as the current folder, an empty name resolved against it would lead to an existing
    // folder, so the next two checks would catch that.
    QDir::setCurrent(install.Path(QStringLiteral("Data")));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(PathExists(QString()));
    // Restored before the rest, because the current folder is shared by every test in the process.
    QDir::setCurrent(saved);

    EXPECT_TRUE(FileExists(install.Path(QStringLiteral("Data/a.txt"))));
    // The file was written as Data/a.txt, so both the backslash and the different case have to be
    // resolved to find it.
    EXPECT_TRUE(FileExists(install.Root() + QStringLiteral("DATA\\A.TXT")));
    // A folder is a path but not a file, which is the difference between the two functions.
    EXPECT_FALSE(FileExists(install.Path(QStringLiteral("Data"))));
    EXPECT_TRUE(PathExists(install.Path(QStringLiteral("Data"))));
    EXPECT_TRUE(PathExists(install.Path(QStringLiteral("Data/a.txt"))));
    EXPECT_FALSE(FileExists(install.Path(QStringLiteral("Data/b.txt"))));
    EXPECT_FALSE(PathExists(install.Path(QStringLiteral("Data/b.txt"))));
}
