#pragma once
// The sound of one judged key in the typing drills: a click for a right key (sound mode 1),
// the key's note (mode 2), the error sound for a wrong one (modes 1 and 2), or none.
enum class JudgedSound { None, Type, Error, Note };

// Plays it without waiting; nNoteCode is the character whose note sounds.
void PlayJudgedSound(JudgedSound sound, int nNoteCode);
