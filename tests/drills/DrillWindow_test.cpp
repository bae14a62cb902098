/*
 * These tests open drill windows in a prepared environment, work them with simulated clicks, keys
 * and direct handler calls, and check layout, loaded windows, saved settings and elapsed time.
 * Time comes from a number the fixture holds, so a test lets seconds pass by adding to it. Opening
 * and clicking both end in Settle, and expectations are read only after that. The order of saving,
 * showing and unloading is read from a shared text log; tests that check a whole sequence clear it
 * just before the action, so that entries from opening do not count.
 */
#include "standin_windows.h"

#include "drills/frame/drillgeometry.h"
#include "drills/frame/drillmodules.h"
#include "drills/text/frmEn_ArticleTrain.h"
#include "drills/words/frmEn_WordTrain.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/clock.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/processes.h"
#include "platform/profile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class DrillWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock reads m_now through this, so it must be in place before the environment and
        // its windows exist, and must be taken away before the fixture dies.
        SetTestClock([this] { return m_now; });
        env = std::make_unique<DrillWindowEnvironment>();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the environment goes while the test clock still answers.
        env.reset();
        SetTestClock({});
        // Two of the tests end with the main window minimised; restoring it here keeps that state
        // out of the next test.
        Frm_Main* main = FormInstance<Frm_Main>();
        main->Restore();
        Settle();
    }

    template <class T>
    T* Open()
    {
        // The tests hold the window only by this plain pointer. Once an action may have unloaded
        // it, they ask IsLoaded by type instead of touching the pointer.
        T* w = FormInstance<T>();
        Settle();
        return w;
    }

    // A left click (press and release) at a point of the window surface.
    static void Click(QWidget* w, QPoint press, QPoint release, Qt::MouseButton button = Qt::LeftButton)
    {
        // Press and release take separate points because a tab switch depends on both. Settle
        // comes after the pair, so the window is not settled between the two events.
        QTest::mousePress(w, button, {}, press);
        QTest::mouseRelease(w, button, {}, release);
        Settle();
    }

    // This is the live log, not a snapshot. A test that writes "const auto log = Log()" takes a
    // copy, which later entries do not change.
    static const std::vector<std::string>& Log() { return FrameLog(); }

    double m_now = 1000;
    std::unique_ptr<DrillWindowEnvironment> env;
};

// The layout origin on the 1024 x 768 screen, the first row of the geometry table below. Positions
// written as L + n or T + n move with the origin; bare numbers are window coordinates.
const int L = 14;
const int T = 50;

}  // namespace

