/*
 * Provides drill windows that run on the real DrillWindow frame but mostly just record what the
 * frame asks of them, plus the setup and teardown around a window test. The hooks append text
 * lines to one log shared by the whole process, so the order of calls across several windows can
 * be read from it. DrillWindowEnvironment builds a temporary installation, points the program's
 * globals at it and registers window factories; its destructor unloads the drills before clearing
 * that shared state.
 */
#include "standin_windows.h"

#include "drills/frame/drillmodules.h"
#include "drills/keys/frmEn_KeyTrain_Advanced.h"
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "drills/keys/frmEn_NumPad.h"
#include "drills/text/frmEn_ArticleTrain.h"
#include "drills/words/frmEn_WordTrain.h"
#include "wordlist_fixture.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/screen.h"

#include <QApplication>
#include <QFile>
#include <QTest>

std::vector<std::string>& FrameLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace {

// A null, unloaded or hidden form gives "not shown"; the load check comes before isVisible is
// asked.
std::string Visibility(const char* name, Form* form)
{
    return std::string(name) + (form && IsLoaded(form) && form->isVisible() ? " shown" : " not shown");
}

// Tests IsLoaded first so that asking about a window does not bring it into being. A loaded but
// hidden window is still returned; Visibility makes that distinction.
template <class T>
Form* VisibleOrNull()
{
    return IsLoaded<T>() ? FormInstance<T>() : nullptr;
}

}  // namespace

StandInDrill::StandInDrill(std::string name, DrillFrameConfig config)
    : DrillWindow(std::move(config)), m_name(std::move(name))
{
    FrameLog().push_back(m_name + " load");
}

void StandInDrill::InitDrill()
{
    FrameLog().push_back(m_name + " init" + (isVisible() ? " (shown)" : " (hidden)"));
}

void StandInDrill::CloseDrill() { FrameLog().push_back(m_name + " close"); }

void StandInDrill::ResetStatus()
{
    ++m_nStatusResets;
    DrillWindow::ResetStatus();
}

void StandInDrill::GetProgress(int& nIndex, int& nCount) const
{
    nIndex = m_nItemIndex;
    nCount = m_nItemCount;
}

void StandInDrill::AfterActivate() { ++m_nActivations; }

// Writes one entry, for example "Basic unload: main shown, word not shown, text not shown, senior
// not shown".
void StandInDrill::UnloadBeforeRegions()
{
    // What the program shows at the moment this window goes.
    std::string line = m_name + " unload:";
    line += " " + Visibility("main", VisibleOrNull<Frm_Main>());
    line += ", " + Visibility("word", VisibleOrNull<frmEn_WordTrain>());
    line += ", " + Visibility("text", VisibleOrNull<frmEn_ArticleTrain>());
    line += ", " + Visibility("senior", VisibleOrNull<StandInSeniorDrill>());
    FrameLog().push_back(line);
}

void StandInDrill::Form_KeyDown(int& KeyCode, int Shift)
{
    // Recorded before the base handler runs, because KeyCode is passed by reference and the
    // handler may change it.
    m_keys.push_back(KeyCode);
    DrillWindow::Form_KeyDown(KeyCode, Shift);
}

StandInKeyDrill::StandInKeyDrill() : StandInDrill("Basic", frmEn_KeyTrain_Basic::Config()) {}
StandInSeniorDrill::StandInSeniorDrill() : StandInDrill("Senior", frmEn_KeyTrain_Advanced::Config()) {}
StandInNumPad::StandInNumPad() : StandInDrill("NumPad", frmEn_NumPad::Config()) {}

// processEvents alone does not carry out deferred deletions when no event loop is running, so they
// are sent explicitly. Repeating the pair lets events posted by one round be handled in the next.
void Settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void UnloadDrillWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* drill = qobject_cast<DrillWindow*>(widget); drill && IsLoaded(drill))
            Unload(drill);
    Settle();
}

DrillWindowEnvironment::DrillWindowEnvironment() : m_install(std::make_unique<TempInstall>())
{
    SetTestScreenSize(1024, 768);
    Frm_Main* main = FormInstance<Frm_Main>();
    (void)main;
    // The skin library of the assembled installation folder, in a folder of the test's own.
    const QString installed = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QStringLiteral("/Bitmap/1024_CH.dll");
    QFile skin(installed);
    // If the skin cannot be opened, the setup carries on without copying it.
    if (skin.open(QIODevice::ReadOnly))
        m_install->Write(QStringLiteral("Bitmap/1024_CH.dll"), skin.readAll());
    m_install->Write(QStringLiteral("Users/setting.ini"), QByteArray());
    // The text drill's default text, so the text window opens without a failure message.
    m_install->Write(QStringLiteral("Data/English/T_Article/Adage/1.txt"), "Still water runs deep.\r\n");
    // The word drill's default list, so the word window opens without its failure message.
    WriteWordList(m_install->Root(), QStringLiteral("Data/English/T_Word/Dictionary/"), QStringLiteral("TOEFL"),
                  {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
    g_strAppPath = m_install->Root();
    g_strUserName.clear();
    g_rcScreen = {0, 0, 1023, 768};

    // Each entry is a factory, so a module's window is fetched only when its entry is called.
    auto& modules = EnglishModuleWindows();
    modules[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<StandInKeyDrill>()); };
    modules[ModuleKeySenior] = [] { return static_cast<Form*>(FormInstance<StandInSeniorDrill>()); };
    modules[ModuleWord] = [] { return static_cast<Form*>(FormInstance<frmEn_WordTrain>()); };
    modules[ModuleText] = [] { return static_cast<Form*>(FormInstance<frmEn_ArticleTrain>()); };
    // Drops entries left by earlier activity, so a test starts with an empty log.
    FrameLog().clear();
}

DrillWindowEnvironment::~DrillWindowEnvironment()
{
    // Unloading adds log entries, so it precedes the clear. The temporary installation is a member
    // and outlives this body, so it is still there while the windows close.
    UnloadDrillWindows();
    EnglishModuleWindows() = {};
    FrameLog().clear();
}

QString DrillWindowEnvironment::SettingsFile() const { return m_install->Path(QStringLiteral("Users/setting.ini")); }
