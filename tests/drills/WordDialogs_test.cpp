// The word drill's two dialogs: the fifteen lists of the chooser, its keys and Cancel, and the
// settings dialog's sound options and carried explanation value.
#include "drill_test_keys.h"
#include "standin_windows.h"

#include "drills/words/DlgEn_WordLesson.h"
#include "drills/words/DlgEn_WordTrainSetting.h"
#include "frame/Globals.h"

#include <gtest/gtest.h>

namespace {

class WordDialogTest : public ::testing::Test {
protected:
    void SetUp() override { env = std::make_unique<DrillWindowEnvironment>(); }
    void TearDown() override { env.reset(); }

    // Callers spell out D because a lambda cannot be matched against std::function<void(D*)>
    // during deduction; with D given, it simply converts. The result is RunModal's, which the
    // tests expect to be true once the answer has closed the dialog.
    template <class D>
    bool Run(D* dlg, std::function<void(D*)> answer)
    {
        auto* owner = FormInstance<StandInKeyDrill>();
        Settle();
        // The dialog stays readable until the event loop deletes it, after the test has read it.
        return RunModal<D>(dlg, owner, answer);
    }

    // Held by pointer so that SetUp and TearDown decide when the environment begins and ends,
    // rather than the fixture's constructor and destructor.
    std::unique_ptr<DrillWindowEnvironment> env;
};

// Walks every class and row of the chooser and checks the three results OK leaves. Name and file
// stem are separate values: class 1, row 0 shows "Computer" but gives "ComputerEN".
TEST_F(WordDialogTest, EveryListGivesItsNameStemAndFolder)
{
    struct Row {
        int nClass;
        int row;
        const char* name;
        const char* stem;
        const char* folder;
    };
    // Folders are relative, with backslashes and a trailing separator. The check below joins them
    // straight onto g_strAppPath and adds no separator of its own.
    const char* const dictionary = "Data\\English\\T_Word\\Dictionary\\";
    const char* const professional = "Data\\English\\T_Word\\Professional\\";
    const Row rows[] = {
        {0, 0, "Toefl", "TOEFL", dictionary},
        {0, 1, "GRE", "GRE", dictionary},
        {0, 2, "GMAT", "GMAT", dictionary},
        {1, 0, "Computer", "ComputerEN", professional},
        {1, 1, "Electron", "ElectronEN", professional},
        {1, 2, "Physics", "PhysicsEN", professional},
        {1, 3, "Chemistry", "ChemistryEN", professional},
        {1, 4, "Construction", "ConstructionEN", professional},
        {1, 5, "Agriculture", "AgricultureEN", professional},
        {1, 6, "Iatrology", "IatrologyEN", professional},
        {1, 7, "Mathematics", "MathematicsEN", professional},
        {1, 8, "Geography", "GeographyEN", professional},
        {1, 9, "Petrochemistry", "PetrochemistryEN", professional},
        {1, 10, "Psychics", "PsychicsEN", professional},
        {2, 0, "Familiar word", "1000", "Data\\English\\T_Word\\General\\"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* dlg = FormInstance<DlgEn_WordLesson>();
        const bool closed = Run<DlgEn_WordLesson>(dlg, [&r](DlgEn_WordLesson* d) {
            d->cbxClass.setCurrentIndex(r.nClass);
            // The class handler is called by hand after the index is set, and the row is picked
            // only afterwards, because the handler puts the chosen class's names in the list.
            d->cbxClass_Click();
            d->lstDictionary.setCurrentRow(r.row);
            d->BtnOk_Click();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(dlg->m_nRetVal, 1);
        EXPECT_EQ(dlg->m_strDictionaryName, QString::fromLatin1(r.name));
        EXPECT_EQ(dlg->m_strFileName, QString::fromLatin1(r.stem));
        EXPECT_EQ(dlg->m_strPath, g_strAppPath + QString::fromLatin1(r.folder));
        // The pending deletion can happen here, so dlg must not be read after this call.
        Settle();
    }
}

// Covers two ways the list and the class box could drift apart: a second activation after the
// class has changed, and OK with no row selected in the one-list class.
TEST_F(WordDialogTest, ChooserOpensOnTheFirstClassAndKeepsItsClassAtActivation)
{
    auto* dlg = FormInstance<DlgEn_WordLesson>();
    QStringList classes;
    QStringList firstRows;
    QString chosen;
    Run<DlgEn_WordLesson>(dlg, [&](DlgEn_WordLesson* d) {
        for (int i = 0; i < d->cbxClass.count(); ++i)
            classes << d->cbxClass.itemText(i);
        // Read before anything is chosen, so this records what the chooser opens with.
        firstRows << d->lstDictionary.item(0)->text();
        d->cbxClass.setCurrentIndex(1);
        d->cbxClass_Click();
        // Another window takes the activation and gives it back: the list still matches the
        // class box, so OK gives a professional list.
        d->Form_Activate();
        firstRows << d->lstDictionary.item(0)->text();
        d->lstDictionary.setCurrentRow(2);
        d->BtnOk_Click();
        // Copied out while the dialog is still up, so the check after Run does not depend on the
        // dialog's lifetime.
        chosen = d->m_strFileName;
    });
    EXPECT_EQ(classes, QStringList({"Normal", "Professional", "Familiar"}));
    EXPECT_EQ(firstRows, QStringList({"Toefl", "Computer"}));
    EXPECT_EQ(chosen, QStringLiteral("PhysicsEN"));
    Settle();
    // The class of one list gives it whatever row the list box holds.
    Run<DlgEn_WordLesson>(FormInstance<DlgEn_WordLesson>(), [&chosen](DlgEn_WordLesson* d) {
        d->cbxClass.setCurrentIndex(2);
        d->cbxClass_Click();
        // Row -1 clears the selection in a Qt list, so the stem "1000" can only come from the
        // class.
        d->lstDictionary.setCurrentRow(-1);
        d->BtnOk_Click();
        chosen = d->m_strFileName;
    });
    EXPECT_EQ(chosen, QStringLiteral("1000"));
}

// Each way of closing the chooser must leave 1 for OK or 2 for Cancel. The first case touches
// nothing before Enter and expects TOEFL, so the opening state must already have the first row
// current.
TEST_F(WordDialogTest, ChooserKeysAndCancel)
{
    struct Case {
        const char* name;
        std::function<void(DlgEn_WordLesson*)> answer;
        int retVal;
        const char* stem;
    };
    const Case cases[] = {
        {"Enter is OK", [](auto* d) { QTest::keyClick(d, Qt::Key_Return); }, 1, "TOEFL"},
        {"the list has the focus: Down, Down, Enter takes the third list",
         [](auto* d) {
             // A failed ASSERT returns from this lambda only, not from the test. The check matters
             // because the arrow keys go to whichever widget has the focus.
             ASSERT_EQ(d->focusWidget(), &d->lstDictionary);
             // From row 0, two Downs reach row 2, which is GMAT, and Return then accepts it.
             for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
                 QTest::keyClick(d->focusWidget(), key);
         },
         1, "GMAT"},
        {"Cancel", [](auto* d) { d->BtnCancel_Click(); }, 2, ""},
        {"Esc", [](auto* d) { QTest::keyClick(d, Qt::Key_Escape); }, 2, ""},
        {"Alt+F4", [](auto* d) { QTest::keyClick(d, Qt::Key_F4, Qt::AltModifier); }, 2, ""},
        {"the close button", [](auto* d) { QTest::mouseClick(&d->XBtn_Sys_Close, Qt::LeftButton, {}, QPoint(3, 3)); }, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dlg = FormInstance<DlgEn_WordLesson>();
        // A marker value: after a cancel it must still be there, which shows that the chooser left
        // the path alone. The OK cases do not check the path.
        dlg->m_strPath = QStringLiteral("kept");
        EXPECT_TRUE(Run<DlgEn_WordLesson>(dlg, c.answer));
        EXPECT_EQ(dlg->m_nRetVal, c.retVal);
        EXPECT_EQ(dlg->m_strFileName, QString::fromLatin1(c.stem));
        if (c.retVal == 2) {
            EXPECT_EQ(dlg->m_strDictionaryName, QString());
            EXPECT_EQ(dlg->m_strPath, QStringLiteral("kept"));
        }
        Settle();
    }
}

// Checks the captions, then which closings write the sound result. The explanation value has to
// come through every case unchanged.
TEST_F(WordDialogTest, SettingsDialogSoundAndExplanation)
{
    struct Case {
        const char* name;
        int start;
        std::function<void(DlgEn_WordTrainSetting*)> answer;
        int retVal;
        int sound;
    };
    const Case cases[] = {
        {"OK keeps the checked option", 2, [](auto* d) { d->BtnOk_Click(); }, 1, 2},
        {"Enter is OK", 0, [](auto* d) { QTest::keyClick(d, Qt::Key_Return); }, 1, 0},
        {"no option for 3, OK keeps the result", 3, [](auto* d) { d->BtnOk_Click(); }, 1, -1},
        {"Esc is Cancel", 1, [](auto* d) { QTest::keyClick(d, Qt::Key_Escape); }, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dlg = FormInstance<DlgEn_WordTrainSetting>();
        EXPECT_EQ(dlg->Frame1.title(), QStringLiteral("Sound Effect"));
        EXPECT_EQ(dlg->opnSetting0.text(), QStringLiteral("No knock sound"));
        EXPECT_EQ(dlg->opnSetting1.text(), QStringLiteral("Normal effect"));
        EXPECT_EQ(dlg->opnSetting2.text(), QStringLiteral("Music effect"));
        // No option has the value -1, so finding it afterwards means nothing was written. Starting
        // at 2 and pressing OK gives 2; starting at 1 and pressing Esc leaves -1, as does OK after
        // a start of 3, which checks no option.
        dlg->m_nRetSoundEffect = -1;
        dlg->SetSoundEffect(c.start);
        // The 5 is only carried: the last check of the loop expects it back after OK and Cancel
        // alike.
        dlg->SetShowExplanation(5, false);
        EXPECT_TRUE(Run<DlgEn_WordTrainSetting>(dlg, c.answer));
        EXPECT_EQ(dlg->m_nRetVal, c.retVal);
        EXPECT_EQ(dlg->m_nRetSoundEffect, c.sound);
        EXPECT_EQ(dlg->m_nShowExplanation, 5);
        Settle();
    }
}

}  // namespace