TEST(DrillGeometry, OriginOnScreensOfSeveralSizes)
{
    // Screen size, then the expected width, height and origin. Inside the struct, L and T are
    // members and hide the constants of the same names.
    struct Case {
        int w, h, W, H, L, T;
    };
    const Case cases[] = {
        {1024, 768, 1023, 768, 14, 50},
        {1280, 1024, 1279, 1024, 142, 178},
        {1024, 600, 1023, 600, 14, 41},   // (600 - 704) \ 2 + 18 = -34, raised to 41
        {1024, 751, 1023, 751, 14, 41},   // 23 \ 2 + 18 = 29
        {1024, 800, 1023, 800, 14, 66},
        {1366, 768, 1365, 768, 185, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The rectangle is one pixel narrower than the screen the case is named after, which is
        // why 1024 gives a ScreenWidth of 1023. The height is passed whole.
        const DrillGeometry g = ComputeDrillGeometry({0, 0, c.w - 1, c.h});
        EXPECT_EQ(g.ScreenMode, 2);
        EXPECT_EQ(g.ScreenWidth, c.W);
        EXPECT_EQ(g.ScreenHeight, c.H);
        EXPECT_EQ(g.OriginX, c.L);
        EXPECT_EQ(g.OriginY, c.T);
    }
}

TEST_F(DrillWindowTest, LayoutOn1024x768)
{
    auto* w = Open<StandInKeyDrill>();
    EXPECT_EQ(w->geometry(), QRect(0, 0, 1023, 768));
    EXPECT_EQ(w->OriginX, L);
    EXPECT_EQ(w->OriginY, T);
    EXPECT_EQ(w->StatusRowOffset, 192);
    // Half of the window width of 1023, with the fraction dropped.
    EXPECT_EQ(w->PromptCenterX, 511);
    EXPECT_EQ(w->PromptTop, T + 110);
    EXPECT_EQ(w->HandX, L + 196);
    EXPECT_EQ(w->HandY, T + 538);
    EXPECT_TRUE(w->SkinPath.endsWith(QStringLiteral("Bitmap\\1024_CH.DLL")));

    // The window buttons are placed from the right edge and not from the origin: 1023 - 50 = 973,
    // then 50 further left for each. On a screen 1279 wide the close button is therefore at 1229.
    EXPECT_EQ(w->BtnClose.pos(), QPoint(973, 3));
    EXPECT_EQ(w->btnMiniMize.pos(), QPoint(923, 3));
    EXPECT_EQ(w->BtnHelp.pos(), QPoint(873, 3));
    EXPECT_EQ(w->CommandButton(QStringLiteral("BtnSelectLesson")).pos(), QPoint(L + 600, T + 55));
    EXPECT_EQ(w->CommandButton(QStringLiteral("btnToNumpad")).pos(), QPoint(L + 720, T + 55));
    EXPECT_EQ(w->CommandButton(QStringLiteral("BtnSetting")).pos(), QPoint(L + 840, T + 55));
    EXPECT_EQ(w->BtnReturn.pos(), QPoint(L + 830, T + 655));
    // Each button is one frame of its four-frame face strip.
    EXPECT_GT(w->BtnClose.width(), 0);
    EXPECT_EQ(w->BtnClose.width() * 4, w->BtnClose.Face().width());

    ASSERT_NE(w->CXKeyBoard1, nullptr);
    // The origin plus (46, 260): 14 + 46 = 60 and 50 + 260 = 310. The test on the larger screen
    // checks the same offsets from another origin.
    EXPECT_EQ(w->CXKeyBoard1->geometry(), QRect(60, 310, 896, 276));
    EXPECT_EQ(w->CXKeyBoard1->DisplayMode(), 0);
    EXPECT_TRUE(w->CXKeyBoard1->LargeKeys());
    ASSERT_NE(w->picActivateFinger, nullptr);
    EXPECT_EQ(w->picActivateFinger->size(), QSize(0, 0));

    EXPECT_EQ(w->labLessonMsg.geometry(), QRect(L + 70, T + 60, 470, 22));
    EXPECT_EQ(w->labLessonMsg.text(), QStringLiteral("Course"));
    // The labels stand 13 below the start of the status row: 50 + 192 + 13 = 255. The word and
    // text windows keep the 13 but have row offsets of 299 and 90.
    for (QLabel* label : {&w->labTime, &w->labSpeed, &w->labVeracity})
        EXPECT_EQ(label->y(), 255);
    EXPECT_EQ(w->labTime.x(), L + 164);
    EXPECT_EQ(w->labSpeed.x(), L + 370);
    EXPECT_EQ(w->labVeracity.x(), L + 830);
    EXPECT_EQ(w->labPromptMsg.pos(), QPoint(L + 50, T + 660));
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("Input by the current key suggested"));
    // The text width depends on the font, so the test asks only that nothing is cut off and names
    // no number.
    EXPECT_GE(w->labPromptMsg.width(), w->labPromptMsg.sizeHint().width()) << "widened to its text";
    EXPECT_EQ(w->picProgress.pos(), QPoint(L + 568, T + 210));

    EXPECT_EQ(w->LayoutPoint[0].x, L);
    EXPECT_EQ(w->LayoutPoint[1].y, T + 43);
    EXPECT_EQ(w->LayoutPoint[2].x, L + 70);
    EXPECT_EQ(w->LayoutPoint[2].y, T + 198);
    EXPECT_EQ(w->LayoutPoint[8].x, L + 748);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quillora -- Typing Course \\ Key Drill (Junior)"));
    EXPECT_EQ(w->Owner(), FormInstance<Frm_Main>());
}

