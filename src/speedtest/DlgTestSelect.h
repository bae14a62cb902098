#pragma once
// The printed-text chooser: one of the four appendix texts, a text file of the user's, or free
// input without a text. A chosen file can be printed at once so the user types from paper. The
// caller loads it, shows it modally, reads m_bDoModal and m_sFileName ("" = free input) and
// unloads it; the dialog only hides itself.
//
// OK with an option that holds no text (no appendix text picked, no file browsed) returns ""
// and asks nothing, which the callers take as free input. Browsing fills the label and leaves
// the selected option as it is.
#include "frame/SkinnedDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class DlgTestSelect : public SkinnedDialog {
    Q_OBJECT
public:
    DlgTestSelect();

    QString m_sFileName;      // on OK: the chosen text's path, "" for free input
    bool m_bDoModal = false;  // True only when OK closed the dialog

    QRadioButton OptBookFile;
    QGroupBox Frame1;
    QRadioButton optFile[4];
    QRadioButton OptFreeInput;
    QRadioButton optUserFile;
    QPushButton Command1;
    QLabel lblFile;
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

    // The appendix text of optFile(i), relative to the installation folder.
    static QString AppendixText(int i);

    void BtnOk_Click();
    void BtnCancel_Click() { XBtn_Sys_Close_Click(); }
    void Command1_Click();

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnCancel_Click(); }
    void XBtn_Sys_Close_Click() override;

private:
    void OptBookFile_Click();
    void optFile_Click(int Index);
    void OptFreeInput_Click();
    void optUserFile_Click();
    // Asks whether to print the chosen text and prints it on Yes, telling the user where a
    // PDF went or why nothing was printed.
    void OfferPrinting(const QString& strFile);

    QButtonGroup m_source;
    QButtonGroup m_texts;
};
