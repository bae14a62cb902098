/*
 * Runs a typing test against a loaded text: it paints the text and the typing in rows, feeds the
 * engine, and ends with a saved record and a result. A character goes from Form_KeyPress into the
 * cursor box, from its change handler to KTest, and comes back as row colours, a new caret
 * position and perhaps a line or page turn. The engine counts lines through the whole text while
 * the window keeps m_nPage and m_nPageLine, so both must move together. The window can close while
 * a dialog is open, so handlers check that it still exists before they go on.
 */
#include "frmTest.h"

#include "DlgSelLsn.h"
#include "DlgTestSelect.h"
#include "DlgTestSetting.h"
#include "TestSettings.h"
#include "frmFreeType.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/labels.h"
#include "frame/sounds.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/resources.h"

#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace {

const QColor kUntyped(0, 0, 0);
const QColor kRight(177, 177, 177);
const QColor kWrong(255, 0, 0);

const QColor& StateColor(int state) { return state == KTest::Right ? kRight : state == KTest::Wrong ? kWrong : kUntyped; }

// Puts a text in a row with one colour per character, in runs.
void ColourRow(RichTextBox& row, const QString& text, const KTest& engine, long nLine)
{
    // Neighbouring columns of equal state are coloured in one selection: right, right, wrong,
    // untyped gives a run of 2 at column 0 and a run of 1 at column 2.
    row.SetText(text);
    QString typed;
    int i = 0;
    while (i < text.size()) {
        const int state = engine.IsRightKey(typed, i, nLine);
        int j = i + 1;
        while (j < text.size() && engine.IsRightKey(typed, j, nLine) == state)
            ++j;
        // Untyped runs are skipped and keep the colour SetText left them with.
        if (state != KTest::Untyped) {
            row.SetSelStart(i);
            row.SetSelLength(j - i);
            row.SetSelColor(StateColor(state));
        }
        i = j;
    }
    row.SetSelStart(static_cast<int>(text.size()));
}

} // namespace

frmTest::frmTest() = default;

frmTest::~frmTest() = default;

// Printed text gives 3 whatever g_nCompMode[1] holds. For screen text a stored value outside 0 to
// 2 is pulled to the nearest layout, so 7 acts as Coverage.
int frmTest::CompMode() const { return g_nTestMode == 0 ? std::clamp(g_nCompMode[0], 0, 2) : 3; }

QString frmTest::GetModeName()
{
    return g_nTestMode == 1 ? QStringLiteral("Printed Text") : QStringLiteral("Screen Text");
}

// The screen layouts 0, 1 and 2 give 17, 18 and 19; printed text gives 20, the form type for which
// no progress bar is drawn.
int frmTest::GetSkinIndex() const { return g_nTestMode == 1 ? 20 : 17 + CompMode(); }

bool frmTest::ShowsPrintedButtons() const { return g_nTestMode == 1; }

// The printed-text test takes the regions of its own screen, so its wide tab is the one it is on.
bool frmTest::WantsPrintedTabWide() const { return g_nTestMode == 1; }

void frmTest::SizeFirstRows()
{
    // Row 1 must exist before BuildRows runs: its resize(1) on an empty list would leave a null
    // pointer that front() then hands out. A row made earlier is kept.
    if (rtfSubject.empty())
        rtfSubject.emplace_back(NewRow());
    TypingWindow::SizeFirstRows();
}

// ---- opening -------------------------------------------------------------------------------

void frmTest::Form_Load()
{
    m_objTest = std::make_unique<KTest>();
    OpenWindow();
    BuildRows();
    // The engine gets its column limit once the rows exist and before LoadAndShowLesson loads the
    // text.
    m_objTest->m_nMaxCols = GetMaxCols();
    if (g_strTestFile[0].isEmpty()) {
        g_strTestFile[0] = DefaultTestFile();
        m_objTest->m_bEnglish = false;
    }
    LoadAndShowLesson();
}

void frmTest::Form_Activate()
{
    PaintScreen();
    if (m_nFormType != 20)
        DrawProgressBar(picProgress, m_objTest ? m_objTest->GetProgress() : 0);
    FocusCursorBox();
}

