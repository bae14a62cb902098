#include "DlgEn_KeyLesson.h"

#include "KeyLessonList.h"
#include "keylessonpaths.h"

#include "drills/frame/drilldialog.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"

#include <QMouseEvent>

DlgEn_KeyLesson::DlgEn_KeyLesson() : lstLesson(this), BtnOk(this), BtnCancel(this)
{
    SetUpDrillDialog(*this, 213, BtnOk, BtnCancel);
    lstLesson.setObjectName(QStringLiteral("lstLesson"));
    lstLesson.setGeometry(67, 40, 167, 124);
    lstLesson.setSelectionMode(QAbstractItemView::SingleSelection);
    lstLesson.setFont(DrillDialogFont());
    // A double-click anywhere in the list chooses, as the list box always did.
    m_listViewport = lstLesson.viewport();
    m_listViewport->installEventFilter(this);
    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

DlgEn_KeyLesson::~DlgEn_KeyLesson() { m_listViewport->removeEventFilter(this); }

void DlgEn_KeyLesson::Form_Load()
{
    SkinDrillDialog(*this);
    // The arrow keys, Home, End and Enter work on the list from the start, not on the close box.
    lstLesson.setFocus();
}

bool DlgEn_KeyLesson::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the list may be half destroyed when the last events come.
    if (watched == m_listViewport && event->type() == QEvent::MouseButtonDblClick) {
        // The row under the pointer is the one chosen, whatever the press before it did.
        if (QListWidgetItem* item = lstLesson.itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            lstLesson.setCurrentItem(item);
        lstLesson_DblClick();
        return true;
    }
    return SkinnedDialog::eventFilter(watched, event);
}

void DlgEn_KeyLesson::ShowKeyLesson() { FillList(KeyLessonFolder(g_strAppPath)); }

void DlgEn_KeyLesson::ShowNumpadLesson() { FillList(NumpadLessonFolder(g_strAppPath)); }

void DlgEn_KeyLesson::FillList(const QString& strFolder)
{
    // Files that cannot be read are left out, so every row has a lesson behind it.
    const QList<KeyLessonEntry> lessons = ListKeyLessons(strFolder);
    lstLesson.clear();
    LessonPaths.clear();
    if (lessons.isEmpty()) {
        m_strFileName.clear();
        return;
    }
    for (const KeyLessonEntry& lesson : lessons) {
        LessonPaths.append(lesson.m_strPath);
        lstLesson.addItem(lesson.m_strTitle);
    }
    lstLesson.setCurrentRow(0);
}

void DlgEn_KeyLesson::BtnOk_Click()
{
    const int row = lstLesson.currentRow();
    if (row < 0 || row >= LessonPaths.size() || lstLesson.selectedItems().isEmpty()) {
        m_nRetVal = 2;
        m_strFileName.clear();
    } else {
        m_nRetVal = 1;
        m_strFileName = LessonPaths.at(row);
    }
    Unload(this);
}

void DlgEn_KeyLesson::BtnCancel_Click()
{
    m_nRetVal = 2;
    m_strFileName.clear();
    Unload(this);
}
