/*
 * Drives the dialogs of the speed test the way a learner does and checks what they hand back to
 * their caller. A test makes a dialog with FormInstance, sets the fields and controls its caller
 * would set, and shows it modally over a shared owner window. Showing it blocks, so the clicks and
 * keys are handed over beforehand as a function that runs inside the modal loop. After the loop
 * the dialog is still loaded, and the test reads its result fields before unloading it. The file
 * dialog, the printer and the message boxes are answered by script, and the texts come from a
 * temporary installation folder. The last test measures heap growth over many openings.
 */
#include "modal_test_support.h"
#include "speedtest_dialog_support.h"
#include "heap_in_use.h"

#include "frame/Dlg_MessageBox.h"
#include "speedtest/DlgHighScore.h"
#include "speedtest/DlgSelLsn.h"
#include "speedtest/DlgTestSelect.h"
#include "speedtest/DlgTestResult.h"
#include "speedtest/DlgTestSetting.h"

#include "platform/designstyle.h"
#include "platform/filedialogs.h"
#include "platform/printing.h"

#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Gives the tests an installation folder with known texts and a shown owner form. The folder is a
// member, so it exists before SetUp runs and outlasts the unloading in TearDown.
class TestDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_rcScreen = {0, 0, 1023, 768};
        owner = FormInstance<DialogOwner>();
        owner->Show();
    }
    void TearDown() override
    {
        // The scripted file dialog and printer are set outside the fixture and would stay in force
        // for later tests. The file-dialog answer also refers to local variables of the test that
        // set it, which are gone by now.
        SetTestFileDialogAnswer({});
        SetTestPrinterFile({});
        Unload(owner);
        Settle();
    }
    // The names are picked for the checks: b, A and lunch show that sorting ignores case,
    // plain.txt lies beside the folders of Professional to show that a file is not listed as a
    // folder, and Computing sorts before health, so a reset to the first folder can be told from
    // keeping the old one.
    InstallFixture install{
        {"Data/English/E_General/b.txt", "b\r\n"},
        {"Data/English/E_General/A.txt", "a\r\n"},
        {"Data/English/E_General/lunch.txt", "Lunch.\r\n"},
        {"Data/English/Professional/plain.txt", "p\r\n"},
        {"Data/English/Professional/health/x.txt", "x\r\n"},
        {"Data/English/Professional/health/Y.txt", "y\r\n"},
        {"Data/English/Professional/Computing/c.txt", "c\r\n"},
        {"Data/Appendix/Sweden.txt", "Sweden\r\nStockholm is built on islands.\r\n"},
    };
    // Made in SetUp and unloaded in TearDown; tests pass it as the owner of the dialogs they show
    // and do not unload it themselves.
    DialogOwner* owner = nullptr;
};

