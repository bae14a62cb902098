/*
 * Runs the text drill as a window around ArticleDrill, which fits the text into rows, judges the
 * typing and keeps caret and counts, while the code here shows the outcome. A key goes from
 * Form_KeyDown through the drill's filter to Form_KeyPress, then by RTB_KeyPress or RTB_Change to
 * ApplyTyped, which colours the character, turns the page or ends the text. m_nFormType and
 * m_nSoundEffect are references into Drill, so setting them changes the drill at once. Boxes must
 * stand before rows are fitted, since width and font come from RTB[0], and FillBoxes must follow
 * each new fitting.
 */
#include "frmEn_ArticleTrain.h"

#include "DlgEn_ArticleLesson.h"
#include "DlgEn_ArticleTrainSetting.h"

#include "drills/frame/drillmodules.h"
#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/labels.h"
#include "frame/skinservices.h"
#include "frame/sounds.h"
#include "platform/codepage.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "users/recordsaving.h"
#include "users/userfolder.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

// Static because the base constructor takes the result before any member of this window exists.
// The style 4 given here is only a start value: Form_Load puts the stored one in its place.
DrillFrameConfig frmEn_ArticleTrain::Config()
{
    DrillFrameConfig c;
    c.strTitle = QStringLiteral("Typing Course \\ Text Drill");
    c.nFormType = 4;
    c.nStatusRowOffset = 90;
    c.nTimeIconX = 80;
    c.strFirstSpeed = QStringLiteral("00WPM");
    c.bSpeedInKeys = false;
    c.commands = ShortCommandRow(QStringLiteral("BtnSetting"), QStringLiteral("BTN_OPERATION"));
    c.tabs = TextDrillTabs();
    c.nOwnTab = ModuleText;
    return c;
}

frmEn_ArticleTrain::frmEn_ArticleTrain() : DrillWindow(Config())
{
    BtnSelectLesson.Click = [this] { BtnSelectLesson_Click(); };
    BtnSetting.Click = [this] { BtnSetting_Click(); };
}

frmEn_ArticleTrain::~frmEn_ArticleTrain()
{
    // The boxes' handlers point back here; none may run while the window goes.
    for (auto& box : RTB) {
        box->Change = {};
        box->Click = {};
    }
}

// Both the stored style and the settings dialog's answer pass through here, so the layout switch
// meets a style that has boxes: 5 stays 5, while 0 or 9 becomes 3.
int frmEn_ArticleTrain::ArticleFormType(int nStored) { return nStored >= 3 && nStored <= 5 ? nStored : 3; }

QString frmEn_ArticleTrain::DefaultArticleFile() { return g_strAppPath + QStringLiteral("Data\\English\\T_Article\\Adage\\1.txt"); }

// ---- opening and layout --------------------------------------------------------------------

void frmEn_ArticleTrain::Form_Load()
{
    // The page depends on the style, so it is read before the frame paints.
    const QString file = CurrentUserSettingsFile();
    // With no settings file or no stored key the style is 4, but a stored value out of range, such
    // as 9, becomes 3.
    const int stored =
        file.isEmpty() ? 4 : ProfileReadInt(file, QStringLiteral("English"), QStringLiteral("ArticleTrain_FormType"), 4);
    m_nFormType = ArticleFormType(stored);
    MutableConfig().nFormType = m_nFormType;
    DrillWindow::Form_Load();
}

void frmEn_ArticleTrain::BeforeShow()
{
    HideUnusedLabels();
    LayoutArticleArea1024();
}

void frmEn_ArticleTrain::HideUnusedLabels()
{
    // This window shows no lesson label and no hint line.
    labLessonMsg.hide();
    labPromptMsg.hide();
}

