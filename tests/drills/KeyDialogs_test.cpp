/*
 * Opens the settings and lesson list dialogs of the drills modally and checks the results they
 * leave behind. A test takes a dialog from FormInstance, sets its starting state and passes
 * RunModal a callback that answers with keys, clicks or direct handler calls. The answer is then
 * read from the dialog's public fields. That has to happen before Settle, because the dialog is
 * already unloaded by then and the event loop deletes it.
 */
#include "drill_test_keys.h"
#include "standin_windows.h"

#include "drills/keys/DlgEn_KeyLesson.h"
#include "drills/keys/DlgEn_KeyTrainSetting.h"
#include "drills/text/DlgEn_ArticleTrainSetting.h"
#include "drills/words/DlgEn_WordTrainSetting.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString kStandard = QStringLiteral("Data/English/T_Character/Standard/");
const QString kNumpad = QStringLiteral("Data/English/T_Character/Numpad/");

// Each test gets its own DrillWindowEnvironment, and with it the installation folder that the
// lesson list tests fill through env->Install().
class KeyDialogTest : public ::testing::Test {
protected:
    void SetUp() override { env = std::make_unique<DrillWindowEnvironment>(); }
    void TearDown() override { env.reset(); }

    template <class D>
    bool RunModal(D* dlg, std::function<void(D*)> answer)
    {
        auto* owner = FormInstance<StandInKeyDrill>();
        Settle();
        // The leading :: is needed, since the member of the same name hides the free function
        // inside this class.
        return ::RunModal<D>(dlg, owner, answer);
    }

    std::unique_ptr<DrillWindowEnvironment> env;
};

}  // namespace

TEST_F(KeyDialogTest, SoundDialogKeysAndButtons)
{
    // A case sets the sound option, gives the answer, and names the expected outcome: whether the
    // answer itself closed the dialog, then the two result fields.
    struct Case {
        const char* name;
        int start;
        std::function<void(DlgEn_KeyTrainSetting*)> answer;
        bool closes;
        int retVal;
        int sound;
    };
    // OK leaves 1 and the checked option. Cancelling leaves 2 and sound 0 whatever the start was:
    // the Cancel row starts on 2 and still expects 0. F4 without Alt must leave the dialog open,
    // which is the one case where closes is false. A start of 9 matches no option, so OK has
    // nothing checked to report and the sound stays 0.
    const Case cases[] = {
        {"OK without a change", 2, [](auto* d) { d->BtnOk_Click(); }, true, 1, 2},
        {"Enter is OK", 1, [](auto* d) { QTest::keyClick(d, Qt::Key_Return); }, true, 1, 1},
        {"a changed option", 0, [](auto* d) { d->opnSetting2.click(); d->BtnOk_Click(); },
         true, 1, 2},
        {"Cancel", 2, [](auto* d) { d->BtnCancel_Click(); }, true, 2, 0},
        {"Esc is Cancel", 2, [](auto* d) { QTest::keyClick(d, Qt::Key_Escape); }, true, 2, 0},
        {"Alt+F4 is Cancel", 2, [](auto* d) { QTest::keyClick(d, Qt::Key_F4, Qt::AltModifier); }, true, 2, 0},
        {"the close button is Cancel", 1, [](auto* d) { QTest::mouseClick(&d->XBtn_Sys_Close, Qt::LeftButton, {}, QPoint(3, 3)); },
         true, 2, 0},
        {"F4 alone does nothing", 1, [](auto* d) { QTest::keyClick(d, Qt::Key_F4); }, false, 2, 0},
        {"no option checked keeps the mode", 9, [](auto* d) { d->BtnOk_Click(); }, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dlg = FormInstance<DlgEn_KeyTrainSetting>();
        dlg->SetSoundEffect(c.start);
        if (c.start == 2) {
            EXPECT_TRUE(dlg->opnSetting2.isChecked());
        }
        if (c.start == 9) {
            EXPECT_FALSE(dlg->opnSetting0.isChecked() || dlg->opnSetting1.isChecked() || dlg->opnSetting2.isChecked());
        }
        // QPointer turns null when its object is deleted, so the assertion after the modal run
        // stops the test before it could read the fields of a dead dialog.
        QPointer<DlgEn_KeyTrainSetting> guard(dlg);
        EXPECT_EQ(RunModal<DlgEn_KeyTrainSetting>(dlg, c.answer), c.closes);
        ASSERT_TRUE(guard);  // readable until the event loop deletes it
        EXPECT_FALSE(IsLoaded(dlg)) << "the dialog unloads itself";
        EXPECT_EQ(dlg->m_nRetVal, c.retVal);
        EXPECT_EQ(dlg->m_nRetSoundEffect, c.sound);
        // Lets the event loop delete the unloaded dialog before the next case asks for an
        // instance.
        Settle();
    }
}

namespace {

// Where Tab goes in the dialog from its focus, round to where it started (eight stops at most);
// nullptr where the focus is nowhere.
std::vector<QWidget*> TabRound(QWidget& dialog)
{
    // Without any focus at the start the loop does not run and the result is empty, which callers
    // must check before using the last stop.
    QWidget* start = dialog.focusWidget();
    std::vector<QWidget*> stops;
    // The new focus is stored before it is tested, so a complete round ends with the starting
    // widget itself, and a lost focus ends the list with a nullptr. A round over an option, OK and
    // Cancel gives three stops: OK, Cancel, option.
    for (int i = 0; i < 8 && dialog.focusWidget(); ++i) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        stops.push_back(dialog.focusWidget());
        if (stops.back() == start)
            break;
    }
    return stops;
}

}  // namespace

