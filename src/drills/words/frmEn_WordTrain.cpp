#include "frmEn_WordTrain.h"

#include "drills/frame/drillmodules.h"
#include "frame/Globals.h"
#include "platform/profile.h"
#include "users/userfolder.h"

namespace {

// Empty for a name the user list refuses: then nothing is read or written.
QString SettingsFile()
{
    const QString folder = UserFolder(g_strUserName);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("setting.ini");
}

}  // namespace

DrillFrameConfig frmEn_WordTrain::Config()
{
    DrillFrameConfig c;
    c.strTitle = QStringLiteral("Typing Course \\ Word Drill");
    c.nFormType = 2;
    c.nStatusRowOffset = 299;
    c.nTimeIconX = 80;
    c.strFirstSpeed = QStringLiteral("00WPM");
    c.bSpeedInKeys = false;
    c.commands = ShortCommandRow(QStringLiteral("BtnSetting"), QStringLiteral("BTN_OPERATION"));
    c.tabs = WordDrillTabs();
    c.nOwnTab = ModuleWord;
    c.keyboard = DrillFrameConfig::Keyboard::Standard;
    c.nKeyboardTop = 356;
    c.nDisplayMode = 1;
    return c;
}

frmEn_WordTrain::frmEn_WordTrain() : DrillWindow(Config()) {}

void frmEn_WordTrain::InitWordTrain()
{
    const QString file = SettingsFile();
    if (file.isEmpty())
        return;
    const QString english = QStringLiteral("English");
    m_strDictionaryName = ProfileReadString(file, english, QStringLiteral("WordTrain_DictionaryName"), QString());
    m_strPath = ProfileReadString(file, english, QStringLiteral("WordTrain_Path"), QString(), 1024);
    m_strFileName = ProfileReadString(file, english, QStringLiteral("WordTrain_FileName"), QString(), 1024);
    m_nWordIndex = ProfileReadInt(file, english, QStringLiteral("WordTrain_Index"), 0);
    m_nShowExplanation = ProfileReadInt(file, english, QStringLiteral("WordTrain_ShowExplanation"), 0);
    m_nSoundEffect = ProfileReadInt(file, QStringLiteral("Main"), QStringLiteral("EnSound"), 1);
}

void frmEn_WordTrain::CloseWordTrain()
{
    // Nothing here changes the word-list keys, so they stay as the drill that owns them wrote
    // them; the sound mode is written back for the next drill to read.
    const QString file = SettingsFile();
    if (!file.isEmpty())
        ProfileWriteString(file, QStringLiteral("Main"), QStringLiteral("EnSound"), QString::number(m_nSoundEffect));
}