void frmTest::LoadAndShowLesson()
{
    if (!m_objTest->LoadLesson()) {
        // The engine is empty now: nothing may be typed until another text is loaded.
        m_nState = 0;
        for (auto& row : rtfSubject)
            row->SetText(QString());
        for (auto& row : rtfInput)
            row->SetText(QString());
        PlaceCursor();
        return;
    }
    // The state has to leave 0 before FillPage, which paints nothing in state 0.
    m_nState = 1;
    m_nPage = 1;
    m_nPageLine = 1;
    // A new test: the status row no longer shows the figures of the one it replaces.
    ShowStatusAtStart();
    if (m_nFormType != 20)
        DrawProgressBar(picProgress, 0);
    FillPage();
    PlaceCursor();
}

void frmTest::BuildRows()
{
    InitForm();
    // Row 1 is kept and emptied, the others are destroyed and made anew below. The caller must
    // fill the rows again afterwards.
    rtfSubject.resize(1);
    rtfInput.resize(1);
    rtfSubject.front()->SetText(QString());
    rtfInput.front()->SetText(QString());

    const long a = (m_nPage - 1) * m_nLinesPerPage + m_nPageLine;
    const int mode = CompMode();
    m_nLinesPerPage = mode <= 1 ? 5 : 10;
    m_nPage = a / m_nLinesPerPage;
    m_nPageLine = a % m_nLinesPerPage;
    if (m_nPageLine != 0)
        ++m_nPage;
    else
        m_nPageLine = m_nLinesPerPage;

    const int OX = m_nOriginX;
    const int OY = m_nOriginY;
    for (long i = 1; i <= m_nLinesPerPage; ++i) {
        if (i >= 2) {
            // Text rows are made in every mode, even where they stay hidden, so CurrentSubject
            // finds one for each input row.
            rtfSubject.emplace_back(NewRow());
            rtfInput.emplace_back(NewInputRow());
        }
        RichTextBox& text = *rtfSubject[static_cast<size_t>(i - 1)];
        RichTextBox& input = *rtfInput[static_cast<size_t>(i - 1)];
        const int k = static_cast<int>(i - 1);
        // Line puts each input row 35 pixels under its text, so the second pair stands at 263 and
        // 298 below the origin. Text stacks five text rows from 160 and five input rows from 410.
        // Coverage and printed text use ten input rows alone, 45 apart.
        if (mode == 0) {
            text.move(OX + 77, OY + 160 + k * 103);
            input.move(OX + 77, OY + 160 + k * 103 + 35);
        } else if (mode == 1) {
            text.move(OX + 77, OY + 160 + k * 35);
            input.move(OX + 77, OY + 410 + k * 35);
        } else {
            input.move(OX + 77, OY + 160 + k * 45);
        }
        text.setVisible(mode <= 1);
        input.show();
    }
    // Widgets created later lie on top of earlier ones, so the cursor box is raised above the new
    // rows.
    rtfCursor.raise();
    PlaceCursor();
    update();
}

// ---- drawing the text ----------------------------------------------------------------------

RichTextBox* frmTest::CurrentSubject() const
{
    // Turns the row number from 1 into an index and holds it within the existing rows; the list
    // must not be empty.
    const size_t i = static_cast<size_t>(std::clamp(m_nPageLine, 1L, static_cast<long>(rtfSubject.size())) - 1);
    return rtfSubject[i].get();
}

void frmTest::PaintRow(long i)
{
    if (i < 1 || i > static_cast<long>(rtfInput.size()))
        return;
    const long l = (m_nPage - 1) * m_nLinesPerPage + i;
    RichTextBox& input = *rtfInput[static_cast<size_t>(i - 1)];
    const KTest& t = *m_objTest;
    const int mode = CompMode();
    // The row being typed keeps its scroll, which moves on in steps as the caret needs
    // (ScrollCurrentRow); every other row shows its start.
    const bool current = i == m_nPageLine && l == t.CurLine();
    if (!current)
        input.SetScrollX(0);
    // Coverage is typed over the text itself, so the input row shows the whole text line. The
    // other modes put only the typed characters there, and printed text stops after that.
    if (mode == 2) {
        ColourRow(input, t.LoadTestLine(l), t, l);
        return;
    }
    ColourRow(input, t.GetInputLine(l), t, l);
    if (mode == 3)
        return;
    RichTextBox& text = *rtfSubject[static_cast<size_t>(i - 1)];
    if (!current)
        text.SetScrollX(0);
    ColourRow(text, t.LoadTestLine(l), t, l);
    if (current) {
        // The marker: the next character to type.
        text.SetSelStart(static_cast<int>(t.m_nCurCol));
        text.SetSelLength(1);
        text.SetSelMarker(true);
        text.SetSelStart(static_cast<int>(t.m_nCurCol));
    }
}