// On a desktop whose primary screen does not start at (0, 0) the drill window covers that screen
// as the home screen does (the ctest entry test_drills_two_screens).
TEST_F(DrillWindowTest, OnTwoScreensTheWindowStandsOnThePrimaryOne)
{
    if (QGuiApplication::screens().size() < 2)
        GTEST_SKIP() << "one screen here";
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().topLeft();
    // With the primary screen at (0, 0), a window that ignored the screen's position would pass as
    // well, and the test would show nothing.
    ASSERT_NE(corner, QPoint(0, 0)) << "the two screens of fixtures/screens";
    auto* w = Open<StandInKeyDrill>();
    EXPECT_EQ(w->geometry(), QRect(corner, QSize(1023, 768)));
}

TEST_F(DrillWindowTest, LayoutOn1280x1024KeepsWindowButtonsAtTheRightEdge)
{
    // Set before the window is opened, since the layout is worked out from this rectangle while
    // the window loads.
    g_rcScreen = {0, 0, 1279, 1024};
    auto* w = Open<StandInKeyDrill>();
    EXPECT_EQ(w->OriginX, 142);
    EXPECT_EQ(w->OriginY, 178);
    EXPECT_EQ(w->size(), QSize(1279, 1024));
    EXPECT_EQ(w->BtnClose.pos(), QPoint(1229, 3));
    EXPECT_EQ(w->CXKeyBoard1->pos(), QPoint(142 + 46, 178 + 260));
}

TEST_F(DrillWindowTest, NumberPadVariant)
{
    auto* w = Open<StandInNumPad>();
    // The pad takes the place of the keyboard, so code shared by both variants must expect either
    // pointer to be null.
    EXPECT_EQ(w->CXKeyBoard1, nullptr);
    ASSERT_NE(w->XNumBoard1, nullptr);
    EXPECT_EQ(w->XNumBoard1->geometry(), QRect(L + 370, T + 260, 240, 276));
    EXPECT_EQ(w->CommandButton(QStringLiteral("BtnSelectLesson")).pos(), QPoint(L + 680, T + 55));
    EXPECT_EQ(w->CommandButton(QStringLiteral("btnToStandardKB")).pos(), QPoint(L + 830, T + 55));
    EXPECT_EQ(w->CommandButtons().size(), 2u);
    EXPECT_EQ(w->LayoutPoint[2].x, L + 80);
    EXPECT_EQ(w->HandX, L + 370);
    EXPECT_EQ(w->HandCropX, 320);

    // Tab 0 is its own here: pressing and releasing it opens nothing and saves nothing.
    Click(w, {L + 200, T + 20}, {L + 200, T + 20});
    EXPECT_TRUE(IsLoaded(w));
    EXPECT_FALSE(IsLoaded<StandInKeyDrill>());
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "NumPad close"), 0);
}

TEST_F(DrillWindowTest, OpeningPaintsHiddenThenShowsThenInits)
{
    auto* w = Open<StandInKeyDrill>();
    // The init entry itself records whether the window was visible, so the pair shows that loading
    // happened while it was hidden and init after it was shown. Further entries may follow, hence
    // the check for at least two.
    const auto log = Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Basic load");
    EXPECT_EQ(log[1], "Basic init (shown)");
    EXPECT_TRUE(w->isVisible());
    // The background is painted: the page panel is not the empty image colour.
    EXPECT_NE(w->Image().Pixel(L + 300, T + 100), w->Image().Pixel(1, 1));
}

TEST_F(DrillWindowTest, TabSwitchSavesThenShowsTargetThenUnloads)
{
    auto* w = Open<StandInKeyDrill>();
    FrameLog().clear();
    Click(w, {L + 680, T + 20}, {L + 680, T + 20});
    EXPECT_FALSE(IsLoaded<StandInKeyDrill>());
    ASSERT_TRUE(IsLoaded<frmEn_WordTrain>());
    auto* word = FormInstance<frmEn_WordTrain>();
    EXPECT_TRUE(word->isVisible());
    EXPECT_EQ(word->Owner(), FormInstance<Frm_Main>());
    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    // The save is logged first. The unload entry lists the windows visible at that moment, and the
    // word window is among them: the target is already up when the old window goes.
    EXPECT_EQ(log[0], "Basic close");
    EXPECT_EQ(log[1], "Basic unload: main shown, word shown, text not shown, senior not shown");
}

