// The senior key drill window: what the learner sees and types, the keys it refuses, what it
// saves on leaving, and the lesson position it shares with the junior key drill.
#include "drills/keys/frmEn_KeyTrain_Advanced.h"

#include "drill_test_keys.h"
#include "drills/keys/DlgEn_KeyTrainSetting.h"
#include "standin_windows.h"

#include "drills/frame/drillmodules.h"
#include "drills/keys/DlgEn_KeyLesson.h"
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/sounds.h"
#include "platform/clock.h"
#include "platform/formregistry.h"
#include "platform/inputmethod.h"
#include "platform/keys.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/sound.h"
#include "users/IUserRecord.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// The path is relative to the install folder and uses forward slashes, while the drill saves the
// same file as g_strAppPath plus a path with backslashes. A drill opened with no saved file name
// reads this lesson.
const QString kLesson = QStringLiteral("Data/English/T_Character/Standard/00.txt");

// The title takes the first line and the words start on the second. With the title "Test lesson"
// and the lines "ab cd" and "ef", the file is "Test lesson", "ab cd" and "ef", each ended by a
// carriage return and line feed. An empty list leaves the title alone, which makes a lesson
// without words. Text goes through Latin-1, so lesson text must stay within it.
QByteArray LessonBytes(const QString& title, const QStringList& lines)
{
    return (QStringList{title} + lines).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// Each test writes its lesson and settings first, then calls Open, types, and reads either the
// window's own members or the settings file after the window has gone. The window saves as it
// leaves, so a check on a saved value needs the window closed and the event loop settled first.
class SeniorDrillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = std::make_unique<DrillWindowEnvironment>();
        // SwitchToTab opens windows through this table, so the senior drill needs an entry here
        // for the tests that arrive by a tab. The cast gives the lambda the base type Form* as its
        // return type.
        EnglishModuleWindows()[ModuleKeySenior] = [] {
            return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Advanced>());
        };
        // Backslashes become slashes and the part after the last one is kept, so a path ending in
        // "SoundEffect\Error.wav" is recorded as "Error.wav". The folder is dropped, since the two
        // effect files differ by name.
        SetTestWaveListener([this](const QString& path, bool) { played << QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1); });
        // The target is recorded and true is returned, so the program takes the launch as done and
        // no help viewer comes up during a test.
        SetTestLauncher([this](const QString& target, const QStringList&, bool) {
            launched << target;
            return true;
        });
        env->Install().Write(QStringLiteral("Sound/SoundEffect/Type.WAV"), "RIFF");
        env->Install().Write(QStringLiteral("Sound/SoundEffect/Error.wav"), "RIFF");
    }
    void TearDown() override
    {
        // Windows go first: leaving writes settings and mistakes into the environment's folders
        // and may still reach the listeners, which hold a pointer to this fixture. Dropping env
        // before them would take the folders away under a window that is still saving.
        UnloadDrillWindows();
        SetTestWaveListener({});
        SetTestLauncher({});
        SetTestInputMethodName(QString());
        // One test switches Caps Lock on and leaves it on. Without this reset the next test would
        // begin with that state and its letters would be judged in the wrong case.
        ResetKeyState();
        env.reset();
    }

    // Call this before Open, or the drill starts on whatever lesson is already in the folder.
    void WriteLesson(const QStringList& lines, const QString& title = QStringLiteral("Test lesson"))
    {
        env->Install().Write(kLesson, LessonBytes(title, lines));
    }
    void WriteSetting(const QString& key, const QString& value, const QString& section = QStringLiteral("English"))
    {
        ProfileWriteString(env->SettingsFile(), section, key, value);
    }
    QString ReadSetting(const QString& key, const QString& section = QStringLiteral("English"))
    {
        return ProfileReadString(env->SettingsFile(), section, key, QStringLiteral("<none>"));
    }

    // FormInstance gives the loaded window, or a new one if none is loaded, so a second call after
    // closing starts a fresh drill from the saved settings. Settle lets the work queued by opening
    // finish before a test looks at the window.
    frmEn_KeyTrain_Advanced* Open()
    {
        auto* w = FormInstance<frmEn_KeyTrain_Advanced>();
        Settle();
        return w;
    }

    std::unique_ptr<DrillWindowEnvironment> env;
    // File names in the order they were played. Tests that count sounds from a certain point clear
    // the list first.
    QStringList played;
    QStringList launched;
};

