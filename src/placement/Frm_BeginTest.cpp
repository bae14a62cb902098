#include "placement/Frm_BeginTest.h"

#include "placement/DlgUr_BeginTestResult.h"

#include "drills/frame/drillfigures.h"
#include "drills/frame/drillmodules.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/labels.h"
#include "frame/rating.h"
#include "frame/skinservices.h"
#include "frame/sounds.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/inputmethod.h"
#include "platform/keys.h"
#include "platform/profile.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QTimer>

namespace {

const QColor kRight(177, 177, 177);
const QColor kWrong(255, 0, 0);

} // namespace

DrillFrameConfig Frm_BeginTest::Config()
{
    DrillFrameConfig c;
    c.strTitle = QStringLiteral("Speed Test");
    c.nFormType = kPlacementPage;
    c.nStatusRowOffset = 24;
    c.nTimeIconX = 80;
    c.strFirstSpeed = QStringLiteral("00WPM");
    c.bSpeedInKeys = false;
    c.bHelpButton = false;
    c.bReturnButton = false;
    c.bLessonLabel = false;
    c.bHintLine = false;
    c.nPanelTop = 0;
    c.nMinimizeRight = 105;
    c.nCloseRight = 55;
    c.nWindowButtonTop = 5;
    return c;
}

Frm_BeginTest::Frm_BeginTest() : DrillWindow(Config()), PromptRTB(this), InputRTB(this), XBtn_Finish(this)
{
    PromptRTB.setObjectName(QStringLiteral("PromptRTB"));
    InputRTB.setObjectName(QStringLiteral("InputRTB"));
    XBtn_Finish.setObjectName(QStringLiteral("XBtn_Finish"));
    XBtn_Finish.setFocusPolicy(Qt::NoFocus);
    // The prompt only shows the page; the input box takes the typing, line breaks included.
    PromptRTB.SetLocked(true);
    PromptRTB.setEnabled(false);
    PromptRTB.SetMultiLine(true);
    InputRTB.SetMultiLine(true);
    InputRTB.Change = [this] { InputRTB_Change(); };
    InputRTB.Click = [this] { FocusInput(); };
    XBtn_Finish.Click = [this] { XBtn_Finish_Click(); };
    // A click anywhere in the window leaves the keyboard with the input box, and minimising
    // drops the syllable being composed first. Were the keyboard to leave the box, the input
    // method would hand that syllable over as its letters, and they would be judged as typed.
    setFocusPolicy(Qt::NoFocus);
    btnMiniMize.Click = [this] {
        DropComposition(m_bDroppingComposition);
        btnMiniMize_Click();
    };
}

// ---- opening -------------------------------------------------------------------------------

void Frm_BeginTest::BeforeShow()
{
    LayoutTestArea1024();
    const SkinScope skin(SkinPath);
    const QImage strip = skin.Bitmap(QStringLiteral("BTN_FINISHTEST"));
    XBtn_Finish.SetButton(skin.Handle(), QStringLiteral("BTN_FINISHTEST"));
    XBtn_Finish.resize(strip.width() / 4, strip.height());
}

void Frm_BeginTest::LayoutTestArea1024()
{
    const int L = OriginX;
    const int T = OriginY;
    XBtn_Finish.move(L + 830, T + 650);
    PromptRTB.setGeometry(L + 64, T + 93, 860, 230);
    InputRTB.setGeometry(L + 64, T + 385, 860, 230);
}

void Frm_BeginTest::GetProgress(int& nIndex, int& nCount) const
{
    nIndex = m_text.GetTypedWordCount(PromptRTB.Text());
    nCount = m_text.TotalTokens();
}

// ---- a run ---------------------------------------------------------------------------------

