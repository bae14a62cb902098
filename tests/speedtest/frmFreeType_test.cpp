// The free-input window: line breaks by mode at the display width, waiting lines and the pause,
// pages both ways, the settings and the text chooser, saving, the result, the tabs and idling.
#include "test_window_support.h"

#include "frame/Frm_Main.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/filedialogs.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/inputmethod.h"
#include "speedtest/DlgHighScore.h"
#include "speedtest/DlgTestResult.h"
#include "speedtest/DlgTestSelect.h"
#include "speedtest/DlgTestSetting.h"
#include "speedtest/TestSettings.h"
#include "speedtest/frmFreeType.h"
#include "speedtest/frmTest.h"
#include "users/IUserRecord.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"

#include "frame/mainroutes.h"
#include "platform/codepage.h"

#include <QDir>
#include <QFileInfo>

#include <QInputMethodEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Each test opens the free-input window, drives it with keys and input-method commits, and
// compares three views of the same text: the engine's lines (m_objTest), the rows on screen
// (rtfInput) and the cursor box. m_nState tells where the test stands: 0 idle, 1 ready for the
// first key, 2 running, 3 paused, 4 a full line waiting for Enter, 5 one waiting for Space. A
// button that opens a dialog does not return until it is answered, so the answer is queued before
// the click.
class FreeTypeWindow : public TestWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the two values below stand whatever it sets.
        TestWindowTest::SetUp();
        g_nTestMode = 1;
        // Mode 1 is the printed-text side of the speed test; 4 makes it free input, while a text
        // picked in the chooser sets 3.
        g_nCompMode[1] = 4;
    }
    // With maxCols 0 the window keeps its own line width. The line tests pass 6, so that "abcdef"
    // fills a line exactly.
    frmFreeType* Open(long maxCols = 0)
    {
        frmFreeType* w = FormInstance<frmFreeType>();
        w->Show(Modeless, FormInstance<Frm_Main>());
        Settle();
        // Set after the window has been shown and has settled, so opening cannot replace it, and
        // before any character is typed.
        if (maxCols > 0)
            w->m_objTest->m_nMaxCols = maxCols;
        return w;
    }
    // The engine counts lines from 1, and the line being typed is included even when empty:
    // "abcdef" at width 6 with automatic breaks gives {"abcdef", ""}.
    static QStringList Lines(frmFreeType* w)
    {
        QStringList lines;
        for (long i = 1; i <= w->m_objTest->CurLine(); ++i)
            lines << w->m_objTest->GetInputLine(i);
        return lines;
    }
    static QStringList Shown(frmFreeType* w)
    {
        QStringList rows;
        for (const auto& row : w->rtfInput)
            rows << row->Text();
        // Just the empty rows at the end are dropped; one between filled rows stays. An untouched
        // page therefore gives an empty list, and a page whose tenth row is empty gives nine.
        while (!rows.isEmpty() && rows.back().isEmpty())
            rows.pop_back();
        return rows;
    }
    // Answers the result dialog with OK as soon as it shows; its rate and level lines land in
    // `rate`, as "rate | level".
    static void AnswerResult(std::shared_ptr<QString> rate, int tries = 100)
    {
        // Looks again after each delay until the dialog is up, then gives up silently when `tries`
        // reaches 0. `rate` stays empty in that case, so a caller can tell from it whether the
        // result was shown. The shared pointer keeps the string alive for an action that runs
        // late.
        QueueAction([rate, tries] {
            // Being loaded is not enough: OK is pressed once the dialog is showing modally.
            if (IsLoaded<DlgTestResult>() && FormInstance<DlgTestResult>()->ShowingModal()) {
                *rate = FormInstance<DlgTestResult>()->Label2.text() + " | " + FormInstance<DlgTestResult>()->m_strLevel;
                // The labels are copied first, as the dialog may be gone after OK.
                FormInstance<DlgTestResult>()->BtnOk_Click();
            } else if (tries > 0) {
                AnswerResult(rate, tries - 1);
            }
        }, 10);
    }
    int RecordCount()
    {
        // A store of its own for each call, so the count comes from amy's saved records and not
        // from anything the window holds. List 3 receives free input, printed texts and screen
        // texts alike.
        IUserRecord store;
        store.CurrentUser(QStringLiteral("amy"));
        store.OpenTrainingRecord(3);
        return store.TrainingRecordAmount(3);
    }
};

} // namespace

