#include "platform/files.h"
#include "platform/profile.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QByteArray kSettings =
    "; user settings\r\n"
    "[Main]\r\n"
    "EnSound = 2\r\n"
    "Speed=55zz\r\n"
    "Word=abc\r\n"
    "Empty=\r\n"
    "Neg=  -12\r\n"
    "\r\n"
    "[English]\r\n"
    "KeyTrain_FileName=  lesson 01.txt  \r\n";

} // namespace

TEST(Profile, ReadsFollowTheRules)
{
    TempInstall dir{{"setting.ini", kSettings}};
    const QString file = dir.Path("setting.ini");
    struct Case {
        const char* section;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"Main", "EnSound", 2},       {"main", "ENSOUND", 2},  // names ignore case
        {" Main ", " EnSound ", 2},   {"Main", "Speed", 55},   // leading digits only
        {"Main", "Word", 0},          {"Main", "Empty", -7},   // empty value gives the default
        {"Main", "Neg", -12},         {"Main", "Missing", -7}, {"Nope", "EnSound", -7},
        {"English", "EnSound", -7},   // a key belongs to its own section only
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileReadInt(file, c.section, c.key, -7), c.expected) << c.section << "/" << c.key;

    EXPECT_EQ(ProfileReadInt(dir.Path("missing.ini"), "Main", "EnSound", 9), 9);
    EXPECT_EQ(ProfileReadString(file, "english", "keytrain_filename", "x"), "lesson 01.txt");
    EXPECT_EQ(ProfileReadString(file, "Main", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ProfileReadString(dir.Path("missing.ini"), "Main", "EnSound", "d"), "d");
    EXPECT_EQ(ProfileReadString(file, "English", "KeyTrain_FileName", "", 7), "lesson");
}

