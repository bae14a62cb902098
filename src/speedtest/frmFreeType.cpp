/*
 * Takes free typing with no text to copy: characters reach the cursor box, its change handler
 * passes them to the engine, and the input rows then show the lines the engine holds. The window
 * counts its own page and row, which have to move in step with the engine's lines. A full line
 * breaks at once or waits for Enter or Space, as g_nNewLine says. Typing, pausing and finishing
 * are all decided by m_nState, and finishing a test opens a modal dialog during which the window
 * can go away.
 */
#include "frmFreeType.h"

#include "DlgTestSelect.h"
#include "DlgTestSetting.h"
#include "TestSettings.h"
#include "frmTest.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/labels.h"
#include "frame/textmeasures.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/keys.h"

#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

frmFreeType::frmFreeType() { m_nLinesPerPage = 10; }

frmFreeType::~frmFreeType() = default;


// ---- opening -------------------------------------------------------------------------------

void frmFreeType::Form_Load()
{
    m_objTest = std::make_unique<KFreeType>();
    g_nTestMode = 1;
    OpenWindow();
    m_nLinesPerPage = 10;
    ArrangeInputLines();
    picProgress.hide();
    // GetMaxCols measures the first input row, so the rows must exist by now.
    m_objTest->m_nMaxCols = GetMaxCols();
    m_objTest->m_bEnglish = false;
    ResetTest();
}

void frmFreeType::ArrangeInputLines()
{
    InitForm();
    while (static_cast<long>(rtfInput.size()) < m_nLinesPerPage)
        rtfInput.emplace_back(NewInputRow());
    for (long i = 1; i <= m_nLinesPerPage; ++i) {
        RichTextBox& line = *rtfInput[static_cast<size_t>(i - 1)];
        line.move(m_nOriginX + 77, m_nOriginY + 160 + 45 * static_cast<int>(i - 1));
        line.show();
    }
    PlaceCursor();
    update();
}

void frmFreeType::Form_Activate()
{
    PaintScreen();
    FocusCursorBox();
}

void frmFreeType::ResetTest()
{
    // OpenWindow and AbortTest leave state 0, in which ShowPage does nothing, so state 1 must be
    // set before the rows are refilled.
    m_nState = 1;
    m_nPage = 1;
    m_nPageLine = 1;
    m_objTest->m_bEnglish = false;
    ShowPage();
    RefreshStatus(0, 0);
    PlaceCursor();
}

// ---- lines and pages -----------------------------------------------------------------------

void frmFreeType::ShowPage()
{
    if (m_nState == 0)
        return;
    // Lines count from 1 across pages: with 10 rows, page 2 row 3 shows line (2 - 1) * 10 + 3 =
    // 13.
    for (long i = 1; i <= m_nLinesPerPage; ++i)
        rtfInput[static_cast<size_t>(i - 1)]->SetText(m_objTest->GetInputLine((m_nPage - 1) * m_nLinesPerPage + i));
}

void frmFreeType::ShowCurrentLine() { CurrentInput()->SetText(m_objTest->GetInputLine(-1)); }

void frmFreeType::PlaceCursor()
{
    RichTextBox* input = CurrentInput();
    const int n = static_cast<int>(input->Text().size());
    // A line holds as many characters as there are widths of "a" in it, so wide letters pass
    // its right edge before it is full: the current line moves left to keep the caret and the
    // last characters typed in view, as the speed test's rows do; the others show their start.
    for (const auto& line : rtfInput)
        if (line.get() != input)
            line->SetScrollX(0);
    input->SetScrollX(input->ScrollToShow(n));
    PlaceCursorBox(n == 0 ? input->x() : input->x() + input->CharX(n), input->y(), input->height());
    rtfCursor.raise();
    // Emptied with m_bNoChange set, so clearing is not taken for typing and the next change brings
    // only new text.
    ClearCursorBox();
}

// False means the engine had no further line; a started test has then been finished and the window
// may be gone. Otherwise, after row 10 of page 1 the count reaches 11 and becomes row 1 of page 2.
bool frmFreeType::NextLine()
{
    if (!m_objTest->SetNextLine()) {
        FinishTest();
        return false;
    }
    if (++m_nPageLine > m_nLinesPerPage) {
        m_nPageLine = 1;
        ++m_nPage;
        ShowPage();
    }
    return true;
}

