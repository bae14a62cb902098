/*
 * Ties the three radio buttons to the sound modes through one button group, which Check writes and
 * Chosen reads.
 */
#include "SoundEffectOptions.h"

#include "frame/optiongroup.h"

#include <QGroupBox>
#include <QRadioButton>

SoundEffectOptions::SoundEffectOptions(QGroupBox& frame, QRadioButton& none, QRadioButton& click,
                                       QRadioButton& music)
{
    frame.setTitle(QStringLiteral("Sound Effect"));
    none.setText(QStringLiteral("No Knock Sound"));
    click.setText(QStringLiteral("Normal"));
    music.setText(QStringLiteral("Music"));
    // The ids are the sound modes themselves, so neither direction needs a mapping.
    m_group.addButton(&none, 0);
    m_group.addButton(&click, 1);
    m_group.addButton(&music, 2);
}

void SoundEffectOptions::Check(int nSoundEffect) { CheckOption(m_group, nSoundEffect); }

std::int32_t SoundEffectOptions::Chosen(std::int32_t nUnchanged) const
{
    const int mode = CheckedOption(m_group);
    // 0 is a real choice, so only a negative result falls back.
    return mode >= 0 ? mode : nUnchanged;
}