// Builds the boxes for the current style from nothing, so it serves both the first showing and a
// change of style. The new boxes are empty and locked; rows have to be fitted to them and
// FillBoxes called afterwards.
void frmEn_ArticleTrain::LayoutArticleArea1024()
{
    const int L = OriginX;
    const int T = OriginY;
    struct Box {
        int top;
        int height;
    };
    std::vector<Box> boxes;
    switch (m_nFormType) {
    case ArticleDrill::StyleLine:
        // Each pass adds an article box and, touching it from below, its input box: for k = 1 they
        // start at T + 259 and T + 297. Articles thus get the even indexes and inputs the odd
        // ones, which ApplyTyped relies on.
        for (int k = 0; k < 5; ++k) {
            boxes.push_back({T + 156 + 103 * k, 38});
            boxes.push_back({T + 194 + 103 * k, 38});
        }
        break;
    case ArticleDrill::StyleText:
        boxes = {{T + 170, 180}, {T + 415, 180}};
        break;
    case ArticleDrill::StyleCoverage:
        boxes = {{T + 170, 440}};
        break;
    default:
        break;
    }
    // The old handlers hold indexes of the old layout, so they are cut before the boxes go.
    // Release and deleteLater leave the deletion to the event loop, so a box still busy with an
    // event is not destroyed under its own code.
    for (auto& box : RTB) {
        box->Change = {};
        box->Click = {};
        box->hide();
        box.release()->deleteLater();
    }
    RTB.clear();
    const QFont font = MakeFont(QStringLiteral("Arial"), g_nEnFontSize1024);
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto box = std::make_unique<RichTextBox>(this);
        box->setObjectName(QStringLiteral("RTB%1").arg(i));
        box->setGeometry(L + 70, boxes[i].top, 850, boxes[i].height);
        box->setFont(font);
        box->SetMultiLine(true);
        box->SetLocked(true);
        const int index = static_cast<int>(i);
        box->Change = [this, index] { RTB_Change(index); };
        box->Click = [this] { FocusInputBox(); };
        box->show();
        RTB.push_back(std::move(box));
    }
}

int frmEn_ArticleTrain::LineWidth() const { return RTB.empty() ? 0 : RTB[0]->TextWidth(); }

double frmEn_ArticleTrain::MeasureText(const QString& text) const
{
    return RTB.empty() ? 0.0 : QFontMetricsF(RTB[0]->font()).horizontalAdvance(text);
}

ArticleText::Measure frmEn_ArticleTrain::Measure() const
{
    return [this](const QString& text) { return MeasureText(text); };
}

// ---- the drill -----------------------------------------------------------------------------

void frmEn_ArticleTrain::InitArticleTrain()
{
    LoadArticleTrainSetting();
    if (!InitArticleData(m_strArticleFile)) {
        ShowLoadFailure();
        return;
    }
    RestartArticleTrain();
}

void frmEn_ArticleTrain::LoadArticleTrainSetting()
{
    m_strArticleMsg = QStringLiteral("Adage：11.txt");
    m_strArticleFile = DefaultArticleFile();
    m_nSoundEffect = 1;
    const QString file = CurrentUserSettingsFile();
    if (file.isEmpty())
        return;
    m_strArticleMsg = ProfileReadString(file, QStringLiteral("English"), QStringLiteral("ArticleTrain_ArticleMsg"), m_strArticleMsg, 256);
    // A learner's own text may have a name the settings file cannot spell.
    const QString name = WithNamesRestored(WithFolderRestored(
        ProfileReadPath(file, QStringLiteral("English"), QStringLiteral("ArticleTrain_FileName"), m_strArticleFile, 1024),
        g_strAppPath));
    if (!name.isEmpty())
        m_strArticleFile = name;
    m_nSoundEffect = ProfileReadInt(file, QStringLiteral("Main"), QStringLiteral("EnSound"), 1);
}

bool frmEn_ArticleTrain::InitArticleData(const QString& strFileName)
{
    Drill.Article.ClearWidthCache();
    return Drill.Article.InitArticleData(strFileName);
}

