/*
 * Sets up the number-pad drill on the shared key drill window, holds NumLock on while the window
 * is in use, and saves its setting apart from that of the standard keyboard drill.
 */
#include "frmEn_NumPad.h"

#include "frmEn_KeyTrain_Basic.h"

#include "drills/frame/drillmodules.h"
#include "frame/Frm_Main.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "users/userfolder.h"

DrillFrameConfig frmEn_NumPad::Config()
{
    DrillFrameConfig c;
    c.strTitle = QStringLiteral("Keyboard Training\\ Number Keyboard");
    c.nFormType = 0;
    c.nTimeIconX = 80;
    c.commands = ShortCommandRow(QStringLiteral("btnToStandardKB"), QStringLiteral("BTN_KEYBOARD_STAND"));
    // The junior drill's strip, its tab 0 this window's own (it does nothing here).
    c.tabs = JuniorKeyDrillTabs();
    c.nOwnTab = ModuleKeyJunior;
    c.keyboard = DrillFrameConfig::Keyboard::NumberPad;
    c.nKeyboardLeft = 370;
    c.bHands = true;
    c.nHandLeft = 370;
    // Also the x of the leftmost keypad finger strip in fingergroups.cpp, the thumb's; the two
    // belong together.
    c.nHandCropX = 320;
    return c;
}

frmEn_NumPad::frmEn_NumPad() : KeyDrillWindow(Config(), KeyDrillEngine::Pad::Numpad)
{
    btnToStandardKB.Click = [this] { btnToStandardKB_Click(); };
}

QString frmEn_NumPad::ChooserFailureMessage() const
{
    return LessonFailureMessage(QStringLiteral("Please choose other file."));
}

void frmEn_NumPad::SetNumLock(bool bOn)
{
    // The state is set only when it differs. The leading :: picks the platform function, since the
    // plain name would find this method again and recurse without end.
    if (NumLockOn() != bOn)
        ::SetNumLock(bOn);
}

void frmEn_NumPad::BeforeShow()
{
    SetNumLock(true);
}

void frmEn_NumPad::UnloadAfterRegions()
{
    SetNumLock(false);
}

void frmEn_NumPad::SaveNumPadTrainSetting()
{
    const QString file = CurrentUserSettingsFile();
    if (!file.isEmpty())
        WriteKeyTrainSetting(file, KeyTrainSetting::Drill::Numpad, Engine().SavedSetting());
}

void frmEn_NumPad::btnToStandardKB_Click()
{
    // Same order as the junior drill's switch: finish here, show the other window, and unload this
    // one last.
    CloseBeforeLeaving();
    FormInstance<frmEn_KeyTrain_Basic>()->Show(Modeless, FormInstance<Frm_Main>());
    Unload(this);
}