void Frm_BeginTest::BeforeHandTest_Start(bool bEnglishTest)
{
    m_bEnglishTest = bEnglishTest;
    const QFont font = MakeFont(QStringLiteral("Arial"), g_nEnFontSize1024);
    PromptRTB.setFont(font);
    InputRTB.setFont(font);
    m_strTestFiles = PlacementText::GetEnglishTestFiles(g_strAppPath);
    m_strTestFile = PlacementText::PickTestFile(m_strTestFiles);
    if (!m_strTestFile.isEmpty()) {
        m_nLinesPerPage = 5;
        m_nSound = ProfileReadInt(UserSettingsFile(), QStringLiteral("Main"), QStringLiteral("EnSound"), 0);
    }
    if (!InitArticleData(m_strTestFile)) {
        NoTestData();
        return;
    }
    Clock.Reset();
    m_nTypedCount = 0;
    m_nRightCount = 0;
    m_fSpeed = 0;
    m_fVeracity = 0;
    m_bTextDone = false;
    m_text.SetTokens(m_article.m_strWords);
    FillPromptPage(m_text.m_nNextWord);
    // Every run starts from a clear status row, Again included.
    UpdateArticleStatus(true);
    MarkNextCharacter();
}

bool Frm_BeginTest::InitArticleData(const QString& strFileName)
{
    // A missing file, and one that cannot be read, count as no data: the reader says so as it
    // does for an empty one.
    return m_article.InitArticleData(strFileName);
}

void Frm_BeginTest::NoTestData()
{
    QPointer<Frm_BeginTest> self(this);
    ShowMessage(QStringLiteral("There is no test data, data restoration, or re-installe Quillora."),
                QStringLiteral("Quillora"), IconInformation, ButtonsOk);
    if (self && IsLoaded(this))
        Unload(this);
    FormInstance<Frm_Main>()->Show(Modeless, nullptr);
}

double Frm_BeginTest::MeasurePrompt(const QString& text) const
{
    // A piece that holds a line break is as wide as its widest line.
    const QFontMetricsF metrics(PromptRTB.font());
    double widest = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void Frm_BeginTest::FillPromptPage(int& nIndex)
{
    PromptRTB.SetText(QString());
    InputRTB.SetText(QString());
    const auto measure = [this](const QString& text) { return MeasurePrompt(text); };
    // Lines are fitted to the width the box lays its text out in, inside its margins.
    PromptRTB.SetText(m_text.BuildPage(nIndex, measure, PromptRTB.TextWidth(), m_nLinesPerPage));
}

// ---- keys ----------------------------------------------------------------------------------

void Frm_BeginTest::Form_KeyDown(int& KeyCode, int Shift)
{
    // What the input method hands over as its composition is dropped is not typing.
    if (m_bDroppingComposition) {
        KeyCode = 0;
        return;
    }
    m_nTypeAs = 0;
    m_bPageTurned = false;
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        DrillWindow::Form_KeyDown(KeyCode, Shift);
        return;
    }
    FocusInput();
    InputRTB_KeyDown(KeyCode, Shift);
}

void Frm_BeginTest::InputRTB_KeyDown(int& KeyCode, int Shift)
{
    const PlacementKey key =
        FilterPlacementKey(KeyCode, Shift, m_text.TokenCount() > 0 && !m_bTextDone, m_strExpected, m_nSound);
    if (key.bKeySound)
        PlaySoundEffect(QStringLiteral("Type.WAV"), false);
    if (key.nKeyCode == 0) {
        KeyCode = 0;
        return;
    }
    if (key.nKeyCode != KeyCode)
        m_nTypeAs = key.nKeyCode;
    KeyCode = key.nKeyCode;
    if (!Clock.ClockRunning)
        Clock.Start();
    else if (KeyCode == Vk::Pause)
        Clock.Stop();
}

void Frm_BeginTest::Form_KeyPress(int& KeyAscii)
{
    // Enter where a space is due types the space, Space at a line end the line break.
    const int ascii = m_nTypeAs != 0 ? m_nTypeAs : KeyAscii;
    KeyAscii = 0;
    // What one key brings past the end of its page (an input method's text) goes with that
    // page, and nothing is typed after the text's end.
    if (m_bPageTurned)
        return;
    // The window types into the input box itself, always at its end, whichever control the
    // key came to.
    InputRTB.SetSelStart(static_cast<int>(InputRTB.Text().size()));
    InputRTB.TypeCharacter(static_cast<char32_t>(ascii));
}