void frmEn_ArticleTrain::ShowLoadFailure()
{
    ShowMessage(QStringLiteral("Thesaurus data initialization failure\r\nPlease choose other text."),
                QStringLiteral("Quillora"), IconInformation, ButtonsOk);
}

// The order matters: Drill.Restart fits the rows, FillBoxes copies them into the boxes, and the
// reset status and the focus then start from the drill's new caret.
void frmEn_ArticleTrain::RestartArticleTrain()
{
    Drill.Restart(Measure(), LineWidth());
    FillBoxes();
    UpdateArticleStatus(true);
    FocusInputBox();
}

void frmEn_ArticleTrain::FillBoxes()
{
    // SetText can raise Change, and the flag makes RTB_Change ignore it; otherwise the drill would
    // judge its own page as typing.
    m_bFilling = true;
    for (size_t i = 0; i < RTB.size(); ++i) {
        RichTextBox& box = *RTB[i];
        // Boxes beyond the drill's rows are emptied, so a short last page keeps nothing of the
        // page before.
        box.SetText(i < Drill.Boxes.size() ? Drill.Boxes[i] : QString());
        box.SetSelStart(0);
        box.SetScrollX(0);
    }
    m_bFilling = false;
    MarkCaret();
}

// Shows the next character to type in the article box. m_nCurRow is used as a box index and must
// lie within RTB. At the end of a row no character is left to mark, so only the caret moves.
void frmEn_ArticleTrain::MarkCaret()
{
    if (RTB.empty())
        return;
    RichTextBox& article = *RTB[static_cast<size_t>(Drill.m_nCurRow)];
    if (Drill.m_nCaretPos < article.Text().size()) {
        article.SetSelStart(Drill.m_nCaretPos);
        article.SetSelLength(1);
        article.SetSelColor(UntypedColor());
        article.SetSelMarker(true);
    }
    article.SetSelStart(Drill.m_nCaretPos);
}

void frmEn_ArticleTrain::FocusInputBox()
{
    if (RTB.empty())
        return;
    RichTextBox& input = InputBox();
    if (input.isEnabled() && isVisible())
        input.setFocus();
    input.SetSelStart(Drill.m_nCaretPos);
    // A row typed wider than the article row (capitals, wide wrong letters) would run on past
    // the box's right edge and take the caret out of sight: the box moves its text left by what
    // it takes to keep the caret in. Typed over, the article itself never gets wider.
    if (m_nFormType == ArticleDrill::StyleCoverage)
        return;
    // The caret may stand in the right margin, as it does after a row that fits.
    input.SetScrollX(std::max(0, input.OverflowAt(input.SelStart()) + RichTextBox::kCaretWidth - RichTextBox::kMargin));
}

// ---- keys ----------------------------------------------------------------------------------

void frmEn_ArticleTrain::Form_KeyDown(int& KeyCode, int Shift)
{
    // Both flags describe one key only. They are cleared before the early returns, so the
    // character of a skipped key is not taken on the strength of the key before.
    m_bKeyAccepted = false;
    m_bEnterForSpace = false;
    // Closing and help come before the filter: neither is typing, so neither starts the clock.
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        DrillWindow::Form_KeyDown(KeyCode, Shift);
        return;
    }
    if (KeyCode == Vk::F1)
        return;
    FocusInputBox();
    RTB_KeyDown(KeyCode, Shift);
}

void frmEn_ArticleTrain::RTB_KeyDown(int& KeyCode, int Shift)
{
    const ArticleDrill::KeyDown k = Drill.FilterKeyDown(KeyCode, Shift);
    if (k.bErrorSound)
        PlaySoundEffect(QStringLiteral("Error.wav"), false);
    // In the Coverage style there is no input text to delete, so going back means giving the
    // character at the drill's caret its untyped colour again.
    if (k.bCoverageBack && !RTB.empty()) {
        RichTextBox& box = *RTB[0];
        box.SetSelStart(Drill.m_nCaretPos);
        box.SetSelLength(1);
        box.SetSelColor(UntypedColor());
        box.SetSelStart(Drill.m_nCaretPos);
    }
    m_bEnterForSpace = k.bEnterForSpace;
    m_bKeyAccepted = !k.bRefused;
    if (k.bUnlock && !RTB.empty())
        InputBox().SetLocked(false);
}

