#pragma once
// The drills' sounds: named effects from "Sound\SoundEffect\" and one note per typed key from
// "Sound\MusicKeyboard\", both under the installation folder, skipped when the file is missing.
#include <QString>

// The note of a typed character code (Enter 13, Tab 9, Backspace 8); 0 for a code outside
// the key-note table. A letter's note does not depend on its case.
int GetKeyNoteIndex(int nKeyAscii);

// Program paths of the sound files.
QString SoundEffectPath(const QString& strName);
QString KeyNotePath(int nKeyAscii);

// Plays an effect such as "Type.WAV" or "Error.wav": with bWait false the call returns at once
// (what the drills pass), with true when the sound has ended.
void PlaySoundEffect(const QString& strName, bool bWait);

// Plays the note of a typed character.
void PlayKeyNote(int nKeyAscii);