// The expected colours come from the drill itself, so the tests check which state a character is
// in and do not break when a shade is changed.
const QColor kBlack = frmEn_KeyTrain_Advanced::UntypedColor();
const QColor kGrey = frmEn_KeyTrain_Advanced::RightColor();
const QColor kRed = frmEn_KeyTrain_Advanced::WrongColor();

TEST_F(SeniorDrillTest, OpensOnTheFirstLineWithTheStatusReset)
{
    WriteLesson({"ab cd", "ef"});
    auto* w = Open();
    EXPECT_TRUE(w->Title().endsWith(QStringLiteral("Typing Course \\ Key Drill (Senior)")));
    EXPECT_EQ(w->labLessonMsg.text(), QStringLiteral("Test lesson"));
    // The two lesson lines flow into one prompt line, with a blank after each word including the
    // last. That trailing blank has to be typed too: it is the character that ends the line.
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("ab cd ef "));
    EXPECT_EQ(w->PromptRTB.MarkedPosition(), 0);
    // Nine characters: "ab", "cd" and "ef" with one blank after each.
    EXPECT_EQ(Colours(w->PromptRTB), std::vector<QColor>(9, kBlack));
    EXPECT_EQ(w->InputRTB.Text(), QString());
    // The typed line is locked although it shows what is typed: characters reach it through the
    // window's key handling, so the box's own editing can never change it.
    EXPECT_TRUE(w->InputRTB.Locked());
    EXPECT_FALSE(w->PromptRTB.isEnabled());
    EXPECT_EQ(w->labTime.text(), QStringLiteral("0:00:00"));
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0WPM"));
    EXPECT_EQ(w->labVeracity.text(), QStringLiteral("0%"));
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("Input by the current key suggested"));
    ASSERT_TRUE(w->CXKeyBoard1);
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("a"));
    EXPECT_EQ(w->CXKeyBoard1->DisplayMode(), 1);
    // Both boxes share their left edge and width, and the typed line sits 60 below the prompt,
    // which leaves a gap of 10 under its height of 50. Equal widths matter because a line is cut
    // once and has to fit both boxes.
    EXPECT_EQ(w->PromptRTB.geometry(), QRect(w->OriginX + 66, w->OriginY + 130, 858, 50));
    EXPECT_EQ(w->InputRTB.geometry(), QRect(w->OriginX + 66, w->OriginY + 190, 858, 50));
    // Opening alone does not start the timing; the first typed character does.
    EXPECT_FALSE(w->Clock.ClockRunning);
}

TEST_F(SeniorDrillTest, LinesFitTheBoxesTextWidthAndAnOverWideWordStandsAlone)
{
    // Words of many widths; every line must show whole in the box, on one line.
    QStringList words;
    // Since 7 and 9 have no common factor, the lengths run through 1 to 9 in a mixed order: 1 for
    // i = 0, 8 for i = 1, 6 for i = 2. A "W" is added to each fifth word, so the first is "aW".
    // Changing letters make the width depend on more than the number of characters.
    for (int i = 0; i < 120; ++i)
        words << QString(1 + (i * 7) % 9, QChar(u'a' + i % 26)) + (i % 5 == 0 ? QStringLiteral("W") : QString());
    const QString wide(90, QLatin1Char('W'));
    // In the middle of the list the wide word has neighbours on both sides. The builder must close
    // the line before it and begin a new one after it.
    words.insert(40, wide);
    WriteLesson({words.join(QLatin1Char(' '))});
    auto* w = Open();
    const int width = w->PromptRTB.TextWidth();
    // The width used to cut lines and the text width of both boxes must be one and the same, or a
    // line that passes the checks below could still be clipped on screen.
    EXPECT_EQ(w->LineWidth(), width);
    EXPECT_EQ(w->InputRTB.TextWidth(), width);
    // Makes sure the word really is too wide with this font; otherwise the rest would prove
    // nothing about over-wide words.
    EXPECT_GT(w->MeasureLine(wide + QLatin1Char(' ')), width);

    int index = 0;
    int lines = 0;
    bool sawWide = false;
    const auto measure = [w](const QString& s) { return w->MeasureLine(s); };
    while (index < words.size()) {
        const int first = index;
        // BuildWordLine moves index on past the words it took, which is what brings this loop to
        // its end. It is given the window's own measure and width, so these are the lines the
        // drill would show.
        const QString line = TextLineEngine::BuildWordLine(words, index, measure, w->LineWidth());
        ++lines;
        if (line == wide + QLatin1Char(' ')) {
            sawWide = true;
            // The over-wide line is let past the width checks, which it cannot meet.
            continue;
        }
        // The measured line includes its trailing blank, so the blank has to fit as well.
        EXPECT_LE(w->MeasureLine(line), width) << line.toStdString();
        // A line must also be full: adding the next word with its blank would overrun the box. The
        // last line has no next word, so the check is left out there.
        if (index < words.size()) {
            EXPECT_GT(w->MeasureLine(line + words[index] + QLatin1Char(' ')), width);
        }
        // A line of the wide word alone has already been passed over above, so finding the word
        // here would mean that it shared its line with others.
        EXPECT_FALSE(line.contains(wide)) << first;
    }
    EXPECT_TRUE(sawWide);
    EXPECT_GT(lines, 3);
}