void frmEn_ArticleTrain::Form_KeyPress(int& KeyAscii)
{
    // A Space that the filter took for Enter becomes Return. KeyAscii is then zeroed on every
    // path, so the character reaches a box only through the calls below.
    int ascii = m_bEnterForSpace && KeyAscii == Vk::Space ? Vk::Return : KeyAscii;
    KeyAscii = 0;
    if (!m_bKeyAccepted || Drill.WordCount() == 0 || RTB.empty())
        return;
    if (m_nFormType == ArticleDrill::StyleCoverage) {
        RTB_KeyPress(ascii);
        return;
    }
    // Typed characters always go in at the caret, the end of the input box.
    RichTextBox& input = InputBox();
    input.SetSelStart(static_cast<int>(input.Text().size()));
    // This raises the box's Change, so judging and even the end-of-text question run inside this
    // call; nothing that needs the window may follow it.
    input.TypeCharacter(static_cast<char32_t>(ascii));
}

void frmEn_ArticleTrain::Form_KeyUp(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    if (!RTB.empty())
        InputBox().SetLocked(true);
    m_bKeyAccepted = false;
    m_bEnterForSpace = false;
}

void frmEn_ArticleTrain::RTB_KeyPress(int& KeyAscii)
{
    const ArticleDrill::Typed t = Drill.CoverageKeyPress(KeyAscii, Measure(), LineWidth());
    KeyAscii = 0;
    ApplyTyped(t);
}

void frmEn_ArticleTrain::RTB_Change(int Index)
{
    // Only a change typed into the current input box counts; filling a page or a change in another
    // box must not be judged.
    if (m_bFilling || Index != Drill.InputBox() || Index >= static_cast<int>(RTB.size()))
        return;
    const ArticleDrill::Typed t = Drill.InputChanged(RTB[static_cast<size_t>(Index)]->Text(), Measure(), LineWidth());
    ApplyTyped(t);
}

void frmEn_ArticleTrain::ApplyTyped(const ArticleDrill::Typed& t)
{
    if (!t.bJudged && !t.bBackspace)
        return;
    PlayJudgedSound(t.sound, t.nNoteCode);
    const bool coverage = m_nFormType == ArticleDrill::StyleCoverage;
    // The boxes of the row just typed: in the Line style the row before the current one.
    const int articleIndex = t.bRowDone && !t.bPageTurned ? Drill.m_nCurRow - 2 : Drill.m_nCurRow;
    // After a finished row the drill already stands one row on: once the row of boxes 0 and 1 is
    // typed, m_nCurRow is 2, and 2 - 2 gives box 0. After a page turn the old row is no longer
    // shown, so there is nothing to colour.
    if (!t.bPageTurned && articleIndex >= 0 && articleIndex < static_cast<int>(RTB.size())) {
        RichTextBox& article = *RTB[static_cast<size_t>(articleIndex)];
        const QColor colour = t.bBackspace ? UntypedColor() : t.bRight ? RightColor() : WrongColor();
        article.SetSelStart(t.nPos);
        article.SetSelLength(1);
        article.SetSelColor(colour);
        if (!coverage)
            article.SetSelMarker(false);
        article.SetSelStart(t.nPos);
        if (!coverage && t.bJudged) {
            // The input box follows its article box, 0 and 1 up to 8 and 9 in the Line style; the
            // remainder keeps the index inside RTB.
            RichTextBox& input = *RTB[static_cast<size_t>((articleIndex + 1) % RTB.size())];
            input.SetSelStart(t.nPos);
            input.SetSelLength(1);
            input.SetSelColor(colour);
            input.SetSelStart(static_cast<int>(input.Text().size()));
            // A finished row shows from its start again, under its article row.
            if (t.bRowDone)
                input.SetScrollX(0);
        }
    }
    if (t.bPageTurned)
        FillBoxes();
    // The window may be closed during the question in TextEnd, so nothing is done here after it.
    if (t.bTextEnd) {
        TextEnd();
        return;
    }
    // In the Coverage style the caret shows the place; the marker stays where the page put it.
    if (!coverage && !t.bPageTurned)
        MarkCaret();
    FocusInputBox();
}