// A path longer than its buffer, as an installation folder deep in the tree gives, is read whole:
// cut short it would name another file. Other values, and paths that fit, read as ever.
TEST(Profile, APathLongerThanItsBufferIsReadWhole)
{
    const QString deep = QStringLiteral("/srv/") + QString(1100, QLatin1Char('d')) + QStringLiteral("/Data\\00.txt");
    const QString fits = QStringLiteral("/opt/q/Data\\00.txt");
    TempInstall dir;
    const QString ini = dir.Path("setting.ini");
    ASSERT_TRUE(ProfileWriteString(ini, "English", "Deep", deep));
    ASSERT_TRUE(ProfileWriteString(ini, "English", "Fits", fits));
    ASSERT_TRUE(ProfileWriteString(ini, "English", "Exact", QString(1023, QLatin1Char('e'))));
    struct Case {
        const char* name;
        const char* key;
        QString def;
        QString expected;
    };
    const Case cases[] = {
        {"a long stored path", "Deep", fits, deep},
        {"a long default", "Missing", deep, deep},
        {"a path that fits", "Fits", deep, fits},
        {"a value just filling the buffer", "Exact", fits, QString(1023, QLatin1Char('e'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileReadPath(ini, "English", c.key, c.def, 1024), c.expected);
    }
    // Any other value is still cut to its buffer.
    EXPECT_EQ(ProfileReadString(ini, "English", "Deep", fits, 1024), deep.left(1023));
}

TEST(Profile, WriteKeepsOtherLinesAndOrder)
{
    TempInstall dir{{"setting.ini", kSettings}};
    const QString file = dir.Path("setting.ini");

    ASSERT_TRUE(ProfileWriteString(file, "main", "speed", "60"));
    ASSERT_TRUE(ProfileWriteString(file, "English", "KeyTrain_Index", "3"));
    ASSERT_TRUE(ProfileWriteString(file, "Exam", "LimitTime", "10"));

    EXPECT_EQ(dir.Read("setting.ini"),
              QByteArray("; user settings\r\n"
                         "[Main]\r\n"
                         "EnSound = 2\r\n"
                         "Speed=60\r\n"
                         "Word=abc\r\n"
                         "Empty=\r\n"
                         "Neg=  -12\r\n"
                         "\r\n"
                         "[English]\r\n"
                         "KeyTrain_FileName=  lesson 01.txt  \r\n"
                         "KeyTrain_Index=3\r\n"
                         "[Exam]\r\n"
                         "LimitTime=10\r\n"));
    EXPECT_EQ(ProfileReadInt(file, "Main", "Speed", 0), 60);
    EXPECT_FALSE(dir.Exists("setting.ini.tmp"));
}

// A value written back as the file already holds it leaves the file untouched (no new file is
// renamed into its place); a changed one replaces it.
TEST(Profile, AnUnchangedWriteLeavesTheFileAsItIs)
{
    TempInstall dir{{"setting.ini", "[Main]\r\nEnSound=1\r\n"}};
    const QString file = dir.Path("setting.ini");
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t before = inode();
    ASSERT_NE(before, ino_t(0));

    EXPECT_TRUE(ProfileWriteString(file, "Main", "EnSound", "1"));
    EXPECT_EQ(inode(), before);

    EXPECT_TRUE(ProfileWriteString(file, "Main", "EnSound", "2"));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(dir.Read("setting.ini"), QByteArray("[Main]\r\nEnSound=2\r\n"));
}

TEST(Profile, WriteCreatesFileButNotFolders)
{
    TempInstall dir;
    EXPECT_TRUE(ProfileWriteString(dir.Path("new.ini"), "Main", "EnSound", "1"));
    EXPECT_EQ(dir.Read("new.ini"), QByteArray("[Main]\r\nEnSound=1\r\n"));

    EXPECT_FALSE(ProfileWriteString(dir.Path("NoSuchFolder/setting.ini"), "Main", "EnSound", "1"));
    EXPECT_FALSE(dir.Exists("NoSuchFolder"));
}

// A line break cannot stand in a line: a value holding one (a file name may) would add lines of
// its own, so nothing is written and the file stays as it was.
TEST(Profile, ALineBreakIsNeverWritten)
{
    TempInstall dir{{"setting.ini", kSettings}};
    const QString file = dir.Path("setting.ini");
    struct Case {
        const char *section, *key, *value;
    };
    for (const Case& c : {Case{"English", "ArticleFile", "a.txt\n[Main]\nEnSound=0"},
                          Case{"English", "ArticleFile", "a.txt\rEnSound=0"}, Case{"English", "Article\nFile", "x"},
                          Case{"Eng\rlish", "ArticleFile", "x"}}) {
        EXPECT_FALSE(ProfileWriteString(file, c.section, c.key, c.value)) << c.value;
        EXPECT_EQ(dir.Read("setting.ini"), kSettings) << c.value;
    }
    // Blanks and breaks at the ends are trimmed away as before.
    EXPECT_TRUE(ProfileWriteString(file, "English", "ArticleFile", "a.txt\r\n"));
    EXPECT_EQ(ProfileReadString(file, "English", "ArticleFile", ""), "a.txt");
}

// A settings file that is there but cannot be read is never written over, and the save that
// did not happen is noted for the learner to be told, as every failed save is.
TEST(Profile, AFileThatCannotBeReadIsKeptAndTheFailureNoted)
{
    TempInstall dir{{"setting.ini/inside", "x"}};
    TakeSaveFailures();
    EXPECT_FALSE(ProfileWriteString(dir.Path("setting.ini"), "Main", "EnSound", "1"));
    EXPECT_EQ(dir.Read("setting.ini/inside"), "x");
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].path.endsWith("/setting.ini")) << failures[0].path.toStdString();
    EXPECT_EQ(failures[0].error, EISDIR);
}

TEST(Profile, EveryReadSeesTheLastWriter)
{
    TempInstall dir;
    const QString file = dir.Path("setting.ini");
    ProfileWriteString(file, "Main", "EnSound", "1");
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 1);
    dir.Write("setting.ini", "[Main]\r\nEnSound=2\r\n");
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 2);
}

TEST(Profile, ChineseTextRoundTripsInTheCodePage)
{
    TempInstall dir;
    const QString file = dir.Path("setting.ini");
    const QString name = QString::fromUtf8("中文课程.txt");
    ASSERT_TRUE(ProfileWriteString(file, "English", "File", name));
    EXPECT_EQ(dir.Read("setting.ini"), QByteArray("[English]\r\nFile=\xd6\xd0\xce\xc4\xbf\xce\xb3\xcc.txt\r\n"));
    EXPECT_EQ(ProfileReadString(file, "English", "File", ""), name);
}

