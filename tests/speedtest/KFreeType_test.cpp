/*
 * Runs KFreeType, the free-input engine, through whole typing tests: StartType, typed text, line
 * ends and Backspaces, StopType, then SaveData and Clear. Time passes only where a test adds
 * seconds to now, so speeds and lengths come out exact. The results are read from the engine's own
 * counts, from the training records and settings of user amy, and from the text files that
 * SaveInput writes. SaveData follows StopType, and SaveInput works both during a test and after
 * Clear.
 */
#include "engine_test_support.h"

#include "frame/Globals.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/profile.h"
#include "speedtest/KFreeType.h"
#include "users/IUserRecord.h"
#include "users/recordfiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Adds a look into amy's record file to the shared engine fixture. A file that was never written
// is read as empty bytes, so a caller need not check for it first.
class KFreeTypeTest : public EngineTest {
protected:
    std::vector<TrainingRecord> Records() const
    {
        const QByteArray bytes = dir.Exists("Users/amy/RecordEX.Dat") ? dir.Read("Users/amy/RecordEX.Dat") : QByteArray();
        return ReadTrainingRecords(bytes);
    }
};

} // namespace

TEST_F(KFreeTypeTest, TypingBackspaceAndLines)
{
    struct Case {
        const char* name;
        std::function<void(KFreeType&)> steps;
        QStringList lines;
        // typed is what still stands in the text, while sampleChars counts what was entered and
        // does not fall with Backspace: "ab", Backspace, "c" leaves 2 typed and 3 in the sample. A
        // line end counts in neither.
        long curCol, typed, backspaces, sampleChars;
    };
    // At the start of a line one Backspace takes the line end and the last character before it, so
    // "ab", Enter, Backspace leaves "a" and counts once. If the line before is empty, only the
    // line goes. A surrogate pair counts as one column and one character.
    const Case cases[] = {
        {"ab Backspace c", [](KFreeType& t) { Type(t, "ab"); t.BackSpace(); Type(t, "c"); }, {"ac"}, 2, 2, 1, 3},
        {"Backspace after Enter joins the lines", [](KFreeType& t) { Type(t, "ab"); t.SetNextLine(); t.BackSpace(); },
         {"a"}, 1, 1, 1, 2},
        {"Backspace at the very start counts nothing", [](KFreeType& t) { t.BackSpace(); }, {""}, 0, 0, 0, 0},
        {"Backspace onto an empty line", [](KFreeType& t) { t.SetNextLine(); t.SetNextLine(); t.BackSpace(); },
         {"", ""}, 0, 0, 1, 0},
        {"the emptied line is reused", [](KFreeType& t) { Type(t, "x"); t.SetNextLine(); Type(t, "yz"); t.BackSpace(); t.BackSpace(); t.BackSpace(); t.SetNextLine(); },
         {"", ""}, 0, 0, 3, 3},
        {"an ideographic space is a plain one", [](KFreeType& t) { t.CheckString(QString(QChar(0x3000))); }, {" "}, 1, 1, 0, 1},
        {"nothing typed for an empty string", [](KFreeType& t) { t.CheckString(""); }, {""}, 0, 0, 0, 0},
        // A character beyond the basic plane, as an input method commits it, is two UTF-16
        // units; Backspace never leaves half of it behind.
        {"a supplementary character stays whole", [](KFreeType& t) { t.CheckString(u"\U00020BB7"_qs); Type(t, "a"); t.BackSpace(); },
         {u"\U00020BB7"_qs}, 1, 1, 1, 2},
        {"and goes whole", [](KFreeType& t) { Type(t, "a"); t.CheckString(u"\U00020BB7"_qs); t.SetNextLine(); t.BackSpace(); },
         {"a"}, 1, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KFreeType t;
        t.StartType();
        c.steps(t);
        QStringList lines;
        // Lines are numbered from 1. -1 asks for the line being typed, and a number past the last
        // gives an empty string.
        for (long i = 1; i <= t.CurLine(); ++i)
            lines << t.GetInputLine(i);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(t.GetInputLine(-1), c.lines.back());
        EXPECT_EQ(t.GetInputLine(t.CurLine() + 1), "");
        EXPECT_EQ(t.m_nCurCol, c.curCol);
        EXPECT_EQ(t.TypedCount(), c.typed);
        EXPECT_EQ(t.m_nBackSpace, c.backspaces);
        EXPECT_EQ(t.SampleChars(), c.sampleChars);
    }
}

TEST_F(KFreeTypeTest, ClockPauseAndSpeed)
{
    {
        KFreeType t;  // three characters in under half a second divide by one second
        t.StartType();
        Type(t, "abc");
        now += 0.4;
        t.StopType();
        // 3 characters over one second make 180 a minute; dividing by the real 0.4 s would give
        // 450.
        EXPECT_EQ(t.m_fLastAveSpeed, 180);
        EXPECT_EQ(t.m_fLastRate, 0) << "nothing is judged";
    }
    {
        KFreeType t;  // 120 characters in 90 s of typing with a 30 s pause between
        t.StartType();
        Type(t, QString(60, 'a'));
        now += 45;
        t.PauseType();
        now += 30;
        EXPECT_TRUE(t.Paused());
        // The same call ends the pause. 120 characters over 90 s make 80 a minute; with the pause
        // counted in, it would be 60.
        t.PauseType();
        Type(t, QString(60, 'b'));
        now += 45;
        EXPECT_EQ(t.GetTime(), 90);
        EXPECT_EQ(t.GetAveSpeed(), 80);
        t.StopType();
        EXPECT_EQ(t.m_fLastAveSpeed, 80);
    }
    {
        KFreeType t;  // a pause still running at the end is not test time
        t.StartType();
        Type(t, QString(60, 'a'));
        now += 60;
        t.PauseType();
        now += 60;
        t.StopType();
        // 60 characters over the 60 s before the pause; counting the open pause would halve it to
        // 30.
        EXPECT_EQ(t.m_fLastAveSpeed, 60);
        EXPECT_FALSE(t.Paused());
        now += 100;
        t.StopType();  // a second stop keeps the first
        EXPECT_EQ(t.GetTime(), 60);
    }
}

TEST_F(KFreeTypeTest, ChartPoints)
{
    struct Case {
        const char* name;
        int samples;
        double seconds;
        std::vector<long> speeds;
        std::vector<QString> times;
    };
    // Both sampled tests come to 30 s a sample, and sample i holds i characters, a speed of 2i.
    // Eleven samples show every second one: sample 2 gives 4 at minute 1, sample 10 gives 20 at
    // minute 5, and the odd last one is left out. Without samples 45 s is 0.75 minutes, written as
    // 0.8.
    const Case cases[] = {
        {"no sample: one point at the test's length", 0, 45, {0}, {"0.8"}},
        {"11 samples show five", 11, 330, {4, 8, 12, 16, 20}, {"1", "2", "3", "4", "5"}},
        {"25 samples: every third", 25, 750, {6, 12, 18, 24, 30, 36, 42, 48}, {"1.5", "3", "4.5", "6", "7.5", "9", "10.5", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KFreeType t;
        t.StartType();
        for (int i = 1; i <= c.samples; ++i) {
            // Sample i gets i new characters, so each speed names the sample it came from and a
            // wrong pick shows.
            for (int k = 0; k < i; ++k)
                t.CheckString("a");
            t.CalTypeSpeed();
        }
        now += c.seconds;
        t.StopType();
        std::vector<long> speeds;
        std::vector<QString> times;
        EXPECT_FALSE(t.GetSpeed(speeds, times));
        EXPECT_EQ(speeds, c.speeds);
        EXPECT_EQ(times, c.times);
        EXPECT_FALSE(t.GetWrong(speeds, times));
        EXPECT_EQ(speeds, std::vector<long>{0});
    }
    // For a test that never started, what the caller's lists held before is replaced and not added
    // to.
    KFreeType never;
    std::vector<long> speeds{5, 6};
    std::vector<QString> times{"x"};
    never.GetSpeed(speeds, times);
    EXPECT_EQ(speeds, std::vector<long>{0});
    EXPECT_EQ(times, std::vector<QString>{""});
}

TEST_F(KFreeTypeTest, RecordsCharactersAMinuteWhateverWasTyped)
{
    struct Case {
        const char* name;
        QString typed;
        float stored;
    };
    const Case cases[] = {
        {"English letters", QString(100, 'a'), 100},
        {"Chinese characters", QString(100, QChar(0x4F60)), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the file first means there is always one to remove. Each case must start without
        // records, or the second would find the one the first case stored.
        dir.Write("Users/amy/RecordEX.Dat", QByteArray());
        QFile::remove(dir.Path("Users/amy/RecordEX.Dat"));
        KFreeType t;
        t.StartType();
        Type(t, c.typed);
        now += 60;
        t.StopType();
        t.SaveData("Printed Text");
        t.Clear();
        EXPECT_FALSE(t.m_bEnglish) << "free input is never marked English";
        const auto records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Speed, c.stored);
        // Free input judges nothing and leaves m_fLastRate at 0, yet the record stores a rate of
        // 100.
        EXPECT_EQ(records[0].Veracity, 100);
        EXPECT_EQ(records[0].Lesson, "Printed Text");
        EXPECT_EQ(records[0].style, 3);
    }
}

TEST_F(KFreeTypeTest, SavesOnlyAChangedListAndNeverOverAnUnreadOne)
{
    const QString file = "Users/amy/RecordEX.Dat";
    // One whole test of 60 s, so the speed equals the number of characters left. The deleting loop
    // goes by UTF-16 units, which suits only text without surrogate pairs.
    auto run = [&](const QString& typed, bool deleteAll) {
        KFreeType t;
        t.StartType();
        Type(t, typed);
        if (deleteAll)
            for (qsizetype i = 0; i < typed.size(); ++i)
                t.BackSpace();
        now += 60;
        t.StopType();
        t.SaveData("Printed Text");
    };
    run("abcdef", true);
    EXPECT_FALSE(dir.Exists(file)) << "everything deleted stores nothing";

    run(QString(100, QChar(0x4F60)), false);
    ASSERT_TRUE(dir.Exists(file));
    // A slower test the same day changes nothing, so the file is not written: a stray byte
    // after the records, which a rewrite would drop, stays.
    dir.Write(file, dir.Read(file) + "~");
    const QByteArray before = dir.Read(file);
    run(QString(50, QChar(0x4F60)), false);
    EXPECT_EQ(dir.Read(file), before);

    // Bytes that hold no record are somebody's file we cannot read: left as they are.
    dir.Write(file, "garbage!");
    // 300 a minute beats the 100 stored before, so the speed gives no reason to skip the save;
    // only the unreadable content does.
    run(QString(300, QChar(0x4F60)), false);
    EXPECT_EQ(dir.Read(file), "garbage!");
}

TEST_F(KFreeTypeTest, SaveWritesTheTypedOrFinishedLines)
{
    KFreeType t;
    t.StartType();
    Type(t, QString::fromUtf8("ab你"));
    t.SetNextLine();
    Type(t, "c");
    // Leaves an empty third line, which is written too: each line ends in CR LF, hence the two
    // line ends after "c".
    t.SetNextLine();
    const QString out = dir.Path("Typed.TXT");
    ASSERT_TRUE(t.SaveInput(out));
    EXPECT_EQ(dir.Read("Typed.TXT"), ToAnsi(QString::fromUtf8("ab你\r\nc\r\n\r\n")));

    now += 30;
    t.StopType();
    t.SaveData("Printed Text");
    // Clear empties the engine for the next test, but SaveInput must still find the finished lines
    // afterwards.
    t.Clear();
    ASSERT_TRUE(t.SaveInput(out)) << "after the end the finished test is saved, not one empty line";
    EXPECT_EQ(dir.Read("Typed.TXT"), ToAnsi(QString::fromUtf8("ab你\r\nc\r\n\r\n")));

    // The path is used exactly: a twin of another case is not touched, a missing folder fails.
    ASSERT_TRUE(t.SaveInput(dir.Path("typed.txt")));
    EXPECT_EQ(dir.Read("Typed.TXT"), dir.Read("typed.txt"));
    EXPECT_FALSE(t.SaveInput(dir.Path("no/folder/x.txt")));
}

TEST_F(KFreeTypeTest, SavedTextKeepsEveryLetterTyped)
{
    // In the code page while it can spell every letter; else in UTF-8, never with "?" for a
    // letter, and read back as typed.
    const struct {
        // The question mark in the first case is a typed one and has to survive; in the others a
        // "?" could only stand for a lost letter.
        const char* typed;
        bool codePage;
    } cases[] = {
        {"plain words?", true}, {"caf\u00e9 \u4f60\u597d", true},
        {"Stra\u00dfe", false}, {"\u4f60 \U0001F600", false},
    };
    for (const auto& c : cases) {
        KFreeType t;
        t.StartType();
        const QString typed = QString::fromUtf8(c.typed);
        // Goes by code point, so the emoji arrives in one call as both its UTF-16 units, the way
        // an input method commits it.
        for (char32_t ch : typed.toUcs4())
            t.CheckString(QString::fromUcs4(&ch, 1));
        t.SetNextLine();
        Type(t, "x");
        const QString out = dir.Path("saved.txt");
        ASSERT_TRUE(t.SaveInput(out)) << c.typed;
        const QString lines = typed + QStringLiteral("\r\nx\r\n");
        EXPECT_EQ(dir.Read("saved.txt"), c.codePage ? ToAnsi(lines) : lines.toUtf8()) << c.typed;
        // The reader gets no hint of the encoding, so the bytes alone must tell it which of the
        // two was used.
        EXPECT_EQ(FromTextFile(dir.Read("saved.txt")), lines) << c.typed;
    }
}

TEST_F(KFreeTypeTest, ReleaseWritesTheLineBreakSetting)
{
    g_nNewLine = 2;
    { KFreeType t; }
    EXPECT_EQ(ProfileReadInt(dir.Path("Users/amy/setting.ini"), "Main", "NewLine", -1), 2);
    // The setting is a global that outlives this test, so it is put back for those that follow.
    g_nNewLine = 0;
}