// True lets the caller enter the text, after a line break if one was needed; in modes 1 and 2 text
// that does not fit is not entered and the line starts waiting. With 59 of 60 columns used, text
// of width 2 makes 61 and does not fit, while width 1 makes exactly 60 and does.
bool frmFreeType::FitsInLine(const QString& strChar)
{
    if (GetDisplayWidth(m_objTest->GetInputLine(-1) + strChar) <= m_objTest->m_nMaxCols)
        return true;
    switch (g_nNewLine) {
    case 1: m_nState = 4; return false;
    case 2: m_nState = 5; return false;
    default: NextLine(); return true;
    }
}

void frmFreeType::CheckLineFull()
{
    // Only state 2 counts, so a line FitsInLine has just set waiting is not handled twice. The
    // width comes from the row on screen, so ShowCurrentLine must run first.
    if (m_nState != 2 || GetDisplayWidth(CurrentInput()->Text()) != m_objTest->m_nMaxCols)
        return;
    switch (g_nNewLine) {
    case 1: m_nState = 4; break;
    case 2: m_nState = 5; break;
    default: NextLine(); break;
    }
}

void frmFreeType::TypeIntoLine(const QString& t)
{
    if (FitsInLine(t)) {
        m_objTest->CheckString(t);
        ShowCurrentLine();
    }
    CheckLineFull();
}

// ---- typing --------------------------------------------------------------------------------

void frmFreeType::Form_KeyPress(int& KeyAscii)
{
    // Characters reach the cursor box one per change; Enter and Backspace were handled at
    // their key-down.
    const int ascii = KeyAscii;
    KeyAscii = 0;
    if (ascii == Vk::Back || ascii == Vk::Return || ascii <= 0)
        return;
    rtfCursor.SetSelStart(static_cast<int>(rtfCursor.Text().size()));
    rtfCursor.TypeCharacter(static_cast<char32_t>(ascii));
}

bool frmFreeType::SoundsKeyDown() const { return (m_objTest->m_bEnglish ? g_nEnSound : g_nChSound) != 0; }

void frmFreeType::rtfCursor_KeyDown(int& KeyCode, int Shift)
{
    if (PreviewCursorKey(KeyCode, Shift))
        return;
    if (KeyCode == Vk::Return) {
        KeyCode = 0;
        // A paused test resumes first, so a waiting line is broken once, by its key-up.
        SetPause(false);
        // ContinueWaitingLine breaks a waiting line at the key-up; in state 5 that takes Space, so
        // Enter does nothing.
        if (m_nState == 4 || m_nState == 5)
            return;
        NextLine();
        ClearCursorBox();
        PlaceCursor();
        if (m_nState == 1)
            StartTest();
        return;
    }
    if (KeyCode != Vk::Back || m_nState < 2)
        return;

    KeyCode = 0;
    // Resumed first, so the line that stops waiting is the one Backspace shortened.
    SetPause(false);
    // At column 0 Backspace steps back over a line break: from row 4 to row 3, or from page 2 row
    // 1 to page 1 row 10, which refills the whole page. At the very start nothing is removed.
    if (m_objTest->m_nCurCol != 0) {
        m_objTest->BackSpace();
        ShowCurrentLine();
    } else if (m_nPageLine > 1) {
        m_objTest->BackSpace();
        --m_nPageLine;
        ShowCurrentLine();
    } else if (m_nPage > 1) {
        m_objTest->BackSpace();
        --m_nPage;
        m_nPageLine = m_nLinesPerPage;
        ShowPage();
    }
    PlaceCursor();
    if (m_nState == 4 || m_nState == 5)
        m_nState = 2;
}

void frmFreeType::rtfCursor_KeyUp(int& KeyCode, int Shift)
{
    (void)Shift;
    ContinueWaitingLine(KeyCode);
}

void frmFreeType::rtfCursor_Change()
{
    if (m_bNoChange)
        return;
    const QString t = rtfCursor.Text();
    switch (m_nState) {
    case 1:
        StartTest();
        TypeIntoLine(t);
        break;
    case 2:
        TypeIntoLine(t);
        break;
    case 3:
        SetPause(false);
        // Resuming restores the state before the pause; if that was 4 or 5, the text is dropped
        // when PlaceCursor clears the box.
        if (m_nState == 2)
            TypeIntoLine(t);
        break;
    default:
        break;
    }
    if (!IsLoaded(this))
        return;
    PlaceCursor();
}

