/*
 * Builds and runs the full-screen window a drill stands on: lays out the page, paints it, repaints
 * it on activation, and saves and leaves through hooks the drill overrides. Loading fixes the
 * origin (L, T) first, since layout points, status labels, keyboard and tab regions are placed
 * from it; then it paints while hidden, shows the window and hands over to InitDrill(). The values
 * in m_config drive both the first paint and the later repaints, so the two agree. Close, Return,
 * Alt+F4 and a switch of tab run CloseDrill() before Unload(), while the drill's state is still
 * there to save.
 */
#include "DrillWindow.h"

#include "drillgeometry.h"
#include "drillmodules.h"

#include "frame/Frm_Main.h"
#include "frame/Globals.h"
#include "frame/savefailures.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/skin.h"

#include <QMouseEvent>

// The names are what a drill passes to CommandButton(), so a changed name here must change there
// too. The numbers count from OriginX: with an origin of 128 the first button stands at x = 728.
std::vector<CommandButtonSpec> LongCommandRow()
{
    return {{QStringLiteral("BtnSelectLesson"), QStringLiteral("BTN_SELECTLESSON"), 600},
            {QStringLiteral("btnToNumpad"), QStringLiteral("BTN_KEYBOARD_NUMBER"), 720},
            {QStringLiteral("BtnSetting"), QStringLiteral("BTN_OPERATION"), 840}};
}

std::vector<CommandButtonSpec> ShortCommandRow(const QString& strSecondName, const QString& strSecondBitmap)
{
    return {{QStringLiteral("BtnSelectLesson"), QStringLiteral("BTN_SELECTLESSON"), 680},
            {strSecondName, strSecondBitmap, 830}};
}

// The config argument is moved into m_config, so the body must read m_config alone. Nothing is
// placed or painted here: sizes and skins wait for Form_Load(), which leaves a derived window time
// to change its configuration.
DrillWindow::DrillWindow(DrillFrameConfig config)
    : BtnHelp(this), btnMiniMize(this), BtnClose(this), BtnReturn(this), labLessonMsg(this), labTime(this),
      labSpeed(this), labVeracity(this), labPromptMsg(this), picProgress(this), Timer1(this),
      m_config(std::move(config))
{
    BtnHelp.setObjectName(QStringLiteral("BtnHelp"));
    btnMiniMize.setObjectName(QStringLiteral("btnMiniMize"));
    BtnClose.setObjectName(QStringLiteral("BtnClose"));
    BtnReturn.setObjectName(QStringLiteral("BtnReturn"));
    picProgress.setObjectName(QStringLiteral("picProgress"));
    for (const CommandButtonSpec& button : m_config.commands) {
        m_commands.push_back(std::make_unique<XBmpStyleButton>(this));
        m_commands.back()->setObjectName(button.strName);
    }

    // The boards and the finger picture belong to the window as their Qt parent. A pointer that
    // stays null means the window has no such piece, and LayoutKeyboard1024() tests for that.
    if (m_config.keyboard == DrillFrameConfig::Keyboard::Standard)
        CXKeyBoard1 = new CXKeyBoard(this);
    else if (m_config.keyboard == DrillFrameConfig::Keyboard::NumberPad)
        XNumBoard1 = new XNumBoard(this);
    if (m_config.keyboard != DrillFrameConfig::Keyboard::None)
        picActivateFinger = new PictureBox(this);

    // The buttons are for the mouse: a key typed in the drill must never press one.
    for (QWidget* button : std::initializer_list<QWidget*>{&BtnHelp, &btnMiniMize, &BtnClose, &BtnReturn})
        button->setFocusPolicy(Qt::NoFocus);
    for (const auto& button : m_commands)
        button->setFocusPolicy(Qt::NoFocus);

    BtnHelp.Click = [this] { BtnHelp_Click(); };
    btnMiniMize.Click = [this] { btnMiniMize_Click(); };
    BtnClose.Click = [this] { BtnClose_Click(); };
    BtnReturn.Click = [this] { BtnReturn_Click(); };
    Timer1.SetInterval(500);
    // The handler calls the virtual Timer1_Timer(), so each tick reaches the drill's override.
    Timer1.SetHandler([this] { Timer1_Timer(); });
}

DrillWindow::~DrillWindow() = default;

// Derived windows call this while initialising their own members, which works because the base
// constructor has already made the configured buttons. The reference stays valid when m_commands
// grows, since the vector moves only the pointers and not the buttons. Of two buttons with one
// name the first is returned.
XBmpStyleButton& DrillWindow::CommandButton(const QString& strName)
{
    for (const auto& button : m_commands)
        if (button->objectName() == strName)
            return *button;
    // A name the configuration does not hold gets a button that is never laid out or shown,
    // so a window that wires it does no harm.
    m_commands.push_back(std::make_unique<XBmpStyleButton>(this));
    m_commands.back()->setObjectName(strName);
    m_commands.back()->setFocusPolicy(Qt::NoFocus);
    m_commands.back()->hide();
    return *m_commands.back();
}

