/*
 * Feeds lesson files to KeyLesson and checks the title, the items and the load result that come
 * out. The reader rules sit in a table: each row's bytes are written to a temporary installation,
 * loaded into a new lesson and compared field by field. Two further tests load more than once into
 * one lesson, to pin what a failed load keeps and what a load without items replaces. The index
 * tests need no file: they pass plain numbers to StartIndex or fill the lesson through
 * SetLessonText.
 */
#include "drills/keys/KeyLesson.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct ReaderCase {
    const char* name;
    QByteArray bytes;
    KeyLesson::LoadResult result;
    // Tells an empty first line, which is a title without characters, from a file with no line at
    // all; the title reads "" in both cases.
    bool hasTitleLine;
    QString title;
    QStringList items;
};

using R = KeyLesson::LoadResult;

// Only spaces and line ends part items; a tab is dropped, so "ab\tcd ef" gives "abcd" and "ef".
// The code-page row cannot be read as UTF-8, because a byte C4 needs a follower from 80 to BF and
// E3 is not one.
const ReaderCase kReaderCases[] = {
    {"title only", "Home row\r\n", R::NoItems, true, "Home row", {}},
    {"title without line end", "Home row", R::NoItems, true, "Home row", {}},
    {"empty file", "", R::NoItems, false, "", {}},
    {"tab inside an item joins its sides", "T\r\nab\tcd ef\r\n", R::Loaded, true, "T", {"abcd", "ef"}},
    {"tab between words is no separator", "T\r\n\tab\t\tcd\t\r\n", R::Loaded, true, "T", {"abcd"}},
    {"double spaces give two items, not an empty one", "T\r\nab  cd\r\n", R::Loaded, true, "T", {"ab", "cd"}},
    {"leading and trailing spaces", "T\r\n   asdf jkl;   \r\n", R::Loaded, true, "T", {"asdf", "jkl;"}},
    {"empty lines and lines of blanks add nothing", "T\r\n\r\nfj\r\n\r\n  \r\n\t\r\ndk\r\n\r\n", R::Loaded, true, "T", {"fj", "dk"}},
    {"only empty lines after the title", "T\r\n\r\n \r\n", R::NoItems, true, "T", {}},
    {"empty first line is an empty title", "\r\nasdf\r\n", R::Loaded, true, "", {"asdf"}},
    {"title kept unchanged", "  Mixed:\tall keys  \r\nq\r\n", R::Loaded, true, "  Mixed:\tall keys  ", {"q"}},
    {"title line is never an item", "asdf jkl\r\n", R::NoItems, true, "asdf jkl", {}},
    {"last line without line end", "T\r\nab\r\ncd", R::Loaded, true, "T", {"ab", "cd"}},
    {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFHome row\ncaf\xC3\xA9 \xE4\xBD\xA0\n", R::Loaded, true, "Home row",
     {QString::fromUtf8("café"), QString::fromUtf8("你")}},
    {"code-page Chinese", "\xC4\xE3\xBA\xC3\r\n\xC4\xE3\r\n", R::Loaded, true, QString::fromUtf8("你好"), {QString::fromUtf8("你")}},
    {"lone LF and lone CR end lines", "T\nab\rcd\r\nef", R::Loaded, true, "T", {"ab", "cd", "ef"}},
    {"file order kept, repeats kept", "T\r\nb a\r\na b\r\n", R::Loaded, true, "T", {"b", "a", "a", "b"}},
    {"punctuation and digits are items like letters", "T\r\n!@# 1+2=3 \"'\r\n", R::Loaded, true, "T", {"!@#", "1+2=3", "\"'"}},
};