void frmTest::FillPage()
{
    if (m_nState == 0)
        return;
    for (long i = 1; i <= m_nLinesPerPage; ++i)
        PaintRow(i);
}

void frmTest::ScrollCurrentRow()
{
    RichTextBox* input = CurrentInput();
    const int col = static_cast<int>(m_objTest->m_nCurCol);
    // The caret and, in Line and Text, the marker after it stay inside the row.
    const auto scrollFor = [col](const RichTextBox& box) {
        // Asks for one column past the caret, but not past the end of the row. With 40 characters
        // typed of a 60-character line, the input row asks for 40 and the text row for 41.
        return box.ScrollToShow(std::min<int>(col + 1, static_cast<int>(box.Text().size())));
    };
    const int scroll = scrollFor(*input);
    input->SetScrollX(scroll);
    if (CompMode() <= 1) {
        RichTextBox* text = CurrentSubject();
        // The larger need wins, and the input row takes the offset read back from the text row, so
        // equal columns stay lined up in both rows.
        text->SetScrollX(std::max(scroll, scrollFor(*text)));
        input->SetScrollX(text->ScrollX());
    }
}

void frmTest::PlaceCursor()
{
    RichTextBox* input = CurrentInput();
    // After a failed load the engine has no lines, so there is nothing to scroll to.
    if (m_objTest && m_objTest->LineCount() > 0)
        ScrollCurrentRow();
    QString s = input->Text();
    // In Coverage the row holds the whole line, so it is cut at the engine's column to find the
    // caret. In Line and Text the row holds just the typing, and the caret stands at its end.
    if (CompMode() >= 2 && m_objTest)
        s = s.left(m_objTest->m_nCurCol);
    const int x = s.isEmpty() ? input->x() : input->x() + input->CharX(static_cast<int>(s.size()));
    PlaceCursorBox(x, input->y(), input->height());
    ClearCursorBox();
}

// ---- typing --------------------------------------------------------------------------------

void frmTest::Form_KeyPress(int& KeyAscii)
{
    // Characters reach the cursor box one per change; Backspace was handled at its key-down.
    const int ascii = KeyAscii;
    // The key is consumed here because TypeCharacter enters the character itself; passing it on as
    // well would type it twice.
    KeyAscii = 0;
    if (ascii == Vk::Back || ascii <= 0)
        return;
    rtfCursor.EndPreedit();
    rtfCursor.SetSelStart(static_cast<int>(rtfCursor.Text().size()));
    rtfCursor.TypeCharacter(static_cast<char32_t>(ascii));
}

bool frmTest::SoundsKeyDown() const { return !m_objTest->m_bEnglish && g_nChSound != 0; }

