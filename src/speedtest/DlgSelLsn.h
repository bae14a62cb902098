#pragma once
// The lesson chooser of the screen-text test: a text of "Data\English\" under "E_General\" or
// a sub-folder of "Professional\". The caller loads it, sets m_nOpenType and the current text's
// path in m_strFileName, shows it modally, reads m_bDoModal and m_strFileName (and whether the
// English option is selected) and unloads it; the dialog only hides itself.
//
// Folders and files are listed by name ignoring case, so the order does not depend on the
// file system. OK, Enter or a double-click with no file listed does nothing, so a caller never
// gets a folder in place of a text.
#include "frame/SkinnedDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

class DlgSelLsn : public SkinnedDialog {
    Q_OBJECT
public:
    DlgSelLsn();
    ~DlgSelLsn() override;

    long m_nOpenType = 0;     // 3: a text for the screen-text test
    QString m_strFileName;    // in: the current text (preselected at the first activation); out: the chosen one
    bool m_bDoModal = false;  // True only when OK closed the dialog

    QGroupBox Frame1;
    QRadioButton OpnLang[1];
    QGroupBox Frame2;
    QRadioButton OpnClass[2];
    QComboBox cbxFolder;
    QListWidget lstFile;
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

    void BtnOk_Click();
    void BtnCancel_Click() { XBtn_Sys_Close_Click(); }
    void lstFile_DblClick() { BtnOk_Click(); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnCancel_Click(); }
    void XBtn_Sys_Close_Click() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpnLang_Click(int Index);
    void OpnClass_Click(int Index);
    void FillFolders();
    void cbxFolder_Click();
    void FillFiles();
    // Preselection from the incoming path applies until the first activation has finished.
    bool Preselecting() const { return !m_bActivated && !m_strFileName.isEmpty(); }
    bool IncomingIsProfessional() const;

    QString m_strLangFolder;
    QString m_strClassFolder;
    QString m_strSubFolder;
    bool m_bActivated = false;
    QWidget* m_listViewport = nullptr;
    QButtonGroup m_lang;
    QButtonGroup m_class;
};
