#include "TypingWindow.h"

#include "DlgHighScore.h"
#include "DlgTestResult.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/imehelpers.h"
#include "frame/savefailures.h"
#include "frame/sounds.h"
#include "platform/filedialogs.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/inputmethod.h"
#include "platform/keys.h"

#include <QPointer>
#include <algorithm>

TypingWindow::TypingWindow() : rtfCursor(this), tmrTime(this)
{
    // A click anywhere in the window leaves the keyboard with the cursor box. Were the window
    // to take the focus, the input method would hand over the syllable being composed, as its
    // letters, into the box, and they would be judged as typed.
    setFocusPolicy(Qt::NoFocus);
    rtfCursor.setObjectName(QStringLiteral("rtfCursor"));
    rtfCursor.Change = [this] { rtfCursor_Change(); };
    rtfCursor.PreeditChange = [this] {
        // The composition shows at the caret, over the input row.
        FitCursorBox();
        rtfCursor.raise();
    };
    // The input method's composition window follows the box while it has the focus.
    rtfCursor.GotFocus = [this] { HookImeWindow(&rtfCursor); };
    rtfCursor.LostFocus = [this] {
        if (HookedImeWindow() == &rtfCursor)
            UnhookImeWindow();
    };
    tmrTime.SetInterval(500);
    tmrTime.SetEnabled(false);
    tmrTime.SetHandler([this] { tmrTime_Timer(); });

    BtnClose.Click = [this] { BtnClose_Click(); };
    BtnReturn.Click = [this] { BtnReturn_Click(); };
    btnMiniMize.Click = [this] { btnMiniMize_Click(); };
    BtnHelp.Click = [this] { BtnHelp_Click(); };
    BtnPause.Click = [this] { BtnPause_Click(); };
    BtnOver.Click = [this] { BtnOver_Click(); };
    BtnStop.Click = [this] { BtnStop_Click(); };
    BtnSave.Click = [this] { BtnSave_Click(); };
    BtnScore.Click = [this] { BtnScore_Click(); };
    BtnSetting.Click = [this] { BtnSetting_Click(); };
    BtnSelectLesson.Click = [this] { BtnSelectLesson_Click(); };
}

TypingWindow::~TypingWindow() = default;

// ---- rows and the cursor box ---------------------------------------------------------------

RichTextBox* TypingWindow::NewRow()
{
    auto* row = new RichTextBox(this);
    row->resize(840, 30);
    row->setFont(MakeFont(QStringLiteral("Arial"), g_nCnFontSize1024));
    row->setFocusPolicy(Qt::NoFocus);
    row->SetLocked(true);
    return row;
}

RichTextBox* TypingWindow::NewInputRow()
{
    RichTextBox* row = NewRow();
    // A click into an input row gives the focus back to the typing.
    row->Click = [this] { FocusCursorBox(); };
    return row;
}

void TypingWindow::SizeFirstRows()
{
    if (rtfInput.empty())
        rtfInput.emplace_back(NewInputRow());
    rtfCursor.resize(2, 30);
    rtfCursor.setFont(MakeFont(QStringLiteral("Arial"), g_nCnFontSize1024));
}

void TypingWindow::OpenWindow()
{
    m_nPageLine = 1;
    m_nPage = 1;
    m_nState = 0;
    m_bNoChange = false;
    BtnPause.SetEnabled(false);
    BtnStop.SetEnabled(false);
    BtnSave.SetEnabled(false);
    SetKeyPreview(true);
    InitScreenMode();
}

long TypingWindow::GetMaxCols() const { return MaxColsOf(*rtfInput.front()); }

RichTextBox* TypingWindow::CurrentInput() const
{
    return rtfInput[static_cast<size_t>(std::clamp(m_nPageLine, 1L, static_cast<long>(rtfInput.size())) - 1)].get();
}

void TypingWindow::ClearCursorBox()
{
    m_bNoChange = true;
    rtfCursor.SetText(QString());
    m_bNoChange = false;
}

void TypingWindow::PlaceCursorBox(int x, int y, int height)
{
    m_nCursorX = x;
    rtfCursor.setGeometry(x, y, rtfCursor.width(), height);
    FitCursorBox();
}

