// The speed-test window: its screens, the typing road through the cursor box, lines and pages,
// pause, finish and abandon, the tabs, saving the typed text, and the learner's whole road.
#include "test_support.h"
#include "test_window_support.h"
#include "modal_test_support.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/mainroutes.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/filedialogs.h"
#include "platform/formregistry.h"
#include "platform/inputmethod.h"
#include "platform/profile.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include <QScreen>
#include "speedtest/DlgHighScore.h"
#include "speedtest/DlgTestResult.h"
#include "speedtest/DlgTestSetting.h"
#include "speedtest/TestSettings.h"
#include "speedtest/frmFreeType.h"
#include "speedtest/frmTest.h"
#include "users/IUserRecord.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the result dialog showed before it was answered.
struct ResultSeen {
    bool shown = false;
    QString rate, speed, backspace, level;
    long inputKind = -1;
};

class SpeedTestWindow : public TestWindowTest {
protected:
    void SetUp() override
    {
        TestWindowTest::SetUp();
        g_nLimitTime = 10;
    }
    void TearDown() override
    {
        TestWindowTest::TearDown();
        SetTestInputMethodName(QString());
    }

    void WriteText(const QString& relative, const QString& text) { dir.Write(relative, ToAnsi(text)); }
    frmTest* Open(const QString& text)
    {
        WriteText(QStringLiteral("Data/English/E_General/lunch.txt"), text);
        frmTest* w = FormInstance<frmTest>();
        w->Show(Modeless, FormInstance<Frm_Main>());
        Settle();
        return w;
    }
    // A commit that may leave a composition behind; nothing is let run after it.
    static void Commit(frmTest* w, const QString& text, const QString& preedit = QString())
    {
        QInputMethodEvent e(preedit, {});
        e.setCommitString(text);
        QCoreApplication::sendEvent(&w->rtfCursor, &e);
    }
    // Answers the result dialog with OK as soon as it shows, noting what it showed.
    void AnswerResult(ResultSeen& seen, int tries = 50)
    {
        QueueAction([this, &seen, tries] {
            if (IsLoaded<DlgTestResult>() && FormInstance<DlgTestResult>()->ShowingModal()) {
                DlgTestResult* d = FormInstance<DlgTestResult>();
                seen = {true, d->Label2.text(), d->Label3.text(), d->Label4.text(), d->m_strLevel, d->m_nInputKind};
                d->BtnOk_Click();
            } else if (tries > 0) {
                AnswerResult(seen, tries - 1);
            }
        }, 10);
    }
    std::vector<QString> Records()
    {
        IUserRecord store;
        store.CurrentUser(QStringLiteral("amy"));
        store.OpenTrainingRecord(3);
        std::vector<QString> out;
        for (int i = 0; i < store.TrainingRecordAmount(3); ++i) {
            double date = 0;
            float speed = 0, rate = 0;
            QString lesson;
            qint16 style = 0;
            store.GetTrainingRecord(3, static_cast<qint16>(i), date, speed, rate, lesson, style);
            out.push_back(QStringLiteral("%1 %2 %3").arg(lesson).arg(speed).arg(rate));
        }
        return out;
    }

    TempInstall& dir = install.dir;
};

// On a desktop whose primary screen does not start at (0, 0) the test window covers that screen
// as the home screen does (the ctest entry test_speedtest_two_screens).
TEST_F(SpeedTestWindow, OnTwoScreensTheWindowStandsOnThePrimaryOne)
{
    if (QGuiApplication::screens().size() < 2)
        GTEST_SKIP() << "one screen here";
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().topLeft();
    ASSERT_NE(corner, QPoint(0, 0)) << "the two screens of fixtures/screens";
    frmTest* w = Open(QStringLiteral("Lunch is ready."));
    EXPECT_EQ(w->geometry().topLeft(), corner);
}