void Frm_BeginTest::Form_KeyUp(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    m_nTypeAs = 0;
}

// ---- checking ------------------------------------------------------------------------------

void Frm_BeginTest::InputRTB_Change()
{
    if (Clock.ClockRunning && m_text.TokenCount() > 0 && !m_bTextDone)
        CheckInput();
}

void Frm_BeginTest::PaintCharacter(RichTextBox& box, int nPos, const QColor& color, bool bMarked)
{
    box.SetSelStart(nPos);
    box.SetSelLength(1);
    box.SetSelColor(color);
    box.SetSelMarker(bMarked);
    box.SetSelLength(0);
}

void Frm_BeginTest::CheckInput()
{
    const QString input = InputRTB.Text();
    const QString prompt = PromptRTB.Text();
    const int n = static_cast<int>(input.size());
    const int caret = m_text.m_nCaretPos;
    if (n == caret)
        return;
    if (n < caret) {
        // Backspace: the characters taken back are untyped again; the counts keep them.
        for (int i = n; i <= caret && i < prompt.size(); ++i)
            PaintCharacter(PromptRTB, i, Qt::black, false);
        m_text.m_nCaretPos = n;
        MarkNextCharacter();
        return;
    }
    const int last = std::min(n, static_cast<int>(prompt.size()));
    for (int i = caret; i < last; ++i) {
        ++m_nTypedCount;
        const bool right = input.at(i) == prompt.at(i);
        if (right)
            ++m_nRightCount;
        if (m_nSound == 1)
            PlaySoundEffect(right ? QStringLiteral("Type.WAV") : QStringLiteral("Error.wav"), false);
        PaintCharacter(InputRTB, i, right ? kRight : kWrong, false);
        PaintCharacter(PromptRTB, i, right ? kRight : kWrong, false);
    }
    if (n >= prompt.size()) {
        // The page is done; what was typed past its end is dropped with it. The caret is back
        // at 0 before the boxes empty, so the change that emptying raises finds nothing to do.
        m_text.PageDone(prompt);
        m_bPageTurned = true;
        FillPromptPage(m_text.m_nNextWord);
        if (PromptRTB.Text().isEmpty()) {
            TextDone();
            return;
        }
    } else {
        m_text.m_nCaretPos = n;
    }
    MarkNextCharacter();
}

void Frm_BeginTest::MarkNextCharacter()
{
    const QString prompt = PromptRTB.Text();
    const int caret = m_text.m_nCaretPos;
    if (caret < prompt.size()) {
        PaintCharacter(PromptRTB, caret, Qt::black, true);
        m_strExpected = prompt.at(caret);
    } else {
        m_strExpected.clear();
    }
    // A word wider than the box stays whole on its line, and wrong letters can type a line
    // wider than the prompt's: the boxes then move their text on so that the character to type
    // and the caret stay in sight. The character ends inside the margin; the caret
    // may stand in it as it does after a line that fits.
    PromptRTB.SetScrollX(PromptRTB.ScrollToShow(std::min(caret + 1, static_cast<int>(prompt.size()))));
    InputRTB.SetScrollX(InputRTB.ScrollToShow(static_cast<int>(InputRTB.Text().size()), RichTextBox::kMargin - RichTextBox::kCaretWidth));
    FocusInput();
}

void Frm_BeginTest::FocusInput()
{
    if (InputRTB.isEnabled() && isVisible())
        InputRTB.setFocus();
    InputRTB.SetSelStart(static_cast<int>(InputRTB.Text().size()));
}

void Frm_BeginTest::mousePressEvent(QMouseEvent* event)
{
    DrillWindow::mousePressEvent(event);
    FocusInput();
}

