#include "drills/keys/KeyTrainSetting.h"
#include "drills/keys/keylessonpaths.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using Drill = KeyTrainSetting::Drill;

TEST(KeyTrainSetting, MissingOrEmptyLessonNameGivesTheDefaultLesson)
{
    struct Case {
        const char* name;
        QByteArray ini;
        Drill drill;
        QString expected;  // relative to the installation folder; "" for the default
    };
    const Case cases[] = {
        {"no settings file", {}, Drill::Keys, ""},
        {"key missing", "[English]\r\nOther=1\r\n", Drill::Keys, ""},
        {"key present but empty", "[English]\r\nKeyTrain_FileName=\r\n", Drill::Keys, ""},
        {"key of blanks", "[English]\r\nKeyTrain_FileName=   \r\n", Drill::Keys, ""},
        {"number pad key empty", "[English]\r\nNumPadTrain_FileName=\r\n", Drill::Numpad, ""},
        {"saved lesson", "[English]\r\nKeyTrain_FileName=X\\05.txt\r\n", Drill::Keys, "X\\05.txt"},
        {"number pad reads its own key", "[English]\r\nKeyTrain_FileName=a.txt\r\nNumPadTrain_FileName=b.txt\r\n",
         Drill::Numpad, "b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall install;
        if (!c.ini.isNull())
            install.Write("setting.ini", c.ini);
        const KeyTrainSetting s = ReadKeyTrainSetting(install.Path("setting.ini"), install.Root(), c.drill);
        const QString fallback = c.drill == Drill::Numpad ? DefaultNumpadLesson(install.Root())
                                                          : DefaultKeyLesson(install.Root());
        EXPECT_EQ(s.m_strLessonFile, c.expected.isEmpty() ? fallback : c.expected);
        EXPECT_EQ(s.m_nIndex, 0);
        EXPECT_EQ(s.m_nSoundMode, 1);
    }
}

// Installed deep in the tree, the lesson's path is longer than the drills' buffer for it: the
// drill still finds its lesson, the default one and the one it saved.
TEST(KeyTrainSetting, ALessonBelowADeepInstallationFolderIsFoundAgain)
{
    TempInstall install;
    const QString deep = install.Root() + QString(1100, QLatin1Char('d')) + QLatin1Char('/');
    const QString ini = install.Path("setting.ini");
    EXPECT_EQ(ReadKeyTrainSetting(ini, deep, Drill::Keys).m_strLessonFile, DefaultKeyLesson(deep));
    const QString saved = deep + QStringLiteral("Data\\English\\T_Character\\Standard\\05.txt");
    ASSERT_TRUE(WriteKeyTrainSetting(ini, Drill::Keys, {saved, 3, 1}));
    EXPECT_EQ(ReadKeyTrainSetting(ini, deep, Drill::Keys).m_strLessonFile, saved);
}

TEST(KeyTrainSetting, DefaultLessonsAreTheFirstOfEachFolder)
{
    EXPECT_EQ(DefaultKeyLesson("/opt/q/"), "/opt/q/Data\\English\\T_Character\\Standard\\00.txt");
    EXPECT_EQ(DefaultNumpadLesson("/opt/q/"), "/opt/q/Data\\English\\T_Character\\Numpad\\00.txt");
    EXPECT_EQ(FallibleKeyLessonFile("/opt/q/"), "/opt/q/Data\\English\\T_Character\\Standard\\02.txt");
}

TEST(KeyTrainSetting, WrittenSettingsReadBackAndTheKeyDrillsShareTheirPosition)
{
    TempInstall install{{"setting.ini", "[Main]\r\nEnSound=2\r\n"}};
    const QString ini = install.Path("setting.ini");
    EXPECT_EQ(ReadKeyTrainSetting(ini, install.Root(), Drill::Keys).m_nSoundMode, 2);

    ASSERT_TRUE(WriteKeyTrainSetting(ini, Drill::Keys, {install.Path("l/07.txt"), 12, 0}));
    ASSERT_TRUE(WriteKeyTrainSetting(ini, Drill::Numpad, {install.Path("n/01.txt"), -3, 0}));

    const KeyTrainSetting keys = ReadKeyTrainSetting(ini, install.Root(), Drill::Keys);
    EXPECT_EQ(keys.m_strLessonFile, install.Path("l/07.txt"));
    EXPECT_EQ(keys.m_nIndex, 12);
    EXPECT_EQ(keys.m_nSoundMode, 0);
    const KeyTrainSetting pad = ReadKeyTrainSetting(ini, install.Root(), Drill::Numpad);
    EXPECT_EQ(pad.m_strLessonFile, install.Path("n/01.txt"));
    EXPECT_EQ(pad.m_nIndex, -3);  // kept as stored; the drill's StartIndex turns it into 0

    // A lesson under an installation folder the settings file cannot spell is found again.
    const QString root = install.Path(QString::fromUtf8("bjørn/"));
    ASSERT_TRUE(WriteKeyTrainSetting(ini, Drill::Keys, {root + QStringLiteral("l/07.txt"), 0, 0}));
    EXPECT_EQ(ReadKeyTrainSetting(ini, root, Drill::Keys).m_strLessonFile, root + QStringLiteral("l/07.txt"));

    // So is a lesson of the learner's own whose name the settings file cannot spell.
    install.Write(QString::fromUtf8("l/øvelse.txt"), "T\r\nab\r\n");
    ASSERT_TRUE(WriteKeyTrainSetting(ini, Drill::Keys, {install.Path(QString::fromUtf8("l/øvelse.txt")), 0, 0}));
    EXPECT_EQ(ReadKeyTrainSetting(ini, install.Root(), Drill::Keys).m_strLessonFile,
              install.Path(QString::fromUtf8("l/øvelse.txt")));

    // The number pad's index is the same key whatever its spelling in the file.
    install.Write("setting.ini", "[english]\r\nnumpadtrain_index=7\r\n");
    EXPECT_EQ(ReadKeyTrainSetting(ini, install.Root(), Drill::Numpad).m_nIndex, 7);
}

TEST(KeyTrainSetting, WritingIntoAMissingUserFolderFailsQuietly)
{
    TempInstall install;
    EXPECT_FALSE(WriteKeyTrainSetting(install.Path("Users/nobody/setting.ini"), Drill::Keys, {"x", 1, 1}));
    EXPECT_FALSE(install.Exists("Users/nobody"));
}

}  // namespace
