#pragma once
// The key drills' sound dialog: no sound, a click, or a note per key. The caller calls
// SetSoundEffect (which loads the dialog), shows it modally over the drill window and then reads
// m_nRetVal and, after OK, m_nRetSoundEffect. The dialog unloads itself.
#include "drills/frame/SoundEffectOptions.h"
#include "frame/SkinnedDialog.h"

#include <QGroupBox>
#include <QRadioButton>
#include <cstdint>

class DlgEn_KeyTrainSetting : public SkinnedDialog {
    Q_OBJECT
public:
    DlgEn_KeyTrainSetting();

    // Checks option 0 "No Knock Sound", 1 "Normal" or 2 "Music"; any other value checks none.
    void SetSoundEffect(int nSoundEffect);

    std::int16_t m_nRetVal = 0;         // 1 OK, 2 Cancel or the close button
    std::int32_t m_nRetSoundEffect = 0;  // the mode chosen by OK

    QGroupBox Frame1;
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
    SoundEffectOptions m_sounds{Frame1, opnSetting0, opnSetting1, opnSetting2};
};
