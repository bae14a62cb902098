#pragma once
// The word drill's settings in the user's settings file: the list (shown name, folder, file
// stem), the word to resume at, the stored explanation setting and the English sound mode.
#include <QString>
#include <cstdint>

struct WordTrainSetting {
    QString m_strDictionaryName;
    QString m_strPath;      // folder with its trailing separator
    QString m_strFileName;  // file stem
    int m_nIndex = 0;
    std::int16_t m_nShowExplanation = 0;
    int m_nSoundMode = 1;
};

// The folder of the dictionary lists, the only one whose lists may carry explanations.
QString WordDictionaryFolder(const QString& appPath);

// Missing keys take their defaults (the TOEFL list of the dictionary folder, word 0, 0, sound
// 1); a key present with an empty value gives an empty text. An explanation value outside 16
// bits reads as 0. A folder under an installation folder whose name the settings file's code
// page cannot spell is read under the installation folder again.
WordTrainSetting ReadWordTrainSetting(const QString& settingFile, const QString& appPath);
// Writes the six keys in their order; false when any write failed.
bool WriteWordTrainSetting(const QString& settingFile, const WordTrainSetting& setting);