// Gives the texts in display order, so one comparison checks the content, the count and the
// sorting together.
QStringList Rows(const QListWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

QStringList Rows(const QComboBox& box)
{
    QStringList rows;
    for (int i = 0; i < box.count(); ++i)
        rows << box.itemText(i);
    return rows;
}

// Shows the dialog modally over `owner` and checks, inside its loop, that the keys start on
// `first` and that Tab goes round the dialog's controls back to it, never to the close button
// or nowhere; then Esc closes it.
template <class D>
void ExpectKeysStartOnAndTabGoesRound(D* d, Form* owner, QWidget* first)
{
    // The dialog may be destroyed while its loop runs. The QPointer turns null then, so the checks
    // after the loop do not touch a dead object.
    QPointer<D> guard(d);
    // Queued before the dialog is shown, because Show(Modal) does not return until the dialog has
    // closed.
    QueueAction([guard, first] {
        ASSERT_TRUE(guard && QTest::qWaitForWindowActive(guard.data(), 2000));
        Settle();
        // The owner's activation can still be on its way on this platform; on a screen the
        // dialog is the active window.
        for (int i = 0; i < 20 && QApplication::activeWindow() != guard.data(); ++i) {
            // Asks again for up to 20 rounds of 10 ms, about 200 ms in all, and stops as soon as
            // the dialog is active. Without an active window the focus checks below would mean
            // nothing.
            guard->activateWindow();
            QTest::qWait(10);
        }
        ASSERT_EQ(QApplication::activeWindow(), guard.data());
        EXPECT_EQ(QApplication::focusWidget(), first) << "where the keys start";
        // Sixteen presses are the bound for a round trip. If Tab never comes back to `first`, the
        // loop still ends and the check after it fails instead of the test hanging.
        for (int i = 0; i < 16; ++i) {
            // The key goes to whatever holds the focus now, so each press continues from where the
            // one before it ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr) << "Tab left the focus nowhere";
            EXPECT_EQ(now->window(), guard.data());
            EXPECT_NE(now, &guard->XBtn_Sys_Close);
            EXPECT_NE(now, guard.data());
            if (now == first)
                break;
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << "Tab comes round to where it started";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    d->Show(Modal, owner);
    // A dialog that is gone and one that is merely hidden both count as closed. The IsLoaded check
    // below keeps a form that has already been unloaded from being unloaded again.
    EXPECT_FALSE(guard && guard->isVisible());
    if (guard && IsLoaded(guard.data()))
        Unload(guard.data());
    Settle();
}

}  // namespace

// Runs the ways of ending the settings dialog and checks two separate results: whether the dialog
// closed, and whether m_bDoModal says the settings were accepted. Esc, Alt+F4, Cancel and the
// close button close it with the flag still false; F4 without Alt does neither.
TEST_F(TestDialogs, SettingsKeysAndButtons)
{
    struct Case {
        const char* name;
        std::function<void(DlgTestSetting*)> answer;
        bool closes;
        bool doModal;
    };
    // The first case enables the minutes box by hand, since it is disabled in a new dialog and a
    // disabled widget cannot take the focus.
    const Case cases[] = {
        {"Enter in the minutes box", [](auto* d) { d->txtTime.setEnabled(true); d->txtTime.setFocus(); QTest::keyClick(&d->txtTime, Qt::Key_Return); }, true, true},
        {"OK", [](auto* d) { d->BtnOk.Click(); }, true, true},
        {"Esc", [](auto* d) { QTest::keyClick(d, Qt::Key_Escape); }, true, false},
        {"Alt+F4", [](auto* d) { QTest::keyClick(d, Qt::Key_F4, Qt::AltModifier); }, true, false},
        {"Cancel", [](auto* d) { d->BtnCancel.Click(); }, true, false},
        {"the close button", [](auto* d) { QTest::mouseClick(&d->XBtn_Sys_Close, Qt::LeftButton, {}, QPoint(3, 3)); }, true, false},
        {"F4 alone", [](auto* d) { QTest::keyClick(d, Qt::Key_F4); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgTestSetting* d = FormInstance<DlgTestSetting>();
        EXPECT_FALSE(d->m_bDoModal);
        // A new dialog is made for each case, so a flag set by one answer cannot leak into the
        // next.
        EXPECT_EQ(RunModal<DlgTestSetting>(d, owner, c.answer), c.closes);
        EXPECT_EQ(d->m_bDoModal, c.doModal);
        EXPECT_TRUE(IsLoaded<DlgTestSetting>()) << "the caller unloads it";
        Unload(d);
        Settle();
    }
}

TEST_F(TestDialogs, TheKeysStartOnTheFirstControlNotTheCloseButton)
{
    {
        SCOPED_TRACE("settings, opened as the screen-text test fills it");
        DlgTestSetting* d = FormInstance<DlgTestSetting>();
        // These options are disabled in a new dialog and Tab skips disabled controls, so they are
        // enabled to put them on the round.
        for (QRadioButton& o : d->optComp)
            o.setEnabled(true);
        d->optNewline[1].setChecked(true);
        // The second option is expected, not the first: the keys start on the checked option of
        // the group.
        ExpectKeysStartOnAndTabGoesRound(d, owner, &d->optNewline[1]);
    }
    {
        SCOPED_TRACE("printed-text chooser");
        DlgTestSelect* d = FormInstance<DlgTestSelect>();
        ExpectKeysStartOnAndTabGoesRound(d, owner, &d->OptFreeInput);
    }
    {
        SCOPED_TRACE("result");
        DlgTestResult* d = FormInstance<DlgTestResult>();
        d->optChart[0].setChecked(true);
        ExpectKeysStartOnAndTabGoesRound(d, owner, &d->optChart[0]);
    }
    {
        SCOPED_TRACE("top list");
        DlgHighScore* d = FormInstance<DlgHighScore>();
        ExpectKeysStartOnAndTabGoesRound(d, owner, &d->BtnOk);
    }
}

// Tab and Shift+Tab into a group of options land on its checked option, as the dialog's first
// keys do: Space there changes nothing, and the arrows go on from the learner's choice.
TEST_F(TestDialogs, TabIntoAGroupOfOptionsLandsOnItsCheckedOption)
{
    QPointer<DlgTestSetting> d = FormInstance<DlgTestSetting>();
    for (QRadioButton& o : d->optComp)
        o.setEnabled(true);
    for (QRadioButton& o : d->optOverType)
        o.setEnabled(true);
    // The second option is checked in all three groups. With the first one checked, landing on the
    // checked option would look the same as landing on the first of the group.
    d->optNewline[1].setChecked(true);
    d->optComp[1].setChecked(true);
    d->optOverType[1].setChecked(true);
    QueueAction([d] {
        ASSERT_TRUE(d && QTest::qWaitForWindowActive(d.data(), 2000));
        Settle();
        for (int i = 0; i < 20 && QApplication::activeWindow() != d.data(); ++i) {
            d->activateWindow();
            QTest::qWait(10);
        }
        ASSERT_EQ(QApplication::focusWidget(), &d->optNewline[1]);
        // The text of the option the key leaves the focus on.
        const auto key = [](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            auto* option = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            return option ? option->text() : QStringLiteral("(no option)");
        };
        // The focus starts on the line option, goes forward to optComp[1] and optOverType[1], and
        // then back the same way. One Tab passes a whole group, not one option.
        EXPECT_EQ(key(Qt::Key_Tab), d->optComp[1].text());
        EXPECT_EQ(key(Qt::Key_Tab), d->optOverType[1].text());
        EXPECT_EQ(key(Qt::Key_Backtab), d->optComp[1].text());
        EXPECT_EQ(key(Qt::Key_Backtab), d->optNewline[1].text());
        EXPECT_EQ(key(Qt::Key_Space), d->optNewline[1].text());
        EXPECT_TRUE(d->optNewline[1].isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    d->Show(Modal, owner);
    if (d && IsLoaded(d.data()))
        Unload(d.data());
    Settle();
}

TEST_F(TestDialogs, SettingsControlsFollowEachOther)
{
    // This dialog is never shown here. Its controls are driven directly, as their change handlers
    // and key handling work without a modal loop.
    DlgTestSetting* d = FormInstance<DlgTestSetting>();
    // Opened as the printed-text and free-input callers leave it: only what they enable.
    EXPECT_EQ(d->OverTypeChoice(), -1);
    EXPECT_FALSE(d->optComp[0].isEnabled());
    EXPECT_FALSE(d->txtTime.isEnabled());

    for (QRadioButton& o : d->optOverType)
        o.setEnabled(true);
    // Choosing the second option opens the minutes box. Going back to the first one further down
    // disables the box but keeps the typed 100, so switching to and fro loses nothing.
    d->optOverType[1].setChecked(true);
    EXPECT_TRUE(d->txtTime.isEnabled());
    d->txtTime.setFocus();
    QTest::keyClicks(&d->txtTime, "1000");
    EXPECT_EQ(d->txtTime.text(), "100") << "three digits at most";
    d->optOverType[0].setChecked(true);
    EXPECT_FALSE(d->txtTime.isEnabled());
    EXPECT_EQ(d->txtTime.text(), "100");
    d->optOverType[1].setChecked(true);
    d->txtTime.setText("");
    // The letter is refused and the digits around it join, so 4x2 leaves 42. An empty box, checked
    // next, counts as 0 minutes.
    QTest::keyClicks(&d->txtTime, "4x2");
    EXPECT_EQ(d->txtTime.text(), "42");
    EXPECT_EQ(d->MinutesValue(), 42);
    d->txtTime.setText("");
    EXPECT_EQ(d->MinutesValue(), 0);
    // A decimal point is part of the number typed, never dropped to join its digits.
    const struct {
        const char* typed;
        // The point counts towards the limit of three characters, so 9.99 stops at 9.9. A refused
        // second point takes no room, which is why the 5 of 1..5 still fits and gives 1.5.
        const char* shown;
        // A half goes to the even neighbour: 1.5 and 2.5 both give 2, and 0.5 gives 0. Other
        // values go to the nearest whole number, so the 9.9 left of 9.99 gives 10.
        int minutes;
    } decimals[] = {
        {"1.5", "1.5", 2}, {"2.5", "2.5", 2}, {"0.5", "0.5", 0}, {"12.", "12.", 12},
        {".", ".", 0},     {"1..5", "1.5", 2}, {"9.99", "9.9", 10},
    };
    for (const auto& c : decimals) {
        d->txtTime.setText("");
        QTest::keyClicks(&d->txtTime, c.typed);
        EXPECT_EQ(d->txtTime.text(), c.shown) << c.typed;
        EXPECT_EQ(d->MinutesValue(), c.minutes) << c.typed;
    }

    d->chkComp.setEnabled(true);
    d->chkComp.setChecked(true);
    EXPECT_TRUE(d->optComp[0].isEnabled());
    d->optComp[0].setEnabled(true);
    // Starts from the first option, so the move to the third one can only come from unticking
    // chkComp on the next line.
    d->optComp[0].setChecked(true);
    d->chkComp.setChecked(false);
    EXPECT_TRUE(d->optComp[2].isChecked()) << "hiding the text leaves only Coverage";
    EXPECT_FALSE(d->optComp[0].isEnabled());
    EXPECT_EQ(d->CompChoice(), 2);

    d->SliderSound.setValue(3);
    EXPECT_EQ(d->Label2.text(), "Voice speed: 3");
    EXPECT_EQ(d->NewlineChoice(), 0);
    d->optNewline[2].setChecked(true);
    EXPECT_EQ(d->NewlineChoice(), 2);
    // With QUILLORA_SHOTS set to a folder, a picture of the dialog is saved there for looking at;
    // nothing is checked on it, and without the variable nothing is written.
    const QString shots = qEnvironmentVariable("QUILLORA_SHOTS");
    if (!shots.isEmpty())
        d->grab().save(shots + "/testsetting.png");
    Unload(d);
}

TEST_F(TestDialogs, LessonChooserPreselectsTheCurrentText)
{
    // The names are compared as exact strings, so the separators matter: this chooser returns
    // backslashes below the root, while the printed-text chooser returns its appendix text with
    // forward slashes.
    const QString english = install.dir.Root() + "Data\\English\\";
    {
        DlgSelLsn* d = FormInstance<DlgSelLsn>();
        // With no current text set, the chooser is expected to open on the first language, the
        // Normal class and the first row.
        d->m_nOpenType = 3;
        ASSERT_TRUE(RunModal<DlgSelLsn>(d, owner, [](DlgSelLsn* d) {
            EXPECT_TRUE(d->OpnLang[0].isChecked());
            EXPECT_TRUE(d->OpnClass[0].isChecked());
            EXPECT_FALSE(d->cbxFolder.isEnabled());
            EXPECT_EQ(Rows(d->lstFile), QStringList({"A.txt", "b.txt", "lunch.txt"})) << "by name, ignoring case";
            EXPECT_EQ(d->lstFile.currentRow(), 0);
            d->BtnOk_Click();
        }));
        EXPECT_TRUE(d->m_bDoModal);
        EXPECT_EQ(d->m_strFileName, english + "E_General\\A.txt");
        Unload(d);
    }
    {
        DlgSelLsn* d = FormInstance<DlgSelLsn>();
        d->m_nOpenType = 3;
        // m_strFileName works both ways. Set before showing, it tells the chooser what to
        // preselect: here the class Professional, the folder health and the row Y.txt. After the
        // dialog is accepted it holds the chosen path.
        d->m_strFileName = english + "Professional\\health\\Y.txt";
        ASSERT_TRUE(RunModal<DlgSelLsn>(d, owner, [](DlgSelLsn* d) {
            EXPECT_TRUE(d->OpnClass[1].isChecked());
            EXPECT_EQ(Rows(d->cbxFolder), QStringList({"Computing", "health"})) << "no plain file among the folders";
            EXPECT_EQ(d->cbxFolder.currentText(), "health");
            EXPECT_EQ(Rows(d->lstFile), QStringList({"x.txt", "Y.txt"}));
            EXPECT_EQ(d->lstFile.currentItem()->text(), "Y.txt");
            if (!qEnvironmentVariable("QUILLORA_SHOTS").isEmpty())
                d->grab().save(qEnvironmentVariable("QUILLORA_SHOTS") + "/sellsn.png");
            // Normal keeps the folders but disables them; back to professional starts at the first.
            d->OpnClass[0].setChecked(true);
            EXPECT_FALSE(d->cbxFolder.isEnabled());
            EXPECT_EQ(d->cbxFolder.count(), 2);
            d->OpnClass[1].setChecked(true);
            EXPECT_EQ(d->cbxFolder.currentText(), "Computing");
            EXPECT_EQ(Rows(d->lstFile), QStringList({"c.txt"}));
            QListWidgetItem* item = d->lstFile.item(0);
            // A list takes its mouse events on the viewport, and visualItemRect gives the row's
            // place in the viewport's coordinates. The double click alone must choose the text and
            // close the dialog, as no OK follows.
            QTest::mouseDClick(d->lstFile.viewport(), Qt::LeftButton, {}, d->lstFile.visualItemRect(item).center());
        }));
        EXPECT_TRUE(d->m_bDoModal);
        EXPECT_EQ(d->m_strFileName, english + "Professional\\Computing\\c.txt");
        Unload(d);
    }
}

TEST_F(TestDialogs, LessonChooserWithoutFoldersOffersNothing)
{
    install.dir.Write("Data/English/Professional/health/x.txt", "");
    // Removes the whole tree, including plain.txt, which is therefore written again afterwards.
    // Professional then exists with one file and no folder in it.
    QDir(install.dir.Path("Data/English/Professional")).removeRecursively();
    install.dir.Write("Data/English/Professional/plain.txt", "p");
    DlgSelLsn* d = FormInstance<DlgSelLsn>();
    d->m_nOpenType = 3;
    const bool closed = RunModal<DlgSelLsn>(d, owner, [](DlgSelLsn* d) {
        ASSERT_EQ(d->lstFile.count(), 3) << Rows(d->lstFile).join(",").toStdString() << " " << d->OpnClass[0].isChecked() << d->OpnClass[1].isChecked();
        // Changing the class must empty the list, not leave the three Normal texts standing, or OK
        // would return a text from the wrong class.
        d->OpnClass[1].setChecked(true);
        EXPECT_EQ(d->cbxFolder.count(), 0);
        EXPECT_EQ(d->lstFile.count(), 0) << "the Normal texts are not in this class";
        // Both ways of accepting are tried, the handler of the button and the Return key, and
        // neither may close the dialog while no text is selected.
        d->BtnOk_Click();
        QTest::keyClick(d, Qt::Key_Return);
    });
    EXPECT_FALSE(closed) << "OK without a text does nothing";
    EXPECT_FALSE(d->m_bDoModal);
    Unload(d);
}

TEST_F(TestDialogs, PrintedTextChooserReturnsOnlyAChosenText)
{
    const QString browsed = install.dir.Path("mine/Notes.TXT");
    install.dir.Write("mine/Notes.TXT", "my own words\r\n");
    // Stands in for the system's file dialog and checks that the chooser asks to open, not to
    // save, and with the text-file filter. `browsed` is held by reference and must outlive the
    // dialogs below.
    SetTestFileDialogAnswer([&](bool save, const QString& filter) {
        EXPECT_FALSE(save);
        EXPECT_EQ(filter, QString::fromUtf8("Text file（*.txt）|*.txt"));
        return browsed;
    });
    struct Case {
        const char* name;
        std::function<void(DlgTestSelect*)> choose;
        // Doubles as the number of messages expected: an empty queue means that no question may
        // appear.
        std::deque<bool> answers;  // the print question
        bool closes;
        QString file;
    };
    const QString sweden = install.dir.Root() + "Data/Appendix/Sweden.txt";
    // OK closes the dialog in all these cases; what differs is the name returned. Without a text
    // the name is empty and nothing is asked. Where a browsed file and an appendix text compete,
    // the checked option decides, not the last file picked.
    const Case cases[] = {
        {"free input", [](auto*) {}, {}, true, ""},
        {"the evaluated option with no text", [](auto* d) { d->OptBookFile.setChecked(true); }, {}, true, ""},
        {"the user file with no file", [](auto* d) { d->optUserFile.setChecked(true); }, {}, true, ""},
        {"a browsed file with the user-file option", [](auto* d) {
             // Command1 is disabled in a new dialog, and click() on a disabled button does
             // nothing, so an option has to be checked before browsing.
             d->optUserFile.setChecked(true);
             d->Command1.click();
         }, {false}, true, browsed},
        {"an appendix text, not printed", [](auto* d) { d->optFile[0].setChecked(true); }, {false}, true, sweden},
        {"browsing while an appendix text is chosen", [&browsed](auto* d) {
             // Checking an appendix text also checks OptBookFile. The browsed name then shows in
             // lblFile, but OK still returns the Sweden text.
             d->optFile[0].setChecked(true);
             d->Command1.click();
             EXPECT_TRUE(d->OptBookFile.isChecked()) << "browsing leaves the option as it was";
             EXPECT_EQ(d->lblFile.text(), browsed);
             if (!qEnvironmentVariable("QUILLORA_SHOTS").isEmpty())
                 d->grab().save(qEnvironmentVariable("QUILLORA_SHOTS") + "/testselect.png");
         }, {false}, true, sweden},
        {"a text chosen after browsing", [](auto* d) {
             d->optUserFile.setChecked(true);
             d->Command1.click();
             d->optFile[0].setChecked(true);
             EXPECT_TRUE(d->lblFile.text().isEmpty());
         }, {false}, true, sweden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgTestSelect* d = FormInstance<DlgTestSelect>();
        EXPECT_TRUE(d->OptFreeInput.isChecked());
        EXPECT_FALSE(d->Command1.isEnabled());
        std::shared_ptr<SeenMessages> seen;
        const bool closed = RunModal<DlgTestSelect>(d, owner, [&](DlgTestSelect* d) {
            c.choose(d);
            // Set up before OK is pressed, because BtnOk_Click asks the print question itself and
            // waits for the answer.
            seen = AnswerMessages(c.answers);
            d->BtnOk_Click();
        });
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(d->m_bDoModal, c.closes);
        EXPECT_EQ(d->m_sFileName, c.file);
        EXPECT_EQ(seen->texts.size(), qsizetype(c.answers.size()));
        if (!seen->texts.isEmpty()) {
            EXPECT_TRUE(seen->texts[0].startsWith("You have selected a text file,"));
            EXPECT_TRUE(seen->texts[0].endsWith("\nwould you print it?"));
        }
        Unload(d);
        Settle();
    }
}

TEST_F(TestDialogs, ThePrintQuestionLeftUnansweredChoosesNoTextWhenTheProgramEnds)
{
    // The program's end cannot be undone in this process: the test runs in one of its own.
    if (qEnvironmentVariable("QUILLORA_PROGRAM_ENDS") != QLatin1String("1"))
        GTEST_SKIP() << "ends the program; run alone as test_speedtest_program_ends";
    RunProgram([] { return false; });  // running, as the program's start-up leaves it
    DlgTestSelect* d = FormInstance<DlgTestSelect>();
    RunModal<DlgTestSelect>(d, owner, [](DlgTestSelect* d) {
        d->optFile[0].setChecked(true);
        // Registered before the click, which blocks in the message box. The program is then ended
        // while the question is still open.
        WhenModal<Dlg_MessageBox>([](Dlg_MessageBox*) { EndProgram(); });
        d->BtnOk_Click();
    });
    // Shows that the question did appear and the program was ended from it; without that, the
    // check of m_bDoModal would prove nothing.
    ASSERT_TRUE(ProgramEnding());
    EXPECT_FALSE(d->m_bDoModal) << "the unanswered question was taken for a chosen text";
}

TEST_F(TestDialogs, PrintingTheChosenTextTellsWhatHappened)
{
    const QString home = install.dir.Path("home");
    QDir().mkpath(home);
    const QByteArray savedHome = qgetenv("HOME");
    // Points the home folder into the fixture, so the saved PDFs land there and not among the
    // user's own files. The environment belongs to the whole process, so the old value is kept and
    // put back after the cases.
    qputenv("HOME", home.toLocal8Bit());
    struct Case {
        const char* name;
        QString printer;    // "" = no printer set up
        QString pdf;        // where the pages should be
        const char* told;   // start of the message after printing ("" = none)
        QByteArray own;     // a file of the learner's at Sweden.pdf in the home folder, kept whole
    };
    const char* const saved = "No printer is set up, so the text was saved for printing as ";
    // The order of the cases matters. The second one creates Sweden.pdf, the third must reuse that
    // name, and the fourth first puts the learner's bytes there, so the pages have to go to Sweden
    // (2).pdf. The last one prints into a folder that does not exist.
    const Case cases[] = {
        {"the default printer", install.dir.Path("printed.pdf"), install.dir.Path("printed.pdf"), "", {}},
        {"no printer: a PDF in the home folder", "", home + "/Sweden.pdf", saved, {}},
        {"no printer again: the earlier pages replaced", "", home + "/Sweden.pdf", saved, {}},
        {"no printer, the learner's own Sweden.pdf", "", home + "/Sweden (2).pdf", saved, "%PDF-1.4 the learner's own"},
        {"a failing printer", install.dir.Path("missing/printed.pdf"), "", "The text was not printed: ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTestPrinterFile(c.printer);
        if (!c.own.isEmpty())
            install.dir.Write("home/Sweden.pdf", c.own);
        DlgTestSelect* d = FormInstance<DlgTestSelect>();
        // The first answer says yes to printing. A second one is queued only when a message about
        // the outcome is expected, and it closes that message.
        std::deque<bool> answers{true};
        if (*c.told)
            answers.push_back(true);
        std::shared_ptr<SeenMessages> seen;
        RunModal<DlgTestSelect>(d, owner, [&](DlgTestSelect* d) {
            d->optFile[0].setChecked(true);
            seen = AnswerMessages(answers);
            d->BtnOk_Click();
        });
        EXPECT_TRUE(d->m_bDoModal) << "the text is chosen whatever the printer did";
        // Stops here on a wrong count, since the checks below read the second message by its
        // index.
        ASSERT_EQ(seen->texts.size(), qsizetype(answers.size()));
        if (*c.told) {
            EXPECT_TRUE(seen->texts[1].startsWith(c.told)) << seen->texts[1].toStdString();
        }
        // QFileInfo gives a size of 0 for a file that does not exist, so this covers both a
        // missing and an empty PDF.
        if (!c.pdf.isEmpty()) {
            EXPECT_GT(QFileInfo(c.pdf).size(), 0);
        }
        if (c.printer.isEmpty()) {
            EXPECT_TRUE(seen->texts[1].endsWith(c.pdf)) << "the user is told where it went";
        }
        if (!c.own.isEmpty()) {
            EXPECT_EQ(install.dir.Read("home/Sweden.pdf"), c.own);
        }
        Unload(d);
        Settle();
    }
    qputenv("HOME", savedHome);
}

namespace {

// Opens the dialog as the test window does, shows it on the screen, cancels it and unloads it;
// the heap's growth per opening over many openings, after a few that fill what is filled once.
template <class D>
double HeapGrowthPerOpening(Form* owner)
{
    const auto openAndCancel = [owner] {
        D* d = FormInstance<D>();
        // Grabbing the dialog paints it with its child controls, so what painting allocates is
        // part of the measurement.
        RunModal<D>(d, owner, [](D* d) {
            (void)d->grab();
            d->BtnCancel_Click();
        });
        Unload(d);
        Settle();
    };
    for (int i = 0; i < 10; ++i)
        openAndCancel();
    const std::size_t settled = HeapInUse();
    constexpr int kOpenings = 40;
    for (int i = 0; i < kOpenings; ++i)
        openAndCancel();
    // Both readings become doubles before the subtraction. HeapInUse is kept in an unsigned type,
    // so a heap that shrank would otherwise wrap round to a huge number; 400 bytes less over 40
    // openings gives -10.
    return (double(HeapInUse()) - double(settled)) / kOpenings;
}

}  // namespace

// A learner opens the lesson chooser and the settings of the speed test again and again in one
// session; each opening of them kept the pictures of its drop-down list and slider.
TEST_F(TestDialogs, OpeningTheChooserAndTheSettingsAgainAndAgainDoesNotGrowMemory)
{
    // In the program's own colours, as the program runs.
    const QPalette before = QApplication::palette();
    // The palette belongs to the whole application, so the earlier one is kept above and set again
    // at the end for the tests that follow.
    UseDesignPalette();
    const std::pair<const char*, double (*)(Form*)> dialogs[] = {
        {"lesson chooser", &HeapGrowthPerOpening<DlgSelLsn>},
        {"settings", &HeapGrowthPerOpening<DlgTestSetting>},
    };
    for (const auto& [name, growthPerOpening] : dialogs) {
        SCOPED_TRACE(name);
        // Leaves room for ordinary heap noise: over the 40 measured openings the growth must stay
        // below 40 times 16,384, which is 655,360 bytes.
        EXPECT_LT(growthPerOpening(owner), 16384.0) << "bytes kept per opening";
    }
    QApplication::setPalette(before);
}
