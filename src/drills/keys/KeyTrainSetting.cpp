/*
 * Loads and stores a key drill's lesson file, index and sound mode in the user's settings file.
 * Reading and writing both take their key names from KeysOf, so what one stores the other finds
 * again.
 */
#include "KeyTrainSetting.h"

#include "keylessonpaths.h"

#include "platform/codepage.h"
#include "platform/profile.h"

namespace {

const QString kEnglish = QStringLiteral("English");
const QString kMain = QStringLiteral("Main");
const QString kSound = QStringLiteral("EnSound");
// The lesson name is read into a buffer of this size, as the drills always have.
constexpr int kFileNameBuffer = 1024;

struct Keys {
    QString file;
    QString index;
};

// Any drill other than Numpad gets the KeyTrain pair.
Keys KeysOf(KeyTrainSetting::Drill drill)
{
    if (drill == KeyTrainSetting::Drill::Numpad)
        return {QStringLiteral("NumPadTrain_FileName"), QStringLiteral("NumpadTrain_Index")};
    return {QStringLiteral("KeyTrain_FileName"), QStringLiteral("KeyTrain_Index")};
}

}  // namespace

KeyTrainSetting ReadKeyTrainSetting(const QString& settingFile, const QString& appPath,
                                    KeyTrainSetting::Drill drill)
{
    const Keys keys = KeysOf(drill);
    const QString fallback = drill == KeyTrainSetting::Drill::Numpad ? DefaultNumpadLesson(appPath)
                                                                     : DefaultKeyLesson(appPath);
    KeyTrainSetting setting;
    // A learner's own lesson may have a name the settings file cannot spell.
    setting.m_strLessonFile = WithNamesRestored(
        WithFolderRestored(ProfileReadPath(settingFile, kEnglish, keys.file, fallback, kFileNameBuffer), appPath));
    // The fallback handed to the read serves a missing key; this test catches a path that comes
    // back empty. It stands after both restoring steps, so it judges their final result.
    if (setting.m_strLessonFile.isEmpty())
        setting.m_strLessonFile = fallback;
    setting.m_nIndex = ProfileReadInt(settingFile, kEnglish, keys.index, 0);
    setting.m_nSoundMode = ProfileReadInt(settingFile, kMain, kSound, 1);
    return setting;
}

bool WriteKeyTrainSetting(const QString& settingFile, KeyTrainSetting::Drill drill,
                          const KeyTrainSetting& setting)
{
    const Keys keys = KeysOf(drill);
    bool ok = ProfileWriteString(settingFile, kEnglish, keys.file, setting.m_strLessonFile);
    // The write stands to the left of && on purpose: with ok first, an earlier failure would
    // short-circuit and skip this write. The result stays false once one write has failed.
    ok = ProfileWriteString(settingFile, kEnglish, keys.index, QString::number(setting.m_nIndex)) && ok;
    ok = ProfileWriteString(settingFile, kMain, kSound, QString::number(setting.m_nSoundMode)) && ok;
    return ok;
}