TEST(Profile, QuotesHexAndDefaultsAsTheWindowsRulesReadThem)
{
    TempInstall dir{{"setting.ini",
                     "[Main]\r\n"
                     "Double=\"quoted\"\r\n"
                     "Single='single'\r\n"
                     "Spaced = \" 12\" \r\n"
                     "Half=\"half\r\n"
                     "Mixed=\"mixed'\r\n"
                     "Inner=a\"b\"\r\n"
                     "Lone=\"\r\n"
                     "Blank=\"\"\r\n"
                     "Hex=0x1A\r\n"
                     "HexUpper=0X1a\r\n"
                     "HexNegative=-0x10\r\n"
                     "HexTail=0x1Gz\r\n"
                     "HexBare=0x\r\n"
                     "QuotedHex='0xff'\r\n"
                     "Big=99999999999\r\n"
                     "BigNegative=-99999999999\r\n"
                     "BigHex=0xFFFFFFFFFF\r\n"}};
    const QString file = dir.Path("setting.ini");
    struct Case {
        const char* key;
        const char* text;
        int number;
    };
    const Case cases[] = {
        {"Double", "quoted", 0},   {"Single", "single", 0},      {"Spaced", " 12", 12},
        {"Half", "\"half", 0},     {"Mixed", "\"mixed'", 0},     {"Inner", "a\"b\"", 0},
        {"Lone", "\"", 0},         {"Blank", "", -7},             {"Hex", "0x1A", 26},
        {"HexUpper", "0X1a", 26},  {"HexNegative", "-0x10", -16}, {"HexTail", "0x1Gz", 1},
        {"HexBare", "0x", 0},      {"QuotedHex", "0xff", 255},    {"Big", "99999999999", INT_MAX},
        {"BigNegative", "-99999999999", INT_MIN},                 {"BigHex", "0xFFFFFFFFFF", INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileReadString(file, "Main", c.key, "<none>"), QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(ProfileReadInt(file, "Main", c.key, -7), c.number) << c.key;
    }

    // A default that is returned loses its trailing blanks, and only those.
    const struct {
        const char* def;
        const char* read;
    } defaults[] = {{"dflt  ", "dflt"}, {"  lead", "  lead"}, {"tab\t \t", "tab"}, {"   ", ""}};
    for (const auto& d : defaults) {
        EXPECT_EQ(ProfileReadString(file, "Main", "Missing", d.def), d.read) << d.def;
        EXPECT_EQ(ProfileReadString(dir.Path("missing.ini"), "Main", "Double", d.def), d.read) << d.def;
    }
}

TEST(Profile, RewritingAKeyKeepsTheNameAsTheFileSpellsIt)
{
    TempInstall dir{{"setting.ini", "[main]\r\n  EnSound = 1\r\n"}};
    const QString file = dir.Path("setting.ini");
    ASSERT_TRUE(ProfileWriteString(file, "MAIN", "ENSOUND", "3"));
    ASSERT_TRUE(ProfileWriteString(file, "Main", "NewKey", "x"));
    EXPECT_EQ(dir.Read("setting.ini"), QByteArray("[main]\r\nEnSound=3\r\nNewKey=x\r\n"));
}

// The parsed file is kept, yet every change to the file is seen: a rewrite in place of the same
// size just after a read, and another file of the same size and time put in its place.
TEST(Profile, KeptParseStillSeesEveryChange)
{
    TempInstall dir{{"setting.ini", "[Main]\r\nEnSound=1\r\n"}};
    const QString file = dir.Path("setting.ini");
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 1);
    {
        QFile inPlace(file);
        ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
        ASSERT_TRUE(inPlace.seek(16));
        ASSERT_EQ(inPlace.write("2"), 1);
    }
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 2);

    // Old enough to be trusted, then replaced by a twin in size and time.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), old, 0), 0);
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 2);
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 2);
    dir.Write("twin.ini", "[Main]\r\nEnSound=3\r\n");
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(dir.Path("twin.ini")).constData(), old, 0), 0);
    ASSERT_TRUE(QDir().rename(dir.Path("twin.ini"), file + ".new"));
    ASSERT_EQ(::rename(QFile::encodeName(file + ".new").constData(), QFile::encodeName(file).constData()), 0);
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 3);

    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 9), 9);
}

