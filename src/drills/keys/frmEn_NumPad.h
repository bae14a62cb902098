#pragma once
// The number-pad drill: key lessons of digits and arithmetic signs typed on the numeric
// keypad, with the key caps, the on-screen number pad and the right hand's finger guide.
// Opened only by the junior key drill's switch button; its own switch button goes back there.
// NumLock is switched on while the window is built and off when it unloads, whatever it was
// before. Leaving it saves the lesson, position and sound mode; it keeps no key mistakes.
#include "KeyDrillWindow.h"

class frmEn_NumPad : public KeyDrillWindow {
    Q_OBJECT
public:
    frmEn_NumPad();

    XBmpStyleButton& btnToStandardKB = CommandButton(QStringLiteral("btnToStandardKB"));

    void SaveNumPadTrainSetting();
    void btnToStandardKB_Click();
    // Puts the keyboard's NumLock into the wanted state.
    static void SetNumLock(bool bOn);

    static DrillFrameConfig Config();

protected:
    void SaveSettings() override { SaveNumPadTrainSetting(); }
    QString ChooserFailureMessage() const override;
    void BeforeShow() override;
    void UnloadAfterRegions() override;
};
