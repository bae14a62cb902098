#pragma once
// The junior key drill: the items of a key lesson typed one character at a time on the
// standard keyboard, with the key caps, the on-screen keyboard and the finger guide. Opened by
// the main window's English button, tab 0 of the other English drills and the number-pad
// drill's way back; its switch button opens the number-pad drill.
//
// Leaving it through its own buttons, Alt+F4, a tab or the switch button adds this window's
// key mistakes to the user's English mistake list, rebuilds the fallible-key lesson "02.txt"
// from them and saves the lesson, position and sound mode.
#include "KeyDrillWindow.h"

class frmEn_KeyTrain_Basic : public KeyDrillWindow {
    Q_OBJECT
public:
    frmEn_KeyTrain_Basic();

    XBmpStyleButton& btnToNumpad = CommandButton(QStringLiteral("btnToNumpad"));
    XBmpStyleButton& BtnSetting = CommandButton(QStringLiteral("BtnSetting"));

    void SaveKeyTrainSetting();
    void BtnSetting_Click();
    void btnToNumpad_Click();

    static DrillFrameConfig Config();

protected:
    void SaveSettings() override { SaveKeyTrainSetting(); }
    void AfterRestartByNo() override;
    void UnloadBeforeRegions() override { RemovePromptKeys(); }
};