void frmEn_ArticleTrain::TextEnd()
{
    // The question takes the rest of this key, so the input box is locked here.
    if (!RTB.empty())
        InputBox().SetLocked(true);
    m_bKeyAccepted = false;
    Clock.Stop();
    DrawProgressBar(picProgress, 100);
    // Saved before the question, so the result is kept even when the window is closed while the
    // question is open.
    SaveArticleTrainResult();
    QPointer<frmEn_ArticleTrain> self(this);
    const int answer = ShowMessage(QStringLiteral("You have been completed the text you selected\r\n"
                                                  "Continued to practice other text?"),
                                   QStringLiteral("Quillora"), IconQuestion, ButtonsYesNo);
    // The window may have been destroyed or unloaded while the question was open; self turns null
    // in the first case.
    if (!self || !IsLoaded(this))
        return;
    if (answer == 6)
        BtnSelectLesson_Click();
    else
        RestartArticleTrain();
}

// ---- status --------------------------------------------------------------------------------

void frmEn_ArticleTrain::GetProgress(int& nIndex, int& nCount) const
{
    nIndex = Drill.GetTypedWordCount();
    nCount = Drill.WordCount();
}

void frmEn_ArticleTrain::UpdateArticleStatus(bool bReset)
{
    const ArticleDrill::Status s = Drill.UpdateArticleStatus(bReset);
    if (s.bProgress) {
        Progress = static_cast<std::int16_t>(Drill.m_nProgress);
        DrawProgressBar(picProgress, Drill.m_nProgress);
    }
    if (bReset) {
        ShowSpeed(labSpeed, QStringLiteral("0"), false);
        ShowElapsedTime(labTime, 0);
        ShowAccuracy(labVeracity, 0);
        return;
    }
    // Figures are cut to whole numbers, not rounded: 42.9 shows as 42.
    ShowSpeed(labSpeed, QString::number(static_cast<int>(Drill.m_fSpeed)), false);
    ShowElapsedTime(labTime, static_cast<float>(s.nSeconds));
    if (s.bVeracity)
        ShowAccuracy(labVeracity, static_cast<int>(Drill.m_fVeracity));
}

void frmEn_ArticleTrain::Timer1_Timer()
{
    if (Clock.ClockRunning)
        UpdateArticleStatus(false);
}

void frmEn_ArticleTrain::AfterActivate() { FocusInputBox(); }

void frmEn_ArticleTrain::mousePressEvent(QMouseEvent* event)
{
    // The place is looked up before the base handler runs, since that may change or unload the
    // window; a click on a child control is left to it.
    const bool onSurface = !childAt(event->position().toPoint());
    DrillWindow::mousePressEvent(event);
    if (onSurface && IsLoaded(this))
        FocusInputBox();
}

// ---- text and settings ---------------------------------------------------------------------

