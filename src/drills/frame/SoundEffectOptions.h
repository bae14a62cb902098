#pragma once
// The key-sound choice of the drills' settings dialogs: a frame of three options, "No Knock
// Sound", "Normal" (a click) and "Music" (a note per key), standing for sound modes 0, 1 and 2.
// Each dialog lays the frame out itself; what the options mean and how OK reads them is here.
#include <QButtonGroup>
#include <cstdint>

class QGroupBox;
class QRadioButton;

class SoundEffectOptions {
public:
    // Captions the frame and its options and groups the options under their modes.
    SoundEffectOptions(QGroupBox& frame, QRadioButton& none, QRadioButton& click, QRadioButton& music);

    // Checks the option of this mode; any other value checks none.
    void Check(int nSoundEffect);
    // The checked option's mode; with none checked, nUnchanged, so OK keeps the field as it was.
    std::int32_t Chosen(std::int32_t nUnchanged) const;

private:
    QButtonGroup m_group;
};
