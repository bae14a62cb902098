#include "DlgEn_WordTrainSetting.h"

DlgEn_WordTrainSetting::DlgEn_WordTrainSetting()
{
    opnSetting0.setText(QStringLiteral("No knock sound"));
    opnSetting1.setText(QStringLiteral("Normal effect"));
    opnSetting2.setText(QStringLiteral("Music effect"));
}

void DlgEn_WordTrainSetting::SetShowExplanation(std::int16_t nShow, bool bEnableSetting)
{
    (void)bEnableSetting;
    // Held as the value OK gives back; nothing in the dialog changes it.
    m_nShowExplanation = nShow;
}