// A word wider than the box stands alone on its line; the character to type must stay in sight
// as the word is typed and taken back, not run off past the box's right edge.
TEST_F(SeniorDrillTest, TheCharacterToTypeOfAWordWiderThanTheBoxStaysInSight)
{
    // Eighty characters of two different widths, so a scroll worked out from an average character
    // width would drift and be noticed. The word "end" supplies a second line for the last checks.
    const QString wide = QStringLiteral("mw").repeated(40);
    WriteLesson({wide + QStringLiteral(" end")});
    auto* w = Open();
    ASSERT_EQ(w->PromptRTB.Text(), wide + QLatin1Char(' '));
    ASSERT_GT(w->MeasureLine(wide), w->PromptRTB.TextWidth()) << "the word was meant to overrun the box";
    RichTextBox& prompt = w->PromptRTB;
    // Both edges of the marked character must lie inside the margins. The right edge is the start
    // of the character after it; with all 80 letters typed the mark is on the blank at 80, and
    // position 81 is the end of the text. A position of -1 means nothing is marked and counts as
    // out of sight.
    const auto nextShown = [&prompt] {
        const int pos = prompt.MarkedPosition();
        return pos >= 0 && prompt.CharX(pos) >= RichTextBox::kMargin
               && prompt.CharX(pos + 1) <= prompt.width() - RichTextBox::kMargin;
    };
    EXPECT_TRUE(nextShown());
    // Checking after each character catches a scroll that lags at one position and catches up
    // later.
    for (qsizetype n = 0; n < wide.size(); ++n) {
        Type(w, wide.mid(n, 1));
        ASSERT_TRUE(nextShown()) << n + 1 << " characters typed";
    }
    EXPECT_GT(prompt.ScrollX(), 0);
    // Going back tests the other direction: the view must follow the mark to the left until the
    // line stands at its start again.
    for (qsizetype n = wide.size(); n > 0; --n) {
        Key(w, Qt::Key_Backspace);
        ASSERT_TRUE(nextShown()) << n - 1 << " characters left";
    }
    EXPECT_EQ(prompt.ScrollX(), 0);
    // The next line, which fits, shows from its start.
    Type(w, wide + QLatin1Char(' '));
    EXPECT_EQ(prompt.Text(), QStringLiteral("end "));
    EXPECT_EQ(prompt.ScrollX(), 0);
    EXPECT_TRUE(nextShown());
}

TEST_F(SeniorDrillTest, CapsLockOnBeforeOpeningIsJudgedAsTheLettersItTypes)
{
    // Caps Lock goes on in the main window, then the drill opens: the letter key alone types
    // the capital, Shift with it the small letter, and the keyboard shows both presses right.
    WriteLesson({"Ab"});
    // The press goes to the main window, so the drill never sees it. It has to learn the Caps Lock
    // state from somewhere other than its own key events.
    QTest::keyClick(FormInstance<Frm_Main>(), Qt::Key_CapsLock);
    auto* w = Open();
    ASSERT_TRUE(w->CXKeyBoard1);
    std::map<QString, bool> verdict;
    // The window's own handler is copied before it is replaced and is then called from the new
    // one, so the drill goes on reacting to verdicts while the test records them.
    const auto handler = w->CXKeyBoard1->KeyChecked;
    w->CXKeyBoard1->KeyChecked = [&verdict, handler](const QString& key, bool isRight) {
        verdict[key] = isRight;
        handler(key, isRight);
    };
    // This event carries the text "A" with no Shift, as a keyboard with Caps Lock on would send
    // it.
    QTest::keyClick(w, 'A');
    // The loop runs between the two presses so that the verdict on "A" is in before Shift arrives.
    // The next test covers keys that come with no such gap.
    QCoreApplication::processEvents();
    QTest::keyClick(w, 'b', Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(Colours(w->InputRTB), (std::vector<QColor>{kGrey, kGrey}));
    // The whole map is compared, so a wrong verdict or an extra key would fail. Shift is judged as
    // a press of its own and is right here because it gives the small letter.
    EXPECT_EQ(verdict, (std::map<QString, bool>{{"A", true}, {"Shift", true}, {"b", true}}));
}

TEST_F(SeniorDrillTest, KeysArrivingTogetherEachBookTheirOwnMistake)
{
    // A wrong key and a right one reach the window before the loop runs again, so both of the
    // keyboard's verdicts come after both keys: the miss on "a" is still booked.
    WriteLesson({"abc"});
    auto* w = Open();
    // Nothing runs the event loop between these two presses. A verdict that looked up the expected
    // character only on arrival would find the position already moved on.
    QTest::keyClick(w, 'x');
    QTest::keyClick(w, 'b');
    Settle();
    EXPECT_EQ(Colours(w->InputRTB), (std::vector<QColor>{kRed, kGrey}));
    // A mistake is booked under the character that was expected, "a", and not under the "x" that
    // was typed.
    EXPECT_EQ(w->Engine.MistakeCount.Count('a'), 1);
    EXPECT_EQ(w->Engine.MistakeCount.Count('b'), 0);
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("c"));
}

