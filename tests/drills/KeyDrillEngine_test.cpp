// The typing logic of the junior key drill and the number-pad drill, driven without a window:
// the key-down filter, judging, sounds, the end of a lesson, mistake booking and the status.
#include "drills/keys/KeyDrillEngine.h"

#include "platform/clock.h"
#include "platform/keys.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Action = KeyDrillEngine::KeyDownAction;
using Pad = KeyDrillEngine::Pad;

// Fixture that runs the engine on a lesson file written to a temporary install, with time read
// from m_now instead of the real clock. Tests get an engine from Drill, feed it keys through Type
// or TypeText, and advance m_now by hand, so durations are exact and nothing sleeps.
class KeyDrillEngineTest : public ::testing::Test {
protected:
    // The lambda captures the fixture and reads m_now on every call, so changing m_now takes
    // effect at once, also for a clock that is already running.
    void SetUp() override { SetTestClock([this] { return m_now; }); }
    // The installed lambda points into this fixture, so it has to be replaced before the fixture
    // is destroyed.
    void TearDown() override { SetTestClock({}); }

    // An engine on a lesson of the given lines (the title comes first).
    std::unique_ptr<KeyDrillEngine> Drill(Pad pad, const QByteArray& lesson, int soundMode = 1, int index = 0)
    {
        // A second call to Drill in the same test replaces the install, and the previous engine's
        // lesson file goes with it. Tests that build several engines therefore work only with the
        // newest one.
        m_install = std::make_unique<TempInstall>(
            std::initializer_list<std::pair<QString, QByteArray>>{{"lesson.txt", lesson}});
        // The clock member is reused by successive engines, so it is reset here. Otherwise a table
        // case could begin with the running state or elapsed time of the case before it.
        m_clock = DrillClock();
        auto drill = std::make_unique<KeyDrillEngine>(pad, m_clock);
        KeyTrainSetting setting;
        setting.m_strLessonFile = m_install->Path("lesson.txt");
        setting.m_nIndex = index;
        setting.m_nSoundMode = soundMode;
        // The order matters: the setting supplies LessonFile, InitKeyData reads the items from
        // that path, and StartLesson then needs those items to pick the starting one.
        drill->LoadKeyTrainSetting(setting);
        drill->InitKeyData(drill->LessonFile);
        drill->StartLesson();
        return drill;
    }

    // A key as the window hands it over: key-down, then the character it types, if any.
    static KeyDrillEngine::JudgeOutcome Type(KeyDrillEngine& drill, int keyCode, char typed, int shift = 0)
    {
        // The key-down must come first, because its verdict decides whether the following
        // character is judged. Its own outcome is dropped here; tests that check the filter call
        // KeyDown directly.
        drill.KeyDown(keyCode, shift);
        return drill.KeyPress(typed);
    }
    static void TypeText(KeyDrillEngine& drill, const char* text)
    {
        // The upper-case character doubles as the key code, as 'a' gives 'A'. That holds for
        // letters, but keys such as those of the keypad have codes of their own and need Type with
        // an explicit code.
        for (const char* c = text; *c; ++c)
            Type(drill, QChar(*c).toUpper().unicode(), *c);
    }

    // Seconds. Tests add to it or set it relative to the clock's StartTime, so the initial value
    // carries no meaning.
    double m_now = 5000;
    DrillClock m_clock;
    std::unique_ptr<TempInstall> m_install;
};

}  // namespace

