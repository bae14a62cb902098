#include "frmEn_ArticleTrain.h"

#include "drills/frame/drillmodules.h"
#include "frame/Globals.h"
#include "platform/profile.h"
#include "users/userfolder.h"

namespace {

QString SettingsFile()
{
    const QString folder = UserFolder(g_strUserName);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("setting.ini");
}

}  // namespace

DrillFrameConfig frmEn_ArticleTrain::Config()
{
    DrillFrameConfig c;
    c.strTitle = QStringLiteral("Typing Course \\ Text Drill");
    c.nFormType = 4;
    c.nStatusRowOffset = 90;
    c.nTimeIconX = 80;
    c.strFirstSpeed = QStringLiteral("00WPM");
    c.bSpeedInKeys = false;
    c.commands = ShortCommandRow(QStringLiteral("BtnSetting"), QStringLiteral("BTN_OPERATION"));
    c.tabs = TextDrillTabs();
    c.nOwnTab = ModuleText;
    return c;
}

frmEn_ArticleTrain::frmEn_ArticleTrain() : DrillWindow(Config()) {}

int frmEn_ArticleTrain::ArticleFormType(int nStored) { return nStored >= 3 && nStored <= 5 ? nStored : 3; }

void frmEn_ArticleTrain::Form_Load()
{
    // The page depends on the style, so it is read before the frame paints.
    const QString file = SettingsFile();
    const int stored =
        file.isEmpty() ? 4 : ProfileReadInt(file, QStringLiteral("English"), QStringLiteral("ArticleTrain_FormType"), 4);
    m_nFormType = ArticleFormType(stored);
    MutableConfig().nFormType = m_nFormType;
    DrillWindow::Form_Load();
}

void frmEn_ArticleTrain::InitArticleTrain()
{
    const QString file = SettingsFile();
    if (file.isEmpty())
        return;
    m_strArticleMsg = ProfileReadString(file, QStringLiteral("English"), QStringLiteral("ArticleTrain_ArticleMsg"), QString());
    m_strFileName = ProfileReadString(file, QStringLiteral("English"), QStringLiteral("ArticleTrain_FileName"), QString(), 1024);
    m_nSoundEffect = ProfileReadInt(file, QStringLiteral("Main"), QStringLiteral("EnSound"), 1);
}

void frmEn_ArticleTrain::CloseArticleTrain()
{
    const QString file = SettingsFile();
    if (file.isEmpty())
        return;
    ProfileWriteString(file, QStringLiteral("English"), QStringLiteral("ArticleTrain_FormType"), QString::number(m_nFormType));
    ProfileWriteString(file, QStringLiteral("Main"), QStringLiteral("EnSound"), QString::number(m_nSoundEffect));
}