TEST_F(SpeedTestWindow, ScreenFrameFollowsTheOriginAndHidesWhatScreen20Lacks)
{
    struct Case {
        int w, h;
        QPoint origin;
    };
    for (const Case& c : {Case{1024, 768, {14, 50}}, Case{1280, 1024, {142, 178}}, Case{1280, 720, {142, 41}},
                          Case{1280, 800, {142, 66}}}) {
        g_rcScreen = {0, 0, c.w - 1, c.h};
        frmTest* w = Open("Soup first.");
        EXPECT_EQ(QPoint(w->m_nOriginX, w->m_nOriginY), c.origin) << c.w << "x" << c.h;
        EXPECT_EQ(w->BtnClose.pos(), QPoint(c.w - 1 - 50, 3));
        EXPECT_EQ(w->BtnScore.pos(), c.origin + QPoint(615, 50));
        EXPECT_EQ(w->BtnOver.pos(), c.origin + QPoint(700, 655));
        EXPECT_EQ(w->labTime.pos(), c.origin + QPoint(165, 104));
        EXPECT_EQ(w->rtfInput[0]->pos(), c.origin + QPoint(77, 195));
        EXPECT_FALSE(w->BtnPause.isVisible());
        EXPECT_TRUE(w->picProgress.isVisible());
        EXPECT_EQ(w->m_nFormType, 17);
        EXPECT_EQ(w->Title(), "Quillora -- Speed Test \\ Screen Text");
        Unload(w);
        Settle();
    }

    // The printed-text test: screen 20, time and speed on the right, its own buttons.
    g_rcScreen = {0, 0, 1023, 768};
    WriteText("Data/Appendix/paper.txt", "Paper text.");
    g_strTestFile[1] = dir.Path("Data/Appendix/paper.txt");
    g_nTestMode = 1;
    frmTest* w = Open("Soup first.");
    EXPECT_EQ(w->m_nFormType, 20);
    EXPECT_TRUE(w->BtnPause.isVisible());
    EXPECT_FALSE(w->BtnPause.Enabled());
    EXPECT_FALSE(w->picProgress.isVisible());
    EXPECT_FALSE(w->labVeracity.isVisible());
    EXPECT_EQ(w->labTime.pos(), QPoint(694, 154));
    EXPECT_EQ(w->labSpeed.pos(), QPoint(879, 154));
    EXPECT_FALSE(w->rtfSubject[0]->isVisible());
    EXPECT_EQ(w->m_nLinesPerPage, 10);
    EXPECT_EQ(w->Title(), "Quillora -- Speed Test \\ Printed Text");
}

TEST_F(SpeedTestWindow, LineEndsFollowTheLineModeAndTheLastLineFinishes)
{
    for (int mode : {0, 1, 2}) {
        g_nNewLine = mode;
        frmTest* w = Open("ab\r\ncd");
        EXPECT_EQ(w->m_nState, 1);
        Type(w, "ab");
        EXPECT_EQ(w->m_nState, mode == 0 ? 2 : 3 + mode) << mode;
        EXPECT_EQ(w->m_objTest->CurLine(), mode == 0 ? 2 : 1);
        // A letter while the line waits is dropped.
        Type(w, "c");
        EXPECT_EQ(w->m_objTest->TypedCount(), mode == 0 ? 3 : 2);
        if (mode == 1)
            Key(w, Qt::Key_Return);
        if (mode == 2)
            Key(w, Qt::Key_Space);
        if (mode != 0)
            Type(w, "c");
        EXPECT_EQ(w->m_objTest->CurLine(), 2);
        ResultSeen seen;
        AnswerResult(seen);
        Type(w, "d");
        if (mode == 1) {
            EXPECT_EQ(w->m_nState, 4);
            Key(w, Qt::Key_Return);
        } else if (mode == 2) {
            Key(w, Qt::Key_Space);
        }
        EXPECT_TRUE(seen.shown) << mode;
        EXPECT_EQ(w->m_nState, 0);
        Type(w, "x");  // typing is ignored now
        EXPECT_EQ(w->m_objTest->TypedCount(), 0);
        Unload(w);
        Settle();
    }
}

TEST_F(SpeedTestWindow, PauseResumesOnTheNextCharacterEnterOrBackspace)
{
    g_nNewLine = 1;
    frmTest* w = Open("ab\r\ncd\r\nef");
    Type(w, "a");
    Key(w, Qt::Key_Pause);
    EXPECT_EQ(w->m_nState, 3);
    EXPECT_FALSE(w->tmrTime.Enabled());
    Type(w, "b");  // resumes and is judged
    EXPECT_EQ(w->m_objTest->RightCount(), 2);
    EXPECT_EQ(w->m_nState, 4);
    Key(w, Qt::Key_Pause);
    Key(w, Qt::Key_Return);  // resumes, next line
    EXPECT_EQ(w->m_nState, 2);
    EXPECT_EQ(w->m_objTest->CurLine(), 2);
    Type(w, "cd");
    Key(w, Qt::Key_Pause);
    Key(w, Qt::Key_Backspace);  // resumes, removes the d, the line runs again
    EXPECT_EQ(w->m_nState, 2);
    EXPECT_EQ(w->m_objTest->GetInputLine(2), "c");
    EXPECT_EQ(w->rtfInput[1]->Text(), "c");
    EXPECT_TRUE(w->rtfSubject[1]->CharMarked(1));
    EXPECT_EQ(w->rtfSubject[1]->CharColor(1), QColor(177, 177, 177)) << "keeps its colour until typed again";
    Type(w, "x");
    EXPECT_EQ(w->rtfSubject[1]->CharColor(1), QColor(255, 0, 0));
}

