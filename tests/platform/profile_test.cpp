#include "platform/profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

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
                         "speed=60\r\n"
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

TEST(Profile, WriteCreatesFileButNotFolders)
{
    TempInstall dir;
    EXPECT_TRUE(ProfileWriteString(dir.Path("new.ini"), "Main", "EnSound", "1"));
    EXPECT_EQ(dir.Read("new.ini"), QByteArray("[Main]\r\nEnSound=1\r\n"));

    EXPECT_FALSE(ProfileWriteString(dir.Path("NoSuchFolder/setting.ini"), "Main", "EnSound", "1"));
    EXPECT_FALSE(dir.Exists("NoSuchFolder"));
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
