/*
 * Builds the sound dialog and hands its result back through public fields. SetSoundEffect passes
 * the mode to m_sounds, which reads the choice back on OK. Both buttons set m_nRetVal before
 * unloading.
 */
#include "DlgEn_KeyTrainSetting.h"

#include "drills/frame/drilldialog.h"
#include "platform/formregistry.h"

DlgEn_KeyTrainSetting::DlgEn_KeyTrainSetting()
    : Frame1(this), opnSetting0(&Frame1), opnSetting1(&Frame1), opnSetting2(&Frame1), BtnOk(this), BtnCancel(this)
{
    SetUpDrillDialog(*this, 213, BtnOk, BtnCancel);
    const QFont font = DrillDialogFont();
    Frame1.setFont(font);
    Frame1.setGeometry(66, 48, 167, 112);
    opnSetting0.setGeometry(26, 24, 129, 21);
    opnSetting1.setGeometry(26, 50, 129, 21);
    opnSetting2.setGeometry(26, 76, 121, 21);
    BtnOk.Click = [this] { BtnOk_Click(); };
    BtnCancel.Click = [this] { BtnCancel_Click(); };
}

void DlgEn_KeyTrainSetting::Form_Load()
{
    SkinDrillDialog(*this);
}

void DlgEn_KeyTrainSetting::SetSoundEffect(int nSoundEffect) { m_sounds.Check(nSoundEffect); }

void DlgEn_KeyTrainSetting::BtnOk_Click()
{
    m_nRetVal = 1;
    // With no option checked, the field keeps the value it had.
    m_nRetSoundEffect = m_sounds.Chosen(m_nRetSoundEffect);
    Unload(this);
}

void DlgEn_KeyTrainSetting::BtnCancel_Click()
{
    // m_nRetSoundEffect is left alone here, so m_nRetVal has to be read first.
    m_nRetVal = 2;
    Unload(this);
}