TEST_F(KeyDialogTest, SettingsDialogsStartOnTheCheckedOptionAndTabGoesRoundTheirControls)
{
    // The arrow keys move the checked option from the start, Space never closes the dialog, and
    // Tab goes round the option groups, OK and Cancel, never to the close button or nowhere.
    const auto check = [this](auto* dlg, QWidget* checked, QAbstractButton* next) {
        // Visibility has to be sampled while the dialog is still open, so it is kept outside the
        // callback and checked after it. A failed ASSERT leaves only the callback, not the test;
        // if that happens before the sampling, this stays false and the later expectation fails as
        // well.
        bool stayed = false;
        // The lambda takes dialogs of three classes, so the class for RunModal is derived from the
        // type of the pointer.
        EXPECT_TRUE(RunModal<std::remove_pointer_t<decltype(dlg)>>(dlg, [&](auto* d) {
            // Activations of the windows before (the drill's, the last dialog's going) can still
            // be on their way on this platform; on a screen the dialog is the active window.
            for (int i = 0; i < 20 && QApplication::activeWindow() != d; ++i) {
                // Tries for at most 20 rounds of 10 ms, about 200 ms in all.
                d->activateWindow();
                QTest::qWait(10);
            }
            ASSERT_EQ(QApplication::activeWindow(), d);
            ASSERT_EQ(QApplication::focusWidget(), checked) << "the keys start on the checked option";
            // Space goes to the option that is already checked, so it changes no setting and only
            // shows whether the key closes the dialog.
            QTest::keyClick(d->focusWidget(), Qt::Key_Space);
            stayed = d->isVisible();
            const std::vector<QWidget*> stops = TabRound(*d);
            for (QWidget* stop : stops) {
                ASSERT_NE(stop, nullptr) << "Tab left the focus nowhere";
                EXPECT_EQ(stop->window(), d);
                EXPECT_NE(stop, &d->XBtn_Sys_Close);
                EXPECT_NE(stop, d);
            }
            for (QWidget* button : {static_cast<QWidget*>(&d->BtnOk), static_cast<QWidget*>(&d->BtnCancel)})
                EXPECT_NE(std::find(stops.begin(), stops.end(), button), stops.end()) << "Tab reaches OK and Cancel";
            // Calling back() on an empty vector is undefined, hence the assertion first.
            ASSERT_FALSE(stops.empty());
            EXPECT_EQ(stops.back(), checked) << "Tab comes round to where it started";
            // The Tab round has brought the focus back to the checked option, so Down moves on
            // from there. Return then accepts the dialog with the new option, which the callers
            // find in the result fields.
            QTest::keyClick(d->focusWidget(), Qt::Key_Down);
            EXPECT_TRUE(next->isChecked()) << "Down checks the next option";
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        }));
        EXPECT_TRUE(stayed) << "Space closed the dialog";
        EXPECT_EQ(dlg->m_nRetVal, 1);  // readable until the event loop deletes it
    };
    {
        SCOPED_TRACE("key drills");
        auto* d = FormInstance<DlgEn_KeyTrainSetting>();
        // Starting on sound 1, the Down key moves to opnSetting2, so the result is 2.
        d->SetSoundEffect(1);
        check(d, &d->opnSetting1, &d->opnSetting2);
        EXPECT_EQ(d->m_nRetSoundEffect, 2);
        Settle();
    }
    {
        SCOPED_TRACE("word drill");
        auto* d = FormInstance<DlgEn_WordTrainSetting>();
        // The same step from the first option: 0 becomes 1.
        d->SetSoundEffect(0);
        check(d, &d->opnSetting0, &d->opnSetting1);
        EXPECT_EQ(d->m_nRetSoundEffect, 1);
        Settle();
    }
    {
        SCOPED_TRACE("text drill");
        auto* d = FormInstance<DlgEn_ArticleTrainSetting>();
        // Mode 4 belongs to optUIStyle1, where the focus starts, and Down takes it to optUIStyle2
        // and mode 5. The sound options form a second group that Tab only passes through, so sound
        // 2 must come back unchanged.
        d->SetTrainMode(4);
        d->SetSoundEffect(2);
        check(d, &d->optUIStyle1, &d->optUIStyle2);
        EXPECT_EQ(d->m_nTrainMode, 5);
        EXPECT_EQ(d->m_nRetSoundEffect, 2);
        Settle();
    }
}