TEST_F(FreeTypeWindow, LinesBreakByModeAtTheDisplayWidth)
{
    // Counts as two columns: after "abcde" it would need 5 + 2 = 7 of the 6.
    const QString wide = QString::fromUtf8("你");
    struct Case {
        const char* name;
        int mode;
        std::function<void(frmFreeType*)> steps;
        QStringList lines;
        long state;
    };
    // A line is full at 6 columns, or when the next character would pass them. Automatic mode then
    // moves on and carries the wide character to the new line; the Enter and Space modes drop it
    // and keep the line waiting in state 4 or 5, so "abcde" waits with one column still free.
    const Case cases[] = {
        {"automatic: exactly full breaks at once", 0, [](auto* w) { Type(w, "abcdef"); }, {"abcdef", ""}, 2},
        {"automatic: a wide character past the edge starts the next line", 0,
         [&](auto* w) { Type(w, "abcde"); Commit(w, wide); }, {"abcde", wide}, 2},
        {"Enter key: a full line waits, takes nothing, Space does nothing", 1,
         [](auto* w) { Type(w, "abcdef"); Type(w, "gh"); Key(w, Qt::Key_Space); }, {"abcdef"}, 4},
        {"Enter key: Enter breaks the waiting line", 1,
         [](auto* w) { Type(w, "abcdef"); Key(w, Qt::Key_Return); Type(w, "g"); }, {"abcdef", "g"}, 2},
        {"Enter key: a wide character that does not fit makes the line wait", 1,
         [&](auto* w) { Type(w, "abcde"); Commit(w, wide); }, {"abcde"}, 4},
        {"Space key: Enter does nothing, Space breaks and is not typed", 2,
         [](auto* w) { Type(w, "abcdef"); Key(w, Qt::Key_Return); Key(w, Qt::Key_Space); }, {"abcdef", ""}, 2},
        {"the first Enter starts the test on an empty line", 0, [](auto* w) { Key(w, Qt::Key_Return); Type(w, "a"); },
         {"", "a"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0 breaks a full line at once, 1 waits for Enter, 2 waits for Space.
        g_nNewLine = c.mode;
        frmFreeType* w = Open(6);
        // Opening alone does not start the test; the first key does.
        EXPECT_EQ(w->m_nState, 1);
        c.steps(w);
        EXPECT_EQ(Lines(w), c.lines);
        EXPECT_EQ(w->m_nState, c.state);
        // Line -1 is the one being typed. m_nPageLine counts from 1 and rtfInput from 0, hence the
        // 1 taken off. An empty line has no last character to measure from, so the box then
        // belongs at the row's left edge.
        EXPECT_EQ(w->rtfCursor.x(), w->rtfInput[size_t(w->m_nPageLine - 1)]->x() +
                                        (w->m_objTest->GetInputLine(-1).isEmpty() ? 0 : w->rtfInput[size_t(w->m_nPageLine - 1)]->CharX(int(w->m_objTest->GetInputLine(-1).size()))))
            << "the cursor box sits after the line's last character";
        // The next case must begin with a fresh window, in state 1 and without this one's text.
        Unload(w);
        Settle();
    }
}

// The Space that picks the phrase filling the line goes down into the input method and only comes
// up in the window: the line waits on for the learner's own Space.
TEST_F(FreeTypeWindow, TheSpaceThatPicksAPhraseDoesNotBreakTheLineItFills)
{
    g_nNewLine = 2;
    frmFreeType* w = Open(6);
    // Four columns, so the phrase of one wide character brings the line to exactly 6.
    Type(w, "abcd");
    // A composition without a commit string: the letters are still in the input method and must
    // not count as typed.
    QInputMethodEvent composing(QStringLiteral("ni"), {});
    QCoreApplication::sendEvent(&w->rtfCursor, &composing);
    Commit(w, QString::fromUtf8("你"));
    // A release with no press before it. A window that broke lines on release would already have
    // two lines here and be back in state 2.
    QTest::keyRelease(&w->rtfCursor, Qt::Key_Space);
    Settle();
    EXPECT_EQ(Lines(w), QStringList{QString::fromUtf8("abcd你")});
    EXPECT_EQ(w->m_nState, 5);
    // A full press and release this time, which is the learner's own Space.
    Key(w, Qt::Key_Space);
    EXPECT_EQ(Lines(w), (QStringList{QString::fromUtf8("abcd你"), QString()}));
    EXPECT_EQ(w->m_nState, 2);
}

TEST_F(FreeTypeWindow, APausedWaitingLineResumesFirstAndBreaksOnce)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(frmFreeType*)> key;
        QStringList lines;
        long state;
    };
    // The key first ends the pause, which brings back the wait, and is then handled as if there
    // had been no pause. So Enter on a line waiting for Space resumes but leaves it in state 5,
    // and a character resumes and is lost. Backspace leaves 5 of 6 columns, so the line is no
    // longer full and the test simply runs.
    const Case cases[] = {
        {"Enter on a line waiting for Enter", 1, [](auto* w) { Key(w, Qt::Key_Return); }, {"abcdef", ""}, 2},
        {"Enter on a line waiting for Space", 2, [](auto* w) { Key(w, Qt::Key_Return); }, {"abcdef"}, 5},
        {"Space on a line waiting for Space", 2, [](auto* w) { Key(w, Qt::Key_Space); }, {"abcdef", ""}, 2},
        {"a character is dropped", 1, [](auto* w) { Type(w, "x"); }, {"abcdef"}, 4},
        {"Backspace shortens the line, which waits no more", 1, [](auto* w) { Key(w, Qt::Key_Backspace); }, {"abcde"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nNewLine = c.mode;
        frmFreeType* w = Open(6);
        Type(w, "abcdef");
        // The clock has not moved since the window opened, so the test time is still 0 when the
        // pause begins.
        Key(w, Qt::Key_Pause);
        ASSERT_EQ(w->m_nState, 3);
        // Ten seconds pass within the pause alone; any of them counted as test time would show in
        // GetTime below.
        now += 10;
        c.key(w);
        EXPECT_EQ(Lines(w), c.lines);
        EXPECT_EQ(w->m_nState, c.state);
        EXPECT_TRUE(w->tmrTime.Enabled()) << "the test runs again";
        EXPECT_EQ(w->m_objTest->GetTime(), 0) << "the pause is not test time";
        Unload(w);
        Settle();
    }
}

// A page holds ten lines. Backspace on an empty line takes two things in one press, the line break
// and the last character of the line before, which is why each press below moves up a line and
// empties it.
TEST_F(FreeTypeWindow, PagesTurnBothWays)
{
    frmFreeType* w = Open();
    Type(w, "x");
    for (int i = 0; i < 9; ++i) {
        Key(w, Qt::Key_Return);
        Type(w, QString(QChar('a' + i)));
    }
    EXPECT_EQ(w->m_nPageLine, 10);
    EXPECT_EQ(Shown(w).size(), 10);
    Key(w, Qt::Key_Return);
    EXPECT_EQ(w->m_nPage, 2);
    EXPECT_EQ(w->m_nPageLine, 1);
    EXPECT_TRUE(Shown(w).isEmpty()) << "a new page of empty lines";
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->m_nPage, 1);
    EXPECT_EQ(w->m_nPageLine, 10);
    EXPECT_EQ(w->m_objTest->GetInputLine(-1), "") << "the line before lost its last character";
    // Ten rows are on the page, but the tenth is empty now and Shown leaves it out.
    EXPECT_EQ(Shown(w).size(), 9);
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->m_nPageLine, 9);
    EXPECT_EQ(w->rtfInput[8]->Text(), "") << "one press takes the break and the line's last character";
    EXPECT_EQ(w->rtfInput[7]->Text(), "g");
    // Back at the very start nothing is removed or counted.
    for (int i = 0; i < 40; ++i)
        Key(w, Qt::Key_Backspace);
    // The first line is never removed, so one empty line remains.
    EXPECT_EQ(Lines(w), QStringList{""});
    // Ten characters were typed, x and a to i, and each was removed by one counted press: two
    // above and eight in the loop. The other 32 presses found nothing to remove.
    EXPECT_EQ(w->m_objTest->m_nBackSpace, 10);
}