TEST_F(DrillWindowTest, TheProgramEndingWhileTheTabsTargetLoadsSavesTheDrillOnce)
{
    // The target's load waits on a message when the program ends; the home screen's shutdown
    // then runs the close routine of every window still loaded, the one left among them.
    auto* w = Open<StandInKeyDrill>();
    // This entry replaces the word module's opener. It plays the shutdown by running the close
    // routine of the window being left, then returns null as if no target came up. The switch has
    // already saved by then, so the second call must add no "Basic close" entry, and the old
    // window must still unload.
    EnglishModuleWindows()[ModuleWord] = [w] {
        static_cast<TrainingWindow*>(w)->RunCloseRoutine();
        return static_cast<Form*>(nullptr);
    };
    FrameLog().clear();
    Click(w, {L + 680, T + 20}, {L + 680, T + 20});
    EXPECT_FALSE(IsLoaded<StandInKeyDrill>());
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "Basic close"), 1);
}

TEST_F(DrillWindowTest, SwitchSaveComesBeforeTheTargetReadsItsSettings)
{
    // The close routine writes the sound mode; the word window reads it when it loads.
    ProfileWriteString(env->SettingsFile(), QStringLiteral("Main"), QStringLiteral("EnSound"), QStringLiteral("1"));
    auto* text = Open<frmEn_ArticleTrain>();
    text->m_nSoundEffect = 2;  // as if chosen in the text drill
    Click(text, {L + 480, T + 20}, {L + 480, T + 20});  // tab 2 of the text window
    ASSERT_TRUE(IsLoaded<frmEn_WordTrain>());
    EXPECT_FALSE(IsLoaded<frmEn_ArticleTrain>());
    // The file held 1 and the text drill 2. Reading 2 here proves the order: a word window loaded
    // before the save would have read the 1.
    EXPECT_EQ(FormInstance<frmEn_WordTrain>()->Engine.SoundMode, 2);
}

TEST_F(DrillWindowTest, PressOnOneTabReleaseOnAnotherOpensNothing)
{
    auto* w = Open<StandInKeyDrill>();
    Click(w, {L + 680, T + 20}, {L + 870, T + 20});
    EXPECT_TRUE(IsLoaded(w));
    EXPECT_FALSE(IsLoaded<frmEn_WordTrain>());
    EXPECT_FALSE(IsLoaded<frmEn_ArticleTrain>());
    // Neither the pressed tab nor the one released on stays marked, so a later stray release
    // cannot switch windows.
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(w->TabStrip().Marked(k));
}

TEST_F(DrillWindowTest, MarkLeftOnTheOwnTabSwitchesLater)
{
    auto* w = Open<StandInKeyDrill>();
    // Releasing on the own tab does not clear the mark that the press put on tab 3, unlike a
    // release on another foreign tab.
    Click(w, {L + 870, T + 20}, {L + 200, T + 20});  // press tab 3, release on the own tab
    EXPECT_TRUE(w->TabStrip().Marked(3));
    // The press hits no tab and leaves the old mark alone. The release then finds tab 3 marked and
    // switches, although this click did not begin there.
    Click(w, {L + 500, T + 300}, {L + 870, T + 20});  // press outside, release on tab 3
    EXPECT_FALSE(IsLoaded<StandInKeyDrill>());
    EXPECT_TRUE(IsLoaded<frmEn_ArticleTrain>());
}

TEST_F(DrillWindowTest, ClicksThatDoNothing)
{
    auto* w = Open<StandInKeyDrill>();
    Click(w, {L + 200, T + 20}, {L + 200, T + 20});                          // own tab
    Click(w, {L + 680, T + 20}, {L + 680, T + 20}, Qt::RightButton);          // right button
    Click(w, {L + 400, T + 5}, {L + 400, T + 5});                             // wedge
    EXPECT_TRUE(IsLoaded(w));
    EXPECT_FALSE(IsLoaded<frmEn_WordTrain>());
    // The log is not cleared in this test, so it still holds the entries from opening; only the
    // close entries are counted.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "Basic close"), 0);
}