TEST(KeyLessonReader, ReadsTitleAndItemsByTheLessonRules)
{
    for (const ReaderCase& c : kReaderCases) {
        SCOPED_TRACE(c.name);
        TempInstall install{{"lesson.txt", c.bytes}};
        KeyLesson lesson;
        EXPECT_EQ(lesson.LoadLesson(install.Path("lesson.txt")), c.result);
        EXPECT_EQ(lesson.HasTitleLine(), c.hasTitleLine);
        EXPECT_EQ(lesson.Title(), c.title);
        EXPECT_EQ(lesson.Items(), c.items);
        EXPECT_EQ(lesson.ItemCount(), c.items.size());
        // Loads the file again into the lesson just filled. A file with a title but no items gives
        // false here, though it could be read.
        EXPECT_EQ(lesson.InitKeyData(install.Path("lesson.txt")), c.result == R::Loaded);
    }
}

TEST(KeyLessonReader, MissingOrUnreadableFileLeavesTheLessonAsItWas)
{
    TempInstall install{{"good.txt", "Good\r\nasdf jkl;\r\n"}};
    install.Write("folder.txt/inner.txt", "x\r\ny\r\n");  // a folder by a lesson's name
    KeyLesson lesson;
    ASSERT_EQ(lesson.LoadLesson(install.Path("good.txt")), R::Loaded);

    // One lesson goes through all three paths, so a failed load that touched the title or the
    // items shows up at once.
    for (const QString& path : {install.Path("missing.txt"), install.Path("folder.txt"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(lesson.LoadLesson(path), R::Unreadable);
        EXPECT_EQ(lesson.Title(), "Good");
        EXPECT_EQ(lesson.Items(), (QStringList{"asdf", "jkl;"}));
    }
}

// Unlike an unreadable file, a readable one without items does replace the lesson: the old item
// goes and the new title stays.
TEST(KeyLessonReader, FileWithoutItemsEmptiesTheLoadedLesson)
{
    TempInstall install{{"good.txt", "Good\r\nasdf\r\n"}, {"bare.txt", "Bare title\r\n"}};
    KeyLesson lesson;
    ASSERT_EQ(lesson.LoadLesson(install.Path("good.txt")), R::Loaded);
    EXPECT_EQ(lesson.LoadLesson(install.Path("bare.txt")), R::NoItems);
    EXPECT_EQ(lesson.ItemCount(), 0);
    EXPECT_EQ(lesson.Title(), "Bare title");
    EXPECT_EQ(lesson.Item(0), "");
}

TEST(KeyLessonReader, ProgramPathsResolveIgnoringCase)
{
    TempInstall install{{"Data/English/T_Character/Standard/00.txt", "Home\r\nfj\r\n"}};
    KeyLesson lesson;
    // Backslashes and letter case both differ from the path written above, so the file is found
    // only if the loader resolves them itself.
    EXPECT_EQ(lesson.LoadLesson(install.Root() + "data\\english\\t_character\\STANDARD\\00.TXT"), R::Loaded);
    EXPECT_EQ(lesson.Items(), QStringList{"fj"});
}

// An index outside 0 to count - 1 goes back to 0 and is not clamped to the last item: 5 of 5 gives
// 0, not 4. With a count of 0 the answer is still 0.
TEST(KeyLessonIndex, SavedIndexOutsideTheLessonStartsAtTheFirstItem)
{
    struct Case {
        int saved, count, start;
    };
    const Case cases[] = {
        {0, 5, 0},  {2, 5, 2},  {4, 5, 4},        // inside: kept
        {5, 5, 0},  {6, 5, 0},  {INT_MAX, 5, 0},  // at and past the count
        {-1, 5, 0}, {INT_MIN, 5, 0},              // negative
        {0, 0, 0},  {3, 0, 0},                    // no lesson
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saved << " of " << c.count);
        EXPECT_EQ(KeyLesson::StartIndex(c.saved, c.count), c.start);
    }
}

TEST(KeyLessonIndex, ItemOutsideTheLessonIsEmpty)
{
    KeyLesson lesson;
    lesson.SetLessonText("T\r\nab cd\r\n");
    EXPECT_EQ(lesson.Item(-1), "");
    EXPECT_EQ(lesson.Item(0), "ab");
    EXPECT_EQ(lesson.Item(1), "cd");
    EXPECT_EQ(lesson.Item(2), "");
}

}  // namespace
