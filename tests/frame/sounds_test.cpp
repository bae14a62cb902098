/*
 * Checks which note belongs to a character and which wave file is played for a note or a named
 * effect. Nothing is heard: the fake player records each request in PlayedWaves, which the tests
 * read back. The tests of playing share a fixture that points the global g_strAppPath at a
 * temporary installation, while the table tests need no files.
 */
#include "frame/Globals.h"
#include "frame/sounds.h"
#include "platform/paths.h"
#include "test_support.h"
#include "wave_player_fake.h"

#include <gtest/gtest.h>

TEST(KeyNotes, TableOfCharacterCodes)
{
    // Letters count from 'a' regardless of case, so 'm' gives 12. Digits follow the keyboard row
    // and not their value: '1' is 41, '9' is 49 and '0' comes last with 50. Codes outside the
    // table give 0, the same note as 'a', so 0 cannot be read as a failure.
    const struct {
        int code;
        int note;
    } cases[] = {
        {'a', 0},   {'A', 0},   {'m', 12},  {'M', 12},  {'z', 25},  {'Z', 25},  {' ', 26},
        {':', 27},  {';', 27},  {',', 28},  {'<', 28},  {'.', 29},  {'>', 29},  {'/', 30},
        {'?', 30},  {13, 31},   {9, 32},    {96, 33},   {'~', 33},  {'1', 41},  {'!', 41},
        {'2', 42},  {'@', 42},  {'3', 43},  {'#', 43},  {'4', 44},  {'$', 44},  {'5', 45},
        {'%', 45},  {'6', 46},  {'^', 46},  {'7', 47},  {'&', 47},  {'8', 48},  {'*', 48},
        {'9', 49},  {'(', 49},  {'0', 50},  {')', 50},  {'-', 51},  {'_', 51},  {'=', 52},
        {'+', 52},  {8, 53},    {'\\', 54}, {124, 54},  {'\'', 55}, {34, 55},   {'[', 56},
        {'{', 56},  {']', 57},  {'}', 57},
        // Outside the table.
        {200, 0},   {0, 0},     {10, 0},    {127, 0},   {0x4E2D, 0}, {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetKeyNoteIndex(c.code), c.note) << c.code;
}

TEST(KeyNotes, NotesThirtyFourToFortyAreNeverProduced)
{
    // Walks through all 65536 values of a 16-bit character. ASSERT ends the test at the first bad
    // code instead of reporting thousands.
    for (int code = 0; code < 0x10000; ++code) {
        const int note = GetKeyNoteIndex(code);
        ASSERT_GE(note, 0);
        ASSERT_LE(note, 57);
        ASSERT_FALSE(note >= 34 && note <= 40) << code;
    }
}

// A new fixture object is built for each test, so each has its own temporary files. The path and
// the list of played waves are global and have to be set and reset by hand.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old path must be saved before it is overwritten, as TearDown puts it back even after
        // a failed assertion.
        m_savedAppPath = g_strAppPath;
        g_strAppPath = m_install.Root();
        PlayedWaves().clear();
    }
    void TearDown() override { g_strAppPath = m_savedAppPath; }

    // Four bytes are enough as content because no real player opens the files. Only notes 0 and 48
    // exist, which the test of a missing note depends on.
    TempInstall m_install{
        {QStringLiteral("Sound/SoundEffect/Type.WAV"), QByteArray("RIFF")},
        {QStringLiteral("Sound/MusicKeyboard/0.wav"), QByteArray("RIFF")},
        {QStringLiteral("Sound/MusicKeyboard/48.wav"), QByteArray("RIFF")},
    };
    QString m_savedAppPath;
};

TEST_F(Sounds, EffectPlaysFromTheEffectFolderWaitingOnlyWhenAsked)
{
    PlaySoundEffect(QStringLiteral("Type.WAV"), false);
    PlaySoundEffect(QStringLiteral("Type.WAV"), true);
    // Stops here on a wrong count, since at() must not be called with an index past the end.
    ASSERT_EQ(PlayedWaves().size(), 2);
    EXPECT_EQ(ResolvePath(PlayedWaves().at(0).strPath),
              m_install.Path(QStringLiteral("Sound/SoundEffect/Type.WAV")));
    EXPECT_FALSE(PlayedWaves().at(0).bWait);
    EXPECT_TRUE(PlayedWaves().at(1).bWait);
}

TEST_F(Sounds, EffectNamesMatchIgnoringCase)
{
    // The installed file is named Type.WAV, so the match must not depend on the file system
    // ignoring case.
    PlaySoundEffect(QStringLiteral("type.wav"), false);
    EXPECT_EQ(PlayedWaves().size(), 1);
}

TEST_F(Sounds, MissingOrOutsideEffectPlaysNothing)
{
    // This file really exists one folder above the effects, so silence for the two names that lead
    // to it shows that the path is refused, not that the file is missing.
    m_install.Write(QStringLiteral("Sound/Outside.wav"), QByteArray("RIFF"));
    for (const QString& name : {QStringLiteral("Error.wav"), QString(), QStringLiteral("..\\Outside.wav"),
                                QStringLiteral("../Outside.wav"), QStringLiteral("..")})
        PlaySoundEffect(name, false);
    for (const PlayedWave& played : PlayedWaves())
        ADD_FAILURE() << "played " << played.strPath.toStdString();
}

TEST_F(Sounds, KeyNotePlaysTheNoteOfTheCharacter)
{
    // '*' shares a key with '8' and gives note 48; 'A' gives 0.
    PlayKeyNote('*');
    PlayKeyNote('A');
    PlayKeyNote(200);  // outside the table: note 0
    const QString expected[] = {QStringLiteral("Sound/MusicKeyboard/48.wav"),
                                QStringLiteral("Sound/MusicKeyboard/0.wav"),
                                QStringLiteral("Sound/MusicKeyboard/0.wav")};
    ASSERT_EQ(PlayedWaves().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ResolvePath(PlayedWaves().at(i).strPath), m_install.Path(expected[i]));
        EXPECT_FALSE(PlayedWaves().at(i).bWait);
    }
}

TEST_F(Sounds, MissingNotePlaysNothing)
{
    PlayKeyNote(' ');  // 26.wav is not installed
    EXPECT_TRUE(PlayedWaves().isEmpty());
}

TEST_F(Sounds, NoteFileNamesHaveNoLeadingZeros)
{
    // Neither file is installed: KeyNotePath builds the name from the note number without looking
    // for the file. 'b' is note 1, so the name is 1.wav and not 01.wav.
    EXPECT_TRUE(KeyNotePath('b').endsWith(QStringLiteral("MusicKeyboard\\1.wav")));
    EXPECT_TRUE(KeyNotePath('}').endsWith(QStringLiteral("MusicKeyboard\\57.wav")));
}
