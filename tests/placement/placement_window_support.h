/*
 * Surrounds the placement window with a program whose clock, sounds, launches and installation
 * folder the test controls. SetUp runs Prepare, which puts the hooks in place; Open then shows the
 * window and starts a run that Keys can type into. The hooks and the module table are global, so
 * TearDown takes them back. A derived fixture calls the base SetUp before its own steps and the
 * base TearDown after them.
 */
#pragma once
// What the placement window tests share: the main window loaded on a screen of a chosen size,
// an installation folder of the test's own with the built skin, a test clock, the sounds and
// programs asked for, and stand-ins behind the English module table.
#include "login_test_support.h"

#include "drills/frame/DrillWindow.h"
#include "drills/frame/drillmodules.h"
#include "frame/Frm_Main.h"
#include "placement/DlgUr_BeginTestResult.h"
#include "placement/Frm_BeginTest.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "platform/screen.h"
#include "platform/sound.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A drill window with the frame and nothing else, standing in for a module's window.
template <int Module>
class StandInModule : public DrillWindow {
public:
    StandInModule() : DrillWindow(Config()) {}

private:
    // Static because it runs before the DrillWindow base is built, when no member may be used yet.
    static DrillFrameConfig Config()
    {
        DrillFrameConfig c;
        c.strTitle = QStringLiteral("Stand-in %1").arg(Module);
        return c;
    }
};

class PlacementWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Prepare(1024, 768); }

    void Prepare(int W, int H)
    {
        SetTestScreenSize(W, H);
        Frm_Main* main = FormInstance<Frm_Main>();
        install = std::make_unique<InstallFixture>();
        g_rcScreen = {0, 0, W - 1, H};
        main->Show(Modeless, nullptr);
        // The clock stands still until a test adds seconds to m_now: 9 tokens and 36 seconds give
        // 9 * 60 / 36 = 15 WPM.
        SetTestClock([this] { return m_now; });
        SetTestWaveListener([this](const QString& path, bool) {
            m_played.push_back(path.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1));
        });
        SetTestLauncher([this](const QString& target, const QStringList&, bool) {
            m_launched.push_back(target);
            return true;
        });
        for (const char* effect : {"Type.WAV", "Error.wav"})
            install->dir.Write(QStringLiteral("Sound/SoundEffect/") + effect, "RIFF");
        install->dir.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=1\r\n");
        auto& modules = EnglishModuleWindows();
        modules[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<StandInModule<0>>()); };
        modules[ModuleWord] = [] { return static_cast<Form*>(FormInstance<StandInModule<2>>()); };
        modules[ModuleText] = [] { return static_cast<Form*>(FormInstance<StandInModule<3>>()); };
    }

    void TearDown() override
    {
        // IsLoaded is asked first because FormInstance would load a window that the test never
        // opened.
        if (IsLoaded<Frm_BeginTest>())
            Unload(FormInstance<Frm_BeginTest>());
        if (IsLoaded<StandInModule<0>>())
            Unload(FormInstance<StandInModule<0>>());
        if (IsLoaded<StandInModule<2>>())
            Unload(FormInstance<StandInModule<2>>());
        if (IsLoaded<StandInModule<3>>())
            Unload(FormInstance<StandInModule<3>>());
        // Work left over from unloading runs while the hooks and the folder still exist. The hooks
        // capture this fixture, so they must be gone before it is destroyed.
        Settle();
        EnglishModuleWindows() = {};
        SetTestWaveListener({});
        SetTestLauncher({});
        SetTestClock({});
        install.reset();
        SetTestScreenSize(1024, 768);
    }

    void Write(const QString& relative, const QByteArray& bytes) const { install->dir.Write(relative, bytes); }

    // Loads the placement window as the offer's Yes does and starts a run.
    Frm_BeginTest* Open()
    {
        Frm_BeginTest* w = FormInstance<Frm_BeginTest>();
        w->Show(Modeless, FormInstance<Frm_Main>());
        Settle();
        // The window may have been unloaded while events ran, so w is used only after this check.
        if (IsLoaded(w))
            w->BeforeHandTest_Start(true);
        Settle();
        return IsLoaded<Frm_BeginTest>() ? w : nullptr;
    }

    static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        QApplication::processEvents();
    }
    static void Keys(QWidget* w, const QString& text)
    {
        // CR presses Enter and LF is skipped, so "ab\r\n" becomes a, b, Enter. Events run after
        // each key, which lets a page turn finish before the next one.
        for (const QChar c : text) {
            if (c == QLatin1Char('\r'))
                QTest::keyClick(w, Qt::Key_Return);
            else if (c != QLatin1Char('\n'))
                QTest::keyClick(w, c.toLatin1());
            QApplication::processEvents();
        }
    }

    std::unique_ptr<InstallFixture> install;
    double m_now = 30000;
    std::vector<QString> m_played;
    std::vector<QString> m_launched;
};
