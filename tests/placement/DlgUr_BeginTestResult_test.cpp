/*
 * Checks the dialog that closes the placement test, both through its static text functions and as
 * a live form. The figures go in through SetSpeed_Veracity before the form is requested, and the
 * form carries them as fields and as two label texts. For the ways out, ShowResult queues an
 * answer, shows the dialog modally and hands back the number the answer left in m_nRtnVal. Tests
 * that open the form set up an InstallFixture first and finish with the form unloaded and events
 * settled.
 */
#include "login_test_support.h"

#include "placement/DlgUr_BeginTestResult.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Shows the result dialog modally with the given figures and answers it inside its loop.
int ShowResult(float speed, float rate, const std::function<void(DlgUr_BeginTestResult*)>& answer)
{
    DlgUr_BeginTestResult::SetSpeed_Veracity(speed, rate);
    DlgUr_BeginTestResult* dialog = FormInstance<DlgUr_BeginTestResult>();
    // Queued ahead of Show, because a modal Show returns only once the dialog has been answered;
    // the action runs inside that loop.
    QueueAction([dialog, answer] {
        EXPECT_TRUE(dialog->ShowingModal());
        answer(dialog);
    });
    dialog->Show(Modal, nullptr);
    // The pointer is read after the dialog has unloaded, so this must stay ahead of Settle.
    const int result = dialog->m_nRtnVal;
    EXPECT_FALSE(IsLoaded<DlgUr_BeginTestResult>()) << "every answer unloads the dialog";
    Settle();
    return result;
}

} // namespace

TEST(PlacementResult, TextsOfTheFigures)
{
    // Whole figures print without a decimal part, so 45 gives "45" while 12.5 keeps its fraction.
    EXPECT_EQ(DlgUr_BeginTestResult::ResultText(45, 97), "Result:\r\n\r\n    Speed45   Correct Rate97%");
    EXPECT_EQ(DlgUr_BeginTestResult::ResultText(12.5f, 100), "Result:\r\n\r\n    Speed12.5   Correct Rate100%");
    EXPECT_EQ(DlgUr_BeginTestResult::ResultText(0, 0), "Result:\r\n\r\n    Speed0   Correct Rate0%");
    EXPECT_EQ(DlgUr_BeginTestResult::SuggestionText(45, 97), "Suggestion:English Text Drill");
    EXPECT_EQ(DlgUr_BeginTestResult::SuggestionText(5, 85), "Suggestion:Typing Tutorial");
    EXPECT_EQ(DlgUr_BeginTestResult::SuggestionText(0, 0), "Suggestion:English Key Drill");
}

// The result label writes the learner's decimal sign without thousands grouping, as the test
// result and the records window do.
TEST(PlacementResult, FiguresInEveryNumberFormat)
{
    DefaultLocaleScope numberFormat;
    struct Case {
        QLocale locale;
        const char* text;
    };
    const Case cases[] = {
        {QLocale::c(), "Result:\r\n\r\n    Speed1234.5   Correct Rate97.5%"},
        {QLocale(QLocale::German, QLocale::Germany), "Result:\r\n\r\n    Speed1234,5   Correct Rate97,5%"},
        {QLocale(QLocale::Chinese, QLocale::China), "Result:\r\n\r\n    Speed1234.5   Correct Rate97.5%"},
    };
    // Both figures, 1234.5 and 97.5, are exact in a float, so a differing text can only come from
    // the number format. The German case differs from the others just in its commas.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        numberFormat.Set(c.locale);
        EXPECT_EQ(DlgUr_BeginTestResult::ResultText(1234.5f, 97.5f).toStdString(), c.text);
    }
}

TEST(PlacementResult, LoadsTheHandedOverFiguresAsLaidOut)
{
    InstallFixture install;
    DlgUr_BeginTestResult::SetSpeed_Veracity(45, 97);
    DlgUr_BeginTestResult* dialog = FormInstance<DlgUr_BeginTestResult>();
    EXPECT_EQ(dialog->size(), QSize(356, 213));
    EXPECT_FLOAT_EQ(dialog->m_sglSpeed, 45);
    EXPECT_FLOAT_EQ(dialog->m_sglVeracity, 97);
    // ResultText separates lines with CR LF, but the label hands its text back with bare LF, so
    // the two expectations differ on purpose.
    EXPECT_EQ(dialog->LabInfo1.text(), "Result:\n\n    Speed45   Correct Rate97%");
    EXPECT_EQ(dialog->LabInfo2.text(), "Suggestion:English Text Drill");
    // The three answers touch, left to right, from (30, 160).
    ASSERT_GT(dialog->XBtn_Accept.Width(), 0);
    EXPECT_EQ(dialog->XBtn_Accept.geometry().topLeft(), QPoint(30, 160));
    EXPECT_EQ(dialog->XBtn_Again.Left(), dialog->XBtn_Accept.Left() + dialog->XBtn_Accept.Width());
    EXPECT_EQ(dialog->XBtn_Home.Left(), dialog->XBtn_Again.Left() + dialog->XBtn_Again.Width());
    EXPECT_EQ(dialog->XBtn_Home.Top(), 160);
    // 356 is the dialog's width checked above, so the last button must end inside it.
    EXPECT_LE(dialog->XBtn_Home.Left() + dialog->XBtn_Home.Width(), 356);

    dialog->Show(Modeless);
    QApplication::processEvents();
    const QImage shot = dialog->grab().toImage();
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath("placement-result.png"));
    Unload(dialog);
    Settle();
}

TEST(PlacementResult, EveryWayOut)
{
    struct Case {
        const char* way;
        std::function<void(DlgUr_BeginTestResult*)> answer;
        int result;
    };
    // Three results cover seven ways out: 6 accepts, 4 runs the test again and 1 goes home. Enter
    // counts as Accept, while Esc, Alt+F4 and the close button count as Home.
    const Case cases[] = {
        {"Enter", [](DlgUr_BeginTestResult* d) { QTest::keyClick(d, Qt::Key_Return); }, 6},
        {"Accept", [](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Accept, Qt::LeftButton); }, 6},
        {"Again", [](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Again, Qt::LeftButton); }, 4},
        {"Home", [](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Home, Qt::LeftButton); }, 1},
        {"Esc", [](DlgUr_BeginTestResult* d) { QTest::keyClick(d, Qt::Key_Escape); }, 1},
        {"Alt+F4", [](DlgUr_BeginTestResult* d) { QTest::keyClick(d, Qt::Key_F4, Qt::AltModifier); }, 1},
        {"close button", [](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Sys_Close, Qt::LeftButton); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        InstallFixture install;
        EXPECT_EQ(ShowResult(30, 95, c.answer), c.result);
    }
}

TEST(PlacementResult, F4AloneDoesNothing)
{
    InstallFixture install;
    DlgUr_BeginTestResult* dialog = FormInstance<DlgUr_BeginTestResult>();
    dialog->Show(Modeless);
    // The counterpart of the Alt+F4 case: without the modifier the same key must leave the form
    // loaded.
    QTest::keyClick(dialog, Qt::Key_F4);
    EXPECT_TRUE(IsLoaded<DlgUr_BeginTestResult>());
    Unload(dialog);
    Settle();
}