// A 100 MB damaged settings file: the keys around the damage still read right, the first
// section of a name still counts, and a write still keeps the keys.
TEST(Profile, HugeDamagedFileReadsItsKeys)
{
    QByteArray garbage(100 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(13);
    generator.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    // No line of the damage may pass for one of the sections read below.
    garbage.replace('[', '{');
    TempInstall dir{{"setting.ini", "[Main]\r\nEnSound=2\r\n" + garbage + "\r\n[Exam]\r\nLimitTime=15\r\n[Main]\r\nChSound=1\r\n"}};
    const QString file = dir.Path("setting.ini");
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 2);
    EXPECT_EQ(ProfileReadInt(file, "Exam", "LimitTime", 0), 15);
    EXPECT_EQ(ProfileReadInt(file, "Main", "ChSound", 7), 7);
    ASSERT_TRUE(ProfileWriteString(file, "Exam", "LimitTime", "20"));
    EXPECT_EQ(ProfileReadInt(file, "Exam", "LimitTime", 0), 20);
    EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 0), 2);
}

// Only the file's blanks (spaces, tabs and the like) are trimmed. A full-width space is text in
// the code page: a lesson title or a file name may begin or end with one, and must read back
// as it was written.
TEST(Profile, FullWidthSpacesAreTextNotBlanks)
{
    TempInstall dir{{"setting.ini", "[\xA1\xA1Main]\r\n"
                                    "Msg = \xA1\xA1title\xA1\xA1 \r\n"
                                    "[Main]\r\n"
                                    "Msg=plain\r\n"}};
    const QString file = dir.Path("setting.ini");
    const QString wide = QString::fromUtf16(u"\u3000");
    EXPECT_EQ(ProfileReadString(file, wide + "Main", "Msg", "x"), wide + "title" + wide);
    EXPECT_EQ(ProfileReadString(file, "Main", "Msg", "x"), "plain");

    const struct {
        QString written;
        QString read;
    } cases[] = {{wide + "lesson" + wide, wide + "lesson" + wide},
                 {"/home/learner/" + wide, "/home/learner/" + wide},
                 {" " + wide + "\t", wide}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ProfileWriteString(file, "English", "ArticleTrain_FileName", c.written));
        EXPECT_EQ(ProfileReadString(file, "English", "ArticleTrain_FileName", "x", 1024), c.read)
            << qPrintable(c.written);
    }
}

// A settings file an editor saved with the UTF-8 byte-order mark in front: its first section was
// not found behind the mark, so the learner's values there read as defaults, and a write added
// a second section of that name at the end. The mark is no part of the first line, and stays.
TEST(Profile, AByteOrderMarkIsNoPartOfTheFirstSection)
{
    const QByteArray mark("\xEF\xBB\xBF");
    struct Case {
        QByteArray before;
        QByteArray after;  // once EnSound is written as 1
    };
    const Case cases[] = {
        {mark + "[Main]\r\nEnSound=2\r\n", mark + "[Main]\r\nEnSound=1\r\n"},
        {mark + "[main]\nChSound=1\nEnSound = 2", mark + "[main]\r\nChSound=1\r\nEnSound=1\r\n"},
        {mark + "; mine\r\n[Main]\r\nEnSound=2\r\n", mark + "; mine\r\n[Main]\r\nEnSound=1\r\n"},
        {mark, mark + "[Main]\r\nEnSound=1\r\n"},
    };
    for (const Case& c : cases) {
        TempInstall dir{{"setting.ini", c.before}};
        const QString file = dir.Path("setting.ini");
        EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 7), c.before.contains("EnSound") ? 2 : 7) << c.before.constData();
        EXPECT_TRUE(ProfileWriteString(file, "Main", "EnSound", "1"));
        EXPECT_EQ(dir.Read("setting.ini"), c.after) << c.before.constData();
        EXPECT_EQ(ProfileReadInt(file, "Main", "EnSound", 7), 1);
    }
}
