/*
 * Lists the lesson texts of one class and folder and turns the selected row into a full path. A
 * choice runs down a chain: language sets the base folder, class sets the next part, folder the
 * last, and FillFiles lists what the three parts joined together hold. Each step must set its part
 * before it calls the next. Until the first activation ends, the same chain also picks the rows
 * that match the incoming path.
 */
#include "DlgSelLsn.h"

#include "frame/Globals.h"
#include "frame/dialogsetup.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/formregistry.h"

#include <QMouseEvent>
#include <algorithm>

namespace {

// Paths reach the chooser with '\' or '/' between their parts.
QString Backslashed(QString path) { return path.replace(QLatin1Char('/'), QLatin1Char('\\')); }

// The entry equal to `name` ignoring case, else 0.
int MatchingRow(const QStringList& names, const QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

} // namespace

DlgSelLsn::DlgSelLsn()
    : Frame1(this), OpnLang{QRadioButton(QStringLiteral("English"), &Frame1)}, Frame2(this),
      OpnClass{QRadioButton(QStringLiteral("Normal"), &Frame2), QRadioButton(QStringLiteral("professional"), &Frame2)},
      cbxFolder(this), lstFile(this), BtnOk(this), BtnCancel(this)
{
    SetUpSkinnedDialog(*this, 365, 268, BtnOk, &BtnCancel);
    setFont(SkinnedDialogFont());
    cbxFolder.setObjectName(QStringLiteral("cbxFolder"));
    lstFile.setObjectName(QStringLiteral("lstFile"));

    Frame1.setGeometry(31, 44, 114, 80);
    OpnLang[0].setGeometry(14, 16, 90, 21);
    m_lang.addButton(&OpnLang[0], 0);
    // Switching options toggles two buttons in a group; acting only on the one turned on reloads
    // the lists once.
    connect(&OpnLang[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OpnLang_Click(0);
    });
    Frame2.setGeometry(32, 132, 113, 80);
    for (int i = 0; i < 2; ++i) {
        OpnClass[i].setGeometry(14, 16 + 32 * i, 90, 21);
        m_class.addButton(&OpnClass[i], i);
        connect(&OpnClass[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OpnClass_Click(i);
        });
    }
    cbxFolder.setGeometry(164, 51, 172, 22);
    connect(&cbxFolder, &QComboBox::activated, this, [this] { cbxFolder_Click(); });
    lstFile.setGeometry(164, 79, 172, 124);
    lstFile.setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click in the list chooses, as the list box always did.
    m_listViewport = lstFile.viewport();
    m_listViewport->installEventFilter(this);

    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

// The members are still alive in the destructor's body, so the viewport is valid here; with the
// filter gone, the list's own destruction sends no events to this dialog.
DlgSelLsn::~DlgSelLsn() { m_listViewport->removeEventFilter(this); }

bool DlgSelLsn::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the list may be half destroyed when the last events come.
    if (watched == m_listViewport && event->type() == QEvent::MouseButtonDblClick) {
        // The event was sent to the viewport, so its position is already in the coordinates itemAt
        // expects. A double-click below the last row finds no item and leaves the current one to
        // be chosen.
        if (QListWidgetItem* item = lstFile.itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            lstFile.setCurrentItem(item);
        lstFile_DblClick();
        return true;
    }
    return SkinnedDialog::eventFilter(watched, event);
}

void DlgSelLsn::Form_Load()
{
    m_nOpenType = 0;
    SkinDialogForm(*this, QStringLiteral("Select courses"), 2);
}

void DlgSelLsn::Form_Activate()
{
    // Checking the option fires its toggled handler, which fills all the lists. On a later
    // activation it is already checked, so the user's choice is kept.
    if (!OpnLang[0].isChecked())
        OpnLang[0].setChecked(true);
    // Pending events may close the dialog, so it is touched again only if it is still loaded.
    DoEvents();
    if (!IsLoaded(this))
        return;
    if (!m_bActivated)
        lstFile.setFocus();  // the keys choose a text at once
    // Ends the preselection: from here on a class or folder change starts at the first row.
    m_bActivated = true;
}

bool DlgSelLsn::IncomingIsProfessional() const
{
    // The separator is part of the match, so a text named "Professional.txt" in another folder
    // does not count.
    return Backslashed(m_strFileName).contains(QStringLiteral("Professional\\"), Qt::CaseInsensitive);
}

void DlgSelLsn::OpnLang_Click(int)
{
    const int classIndex = Preselecting() && IncomingIsProfessional() ? 1 : 0;
    m_strLangFolder = g_strAppPath + QStringLiteral("Data\\English\\");
    // Setting an option that is already checked emits no signal, so the handler is then called
    // directly; otherwise the lists would not be filled.
    if (OpnClass[classIndex].isChecked())
        OpnClass_Click(classIndex);
    else
        OpnClass[classIndex].setChecked(true);
}

void DlgSelLsn::OpnClass_Click(int Index)
{
    if (Index == 0 && Preselecting() && IncomingIsProfessional())
        Index = 1;
    if (Index == 1) {
        m_strClassFolder = QStringLiteral("Professional\\");
        cbxFolder.setEnabled(true);
        FillFolders();
    } else {
        m_strClassFolder = QStringLiteral("E_General\\");
        cbxFolder.setEnabled(false);
        // The general texts lie directly in the class folder; a sub-folder left from the other
        // class would make a wrong path.
        m_strSubFolder.clear();
        FillFiles();
    }
}

void DlgSelLsn::FillFolders()
{
    const QStringList folders = InNameOrder(ListFolders(m_strLangFolder + m_strClassFolder));
    cbxFolder.clear();
    cbxFolder.addItems(folders);
    if (folders.isEmpty()) {
        // No folder, so no text either: what the list showed before belongs to another class.
        cbxFolder.setCurrentIndex(-1);
        m_strSubFolder.clear();
        lstFile.clear();
        return;
    }
    int row = 0;
    if (Preselecting()) {
        // The folder is the last part but one: "Data\English\Professional\Law\a.txt" splits into
        // five parts, and part 3 is "Law". An unknown folder falls back to row 0.
        const QStringList parts = Backslashed(m_strFileName).split(QLatin1Char('\\'));
        if (parts.size() >= 3)
            row = MatchingRow(folders, parts[parts.size() - 2]);
    }
    cbxFolder.setCurrentIndex(row);
    // The combo box emits activated only for the user's own choice, not for setCurrentIndex, so
    // the files are loaded by this call.
    cbxFolder_Click();
}

void DlgSelLsn::cbxFolder_Click()
{
    m_strSubFolder = cbxFolder.currentText() + QStringLiteral("\\");
    FillFiles();
}

void DlgSelLsn::FillFiles()
{
    const QStringList files =
        InNameOrder(ListFiles(m_strLangFolder + m_strClassFolder + m_strSubFolder, QStringLiteral("*.txt")));
    lstFile.clear();
    lstFile.addItems(files);
    // An empty list has no current item, which is what makes BtnOk_Click do nothing.
    if (files.isEmpty())
        return;
    int row = 0;
    const QString path = Backslashed(m_strFileName);
    if (Preselecting() && path.contains(QLatin1Char('\\')))
        row = MatchingRow(files, path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1));
    lstFile.setCurrentRow(row);
}

void DlgSelLsn::BtnOk_Click()
{
    QListWidgetItem* item = lstFile.currentItem();
    // In single selection Ctrl+click can deselect a row that stays current, so being current is
    // not enough to count as chosen.
    if (!item || !item->isSelected())
        return;
    m_bDoModal = true;
    m_strFileName = m_strLangFolder + m_strClassFolder + m_strSubFolder + item->text();
    Hide();
}

void DlgSelLsn::XBtn_Sys_Close_Click()
{
    // The path is left alone, so after a cancel m_strFileName still holds the text the caller
    // passed in.
    m_bDoModal = false;
    Hide();
}
