#pragma once
// The text chooser: two classes of article folders, Normal (Data\English\T_Article\) and
// Professional (Data\English\Professional\), each with its combo of sub-folders, and the list
// of the "*.txt" files of the checked class's chosen folder. The caller shows it modally over
// the drill window, then reads m_nRetVal and, when it is 1, m_strFileName (root & folder & "\"
// & file) and m_strMessage (folder & ":" & file). The dialog unloads itself.
//
// The list always shows the files of the checked class's chosen folder, and nothing when that
// class has no folder or the folder no text; OK (Enter, a double-click) with no file in the
// list gives 2 and no file, the same as Cancel, so a caller never gets a text that was not on
// show. Only folders are offered in the combos.
#include "frame/SkinnedDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <cstdint>

class DlgEn_ArticleLesson : public SkinnedDialog {
    Q_OBJECT
public:
    DlgEn_ArticleLesson();

    std::int16_t m_nRetVal = 0;  // 1 a text chosen, 2 otherwise
    QString m_strFileName;       // "" after Cancel
    QString m_strMessage;

    // Other roots (each ending in "\"); both folder lists are filled again.
    void SetFolderPath(const QString& strGeneral, const QString& strProfessional);
    QString NormalRoot() const { return m_strRoot[0]; }
    QString ProfessionalRoot() const { return m_strRoot[1]; }

    QGroupBox Frame1;
    QRadioButton OpnClass0;
    QComboBox cbxFolder0;
    QRadioButton OpnClass1;
    QComboBox cbxFolder1;
    QListWidget lstFile;
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

    // The class whose folder the list shows: 0 Normal, 1 Professional.
    int CheckedClass() const { return OpnClass0.isChecked() ? 0 : 1; }
    QComboBox& FolderCombo(int Index) { return Index == 0 ? cbxFolder0 : cbxFolder1; }

    void OpnClass_Click(int Index);
    void cbxFolder_Click(int Index);
    void lstFile_DblClick() { BtnOk_Click(); }
    void BtnOk_Click();
    void BtnCancel_Click();

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnCancel_Click(); }

private:
    void LoadFolderLists();
    void ListArticleFiles(int Index);

    QString m_strRoot[2];
};