void frmTest::rtfCursor_KeyDown(int& KeyCode, int Shift)
{
    if (PreviewCursorKey(KeyCode, Shift))
        return;
    // Backspace works in states 2 to 5. Before the first character there is nothing to erase.
    if (KeyCode != Vk::Back || m_nState < 2)
        return;

    KeyCode = 0;
    const long c = m_objTest->m_nCurCol;
    if (c > 0) {
        // In Line and Text the erased character of the text keeps its colour until it is typed
        // again; only the marker moves back onto it. A character beyond the basic plane goes back
        // whole, both of its columns.
        const QColor kept = CurrentSubject()->CharColor(static_cast<int>(c - 1));
        m_objTest->BackSpace();
        PaintRow(m_nPageLine);
        if (CompMode() <= 1) {
            const int back = static_cast<int>(m_objTest->m_nCurCol);
            RichTextBox* text = CurrentSubject();
            text->SetSelStart(back);
            // The width comes from the columns before and after: a character of two columns erased
            // from column 7 leaves the caret at 5 and recolours 2.
            text->SetSelLength(static_cast<int>(c) - back);
            text->SetSelColor(kept);
            text->SetSelStart(back);
        }
    } else if (m_nPageLine >= 2) {
        // The engine steps back to the previous line first; then the row left behind is repainted
        // without its marker, and the row above becomes the current one.
        m_objTest->BackSpace();
        --m_nPageLine;
        PaintRow(m_nPageLine + 1);
        PaintRow(m_nPageLine);
    } else if (m_nPage >= 2) {
        m_objTest->BackSpace();
        --m_nPage;
        m_nPageLine = m_nLinesPerPage;
        FillPage();
    }
    PlaceCursor();
    // An erased character means the line is no longer complete, so it stops waiting for its key. A
    // paused test resumes first, which can bring back a waiting state that is then dropped too.
    if (m_nState == 4 || m_nState == 5) {
        m_nState = 2;
    } else if (m_nState == 3) {
        SetPause(false);
        if (m_nState == 4 || m_nState == 5)
            m_nState = 2;
    }
}

void frmTest::rtfCursor_KeyUp(int& KeyCode, int Shift)
{
    (void)Shift;
    // Resuming brings back state 4, so ContinueWaitingLine can act on this same Enter. A paused
    // wait for Space is resumed in rtfCursor_Change, since Space arrives there as a character.
    if (m_nState == 3 && m_nSavedState == 4 && KeyCode == Vk::Return && PressedHere(KeyCode))
        SetPause(false);
    ContinueWaitingLine(KeyCode);
}

void frmTest::rtfCursor_Change()
{
    if (m_bNoChange)
        return;
    const QString text = rtfCursor.Text();
    if (m_nState == 1)
        StartTest();
    if (m_nState == 3) {
        SetPause(false);
        // The pause began on a complete line, which is waiting again now. The character only
        // resumed the test; PlaceCursor empties the cursor box and the engine never gets it.
        if (m_nState != 2) {
            PlaceCursor();
            return;
        }
    }
    if (m_nState == 2) {
        m_objTest->CheckString(text);
        QString typed;
        // The character just entered is the one before the caret, and -1 stands for the current
        // line.
        const int state = m_objTest->IsRightKey(typed, m_objTest->m_nCurCol - 1, -1);
        PlayTypedSound(state);
        PaintRow(m_nPageLine);
        CheckLineEnd();
        // The last line may have ended the test and shown the result, during which the window can
        // close.
        if (!IsLoaded(this))
            return;
    }
    PlaceCursor();
}

void frmTest::PlayTypedSound(int nState)
{
    const int setting = m_objTest->m_bEnglish ? g_nEnSound : g_nChSound;
    if (setting != 0)
        PlaySoundEffect(nState == KTest::Wrong ? QStringLiteral("Error.wav") : QStringLiteral("Type.WAV"), false);
}

void frmTest::CheckLineEnd()
{
    // The line is complete when the caret column equals the length of the current line. Setting 1
    // then waits for Enter, 2 for Space, and other values turn the line at once.
    if (m_nState != 2 || m_objTest->m_nCurCol != m_objTest->LoadTestLine(-1).size())
        return;
    switch (g_nNewLine) {
    case 1: m_nState = 4; break;
    case 2: m_nState = 5; break;
    default: NextLine(); break;
    }
}

bool frmTest::NextLine()
{
    // False means the text is finished and FinishTest has run, so the window may already be gone
    // when the caller gets the result.
    if (!m_objTest->SetNextLine()) {
        FinishTest();
        return false;
    }
    const long previous = m_nPageLine;
    ++m_nPageLine;
    // With 5 rows, finishing row 5 gives 6, which becomes row 1 of the next page and repaints
    // everything. Within a page only two rows change: the old one loses its marker and scroll, the
    // new one gains them.
    if (m_nPageLine > m_nLinesPerPage) {
        m_nPageLine = 1;
        ++m_nPage;
        FillPage();
    } else {
        PaintRow(previous);
        PaintRow(m_nPageLine);
    }
    return true;
}

// ---- the clock -----------------------------------------------------------------------------