TEST_F(SeniorDrillTest, TypingColoursBothLinesAndBackspaceRestoresTheMarker)
{
    // With its trailing blank this line has six characters, which is why the colour lists below
    // hold six entries.
    WriteLesson({"aB cd"});
    auto* w = Open();
    Type(w, "a");
    EXPECT_TRUE(w->Clock.ClockRunning);
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("Input by the current key suggested"));
    Type(w, "b");  // lower case where the capital is expected: wrong
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("Suspended by PAUSE/BREAK"));
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab"));
    // A wrong character is put on the line as it was typed and the position moves on; it does not
    // block the learner.
    EXPECT_EQ(Colours(w->InputRTB), (std::vector<QColor>{kGrey, kRed}));
    EXPECT_EQ(Colours(w->PromptRTB), (std::vector<QColor>{kGrey, kRed, kBlack, kBlack, kBlack, kBlack}));
    // The mark belongs to the prompt line alone, so the typed line answers -1.
    EXPECT_EQ(w->PromptRTB.MarkedPosition(), 2);
    EXPECT_EQ(w->InputRTB.MarkedPosition(), -1);
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral(" "));
    EXPECT_TRUE(w->InputRTB.Locked());

    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("a"));
    // The character taken back loses its red and is untyped again, while the grey "a" before it
    // stays.
    EXPECT_EQ(Colours(w->PromptRTB), (std::vector<QColor>{kGrey, kBlack, kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(w->PromptRTB.MarkedPosition(), 1);
    EXPECT_EQ(w->CXKeyBoard1->ExpectedKey(), QStringLiteral("B"));
    // Backspace does not count as a key and does not take back the one already counted, so the
    // wrong "b" goes on lowering the accuracy after it is corrected.
    EXPECT_EQ(w->Engine.KeyCount, 2);
    EXPECT_EQ(w->Engine.RightCount, 1);
    // Backspace booked nothing: only the wrong "B".
    EXPECT_EQ(w->Engine.MistakeCount.Count('B'), 1);
    EXPECT_EQ(w->Engine.MistakeCount.Count('a'), 0);

    // A key sent to the typed line itself types once, like one sent to the window.
    QTest::keyClick(&w->InputRTB, 'B');
    QCoreApplication::processEvents();
    // Were the key handled by both the box and the window, the line would read "aBB".
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("aB"));
}

TEST_F(SeniorDrillTest, EnterIsTakenAsSpaceAtTheTrailingSpaceOnly)
{
    // The 90 capitals cannot share a line with "ab cd", so the lesson has a second line for Enter
    // to bring up.
    WriteLesson({"ab cd", QString(90, QLatin1Char('W'))});
    auto* w = Open();
    ASSERT_EQ(w->PromptRTB.Text(), QStringLiteral("ab cd "));
    Key(w, Qt::Key_Return);  // at "a": types nothing
    Type(w, "ab");
    Key(w, Qt::Key_Return);  // at the space between the words: still nothing
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab"));
    // The two refused Enters are not counted as keys, right or wrong.
    EXPECT_EQ(w->Engine.KeyCount, 2);
    Type(w, " cd");
    Key(w, Qt::Key_Return);  // the trailing space
    // Six keys: a, b, blank, c, d and the Enter that stood for the trailing blank. It counts as a
    // right key like the blank itself.
    EXPECT_EQ(w->Engine.KeyCount, 6);
    EXPECT_EQ(w->Engine.RightCount, 6);
    EXPECT_TRUE(w->Engine.MistakeCount.IsEmpty());
    EXPECT_EQ(w->PromptRTB.Text(), QString(90, QLatin1Char('W')) + QLatin1Char(' '));
    EXPECT_EQ(w->InputRTB.Text(), QString());
    EXPECT_EQ(w->PromptRTB.MarkedPosition(), 0);
}

TEST_F(SeniorDrillTest, PasteArrowsAndEditingKeysChangeNothing)
{
    WriteLesson({"ab cd"});
    auto* w = Open();
    Type(w, "ab");
    QGuiApplication::clipboard()->setText(QStringLiteral("cd"));
    // These keys would paste, delete, undo, select the text, move the caret or shift the focus in
    // an ordinary edit box. Each is checked by itself, so a failure names its key in the trace.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Delete, {}},
        {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}}, {Qt::Key_Up, {}},
        {Qt::Key_PageUp, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier},
    };
    for (const auto& [key, mods] : keys) {
        SCOPED_TRACE(key);
        Key(w, key, mods);
        EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab"));
        EXPECT_EQ(w->Engine.KeyCount, 2);
    }
    // Text from an input method never reaches the line either.
    played.clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("cd"));
    // An input method delivers its text as an event without a key press, so the key filter alone
    // would not stop it. The event is sent straight to the window.
    QCoreApplication::sendEvent(w, &commit);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab"));
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("Please switch to English input"));
    EXPECT_EQ(played, QStringList{QStringLiteral("Error.wav")});
    // Typing goes on at the end of the line.
    Type(w, " c");
    // Had Home or Left moved the caret, these characters would land inside "ab" and not after it.
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab c"));
}