TEST_F(DrillWindowTest, PressOnAControlDoesNotCount)
{
    auto* w = Open<StandInKeyDrill>();
    // Press on the keyboard control, release on tab 2: the release alone marks nothing.
    QTest::mousePress(w->CXKeyBoard1, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(L + 680, T + 20));
    Settle();
    EXPECT_TRUE(IsLoaded(w));
    EXPECT_FALSE(IsLoaded<frmEn_WordTrain>());
}

TEST_F(DrillWindowTest, CloseReturnAndAltF4RunTheCloseRoutineUnloadThenShowTheMainWindow)
{
    // Three ways out with one expected result: the close button's handler called directly, a real
    // click on the return button, and Alt+F4 sent to the window.
    for (int road = 0; road < 3; ++road) {
        SCOPED_TRACE(road);
        FrameLog().clear();
        // Hidden first, so that "main not shown" in the unload entry and the visible main window
        // afterwards both mean something.
        FormInstance<Frm_Main>()->Hide();
        auto* w = Open<StandInKeyDrill>();
        FrameLog().clear();
        if (road == 0)
            w->BtnClose_Click();
        else if (road == 1)
            QTest::mouseClick(&w->BtnReturn, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
        Settle();
        EXPECT_FALSE(IsLoaded<StandInKeyDrill>());
        EXPECT_TRUE(FormInstance<Frm_Main>()->isVisible());
        const auto log = Log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], "Basic close");
        // The main window comes back only after the drill window has gone.
        EXPECT_EQ(log[1], "Basic unload: main not shown, word not shown, text not shown, senior not shown");
    }
}

TEST_F(DrillWindowTest, UnloadedOtherwiseSavesNothing)
{
    auto* w = Open<StandInKeyDrill>();
    FrameLog().clear();
    // Unload bypasses the close routine, so the log holds an unload entry alone and no "Basic
    // close". Code that wants the drill saved has to run the routine itself.
    Unload(w);
    Settle();
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    // A search pinned to position 0 is a starts-with test; the list of visible windows after the
    // prefix does not matter here.
    EXPECT_EQ(log[0].rfind("Basic unload", 0), 0u);
}

TEST_F(DrillWindowTest, MinimiseStopsARunningClockAndKeepsTheElapsedTime)
{
    auto* w = Open<StandInKeyDrill>();
    w->SetPromptMsg(QStringLiteral("Suspended by PAUSE/BREAK"));
    w->Clock.Start();
    m_now += 12.5;
    w->btnMiniMize_Click();
    Settle();
    EXPECT_FALSE(w->Clock.ClockRunning);
    // Stopping moves the running time into ElapsedTime and sets StartTime back to 0, so Seconds no
    // longer grows with the clock.
    EXPECT_DOUBLE_EQ(w->Clock.ElapsedTime, 12.5);
    EXPECT_DOUBLE_EQ(w->Clock.StartTime, 0);
    EXPECT_EQ(w->labPromptMsg.text(), QStringLiteral("Suspended by PAUSE/BREAK")) << "the hint line stays";
    EXPECT_TRUE(FormInstance<Frm_Main>()->Minimized());
    EXPECT_FALSE(w->isVisible()) << "hidden with its owner";

    m_now += 100;  // time while minimised is not counted
    FormInstance<Frm_Main>()->Restore();
    Settle();
    EXPECT_TRUE(w->isVisible());
    // Restoring the window does not start the clock again; had it kept running, this would be
    // 112.5. After the next Start, counting goes on from the stored value: 12.5 + 2 = 14.5.
    EXPECT_DOUBLE_EQ(w->Clock.Seconds(), 12.5);
    w->Clock.Start();
    m_now += 2;
    EXPECT_DOUBLE_EQ(w->Clock.Seconds(), 14.5);
}