// Each row sends one key-down to a fresh engine. The rows fix the order of the checks: help and
// closing, then the missing lesson, then swallowed keys, then the clock, and last the pad's own
// filter. That is why a letter on the pad is swallowed and yet leaves the clock running. A key
// that starts the clock shows kHintSuggested, while one that finds it running shows
// kHintSuspended.
TEST_F(KeyDrillEngineTest, KeyDownFilterInItsOrder)
{
    struct Case {
        const char* name;
        Pad pad;
        bool lesson;
        bool running;
        int code;
        int shift;
        Action action;
        QString hint;        // "" leaves the hint line
        bool runningAfter;
    };
    const QString none;
    const Case cases[] = {
        // Help and leaving come first, whatever the lesson and the clock.
        {"F1, stopped clock stays stopped", Pad::Standard, true, false, Vk::F1, 0, Action::Help, none, false},
        {"F1, running clock untouched", Pad::Standard, true, true, Vk::F1, 0, Action::Help, none, true},
        {"F1 without a lesson", Pad::Standard, false, false, Vk::F1, 0, Action::Help, none, false},
        {"Alt+F4 without a lesson", Pad::Standard, false, false, Vk::F4, AltMask, Action::Close, none, false},
        {"Alt+F4 leaves the clock", Pad::Numpad, true, false, Vk::F4, AltMask, Action::Close, none, false},
        {"F4 alone is a key", Pad::Standard, true, false, Vk::F4, 0, Action::PressKey, kHintSuggested, true},
        {"no lesson swallows keys", Pad::Standard, false, false, 'A', 0, Action::Swallow, none, false},
        {"Insert", Pad::Standard, true, false, Vk::Insert, 0, Action::Swallow, none, false},
        {"Delete", Pad::Standard, true, true, Vk::Delete, 0, Action::Swallow, none, true},
        {"Tab", Pad::Standard, true, false, Vk::Tab, 0, Action::Swallow, none, false},
        {"Page Up", Pad::Standard, true, false, Vk::PageUp, 0, Action::Swallow, none, false},
        {"Down arrow", Pad::Numpad, true, false, Vk::Down, 0, Action::Swallow, none, false},
        {"Ctrl+A", Pad::Standard, true, false, 'A', CtrlMask, Action::Swallow, none, false},
        {"Ctrl+Space", Pad::Standard, true, true, Vk::Space, CtrlMask, Action::Swallow, none, true},
        {"Ctrl+Shift", Pad::Standard, true, false, Vk::Shift, CtrlMask | ShiftMask, Action::Swallow, none, false},
        {"input method key", Pad::Standard, true, false, Vk::ProcessKey, 0, Action::Swallow, kHintSwitchInput, false},
        {"Pause while stopped starts the clock", Pad::Standard, true, false, Vk::Pause, 0, Action::PressKey,
         kHintSuggested, true},
        {"Pause while running stops it", Pad::Standard, true, true, Vk::Pause, 0, Action::Pause, kHintSuggested, false},
        {"Shift alone starts the clock", Pad::Standard, true, false, Vk::Shift, ShiftMask, Action::PressKey,
         kHintSuggested, true},
        {"a key while running", Pad::Standard, true, true, 'A', 0, Action::PressKey, kHintSuspended, true},
        {"keypad digit", Pad::Numpad, true, false, Vk::Numpad0 + 5, 0, Action::PressKey, kHintSuggested, true},
        {"keypad divide", Pad::Numpad, true, true, Vk::Divide, 0, Action::PressKey, kHintSuspended, true},
        {"letter on the pad starts the clock only", Pad::Numpad, true, false, 'A', 0, Action::Swallow,
         kHintSuggested, true},
        {"main-row digit on the pad", Pad::Numpad, true, true, '5', 0, Action::Swallow, kHintSuspended, true},
        {"keypad Enter is swallowed", Pad::Numpad, true, false, Vk::Return, 0, Action::Swallow, kHintSuggested, true},
        {"Pause on the pad while running", Pad::Numpad, true, true, Vk::Pause, 0, Action::Pause, kHintSuggested, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file with only a title line gives a lesson without items. The other text has letters
        // and digits, so one lesson serves both pads.
        auto drill = Drill(c.pad, c.lesson ? QByteArray("T\r\nab 45\r\n") : QByteArray("T\r\n"));
        if (c.running)
            drill->Clock().Start();
        // No KeyPress follows, so the clock, hint and sound checked below come from the key-down
        // alone.
        const KeyDrillEngine::KeyDownOutcome out = drill->KeyDown(c.code, c.shift);
        EXPECT_EQ(out.action, c.action);
        EXPECT_EQ(out.strHint, c.hint);
        EXPECT_EQ(drill->Clock().ClockRunning, c.runningAfter);
        // These engines run in sound mode 1, where the input method key is refused audibly. Other
        // swallowed keys stay silent, and the sound of a pressed key waits until its character is
        // judged.
        EXPECT_EQ(out.sound, c.code == Vk::ProcessKey ? KeySound::Error : KeySound::None);
    }
}

// Mode 0 silences everything. In the other modes listed, errors sound the same and only the sound
// of a right key varies, so an unknown mode loses that sound but keeps the error.
TEST_F(KeyDrillEngineTest, SoundsPerSoundMode)
{
    struct Case {
        int mode;
        KeySound right;
        KeySound wrong;
        KeySound inputMethod;
    };
    const Case cases[] = {
        {0, KeySound::None, KeySound::None, KeySound::None},
        {1, KeySound::Click, KeySound::Error, KeySound::Error},
        {2, KeySound::Note, KeySound::Error, KeySound::Error},
        {7, KeySound::None, KeySound::Error, KeySound::Error},  // an unknown mode from the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto drill = Drill(Pad::Standard, "T\r\nabc\r\n", c.mode);
        // The refusal covers the character that follows this key-down, and it ends with the next
        // accepted key: the same 'a' is judged right just below.
        const KeyDrillEngine::KeyDownOutcome ime = drill->KeyDown(Vk::ProcessKey, 0);
        EXPECT_EQ(ime.sound, c.inputMethod);
        EXPECT_EQ(ime.strHint, kHintSwitchInput);
        EXPECT_FALSE(drill->KeyPress('a').bJudged) << "what an input method typed is not judged";

        const KeyDrillEngine::JudgeOutcome right = Type(*drill, 'A', 'a');
        EXPECT_TRUE(right.bRight);
        EXPECT_EQ(right.sound, c.right);
        // The right 'a' has moved the lesson on, so this miss falls on "b".
        const KeyDrillEngine::JudgeOutcome wrong = Type(*drill, 'X', 'x');
        EXPECT_FALSE(wrong.bRight);
        EXPECT_EQ(wrong.sound, c.wrong);
        // A miss puts kHintSuggested back, although the key-down just before it found the clock
        // running.
        EXPECT_EQ(wrong.strHint, kHintSuggested);
    }
}

TEST_F(KeyDrillEngineTest, JudgingLettersInEitherCaseOtherCharactersExactly)
{
    struct Case {
        const char* item;
        char typed;
        bool right;
    };
    // Pairs such as ";" and ":" share a key on a US keyboard and differ only by Shift. They still
    // count as wrong, because only letters are compared without regard to case.
    const Case cases[] = {
        {"a", 'a', true}, {"a", 'A', true}, {"A", 'a', true}, {"A", 'A', true}, {"a", 's', false},
        {";", ';', true}, {";", ':', false}, {"1", '!', false}, {"[", '{', false}, {"/", '?', false},
        {"=", '+', false}, {"'", '"', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " typed " + c.typed);
        // The added "b" keeps a right answer inside the item. With a single character the lesson
        // would end, and the position and next key could not be checked.
        auto drill = Drill(Pad::Standard, QByteArray("T\r\n") + c.item + "b\r\n");
        // The key code is 'K' in each case whatever the character, which shows that the verdict
        // rests on the typed character and not on the key.
        const KeyDrillEngine::JudgeOutcome out = Type(*drill, 'K', c.typed);
        EXPECT_TRUE(out.bJudged);
        EXPECT_EQ(out.bRight, c.right);
        // A wrong key counts too, while RightCount and the position move only on a right one, so
        // the same character stays due after a miss.
        EXPECT_EQ(drill->KeyCount, 1);
        EXPECT_EQ(drill->RightCount, c.right ? 1 : 0);
        EXPECT_EQ(drill->CurrentPos, c.right ? 1 : 0);
        EXPECT_EQ(drill->CurrentKey, c.right ? QStringLiteral("b") : QString::fromLatin1(c.item));
    }
}

// Each refusal is checked through KeyPress, since a toolkit may deliver a character even for a
// key-down the engine turned away. A refused character must not touch KeyCount or CurrentPos.
TEST_F(KeyDrillEngineTest, SwallowedKeysAndMissingLessonJudgeNothing)
{
    auto drill = Drill(Pad::Standard, "T\r\nab\r\n");
    // Keys the filter swallows never reach judging, even when the toolkit hands on a character.
    for (int code : {Vk::Tab, Vk::ProcessKey}) {
        drill->KeyDown(code, 0);
        EXPECT_FALSE(drill->KeyPress('a').bJudged) << code;
    }
    drill->KeyDown('A', CtrlMask);
    // Character 1 is the control code that Ctrl+A produces.
    EXPECT_FALSE(drill->KeyPress(1).bJudged);
    // The clock has to be running for Pause to pause. On a stopped clock the same key is passed on
    // as an ordinary press and starts it.
    drill->Clock().Start();
    drill->KeyDown(Vk::Pause, 0);
    EXPECT_FALSE(drill->KeyPress('a').bJudged);
    EXPECT_EQ(drill->KeyCount, 0);
    EXPECT_EQ(drill->CurrentPos, 0);

    auto pad = Drill(Pad::Numpad, "T\r\n55\r\n");
    pad->KeyDown('5', 0);  // the main-row 5 is not the keypad's
    EXPECT_FALSE(pad->KeyPress('5').bJudged);
    // The same character from the keypad's own key is judged, and the first "5" is still due
    // because the refused one moved nothing.
    EXPECT_TRUE(Type(*pad, Vk::Numpad0 + 5, '5').bRight);

    auto empty = Drill(Pad::Standard, "Title only\r\n");
    EXPECT_EQ(empty->ItemCount(), 0);
    EXPECT_FALSE(empty->KeyPress('a').bJudged) << "no lesson: refused even without a key-down";
    EXPECT_EQ(empty->KeyCount, 0);
}

// Spaces separate items, so "ab c" is the item "ab" followed by "c". The test goes through the end
// of an item, the end of the lesson, further typing after the end, and a restart.
TEST_F(KeyDrillEngineTest, ItemsAdvanceAndTheLessonEnds)
{
    auto drill = Drill(Pad::Standard, "T\r\nab c\r\n", 1);
    EXPECT_EQ(drill->CurrentItem, QStringLiteral("ab"));
    EXPECT_EQ(drill->PromptCount(), 2);
    Type(*drill, 'A', 'a');
    const KeyDrillEngine::JudgeOutcome endOfItem = Type(*drill, 'B', 'b');
    // bNewItem and bLessonDone mark different ends: finishing "ab" reports a new item and still
    // clicks, while finishing "c" reports only the end of the lesson.
    EXPECT_TRUE(endOfItem.bNewItem);
    EXPECT_EQ(endOfItem.sound, KeySound::Click);
    EXPECT_EQ(drill->ItemIndex, 1);
    EXPECT_EQ(drill->CurrentItem, QStringLiteral("c"));
    EXPECT_EQ(drill->CurrentPos, 0);
    EXPECT_EQ(drill->CurrentKey, QStringLiteral("c"));

    // The clock started with the first key, so moving time before the last one gives an elapsed
    // time of exactly 10. That shows the end of the lesson stops the clock without clearing it.
    m_now += 10;
    const KeyDrillEngine::JudgeOutcome last = Type(*drill, 'C', 'c');
    EXPECT_TRUE(last.bLessonDone);
    EXPECT_EQ(last.sound, KeySound::None) << "the last key of a lesson plays no sound";
    EXPECT_FALSE(last.bNewItem);
    EXPECT_FALSE(drill->Clock().ClockRunning);
    EXPECT_DOUBLE_EQ(drill->Clock().ElapsedTime, 10);
    EXPECT_EQ(drill->Progress, 100);
    // After the end the index equals the number of items, one past the last valid one, so code
    // that looks up an item by ItemIndex must allow for this state.
    EXPECT_EQ(drill->ItemIndex, 2);
    EXPECT_EQ(drill->KeyCount, 3);

    // The chooser was cancelled: the finished lesson stays, and the next character asks again
    // without pushing the position or the progress on.
    for (char typed : {'c', 'x'}) {
        const KeyDrillEngine::JudgeOutcome again = Type(*drill, QChar(typed).toUpper().unicode(), typed);
        EXPECT_TRUE(again.bLessonDone);
        EXPECT_EQ(again.sound, KeySound::None);
        EXPECT_FALSE(drill->Clock().ClockRunning);
        EXPECT_EQ(drill->ItemIndex, 2);
        EXPECT_EQ(drill->KeyCount, 3);
        // The status is recalculated here to show that Progress stays at 100 when it is derived
        // anew, not merely left over from the last key.
        drill->UpdateStatus();
        EXPECT_EQ(drill->Progress, 100);
        int index = 0, count = 0;
        drill->GetProgress(index, count);
        EXPECT_EQ(index, count);
    }

    // No restarts the lesson: counts and clock at zero, mistakes kept.
    drill->MistakeCount.AddMistake(QChar('c'));
    // Mistakes outlive a restart because they belong to the whole stay in the drill: the window
    // saves them when it is left, including those made before the lesson was started again.
    drill->RestartKeyTrain();
    EXPECT_EQ(drill->ItemIndex, 0);
    EXPECT_EQ(drill->CurrentItem, QStringLiteral("ab"));
    EXPECT_EQ(drill->CurrentKey, QStringLiteral("a"));
    EXPECT_EQ(drill->KeyCount, 0);
    EXPECT_EQ(drill->RightCount, 0);
    EXPECT_FALSE(drill->Clock().ClockRunning);
    EXPECT_DOUBLE_EQ(drill->Clock().Seconds(), 0);
    EXPECT_EQ(drill->MistakeCount.Count('c'), 1);
}

TEST_F(KeyDrillEngineTest, SavedIndexOutsideTheLessonStartsAtItemZero)
{
    // Three items make 0 to 2 the valid range. A saved 3 equals the item count, the index a
    // finished lesson is left with, and it falls back to 0 like -1 and 99.
    for (const auto& [saved, start] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {2, 2}, {3, 0}, {99, 0}}) {
        SCOPED_TRACE(saved);
        auto drill = Drill(Pad::Standard, "T\r\naa bb cc\r\n", 1, saved);
        EXPECT_EQ(drill->ItemIndex, start);
        // The expected item is built from the index: start 2 gives 'a' + 2, which is 'c', twice,
        // so "cc".
        EXPECT_EQ(drill->CurrentItem, QString(2, QChar('a' + start)));
    }
}