void TypingWindow::FitCursorBox()
{
    const int width = std::max(2, rtfCursor.PreeditWidth());
    int x = m_nCursorX;
    if (!rtfCursor.Preedit().isEmpty()) {
        // A composition wider than the rest of the row ends at the row's right edge, so every
        // letter of it (and the candidate window beside its end) stays in sight; it lies over
        // the row's last characters until it is committed.
        const RichTextBox* row = CurrentInput();
        x = std::max(row->x(), std::min(x, row->x() + row->width() - width));
    }
    rtfCursor.setGeometry(x, rtfCursor.y(), width, rtfCursor.height());
}

void TypingWindow::FocusCursorBox()
{
    if (isVisible())
        rtfCursor.setFocus();
}

// ---- keys ----------------------------------------------------------------------------------

void TypingWindow::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Vk::Return)
        m_bReturnDown = true;
    else if (KeyCode == Vk::Space)
        m_bSpaceDown = true;
    // Every key is typing for the cursor box, wherever the focus went.
    if (KeyCode != Vk::F1)
        FocusCursorBox();
    rtfCursor_KeyDown(KeyCode, Shift);
}

void TypingWindow::Form_KeyUp(int& KeyCode, int Shift)
{
    const int key = KeyCode;
    // The line it continues may be the last: the result dialog shows, and the window can be
    // gone when it closes.
    QPointer<TypingWindow> self(this);
    rtfCursor_KeyUp(KeyCode, Shift);
    if (!self)
        return;
    if (key == Vk::Return)
        m_bReturnDown = false;
    else if (key == Vk::Space)
        m_bSpaceDown = false;
}

bool TypingWindow::PressedHere(int KeyCode) const
{
    return (KeyCode == Vk::Return && m_bReturnDown) || (KeyCode == Vk::Space && m_bSpaceDown);
}

bool TypingWindow::PreviewCursorKey(int& KeyCode, int Shift)
{
    if (KeyCode == Vk::Delete) {
        KeyCode = 0;
        return true;
    }
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        KeyCode = 0;
        BtnClose_Click();
        return true;
    }
    if (SoundsKeyDown())
        PlaySoundEffect(QStringLiteral("Type.WAV"), false);
    // Only typed keys and commits bring text: no paste of any kind.
    if ((KeyCode == 'V' && (Shift & CtrlMask)) || (KeyCode == Vk::Insert && (Shift & ShiftMask))) {
        KeyCode = 0;
        return true;
    }
    if (KeyCode == Vk::Pause) {
        KeyCode = 0;
        SetPause(true);
        return true;
    }
    return false;
}

void TypingWindow::ContinueWaitingLine(int KeyCode)
{
    if (!PressedHere(KeyCode))
        return;
    if ((m_nState == 4 && KeyCode == Vk::Return) || (m_nState == 5 && KeyCode == Vk::Space)) {
        // After the last line the result dialog shows; the window may be gone when it closes.
        QPointer<TypingWindow> self(this);
        if (NextLine())
            m_nState = 2;
        if (self)
            PlaceCursor();
    }
}

// ---- the clock -----------------------------------------------------------------------------

void TypingWindow::StartTest()
{
    m_nState = 2;
    if (ShowsPrintedButtons()) {
        BtnPause.SetEnabled(true);
        BtnStop.SetEnabled(true);
        BtnSave.SetEnabled(true);
    }
    // Each test takes its first sample 30 seconds after its own start.
    m_nTicks = 0;
    tmrTime.SetEnabled(true);
    Engine()->StartType();
}

void TypingWindow::SetPause(bool bPause)
{
    if (m_nState < 2 || m_nState > 5)
        return;
    if (bPause && tmrTime.Enabled()) {
        if (ShowsPrintedButtons())
            BtnPause.SetEnabled(false);
        tmrTime.SetEnabled(false);
        m_nSavedState = m_nState;
        m_nState = 3;
        Engine()->PauseType();
    } else if (!bPause && !tmrTime.Enabled() && m_nState == 3) {
        if (ShowsPrintedButtons())
            BtnPause.SetEnabled(true);
        tmrTime.SetEnabled(true);
        m_nState = m_nSavedState;
        Engine()->PauseType();
    }
}