void Frm_BeginTest::TextDone()
{
    // The clock stops with the last character; the result opens once this key's handling has
    // returned, not from inside the box's change notice.
    m_bTextDone = true;
    Clock.Stop();
    Progress = 100;
    DrawProgressBar(picProgress, Progress);
    m_bFinishPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_bFinishPending)
            XBtn_Finish_Click();
    });
}

// ---- status --------------------------------------------------------------------------------

void Frm_BeginTest::UpdateArticleStatus(bool bReset)
{
    const int t = m_text.GetTypedWordCount(PromptRTB.Text());
    const int progress = m_text.Progress(t);
    if (progress >= 0)
        Progress = static_cast<std::int16_t>(progress);
    DrawProgressBar(picProgress, Progress);
    if (bReset) {
        ShowSpeed(labSpeed, QStringLiteral("0"), false);
        ShowElapsedTime(labTime, 0);
        ShowAccuracy(labVeracity, 0);
        return;
    }
    // Speed in typed tokens a minute.
    const DrillFigures figures = ComputeDrillFigures(t, Clock.Seconds(), m_nTypedCount, m_nRightCount);
    m_fSpeed = static_cast<float>(figures.nSpeed);
    ShowSpeed(labSpeed, QString::number(figures.nSpeed), false);
    ShowElapsedTime(labTime, static_cast<float>(figures.nSeconds));
    if (figures.nRate >= 0) {
        m_fVeracity = static_cast<float>(figures.nRate);
        ShowAccuracy(labVeracity, figures.nRate);
    }
}

void Frm_BeginTest::Timer1_Timer()
{
    if (Clock.ClockRunning)
        UpdateArticleStatus(false);
}

// ---- finishing -----------------------------------------------------------------------------

void Frm_BeginTest::XBtn_Finish_Click()
{
    // The text's end may have queued a Finish that comes after the window was left.
    if (!IsLoaded(this))
        return;
    m_bFinishPending = false;
    Clock.Stop();
    // The figures of this moment, not of the last refresh: the last key counts.
    if (m_nTypedCount > 0)
        UpdateArticleStatus(false);
    DlgUr_BeginTestResult::SetSpeed_Veracity(m_fSpeed, m_fVeracity);
    QPointer<Frm_BeginTest> self(this);
    Frm_Main* main = FormInstance<Frm_Main>();
    DlgUr_BeginTestResult* dialog = FormInstance<DlgUr_BeginTestResult>();
    dialog->Show(Modal, main);
    const int answer = dialog->m_nRtnVal;
    if (IsLoaded(dialog))
        Unload(dialog);
    if (!self || !IsLoaded(this))
        return;
    if (answer == 4) {
        BeforeHandTest_Start(m_bEnglishTest);
        // The result belongs to the home screen, which a window manager gives the keyboard back
        // to as it goes; the new run is typed here, and keys left there would press its buttons.
        if (self && IsLoaded(this))
            Show(Modeless, main);
        return;
    }
    if (answer == 6) {
        const int module = RecommendModule(kInputEnglish, m_fSpeed, m_fVeracity);
        switch (module) {
        case 1:
        case 2:
        case 3: {
            const int tab = module == 1 ? ModuleKeyJunior : module == 2 ? ModuleWord : ModuleText;
            Form* drill = OpenEnglishModule(tab);
            if (drill && IsLoaded(drill))
                drill->Show(Modeless, main);
            break;
        }
        case 11:
            main->StartCompanionProgram(QStringLiteral("GameJunior\\gamejunior"), QStringLiteral("The junior typing game"));
            break;
        case 12:
            main->StartCompanionProgram(QStringLiteral("GameSenior\\gamesenior"), QStringLiteral("The senior typing game"));
            break;
        default:  // the tutorial: nothing to open from here
            break;
        }
        if (self && IsLoaded(this))
            Unload(this);
        return;
    }
    Unload(this);
    main->Show(Modeless, nullptr);
}