void frmEn_ArticleTrain::BtnSelectLesson_Click()
{
    Clock.Stop();
    QPointer<frmEn_ArticleTrain> self(this);
    QPointer<DlgEn_ArticleLesson> dialog = FormInstance<DlgEn_ArticleLesson>();
    dialog->Show(Modal, this);
    if (!self || !IsLoaded(this) || !dialog)
        return;
    const int nRetVal = dialog->m_nRetVal;
    const QString strFileName = dialog->m_strFileName;
    const QString strMessage = dialog->m_strMessage;
    if (IsLoaded(dialog.data()))
        Unload(dialog.data());
    if (nRetVal != 1)
        return;
    if (!InitArticleData(strFileName)) {
        ShowLoadFailure();
        return;
    }
    // Stored only once the text has loaded, so a failed choice does not reach the settings file
    // when SaveArticleTrainResult runs.
    m_strArticleFile = strFileName;
    m_strArticleMsg = strMessage;
    RestartArticleTrain();
}

void frmEn_ArticleTrain::BtnSetting_Click()
{
    Clock.Stop();
    QPointer<frmEn_ArticleTrain> self(this);
    QPointer<DlgEn_ArticleTrainSetting> dialog = FormInstance<DlgEn_ArticleTrainSetting>();
    dialog->SetTrainMode(m_nFormType);
    dialog->SetSoundEffect(m_nSoundEffect);
    dialog->Show(Modal, this);
    if (!self || !IsLoaded(this) || !dialog)
        return;
    const int nRetVal = dialog->m_nRetVal;
    const int nMode = dialog->m_nTrainMode;
    const int nSound = dialog->m_nRetSoundEffect;
    if (IsLoaded(dialog.data()))
        Unload(dialog.data());
    if (nRetVal != 1)
        return;
    // Needs the old value and the new one, so it is called before the old one is overwritten.
    KeepChosenEnglishSound(m_nSoundEffect, nSound);
    m_nSoundEffect = nSound;
    // The labels keep what the drill showed when the dialog opened; the clock stays stopped.
    const QString time = labTime.text();
    const QString speed = labSpeed.text();
    const QString veracity = labVeracity.text();
    // Asked for before the style changes, because the next line changes the drill's own
    // m_nFormType.
    const int resume = Drill.ResumeIndex();
    m_nFormType = ArticleFormType(nMode);
    MutableConfig().nFormType = m_nFormType;
    // From here the page is rebuilt even when only the sound was changed. Layout comes before
    // ResumeAt, which fits the rows to the width of the new boxes, and the label texts go back
    // after InitForm and FillBoxes.
    InitForm();
    HideUnusedLabels();
    LayoutArticleArea1024();
    Drill.ResumeAt(resume, m_nFormType, Measure(), LineWidth());
    FillBoxes();
    labTime.setText(time);
    labSpeed.setText(speed);
    labVeracity.setText(veracity);
    RefreshWindow();
    Show(Modeless, FormInstance<Frm_Main>());
    FocusInputBox();
}

// ---- leaving -------------------------------------------------------------------------------

void frmEn_ArticleTrain::SaveArticleTrainResult()
{
    // The record is stored first because it does not depend on a settings file; without one only
    // the settings are skipped.
    StoreTrainingRecord(0, static_cast<float>(Drill.m_fSpeed), static_cast<float>(Drill.m_fVeracity),
                        QStringLiteral(" Text Training ") + m_strArticleMsg);
    const QString file = CurrentUserSettingsFile();
    if (file.isEmpty())
        return;
    const QString english = QStringLiteral("English");
    ProfileWriteString(file, english, QStringLiteral("ArticleTrain_FileName"), m_strArticleFile);
    ProfileWriteString(file, english, QStringLiteral("ArticleTrain_ArticleMsg"), m_strArticleMsg);
    ProfileWriteString(file, english, QStringLiteral("ArticleTrain_Index"), QString::number(Drill.GetTypedWordCount()));
    ProfileWriteString(file, english, QStringLiteral("ArticleTrain_FormType"), QString::number(m_nFormType));
    ProfileWriteString(file, QStringLiteral("Main"), QStringLiteral("EnSound"), QString::number(m_nSoundEffect));
}