TEST_F(SeniorDrillTest, CtrlShiftShowsTheNewInputMethod)
{
    WriteLesson({"ab"});
    auto* w = Open();
    SetTestInputMethodName(QStringLiteral("Pinyin"));
    Key(w, Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("The current input methodPinyin"));
    // The message is overwritten so that the check after Ctrl+Space proves it was shown again and
    // is not left over from Ctrl+Shift.
    w->SetPromptMsg(QStringLiteral("x"));
    Key(w, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("The current input methodPinyin"));
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->InputRTB.Text(), QString());

    // An input method that switches on Ctrl+Space keeps the Space: only Ctrl comes, before or
    // after the switch is told. A switch without Ctrl shows nothing.
    const QStringList names{QStringLiteral("Wubi"), QStringLiteral("Pinyin")};
    // The method in force is "Pinyin" at the start, so the first pass changes it to "Wubi" and the
    // second back to "Pinyin". Each pass is therefore a real change, once with Ctrl before the
    // switch and once after it.
    for (const bool ctrlFirst : {true, false}) {
        SCOPED_TRACE(ctrlFirst);
        // A plain Shift comes between the passes, so the Ctrl of the pass before is no longer the
        // latest key.
        Key(w, Qt::Key_Shift);
        w->SetPromptMsg(QStringLiteral("x"));
        const QString name = names[ctrlFirst ? 0 : 1];
        if (ctrlFirst)
            QTest::keyPress(w, Qt::Key_Control, Qt::ControlModifier);
        SetTestInputMethodName(name);
        if (!ctrlFirst)
            QTest::keyPress(w, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyRelease(w, Qt::Key_Control);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("The current input method") + name);
    }
    Key(w, Qt::Key_Shift);
    SetTestInputMethodName(QStringLiteral("Wubi"));
    Key(w, Qt::Key_Shift);
    // The method did change to "Wubi", but with no Ctrl pressed around it the window keeps quiet.
    EXPECT_NE(w->labPromptMsg.text(), QStringLiteral("The current input methodWubi"));
}