TEST_F(FreeTypeWindow, ALineOfWideLettersScrollsToKeepTheCaretAndBackspaceInView)
{
    // A line holds as many characters as there are widths of "a" in it: wide letters pass its
    // right edge long before it is full.
    frmFreeType* w = Open();
    RichTextBox& line = *w->rtfInput[0];
    // Counted in columns, not in pixels: an "m" is one column like an "a", though it is drawn
    // wider.
    const long full = w->m_objTest->m_nMaxCols;
    ASSERT_GT(full, 10);
    // Two short of full, so the line neither breaks nor waits.
    const QString typed(int(full) - 2, QLatin1Char('m'));
    // A condition of the test: in a font where the letters fitted the row, nothing would have to
    // scroll.
    ASSERT_GT(QFontMetrics(line.font()).horizontalAdvance(typed), line.width());
    Type(w, typed);
    ASSERT_EQ(w->m_objTest->GetInputLine(-1), typed) << "still one line";
    // Compares the cursor box with CharX, which must already take the scroll into account, as the
    // box has to stay inside the row while the text runs past it. It may not be used on an empty
    // line, where the caret is at 0; the loop below therefore stops at one character.
    const auto caretInView = [&] {
        const int caret = w->rtfCursor.x() - line.x();
        EXPECT_GT(caret, 0);
        EXPECT_LT(caret, line.width()) << "the caret is inside the line";
        EXPECT_EQ(w->rtfCursor.x(), line.x() + line.CharX(int(w->m_objTest->GetInputLine(-1).size())))
            << "right after the last character shown";
    };
    caretInView();
    EXPECT_GT(line.ScrollX(), 0);
    // Each Backspace takes a character the learner can see: the line moves back with the caret,
    // and shows its start again once it fits.
    while (w->m_objTest->GetInputLine(-1).size() > 1) {
        Key(w, Qt::Key_Backspace);
        caretInView();
    }
    EXPECT_EQ(line.ScrollX(), 0);
    // One "m" is left from the loop, so this many more bring the line back to its earlier length
    // and make it scroll again.
    Type(w, typed.left(typed.size() - 1));
    // The line left behind shows its start again, as the rows of the speed test do.
    Key(w, Qt::Key_Return);
    Type(w, "ab");
    EXPECT_EQ(line.ScrollX(), 0);
    EXPECT_EQ(w->rtfInput[1]->ScrollX(), 0);
}

