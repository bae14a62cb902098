#include "LineDrillWindow.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/imehelpers.h"
#include "frame/rounding.h"
#include "frame/sounds.h"
#include "platform/formregistry.h"
#include "platform/inputmethod.h"
#include "platform/keys.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPointer>
#include <utility>

DrillFrameConfig LineDrillWindow::LineDrillConfig()
{
    DrillFrameConfig c;
    c.nTimeIconX = 80;
    c.strFirstSpeed = QStringLiteral("00WPM");
    c.bSpeedInKeys = false;
    c.commands = ShortCommandRow(QStringLiteral("BtnSetting"), QStringLiteral("BTN_OPERATION"));
    c.keyboard = DrillFrameConfig::Keyboard::Standard;
    c.nKeyboardTop = 356;
    c.nDisplayMode = 1;
    return c;
}

bool LineDrillWindow::ShowDrillDialog(Form& dialog)
{
    QPointer<LineDrillWindow> self(this);
    QPointer<Form> shown(&dialog);
    dialog.Show(Modal, this);
    return self && IsLoaded(this) && shown;
}

LineDrillWindow::LineDrillWindow(DrillFrameConfig config, TextLineEngine::Rules rules)
    : DrillWindow(std::move(config)), PromptRTB(this), InputRTB(this), Engine(Clock, rules)
{
    PromptRTB.setObjectName(QStringLiteral("PromptRTB"));
    InputRTB.setObjectName(QStringLiteral("InputRTB"));
    PromptRTB.SetLocked(true);
    PromptRTB.setEnabled(false);
    InputRTB.SetLocked(true);
    InputRTB.Change = [this] { InputRTB_Change(); };
    InputRTB.Click = [this] { FocusTypedLine(); };
    if (CXKeyBoard1)
        CXKeyBoard1->KeyChecked = [this](const QString& key, bool isRight) { CXKeyBoard1_KeyChecked(key, isRight); };
    // The input method's own Ctrl+Space never comes here as a Space: its switch is the sign.
    connect(&InputMethodNotifier::Instance(), &InputMethodNotifier::Changed, this, [this] {
        if (isVisible())
            Engine.ImeSwitched();
    });
}

LineDrillWindow::~LineDrillWindow() = default;

void LineDrillWindow::LayoutLines(int left, int top, int pitch, int width, int height, const QFont& font)
{
    PromptRTB.setGeometry(left, top, width, height);
    PromptRTB.setFont(font);
    InputRTB.setGeometry(left, top + pitch, width, height);
    InputRTB.setFont(font);
}

// ---- the two lines -------------------------------------------------------------------------

int LineDrillWindow::MeasureLine(const QString& text) const
{
    return RoundHalfEven(QFontMetricsF(PromptRTB.font()).horizontalAdvance(text));
}

void LineDrillWindow::ShowWordLine()
{
    const auto measure = [this](const QString& text) { return MeasureLine(text); };
    if (!Engine.ShowWordLine(measure, LineWidth()))
        return;
    SetLineTexts(Engine.PromptLine, QString());
    RenderLines();
}

void LineDrillWindow::RefreshExpectedKey()
{
    if (CXKeyBoard1)
        CXKeyBoard1->SetExpectedKey(Engine.CurrentKey);
}

