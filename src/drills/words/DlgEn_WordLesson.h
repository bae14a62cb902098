#pragma once
// The word drill's list chooser: a class box (Normal, Professional, Familiar) and the lists of
// the chosen class. The caller shows it modally over the drill window, then reads m_nRetVal
// and, when it is 1, m_strPath, m_strFileName and m_strDictionaryName. The dialog unloads
// itself.
//
// Each activation lists the class the class box shows, so the list and the class OK reads
// always agree.
#include "frame/SkinnedDialog.h"

#include <QComboBox>
#include <QListWidget>
#include <cstdint>

class DlgEn_WordLesson : public SkinnedDialog {
    Q_OBJECT
public:
    DlgEn_WordLesson();

    std::int16_t m_nRetVal = 0;   // 1 a list chosen, 2 cancelled or closed
    QString m_strDictionaryName;  // "" after cancelling
    QString m_strPath;            // folder of the chosen list; kept by cancelling
    QString m_strFileName;        // file stem; "" after cancelling

    QComboBox cbxClass;
    QListWidget lstDictionary;
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

    void ShowDictionaryList(int nClass);
    void cbxClass_Click();
    void BtnOk_Click();
    void BtnCancel_Click();
    void lstDictionary_DblClick() { BtnOk_Click(); }
    void Form_Activate() override;

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnCancel_Click(); }
};
