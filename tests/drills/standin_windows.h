#pragma once
// Stand-ins for the key-drill windows that are not built yet, on the real drill-window frame
// with their real frame settings, and the environment every window test shares: a temporary
// installation folder with the skin library, a 1024 x 768 screen and the loaded main window.
// Each stand-in records the frame's calls into one shared log so tests can check their order.
#include "drills/frame/DrillWindow.h"

#include "test_support.h"

#include <memory>
#include <string>
#include <vector>

// The hook calls of every window, in order ("Basic close", "Word load", ...).
std::vector<std::string>& FrameLog();

class StandInDrill : public DrillWindow {
public:
    StandInDrill(std::string name, DrillFrameConfig config);

    std::string m_name;
    int m_nItemIndex = 0;
    int m_nItemCount = 0;
    int m_nStatusResets = 0;
    int m_nActivations = 0;
    std::vector<int> m_keys;  // key-down codes seen

    using DrillWindow::Form_Activate;

protected:
    void InitDrill() override;
    void CloseDrill() override;
    void ResetStatus() override;
    void GetProgress(int& nIndex, int& nCount) const override;
    void AfterActivate() override;
    void UnloadBeforeRegions() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
};

// The junior key drill's frame: long command row, keyboard in display mode 0, hands, own tab 0.
class StandInKeyDrill : public StandInDrill {
public:
    StandInKeyDrill();
};

// The senior key drill's frame: short row with the setting button, own tab 1, the standard
// keyboard without hands.
class StandInSeniorDrill : public StandInDrill {
public:
    StandInSeniorDrill();
};

// The number-pad drill's frame: short row with the switch back, number pad, right hand only,
// the junior drill's tabs with tab 0 as its own.
class StandInNumPad : public StandInDrill {
public:
    StandInNumPad();
};

// A 1024 x 768 screen, the main window loaded, the installation folder a temporary one with
// the skin library and a user folder, and the module tabs wired to the stand-ins and the word
// and text windows.
class DrillWindowEnvironment {
public:
    DrillWindowEnvironment();
    ~DrillWindowEnvironment();
    const TempInstall& Install() const { return *m_install; }
    QString SettingsFile() const;

private:
    std::unique_ptr<TempInstall> m_install;
};

// Lets shows, activations and deferred deletions happen.
void Settle();
// Unloads every drill window a test left open.
void UnloadDrillWindows();