// Shift+Tab into the second group of options, from behind, lands on its checked option, not on
// the group's last option (Tab from the front: the speed test's settings).
TEST_F(KeyDialogTest, ShiftTabIntoTheSoundOptionsOfTheTextDrillSettingsLandsOnTheCheckedOne)
{
    auto* dlg = FormInstance<DlgEn_ArticleTrainSetting>();
    dlg->SetTrainMode(4);
    dlg->SetSoundEffect(1);
    EXPECT_TRUE(RunModal<DlgEn_ArticleTrainSetting>(dlg, [](auto* d) {
        // QApplication::focusWidget() reports the focus of the active window only, so the dialog
        // has to be active before the focus is checked.
        for (int i = 0; i < 20 && QApplication::activeWindow() != d; ++i) {
            d->activateWindow();
            QTest::qWait(10);
        }
        ASSERT_EQ(QApplication::focusWidget(), &d->optUIStyle1);
        // Back through Cancel and OK.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // Three steps back from the first group pass Cancel and OK and enter the sound options
        // from behind. The cast gives access to the text and yields nullptr if the focus is on
        // something other than a button.
        auto* option = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text(), d->opnSetting1.text());
        // Escape closes the dialog, which the surrounding expectation on RunModal requires.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }));
    Settle();
}

TEST_F(KeyDialogTest, SoundDialogLayout)
{
    auto* dlg = FormInstance<DlgEn_KeyTrainSetting>();
    EXPECT_EQ(dlg->size(), QSize(300, 213));
    EXPECT_EQ(dlg->Frame1.title(), QStringLiteral("Sound Effect"));
    EXPECT_EQ(dlg->opnSetting0.text(), QStringLiteral("No Knock Sound"));
    EXPECT_EQ(dlg->opnSetting1.text(), QStringLiteral("Normal"));
    EXPECT_EQ(dlg->opnSetting2.text(), QStringLiteral("Music"));
    EXPECT_GT(dlg->BtnOk.width(), 0);
    EXPECT_GT(dlg->BtnCancel.x(), dlg->BtnOk.x());
    // This dialog is never run modally, so no answer unloads it and the test has to do it.
    Unload(dlg);
    Settle();
}

TEST_F(KeyDialogTest, LessonListTitlesAndChoice)
{
    // These files fix the title rule: the first line that is not empty names the lesson. 01.txt
    // starts with two empty lines and is listed as "Upper row", while the empty 03.txt still gets
    // a row, with an empty title.
    env->Install().Write(kStandard + "00.txt", "Home row\r\nasdf jkl;\r\n");
    env->Install().Write(kStandard + "01.txt", "\r\n\r\nUpper row\r\nqwer\r\n");  // first lines empty
    env->Install().Write(kStandard + "02.txt", "fallible key training\r\nqq\r\n");
    env->Install().Write(kStandard + "03.txt", "");                               // no line at all
    // A file that cannot be read is left out, so no row points at nothing.
    QFile::link(env->Install().Path(kStandard + "gone/none.txt"), env->Install().Path(kStandard + "04.txt"));
    env->Install().Write(kNumpad + "00.txt", "Keypad home\r\n456\r\n");

    // One answer to the list and what it must leave: 1 with the path of the chosen lesson, or 2
    // with an empty path.
    struct Case {
        const char* name;
        bool numpad;
        std::function<void(DlgEn_KeyLesson*)> answer;
        int retVal;
        QString file;  // relative to the installation folder, "" for none
    };
    // Rows count from 0 and follow the file numbers, so row 2 is 02.txt. OK with no current row
    // ends like a cancel, with 2 and no file, although the OK handler ran.
    const Case cases[] = {
        {"OK takes row 0", false, [](auto* d) { d->BtnOk_Click(); }, 1, kStandard + "00.txt"},
        {"Enter is OK", false,
         [](auto* d) { d->lstLesson.setCurrentRow(2); QTest::keyClick(&d->lstLesson, Qt::Key_Return); }, 1,
         kStandard + "02.txt"},
        {"double-click chooses the row at once", false,
         [](auto* d) {
             // visualItemRect gives viewport coordinates, so the double-click is sent to the
             // viewport and not to the list widget. It needs no OK afterwards.
             const QRect r = d->lstLesson.visualItemRect(d->lstLesson.item(1));
             QTest::mouseDClick(d->lstLesson.viewport(), Qt::LeftButton, {}, r.center());
         },
         1, kStandard + "01.txt"},
        {"a click selects the row, OK takes it", false,
         [](auto* d) {
             // Row 3 is the lesson without a title, which must be selectable by mouse like the
             // others.
             const QRect r = d->lstLesson.visualItemRect(d->lstLesson.item(3));
             QTest::mouseClick(d->lstLesson.viewport(), Qt::LeftButton, {}, r.center());
             d->BtnOk_Click();
         },
         1, kStandard + "03.txt"},
        {"the list has the focus: Down, Down, Enter takes the third lesson", false,
         [](auto* d) {
             // The keys go to whatever has the focus, so this must be the list from the start. Two
             // Downs lead from row 0 to row 2, and Return accepts it.
             ASSERT_EQ(d->focusWidget(), &d->lstLesson);
             for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
                 QTest::keyClick(d->focusWidget(), key);
         },
         1, kStandard + "02.txt"},
        {"Esc", false, [](auto* d) { QTest::keyClick(d, Qt::Key_Escape); }, 2, QString()},
        {"Alt+F4", false, [](auto* d) { QTest::keyClick(d, Qt::Key_F4, Qt::AltModifier); }, 2, QString()},
        {"the close button", false, [](auto* d) { d->XBtn_Sys_Close.Click(); }, 2, QString()},
        {"no row selected", false, [](auto* d) { d->lstLesson.clearSelection(); d->lstLesson.setCurrentRow(-1); d->BtnOk_Click(); },
         2, QString()},
        {"number pad", true, [](auto* d) { d->BtnOk_Click(); }, 1, kNumpad + "00.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dlg = FormInstance<DlgEn_KeyLesson>();
        if (c.numpad)
            dlg->ShowNumpadLesson();
        else
            dlg->ShowKeyLesson();
        if (!c.numpad) {
            // The folder holds five entries, but 04.txt is a link to a file that does not exist,
            // so four rows remain.
            ASSERT_EQ(dlg->lstLesson.count(), 4);
            EXPECT_EQ(dlg->lstLesson.item(0)->text(), QStringLiteral("Home row"));
            EXPECT_EQ(dlg->lstLesson.item(1)->text(), QStringLiteral("Upper row"));
            EXPECT_EQ(dlg->lstLesson.item(2)->text(), QStringLiteral("fallible key training"));
            EXPECT_EQ(dlg->lstLesson.item(3)->text(), QString());
        }
        // The first lesson is current as soon as the list is filled, which is why OK alone takes
        // 00.txt.
        EXPECT_EQ(dlg->lstLesson.currentRow(), 0);
        QPointer<DlgEn_KeyLesson> guard(dlg);
        EXPECT_TRUE(RunModal<DlgEn_KeyLesson>(dlg, c.answer));
        ASSERT_TRUE(guard);
        EXPECT_FALSE(IsLoaded(dlg));
        EXPECT_EQ(dlg->m_nRetVal, c.retVal);
        if (c.file.isEmpty()) {
            EXPECT_EQ(dlg->m_strFileName, QString());
        } else {
            // Both sides are reduced to canonical paths, so a relative spelling or a link in the
            // folder's path does not make the same file look different.
            EXPECT_EQ(QFileInfo(ResolvePath(dlg->m_strFileName)).canonicalFilePath(),
                      QFileInfo(env->Install().Path(c.file)).canonicalFilePath());
        }
        Settle();
    }
}

TEST_F(KeyDialogTest, LessonListWithoutLessonsNeverGivesAFile)
{
    // The lesson folder exists but holds only a file with another extension, which must not be
    // listed.
    env->Install().Write(kStandard + "readme.doc", "not a lesson");
    // Accepting with OK, Return or a double-click must end like Cancel when there is no row. The
    // double-click uses a fixed point because there is no item whose rectangle could be asked for.
    const std::function<void(DlgEn_KeyLesson*)> answers[] = {
        [](auto* d) { d->BtnOk_Click(); },
        [](auto* d) { QTest::keyClick(d, Qt::Key_Return); },
        [](auto* d) { QTest::mouseDClick(d->lstLesson.viewport(), Qt::LeftButton, {}, QPoint(20, 20)); },
        [](auto* d) { d->BtnCancel_Click(); },
    };
    for (size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE(i);
        auto* dlg = FormInstance<DlgEn_KeyLesson>();
        dlg->ShowKeyLesson();
        EXPECT_EQ(dlg->lstLesson.count(), 0);
        // The path is empty before any answer as well, so a caller never finds a file name in it.
        EXPECT_EQ(dlg->m_strFileName, QString());
        QPointer<DlgEn_KeyLesson> guard(dlg);
        // Each answer still has to close the dialog, so an empty list does not trap the learner in
        // it.
        EXPECT_TRUE(RunModal<DlgEn_KeyLesson>(dlg, answers[i]));
        ASSERT_TRUE(guard);
        EXPECT_EQ(dlg->m_nRetVal, 2);
        EXPECT_EQ(dlg->m_strFileName, QString());
        Settle();
    }
}
