// The senior key drill's typing-line engine: line building, the key filter, the change
// handler's judging and marks, mistake booking, the word index at the caret and the status.
#include "drills/keys/TextLineEngine.h"

#include "platform/clock.h"
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace {

using Mark = TextLineEngine::Mark;

// Ten pixels a character, so widths are easy to reason about.
int TenPerChar(const QString& s) { return static_cast<int>(s.size()) * 10; }

class TextLineEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTestClock([this] { return now; });
    }
    void TearDown() override { SetTestClock({}); }

    // A lesson started at `start`, its first line up, lines `width` pixels wide.
    void Start(const QStringList& words, int start = 0, int width = 60)
    {
        lineWidth = width;
        typed.clear();
        engine.Restart();
        engine.SetWords(words);
        engine.StartAt(start);
        engine.ShowWordLine(TenPerChar, lineWidth);
    }

    // One accepted key-down, then its characters into the typed line, then the keyboard's
    // verdict, as the window runs them.
    TextLineEngine::Change Type(const QString& chars, int keyCode = 0)
    {
        // The key's code as a standard keyboard gives it; 0xBA stands for any punctuation key.
        int code = keyCode;
        if (!code && !chars.isEmpty())
            code = chars[0] == QLatin1Char(' ') ? Vk::Space : chars[0].isLetterOrNumber() ? chars[0].toUpper().unicode() : 0xBA;
        lastKey = engine.FilterKeyDown(code, 0);
        TextLineEngine::Change c;
        if (lastKey.bUnlock) {
            typed += lastKey.bEnterAsSpace ? QStringLiteral(" ") : chars;
            c = engine.TypedTextChanged(typed, TenPerChar, lineWidth);
            if (c.bNewLine)
                typed.clear();
        }
        lastBooked = engine.KeyChecked();
        return c;
    }
    TextLineEngine::Change Backspace()
    {
        int code = Vk::Back;
        engine.FilterKeyDown(code, 0);
        typed.chop(1);
        TextLineEngine::Change c = engine.TypedTextChanged(typed, TenPerChar, lineWidth);
        lastBooked = engine.KeyChecked();
        return c;
    }

    double now = 100;
    DrillClock clock;
    TextLineEngine engine{clock};
    QString typed;
    int lineWidth = 60;
    TextLineEngine::KeyDown lastKey;
    bool lastBooked = false;
};

TEST(TextLineBuild, WordsFitTheWidthAndAnOverWideWordStandsAlone)
{
    struct Case {
        const char* name;
        QStringList words;
        int width;
        QStringList lines;
    };
    const QString wide(100, QLatin1Char('w'));
    const Case cases[] = {
        {"two words fit exactly", {"ab", "cd", "ef"}, 60, {"ab cd ", "ef "}},
        {"one pixel short", {"ab", "cd", "ef"}, 59, {"ab ", "cd ", "ef "}},
        {"the over-wide word alone, first or later",
         {"ab", wide, "cd", "ef"}, 60, {"ab ", wide + " ", "cd ef "}},
        {"an over-wide word as the first word", {wide, "ab"}, 858, {wide + " ", "ab "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        int index = 0;
        while (index < c.words.size())
            lines << TextLineEngine::BuildWordLine(c.words, index, TenPerChar, c.width);
        EXPECT_EQ(lines, c.lines);
        for (const QString& line : lines)
            EXPECT_TRUE(line.endsWith(QLatin1Char(' ')) && !line.endsWith(QStringLiteral("  ")));
        EXPECT_EQ(TextLineEngine::BuildWordLine(c.words, index, TenPerChar, c.width), QString());
    }
}

TEST_F(TextLineEngineTest, WordIndexAtTheCaretOfAbCd)
{
    // "ab cd " then "ef ": a word counts as passed once its space is typed.
    Start({"ab", "cd", "ef"});
    ASSERT_EQ(engine.PromptLine, QStringLiteral("ab cd "));
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}};
    for (const auto& [pos, word] : cases) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(engine.GetWordIndexAt(pos), word);
    }
    // On the lesson's last line, the line complete gives the word count.
    Start({"ab", "cd"});
    EXPECT_EQ(engine.GetWordIndexAt(6), 2);
    // A lesson started further on counts from its own line.
    Start({"ab", "cd", "ef", "gh"}, 2);
    EXPECT_EQ(engine.PromptLine, QStringLiteral("ef gh "));
    EXPECT_EQ(engine.GetWordIndexAt(0), 2);
    EXPECT_EQ(engine.GetWordIndexAt(4), 3);
}

