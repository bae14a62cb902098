// Quillora: the application, one copy per user, and the main window that runs the rest.
#include "drills/frame/drillmodules.h"
#include "drills/keys/frmEn_KeyTrain_Advanced.h"
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "drills/text/frmEn_ArticleTrain.h"
#include "drills/words/frmEn_WordTrain.h"
#include "frame/Frm_Main.h"
#include "frame/mainroutes.h"
#include "placement/placementoffer.h"
#include "speedtest/frmTest.h"
#include "users/FrmUr_Manage.h"
#include "users/LoginRoad.h"

#include "platform/designstyle.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/formregistry.h"
#include "platform/instance.h"
#include "platform/screen.h"
#include "platform/sessionend.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>

namespace {

// The windows of the subsystems above the main window, wired into its buttons.
void WireMainWindowRoutes()
{
    MainWindowRoutes& routes = Routes();
    routes.ShowKeyDrill = [](Form& owner) { FormInstance<frmEn_KeyTrain_Basic>()->Show(Modeless, &owner); };
    routes.ShowSpeedTest = [](Form& owner) { FormInstance<frmTest>()->Show(Modeless, &owner); };
    routes.LoginUser = [](Form& mainWindow) { LoginUser(mainWindow); };
    routes.OfferPlacementTest = [](Form& mainWindow) { OfferPlacementTest(mainWindow); };
    // The personal records window: modal over the main window, its result read before it goes.
    routes.ShowPersonalRecords = [](Form& owner) { QPointer<FrmUr_Manage> w = FormInstance<FrmUr_Manage>(); w->Show(Modal, &owner); const int nRetVal = w ? w->m_nRetVal : 0; Unload(w); return nRetVal; };
}

// The windows behind the English drills' module tabs.
void WireEnglishModules()
{
    auto& modules = EnglishModuleWindows();
    modules[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Basic>()); };
    modules[ModuleKeySenior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Advanced>()); };
    modules[ModuleWord] = [] { return static_cast<Form*>(FormInstance<frmEn_WordTrain>()); };
    modules[ModuleText] = [] { return static_cast<Form*>(FormInstance<frmEn_ArticleTrain>()); };
}

} // namespace

int main(int argc, char** argv)
{
    if (const QString missing = MissingDisplayMessage(argc, argv); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    StartStartupWork();
    // The windows are laid out in the screen's pixels and adapt their fonts to the display's
    // density themselves. A desktop's text scale of 125 % or 150 % therefore keeps pixels as
    // they are (scaled, a 1024-pixel screen would count as 819 and be refused, and the skin's
    // bitmaps would blur); from 175 % up everything is enlarged, by whole steps.
    // A scaling policy the learner sets in the environment still wins.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    PreferX11WindowSystem();
    QApplication app(argc, argv);
    UseDesignPixelStyle();
    UseDesignPalette();
    QApplication::setApplicationName(QStringLiteral("Quillora"));
    // Windows are hidden, not closed, when they unload; the main window ends the program itself.
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    if (instance.AnotherIsRunning())
        return 0;

    WireMainWindowRoutes();
    WireEnglishModules();
    // Both are wired before the main window loads, since its start-up runs the login road.
    QObject::connect(&instance, &SingleInstance::ActivationRequested, &app, [] {
        if (IsLoaded<Frm_Main>())
            BringForward(FormInstance<Frm_Main>());
    });
    // The desktop ending the session, or the event loop ending any other way, takes the main
    // window's own unload road, which saves what it saves at Alt+F4.
    const auto unloadMain = [] {
        if (!IsLoaded<Frm_Main>())
            return;
        Frm_Main* main = FormInstance<Frm_Main>();
        main->m_bSessionEnding = true;
        // Already on its way out (telling of a save that failed): what it saves is saved, and
        // the desktop does not wait for the answer.
        if (!Unload(main))
            EndProgram();
    };
    OnSessionEnd(unloadMain);
    // No window can come up any more, so nothing on the way out waits for an answer.
    OnDisplayLost([unloadMain] {
        EndProgram();
        unloadMain();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, unloadMain);
    return RunProgram([] { return IsLoaded(FormInstance<Frm_Main>()); });
}
