#pragma once
// The text drill's settings: the comparison style (Line, Text, Coverage) and the key sound.
// The caller calls SetTrainMode and SetSoundEffect (which load the dialog), shows it modally
// over the drill window, then reads m_nRetVal and, after OK, m_nTrainMode and
// m_nRetSoundEffect. A group left with nothing checked keeps its field as it was. The dialog
// unloads itself.
#include "drills/frame/SoundEffectOptions.h"
#include "frame/SkinnedDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <cstdint>

class DlgEn_ArticleTrainSetting : public SkinnedDialog {
    Q_OBJECT
public:
    DlgEn_ArticleTrainSetting();

    // 3 or 8 checks Line, 4 or 9 Text, 5 or 10 Coverage; any other value checks none.
    void SetTrainMode(int nMode);
    // 0, 1 or 2 checks "No Knock Sound", "Normal" or "Music"; any other value checks none.
    void SetSoundEffect(int nSoundEffect);

    std::int16_t m_nRetVal = 0;          // 1 OK, 2 Cancel or the close button
    std::int32_t m_nTrainMode = 0;       // 3 Line, 4 Text, 5 Coverage
    std::int32_t m_nRetSoundEffect = 0;  // 0 none, 1 click, 2 music keyboard

    QGroupBox Frame1_0;
    QRadioButton optUIStyle0;
    QRadioButton optUIStyle1;
    QRadioButton optUIStyle2;
    QGroupBox Frame1_1;
    QRadioButton opnSetting0;
    QRadioButton opnSetting1;
    QRadioButton opnSetting2;
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

    void BtnOk_Click();
    void BtnCancel_Click();

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnCancel_Click(); }

private:
    QButtonGroup m_styles;
    SoundEffectOptions m_sounds{Frame1_1, opnSetting0, opnSetting1, opnSetting2};
};