TEST_F(FreeTypeWindow, SettingsFollowTheWaitingLineAndTheSoundBox)
{
    // `to` is the line-break mode chosen in the dialog, or -1 for Cancel. savedState is the state
    // that the next key returns to.
    struct Case {
        const char* name;
        int from, to;
        bool sound;
        QStringList lines;
        long savedState;
    };
    // Each line starts out full and waiting for Enter (4). A new mode is applied while the test is
    // paused: Automatic breaks the line and leaves 2 to return to, Space turns the wait into 5,
    // and Cancel keeps the 4.
    const Case cases[] = {
        {"Automatic breaks the waiting line at once", 1, 0, true, {"abcdef", ""}, 2},
        {"Space key: now only Space continues", 1, 2, false, {"abcdef"}, 5},
        {"Cancel changes nothing", 1, -1, true, {"abcdef"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nNewLine = c.from;
        // Off to begin with, so that the sound ticked in the first case can be told from one left
        // over.
        g_nChSound = 0;
        frmFreeType* w = Open(6);
        Type(w, "abcdef");
        // Runs while the click below is held up by the dialog, which is why it can refer to the
        // loop's case.
        QueueAction([&c] {
            ASSERT_TRUE(IsLoaded<DlgTestSetting>());
            DlgTestSetting* d = FormInstance<DlgTestSetting>();
            EXPECT_TRUE(d->optNewline[c.from].isChecked());
            EXPECT_TRUE(d->chkSound.isEnabled());
            // Layout choices belong to a text that is shown, and free input has none.
            EXPECT_FALSE(d->optComp[0].isEnabled()) << "free input sets only what applies";
            if (c.to < 0) {
                d->BtnCancel.Click();
                return;
            }
            d->optNewline[c.to].setChecked(true);
            d->chkSound.setChecked(c.sound);
            d->BtnOk.Click();
        }, 20);
        w->BtnSetting.Click();
        EXPECT_FALSE(IsLoaded<DlgTestSetting>());
        // The wait itself is now in m_nSavedState, and m_nState tells just of the pause.
        EXPECT_EQ(w->m_nState, 3) << "the test stays paused";
        EXPECT_EQ(w->m_nSavedState, c.savedState);
        EXPECT_EQ(Lines(w), c.lines);
        EXPECT_EQ(g_nNewLine, c.to < 0 ? c.from : c.to);
        EXPECT_EQ(g_nChSound, c.to < 0 ? 0 : int(c.sound));
        Unload(w);
        Settle();
    }
}

TEST_F(FreeTypeWindow, FinishShowsNoRateAndIdlesAfterwards)
{
    SetTestInputMethodName(QStringLiteral("Pinyin"));
    frmFreeType* w = Open();
    Commit(w, QString::fromUtf8("你好"));
    // Gives the test a length of one minute before it is stopped.
    now += 60;
    auto rate = std::make_shared<QString>();
    // Has to be queued before Stop, whose click shows the result and returns after it is closed.
    AnswerResult(rate);
    w->BtnStop.Click();
    SetTestInputMethodName(QString());
    // Nothing is judged: the rate is 0 and the level is rated from it, though the record
    // stores 100.
    EXPECT_EQ(*rate, "Correct rate:  0 | Your level is:   Junior");
    // Counted from the saved records, so the result dialog and the record are checked apart from
    // each other.
    EXPECT_EQ(RecordCount(), 1);
    EXPECT_EQ(w->m_nState, 0);
    EXPECT_TRUE(w->BtnSave.Enabled());
    EXPECT_FALSE(w->BtnStop.Enabled());
    // Idle: characters do nothing, the lines keep the last text.
    Type(w, "abc");
    // The rows are not cleared on finishing; the next start does that.
    EXPECT_EQ(w->rtfInput[0]->Text(), QString::fromUtf8("你好"));
    EXPECT_EQ(w->m_nState, 0);

    // Everything deleted: no record, but the result still shows.
    Unload(w);
    Settle();
    w = Open();
    Type(w, "ab");
    // Two presses for two characters: the test is running but has no text left when it is
    // finished.
    Key(w, Qt::Key_Backspace);
    Key(w, Qt::Key_Backspace);
    now += 10;
    auto second = std::make_shared<QString>();
    AnswerResult(second);
    // The other button that ends a test; it has to lead to the result as Stop does.
    w->BtnOver.Click();
    // The text is filled in by the dialog's answer alone, so anything in it proves that the dialog
    // was shown.
    EXPECT_FALSE(second->isEmpty());
    // Still the one record from the first half.
    EXPECT_EQ(RecordCount(), 1);
}

TEST_F(FreeTypeWindow, SaveWritesTheFinishedLinesOrSaysItCouldNot)
{
    frmFreeType* w = Open();
    Type(w, "one");
    Key(w, Qt::Key_Return);
    Type(w, "two");
    now += 30;
    auto rate = std::make_shared<QString>();
    AnswerResult(rate);
    w->BtnStop.Click();
    const QString file = install.dir.Path("typed.txt");
    // Stands in for the file dialog: the answer is the path that the learner would have picked.
    SetTestFileDialogAnswer([&](bool, const QString&) { return file; });
    w->BtnSave.Click();
    // Every line ends with a line break, the last one too, although no Enter followed "two".
    EXPECT_EQ(install.dir.Read("typed.txt"), "one\r\ntwo\r\n");
    // Enter while idle only moves the cursor box on; the finished lines are still the ones kept.
    Key(w, Qt::Key_Return);
    // A save that took its lines from the moved cursor would add empty ones to the file.
    Key(w, Qt::Key_Return);
    w->BtnSave.Click();
    EXPECT_EQ(install.dir.Read("typed.txt"), "one\r\ntwo\r\n");

    // The folder does not exist, so the file cannot be created.
    SetTestFileDialogAnswer([&](bool, const QString&) { return install.dir.Path("no/folder/typed.txt"); });
    // The answers are laid out before the click, since the message appears during it; `seen`
    // collects the texts shown.
    auto seen = AnswerMessages({true});
    w->BtnSave.Click();
    ASSERT_EQ(seen->texts.size(), 1);
    EXPECT_TRUE(seen->texts[0].startsWith("The typed text could not be saved"));
    // Told here, so not again among the failed saves the next log-out or drill reports; a retry
    // that succeeds must not be reported as failed either.
    EXPECT_TRUE(TakeSaveFailures().empty());
}

TEST_F(FreeTypeWindow, TheFirstSampleComesThirtySecondsAfterEachStart)
{
    frmFreeType* w = Open();
    Type(w, "a");
    // The timer routine is called directly, so these are forty ticks without any waiting.
    for (int i = 0; i < 40; ++i)
        w->tmrTime_Timer();
    auto rate = std::make_shared<QString>();
    AnswerResult(rate);
    w->BtnStop.Click();
    // OK with the chooser as it opens means free input, so the same window starts over instead of
    // giving way to another.
    QueueAction([] {
        if (IsLoaded<DlgTestSelect>())
            FormInstance<DlgTestSelect>()->BtnOk_Click();  // free input again
    }, 20);
    w->BtnSelectLesson.Click();
    ASSERT_EQ(w->m_nState, 1);
    EXPECT_EQ(w->m_nPage, 1);
    EXPECT_TRUE(Shown(w).isEmpty()) << "a fresh page";
    Type(w, "b");
    // A sample is due after 60 ticks. The 40 ticks of the first run must not count towards it: if
    // they did, the second sample would come after 20 ticks of this run. So 59 ticks still show
    // one sample, and the sixtieth brings the second.
    for (int i = 0; i < 59; ++i)
        w->tmrTime_Timer();
    EXPECT_EQ(w->m_objTest->Samples().size(), 1u);
    w->tmrTime_Timer();
    EXPECT_EQ(w->m_objTest->Samples().size(), 2u);
}

TEST_F(FreeTypeWindow, AChosenTextOpensTheJudgedPrintedTest)
{
    install.dir.Write("Data/Appendix/Sweden.txt", "Sweden\r\nStockholm.\r\n");
    frmFreeType* w = Open();
    // Leaves a test running, which choosing a text then has to close and record.
    Type(w, "abc");
    QueueAction([] {
        ASSERT_TRUE(IsLoaded<DlgTestSelect>());
        DlgTestSelect* d = FormInstance<DlgTestSelect>();
        d->optFile[0].setChecked(true);
        // Queued before OK, which asks the question. The answer here is No; the longer test below
        // answers Yes twice and gets a printout.
        AnswerMessages({false});
        d->BtnOk_Click();
    }, 20);
    w->BtnSelectLesson.Click();
    Settle();
    EXPECT_FALSE(IsLoaded<frmFreeType>());
    ASSERT_TRUE(IsLoaded<frmTest>());
    EXPECT_EQ(g_nTestMode, 1);
    // The window that opens is told apart by this value: 3 is a printed text that is judged, 4 is
    // free input.
    EXPECT_EQ(g_nCompMode[1], 3);
    EXPECT_TRUE(g_strTestFile[1].endsWith("Data/Appendix/Sweden.txt"));
    EXPECT_EQ(FormInstance<frmTest>()->m_nState, 1);
    // No result was answered on the way here.
    EXPECT_EQ(RecordCount(), 1) << "the running free input was recorded";
}

TEST_F(FreeTypeWindow, TheScreenTextTabRecordsWithoutAResult)
{
    // The text that the screen-text test opens with.
    install.dir.Write("Data/English/E_General/lunch.txt", "Lunch is served.\r\n");
    frmFreeType* w = Open();
    Type(w, "abcdef");
    now += 20;
    // Looks over the window in steps of two pixels for a point in tab 0 with no control on top of
    // it, so that the click reaches the window's own surface. Without one it gives (-1, -1), which
    // the assertion below catches.
    const QPoint tab = [&] {
        for (int y = 0; y < w->height(); y += 2)
            for (int x = 0; x < w->width(); x += 2)
                if (w->TabAt(x, y) == 0 && !w->childAt(x, y))
                    return QPoint(x, y);
        return QPoint(-1, -1);
    }();
    ASSERT_GE(tab.x(), 0);
    QTest::mouseClick(w, Qt::LeftButton, {}, tab);
    Settle();
    EXPECT_FALSE(IsLoaded<frmFreeType>());
    // Leaving by a tab writes the record, yet shows no result.
    EXPECT_FALSE(IsLoaded<DlgTestResult>());
    ASSERT_TRUE(IsLoaded<frmTest>());
    EXPECT_EQ(g_nTestMode, 0);
    EXPECT_EQ(RecordCount(), 1);
}

TEST_F(FreeTypeWindow, ACompositionShowsAtTheCaretAndNeverReachesTheLines)
{
    frmFreeType* w = Open();
    Commit(w, QString::fromUtf8("今天天气很好，"));
    // A composition with nothing committed: it is to be seen on screen but stays out of the
    // engine.
    QInputMethodEvent preedit(QStringLiteral("wo men"), {});
    QCoreApplication::sendEvent(&w->rtfCursor, &preedit);
    QCoreApplication::processEvents();
    EXPECT_GT(w->rtfCursor.width(), 20) << "the box widens over the line to show the composition";
    EXPECT_EQ(w->m_objTest->GetInputLine(-1), QString::fromUtf8("今天天气很好，"));
    // Naming a folder in this variable saves a picture of the window; the checks are the same
    // without it.
    const QString shots = qEnvironmentVariable("QUILLORA_SHOTS");
    if (!shots.isEmpty())
        w->grab().save(shots + "/freetype.png");
    Commit(w, QString::fromUtf8("我们"));
    EXPECT_EQ(w->m_objTest->GetInputLine(-1), QString::fromUtf8("今天天气很好，我们"));
    // Seven characters from the first commit and two from the second. The letters of "wo men" were
    // never counted.
    EXPECT_EQ(w->m_objTest->TypedCount(), 9);

    // Near the line's end a long composition ends at the row's right edge, every letter in
    // sight; without one the box is back at the caret.
    while (DisplayWidth(w->m_objTest->GetInputLine(-1)) + 2 <= w->m_objTest->m_nMaxCols - 2)
        Commit(w, QString::fromUtf8("好"));
    // The loop adds a wide character just while two columns stay free after it, so the line is
    // nearly full but has not broken, and the first row is still the one to measure.
    ASSERT_EQ(w->m_nPageLine, 1);
    const RichTextBox& row = *w->rtfInput[0];
    // The caret's place with no composition, to which the box must return.
    const int caret = w->rtfCursor.x();
    // The empty string comes second and ends the composition, as when the learner cancels it.
    for (const QString& composing : {QStringLiteral("zhong hua ren min gong he guo"), QString()}) {
        SCOPED_TRACE(composing.toStdString());
        QInputMethodEvent e(composing, {});
        QCoreApplication::sendEvent(&w->rtfCursor, &e);
        if (composing.isEmpty()) {
            EXPECT_EQ(w->rtfCursor.x(), caret);
        } else {
            // Starting at the caret, the long composition would run past the row, so the box moves
            // left by as much as it needs.
            EXPECT_LT(w->rtfCursor.x(), caret);
            EXPECT_EQ(w->rtfCursor.x() + w->rtfCursor.width(), row.x() + row.width());
        }
    }
}

namespace {

// A point of a window's surface (no control over it) inside tab k.
QPoint TabPoint(TestScreenFrame* w, int k)
{
    // Goes through the window in steps of two pixels and gives (-1, -1) when the tab has no free
    // point.
    for (int y = 0; y < w->height(); y += 2)
        for (int x = 0; x < w->width(); x += 2)
            if (w->TabAt(x, y) == k && !w->childAt(x, y))
                return {x, y};
    return {-1, -1};
}

} // namespace

// One learner's way over two days: from the screen text by tab to free input, saved and finished,
// then to a chosen text that is printed and typed, and last to the top list. Both records are read
// back at the end, so what is typed in the middle decides the figures checked there.
TEST_F(FreeTypeWindow, LearnersRoadFromFreeInputToAPrintedAppendixText)
{
    install.dir.Write("User.ini", "Bo;\r\namy;\r\n");
    {
        // Another user's record, faster than any of amy's, so the top list has someone to put
        // first.
        std::vector<TrainingRecord> bo{{45000, 150, 99, QStringLiteral("Screen Text"), 3}};
        install.dir.Write("Users/Bo/RecordEX.Dat", WriteTrainingRecords(bo));
    }
    install.dir.Write("Data/English/E_General/lunch.txt", "Soup is hot.\r\n");
    const QString home = install.dir.Path("home");
    QDir().mkpath(home);
    // The printout goes to the home folder, so HOME points into the test's own folder until the
    // end, where the old value is put back.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    // The real text from the source tree, found through an environment variable; without it the
    // file does not open and the test stops here.
    const QString sweden = qEnvironmentVariable("QUILLORA_SOURCE_DIR") + "/install/Data/Appendix/Sweden.txt";
    QFile appendix(sweden);
    ASSERT_TRUE(appendix.open(QIODevice::ReadOnly));
    install.dir.Write("Data/Appendix/Sweden.txt", appendix.readAll());
    g_nNewLine = 1;
    // Overrides the fixture's choice, as this road begins at the screen text.
    g_nTestMode = 0;
    SetTestToday(QDate(2026, 3, 2));

    // Test, then the printed-text tab: free input.
    Routes().ShowSpeedTest = [](Form& owner) { FormInstance<frmTest>()->Show(Modeless, &owner); };
    FormInstance<Frm_Main>()->XBtnTest.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<frmTest>());
    frmTest* test = FormInstance<frmTest>();
    QTest::mouseClick(test, Qt::LeftButton, {}, TabPoint(test, 1));
    Settle();
    ASSERT_FALSE(IsLoaded<frmTest>());
    ASSERT_TRUE(IsLoaded<frmFreeType>());
    frmFreeType* w = FormInstance<frmFreeType>();

    // Two pages in Enter mode with Chinese commits, and a Backspace back across the page.
    QStringList typed;
    for (int i = 0; i < 10; ++i) {
        Type(w, QStringLiteral("line%1 ").arg(i));
        Commit(w, QString::fromUtf8("你好"));
        typed << QStringLiteral("line%1 ").arg(i) + QString::fromUtf8("你好");
        Key(w, Qt::Key_Return);
    }
    ASSERT_EQ(w->m_nPage, 2);
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->m_nPage, 1);
    typed.back().chop(1);
    Key(w, Qt::Key_Return);
    Commit(w, QString::fromUtf8("再见"));
    typed << QString::fromUtf8("再见");
    EXPECT_EQ(w->m_nPage, 2);
    // The minute that counts. The 300 seconds further down fall in the pause and must not lower
    // the speed.
    now += 60;
    Key(w, Qt::Key_Pause);
    EXPECT_EQ(w->m_nState, 3);
    now += 300;
    SetTestFileDialogAnswer([this](bool, const QString&) { return install.dir.Path("free.txt"); });
    // Saving works in the middle of a paused test too, and takes the line being typed with it.
    w->BtnSave.Click();
    SetTestFileDialogAnswer({});
    // The file is in the ANSI code page, with a line break after the last line as well.
    EXPECT_EQ(install.dir.Read("free.txt"), ToAnsi(typed.join("\r\n") + "\r\n"));
    auto rate = std::make_shared<QString>();
    AnswerResult(rate);
    w->BtnStop.Click();
    EXPECT_EQ(*rate, "Correct rate:  0 | Your level is:   Beginner");

    // Sweden from the chooser, printed (no printer here: a PDF in the home folder), then typed.
    SetTestToday(QDate(2026, 3, 3));
    QueueAction([] {
        DlgTestSelect* d = FormInstance<DlgTestSelect>();
        d->optFile[0].setChecked(true);
        // Yes to both questions, so the text is printed before the test opens.
        AnswerMessages({true, true});
        d->BtnOk_Click();
    }, 20);
    w->BtnSelectLesson.Click();
    Settle();
    EXPECT_GT(QFileInfo(home + "/Sweden.pdf").size(), 0);
    ASSERT_TRUE(IsLoaded<frmTest>());
    test = FormInstance<frmTest>();
    ASSERT_EQ(test->m_nState, 1);
    EXPECT_FALSE(test->m_objTest->m_bEnglish) << "a printed text is never marked English";
    EXPECT_EQ(test->m_objTest->LoadTestLine(1), "Sweden");
    for (const QChar c : QStringLiteral("Sweden"))
        QTest::keyClick(&test->rtfCursor, c.toLatin1());
    // Ends the heading's line; Enter is not among the 17 characters counted below.
    QTest::keyClick(&test->rtfCursor, Qt::Key_Return);
    for (const QChar c : QStringLiteral("Sweden lies"))
        QTest::keyClick(&test->rtfCursor, c.toLatin1());
    now += 17;  // 17 characters in 17 seconds: 60 a minute
    AnswerResult(rate);
    test->BtnStop.Click();
    Settle();

    IUserRecord store;
    store.CurrentUser("amy");
    store.OpenTrainingRecord(3);
    // The free input and the printed text, both in list 3.
    ASSERT_EQ(store.TrainingRecordAmount(3), 2);
    double date = 0;
    float speed = 0, veracity = 0;
    QString lesson;
    qint16 style = 0;
    // Record 0 is the newer one, the printed text of 3 March; the free input of the day before is
    // record 1.
    store.GetTrainingRecord(3, 0, date, speed, veracity, lesson, style);
    EXPECT_EQ(lesson, "Printed Text");
    EXPECT_EQ(speed, 60) << "a printed text in characters a minute, English or not";
    store.GetTrainingRecord(3, 1, date, speed, veracity, lesson, style);
    EXPECT_EQ(lesson, "Printed Text");
    // Stored as 100, although the result dialog showed a rate of 0 for the same test.
    EXPECT_EQ(veracity, 100);
    // Every typed character in the minute before the pause, in characters a minute.
    EXPECT_EQ(speed, float(typed.join("").size())) << "the free input, not English, in characters a minute";

    // Score lists them among the other user's.
    QueueAction([] {
        DlgHighScore* d = FormInstance<DlgHighScore>();
        QStringList names;
        for (const TopListEntry& e : d->Entries())
            names << e.UserName + " " + TopListRecordText(e);
        // One record of Bo's and two of amy's.
        EXPECT_EQ(names.size(), 3);
        EXPECT_EQ(names.first(), "Bo 150wpm 99%");
        EXPECT_TRUE(names.contains("amy 60wpm 100%")) << names.join(", ").toStdString();
        d->BtnOk_Click();
    }, 20);
    test->BtnScore.Click();
    // The environment and the test date belong to the whole process, so they are put back for the
    // tests that follow.
    qputenv("HOME", savedHome);
    SetTestToday(QDate());
}

