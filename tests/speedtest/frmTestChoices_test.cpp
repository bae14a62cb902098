// The speed-test window's settings and text-choice buttons: what each dialog answer changes in
// a running, waiting or idle test, the retest question, and the road to free input.
#include "test_window_support.h"

#include "frame/Frm_Main.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/filedialogs.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "speedtest/DlgHighScore.h"
#include "speedtest/DlgSelLsn.h"
#include "speedtest/DlgTestResult.h"
#include "speedtest/DlgTestSelect.h"
#include "speedtest/DlgTestSetting.h"
#include "speedtest/TestSettings.h"
#include "speedtest/frmFreeType.h"
#include "speedtest/frmTest.h"

#include <gtest/gtest.h>

namespace {

// Drives the speed-test window through its dialogs. Each test opens the window on a short text,
// brings it to a certain state, queues the dialog's answer, clicks the button and then checks
// three things: the global settings, the engine and the figures in the status row. The states are
// those of the free-input window, so a dialog opened during a test leaves it at 3, paused, unless
// the answer starts a new test (1).
class TestChoices : public TestWindowTest {
protected:
    void SetUp() override
    {
        TestWindowTest::SetUp();
        // Lines of two letters, so that "ab" fills the first one and already brings the window to
        // its waiting state.
        install.dir.Write("Data/English/E_General/lunch.txt", "ab\r\ncd\r\nef\r\n");
        // A text of another class, for the lesson chooser to change to.
        install.dir.Write("Data/English/Professional/health/run.txt", "Run every day.\r\n");
        // Full lines wait for Enter unless a test chooses otherwise.
        g_nNewLine = 1;
    }
    frmTest* Open()
    {
        frmTest* w = FormInstance<frmTest>();
        w->Show(Modeless, FormInstance<Frm_Main>());
        Settle();
        return w;
    }
    // Opens the settings from the window's button and answers them with `answer` (which ends
    // with OK or Cancel).
    static void Settings(frmTest* w, std::function<void(DlgTestSetting*)> answer)
    {
        // Queued before the click, which does not return while the dialog is open. For that reason
        // an answer may refer to the caller's own variables.
        QueueAction([answer] {
            ASSERT_TRUE(IsLoaded<DlgTestSetting>());
            answer(FormInstance<DlgTestSetting>());
        }, 20);
        w->BtnSetting.Click();
        EXPECT_FALSE(IsLoaded<DlgTestSetting>()) << "the window unloads it";
    }
};

} // namespace

