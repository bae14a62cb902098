/*
 * Sets up the junior key drill on the shared key drill window and adds what is its own: saving,
 * the sound dialog and the switch to the number pad. The typing itself runs in the engine of the
 * base class, from which the mistakes and the setting to save are taken.
 */
#include "frmEn_KeyTrain_Basic.h"

#include "DlgEn_KeyTrainSetting.h"
#include "FallibleKeyLesson.h"
#include "frmEn_NumPad.h"

#include "drills/frame/drillmodules.h"
#include "frame/Frm_Main.h"
#include "platform/formregistry.h"
#include "users/userfolder.h"

#include <QPointer>

DrillFrameConfig frmEn_KeyTrain_Basic::Config()
{
    DrillFrameConfig c;
    c.strTitle = QStringLiteral("Typing Course \\ Key Drill (Junior)");
    c.nFormType = 0;
    c.commands = LongCommandRow();
    c.tabs = JuniorKeyDrillTabs();
    c.nOwnTab = ModuleKeyJunior;
    c.keyboard = DrillFrameConfig::Keyboard::Standard;
    c.nDisplayMode = 0;
    c.bHands = true;
    return c;
}

frmEn_KeyTrain_Basic::frmEn_KeyTrain_Basic() : KeyDrillWindow(Config(), KeyDrillEngine::Pad::Standard)
{
    btnToNumpad.Click = [this] { btnToNumpad_Click(); };
    BtnSetting.Click = [this] { BtnSetting_Click(); };
}

void frmEn_KeyTrain_Basic::SaveKeyTrainSetting()
{
    // Each step on its own: a failure of one skips nothing else, and none is reported.
    KeyDrillEngine& drill = Engine();
    AddToMistakeList(drill.MistakeCount);
    BuildFallibleKeyLesson(drill.MistakeCount.FallibleKeyPool());
    const QString file = CurrentUserSettingsFile();
    if (!file.isEmpty())
        WriteKeyTrainSetting(file, KeyTrainSetting::Drill::Keys, drill.SavedSetting());
}

void frmEn_KeyTrain_Basic::AfterRestartByNo() { Show(Modeless, FormInstance<Frm_Main>()); }

void frmEn_KeyTrain_Basic::BtnSetting_Click()
{
    Clock.Stop();
    QPointer<DlgEn_KeyTrainSetting> dlg = FormInstance<DlgEn_KeyTrainSetting>();
    dlg->SetSoundEffect(Engine().SoundMode);
    dlg->Show(Modal, this);
    // The pointer turns null if the dialog was destroyed while it was up, and then there is no
    // answer to read.
    if (!dlg)
        return;
    // This window may itself have been unloaded during the modal dialog, so its engine is touched
    // only while it is still loaded.
    if (dlg->m_nRetVal == 1 && IsLoaded(this)) {
        KeepChosenEnglishSound(Engine().SoundMode, dlg->m_nRetSoundEffect);
        Engine().SoundMode = dlg->m_nRetSoundEffect;
    }
    Unload(dlg);
}

void frmEn_KeyTrain_Basic::btnToNumpad_Click()
{
    // Closing work comes first, while this window's state is whole, and Unload comes last, since
    // nothing of this window may be used after it.
    CloseBeforeLeaving();
    FormInstance<frmEn_NumPad>()->Show(Modeless, FormInstance<Frm_Main>());
    Unload(this);
}
