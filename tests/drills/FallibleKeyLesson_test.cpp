/*
 * Follows a learner's mistakes from counting to a lesson file on disk. Keys are booked in a
 * MistakeCountTable, whose pool string repeats each character by its count. FallibleKeyLessonText
 * draws the lesson lines from that pool, BuildFallibleKeyLesson writes them below an installation
 * root, and KeyLesson reads them back. The tests whose pool holds different characters seed the
 * random generator before drawing.
 */
#include "drills/keys/FallibleKeyLesson.h"
#include "drills/keys/KeyLesson.h"
#include "drills/keys/MistakeCountTable.h"
#include "drills/keys/keylessonpaths.h"

#include "platform/random.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kLesson = QStringLiteral("Data/English/T_Character/Standard/02.txt");

TEST(MistakeCountTable, BooksOnlyPrintableAsciiCharacters)
{
    struct Case {
        QString key;
        bool booked;
    };
    // The accepted codes run from 33 (!) to 126 (~). The space at 32 and the code 127 lie just
    // outside, and a key must be exactly one character, so "" and "ab" are refused too.
    const Case cases[] = {
        {"!", true}, {"~", true}, {"a", true}, {"A", true}, {";", true}, {"\\", true}, {"\"", true},
        {" ", false}, {"\t", false}, {QString(QChar(127)), false}, {QString(QChar(0xE9)), false},
        {QString(QChar(0x4E2D)), false}, {"", false}, {"ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        MistakeCountTable table;
        EXPECT_EQ(table.AddMistake(c.key), c.booked);
        EXPECT_EQ(table.IsEmpty(), !c.booked);
        // The refused cases include an empty key, which has no first character to read.
        if (c.booked) {
            EXPECT_EQ(table.Count(c.key[0].unicode()), 1);
        }
    }
}

TEST(MistakeCountTable, CountsInFullAndClampsOnlyWhatIsStored)
{
    MistakeCountTable table;
    // 40000 is past 32767, so the full count and the stored count must part here.
    for (int i = 0; i < 40000; ++i)
        table.AddMistake(QChar('e'));
    table.AddMistake(QChar('e').toUpper());
    EXPECT_EQ(table.Count('e'), 40000);
    EXPECT_EQ(table.StoredCount('e'), 32767);
    EXPECT_EQ(table.Count('E'), 1);
    EXPECT_EQ(table.StoredCount('E'), 1);
    // The codes just below and just above the bookable range read as zero.
    EXPECT_EQ(table.Count(32), 0);
    EXPECT_EQ(table.Count(127), 0);
}

TEST(MistakeCountTable, PoolRepeatsEachCharacterByItsCountInCodeOrder)
{
    MistakeCountTable table;
    for (QChar c : QStringLiteral("zz~a!z"))
        table.AddMistake(c);
    // Six mistakes in mixed order come out sorted by code: ! (33) once, a (97) once, z (122) three
    // times, ~ (126) once.
    EXPECT_EQ(table.FallibleKeyPool(), "!azzz~");
    EXPECT_EQ(MistakeCountTable().FallibleKeyPool(), "");
}

TEST(FallibleKeyLesson, NothingIsWrittenWithoutMistakes)
{
    TempInstall install{{kLesson, "fallible key training\r\n\r\nold\r\n"}};
    EXPECT_FALSE(BuildFallibleKeyLesson(MistakeCountTable().FallibleKeyPool(), install.Root()));
    EXPECT_EQ(install.Read(kLesson), "fallible key training\r\n\r\nold\r\n");
    EXPECT_TRUE(FallibleKeyLessonText("").isEmpty());

    // The lesson folder exists here because of 00.txt, so the refusal comes from the empty pool
    // and not from a missing folder.
    TempInstall bare{{"Data/English/T_Character/Standard/00.txt", "x\r\ny\r\n"}};
    EXPECT_FALSE(BuildFallibleKeyLesson("", bare.Root()));
    EXPECT_FALSE(bare.Exists(kLesson));
}

TEST(FallibleKeyLesson, OneMistakenCharacterFillsAllThirtySixItems)
{
    TempInstall install{{kLesson, "old\r\n"}};
    MistakeCountTable table;
    table.AddMistake(QStringLiteral("q"));
    table.AddMistake(QStringLiteral("q"));
    ASSERT_TRUE(BuildFallibleKeyLesson(table.FallibleKeyPool(), install.Root()));

    KeyLesson lesson;
    ASSERT_EQ(lesson.LoadLesson(FallibleKeyLessonFile(install.Root())), KeyLesson::LoadResult::Loaded);
    EXPECT_EQ(lesson.Title(), "fallible key training");
    // With only q to draw, a line and its mirror image are the same, so the items cannot differ.
    EXPECT_EQ(lesson.Items(), QStringList(36, "qqqqqq"));
    EXPECT_FALSE(install.Exists(kLesson + ".tmp"));
}

TEST(FallibleKeyLesson, ReadsBackAsThirtySixItemsOfSixInMirroredGroups)
{
    SeedRandom(7);
    const QString pool = QStringLiteral("!!\"\\aaazzz~`");
    const QByteArray text = FallibleKeyLessonText(pool);

    ASSERT_TRUE(text.startsWith("fallible key training\r\n\r\n"));
    ASSERT_TRUE(text.endsWith("\r\n"));
    // The title and the empty line after it end two lines, and each item ends one more.
    EXPECT_EQ(text.count("\r\n"), 2 + 36);
    EXPECT_EQ(text.count('\n'), text.count("\r\n"));

    KeyLesson lesson;
    lesson.SetLessonText(text);
    ASSERT_EQ(lesson.ItemCount(), 36);
    // Items come in fours: a drawn line twice, then its reverse twice. Group 2, for example, is
    // items 8 to 11.
    for (int group = 0; group < 9; ++group) {
        SCOPED_TRACE(group);
        const QString s = lesson.Item(group * 4);
        QString reversed = s;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(s.size(), 6);
        EXPECT_EQ(lesson.Item(group * 4 + 1), s);
        EXPECT_EQ(lesson.Item(group * 4 + 2), reversed);
        EXPECT_EQ(lesson.Item(group * 4 + 3), reversed);
        for (QChar c : s)
            EXPECT_TRUE(pool.contains(c)) << int(c.unicode());
    }
}

TEST(FallibleKeyLesson, CharactersAreDrawnByTheirShareOfMistakes)
{
    SeedRandom(11);
    const QString pool = QString(9, 'k') + QStringLiteral("d");
    qsizetype k = 0, all = 0;
    for (int run = 0; run < 200; ++run) {
        KeyLesson lesson;
        lesson.SetLessonText(FallibleKeyLessonText(pool));
        for (int i = 0; i < lesson.ItemCount(); i += 4) {  // one drawn line per group
            k += lesson.Item(i).count('k');
            all += lesson.Item(i).size();
        }
    }
    EXPECT_EQ(all, 200 * 9 * 6);
    // The pool is nine k to one d, hence 0.9. Over 10800 draws the standard deviation is about
    // 0.003, so the tolerance of 0.03 leaves ample room for chance.
    EXPECT_NEAR(double(k) / double(all), 0.9, 0.03);
}

TEST(FallibleKeyLesson, UnwritableFolderIsSkippedAndTheOldLessonStays)
{
    // No lesson folder at all.
    TempInstall empty;
    EXPECT_FALSE(BuildFallibleKeyLesson("abc", empty.Root()));

    // A work file that cannot be created (a folder stands in its place) fails for every user,
    // the administrator included.
    TempInstall install{{kLesson, "fallible key training\r\n\r\nold\r\n"}};
    install.Write(kLesson + ".tmp/blocker", "");
    EXPECT_FALSE(BuildFallibleKeyLesson("abc", install.Root()));
    EXPECT_EQ(install.Read(kLesson), "fallible key training\r\n\r\nold\r\n");
}

}  // namespace