// Judging and booking are separate steps. KeyPress decides right or wrong, and KeyChecked, called
// afterwards, books the miss on the expected character, so the test has to make both calls.
TEST_F(KeyDrillEngineTest, MistakesBookedOnTheExpectedPrintableCharacterOnly)
{
    struct Case {
        QByteArray item;
        int typedBefore;  // right characters typed first, so the miss falls on a later one
        int code;         // the character booked, 0 for none
    };
    // '!' and '~' are the first and last printable ASCII characters apart from the space, and they
    // are tried at the start of an item and, for '~', at its end too.
    const Case cases[] = {
        {"ab", 0, 'a'}, {"ab", 1, 'b'}, {"!x", 0, '!'}, {"~x", 0, '~'}, {"x~", 1, '~'},
        {"A", 0, 'A'},     // the item's own character, not the case the learner typed
        {"\xe4\xb8", 0, 0},  // a double-byte character of the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        auto drill = Drill(Pad::Standard, "T\r\n" + c.item + "\r\n");
        for (int i = 0; i < c.typedBefore; ++i) {
            // The right characters are taken from CurrentKey rather than written out, so a case
            // only has to say how many come before the miss.
            const QChar expected = drill->CurrentKey[0];
            Type(*drill, expected.toUpper().unicode(), static_cast<char>(expected.unicode()));
            EXPECT_TRUE(drill->KeyChecked(true));
        }
        Type(*drill, 'Q', '\x7f');  // nothing in these items is DEL
        EXPECT_TRUE(drill->KeyChecked(false)) << "the keyboard lights the expected key again";
        // The whole table is scanned, so a miss booked under a wrong code fails as well as one not
        // booked. With code 0 every count has to be zero.
        for (int code = MistakeCountTable::kFirstCode; code <= MistakeCountTable::kLastCode; ++code)
            EXPECT_EQ(drill->MistakeCount.Count(code), code == c.code ? 1 : 0) << code;
    }

    // A space expected and missed books nothing; a right press never books.
    auto spaced = Drill(Pad::Standard, "T\r\nab\r\n");
    // The expected key is set by hand because a lesson line is split at spaces, so typing through
    // a lesson never makes a space due.
    spaced->CurrentKey = QStringLiteral(" ");
    spaced->KeyChecked(false);
    spaced->CurrentKey = QStringLiteral("a");
    spaced->KeyChecked(true);
    EXPECT_TRUE(spaced->MistakeCount.IsEmpty());
}