TEST_F(FreeTypeWindow, ARecordThatCouldNotBeSavedIsToldOnLeavingTheWindow)
{
    // A folder at the record store's work file: no record file can be replaced.
    install.dir.Write("Users/amy/temp/x", "");
    frmFreeType* w = Open();
    Type(w, "abc");
    now += 30;
    auto rate = std::make_shared<QString>();
    AnswerResult(rate);
    w->BtnStop.Click();
    // The result was shown as usual, but no record reached the disk.
    EXPECT_EQ(RecordCount(), 0);
    // Prepared after Stop, since the failure is told when the window closes.
    auto seen = AnswerMessages({true});
    w->BtnClose.Click();
    Settle();
    ASSERT_EQ(seen->texts.size(), 1) << "as on leaving a drill, not only at the next log-out";
    EXPECT_TRUE(seen->texts[0].contains(install.dir.Path("Users/amy/RecordEX.Dat"))) << seen->texts[0].toStdString();
    // Once told, the failure is off the list and the log-out has nothing to repeat.
    EXPECT_TRUE(TakeSaveFailures().empty());
}

// Free input judges nothing: with the Chinese sound setting on, every key pressed in the box
// clicks (Shift, Enter and Backspace too); the English setting is not its own.
TEST_F(FreeTypeWindow, EveryKeyClicksByTheChineseSoundSettingAlone)
{
    std::vector<QString> played;
    SetTestWaveListener([&](const QString& path, bool) {
        // Keeps the file name alone; the path may be divided by either kind of slash.
        played.push_back(path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1));
    });
    install.dir.Write(QStringLiteral("Sound/SoundEffect/Type.WAV"), "RIFF");
    // The pairs separate the two settings: English alone must stay silent, Chinese alone must
    // click, and an English value of 2 beside it must change nothing.
    for (const auto& [enSound, chSound] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{2, 1}}) {
        SCOPED_TRACE(QStringLiteral("EnSound %1, ChSound %2").arg(enSound).arg(chSound).toStdString());
        g_nEnSound = enSound;
        g_nChSound = chSound;
        frmFreeType* w = Open();
        // Starts the count at the first key, whatever opening the window may have played.
        played.clear();
        Type(w, "ab");
        Key(w, Qt::Key_Shift);
        Key(w, Qt::Key_Return);
        Key(w, Qt::Key_Backspace);
        // Two letters, Shift, Enter and Backspace: five presses, one click for each.
        EXPECT_EQ(played.size(), chSound != 0 ? 5u : 0u);
        for (const QString& p : played)
            EXPECT_EQ(p, "Type.WAV");
        Unload(w);
        Settle();
    }
    // The listener refers to `played`, which ends with this test, so it has to be taken away
    // first.
    SetTestWaveListener({});
    g_nEnSound = 0;
    g_nChSound = 0;
}