TEST_F(TextLineEngineTest, SavedIndexOutsideTheLessonStartsAtWordZero)
{
    for (const int saved : {-1, 3, 99}) {
        SCOPED_TRACE(saved);
        Start({"ab", "cd", "ef"}, saved);
        EXPECT_EQ(engine.LineStartIndex, 0);
        EXPECT_EQ(engine.StartWordIndex, 0);
    }
    TextLineEngine empty(clock);
    EXPECT_EQ(empty.SavedIndex(), 0);
}

TEST_F(TextLineEngineTest, KeyFilter)
{
    struct Case {
        const char* name;
        bool lesson;
        bool running;
        int code;
        int shift;
        int codeAfter;
        bool pressKey;
        bool unlock;
        bool runningAfter;
        const char* hint;  // nullptr: unchanged
    };
    const char* const suggested = "Input by the current key suggested";
    const char* const suspended = "Suspended by PAUSE/BREAK";
    const Case cases[] = {
        {"no lesson: a letter", false, false, 'A', 0, 0, false, false, false, nullptr},
        {"no lesson: Backspace", false, false, Vk::Back, 0, 0, false, false, false, nullptr},
        {"Insert", true, false, Vk::Insert, 0, 0, false, false, false, nullptr},
        {"Shift+Insert", true, false, Vk::Insert, ShiftMask, 0, false, false, false, nullptr},
        {"Delete", true, true, Vk::Delete, 0, 0, false, false, true, nullptr},
        {"Tab", true, false, Vk::Tab, 0, 0, false, false, false, nullptr},
        {"Page Up", true, false, Vk::PageUp, 0, 0, false, false, false, nullptr},
        {"Home", true, false, Vk::Home, 0, 0, false, false, false, nullptr},
        {"Left", true, false, Vk::Left, 0, 0, false, false, false, nullptr},
        {"Down", true, true, Vk::Down, 0, 0, false, false, true, nullptr},
        {"Ctrl+V", true, false, 'V', CtrlMask, 0, false, false, false, nullptr},
        {"Ctrl+Z while running", true, true, 'Z', CtrlMask, 0, false, false, true, nullptr},
        {"input method", true, false, Vk::ProcessKey, 0, 0, false, false, false, "Please switch to English input"},
        {"a letter starts the clock", true, false, 'A', 0, 'A', true, true, true, suggested},
        {"Backspace starts the clock", true, false, Vk::Back, 0, Vk::Back, true, true, true, suggested},
        {"a lone Shift starts the clock", true, false, Vk::Shift, ShiftMask, Vk::Shift, true, true, true, suggested},
        {"Pause while stopped starts it", true, false, Vk::Pause, 0, Vk::Pause, true, true, true, suggested},
        {"a letter while running", true, true, 'A', 0, 'A', true, true, true, suspended},
        {"Pause while running stops it", true, true, Vk::Pause, 0, Vk::Pause, false, false, false, suggested},
        {"Enter not at the trailing space", true, true, Vk::Return, 0, Vk::Return, true, true, true, suspended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrillClock caseClock;
        TextLineEngine e(caseClock);
        if (c.lesson) {
            e.SetWords({"ab", "cd"});
            e.StartAt(0);
            e.ShowWordLine(TenPerChar, 60);
        }
        if (c.running)
            caseClock.Start();
        int code = c.code;
        const TextLineEngine::KeyDown k = e.FilterKeyDown(code, c.shift);
        EXPECT_EQ(code, c.codeAfter);
        EXPECT_EQ(k.bPressKey, c.pressKey);
        EXPECT_EQ(k.bUnlock, c.unlock);
        EXPECT_EQ(caseClock.ClockRunning, c.runningAfter);
        EXPECT_EQ(k.bHint, c.hint != nullptr);
        if (c.hint) {
            EXPECT_EQ(k.strHint, QString::fromLatin1(c.hint));
        }
        EXPECT_FALSE(k.bEnterAsSpace);
    }
}

TEST_F(TextLineEngineTest, EnterIsSpaceAtTheTrailingSpaceOnly)
{
    Start({"ab", "cd", "ef"});
    int code = Vk::Return;
    EXPECT_FALSE(engine.FilterKeyDown(code, 0).bEnterAsSpace);
    EXPECT_EQ(code, Vk::Return);
    Type("a");
    Type("b");
    Type(" ");
    Type("c");
    Type("d");
    ASSERT_EQ(engine.CurrentPos, 5);
    code = Vk::Return;
    EXPECT_TRUE(engine.FilterKeyDown(code, 0).bEnterAsSpace);
    EXPECT_EQ(code, Vk::Space);
    // Typed as the space, it is right and completes the line.
    const TextLineEngine::Change c = Type("\r", Vk::Return);
    EXPECT_TRUE(c.bJudged && c.bRight && c.bNewLine);
    EXPECT_EQ(engine.RightCount, 6);
    EXPECT_EQ(engine.PromptLine, QStringLiteral("ef "));
}

TEST_F(TextLineEngineTest, InputMethodKeyPlaysTheErrorUnlessSilent)
{
    for (const int mode : {0, 1, 2, 7}) {
        SCOPED_TRACE(mode);
        Start({"ab"});
        engine.SoundMode = mode;
        int code = Vk::ProcessKey;
        EXPECT_EQ(engine.FilterKeyDown(code, 0).bErrorSound, mode != 0);
        EXPECT_EQ(code, 0);
    }
}

TEST_F(TextLineEngineTest, InputMethodNameAfterCtrlShiftOrCtrlSpace)
{
    Start({"ab"});
    const QString name = QStringLiteral("Pinyin");
    for (const int key : {Vk::Shift, Vk::Space}) {
        int code = key;
        engine.FilterKeyDown(code, CtrlMask);
        EXPECT_EQ(engine.ImeHintAfterKeyUp(name), QStringLiteral("The current input methodPinyin"));
        EXPECT_EQ(engine.ImeHintAfterKeyUp(QString()), QString());
        // Any key without Ctrl that passes the first two steps clears it.
        code = 'A';
        engine.FilterKeyDown(code, 0);
        EXPECT_EQ(engine.ImeHintAfterKeyUp(name), QString());
    }
    int code = 'C';
    engine.FilterKeyDown(code, CtrlMask);
    EXPECT_EQ(engine.ImeHintAfterKeyUp(name), QString());
}

TEST_F(TextLineEngineTest, JudgingIsExactAndSoundsFollowTheMode)
{
    struct Case {
        int mode;
        const char* typed;
        bool right;
        TextLineEngine::Sound sound;
    };
    using S = TextLineEngine::Sound;
    const Case cases[] = {
        {0, "A", true, S::None},  {0, "a", false, S::None},  {1, "A", true, S::Type},
        {1, "a", false, S::Error}, {2, "A", true, S::Note},  {2, "b", false, S::Error},
        {7, "A", true, S::None},  {7, "a", false, S::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.typed);
        typed.clear();
        Start({"Ab"});
        engine.SoundMode = c.mode;
        const TextLineEngine::Change ch = Type(QString::fromLatin1(c.typed));
        EXPECT_TRUE(ch.bJudged);
        EXPECT_EQ(ch.bRight, c.right);
        EXPECT_EQ(ch.sound, c.sound);
        if (c.sound == S::Note) {
            EXPECT_EQ(ch.nNoteCode, 'A');
        }
        EXPECT_EQ(engine.InputMarks, std::vector<Mark>{c.right ? Mark::Right : Mark::Wrong});
        EXPECT_EQ(engine.PromptMarks[0], c.right ? Mark::Right : Mark::Wrong);
        EXPECT_EQ(engine.MarkerPos, 1);
        EXPECT_EQ(engine.CurrentKey, QStringLiteral("b"));
        EXPECT_EQ(engine.KeyCount, 1);
        EXPECT_EQ(engine.RightCount, c.right ? 1 : 0);
    }
}

TEST_F(TextLineEngineTest, BackspaceRestoresTheMarkerAndBooksNothing)
{
    Start({"ab", "cd"});
    Type("a");
    Type("x");  // wrong where "b" was expected
    EXPECT_TRUE(lastBooked);
    EXPECT_EQ(engine.MistakeCount.Count('b'), 1);
    const TextLineEngine::Change c = Backspace();
    EXPECT_TRUE(c.bHandled);
    EXPECT_FALSE(c.bJudged);
    EXPECT_FALSE(lastBooked);
    EXPECT_EQ(engine.CurrentPos, 1);
    EXPECT_EQ(engine.MarkerPos, 1);
    EXPECT_EQ(engine.CurrentKey, QStringLiteral("b"));
    EXPECT_EQ(engine.PromptMarks[1], Mark::Untyped);
    EXPECT_EQ(engine.PromptMarks[0], Mark::Right);
    EXPECT_EQ(engine.InputMarks.size(), 1u);
    EXPECT_EQ(engine.KeyCount, 2);
    EXPECT_EQ(engine.RightCount, 1);
    // Backspace at the start of the line changes nothing and books nothing.
    Backspace();
    Backspace();
    EXPECT_EQ(engine.CurrentPos, 0);
    EXPECT_EQ(engine.MarkerPos, 0);
    EXPECT_EQ(engine.MistakeCount.Count('a'), 0);
    EXPECT_EQ(engine.MistakeCount.Count('b'), 1);
}

TEST_F(TextLineEngineTest, AMistakeIsBookedOnTheCharacterJudged)
{
    // Wrong at the trailing space books nothing (a space), not the next line's first "c".
    Start({"ab", "cd"}, 0, 30);
    Type("a");
    Type("b");
    const TextLineEngine::Change c = Type("x");
    EXPECT_TRUE(c.bNewLine);
    EXPECT_FALSE(c.bRight);
    EXPECT_FALSE(lastBooked);
    EXPECT_TRUE(engine.MistakeCount.IsEmpty());
    EXPECT_EQ(engine.PromptLine, QStringLiteral("cd "));
    // Wrong on a line's last letter is booked on that letter.
    Type("c");
    Type("x");
    EXPECT_TRUE(lastBooked);
    EXPECT_EQ(engine.MistakeCount.Count('d'), 1);
    EXPECT_EQ(engine.MistakeCount.Count('c'), 0);
    // A key that types nothing books nothing.
    Type(QString(), Vk::Shift);
    EXPECT_FALSE(lastBooked);
}

TEST_F(TextLineEngineTest, TheLastLineEndsTheLessonEvenWhenWrong)
{
    Start({"ab"});
    Type("a");
    Type("x");
    now += 5;
    const TextLineEngine::Change c = Type("!");
    EXPECT_TRUE(c.bLessonDone);
    EXPECT_FALSE(c.bRight);
    EXPECT_FALSE(clock.ClockRunning);
    EXPECT_DOUBLE_EQ(clock.ElapsedTime, 5);
    EXPECT_EQ(engine.SavedIndex(), 1);
    EXPECT_EQ(engine.MarkerPos, -1);
    // Mistakes survive a restart.
    engine.Restart();
    EXPECT_EQ(engine.MistakeCount.Count('b'), 1);
    EXPECT_EQ(engine.KeyCount, 0);
    EXPECT_EQ(engine.WordIndex, 0);
    EXPECT_FALSE(clock.ClockRunning);
    EXPECT_DOUBLE_EQ(clock.ElapsedTime, 0);
}

TEST_F(TextLineEngineTest, OwnChangesAndAStoppedClockAreIgnored)
{
    Start({"ab", "cd"});
    // The window empties the line: same length as typed so far.
    EXPECT_FALSE(engine.TypedTextChanged(QString(), TenPerChar, lineWidth).bHandled);
    // No clock: a change that did not come through the filter.
    EXPECT_FALSE(engine.TypedTextChanged(QStringLiteral("a"), TenPerChar, lineWidth).bHandled);
    EXPECT_EQ(engine.KeyCount, 0);
    // Several characters at once: only the first is judged, the position goes to the end.
    int code = 'A';
    engine.FilterKeyDown(code, 0);
    const TextLineEngine::Change c = engine.TypedTextChanged(QStringLiteral("xb"), TenPerChar, lineWidth);
    EXPECT_TRUE(c.bJudged);
    EXPECT_FALSE(c.bRight);
    EXPECT_EQ(engine.KeyCount, 1);
    EXPECT_EQ(engine.CurrentPos, 2);
    EXPECT_EQ(engine.CurrentKey, QStringLiteral(" "));
}

TEST_F(TextLineEngineTest, StatusInWordsPerMinute)
{
    Start({"ab", "cd", "ef", "gh"}, 0, 120);
    Type("a");
    now += 10;
    EXPECT_EQ(engine.ComputeStatus().nSpeed, 0);  // the first word not passed yet
    EXPECT_EQ(engine.ComputeStatus().nSeconds, 10);
    Type("b");
    Type(" ");
    Type("x");
    Type("d");
    Type(" ");
    now += 20;  // 30 s, two words passed
    TextLineEngine::Status s = engine.ComputeStatus();
    EXPECT_EQ(s.nSeconds, 30);
    EXPECT_EQ(s.nSpeed, 4);
    EXPECT_TRUE(s.bAccuracy);
    EXPECT_EQ(s.nAccuracy, 83);  // 5 of 6
    // The speed counts from where the run began; seconds are at least 1.
    Start({"ab", "cd", "ef", "gh"}, 2, 120);
    Type("e");
    s = engine.ComputeStatus();
    EXPECT_EQ(s.nSeconds, 1);
    EXPECT_EQ(s.nSpeed, 0);
}

// The word drill's rules: the same filter and judging, but no hints, no input-method name,
// Enter typed as itself (the line box types nothing for it) and nothing booked.
TEST(TextLineWordRules, NoHintsNoEnterAsSpaceNoMistakes)
{
    double now = 100;
    SetTestClock([&now] { return now; });
    DrillClock clock;
    TextLineEngine::Rules rules;
    rules.bHints = false;
    rules.bEnterAsSpace = false;
    rules.bMistakes = false;
    TextLineEngine engine{clock, rules};
    engine.SetWords({"ab", "cd"});
    engine.StartAt(0);
    engine.ShowWordLine(TenPerChar, 30);
    ASSERT_EQ(engine.PromptLine, QStringLiteral("ab "));

    struct Case {
        int code;
        int shift;
        int codeAfter;
        bool unlock;
        bool errorSound;
    };
    const Case cases[] = {
        {Vk::ProcessKey, 0, 0, false, true},  // refused with the error sound alone
        {Vk::Space, CtrlMask, 0, false, false},
        {Vk::Shift, CtrlMask, 0, false, false},
        {Vk::PageDown, 0, 0, false, false},
        {'A', 0, 'A', true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        int code = c.code;
        const TextLineEngine::KeyDown k = engine.FilterKeyDown(code, c.shift);
        EXPECT_EQ(code, c.codeAfter);
        EXPECT_EQ(k.bUnlock, c.unlock);
        EXPECT_EQ(k.bErrorSound, c.errorSound);
        EXPECT_FALSE(k.bHint);
        EXPECT_FALSE(engine.ImeToggleSeen);
    }
    // A wrong character books nothing; Enter at the trailing blank stays Enter.
    EXPECT_TRUE(engine.TypedTextChanged(QStringLiteral("x"), TenPerChar, 30).bJudged);
    EXPECT_FALSE(engine.KeyChecked());
    engine.TypedTextChanged(QStringLiteral("xb"), TenPerChar, 30);
    int code = Vk::Return;
    const TextLineEngine::KeyDown enter = engine.FilterKeyDown(code, 0);
    EXPECT_EQ(code, Vk::Return);
    EXPECT_FALSE(enter.bEnterAsSpace);
    EXPECT_TRUE(enter.bPressKey);
    for (int c = MistakeCountTable::kFirstCode; c <= MistakeCountTable::kLastCode; ++c)
        EXPECT_EQ(engine.MistakeCount.Count(c), 0);
    SetTestClock({});
}

}  // namespace