TEST_F(TestChoices, SettingsAppliedToARunningTest)
{
    // An empty `question` means that no message may appear; the number of messages seen is
    // compared with its size. The four settings at the end are the values expected after the
    // answer.
    struct Case {
        const char* name;
        std::function<void(DlgTestSetting*)> answer;
        std::deque<bool> question;  // the retest question's answer, when it is to be asked
        long state;                 // after the answer
        long curLine;
        int overType, limit, newLine, chSound;
    };
    const Case cases[] = {
        {"Cancel changes nothing and the test stays paused", [](auto* d) { d->optNewline[0].setChecked(true); d->BtnCancel.Click(); },
         {}, 3, 1, 0, 0, 1, 0},
        {"only the sound: no question, no restart", [](auto* d) { d->chkSound.setChecked(true); d->BtnOk.Click(); },
         {}, 3, 1, 0, 0, 1, 1},
        {"Automatic breaks the waiting line at once", [](auto* d) { d->optNewline[0].setChecked(true); d->BtnOk.Click(); },
         {}, 3, 2, 0, 0, 0, 0},
        {"Space key: the line now waits for Space", [](auto* d) { d->optNewline[2].setChecked(true); d->BtnOk.Click(); },
         {}, 3, 1, 0, 0, 2, 0},
        {"a time limit of 0 is ignored", [](auto* d) { d->optOverType[1].setChecked(true); d->txtTime.setText("0"); d->BtnOk.Click(); },
         {}, 3, 1, 0, 0, 1, 0},
        {"a new end condition asks, No keeps the old", [](auto* d) { d->optOverType[1].setChecked(true); d->txtTime.setText("7"); d->BtnOk.Click(); },
         {false}, 3, 1, 0, 0, 1, 0},
        {"Yes restarts the text with the new end", [](auto* d) { d->optOverType[1].setChecked(true); d->txtTime.setText("7"); d->BtnOk.Click(); },
         {true}, 1, 1, 1, 7, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmTest* w = Open();
        Type(w, "ab");
        now += 5;
        // Called by hand to bring the label to five seconds; from 0:00:00 a reset by the restart
        // could not be told.
        w->tmrTime_Timer();
        ASSERT_EQ(w->labTime.text(), "0:00:05");
        ASSERT_EQ(w->m_nState, 4) << "the full line waits for Enter";
        std::shared_ptr<SeenMessages> seen;
        Settings(w, [&](DlgTestSetting* d) {
            EXPECT_TRUE(d->optNewline[1].isChecked());
            EXPECT_TRUE(d->optComp[0].isChecked());
            EXPECT_TRUE(d->optOverType[0].isChecked());
            EXPECT_FALSE(d->txtTime.isEnabled());
            EXPECT_EQ(d->txtTime.text(), "10") << "a limit to start from";
            // The message comes up while OK is being handled, so its answer must be ready before
            // c.answer presses it.
            seen = AnswerMessages(c.question);
            c.answer(d);
        });
        Settle();
        ASSERT_TRUE(IsLoaded(w));
        EXPECT_EQ(w->m_nState, c.state);
        EXPECT_EQ(w->m_objTest->CurLine(), c.curLine);
        EXPECT_EQ(g_nOverType, c.overType);
        EXPECT_EQ(g_nLimitTime, c.limit);
        EXPECT_EQ(g_nNewLine, c.newLine);
        EXPECT_EQ(g_nChSound, c.chSound) << "the text shown at opening is not marked English";
        // A restarted test shows none of the figures of the test it replaces.
        EXPECT_EQ(w->labTime.text() == "0:00:00", c.state == 1) << w->labTime.text().toStdString();
        // The sound box wrote to the Chinese setting, so the English one must be untouched.
        EXPECT_EQ(g_nEnSound, 0);
        EXPECT_EQ(seen->texts.size(), qsizetype(c.question.size()));
        if (!seen->texts.isEmpty()) {
            EXPECT_EQ(seen->texts[0], "You changed the setting, would you like to retest?");
        }
        Unload(w);
        Settle();
        // These settings outlive the window, and the next case expects the dialog to open with
        // them as at first.
        g_nNewLine = 1;
        g_nOverType = 0;
        g_nLimitTime = 0;
        g_nChSound = 0;
    }
}

TEST_F(TestChoices, TheSoundBoxLeavesTheDrillsNoteModeAsItWasUnlessItIsChanged)
{
    // "EnSound" 2 is the drills' note mode; to the speed test it is simply on. OK with the box
    // left as it opened must not turn it into the click.
    struct Case {
        const char* name;
        int before;
        std::vector<bool> clicks;  // the box's state after each click
        int after;
    };
    // What counts is whether the box ends as it opened, not whether it was clicked: off and on
    // again keeps the 2. Switching it on from 0 gives the plain click, 1.
    const Case cases[] = {
        {"left alone", 2, {}, 2},
        {"switched off", 2, {false}, 0},
        {"off and on again", 2, {false, true}, 2},
        {"switched on", 0, {true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nEnSound = c.before;
        frmTest* w = Open();
        // The box works on the sound setting of the text's language. Marked English, it reads and
        // writes g_nEnSound, and g_nChSound must stay 0.
        w->m_objTest->m_bEnglish = true;
        Settings(w, [&](DlgTestSetting* d) {
            EXPECT_EQ(d->chkSound.isChecked(), c.before != 0);
            for (bool checked : c.clicks)
                d->chkSound.setChecked(checked);
            d->BtnOk.Click();
        });
        EXPECT_EQ(g_nEnSound, c.after);
        EXPECT_EQ(g_nChSound, 0);
        Unload(w);
        Settle();
    }
    g_nEnSound = 0;
}

TEST_F(TestChoices, LayoutKeepsTheLineAndAnIdleWindowTakesTheEndAtOnce)
{
    g_nNewLine = 0;
    frmTest* w = Open();
    Type(w, "abc");
    Settings(w, [](DlgTestSetting* d) { d->optComp[2].setChecked(true); d->BtnOk.Click(); });
    EXPECT_EQ(g_nCompMode[0], 2);
    // The new layout divides the page anew, yet the line, its place on the page and the three
    // typed characters have to come through.
    EXPECT_EQ(w->m_nLinesPerPage, 10);
    EXPECT_EQ(w->m_objTest->CurLine(), 2);
    EXPECT_EQ(w->m_nPageLine, 2);
    EXPECT_EQ(w->m_objTest->TypedCount(), 3);
    Type(w, "d");
    EXPECT_EQ(w->m_nState, 2) << "the next key resumes";

    // With no text there is no test to restart: the end condition is taken as it is.
    install.dir.Write("Data/English/E_General/lunch.txt", "");
    Unload(w);
    Settle();
    w = Open();
    ASSERT_EQ(w->m_nState, 0);
    // No message is prepared, as none should come: without a test there is nothing to restart.
    Settings(w, [](DlgTestSetting* d) { d->optOverType[1].setChecked(true); d->txtTime.setText("15"); d->BtnOk.Click(); });
    EXPECT_EQ(g_nOverType, 1);
    EXPECT_EQ(g_nLimitTime, 15);
}

TEST_F(TestChoices, ALayoutChosenBeforeTheFirstKeyLeavesTheStatusRowAtZero)
{
    // The clock of a test not yet started has nothing to show; it once showed the time since
    // the machine started.
    frmTest* w = Open();
    ASSERT_EQ(w->m_nState, 1);
    // Changes the layout with no key pressed and no tick sent, so the row shows what the change of
    // layout itself wrote.
    Settings(w, [](DlgTestSetting* d) { d->optComp[1].setChecked(true); d->BtnOk.Click(); });
    EXPECT_EQ(w->m_nFormType, 18);
    EXPECT_EQ(w->labTime.text(), "0:00:00");
    EXPECT_EQ(w->labSpeed.text(), "0 WPM");
}

TEST_F(TestChoices, AChosenLessonIsANewTest)
{
    frmTest* w = Open();
    Type(w, "a");
    // Ten seconds on the clock and a tick, so that there are old figures for the new lesson to
    // clear.
    now += 10;
    w->tmrTime_Timer();
    ASSERT_EQ(w->labTime.text(), "0:00:10");
    QueueAction([this] {
        ASSERT_TRUE(IsLoaded<DlgSelLsn>());
        DlgSelLsn* d = FormInstance<DlgSelLsn>();
        EXPECT_EQ(d->m_nOpenType, 3);
        // The chooser's current entry is read once the dialog is active and has settled.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d, 2000));
        Settle();
        // With no entry selected the check compares an empty name and fails, where reading the
        // text directly would crash.
        EXPECT_EQ(d->lstFile.currentItem() ? d->lstFile.currentItem()->text() : QString(), "lunch.txt")
            << "the chooser opens at the current text";
        // Changing the class is enough: OK then takes the text that the chooser selects there.
        d->OpnClass[1].setChecked(true);
        d->BtnOk_Click();
    }, 20);
    w->BtnSelectLesson.Click();
    Settle();
    EXPECT_FALSE(IsLoaded<DlgSelLsn>());
    // The chosen path is kept with backslashes after the program's folder.
    EXPECT_EQ(g_strTestFile[0], install.dir.Root() + "Data\\English\\Professional\\health\\run.txt");
    EXPECT_EQ(w->m_nState, 1);
    EXPECT_EQ(w->m_objTest->LoadTestLine(1), "Run every day.");
    EXPECT_TRUE(w->m_objTest->m_bEnglish);
    EXPECT_EQ(w->labTime.text(), "0:00:00") << "the aborted test's figures are gone";
    EXPECT_EQ(w->labSpeed.text(), "0 WPM");
    EXPECT_EQ(w->labVeracity.text(), "0 %");
    // The clock stands still after this key, so the tick gives a speed with no time passed; just
    // its unit is checked. A lesson marked English shows KPM once it runs, while the cleared row
    // says WPM.
    Type(w, "R");
    w->tmrTime_Timer();
    EXPECT_TRUE(w->labSpeed.text().endsWith("KPM")) << w->labSpeed.text().toStdString();
}

TEST_F(TestChoices, PrintedTextChooserLoadsATextOrOpensFreeInput)
{
    install.dir.Write("mine/Chinese.txt", QString::fromUtf8("你好，世界。\r\n").toUtf8());
    g_nTestMode = 1;
    // A text that can be loaded, so the printed-text window opens ready and not idle.
    g_strTestFile[1] = install.dir.Path("Data/English/E_General/lunch.txt");
    frmTest* w = Open();
    ASSERT_EQ(w->m_nState, 1);
    SetTestFileDialogAnswer([this](bool, const QString&) { return install.dir.Path("mine/Chinese.txt"); });
    QueueAction([] {
        // The learner's own file is picked in two steps: the option, then the button that asks for
        // the path. OK is pressed after both.
        DlgTestSelect* d = FormInstance<DlgTestSelect>();
        d->optUserFile.setChecked(true);
        d->Command1.click();
        // Answers No to the message that OK brings up.
        AnswerMessages({false});
        d->BtnOk_Click();
    }, 20);
    w->BtnSelectLesson.Click();
    Settle();
    SetTestFileDialogAnswer({});
    EXPECT_EQ(g_strTestFile[1], install.dir.Path("mine/Chinese.txt"));
    EXPECT_EQ(w->m_nState, 1);
    EXPECT_EQ(w->m_objTest->LoadTestLine(1), QString::fromUtf8("你好，世界。")) << "a UTF-8 text is read as UTF-8";
    // The text has been loaded again from the new file, and it is not marked English.
    EXPECT_FALSE(w->m_objTest->m_bEnglish);

    // This time nothing is chosen. The chooser opens on free input, so OK alone swaps this window
    // for the other one.
    QueueAction([] { FormInstance<DlgTestSelect>()->BtnOk_Click(); }, 20);
    w->BtnSelectLesson.Click();
    Settle();
    EXPECT_FALSE(IsLoaded<frmTest>());
    EXPECT_TRUE(IsLoaded<frmFreeType>());
    EXPECT_EQ(g_nCompMode[1], 4);
}

TEST_F(TestChoices, ScoreShowsTheTopListPaused)
{
    frmTest* w = Open();
    Type(w, "a");
    // Closes the list from inside the click, which would otherwise not return.
    QueueAction([] {
        ASSERT_TRUE(IsLoaded<DlgHighScore>());
        EXPECT_TRUE(FormInstance<DlgHighScore>()->ShowingModal());
        FormInstance<DlgHighScore>()->BtnOk_Click();
    }, 20);
    w->BtnScore.Click();
    EXPECT_FALSE(IsLoaded<DlgHighScore>());
    // Closing the list does not resume the test; the next key does.
    EXPECT_EQ(w->m_nState, 3);
}

TEST_F(TestChoices, SettingsChangedInAWindowStillOpenAtTheProgramsEndAreKept)
{
    // The program ending (the desktop session, say) runs each open window's close routine and
    // unloads no window: what the window holds, its settings included, is saved there.
    const QString ini = install.dir.Path("Users/amy/setting.ini");
    frmTest* w = Open();
    Type(w, "a");
    Settings(w, [](DlgTestSetting* d) {
        // Both choices are made before OK, one for each section of the file read below.
        d->optNewline[2].setChecked(true);
        d->optComp[2].setChecked(true);
        d->BtnOk.Click();
    });
    static_cast<TrainingWindow*>(w)->RunCloseRoutine();
    // Read before the unload, so the values can have come from the close routine alone. A missing
    // key would give "-".
    EXPECT_EQ(ProfileReadString(ini, "Main", "NewLine", "-"), "2");
    EXPECT_EQ(ProfileReadString(ini, "Exam", "InComp", "-"), "2");
    Unload(w);
    Settle();

    g_nTestMode = 1;
    frmFreeType* f = FormInstance<frmFreeType>();
    f->Show(Modeless, FormInstance<Frm_Main>());
    Settle();
    // Changed directly, with no dialog and no key typed. The file still holds "2" from the first
    // half, so the "0" below can be written by this second close routine alone.
    g_nNewLine = 0;
    static_cast<TrainingWindow*>(f)->RunCloseRoutine();
    EXPECT_EQ(ProfileReadString(ini, "Main", "NewLine", "-"), "0") << "free input, with no test running";
}