TEST_F(SeniorDrillTest, HelpAndAltF4ComeBeforeTheFilter)
{
    SetHelpFile(env->Install().Path(QStringLiteral("Quillora.chm")));
    env->Install().Write(QStringLiteral("Quillora.chm"), "help");
    WriteLesson({"ab"});
    auto* w = Open();
    Key(w, Qt::Key_F1);
    EXPECT_EQ(launched.size(), 1);
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->Engine.KeyCount, 0);

    // With no lesson every key is refused, but help and Alt+F4 still work.
    UnloadDrillWindows();
    // The file now holds its title and no words. The first window had to be unloaded before this,
    // since FormInstance would otherwise hand it back with its old lesson.
    WriteLesson({});
    bool failed = false;
    // The answer is set up before Open because the failure message comes up while the window is
    // opening and waits there for a reply.
    AnswerWhenShown<Dlg_MessageBox>([&failed](Dlg_MessageBox* box) {
        failed = box->LabMessageInfo.text().startsWith(QStringLiteral("Thesaurus data initialization failure"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    auto* none = Open();
    EXPECT_TRUE(failed);
    ASSERT_EQ(none->Engine.WordCount, 0);
    Type(none, "ab");
    EXPECT_EQ(none->InputRTB.Text(), QString());
    EXPECT_FALSE(none->Clock.ClockRunning);
    Key(none, Qt::Key_F1);
    EXPECT_EQ(launched.size(), 2);
    // The window is destroyed on leaving, so the plain pointer cannot be used to ask about it
    // afterwards. A QPointer turns null when its object dies.
    QPointer<frmEn_KeyTrain_Advanced> guard(none);
    Key(none, Qt::Key_F4, Qt::AltModifier);
    Settle();
    EXPECT_FALSE(guard);
    EXPECT_EQ(ReadSetting(QStringLiteral("KeyTrain_Index")), QStringLiteral("0"));
}

TEST_F(SeniorDrillTest, SavedIndexAtEachPositionOfAbCd)
{
    const QString wide(90, QLatin1Char('W'));
    WriteLesson({"ab cd " + wide});
    // The saved number is the word the next character belongs to. In "ab cd " position 2 is the
    // blank after "ab" and still word 0, position 3 starts "cd", which is word 1, and position 5
    // is its blank. At 6 the line is finished and the next begins with word 2.
    const std::pair<int, const char*> cases[] = {{0, "0"}, {2, "0"}, {3, "1"}, {5, "1"}, {6, "2"}};
    for (const auto& [pos, saved] : cases) {
        SCOPED_TRACE(pos);
        // Without this, the place saved by one pass would move the start of the next: after the
        // pass that saves 1, the drill would open on "cd ".
        WriteSetting(QStringLiteral("KeyTrain_Index"), QStringLiteral("0"));
        auto* w = Open();
        ASSERT_EQ(w->PromptRTB.Text(), QStringLiteral("ab cd "));
        Type(w, QStringLiteral("ab cd ").left(pos));
        w->BtnClose_Click();
        Settle();
        EXPECT_EQ(ReadSetting(QStringLiteral("KeyTrain_Index")), QString::fromLatin1(saved));
        EXPECT_EQ(ReadSetting(QStringLiteral("KeyTrain_FileName")), g_strAppPath + QStringLiteral("Data\\English\\T_Character\\Standard\\00.txt"));
    }
}

TEST_F(SeniorDrillTest, MistakesAreAddedToTheEnglishListOnLeaving)
{
    WriteLesson({"ab cd ef"});
    // The setting starts at 2 and the engine is set to 1 below, so finding 1 at the end shows that
    // leaving wrote the mode in use.
    WriteSetting(QStringLiteral("EnSound"), QStringLiteral("2"), QStringLiteral("Main"));
    {
        // The inner block ends this record before the drill opens, so the drill meets the stored
        // file and not a copy still held here. It starts "d" at 4, to show that new mistakes are
        // added to old ones.
        IUserRecord record;
        record.CurrentUser(g_strUserName);
        record.OpenMistakeRecord(0);
        qint16 flag = 0;
        record.AddMistakeRecord(QStringLiteral("d"), 4, flag);
        record.SaveMistakeRecordFile(0);
    }
    auto* w = Open();
    w->Engine.SoundMode = 1;
    // "b" wrong twice (then right), a wrong key at the space books nothing, "d" wrong once.
    Type(w, "ax");
    Key(w, Qt::Key_Backspace);
    Type(w, "x");
    Key(w, Qt::Key_Backspace);
    Type(w, "bxc");
    Type(w, "x ef");
    EXPECT_EQ(w->Engine.MistakeCount.Count('b'), 2);
    EXPECT_EQ(w->Engine.MistakeCount.Count('d'), 1);
    EXPECT_EQ(w->Engine.MistakeCount.Count('c'), 0);
    // Four wrong keys: two at "b", one at the blank and one at "d". The blank sounds an error
    // although it is not booked as a mistake.
    EXPECT_EQ(played.count(QStringLiteral("Error.wav")), 4);
    // Six right keys: a, b, c, the second blank, e and f. The two Backspaces make no sound.
    EXPECT_EQ(played.count(QStringLiteral("Type.WAV")), 6);
    w->BtnReturn_Click();
    Settle();

    // A new record reads the list back from disk, so the check covers what was saved and not what
    // the drill held in memory.
    IUserRecord record;
    record.CurrentUser(g_strUserName);
    record.OpenMistakeRecord(0);
    std::map<QString, int> counts;
    const qint16 n = record.MistakeENRecordAmount();
    for (qint16 i = 0; i < n; ++i) {
        QString word;
        qint16 amount = 0;
        record.GetMistakeENRecord(i, word, amount, n);
        counts[word] = amount;
    }
    // The store keeps letters under their capitals.
    EXPECT_EQ(counts, (std::map<QString, int>{{"B", 2}, {"D", 5}}));
    // The mode goes to the "Main" section, while the lesson and its place go to "English".
    EXPECT_EQ(ReadSetting(QStringLiteral("EnSound"), QStringLiteral("Main")), QStringLiteral("1"));
}

TEST_F(SeniorDrillTest, LessonEndAsksNoRestartsYesAndCancelAsksAgain)
{
    WriteLesson({"ab"});
    auto* w = Open();
    Type(w, "a");
    bool asked = false;
    AnswerWhenShown<Dlg_MessageBox>([&asked](Dlg_MessageBox* box) {
        asked = box->LabMessageInfo.text().startsWith(QStringLiteral("You have been completed"));
        QTest::keyClick(box, Qt::Key_Escape);  // No
    });
    Type(w, "x");
    // The lesson ends with this blank even though "b" was wrong: reaching the end is what counts,
    // not typing without mistakes.
    Key(w, Qt::Key_Space);
    Settle();
    EXPECT_TRUE(asked);
    // Starting again clears the key counts, the typed line and the clock, but the mistake on "b"
    // checked below is kept, because mistakes are added to the user's list on leaving.
    EXPECT_EQ(w->Engine.KeyCount, 0);
    EXPECT_EQ(w->InputRTB.Text(), QString());
    EXPECT_EQ(w->PromptRTB.MarkedPosition(), 0);
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0WPM"));
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->Engine.MistakeCount.Count('b'), 1);

    // Yes, then the chooser cancelled: the finished line stays; the next character asks again.
    Type(w, "ab");
    int questions = 0;
    AnswerWhenShown<Dlg_MessageBox>([&questions](Dlg_MessageBox* box) {
        ++questions;
        // The chooser opens as a result of the Return below, so its answer must be waiting before
        // that key is sent.
        AnswerWhenShown<DlgEn_KeyLesson>([](DlgEn_KeyLesson* d) { d->BtnCancel_Click(); });
        QTest::keyClick(box, Qt::Key_Return);
    });
    Key(w, Qt::Key_Space);
    Settle();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("ab "));
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab "));
    EXPECT_EQ(w->Progress, 100);
    // Correcting on a finished line must not bring the question up; a typed character does.
    Key(w, Qt::Key_Backspace);
    EXPECT_FALSE(IsLoaded<Dlg_MessageBox>());
    AnswerWhenShown<Dlg_MessageBox>([&questions](Dlg_MessageBox* box) {
        ++questions;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Type(w, " ");
    Settle();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(w->PromptRTB.Text(), QStringLiteral("ab "));
    EXPECT_EQ(w->InputRTB.Text(), QString());
}

TEST_F(SeniorDrillTest, OpenedThroughTheTabItResumesAtTheSharedPosition)
{
    WriteLesson({"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen"});
    WriteSetting(QStringLiteral("KeyTrain_FileName"), g_strAppPath + QStringLiteral("Data\\English\\T_Character\\Standard\\00.txt"));
    WriteSetting(QStringLiteral("KeyTrain_Index"), QStringLiteral("5"));
    auto* junior = FormInstance<StandInKeyDrill>();
    Settle();
    junior->SwitchToTab(ModuleKeySenior);
    Settle();
    // This check must come before FormInstance, which would create the window itself and hide a
    // tab that opened nothing.
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Advanced>());
    auto* w = FormInstance<frmEn_KeyTrain_Advanced>();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Owner(), FormInstance<Frm_Main>());
    EXPECT_TRUE(w->PromptRTB.Text().startsWith(QStringLiteral("six seven ")));
    // Counting from 0, word 5 of the lesson is "six". The speed and the saved place both depend on
    // this start, not on the start of the line alone.
    EXPECT_EQ(w->Engine.StartWordIndex, 5);

    // Two words typed; the junior drill's tab saves the word being typed for it to resume at.
    Type(w, "six seven e");
    w->SwitchToTab(ModuleKeyJunior);
    Settle();
    EXPECT_FALSE(IsLoaded<frmEn_KeyTrain_Advanced>());
    EXPECT_TRUE(IsLoaded<StandInKeyDrill>());
    // The drill began at word 5 and two words were finished, so the "e" typed belongs to word 7,
    // "eight". The number counts from the start of the lesson.
    EXPECT_EQ(ReadSetting(QStringLiteral("KeyTrain_Index")), QStringLiteral("7"));
}

TEST_F(SeniorDrillTest, TheJuniorAndSeniorDrillsResumeWhereTheOtherWasLeft)
{
    WriteLesson({"one two three four five six"});
    // The real junior drill takes the place of the entry the environment made, so both ends of the
    // hand-over are the program's own windows.
    EnglishModuleWindows()[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Basic>()); };
    auto* junior = FormInstance<frmEn_KeyTrain_Basic>();
    Settle();
    // The junior drill is typed without blanks between words, so "onetwo" finishes two items,
    // where the senior drill needs "one two ".
    Type(junior, "onetwo");
    ASSERT_EQ(junior->Engine().ItemIndex, 2);
    junior->SwitchToTab(ModuleKeySenior);
    Settle();
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Advanced>());
    auto* senior = FormInstance<frmEn_KeyTrain_Advanced>();
    EXPECT_EQ(senior->PromptRTB.Text(), QStringLiteral("three four five six "));
    Type(senior, "three f");
    senior->SwitchToTab(ModuleKeyJunior);
    Settle();
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Basic>());
    // "three" is finished and "f" belongs to "four", so the senior drill hands back word 3.
    EXPECT_EQ(FormInstance<frmEn_KeyTrain_Basic>()->Engine().ItemIndex, 3);
}