// ---- opening -------------------------------------------------------------------------------

void DrillWindow::Form_Load()
{
    InitScreenMode();
    InitForm();
    BeforeShow();
    Show(Modeless, FormInstance<Frm_Main>());
    // Showing can run activation code and the drill's AfterActivate(), so the window may be
    // unloaded by the time Show returns; InitDrill() must not start a lesson on it then.
    if (!IsLoaded(this))
        return;
    InitDrill();
}

void DrillWindow::InitScreenMode()
{
    const DrillGeometry g = ComputeDrillGeometry(g_rcScreen);
    ScreenMode = g.ScreenMode;
    ScreenWidth = g.ScreenWidth;
    ScreenHeight = g.ScreenHeight;
    OriginX = g.OriginX;
    OriginY = g.OriginY;
    StatusRowOffset = static_cast<std::int16_t>(m_config.nStatusRowOffset);
    SkinPath = g_strAppPath + QStringLiteral("Bitmap\\1024_CH.DLL");
    m_heldSkin.reset();
    // SkinPath has to be set before this line, because the held skin is opened from it.
    m_heldSkin.emplace(SkinPath);
    // Without a hands picture these fields keep their zeros, so a window that draws key caps needs
    // bHands set.
    if (m_config.bHands) {
        PromptTop = static_cast<std::int16_t>(OriginY + 110);
        PromptCenterX = static_cast<std::int16_t>(ScreenWidth / 2);
        PromptPitch = 70;
        PromptLetterX = 18;
        PromptLetterY = 5;
        KeyFontSize = static_cast<std::int16_t>(g_nKeyFontSize1024);
        HandX = OriginX + m_config.nHandLeft;
        HandY = OriginY + m_config.nHandTop;
        HandCropX = m_config.nHandCropX;
    }
}

void DrillWindow::InitForm()
{
    SetKeyPreview(true);
    Image().SetOn(true);
    CoverScreen(QRect(::ScreenLeft(), ::ScreenTop(), ScreenWidth, ScreenHeight));
    Image().EnsureSize();

    // The points need the origin from InitScreenMode() and must be filled before the background is
    // painted, which takes them as its argument. The hands come after the background, or it would
    // cover them.
    InitLayoutPoints();
    PaintTrainingBackground(m_config.nFormType, ScreenMode, Image(), picProgress, LayoutPoint);
    PaintHands();
    DrawFormFrame(*this);
    // Later repaints draw m_strTitle, not the configuration's title, so a change to
    // m_config.strTitle after this line does not show.
    m_strTitle = m_config.strTitle;
    DrawFormTitle(ScreenMode, *this, m_strTitle);
    setWindowTitle(m_strTitle);
    LoadButtonSkins();
    LayoutFrame1024();
    LayoutKeyboard1024();
    CreateTabRegions1024();
}

void DrillWindow::InitLayoutPoints()
{
    const int L = OriginX;
    const int T = OriginY;
    const int S = StatusRowOffset;
    // Clearing first leaves the indexes not set below, such as 3 and 5, at (0, 0). With T = 0 and
    // S = 192 the status row's points lie at y = 198, and the labels of LayoutFrame1024() at 205.
    for (::LayoutPoint& p : LayoutPoint)
        p = {};
    LayoutPoint[0] = {L, T};
    LayoutPoint[1] = {L, T + m_config.nPanelTop};
    LayoutPoint[2] = {L + m_config.nTimeIconX, T + S + 6};
    LayoutPoint[4] = {L + 280, T + S + 6};
    LayoutPoint[6] = {L + 472, T + S + 6};
    LayoutPoint[7] = {L + 568, T + S + 18};
    LayoutPoint[8] = {L + 748, T + S + 6};
}

void DrillWindow::LoadButtonSkins()
{
    const SkinHandle skin = LoadSkinLibrary(SkinPath);
    const auto skinButton = [&](XBmpStyleButton& button, const QString& name) {
        const int w = SkinBitmapWidth(skin, name);
        const int h = SkinBitmapHeight(skin, name);
        button.SetButton(skin, name);
        // The button is a quarter as wide as its bitmap: 320 x 24 gives a button of 80 x 24.
        button.resize(w / 4, h);
    };
    // Index i pairs a configured command with its button. This holds because the constructor makes
    // the buttons in the configuration's order and CommandButton() only appends after them; a
    // command added to m_config after construction would have no button here.
    for (size_t i = 0; i < m_config.commands.size(); ++i)
        skinButton(*m_commands[i], m_config.commands[i].strBitmap);
    skinButton(BtnReturn, QStringLiteral("BTN_BACK"));
    skinButton(BtnHelp, QStringLiteral("BTN_HELP"));
    skinButton(btnMiniMize, QStringLiteral("BTN_MIN"));
    skinButton(BtnClose, QStringLiteral("BTN_CLOSE"));
    FreeSkinLibrary(skin);
}

