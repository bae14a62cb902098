/*
 * Lets the user pick a text by class, folder and file, and leaves the result in public fields.
 * Loading sets two roots and fills a combo from each; the checked class and its combo then decide
 * what ListArticleFiles shows. Double-click and OK meet in BtnOk_Click, which builds the path from
 * that same state. The result fields are written before Unload, for the caller to read afterwards.
 */
#include "DlgEn_ArticleLesson.h"

#include "drills/frame/drilldialog.h"
#include "frame/Globals.h"
#include "platform/files.h"
#include "platform/formregistry.h"

// Frame1 must stay declared before its radio buttons and combos: members are destroyed in reverse
// order, so the children leave the frame before it goes. The other way round, the frame would
// delete objects it does not own on the heap.
DlgEn_ArticleLesson::DlgEn_ArticleLesson()
    : Frame1(QStringLiteral("Artical"), this), OpnClass0(QStringLiteral("Normal"), &Frame1), cbxFolder0(&Frame1),
      OpnClass1(QStringLiteral("Professional"), &Frame1), cbxFolder1(&Frame1), lstFile(this), BtnOk(this), BtnCancel(this)
{
    SetUpDrillDialog(*this, 213, BtnOk, BtnCancel);
    lstFile.setObjectName(QStringLiteral("lstFile"));
    cbxFolder0.setObjectName(QStringLiteral("cbxFolder0"));
    cbxFolder1.setObjectName(QStringLiteral("cbxFolder1"));
    const QFont font = DrillDialogFont();
    Frame1.setFont(font);
    Frame1.setGeometry(16, 40, 127, 128);
    OpnClass0.setGeometry(10, 18, 105, 21);
    cbxFolder0.setGeometry(25, 42, 91, cbxFolder0.sizeHint().height());
    OpnClass1.setGeometry(10, 72, 105, 21);
    cbxFolder1.setGeometry(25, 96, 91, cbxFolder1.sizeHint().height());
    lstFile.setGeometry(154, 41, 130, 124);
    lstFile.setFont(font);
    lstFile.setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&OpnClass0, &QRadioButton::clicked, this, [this] { OpnClass_Click(0); });
    connect(&OpnClass1, &QRadioButton::clicked, this, [this] { OpnClass_Click(1); });
    // activated reports the user's choices only, so filling a combo in code does not relist the
    // files.
    connect(&cbxFolder0, &QComboBox::activated, this, [this] { cbxFolder_Click(0); });
    connect(&cbxFolder1, &QComboBox::activated, this, [this] { cbxFolder_Click(1); });
    connect(&lstFile, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        lstFile.setCurrentItem(item);
        lstFile_DblClick();
    });
    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

void DlgEn_ArticleLesson::Form_Load()
{
    SkinDrillDialog(*this);
    // Paths are made by plain joining, so each root needs its closing backslash.
    m_strRoot[0] = g_strAppPath + QStringLiteral("Data\\English\\T_Article\\");
    m_strRoot[1] = g_strAppPath + QStringLiteral("Data\\English\\Professional\\");
    LoadFolderLists();
    // The arrow keys and Enter work on the file list from the start.
    lstFile.setFocus();
}

void DlgEn_ArticleLesson::SetFolderPath(const QString& strGeneral, const QString& strProfessional)
{
    m_strRoot[0] = strGeneral;
    m_strRoot[1] = strProfessional;
    LoadFolderLists();
}

void DlgEn_ArticleLesson::LoadFolderLists()
{
    // setChecked emits no clicked signal, so OpnClass_Click does not run here; the loop sets the
    // combos' enabled state and the last call fills the list.
    OpnClass0.setChecked(true);
    for (int i = 0; i < 2; ++i) {
        QComboBox& combo = FolderCombo(i);
        combo.clear();
        combo.setEnabled(i == 0);
        // Each root on its own, and folders only: a file lying in a root is no folder of texts.
        combo.addItems(InNameOrder(ListFolders(m_strRoot[i])));
        if (combo.count() > 0)
            combo.setCurrentIndex(0);
    }
    ListArticleFiles(0);
}

void DlgEn_ArticleLesson::ListArticleFiles(int Index)
{
    lstFile.clear();
    const QComboBox& combo = FolderCombo(Index);
    // A combo without folders has index -1, and the list stays empty.
    if (combo.currentIndex() < 0)
        return;
    lstFile.addItems(InNameOrder(ListFiles(m_strRoot[Index] + combo.currentText() + QLatin1Char('\\'), QStringLiteral("*.txt"))));
    if (lstFile.count() > 0)
        lstFile.setCurrentRow(0);
}

void DlgEn_ArticleLesson::OpnClass_Click(int Index)
{
    (Index == 0 ? OpnClass0 : OpnClass1).setChecked(true);
    cbxFolder0.setEnabled(Index == 0);
    cbxFolder1.setEnabled(Index == 1);
    ListArticleFiles(Index);
}

void DlgEn_ArticleLesson::cbxFolder_Click(int Index)
{
    // The list belongs to the checked class; the other class's combo is disabled anyway.
    if (Index != CheckedClass())
        return;
    ListArticleFiles(Index);
    lstFile.setFocus();
}

void DlgEn_ArticleLesson::BtnOk_Click()
{
    const int cls = CheckedClass();
    const QString folder = FolderCombo(cls).currentText();
    const QListWidgetItem* item = lstFile.currentItem();
    // In Qt the current item can be unselected (Ctrl+click), so a current item alone does not
    // count as a choice.
    if (folder.isEmpty() || !item || lstFile.selectedItems().isEmpty()) {
        BtnCancel_Click();
        return;
    }
    m_nRetVal = 1;
    // With folder "A" and item "b.txt" the path is the root plus "A\b.txt", and the message is
    // "A:b.txt".
    m_strFileName = m_strRoot[cls] + folder + QLatin1Char('\\') + item->text();
    m_strMessage = folder + QLatin1Char(':') + item->text();
    Unload(this);
}

void DlgEn_ArticleLesson::BtnCancel_Click()
{
    // Only the path is cleared; m_strMessage keeps its value, so m_nRetVal has to be read first.
    m_nRetVal = 2;
    m_strFileName.clear();
    Unload(this);
}