// A character beyond the basic plane (a UTF-8 text may hold one) takes two columns; erased, it
// keeps its colour in both until it is typed again, as any character does.
TEST_F(SpeedTestWindow, AnErasedCharacterOfTwoColumnsKeepsItsColourWhole)
{
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        g_nCompMode[0] = layout;
        dir.Write(QStringLiteral("Data/English/E_General/lunch.txt"), QStringLiteral(u"a\U00020000b").toUtf8());
        frmTest* w = FormInstance<frmTest>();
        w->Show(Modeless, FormInstance<Frm_Main>());
        Settle();
        RichTextBox* text = w->rtfSubject[0].get();
        Type(w, "a");
        Commit(w, QStringLiteral(u"\U00020000"));
        ASSERT_EQ(w->m_objTest->m_nCurCol, 3);
        Key(w, Qt::Key_Backspace);
        EXPECT_EQ(w->m_objTest->m_nCurCol, 1);
        EXPECT_EQ(w->rtfInput[0]->Text(), "a");
        EXPECT_TRUE(text->CharMarked(1));
        for (int col : {1, 2})
            EXPECT_EQ(text->CharColor(col), QColor(177, 177, 177)) << col;
        Unload(w);
        Settle();
    }
}

TEST_F(SpeedTestWindow, TheEnterThatClosesADialogLeavesTheTestPausedAtItsLine)
{
    // The learner closes the top list or the settings with Enter; the window has the focus
    // back before the key comes up, and the key is still the dialog's.
    struct Case {
        const char* name;
        std::function<void(frmTest*)> open;
    };
    const Case cases[] = {
        {"top list",
         [](frmTest* w) {
             WhenModal<DlgHighScore>([](DlgHighScore* d) { QTest::keyPress(d, Qt::Key_Return); });
             w->BtnScore.Click();
         }},
        {"settings",
         [](frmTest* w) {
             WhenModal<DlgTestSetting>([](DlgTestSetting* d) { QTest::keyPress(d, Qt::Key_Return); });
             w->BtnSetting.Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nNewLine = 1;
        frmTest* w = Open("ab\r\ncd");
        Type(w, "ab");
        ASSERT_EQ(w->m_nState, 4);
        c.open(w);
        Settle();
        QTest::keyRelease(&w->rtfCursor, Qt::Key_Return);
        Settle();
        EXPECT_EQ(w->m_nState, 3) << "the test stays paused";
        EXPECT_EQ(w->m_objTest->CurLine(), 1);
        Key(w, Qt::Key_Return);  // the learner's own Enter goes on
        EXPECT_EQ(w->m_nState, 2);
        EXPECT_EQ(w->m_objTest->CurLine(), 2);
        Unload(w);
        Settle();
    }
}

// The key that picks the last phrase of a line (Space) or commits its letters as typed (Enter)
// goes down into the input method, and only comes up in the window: that is no key pressed to go
// on, and the line waits for the learner's own.
TEST_F(SpeedTestWindow, AKeyTheInputMethodTookDoesNotGoOnWithAWaitingLine)
{
    struct Case {
        const char* name;
        int mode;
        QString text, preedit, commit;
        Qt::Key key;
        bool paused;
    };
    const Case cases[] = {
        {"Space picks the phrase that ends the line", 2, u"你好世界\r\n中文"_qs, u"shi jie"_qs, u"世界"_qs, Qt::Key_Space, false},
        {"Enter commits the letters that end the line", 1, u"去Beijing\r\n中文"_qs, u"Bei jing"_qs, u"Beijing"_qs, Qt::Key_Return, false},
        {"Enter commits the letters while the line waits paused", 1, u"你好\r\n中文"_qs, u"wo"_qs, u"wo"_qs, Qt::Key_Return, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nNewLine = c.mode;
        frmTest* w = Open(c.text);
        const QString line = w->m_objTest->LoadTestLine(1);
        Commit(w, line.left(line.size() - (c.paused ? 0 : c.commit.size())));
        if (c.paused) {
            ASSERT_EQ(w->m_nState, 4);
            Key(w, Qt::Key_Pause);
            ASSERT_EQ(w->m_nState, 3);
        }
        Commit(w, QString(), c.preedit);
        Commit(w, c.commit);
        QTest::keyRelease(&w->rtfCursor, c.key);
        Settle();
        EXPECT_EQ(w->m_nState, c.mode == 1 ? 4 : 5) << "the line waits on";
        EXPECT_EQ(w->m_objTest->CurLine(), 1);
        EXPECT_EQ(w->m_objTest->GetInputLine(1), line);
        Key(w, c.key);  // the learner's own key goes on
        EXPECT_EQ(w->m_nState, 2);
        EXPECT_EQ(w->m_objTest->CurLine(), 2);
        Commit(w, u"中"_qs);
        EXPECT_EQ(w->m_objTest->GetInputLine(2), u"中"_qs);
        Unload(w);
        Settle();
    }
}

// A key whose press was heard here but whose release went to a dialog (the result of the test
// that key ended, a top list opened while it was held) is no longer down here: the Space that
// picks the phrase ending a line of a later test, coming up here, still does not go on.
TEST_F(SpeedTestWindow, AKeyReleasedOverADialogIsNotHeldForALaterLine)
{
    struct Case {
        const char* name;
        std::function<frmTest*()> pressOverDialog;  // gives the window with a Chinese text loaded
    };
    const Case cases[] = {
        {"the Space that ended a printed test, then the screen-text tab",
         [this] {
             WriteText("Data/Appendix/paper.txt", u"ab "_qs);
             g_strTestFile[1] = dir.Path("Data/Appendix/paper.txt");
             g_nTestMode = 1;
             frmTest* w = Open(u"你好世界\r\n中文"_qs);
             Type(w, "ab");
             ResultSeen seen;
             AnswerResult(seen);
             QTest::keyPress(&w->rtfCursor, Qt::Key_Space);
             Settle();
             EXPECT_TRUE(seen.shown);
             EXPECT_EQ(w->m_nState, 0);
             QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->m_nOriginX + 100, w->m_nOriginY + 10));
             return w;
         }},
        {"a Space held while the top list opens",
         [this] {
             frmTest* w = Open(u"a 你好世界\r\n中文"_qs);
             Type(w, "a");
             QTest::keyPress(&w->rtfCursor, Qt::Key_Space);
             WhenModal<DlgHighScore>([](DlgHighScore* d) { d->BtnOk_Click(); });
             w->BtnScore.Click();
             Settle();
             return w;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nNewLine = 0;
        frmTest* w = c.pressOverDialog();
        g_nNewLine = 2;
        const QString line = w->m_objTest->LoadTestLine(1);
        ASSERT_TRUE(line.endsWith(u"你好世界"_qs));
        Commit(w, line.mid(w->m_objTest->m_nCurCol));
        ASSERT_EQ(w->m_nState, 5);
        QTest::keyRelease(&w->rtfCursor, Qt::Key_Space);
        Settle();
        EXPECT_EQ(w->m_nState, 5) << "the line waits on";
        EXPECT_EQ(w->m_objTest->CurLine(), 1);
        Key(w, Qt::Key_Space);  // the learner's own Space goes on
        EXPECT_EQ(w->m_nState, 2);
        EXPECT_EQ(w->m_objTest->CurLine(), 2);
        Unload(w);
        Settle();
        g_nTestMode = 0;
        g_strTestFile[1].clear();
    }
}

// The last line, waiting for Enter, finished by the Enter key or by choosing "Automatic" in the
// settings, shows the result; the window may be gone when the dialog closes (the program ends
// meanwhile), and what finished it then touches nothing of it.
TEST_F(SpeedTestWindow, TheWindowGoneWhileTheResultOfItsLastLineShowsIsLeftAlone)
{
    const std::pair<const char*, std::function<void(frmTest*)>> cases[] = {
        {"Enter", [](frmTest* w) { Key(w, Qt::Key_Return); }},
        {"Automatic chosen",
         [](frmTest* w) {
             WhenModal<DlgTestSetting>([](DlgTestSetting* d) {
                 d->optNewline[0].setChecked(true);
                 d->BtnOk.Click();
             });
             w->BtnSetting.Click();
         }},
    };
    for (const auto& [name, finish] : cases) {
        SCOPED_TRACE(name);
        g_nNewLine = 1;
        frmTest* w = Open("ab");
        Type(w, "ab");
        ASSERT_EQ(w->m_nState, 4);
        QPointer<frmTest> window(w);
        WhenModal<DlgTestResult>([window](DlgTestResult* d) {
            if (window)
                Unload(window.data());
            Settle();
            d->BtnOk_Click();
        });
        finish(w);
        Settle();
        EXPECT_FALSE(window);
        EXPECT_EQ(Records().size(), 1u);
    }
}

TEST_F(SpeedTestWindow, PagesTurnBothWaysAndALayoutChangeKeepsTheLine)
{
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("l%1\r\n").arg(i % 10);
    frmTest* w = Open(text);
    // Row 1 of page 1 at column 0: a second Backspace removes nothing.
    Type(w, "l");
    Key(w, Qt::Key_Backspace);
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->m_objTest->m_nBackSpace, 1);
    EXPECT_EQ(w->m_objTest->TypedCount(), 0);
    for (int i = 1; i <= 5; ++i)
        Type(w, QStringLiteral("l%1").arg(i % 10));
    // The sixth line opens page 2.
    EXPECT_EQ(w->m_nPage, 2);
    EXPECT_EQ(w->m_nPageLine, 1);
    EXPECT_EQ(w->rtfSubject[0]->Text(), "l6");
    EXPECT_EQ(w->rtfInput[0]->Text(), "");
    EXPECT_TRUE(w->rtfSubject[0]->CharMarked(0));
    // Backspace at its start goes back to the last line of page 1, drawn again.
    Key(w, Qt::Key_Backspace);
    EXPECT_EQ(w->m_nPage, 1);
    EXPECT_EQ(w->m_nPageLine, 5);
    EXPECT_EQ(w->rtfInput[4]->Text(), "l");
    EXPECT_EQ(w->rtfSubject[0]->Text(), "l1");
    EXPECT_EQ(w->rtfInput[4]->pos() + QPoint(w->rtfInput[4]->CharX(1), 0), w->rtfCursor.pos());
    Unload(w);
    Settle();

    // Coverage, row 7 of page 1, becomes row 2 of page 2 in Line.
    g_nCompMode[0] = 2;
    w = Open(text);
    for (int i = 1; i <= 6; ++i)
        Type(w, QStringLiteral("l%1").arg(i % 10));
    EXPECT_EQ(w->m_nPageLine, 7);
    EXPECT_EQ(w->rtfInput[6]->Text(), "l7");
    g_nCompMode[0] = 0;
    w->BuildRows();
    w->FillPage();
    EXPECT_EQ(w->m_nPage, 2);
    EXPECT_EQ(w->m_nPageLine, 2);
    EXPECT_EQ(w->m_nFormType, 17);
    EXPECT_EQ(w->rtfSubject[1]->Text(), "l7");
    EXPECT_EQ(w->rtfInput.size(), 5u);
}

TEST_F(SpeedTestWindow, TheTimeLimitCountsRunningTimeOnly)
{
    g_nOverType = 1;
    g_nLimitTime = 1;
    frmTest* w = Open(QString(100, QLatin1Char('a')));
    Type(w, "a");
    now += 50;
    w->tmrTime_Timer();
    Key(w, Qt::Key_Pause);
    now += 20;
    Type(w, "a");  // resumes
    now += 10;
    w->tmrTime_Timer();
    EXPECT_EQ(w->m_nState, 2) << "60 seconds of running time is not past the limit";
    ResultSeen seen;
    AnswerResult(seen);
    now += 0.6;
    w->tmrTime_Timer();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(w->m_nState, 0);
}

TEST_F(SpeedTestWindow, TheLongestTimeLimitRunsItsFullMinutes)
{
    // 999 minutes are 59940 seconds, more than a 16-bit count holds.
    g_nOverType = 1;
    g_nLimitTime = 999;
    frmTest* w = Open(QString(100, QLatin1Char('a')));
    Type(w, "a");
    // Armed before the first tick, so a test ended too soon is answered, not left hanging.
    ResultSeen seen;
    AnswerResult(seen);
    now += 59940;
    w->tmrTime_Timer();
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(w->m_nState, 2) << "the last second of the limit is still test time";
    now += 0.6;
    w->tmrTime_Timer();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(w->m_nState, 0);
}

TEST_F(SpeedTestWindow, TheStatusRowReadWhilePausedLeavesThePauseOut)
{
    // Five characters in the minute before a ten-minute pause; the status row is read again
    // while the test stands paused.
    struct Case {
        const char* name;
        std::function<void(frmTest*)> act;
    };
    const Case cases[] = {
        {"finished with Over",
         [this](frmTest* w) {
             ResultSeen seen;
             AnswerResult(seen);
             w->BtnOver.Click();
             EXPECT_EQ(seen.speed, "Average speed: 5");
         }},
        {"a new layout chosen",
         [](frmTest* w) {
             WhenModal<DlgTestSetting>([](DlgTestSetting* d) {
                 d->optComp[1].setChecked(true);
                 d->BtnOk_Click();
             });
             w->BtnSetting.Click();
             EXPECT_EQ(w->m_nState, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_nCompMode[0] = 0;
        frmTest* w = Open("abcdefghij");
        Type(w, "abcde");
        now += 60;
        w->tmrTime_Timer();
        Key(w, Qt::Key_Pause);
        now += 600;
        c.act(w);
        Settle();
        EXPECT_EQ(w->labTime.text(), "0:01:00");
        EXPECT_EQ(w->labSpeed.text(), "5WPM");
        Unload(w);
        Settle();
    }
}

TEST_F(SpeedTestWindow, FirstSampleOfEveryTestComesThirtySecondsAfterItsStart)
{
    frmTest* w = Open("ab\r\nab");
    Type(w, "a");
    for (int i = 0; i < 59; ++i)
        w->tmrTime_Timer();
    w->AbortTest();
    w->LoadAndShowLesson();
    Type(w, "a");
    w->tmrTime_Timer();
    EXPECT_EQ(w->m_objTest->Samples().size(), 1u);
}

TEST_F(SpeedTestWindow, OnlyTypedKeysAndCommitsReachTheTest)
{
    frmTest* w = Open("abc");
    Key(w, Qt::Key_V, Qt::ControlModifier);
    Key(w, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(w->rtfInput[0].get(), Qt::MiddleButton);
    Key(w, Qt::Key_Delete);
    EXPECT_EQ(w->m_nState, 1);
    // Two characters committed at once are two changes, each judged.
    Commit(w, "ab");
    EXPECT_EQ(w->m_objTest->RightCount(), 2);
    EXPECT_EQ(w->rtfInput[0]->Text(), "ab");
    // A composition alone never reaches the engine; the box widens to show it.
    Commit(w, QString(), "c");
    EXPECT_EQ(w->m_objTest->TypedCount(), 2);
    EXPECT_EQ(w->rtfCursor.Preedit(), "c");
    EXPECT_GT(w->rtfCursor.width(), 2);
    Commit(w, QString(), QString());
    EXPECT_EQ(w->rtfCursor.width(), 2);
}

TEST_F(SpeedTestWindow, AClickLeavesTheKeyboardWithTheCursorBox)
{
    // An input method hands over the syllable it composes, as letters, to the box that loses
    // the focus: the press of a click must not take it away, wherever it lands.
    frmTest* w = Open("abcdef");
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Type(w, "a");
    ASSERT_TRUE(w->rtfCursor.hasFocus());
    int lost = 0;
    const auto watch = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget* old, QWidget*) {
        if (old == &w->rtfCursor)
            ++lost;
    });
    const QPoint panel(w->m_nOriginX + 40, w->m_nOriginY + 300);
    const QPoint score = w->BtnScore.geometry().center();
    const QPoint row = w->rtfInput[0]->geometry().center();
    for (const auto& [name, at] : {std::pair{"the window's own surface", panel}, std::pair{"an input row", row},
                                   std::pair{"the Score button", score}}) {
        SCOPED_TRACE(name);
        lost = 0;
        if (at == score)
            WhenModal<DlgHighScore>([](DlgHighScore* d) { d->BtnOk.Click(); });
        QWidget* target = w->childAt(at) ? w->childAt(at) : w;
        const QPoint local = target->mapFrom(w, at);
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        EXPECT_EQ(lost, 0);
        QTest::mouseRelease(target, Qt::LeftButton, {}, local);
        Settle();
    }
    QObject::disconnect(watch);
    EXPECT_EQ(w->m_nState, 3) << "the top list paused the test";
}

TEST_F(SpeedTestWindow, TabsAndAltF4RecordARunningTest)
{
    frmTest* w = Open("abcdef");
    const int OX = w->m_nOriginX, OY = w->m_nOriginY;
    Type(w, "abcde");
    // The listening tab does nothing; the test goes on.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(OX + 705, OY + 38));
    EXPECT_EQ(w->m_nState, 2);
    // The printed-text tab records the test and opens free input.
    now += 60;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(OX + 500, OY + 10));
    Settle();
    EXPECT_FALSE(IsLoaded<frmTest>());
    ASSERT_TRUE(IsLoaded<frmFreeType>());
    EXPECT_EQ(g_nTestMode, 1);
    EXPECT_EQ(g_nCompMode[1], 4);
    EXPECT_EQ(Records(), std::vector<QString>{"Screen Text 5 100"}) << "five characters in a minute";
    Unload(FormInstance<frmFreeType>());
    Settle();

    // In the printed-text test the screen-text tab switches the window back, left half of the
    // printed-text tab included, which is its own there.
    WriteText("Data/Appendix/paper.txt", u"中文"_qs);
    g_strTestFile[1] = dir.Path("Data/Appendix/paper.txt");
    g_nTestMode = 1;
    w = Open("abcdef");
    EXPECT_TRUE(w->PrintedTabWide());
    Commit(w, u"中"_qs);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(OX + 300, OY + 10));
    EXPECT_EQ(g_nTestMode, 1) << "the left half of the printed-text tab is its own";
    EXPECT_EQ(w->m_nState, 2);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(OX + 100, OY + 10));
    EXPECT_EQ(g_nTestMode, 0);
    EXPECT_EQ(w->m_nFormType, 17);
    EXPECT_EQ(w->m_nState, 1);
    EXPECT_EQ(w->rtfSubject[0]->Text(), "abcdef");

    // Alt+F4 while typing: home, and the test recorded.
    Type(w, "abc");
    now += 60;
    Key(w, Qt::Key_F4, Qt::AltModifier);
    Settle();
    EXPECT_FALSE(IsLoaded<frmTest>());
    EXPECT_TRUE(FormInstance<Frm_Main>()->isVisible());
    EXPECT_EQ(ProfileReadString(dir.Path("Users/amy/setting.ini"), "Exam", "LimitTime", "-"), "10");
}

TEST_F(SpeedTestWindow, AVanishedTextLeavesNoTestToType)
{
    frmTest* w = Open("abc");
    QFile::remove(dir.Path("Data/English/E_General/lunch.txt"));
    w->AbortTest();
    w->LoadAndShowLesson();
    EXPECT_EQ(w->m_nState, 0);
    Type(w, "a");
    EXPECT_EQ(w->m_objTest->RightCount() + w->m_objTest->WrongCount(), 0);
    EXPECT_TRUE(Records().empty());
}

TEST_F(SpeedTestWindow, SaveWritesTheFinishedTestsLinesOrSaysItCouldNot)
{
    WriteText("Data/Appendix/paper.txt", "ab cd");
    g_strTestFile[1] = dir.Path("Data/Appendix/paper.txt");
    g_nTestMode = 1;
    frmTest* w = Open("x");
    Type(w, "ab c");
    EXPECT_TRUE(w->BtnSave.Enabled());
    ResultSeen seen;
    AnswerResult(seen);
    w->BtnStop.Click();
    EXPECT_TRUE(seen.shown);
    QString asked;
    SetTestFileDialogAnswer([&](bool, const QString& filter) {
        asked = filter;
        return dir.Path("typed.txt");
    });
    w->BtnSave.Click();
    EXPECT_EQ(asked, u"Text file（*.txt）|*.txt"_qs);
    EXPECT_EQ(dir.Read("typed.txt"), "ab c\r\n");

    // A file that cannot be written is reported, not passed over.
    SetTestFileDialogAnswer([&](bool, const QString&) { return dir.Path("no/such/folder/typed.txt"); });
    QString message;
    QueueAction([&] {
        if (IsLoaded<Dlg_MessageBox>()) {
            message = FormInstance<Dlg_MessageBox>()->LabMessageInfo.text();
            FormInstance<Dlg_MessageBox>()->XBtnOK.Click();
        }
    }, 50);
    w->BtnSave.Click();
    EXPECT_TRUE(message.startsWith("The typed text could not be saved")) << message.toStdString();
}

TEST_F(SpeedTestWindow, ALineWiderThanItsRowScrollsToKeepTheCaretInView)
{
    frmTest* w = Open(QString(120, QLatin1Char('w')) + QStringLiteral("\r\nend"));
    RichTextBox& input = *w->rtfInput[0];
    EXPECT_GT(QFontMetrics(input.font()).horizontalAdvance(QString(120, QLatin1Char('w'))), input.width());
    // The row moves on in steps, not at every key past its edge.
    int keysPast = 0, moves = 0;
    for (int i = 0; i < 100; ++i) {
        const int before = input.ScrollX();
        Type(w, QStringLiteral("w"));
        keysPast += input.OverflowAt(i + 2) > 0;
        moves += input.ScrollX() != before;
    }
    EXPECT_GT(keysPast, 8);
    EXPECT_GT(moves, 0);
    EXPECT_LT(moves * 4, keysPast) << moves << " moves in " << keysPast << " keys past the edge";
    EXPECT_GT(input.ScrollX(), 0);
    EXPECT_EQ(w->rtfSubject[0]->ScrollX(), input.ScrollX()) << "text and typing scroll together";
    const int caret = w->rtfCursor.x() - input.x();
    EXPECT_GT(caret, 0);
    EXPECT_LT(caret, input.width());
    EXPECT_LT(w->rtfSubject[0]->CharX(101), input.width()) << "the marker is in view";
}

TEST_F(SpeedTestWindow, LearnersRoadInEnglishThenChinese)
{
    Routes().ShowSpeedTest = [](Form& owner) { FormInstance<frmTest>()->Show(Modeless, &owner); };
    WriteText("Data/English/E_General/lunch.txt", "Soup is hot.\r\nBread is warm.");
    FormInstance<Frm_Main>()->XBtnTest.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<frmTest>());
    frmTest* w = FormInstance<frmTest>();
    EXPECT_FALSE(w->m_objTest->m_bEnglish) << "the text shown at opening is not marked English";
    Type(w, "Soup ix");
    Key(w, Qt::Key_Backspace);
    Type(w, "s");
    Key(w, Qt::Key_Pause);
    now += 600;  // a long pause is not test time
    Type(w, " hot.");
    now += 60;
    w->tmrTime_Timer();
    EXPECT_EQ(w->labSpeed.text(), "12WPM") << "characters a minute, under the unit of a test not marked English";
    Type(w, "Bread is warm");
    ResultSeen seen;
    AnswerResult(seen);
    Type(w, ".");
    ASSERT_TRUE(seen.shown);
    // 27 judged characters in 60 seconds, one of them wrong.
    EXPECT_EQ(seen.rate, "Correct rate:  96");
    EXPECT_EQ(seen.speed, "Average speed: 27");
    EXPECT_EQ(seen.backspace, "Backspace key: 1");
    EXPECT_EQ(seen.inputKind, 0);
    EXPECT_EQ(Records(), std::vector<QString>{"Screen Text 27 96"}) << "characters a minute";
    w->BtnClose.Click();
    Settle();
    const QString ini = dir.Path("Users/amy/setting.ini");
    for (const char* key : {"InComp", "AuditionComp", "ShowOrg", "Frequency", "OverType", "LimitTime"})
        EXPECT_NE(ProfileReadString(ini, "Exam", key, "-"), "-") << key;
    EXPECT_NE(ProfileReadString(ini, "Main", "NewLine", "-"), "-");

    // A Chinese printed text typed through an input method's commits.
    QFile::remove(dir.Path("Users/amy/RecordEX.Dat"));
    WriteText("Data/Chinese/E_General/tea.txt", u"我们喝茶，好吗？"_qs);
    g_strTestFile[1] = dir.Path("Data/Chinese/E_General/tea.txt");
    g_nTestMode = 1;
    g_nCompMode[1] = 3;
    SetTestInputMethodName(QStringLiteral("Pinyin"));
    w = FormInstance<frmTest>();
    w->Show(Modeless, FormInstance<Frm_Main>());
    Settle();
    EXPECT_FALSE(w->m_objTest->m_bEnglish);
    Commit(w, QString(), u"wo men"_qs);
    Commit(w, u"我们"_qs);
    Commit(w, QString(), u"he"_qs);
    Commit(w, QString(), QString());  // the composition cancelled
    Commit(w, u"河查"_qs);             // two wrong characters
    Commit(w, u"，好吗"_qs);
    now += 60;
    AnswerResult(seen);
    Commit(w, u"？"_qs);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.inputKind, 1);
    EXPECT_EQ(w->m_objTest->m_nBackSpace, 0);
    EXPECT_EQ(Records(), std::vector<QString>{"Printed Text 8 75"});
    IUserRecord store;
    store.CurrentUser("amy");
    store.OpenMistakeRecord(1);
    EXPECT_EQ(store.MistakeCNRecordAmount(), 2);
    EXPECT_EQ(w->rtfInput[0]->Text(), u"我们河查，好吗？"_qs);
    EXPECT_EQ(w->rtfInput[0]->CharColor(2), QColor(255, 0, 0));
    EXPECT_EQ(w->rtfInput[0]->CharColor(0), QColor(177, 177, 177));
}

