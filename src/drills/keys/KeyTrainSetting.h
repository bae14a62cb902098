#pragma once
// The key drills' lesson settings in the user's settings file "setting.ini":
//
//   drill                     section  lesson key             index key            default lesson
//   junior and senior keys    English  KeyTrain_FileName      KeyTrain_Index       Standard\00.txt
//   number pad                English  NumPadTrain_FileName   NumpadTrain_Index    Numpad\00.txt
//   all three                 Main     EnSound (sound mode, default 1)
//
// settingFile is the user's file, UserFolder(g_strUserName) + "setting.ini" (users/userfolder.h);
// UserFolder() is empty for a refused name: a caller then skips both calls, so no bare
// "setting.ini" is ever touched in the working folder.
// The junior and senior key drills share their two keys, so each resumes where the other
// was left. A lesson key that is missing or present but empty gives the default lesson (an
// empty name would otherwise leave the drill with no lesson at all). The index is returned as
// stored; KeyLesson::StartIndex() turns one outside the loaded lesson into 0.
#include <QString>

struct KeyTrainSetting {
    enum class Drill { Keys, Numpad };

    QString m_strLessonFile;
    int m_nIndex = 0;
    int m_nSoundMode = 1;
};

// Reads the three settings; appPath is the installation folder (for the default lesson).
KeyTrainSetting ReadKeyTrainSetting(const QString& settingFile, const QString& appPath,
                                    KeyTrainSetting::Drill drill);

// Writes the three settings as decimal text. Each write is attempted even when an earlier one
// fails; true when all three were written.
bool WriteKeyTrainSetting(const QString& settingFile, KeyTrainSetting::Drill drill,
                          const KeyTrainSetting& setting);