// On the pad, KeyChecked returns whether the board has a key to light for the expected character,
// and it leaves the mistake table alone even after a miss.
TEST_F(KeyDrillEngineTest, NumberPadLightsOnlyKeypadCharactersAndBooksNothing)
{
    auto pad = Drill(Pad::Numpad, "T\r\nx5 5\r\n");
    EXPECT_FALSE(pad->LightsCurrentKey()) << "x is no keypad key";
    EXPECT_FALSE(pad->KeyChecked(false));
    // Letters are swallowed on the pad, so the "x" cannot be typed past. Position and key are set
    // together, as they must agree.
    pad->CurrentPos = 1;
    pad->CurrentKey = QStringLiteral("5");
    EXPECT_TRUE(pad->LightsCurrentKey());
    EXPECT_TRUE(pad->KeyChecked(false));
    EXPECT_TRUE(pad->MistakeCount.IsEmpty());

    for (const char* key : {"0", "1", "5", "9", "+", "-", "*", "/", "."})
        EXPECT_TRUE(IsKeypadCharacter(QString::fromLatin1(key))) << key;
    // "55" fails because exactly one character is asked for. The comma is no keypad character
    // either, although a comma in a lesson can still be judged right on the pad, as the next test
    // shows: lighting and judging follow separate rules.
    for (const char* key : {"", "a", "=", ",", "55", " "})
        EXPECT_FALSE(IsKeypadCharacter(QString::fromLatin1(key))) << key;
}