void frmTest::RefreshStatus()
{
    const KTest& t = *m_objTest;
    ShowElapsedTime(labTime, static_cast<float>(t.GetTime()));
    ShowSpeed(labSpeed, QString::number(t.GetAveSpeed()), t.m_bEnglish);
    ShowAccuracy(labVeracity, static_cast<int>(t.GetRightRate()));
    if (m_nFormType != 20)
        DrawProgressBar(picProgress, static_cast<int>(std::min(100L, t.GetProgress())));
}

void frmTest::tmrTime_Timer()
{
    RefreshStatus();
    AdvanceTicks();
    // The limit is in minutes and the clock in seconds: a limit of 10 ends the test at the first
    // tick past 600. Printed text has no time limit.
    if (g_nTestMode == 0 && g_nOverType == 1 && static_cast<double>(g_nLimitTime) * 60 < m_objTest->GetTime())
        FinishTest();
}

void frmTest::FinishTest()
{
    // State 0 is set below before the result opens, so a second call, from the timer or a button,
    // finds nothing to finish.
    if (m_nState < 2 || m_nState > 5)
        return;
    RefreshStatus();
    AdvanceTicks();
    m_nState = 0;
    tmrTime.SetEnabled(false);
    if (g_nTestMode == 1) {
        BtnPause.SetEnabled(false);
        BtnStop.SetEnabled(false);
    }
    m_objTest->StopType();
    m_objTest->SaveData(GetModeName());

    QPointer<frmTest> self(this);
    ShowResult();
    if (!self)
        return;
    // Cleared only after the result has closed, so the engine still holds the test while it is
    // shown.
    m_objTest->Clear();
}

// ---- buttons -------------------------------------------------------------------------------

void frmTest::BtnSetting_Click()
{
    PauseForDialog();
    QPointer<frmTest> self(this);
    QPointer<DlgTestSetting> d = FormInstance<DlgTestSetting>();
    // The key sound of the text's language, in either test mode.
    int& sound = m_objTest->m_bEnglish ? g_nEnSound : g_nChSound;
    if (g_nNewLine >= 0 && g_nNewLine <= 2)
        d->optNewline[g_nNewLine].setChecked(true);
    if (g_nTestMode == 0) {
        for (QRadioButton& o : d->optComp)
            o.setEnabled(true);
        d->optComp[std::clamp(g_nCompMode[0], 0, 2)].setChecked(true);
        for (QRadioButton& o : d->optOverType)
            o.setEnabled(true);
        d->optOverType[g_nOverType == 1 ? 1 : 0].setChecked(true);
        d->txtTime.setEnabled(g_nOverType == 1);
        // The box always shows a limit, so choosing the end by time is never ignored.
        d->txtTime.setText(QString::number(g_nLimitTime > 0 ? g_nLimitTime : 10));
    }
    d->chkSound.setEnabled(true);
    d->chkSound.setChecked(sound != 0);
    d->Show(Modal, this);
    if (!self || !d)
        return;
    if (d->m_bDoModal) {
        ApplyNewLine(d->NewlineChoice());
        // The box is only on or off, while "EnSound" also tells the drills click from note: a
        // box left as it opened keeps the setting as it was.
        if (d->chkSound.isChecked() != (sound != 0))
            sound = d->chkSound.isChecked() ? 1 : 0;
        if (g_nTestMode == 0 && self) {
            const int c = d->CompChoice();
            if (c != g_nCompMode[0]) {
                g_nCompMode[0] = c;
                // CompMode reads the setting just stored, so the rows are built for the new
                // layout. BuildRows empties them, hence the painting and filling after it.
                BuildRows();
                PaintScreen();
                // Only a test that has started has a clock to show.
                if (m_nState >= 2)
                    RefreshStatus();
                FillPage();
                PlaceCursor();
            }
            int overType = g_nOverType;
            int limit = g_nLimitTime;
            if (d->OverTypeChoice() == 1) {
                const int m = d->MinutesValue();
                // Minutes of 0 or less leave the old ending in force. Choosing the end by text
                // resets the limit to 0, and an unchanged choice asks nothing.
                if (m > 0 && (m != g_nLimitTime || g_nOverType != 1)) {
                    overType = 1;
                    limit = m;
                }
            } else if (d->OverTypeChoice() == 0 && g_nOverType != 0) {
                overType = 0;
                limit = 0;
            }
            if (overType != g_nOverType || limit != g_nLimitTime) {
                // With no text loaded there is nothing to lose. Otherwise the new ending restarts
                // the test, so the user is asked first; 6 is the answer Yes, and No keeps the old
                // settings and the test.
                if (m_nState == 0) {
                    g_nOverType = overType;
                    g_nLimitTime = static_cast<std::int16_t>(limit);
                } else if (ShowMessage(LoadResString(106), QStringLiteral("Quillora"), IconQuestion, ButtonsYesNo) == 6) {
                    g_nOverType = overType;
                    g_nLimitTime = static_cast<std::int16_t>(limit);
                    if (!self)
                        return;
                    m_objTest->Clear();
                    LoadAndShowLesson();
                }
            }
        }
    }
    if (d)
        Unload(d);
    if (self)
        FocusCursorBox();
}

