#include "platform/codepage.h"

#include <gtest/gtest.h>

TEST(CodePage, ChineseRoundTripAndCellWidth)
{
    const QString text = QString::fromUtf8("打字练习 typing，100分");
    const QByteArray ansi = ToAnsi(text);
    EXPECT_EQ(ansi, QByteArray("\xb4\xf2\xd7\xd6\xc1\xb7\xcf\xb0 typing\xa3\xac" "100\xb7\xd6"));
    EXPECT_EQ(FromAnsi(ansi), text);

    struct Case {
        const char* utf8;
        int cells;
    };
    const Case cases[] = {{"", 0}, {"a", 1}, {"中", 2}, {"，", 2}, {"中a中", 5}, {"😀", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(DisplayWidth(QString::fromUtf8(c.utf8)), c.cells) << c.utf8;
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(ToAnsi(QString::fromUtf8("a😀b")), "a?b");
}