namespace {

QColor MarkColor(TextLineEngine::Mark mark)
{
    switch (mark) {
    case TextLineEngine::Mark::Right:
        return LineDrillWindow::RightColor();
    case TextLineEngine::Mark::Wrong:
        return LineDrillWindow::WrongColor();
    default:
        return LineDrillWindow::UntypedColor();
    }
}

// Brings a box's colours and marker to the engine's marks, touching only the runs of
// characters whose look changed since the box was last painted (`shown`, which a new text
// resets): a key changes one or two characters, and every attribute change costs the box a
// layout of its line. The caret goes back to the end of the text.
void PaintMarks(RichTextBox& box, const std::vector<TextLineEngine::Mark>& marks, int markerPos,
                LineDrillWindow::ShownMarks& shown)
{
    const int n = static_cast<int>(box.Text().size());
    // Characters typed since are black and unmarked; removed ones are gone.
    shown.marks.resize(static_cast<size_t>(n), TextLineEngine::Mark::Untyped);
    if (shown.marker >= n)
        shown.marker = -1;
    const auto wanted = [&](int i) {
        return i < static_cast<int>(marks.size()) ? marks[static_cast<size_t>(i)] : TextLineEngine::Mark::Untyped;
    };
    const int marker = markerPos >= 0 && markerPos < n ? markerPos : -1;
    const auto differs = [&](int i) {
        return shown.marks[static_cast<size_t>(i)] != wanted(i) || (i == marker) != (i == shown.marker);
    };
    for (int i = 0; i < n;) {
        if (!differs(i)) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && differs(j) && wanted(j) == wanted(i) && (j == marker) == (i == marker))
            ++j;
        box.SetSelStart(i);
        box.SetSelLength(j - i);
        box.SetSelColor(MarkColor(wanted(i)));
        box.SetSelMarker(i == marker);
        for (int k = i; k < j; ++k)
            shown.marks[static_cast<size_t>(k)] = wanted(k);
        i = j;
    }
    shown.marker = marker;
    box.SetSelStart(n);
}

// A typed line wider than its box (capitals typed with Caps Lock on, wide wrong letters) moves
// left so that the caret at its end stays in sight; a line that fits shows from its start.
void KeepCaretInSight(RichTextBox& box)
{
    box.SetScrollX(std::max(0, box.OverflowAt(static_cast<int>(box.Text().size()))));
}

// A word wider than the box stands alone on its line: the line moves on with the typing so that
// the character to type (at pos) stays whole in sight, in steps as typing passes the right edge
// and back as Backspace passes the left one; a line that fits shows from its start.
void KeepCharacterInSight(RichTextBox& box, int pos)
{
    const int end = std::min(pos + 1, static_cast<int>(box.Text().size()));
    box.SetScrollX(box.ScrollToShow(end));
    if (box.CharX(std::min(pos, end)) < RichTextBox::kMargin)
        box.SetScrollX(std::max(0, box.OverflowAt(end) + box.width() / 4));
}

}  // namespace

void LineDrillWindow::RenderLines()
{
    PaintMarks(PromptRTB, Engine.PromptMarks, Engine.MarkerPos, m_promptShown);
    KeepCharacterInSight(PromptRTB, Engine.CurrentPos);
    // The typed line carries no marker.
    PaintMarks(InputRTB, Engine.InputMarks, -1, m_inputShown);
    KeepCaretInSight(InputRTB);
}

void LineDrillWindow::SetLineTexts(const QString& prompt, const QString& input)
{
    // A new text is all black and unmarked.
    PromptRTB.SetText(prompt);
    m_promptShown = {};
    InputRTB.SetText(input);
    m_inputShown = {};
}

void LineDrillWindow::FocusTypedLine()
{
    if (InputRTB.isEnabled())
        InputRTB.setFocus();
    InputRTB.SetSelStart(static_cast<int>(InputRTB.Text().size()));
}

// ---- keys ----------------------------------------------------------------------------------

void LineDrillWindow::Form_KeyDown(int& KeyCode, int Shift)
{
    m_bKeyAccepted = false;
    m_bEnterAsSpace = false;
    // Closing and help come before the filter: neither is typing, so neither starts the clock,
    // and both work while no lesson is loaded.
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        DrillWindow::Form_KeyDown(KeyCode, Shift);
        return;
    }
    if (KeyCode == Vk::F1)
        return;
    FocusTypedLine();
    InputRTB_KeyDown(KeyCode, Shift);
}

void LineDrillWindow::InputRTB_KeyDown(int& KeyCode, int Shift)
{
    const int pressed = KeyCode;
    const TextLineEngine::KeyDown k = Engine.FilterKeyDown(KeyCode, Shift);
    if (k.bErrorSound)
        PlaySoundEffect(QStringLiteral("Error.wav"), false);
    if (k.bHint)
        SetPromptMsg(k.strHint);
    if (k.bPressKey && CXKeyBoard1)
        CXKeyBoard1->PressKey(KeyState(pressed), pressed, Shift);
    m_bEnterAsSpace = k.bEnterAsSpace;
    if (k.bUnlock) {
        InputRTB.SetLocked(false);
        m_bKeyAccepted = true;
    }
}