// Pictures of every layout and of a Chinese test mid-way at both screen sizes. Set
// QUILLORA_SHOTS to a folder to keep them.
TEST_F(SpeedTestWindow, PicturesOfEachLayoutAndAChineseTestMidWay)
{
    const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
    const auto keep = [&](QWidget* w, const QString& name) {
        const QImage image = w->grab().toImage();
        if (!folder.isEmpty())
            image.save(folder + QLatin1Char('/') + name);
        return image;
    };
    const QString english = QStringLiteral("Lunch is served at noon in the small hall.\r\nSoup comes first, then bread.\r\n"
                                           "After the meal we walk by the river for twenty minutes.");
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SetTestScreenSize(size.width(), size.height());
        g_rcScreen = {0, 0, size.width() - 1, size.height()};
        const QString tag = QStringLiteral("_%1x%2.png").arg(size.width()).arg(size.height());
        for (int layout : {0, 1, 2}) {
            g_nCompMode[0] = layout;
            g_nTestMode = 0;
            frmTest* w = Open(english);
            Type(w, QStringLiteral("Lunch is served at noon in the small hall.Soup cmoes"));
            const QImage image = keep(w, QStringLiteral("speedtest_layout%1").arg(layout) + tag);
            EXPECT_EQ(image.size(), QSize(size.width() - 1, size.height()));
            Unload(w);
            Settle();
        }
        WriteText("Data/Chinese/E_General/tea.txt", u"我们在河边喝茶，天气很好。\r\n下午我们一起去看书，晚上回家吃饭。"_qs);
        g_strTestFile[1] = dir.Path("Data/Chinese/E_General/tea.txt");
        g_nTestMode = 1;
        frmTest* w = Open(english);
        Commit(w, u"我们在和边"_qs);
        Commit(w, QString(), u"he cha"_qs);
        EXPECT_EQ(w->rtfCursor.x(), w->rtfInput[0]->x() + w->rtfInput[0]->CharX(5));
        keep(w, QStringLiteral("speedtest_chinese") + tag);
        Unload(w);
        Settle();
    }
}

} // namespace

