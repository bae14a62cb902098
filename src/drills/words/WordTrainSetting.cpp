/*
 * Moves the word drill's settings between a WordTrainSetting and the user's settings file. Reader
 * and writer share the key names below, so a key changed there stays the same for both. The sound
 * mode sits apart in the Main section, under the key the text drill also uses.
 */
#include "WordTrainSetting.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <limits>

namespace {

const QString kEnglish = QStringLiteral("English");
const QString kName = QStringLiteral("WordTrain_DictionaryName");
const QString kPath = QStringLiteral("WordTrain_Path");
const QString kFile = QStringLiteral("WordTrain_FileName");
const QString kIndex = QStringLiteral("WordTrain_Index");
const QString kExplanation = QStringLiteral("WordTrain_ShowExplanation");

}  // namespace

QString WordDictionaryFolder(const QString& appPath)
{
    return JoinPath(appPath, QStringLiteral("Data\\English\\T_Word\\Dictionary\\"));
}

WordTrainSetting ReadWordTrainSetting(const QString& settingFile, const QString& appPath)
{
    WordTrainSetting s;
    const QString toefl = QStringLiteral("TOEFL");
    s.m_strDictionaryName = ProfileReadString(settingFile, kEnglish, kName, toefl, 256);
    s.m_strPath = WithFolderRestored(
        ProfileReadPath(settingFile, kEnglish, kPath, WordDictionaryFolder(appPath), 1024), appPath);
    s.m_strFileName = ProfileReadString(settingFile, kEnglish, kFile, toefl, 256);
    s.m_nIndex = ProfileReadInt(settingFile, kEnglish, kIndex, 0);
    const int explanation = ProfileReadInt(settingFile, kEnglish, kExplanation, 0);
    // The range is checked before the cast, which would turn 40000 into -25536; such a value
    // leaves the field at its default 0.
    if (explanation >= std::numeric_limits<std::int16_t>::min() && explanation <= std::numeric_limits<std::int16_t>::max())
        s.m_nShowExplanation = static_cast<std::int16_t>(explanation);
    s.m_nSoundMode = ProfileReadInt(settingFile, QStringLiteral("Main"), QStringLiteral("EnSound"), 1);
    return s;
}

bool WriteWordTrainSetting(const QString& settingFile, const WordTrainSetting& s)
{
    bool ok = ProfileWriteString(settingFile, kEnglish, kPath, s.m_strPath);
    // The write stands before && ok: with the operands the other way round, one failed write would
    // skip all those after it, while now the rest are still attempted and ok stays false.
    ok = ProfileWriteString(settingFile, kEnglish, kFile, s.m_strFileName) && ok;
    ok = ProfileWriteString(settingFile, kEnglish, kName, s.m_strDictionaryName) && ok;
    ok = ProfileWriteString(settingFile, kEnglish, kIndex, QString::number(s.m_nIndex)) && ok;
    ok = ProfileWriteString(settingFile, kEnglish, kExplanation, QString::number(s.m_nShowExplanation)) && ok;
    ok = ProfileWriteString(settingFile, QStringLiteral("Main"), QStringLiteral("EnSound"), QString::number(s.m_nSoundMode)) && ok;
    return ok;
}