// Many layouts (German, Turkish...) make the keypad's decimal key type ",": on the number pad
// it is still the lesson's point, or lessons with "." could not be passed there. Only that key,
// only where "." is due, and only on the pad.
TEST_F(KeyDrillEngineTest, TheKeypadDecimalKeyIsThePadsPointOnEveryLayout)
{
    struct Case {
        const char* what;
        Pad pad;
        const char* item;
        int keyCode;
        char typed;
        bool right;
    };
    // The exception needs the pad, the decimal or separator key, and a due point together. The
    // rows drop one condition at a time, and the comma lesson shows that a plain match still wins.
    const Case cases[] = {
        {"pad: comma layout", Pad::Numpad, ".5", Vk::Decimal, ',', true},
        {"pad: dot layout", Pad::Numpad, ".5", Vk::Decimal, '.', true},
        {"pad: separator key", Pad::Numpad, ".5", Vk::Separator, ',', true},
        {"pad: a comma lesson keeps its comma", Pad::Numpad, ",5", Vk::Decimal, ',', true},
        {"pad: the decimal key is no digit", Pad::Numpad, "55", Vk::Decimal, ',', false},
        {"pad: a digit is no point", Pad::Numpad, ".5", Vk::Numpad0 + 5, '5', false},
        {"keyboard: judged by what it typed", Pad::Standard, ".5", Vk::Decimal, ',', false},
        {"keyboard: the main comma key", Pad::Standard, ".5", 188, ',', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto drill = Drill(c.pad, QByteArray("T\r\n") + c.item + "\r\n");
        const KeyDrillEngine::JudgeOutcome out = Type(*drill, c.keyCode, c.typed);
        EXPECT_TRUE(out.bJudged);
        EXPECT_EQ(out.bRight, c.right);
        EXPECT_EQ(drill->CurrentPos, c.right ? 1 : 0);
        // The next key judges by its own character again.
        const KeyDrillEngine::JudgeOutcome next = Type(*drill, Vk::Numpad0 + 5, ',');
        // The key code earns the exception, not the comma. After the row where a digit missed the
        // point, "." is still due, and a comma from the keypad's 5 is wrong.
        EXPECT_FALSE(next.bRight);
    }
}

// A strip is the part of the hands picture that shows one finger: x is its left edge in that
// picture and width its extent. The drill window draws it at HandX + x, and a width of 0 shows no
// finger.
TEST_F(KeyDrillEngineTest, FingerTables)
{
    struct Case {
        const char* key;
        int x, width;
    };
    const Case standard[] = {
        {"q", 0, 37},   {"~", 0, 37},   {"!", 0, 37},   {"w", 37, 33},  {"@", 37, 33},  {"e", 73, 42},
        {"5", 115, 45}, {"%", 115, 45}, {"b", 115, 45}, {"y", 365, 45}, {"&", 365, 45}, {"k", 410, 42},
        {"<", 410, 42}, {"o", 455, 36}, {">", 455, 36}, {"p", 488, 37}, {"/", 488, 37}, {"\\", 488, 37},
        {"|", 488, 37}, {"\"", 488, 37}, {" ", 160, 50}, {"\xe4", 0, 0},  {"", 0, 0},
    };
    for (const Case& c : standard) {
        const FingerStrip s = StandardFingerStrip(QString::fromLatin1(c.key));
        EXPECT_EQ(s.x, c.x) << c.key;
        EXPECT_EQ(s.width, c.width) << c.key;
    }
    // The pad has its own table, so a character may belong to another finger there: "/" is at 488
    // on the standard keyboard and at 410 here. The number-pad window subtracts 320 from x when it
    // places the strip.
    const Case keypad[] = {
        {"0", 320, 45}, {"7", 365, 45}, {"/", 410, 42}, {"8", 410, 42}, {".", 452, 36},
        {"*", 452, 36}, {"+", 488, 37}, {"-", 488, 37}, {"a", 0, 0},    {"=", 0, 0},
    };
    for (const Case& c : keypad) {
        const FingerStrip s = KeypadFingerStrip(QString::fromLatin1(c.key));
        EXPECT_EQ(s.x, c.x) << c.key;
        EXPECT_EQ(s.width, c.width) << c.key;
    }
}

TEST_F(KeyDrillEngineTest, StatusFigures)
{
    auto drill = Drill(Pad::Standard, "T\r\naaaa bbbb cccc dddd\r\n");
    // Shift alone starts the clock; until a character is typed the speed is 0 and the accuracy
    // label keeps its text.
    drill->KeyDown(Vk::Shift, ShiftMask);
    EXPECT_TRUE(drill->Clock().ClockRunning);
    // 0.4 seconds would round to 0, so the raised minimum of one second also keeps the speed from
    // being divided by zero.
    m_now += 0.4;
    KeyDrillEngine::StatusFigures f = drill->UpdateStatus();
    EXPECT_EQ(f.nSeconds, 1) << "at least one second";
    EXPECT_EQ(f.nSpeed, 0);
    // With no keys typed there is no ratio to show, and the flag tells the caller to leave the
    // label alone.
    EXPECT_FALSE(f.bAccuracy);

    // Four of these finish "aaaa" and the fifth begins "bbbb", so together with the miss below
    // KeyCount is 6 and RightCount 5.
    TypeText(*drill, "aaaab");  // five right
    Type(*drill, 'X', 'x');     // one wrong
    struct Step {
        double at;  // seconds since the clock started
        int seconds, speed;
    };
    // Six keys; the seconds rounded with a half to the even neighbour.
    const Step steps[] = {{2.5, 2, 180}, {3.5, 4, 90}, {4.49, 4, 90}, {0.5, 1, 360}, {59.5, 60, 6}};
    for (const Step& s : steps) {
        // Time is set from StartTime instead of being added up, so the steps do not depend on each
        // other and may go backwards, as from 4.49 to 0.5.
        m_now = drill->Clock().StartTime + s.at;
        f = drill->UpdateStatus();
        EXPECT_EQ(f.nSeconds, s.seconds) << s.at;
        // Speed is keys * 60 divided by the rounded seconds: at 2.5 the seconds become 2 and 6 *
        // 60 / 2 gives 180, while at 3.5 they become 4 and give 90.
        EXPECT_EQ(f.nSpeed, s.speed) << s.at;
        EXPECT_TRUE(f.bAccuracy);
        EXPECT_EQ(f.nAccuracy, 83) << "5 * 100 \\ 6";
    }
    // Only finished items count: one of four is 25, and the "b" already typed in the second item
    // adds nothing.
    EXPECT_EQ(drill->Progress, 25) << "item 1 of 4";

    // Paused time is not counted.
    drill->KeyDown(Vk::Pause, 0);
    // The last step left the clock at 59.5 seconds, which rounds to 60. The 100 seconds added
    // after the pause must not change that.
    m_now += 100;
    EXPECT_EQ(drill->UpdateStatus().nSeconds, 60);
}