void SetupStatusLabel(QLabel& label, int x, int y, const QString& strText, Qt::Alignment align)
{
    label.setGeometry(x, y, 66, 22);
    // What a label shows comes from lesson and text files too: a title holding "<b>" or "&amp;"
    // is shown as it is written, never read as markup.
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(align | Qt::AlignVCenter);
    // The label paints no background of its own, so the window's painted page shows behind the
    // text.
    label.setAttribute(Qt::WA_TranslucentBackground);
    label.setFont(MakeFont(QStringLiteral("Arial"), g_nLabelFontSize1024));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(80, 80, 80));
    label.setPalette(palette);
    label.setText(strText);
}

void DrillWindow::LayoutFrame1024()
{
    const int W = ScreenWidth;
    const int L = OriginX;
    const int T = OriginY;
    const int S = StatusRowOffset;
    // The window buttons are measured from the right edge of the screen and the rest from the
    // origin. At a width of 1920 and the default offsets, Help stands at 1770, minimise at 1820
    // and close at 1870.
    BtnHelp.move(W - 150, 3);
    btnMiniMize.move(W - m_config.nMinimizeRight, m_config.nWindowButtonTop);
    BtnClose.move(W - m_config.nCloseRight, m_config.nWindowButtonTop);
    BtnHelp.setVisible(m_config.bHelpButton);
    BtnReturn.setVisible(m_config.bReturnButton);
    for (size_t i = 0; i < m_config.commands.size(); ++i)
        m_commands[i]->move(L + m_config.commands[i].nLeft, T + 55);
    BtnReturn.move(L + m_config.nReturnLeft, T + m_config.nReturnTop);

    SetupStatusLabel(labLessonMsg, L + 70, T + 60, QStringLiteral("Course"), Qt::AlignHCenter);
    // SetupStatusLabel() has just made the label 66 wide, so the wider size for lesson titles must
    // follow it.
    labLessonMsg.resize(470, 22);
    SetupStatusLabel(labTime, L + 164, T + S + 13, QStringLiteral("00:00:00"), Qt::AlignHCenter);
    SetupStatusLabel(labSpeed, L + 370, T + S + 13, m_config.strFirstSpeed, Qt::AlignHCenter);
    SetupStatusLabel(labVeracity, L + 830, T + S + 13, QStringLiteral("00%"), Qt::AlignHCenter);
    SetupStatusLabel(labPromptMsg, L + 50, T + 660, QString(), Qt::AlignLeft);
    SetPromptMsg(QStringLiteral("Input by the current key suggested"));
    labLessonMsg.setVisible(m_config.bLessonLabel);
    labPromptMsg.setVisible(m_config.bHintLine);
}

void DrillWindow::LayoutKeyboard1024()
{
    const int L = OriginX;
    const int T = OriginY;
    if (CXKeyBoard1) {
        CXKeyBoard1->setGeometry(L + m_config.nKeyboardLeft, T + m_config.nKeyboardTop, CXKeyBoard::kWidth,
                                 CXKeyBoard::kHeight);
        CXKeyBoard1->SetDisplayMode(m_config.nDisplayMode);
        CXKeyBoard1->SetLargeKeys(true);
    }
    if (XNumBoard1) {
        XNumBoard1->setGeometry(L + m_config.nKeyboardLeft, T + m_config.nKeyboardTop, XNumBoard::kWidth,
                                XNumBoard::kHeight);
        XNumBoard1->SetLargeKeys(true);
    }
    // No finger shows until the drill lights one.
    if (picActivateFinger)
        picActivateFinger->setGeometry(HandX, HandY, 0, 0);
}

void DrillWindow::CreateTabRegions1024() { m_tabs.Create(OriginX, OriginY, m_config.tabs, m_config.nOwnTab); }

void DrillWindow::SetPromptMsg(const QString& strText)
{
    labPromptMsg.setText(strText);
    // The width is measured after the text is set. A short or empty hint keeps 66 pixels, and a
    // longer one grows to its full width instead of being cut.
    labPromptMsg.resize(std::max(66, labPromptMsg.sizeHint().width()), 22);
}

// ---- painting ------------------------------------------------------------------------------

void DrillWindow::PaintHands()
{
    if (m_config.bHands)
        DrawHandClear();
}

