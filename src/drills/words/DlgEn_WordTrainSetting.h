#pragma once
// The word drill's settings: the key sound, as in the key drills' dialog under the word
// drill's own captions, and the stored explanation value, carried through unchanged (no
// control shows it). The caller calls both setters, shows it modally, then reads m_nRetVal
// and, when it is not 2, m_nRetSoundEffect and m_nShowExplanation.
#include "drills/keys/DlgEn_KeyTrainSetting.h"

class DlgEn_WordTrainSetting : public DlgEn_KeyTrainSetting {
    Q_OBJECT
public:
    DlgEn_WordTrainSetting();

    // bEnableSetting has no visible effect.
    void SetShowExplanation(std::int16_t nShow, bool bEnableSetting);

    std::int16_t m_nShowExplanation = 0;
};