TEST_F(DrillWindowTest, MinimiseWithTheClockStoppedOnlyMinimises)
{
    auto* w = Open<StandInKeyDrill>();
    // A time set by hand with the clock never started: minimising must not recompute or clear it.
    w->Clock.ElapsedTime = 3;
    w->btnMiniMize_Click();
    Settle();
    EXPECT_DOUBLE_EQ(w->Clock.ElapsedTime, 3);
    EXPECT_TRUE(FormInstance<Frm_Main>()->Minimized());
}

TEST_F(DrillWindowTest, MinimisingTheMainWindowOtherwiseKeepsTheClockRunning)
{
    auto* w = Open<StandInKeyDrill>();
    w->Clock.Start();
    // Here the main window is minimised directly and not through the drill's own button. Only that
    // button's handler stops the clock, so the 5 seconds count.
    FormInstance<Frm_Main>()->Minimize();
    Settle();
    m_now += 5;
    EXPECT_TRUE(w->Clock.ClockRunning);
    EXPECT_DOUBLE_EQ(w->Clock.Seconds(), 5);
}

TEST_F(DrillWindowTest, FirstActivationResetsTheStatusRowLaterOnesRedrawProgress)
{
    auto* w = Open<StandInKeyDrill>();
    // Opening has already activated the window once, and that first activation did the single
    // status reset.
    EXPECT_TRUE(w->FrameActivated);
    EXPECT_EQ(w->m_nStatusResets, 1);
    // The reset texts differ from the layout's first texts.
    EXPECT_EQ(w->labTime.text(), QStringLiteral("0:00:00"));
    EXPECT_EQ(w->labSpeed.text(), QStringLiteral("0KPM"));
    EXPECT_EQ(w->labVeracity.text(), QStringLiteral("0%"));

    w->m_nItemIndex = 3;
    w->m_nItemCount = 8;
    w->Form_Activate();
    EXPECT_EQ(w->m_nStatusResets, 1);
    // 3 of 8 items is 37.5 percent, and the fraction is dropped, not rounded up.
    EXPECT_EQ(w->Progress, 37);
    EXPECT_EQ(w->picProgress.ToolTipText(), QStringLiteral("37 %"));

    w->m_nItemCount = 0;  // no lesson: the progress stays, no division by zero
    w->Form_Activate();
    EXPECT_EQ(w->Progress, 37);
    // One activation from opening and two from the direct calls above.
    EXPECT_EQ(w->m_nActivations, 3);
}

TEST_F(DrillWindowTest, HelpSendsF1ToTheWindowsOwnKeyHandling)
{
    // A help file to open, so F1 goes on to the viewer (a stand-in) rather than to the notice
    // that help is not installed.
    env->Install().Write(QStringLiteral("Quillora.chm"), "help");
    // The help file setting outlives this test, so the old path is kept here and put back at the
    // end.
    const QString help = HelpFile();
    SetHelpFile(env->Install().Path(QStringLiteral("Quillora.chm")));
    int opened = 0;
    // The comma makes this two steps: add one to the count if a document is being opened, then
    // return true to report success. Nothing is really started.
    SetTestLauncher([&](const QString&, const QStringList&, bool document) { return opened += document ? 1 : 0, true; });
    auto* w = Open<StandInKeyDrill>();
    w->activateWindow();
    Settle();
    w->BtnHelp_Click();
    Settle();
    // The key must show up in the window's own key record as well as open the file: a help button
    // that launched the viewer directly would pass the count but fail here.
    EXPECT_NE(std::find(w->m_keys.begin(), w->m_keys.end(), Vk::F1), w->m_keys.end());
    EXPECT_EQ(opened, 1);
    // The launcher holds a reference to the local counter, so it has to be removed before the test
    // returns.
    SetTestLauncher({});
    SetHelpFile(help);
}