void DrillWindow::DrawHandClear()
{
    const SkinHandle skin = LoadSkinLibrary(SkinPath);
    const QImage hands = LoadSkinBitmap(skin, QStringLiteral("HAND_CLEAR"));
    FreeSkinLibrary(skin);
    // A crop at or past the right edge would leave a width of zero or less to copy. A bitmap 800
    // wide with a crop of 300 copies its last 500 columns.
    if (hands.isNull() || HandCropX >= hands.width())
        return;
    Image().CopyRect(HandX, HandY, hands, HandCropX, 0, hands.width() - HandCropX, hands.height());
}

void DrillWindow::PaintBackground()
{
    PaintTrainingBackground(m_config.nFormType, ScreenMode, Image(), picProgress, LayoutPoint);
}

void DrillWindow::Form_Activate() { RefreshWindow(); }

void DrillWindow::RefreshWindow()
{
    // The kept image is rebuilt from the bottom up: the background goes first because hands, title
    // and frame are drawn over it.
    Image().Discard();
    PaintBackground();
    PaintHands();
    DrawFormTitle(ScreenMode, *this, m_strTitle);
    DrawFormFrame(*this);
    Image().Refresh();

    // Only the first activation resets the status. Coming back from a dialog must leave the time,
    // speed and accuracy of a running lesson alone, so it redraws just the progress bar.
    if (!FrameActivated) {
        ResetStatus();
        FrameActivated = true;
    } else {
        ShowProgress();
    }
    AfterActivate();
}

void DrillWindow::ResetStatus()
{
    ShowElapsedTime(labTime, 0);
    ShowSpeed(labSpeed, QStringLiteral("0"), m_config.bSpeedInKeys);
    ShowAccuracy(labVeracity, 0);
    ShowProgress();
}

void DrillWindow::ShowProgress()
{
    int nIndex = 0;
    int nCount = 0;
    GetProgress(nIndex, nCount);
    // The product is taken in long long so that a large index cannot overflow before the division,
    // which rounds down: 7 of 30 gives 23. A count of 0 skips the division and keeps the last
    // value.
    if (nCount != 0)
        Progress = static_cast<std::int16_t>(static_cast<long long>(nIndex) * 100 / nCount);
    DrawProgressBar(picProgress, Progress);
}

// ---- leaving -------------------------------------------------------------------------------

void DrillWindow::BtnClose_Click()
{
    // Saving comes before Unload, and nothing after Unload touches this window's members. Failed
    // saves are reported last, once the main window has been shown.
    CloseDrill();
    Unload(this);
    FormInstance<Frm_Main>()->Show(Modeless, nullptr);
    ReportFailedSaves();
}

void DrillWindow::BtnReturn_Click() { BtnClose_Click(); }

void DrillWindow::CloseBeforeLeaving()
{
    CloseDrill();
    // RunCloseRoutine() reads this flag, and nothing in the class lowers it again.
    m_bLeaving = true;
}

void DrillWindow::btnMiniMize_Click()
{
    // Only this button stops the clock; the hint line stays as it is.
    Clock.Stop();
    FormInstance<Frm_Main>()->Minimize();
}

void DrillWindow::BtnHelp_Click() { SendF1ToActiveWindow(); }

void DrillWindow::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        // The key is cleared before the close, so the caller sees it as used up.
        KeyCode = 0;
        BtnClose_Click();
    }
}

void DrillWindow::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The timer stops first, so no tick asks the drill to work while its parts are taken down.
    Timer1.SetEnabled(false);
    UnloadBeforeRegions();
    m_tabs.Delete();
    UnloadAfterRegions();
}

// ---- module tab strip ----------------------------------------------------------------------

void DrillWindow::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    m_tabs.Press(Button, X, Y);
}

void DrillWindow::Form_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    // A negative result means that the release chose no tab.
    const int k = m_tabs.Release(Button, X, Y);
    if (k >= 0)
        SwitchToTab(k);
}

void DrillWindow::SwitchToTab(int k)
{
    // A click on the window's own tab must not save and reload the running drill.
    if (k == m_config.nOwnTab)
        return;
    std::function<Form*(int)> open = m_config.openTab;
    if (!open) {
        // A module not built into the program opens nothing, and nothing is saved for it.
        if (k < 0 || k >= 4 || !EnglishModuleWindows()[static_cast<size_t>(k)])
            return;
        open = OpenEnglishModule;
    }
    CloseBeforeLeaving();
    // The target reads its settings in its load handler, after the save above.
    Form* target = open(k);
    // The target may have failed to open or been unloaded again during its load, so it is shown
    // only if it is still there. This window is unloaded in either case, its state being saved
    // already.
    if (target && IsLoaded(target))
        target->Show(Modeless, FormInstance<Frm_Main>());
    Unload(this);
    ReportFailedSaves();
}