// What each key of the test sounds: a right character the click, a wrong one the error tone,
// by the sound setting of the text's language; a test not marked English also clicks at every
// key going down (an input method's keys among them).
TEST_F(SpeedTestWindow, KeySoundsFollowTheTextsLanguageAndTheJudgement)
{
    std::vector<QString> played;
    SetTestWaveListener([&](const QString& path, bool wait) {
        EXPECT_FALSE(wait);
        played.push_back(path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1));
    });
    for (const char* effect : {"Type.WAV", "Error.wav"})
        dir.Write(QStringLiteral("Sound/SoundEffect/") + effect, "RIFF");
    struct Case {
        const char* what;
        bool english;
        int enSound, chSound;
        std::vector<QString> rightThenWrong, backspace;
    };
    const QString t = QStringLiteral("Type.WAV"), e = QStringLiteral("Error.wav");
    const Case cases[] = {
        {"English, click", true, 1, 1, {t, e}, {}},
        {"English, the drills' note mode is on too", true, 2, 0, {t, e}, {}},
        {"English, off", true, 0, 1, {}, {}},
        {"not English, on", false, 1, 1, {t, t, t, e}, {t}},
        {"not English, off", false, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_nEnSound = c.enSound;
        g_nChSound = c.chSound;
        frmTest* w = Open("abc");
        w->m_objTest->m_bEnglish = c.english;
        played.clear();
        Type(w, "ax");
        EXPECT_EQ(played, c.rightThenWrong);
        played.clear();
        Key(w, Qt::Key_Backspace);
        EXPECT_EQ(played, c.backspace);
        Unload(w);
        Settle();
    }
    SetTestWaveListener({});
    g_nEnSound = 0;
    g_nChSound = 0;
}