void frmTest::BtnSelectLesson_Click()
{
    PauseForDialog();
    QPointer<frmTest> self(this);
    if (g_nTestMode == 0) {
        QPointer<DlgSelLsn> d = FormInstance<DlgSelLsn>();
        d->m_nOpenType = 3;
        d->m_strFileName = g_strTestFile[0];
        d->Show(Modal, this);
        if (!self || !d)
            return;
        // A new text, even the same one again, is a new test; the chooser's language option
        // marks it English.
        if (d->m_bDoModal) {
            AbortTest();
            m_objTest->m_bEnglish = d->OpnLang[0].isChecked();
            g_strTestFile[0] = d->m_strFileName;
            LoadAndShowLesson();
        }
        Unload(d);
    } else {
        QPointer<DlgTestSelect> d = FormInstance<DlgTestSelect>();
        d->Show(Modal, this);
        if (!self || !d)
            return;
        if (d->m_bDoModal) {
            AbortTest();
            // An empty name is the choice of free typing. The free window is shown before this one
            // unloads, and the return keeps the rest of the handler from running on an unloaded
            // window.
            if (d->m_sFileName.isEmpty()) {
                g_nCompMode[1] = 4;
                Unload(d);
                frmFreeType* free = FormInstance<frmFreeType>();
                if (IsLoaded(free))
                    free->Show(Modeless, FormInstance<Frm_Main>());
                Unload(this);
                return;
            }
            g_nCompMode[1] = 3;
            g_strTestFile[1] = d->m_sFileName;
            // A printed text is never marked English.
            m_objTest->m_bEnglish = false;
            LoadAndShowLesson();
        }
        Unload(d);
    }
    FocusCursorBox();
}

// ---- mode tabs -----------------------------------------------------------------------------

void frmTest::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != 1)
        return;
    const int k = TabAt(X, Y);
    // The press only marks the tab; the switch happens if the button is also released on it. The
    // tab already in use is not marked.
    if (k >= 0 && k != g_nTestMode)
        m_bTabDown[k] = true;
}

void frmTest::Form_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != 1)
        return;
    const int k = TabAt(X, Y);
    const bool marked = k >= 0 && m_bTabDown[k];
    // All marks are cleared, so a press dragged off its tab cannot take effect at a later release.
    m_bTabDown[0] = m_bTabDown[1] = m_bTabDown[2] = false;
    if (!marked || k == g_nTestMode) {
        FocusCursorBox();
        return;
    }
    if (k == 1) {
        AbortTest();
        g_nTestMode = 1;
        g_nCompMode[1] = 4;
        frmFreeType* free = FormInstance<frmFreeType>();
        if (IsLoaded(free))
            free->Show(Modeless, FormInstance<Frm_Main>());
        Unload(this);
    } else if (k == 0) {
        AbortTest();
        // The mode must change before BuildRows and PaintScreen, which take the layout from it.
        // LoadAndShowLesson comes last: it starts at page 1, row 1 and fills the rows BuildRows
        // left empty.
        g_nTestMode = 0;
        BuildRows();
        PaintScreen();
        PlaceCursor();
        FocusCursorBox();
        LoadAndShowLesson();
    }
}