void LineDrillWindow::Form_KeyPress(int& KeyAscii)
{
    // Only the key that passed the filter types, and nothing types without a lesson.
    const int ascii = m_bEnterAsSpace && KeyAscii == Vk::Return ? Vk::Space : KeyAscii;
    KeyAscii = 0;
    if (!m_bKeyAccepted || Engine.WordCount == 0)
        return;
    // Typed characters always go to the end of the typed line.
    InputRTB.SetSelStart(static_cast<int>(InputRTB.Text().size()));
    InputRTB.TypeCharacter(static_cast<char32_t>(ascii));
}

void LineDrillWindow::Form_KeyUp(int& KeyCode, int Shift)
{
    InputRTB_KeyUp(KeyCode, Shift);
    m_bKeyAccepted = false;
    m_bEnterAsSpace = false;
}

void LineDrillWindow::InputRTB_KeyUp(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    InputRTB.SetLocked(true);
    if (!Engine.ImeToggleSeen)
        return;
    const QString hint = Engine.ImeHintAfterKeyUp(GetCurrentImeName());
    if (!hint.isEmpty())
        SetPromptMsg(hint);
}

void LineDrillWindow::InputRTB_Change()
{
    const auto measure = [this](const QString& text) { return MeasureLine(text); };
    const TextLineEngine::Change c = Engine.TypedTextChanged(InputRTB.Text(), measure, LineWidth());
    if (!c.bHandled)
        return;
    PlayJudgedSound(c);
    if (c.bNewLine)
        SetLineTexts(Engine.PromptLine, QString());
    RenderLines();
    if (c.bLessonDone) {
        LessonDone();
        return;
    }
    AfterChange();
}

void LineDrillWindow::PlayJudgedSound(const TextLineEngine::Change& change) const
{
    ::PlayJudgedSound(change.sound, change.nNoteCode);
}

void LineDrillWindow::LessonDone()
{
    // The question takes the rest of this key (its release goes to the question), so the line
    // is locked here.
    InputRTB.SetLocked(true);
    m_bKeyAccepted = false;
    DrawProgressBar(picProgress, 100);
    QPointer<LineDrillWindow> self(this);
    const int answer = ShowMessage(LessonEndQuestion(), QStringLiteral("Quillora"), IconQuestion, ButtonsYesNo);
    if (!self || !IsLoaded(this))
        return;
    if (answer == 6)
        SelectLesson();
    else
        RestartLesson();
}

void LineDrillWindow::CXKeyBoard1_KeyChecked(const QString& Key, bool IsRight)
{
    // The verdict that counts is the change handler's, on the character it judged.
    (void)Key;
    (void)IsRight;
    Engine.KeyChecked();
    if (Engine.WordCount > 0 && !Engine.CurrentKey.isEmpty())
        RefreshExpectedKey();
}

// ---- status --------------------------------------------------------------------------------

void LineDrillWindow::GetProgress(int& nIndex, int& nCount) const
{
    nIndex = Engine.SavedIndex();
    nCount = Engine.WordCount;
}

void LineDrillWindow::UpdateStatus(bool bReset)
{
    ShowProgress();
    if (bReset) {
        ShowSpeed(labSpeed, QStringLiteral("0"), false);
        ShowElapsedTime(labTime, 0);
        ShowAccuracy(labVeracity, 0);
        return;
    }
    const TextLineEngine::Status s = Engine.ComputeStatus();
    ShowSpeed(labSpeed, QString::number(s.nSpeed), false);
    ShowElapsedTime(labTime, static_cast<float>(s.nSeconds));
    if (s.bAccuracy)
        ShowAccuracy(labVeracity, s.nAccuracy);
}

void LineDrillWindow::Timer1_Timer()
{
    if (Clock.ClockRunning)
        UpdateStatus(false);
}

void LineDrillWindow::AfterActivate()
{
    if (InputRTB.isEnabled())
        InputRTB.setFocus();
}

void LineDrillWindow::mousePressEvent(QMouseEvent* event)
{
    const bool onSurface = !childAt(event->position().toPoint());
    DrillWindow::mousePressEvent(event);
    if (onSurface)
        FocusTypedLine();
}