TEST_F(SeniorDrillTest, StatusInWordsPerMinuteWhileTheClockRuns)
{
    WriteLesson({"ab cd ef gh"});
    double now = 1000;
    // The clock reads the local variable by reference, so adding 30 to it moves time on without
    // waiting.
    SetTestClock([&now] { return now; });
    auto* w = Open();
    Type(w, "ab cd x");
    now += 30;
    // The window's timer is stopped so that the labels come from the one update asked for below.
    w->Timer1.SetEnabled(false);
    QMetaObject::invokeMethod(w, [w] { w->UpdateStatus(false); });
    QCoreApplication::processEvents();
    EXPECT_EQ(w->labTime.text(), QStringLiteral("0:00:30"));
    // Two words were finished in half a minute, which makes 4 words a minute. The wrong "x" has
    // only begun the third.
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("4WPM"));
    // Six of the seven keys were right: 85.7 percent, cut to 85 and not rounded up.
    EXPECT_EQ(w->labVeracity.text(), QStringLiteral("85%"));
    // Progress goes by words: the third of four is being typed, so 2 of 4 are behind.
    EXPECT_EQ(w->Progress, 50);
    // Pause stops the clock and types nothing.
    Key(w, Qt::Key_Pause);
    EXPECT_FALSE(w->Clock.ClockRunning);
    EXPECT_EQ(w->InputRTB.Text(), QStringLiteral("ab cd x"));
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("Input by the current key suggested"));
    // The clock refers to the local variable, which ends with this test, and this fixture's
    // TearDown does not reset the clock. Leaving it set would make later readings use a dead
    // variable.
    SetTestClock({});
}

}  // namespace