TEST_F(DrillWindowTest, WordAndTextWindowsOpenTheirModulesAndReturn)
{
    auto* word = Open<frmEn_WordTrain>();
    EXPECT_EQ(word->windowTitle(), QStringLiteral("Quillora -- Typing Course \\ Word Drill"));
    EXPECT_EQ(word->TabStrip().OwnTab(), 2);
    EXPECT_EQ(word->labTime.y(), T + 299 + 13);
    EXPECT_EQ(word->labSpeed.text(), QStringLiteral("0WPM"));
    ASSERT_NE(word->CXKeyBoard1, nullptr);
    EXPECT_EQ(word->CXKeyBoard1->pos(), QPoint(L + 46, T + 356));
    EXPECT_EQ(word->CXKeyBoard1->DisplayMode(), 1);

    Click(word, {L + 100, T + 20}, {L + 100, T + 20});  // tab 0
    ASSERT_TRUE(IsLoaded<StandInKeyDrill>());
    EXPECT_FALSE(IsLoaded<frmEn_WordTrain>());

    // The tab positions belong to the window that is open: L + 500 is tab 1 in the key drill,
    // while L + 480 is tab 2 in the text window. A point cannot be carried over from one window to
    // another.
    Click(FormInstance<StandInKeyDrill>(), {L + 500, T + 20}, {L + 500, T + 20});  // tab 1
    ASSERT_TRUE(IsLoaded<StandInSeniorDrill>());
    EXPECT_FALSE(IsLoaded<StandInKeyDrill>());

    Click(FormInstance<StandInSeniorDrill>(), {L + 870, T + 20}, {L + 870, T + 20});  // tab 3
    ASSERT_TRUE(IsLoaded<frmEn_ArticleTrain>());
    auto* text = FormInstance<frmEn_ArticleTrain>();
    EXPECT_EQ(text->TabStrip().OwnTab(), 3);
    EXPECT_EQ(text->labTime.y(), T + 90 + 13);

    Click(text, {L + 300, T + 20}, {L + 300, T + 20});  // tab 1
    ASSERT_TRUE(IsLoaded<StandInSeniorDrill>());
    // Hidden so that seeing it again below is the work of the return button.
    FormInstance<Frm_Main>()->Hide();
    FormInstance<StandInSeniorDrill>()->BtnReturn_Click();
    Settle();
    EXPECT_TRUE(FormInstance<Frm_Main>()->isVisible());
}

TEST_F(DrillWindowTest, TextWindowTakesItsStyleFromTheSettings)
{
    const struct {
        const char* stored;
        // A missing entry gives style 4, but an entry that is there and unusable gives 3, whether
        // it is out of range (7, 0) or no number (x). The missing case has to stay first, because
        // the later cases write the entry and nothing here removes it.
        int style;
    } cases[] = {{nullptr, 4}, {"3", 3}, {"5", 5}, {"7", 3}, {"0", 3}, {"x", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored)
            ProfileWriteString(env->SettingsFile(), QStringLiteral("English"), QStringLiteral("ArticleTrain_FormType"),
                               QString::fromLatin1(c.stored));
        auto* text = Open<frmEn_ArticleTrain>();
        EXPECT_EQ(text->m_nFormType, c.style);
        EXPECT_EQ(text->FrameConfig().nFormType, c.style);
        // The style is read while the window loads, so each case needs a fresh window.
        Unload(text);
        Settle();
    }
}

TEST_F(DrillWindowTest, MainWindowShutdownRunsTheCloseRoutineOfAnOpenDrill)
{
    auto* w = Open<StandInKeyDrill>();
    FrameLog().clear();
    // The routine is called through the base class, and it only saves: the log gets the close
    // entry and no unload entry.
    static_cast<TrainingWindow*>(w)->RunCloseRoutine();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0], "Basic close");
}

TEST_F(DrillWindowTest, TypingNeverPressesAButton)
{
    auto* w = Open<StandInKeyDrill>();
    w->activateWindow();
    Settle();
    FrameLog().clear();
    // Both keys belong to typing, yet Space presses a Qt button that has the focus. The NoFocus
    // policy checked below keeps the buttons from ever taking it by click or Tab.
    for (int key : {Qt::Key_Space, Qt::Key_Return})
        QTest::keyClick(w, static_cast<Qt::Key>(key));
    Settle();
    EXPECT_TRUE(IsLoaded(w));
    EXPECT_TRUE(Log().empty());
    for (const auto& b : w->CommandButtons())
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->BtnReturn.focusPolicy(), Qt::NoFocus);
}