void TypingWindow::PauseForDialog()
{
    SetPause(true);
    DropComposition();
    ForgetHeldKeys();
}

void TypingWindow::ForgetHeldKeys()
{
    // The dialog takes the keyboard: a key held now comes up there, never here.
    m_bReturnDown = false;
    m_bSpaceDown = false;
}

void TypingWindow::DropComposition()
{
    // Dropped before the keyboard goes; should the input method hand anything over as it lets
    // go, the box ignores it.
    ::DropComposition(m_bNoChange);
    rtfCursor.EndPreedit();
    ClearCursorBox();
}

void TypingWindow::AdvanceTicks()
{
    if (++m_nTicks >= 60) {
        Engine()->CalTypeSpeed();
        m_nTicks = 0;
    }
}

void TypingWindow::AbortTest()
{
    m_nState = 0;
    tmrTime.SetEnabled(false);
    if (ShowsPrintedButtons()) {
        BtnPause.SetEnabled(false);
        BtnStop.SetEnabled(false);
    }
    ITypingEngine* engine = Engine();
    engine->StopType();
    // The mode name, as in the title, is the lesson of the record.
    engine->SaveData(ScreenTitle());
    engine->Clear();
}

void TypingWindow::ShowResult()
{
    ForgetHeldKeys();
    QPointer<DlgTestResult> dialog = FormInstance<DlgTestResult>();
    dialog->CalChartData(Engine(), GetCurrentImeName());
    dialog->optChart_Click(0);
    dialog->Show(Modal, this);
    if (dialog)
        Unload(dialog);
}

void TypingWindow::ApplyNewLine(int n)
{
    if (n == g_nNewLine)
        return;
    if (m_nState == 3 && (m_nSavedState == 4 || m_nSavedState == 5)) {
        m_nSavedState = n == 0 ? 2 : n == 1 ? 4 : 5;
        if (n == 0) {
            QPointer<TypingWindow> self(this);
            g_nNewLine = n;
            NextLine();
            if (self)
                PlaceCursor();
            return;
        }
    }
    g_nNewLine = n;
}

// ---- buttons -------------------------------------------------------------------------------

void TypingWindow::BtnClose_Click()
{
    FormInstance<Frm_Main>()->Show(Modeless, nullptr);
    Unload(this);
    // The records of the tests taken and the settings written as the window went: told now, as
    // on leaving a drill.
    ReportFailedSaves();
}

void TypingWindow::btnMiniMize_Click()
{
    DropComposition();
    FormInstance<Frm_Main>()->Minimize();
}

void TypingWindow::BtnHelp_Click() { SendF1ToActiveWindow(); }

void TypingWindow::BtnSave_Click()
{
    PauseForDialog();
    const QString path = ShowSaveFileDialog(this, QStringLiteral("Text file（*.txt）|*.txt"));
    if (path.isEmpty() || !IsLoaded(this))
        return;
    if (!Engine()->SaveInput(path))
        ShowMessage(QStringLiteral("The typed text could not be saved to ") + path, QStringLiteral("Quillora"),
                    IconError, ButtonsOk);
    FocusCursorBox();
}

void TypingWindow::BtnScore_Click()
{
    PauseForDialog();
    QPointer<TypingWindow> self(this);
    FormInstance<DlgHighScore>()->Show(Modal, this);
    if (self)
        FocusCursorBox();
}

// ---- closing -------------------------------------------------------------------------------

void TypingWindow::RunCloseRoutine()
{
    if (m_nState >= 2 && m_nState <= 5)
        AbortTest();
    WriteSettings();
}

void TypingWindow::Form_Unload(int& Cancel)
{
    (void)Cancel;
    tmrTime.SetEnabled(false);
    if (HookedImeWindow() == &rtfCursor)
        UnhookImeWindow();
    DeleteTabRegions();
    if (Engine() && m_nState >= 2 && m_nState <= 5)
        AbortTest();
    ReleaseEngine();
}
