#include "drills/keys/KeyLessonList.h"
#include "drills/keys/keylessonpaths.h"

#include "platform/files.h"

#include "syscall_counter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

namespace {

QStringList Titles(const QList<KeyLessonEntry>& lessons)
{
    QStringList titles;
    for (const KeyLessonEntry& e : lessons)
        titles.append(e.m_strTitle);
    return titles;
}

QStringList Names(const QList<KeyLessonEntry>& lessons)
{
    QStringList names;
    for (const KeyLessonEntry& e : lessons)
        names.append(e.m_strPath.section(QLatin1Char('/'), -1));
    return names;
}

TEST(KeyLessonList, ListsTextFilesByNameUnderTheirFirstNonEmptyLine)
{
    const QString dir = QStringLiteral("Data/English/T_Character/Standard/");
    TempInstall install{
        {dir + "03.txt", "Top row\r\nqwer\r\n"},
        {dir + "00.txt", "Home row\r\nasdf\r\n"},
        {dir + "01.TXT", "\r\n\r\nAfter empty lines\r\nfj\r\n"},  // first line empty
        {dir + "02.txt", "fallible key training\r\n\r\nqqqqqq\r\n"},
        {dir + "04.txt", ""},                                     // no line at all
        {dir + "05.txt", "\r\n\r\n"},                             // only empty lines
        {dir + "06.txt", "  Spaced title \r\nx\r\n"},             // kept as it stands
        {dir + "08.txt", "\xEF\xBB\xBF\xE9\x94\xAE Keys\nx\n"},         // UTF-8 from a Linux editor
        {dir + "notes.md", "Not a lesson\r\n"},
        {dir + "07.txt.tmp", "Work file\r\n"},
        {dir + "folder.txt/inner.txt", "A folder is no lesson\r\n"},
    };
    const QList<KeyLessonEntry> lessons = ListKeyLessons(KeyLessonFolder(install.Root()));
    EXPECT_EQ(Names(lessons), (QStringList{"00.txt", "01.TXT", "02.txt", "03.txt", "04.txt", "05.txt", "06.txt", "08.txt"}));
    EXPECT_EQ(Titles(lessons), (QStringList{"Home row", "After empty lines", "fallible key training", "Top row", "",
                                            "", "  Spaced title ", QString::fromUtf8("键 Keys")}));
    // Each row's path opens its own file.
    for (const KeyLessonEntry& e : lessons)
        EXPECT_TRUE(FileExists(e.m_strPath)) << e.m_strPath.toStdString();
}

// The list needs each lesson's title only: a huge file among the lessons is read no further than
// its first lines, however long the rest; a title after many empty lines is still found.
TEST(KeyLessonList, AHugeFileIsReadOnlyAsFarAsItsTitle)
{
    QByteArray huge("Saved by mistake\r\n");
    while (huge.size() < (8 << 20))
        huge += "a long log line that goes on and on, as a log that was saved here would\r\n";
    TempInstall install{{"L/00.txt", huge},
                        {"L/01.txt", QByteArray(200000, '\n') + "Late title\r\nx\r\n"},
                        {"L/02.txt", QByteArray(100000, 'q') + "\r\nx"}};
    QList<KeyLessonEntry> lessons;
    const std::optional<FileSystemCalls> calls =
        CountFileSystemCalls([&] { lessons = ListKeyLessons(install.Path("L/")); });
    EXPECT_EQ(Titles(lessons), (QStringList{"Saved by mistake", "Late title", QString(100000, QLatin1Char('q'))}));
    if (!calls)
        GTEST_SKIP() << "the system calls of this thread cannot be traced here";
    EXPECT_LT(calls->bytesRead, 1 << 20);
}

TEST(KeyLessonList, UnreadableFileIsLeftOut)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the administrator";
    TempInstall install{{"L/00.txt", "Readable\r\na\r\n"}, {"L/01.txt", "Locked\r\nb\r\n"}};
    ASSERT_TRUE(QFile::setPermissions(install.Path("L/01.txt"), QFileDevice::Permissions()));
    EXPECT_EQ(Titles(ListKeyLessons(install.Path("L/"))), QStringList{"Readable"});
    QFile::setPermissions(install.Path("L/01.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(KeyLessonList, FolderWithoutLessonsGivesAnEmptyList)
{
    TempInstall install{{"Empty/readme", "x"}};
    EXPECT_TRUE(ListKeyLessons(install.Path("Empty/")).isEmpty());
    EXPECT_TRUE(ListKeyLessons(install.Path("Missing/")).isEmpty());
}

}  // namespace
