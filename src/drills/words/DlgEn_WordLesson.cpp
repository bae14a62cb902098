/*
 * Offers the word lists class by class and hands back the one chosen. The constructor builds the
 * controls, Form_Load fills the class box, and ShowDictionaryList refills the list for a class.
 * BtnOk_Click turns the two selections into results, which must be set before Unload, as the
 * caller reads them once the dialog has closed.
 */
#include "DlgEn_WordLesson.h"

#include "wordlists.h"

#include "drills/frame/drilldialog.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/paths.h"

#include <algorithm>

DlgEn_WordLesson::DlgEn_WordLesson() : cbxClass(this), lstDictionary(this), BtnOk(this), BtnCancel(this)
{
    SetUpDrillDialog(*this, 250, BtnOk, BtnCancel);
    cbxClass.setObjectName(QStringLiteral("cbxClass"));
    lstDictionary.setObjectName(QStringLiteral("lstDictionary"));
    const QFont font = DrillDialogFont();
    cbxClass.setFont(font);
    cbxClass.setGeometry(67, 40, 167, 22);
    lstDictionary.setFont(font);
    lstDictionary.setGeometry(67, 68, 167, 132);
    lstDictionary.setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&cbxClass, &QComboBox::activated, this, [this] { cbxClass_Click(); });
    connect(&lstDictionary, &QListWidget::itemDoubleClicked, this, [this] { lstDictionary_DblClick(); });
    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

void DlgEn_WordLesson::Form_Load()
{
    SkinDrillDialog(*this);
    for (const WordListClass& c : WordListClasses())
        cbxClass.addItem(c.strClass);
    // Setting the index in code does not raise activated, which answers only to the user, so the
    // first list is filled by hand.
    cbxClass.setCurrentIndex(0);
    ShowDictionaryList(0);
    // The arrow keys and Enter work on the list from the start, not on the class box.
    lstDictionary.setFocus();
}

void DlgEn_WordLesson::Form_Activate()
{
    // The selection goes back to the first row here; an index of -1, from a box with no choice,
    // counts as class 0.
    ShowDictionaryList(std::max(0, cbxClass.currentIndex()));
}

void DlgEn_WordLesson::ShowDictionaryList(int nClass)
{
    const auto& classes = WordListClasses();
    lstDictionary.clear();
    if (nClass < 0 || nClass >= static_cast<int>(classes.size()))
        return;
    for (const WordListEntry& list : classes[static_cast<size_t>(nClass)].lists)
        lstDictionary.addItem(list.strName);
    lstDictionary.setCurrentRow(0);
}

void DlgEn_WordLesson::cbxClass_Click() { ShowDictionaryList(cbxClass.currentIndex()); }

void DlgEn_WordLesson::BtnOk_Click()
{
    const auto& classes = WordListClasses();
    const int nClass = cbxClass.currentIndex();
    if (nClass < 0 || nClass >= static_cast<int>(classes.size())) {
        BtnCancel_Click();
        return;
    }
    const WordListClass& c = classes[static_cast<size_t>(nClass)];
    // A class of one list gives that list whatever row is selected.
    const int rows = static_cast<int>(c.lists.size());
    // A row of -1, meaning none selected, becomes 0, and with 4 lists a row of 7 would become 3.
    // The class must hold at least one list, since clamp needs its bounds in order.
    const int row = rows == 1 ? 0 : std::clamp(lstDictionary.currentRow(), 0, rows - 1);
    m_nRetVal = 1;
    m_strDictionaryName = c.lists[static_cast<size_t>(row)].strName;
    m_strFileName = c.lists[static_cast<size_t>(row)].strStem;
    m_strPath = JoinPath(g_strAppPath, c.strFolder);
    Unload(this);
}

void DlgEn_WordLesson::BtnCancel_Click()
{
    m_nRetVal = 2;
    m_strDictionaryName.clear();
    m_strFileName.clear();
    Unload(this);
}