// The mode chosen in the dialog becomes the main window's copy, which shutdown writes, only
// while a user is logged in.
TEST_F(SeniorDrillTest, ASoundModeChosenHereBecomesTheCopyShutdownWrites)
{
    WriteLesson({"ab"});
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "no user");
        g_strUserName = loggedIn ? QStringLiteral("ann") : QString();
        // Neither starting value is the 2 chosen below, so the check can tell whether the main
        // window's copy was written.
        g_nEnSound = loggedIn ? 1 : 0;
        auto* w = Open();
        AnswerWhenShown<DlgEn_KeyTrainSetting>([](DlgEn_KeyTrainSetting* d) {
            d->opnSetting2.click();
            d->BtnOk_Click();
        });
        w->BtnSetting_Click();
        Settle();
        // The drill itself takes the new mode in both passes; a login decides just whether the
        // shared copy follows.
        EXPECT_EQ(w->Engine.SoundMode, 2);
        EXPECT_EQ(g_nEnSound, loggedIn ? 2 : 0);
        // The window must go before the next pass, or Open would return it still holding mode 2
        // from this one.
        Unload(w);
        Settle();
    }
    // These globals outlive the test, so a name or mode left here would carry over into the next
    // one.
    g_strUserName.clear();
    g_nEnSound = 0;
}