// ---- the clock -----------------------------------------------------------------------------

void frmFreeType::RefreshStatus(float seconds, long speed)
{
    ShowElapsedTime(labTime, seconds);
    ShowSpeed(labSpeed, QString::number(speed), !m_objTest->m_bEnglish);
}

void frmFreeType::tmrTime_Timer()
{
    RefreshStatus(static_cast<float>(m_objTest->GetTime()), m_objTest->GetAveSpeed());
    AdvanceTicks();
}

void frmFreeType::FinishTest()
{
    // AbortTest sets state 0, so a second call, even while the result dialog is open, ends here.
    if (m_nState < 2 || m_nState > 5)
        return;
    RefreshStatus(0, 0);
    // One more tick, which takes a speed sample only if it is the 60th; it must precede AbortTest,
    // which stops and clears the engine.
    AdvanceTicks();
    AbortTest();
    ShowResult();
}

// ---- buttons -------------------------------------------------------------------------------

void frmFreeType::BtnSetting_Click()
{
    PauseForDialog();
    QPointer<frmFreeType> self(this);
    QPointer<DlgTestSetting> dialog = FormInstance<DlgTestSetting>();
    int& sound = m_objTest->m_bEnglish ? g_nEnSound : g_nChSound;
    if (g_nNewLine >= 0 && g_nNewLine <= 2)
        dialog->optNewline[g_nNewLine].setChecked(true);
    dialog->chkSound.setEnabled(true);
    dialog->chkSound.setChecked(sound != 0);
    dialog->Show(Modal, this);
    if (!self || !dialog)
        return;
    if (dialog->m_bDoModal) {
        ApplyNewLine(dialog->NewlineChoice());
        sound = dialog->chkSound.isChecked() ? 1 : 0;
    }
    Unload(dialog);
    FocusCursorBox();
}

void frmFreeType::BtnSelectLesson_Click()
{
    PauseForDialog();
    QPointer<frmFreeType> self(this);
    QPointer<DlgTestSelect> dialog = FormInstance<DlgTestSelect>();
    dialog->Show(Modal, this);
    if (!self || !dialog)
        return;
    // Copied before Unload, after which the dialog may no longer exist.
    const bool chosen = dialog->m_bDoModal;
    const QString file = dialog->m_sFileName;
    Unload(dialog);
    if (!chosen) {
        FocusCursorBox();
        return;
    }
    // An empty name restarts free input in this window. AbortTest leaves BtnSave as it was, so it
    // is disabled here, and ResetTest turns state 0 into 1.
    if (file.isEmpty()) {
        AbortTest();
        BtnPause.SetEnabled(false);
        BtnStop.SetEnabled(false);
        BtnSave.SetEnabled(false);
        ResetTest();
        FocusCursorBox();
        return;
    }
    g_nCompMode[1] = 3;
    g_strTestFile[1] = file;
    frmTest* test = FormInstance<frmTest>();
    if (IsLoaded(test))
        test->Show(Modeless, FormInstance<Frm_Main>());
    // Form_Unload records a test that PauseForDialog left paused, then releases the engine, so
    // this comes last.
    Unload(this);
}

// ---- mode tabs -----------------------------------------------------------------------------

// Only the screen-text tab and the listening tab are tested, in that order.
void frmFreeType::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != 1)
        return;
    if (m_hTabRgn[0].Contains(X, Y))
        m_bTabDown[0] = true;
    else if (m_hTabRgn[2].Contains(X, Y))
        m_bTabDown[2] = true;
}

void frmFreeType::Form_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != 1)
        return;
    // The tab must be both pressed and released on; the flags are then cleared so a press that
    // slid off cannot count in a later click.
    const bool screenText = m_bTabDown[0] && m_hTabRgn[0].Contains(X, Y);
    m_bTabDown[0] = m_bTabDown[1] = m_bTabDown[2] = false;
    if (!screenText)
        return;
    g_nTestMode = 0;
    frmTest* test = FormInstance<frmTest>();
    if (IsLoaded(test))
        test->Show(Modeless, FormInstance<Frm_Main>());
    Unload(this);
}
