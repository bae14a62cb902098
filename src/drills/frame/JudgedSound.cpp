/*
 * Maps the verdict on a key to one call to the sound functions; nNoteCode matters only for Note,
 * and None plays nothing.
 */
#include "JudgedSound.h"

#include "frame/sounds.h"

#include <QString>

void PlayJudgedSound(JudgedSound sound, int nNoteCode)
{
    switch (sound) {
    case JudgedSound::Type:
        PlaySoundEffect(QStringLiteral("Type.WAV"), false);
        break;
    case JudgedSound::Error:
        PlaySoundEffect(QStringLiteral("Error.wav"), false);
        break;
    case JudgedSound::Note:
        PlayKeyNote(nNoteCode);
        break;
    case JudgedSound::None:
        break;
    }
}
