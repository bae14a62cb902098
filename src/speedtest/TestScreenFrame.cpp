/*
 * Builds the fixed parts of a test screen around one design-area origin. InitScreenMode has to run
 * first: it sets the size, origin and skin path that InitForm needs to paint the background, skin
 * and place the controls and shape the tabs. The hooks are asked along the way, so a derived
 * window steers the layout by its answers. PaintScreen later repeats the painting alone from the
 * stored points and title.
 */
#include "TestScreenFrame.h"

#include "drills/frame/DrillWindow.h"
#include "drills/frame/drillgeometry.h"
#include "frame/Globals.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/skin.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>

namespace {

// Six x offsets from the origin per tab; the y values are T, T, T + 20, T + 40, T + 40, T + 20.
using TabXs = std::array<int, 6>;
// The third tab is the same in both tables and starts, at 462 to 488, left of where the second
// ends, so their shapes overlap; TabAt settles which one counts.
constexpr std::array<TabXs, 3> kScreenTextWide = {{{0, 375, 390, 410, 0, 0},
                                                   {410, 626, 640, 660, 410, 410},
                                                   {488, 700, 708, 716, 462, 470}}};
constexpr std::array<TabXs, 3> kPrintedTextWide = {{{0, 185, 200, 210, 0, 0},
                                                    {215, 570, 585, 600, 215, 215},
                                                    {488, 700, 708, 716, 462, 470}}};

} // namespace

// The controls are members and Qt children alike: being destroyed before the base widget, they
// leave its child list in time and are not deleted twice. The hooks are pure virtual and cannot be
// called from here, so layout waits for InitForm.
TestScreenFrame::TestScreenFrame()
    : BtnPause(this), BtnStop(this), BtnSave(this), BtnScore(this), BtnSelectLesson(this), BtnSetting(this),
      BtnOver(this), BtnReturn(this), BtnHelp(this), btnMiniMize(this), BtnClose(this), labTime(this),
      labSpeed(this), labVeracity(this), picProgress(this)
{
    // The buttons are for the mouse: a key typed in the test must never press one.
    for (QWidget* button : std::initializer_list<QWidget*>{&BtnPause, &BtnStop, &BtnSave, &BtnScore, &BtnSelectLesson,
                                                          &BtnSetting, &BtnOver, &BtnReturn, &BtnHelp, &btnMiniMize,
                                                          &BtnClose})
        button->setFocusPolicy(Qt::NoFocus);
    BtnPause.setObjectName(QStringLiteral("BtnPause"));
    BtnStop.setObjectName(QStringLiteral("BtnStop"));
    BtnSave.setObjectName(QStringLiteral("BtnSave"));
    BtnScore.setObjectName(QStringLiteral("BtnScore"));
    BtnSelectLesson.setObjectName(QStringLiteral("BtnSelectLesson"));
    BtnSetting.setObjectName(QStringLiteral("BtnSetting"));
    BtnOver.setObjectName(QStringLiteral("BtnOver"));
    BtnReturn.setObjectName(QStringLiteral("BtnReturn"));
}

TestScreenFrame::~TestScreenFrame() = default;

// SizeFirstRows comes last so that an override finds the geometry and status row already set.
void TestScreenFrame::InitScreenMode()
{
    const DrillGeometry g = ComputeDrillGeometry(g_rcScreen);
    m_nScreenWidth = g.ScreenWidth;
    m_nScreenHeight = g.ScreenHeight;
    m_nScreenMode = 2;
    m_nOriginX = g.OriginX;
    m_nOriginY = g.OriginY;
    m_strSkinPath = SkinLibraryPath();
    m_nStatusRow = 90;
    SizeFirstRows();
}

// The order matters: the screen number picks the layout points, the points are needed by the skin
// painting, and the buttons get their size from their skins before LayoutFrame1024, which just
// moves them.
void TestScreenFrame::InitForm()
{
    m_nFormType = ScreenFormType();
    SetKeyPreview(true);
    Image().SetOn(true);
    CoverScreen(QRect(ScreenLeft(), ScreenTop(), m_nScreenWidth, m_nScreenHeight));
    Image().EnsureSize();
    InitLayoutPoints();
    Image().Discard();
    DrawScreenSkin(m_nFormType, m_nScreenMode, Image(), picProgress, m_aPos);
    m_strTitle = QStringLiteral("Speed Test \\ ") + ScreenTitle();
    DrawFormTitle(m_nScreenMode, *this, m_strTitle);
    setWindowTitle(m_strTitle);
    DrawFormFrame(*this);
    Image().Refresh();
    LoadButtonSkins();
    LayoutFrame1024();
    CreateTabRegions1024();
}

void TestScreenFrame::PaintScreen()
{
    Image().Discard();
    DrawScreenSkin(m_nFormType, m_nScreenMode, Image(), picProgress, m_aPos);
    DrawFormTitle(m_nScreenMode, *this, m_strTitle);
    DrawFormFrame(*this);
    Image().Refresh();
}

void TestScreenFrame::InitLayoutPoints()
{
    const int OX = m_nOriginX;
    const int OY = m_nOriginY;
    const int S = m_nStatusRow;
    // Clearing first leaves the points a screen does not use at their default, as 3 and 5 are on
    // both layouts and 6 to 8 are on screen 20.
    for (LayoutPoint& p : m_aPos)
        p = {};
    m_aPos[0] = {OX, OY};
    m_aPos[1] = {OX, OY + 43};
    if (m_nFormType == 20) {
        m_aPos[2] = {OX + 584, OY + S + 6};
        m_aPos[4] = {OX + 770, OY + S + 6};
    } else {
        m_aPos[2] = {OX + 80, OY + S + 6};
        m_aPos[4] = {OX + 280, OY + S + 6};
        m_aPos[6] = {OX + 472, OY + S + 6};
        m_aPos[7] = {OX + 568, OY + S + 18};
        m_aPos[8] = {OX + 748, OY + S + 6};
    }
}

void TestScreenFrame::DrawScreenSkin(int nFormType, int nMode, KeptImage& hDC, PictureBox& pic,
                                     const LayoutPoint aPos[kLayoutPoints])
{
    PaintTrainingBackground(nFormType, nMode, hDC, pic, aPos, nFormType != 20);
}

void TestScreenFrame::LoadButtonSkins()
{
    const SkinScope skin(m_strSkinPath);
    // The strip holds the button's faces side by side, so a strip 400 wide with 4 frames makes a
    // button 100 wide. Four frames go through SetButton; any other count has to be passed to
    // SetButtonEx.
    const auto skinButton = [&](XBmpStyleButton& button, const char* name, int frames) {
        const QString strName = QString::fromLatin1(name);
        const QImage strip = skin.Bitmap(strName);
        const int w = frames > 0 ? strip.width() / frames : 0;
        // The irregular buttons take their outline from a face of the size they already have.
        button.resize(w, strip.height());
        if (frames == 4)
            button.SetButton(skin.Handle(), strName);
        else
            button.SetButtonEx(skin.Handle(), strName, frames);
        // Sized again so that the button ends at one face's size whatever setting the skin did to
        // it.
        button.resize(w, strip.height());
    };
    skinButton(BtnScore, "BTN_SCORE", 4);
    skinButton(BtnPause, "BTN_PAUSE", 5);
    skinButton(BtnStop, "BTN_FINISH", 5);
    skinButton(BtnSave, "BTN_SAVE", 5);
    skinButton(BtnSelectLesson, "BTN_SELECTLESSON", 4);
    skinButton(BtnSetting, "BTN_OPERATION", 4);
    skinButton(BtnOver, "BTN_FINISHTEST", 4);
    skinButton(BtnReturn, "BTN_BACK", 4);
    skinButton(BtnHelp, "BTN_HELP", 4);
    skinButton(btnMiniMize, "BTN_MIN", 4);
    skinButton(BtnClose, "BTN_CLOSE", 4);
}

void TestScreenFrame::LayoutFrame1024()
{
    const int W = m_nScreenWidth;
    const int OX = m_nOriginX;
    const int OY = m_nOriginY;
    const int S = m_nStatusRow;
    const bool printed = ShowsPrintedButtons();
    BtnPause.move(OX + 73, OY + 95);
    BtnStop.move(OX + 217, OY + 95);
    BtnSave.move(OX + 361, OY + 95);
    BtnPause.setVisible(printed);
    BtnStop.setVisible(printed);
    BtnSave.setVisible(printed);
    BtnScore.move(OX + 615, OY + 50);
    BtnSelectLesson.move(OX + 725, OY + 50);
    BtnSetting.move(OX + 835, OY + 50);
    // These three are measured from the window's right and top edges, not the origin: at a width
    // of 1024 they stand at 874, 924 and 974.
    BtnHelp.move(W - 150, 3);
    btnMiniMize.move(W - 100, 3);
    BtnClose.move(W - 50, 3);
    BtnReturn.move(OX + 830, OY + 655);
    BtnOver.move(OX + 700, OY + 655);

    const bool wide = m_nFormType == 20;
    SetupStatusLabel(labTime, OX + (wide ? 680 : 165), OY + S + 14, QString(), Qt::AlignHCenter);
    SetupStatusLabel(labSpeed, OX + (wide ? 865 : 370), OY + S + 14, QString(), Qt::AlignHCenter);
    SetupStatusLabel(labVeracity, OX + 830, OY + S + 13, QString(), Qt::AlignHCenter);
    ShowStatusAtStart();
    // Screen 20 hides the rate even if the hook asks for it, since its time and speed labels move
    // right into that part of the row.
    labVeracity.setVisible(ShowsVeracity() && !wide);
}

void TestScreenFrame::ShowStatusAtStart()
{
    labTime.setText(QStringLiteral("0:00:00"));
    labSpeed.setText(QStringLiteral("0 WPM"));
    labVeracity.setText(QStringLiteral("0 %"));
}

// The check compares the shape alone, not the origin. After the origin changes, DeleteTabRegions
// must be called first, or the old regions stay in place.
void TestScreenFrame::CreateTabRegions1024()
{
    const bool printedWide = WantsPrintedTabWide();
    if (m_bTabsCreated && printedWide == m_bPrintedWide)
        return;
    const auto& shapes = printedWide ? kPrintedTextWide : kScreenTextWide;
    const int OX = m_nOriginX;
    const int OY = m_nOriginY;
    // Paired with the x offsets in order: at origin 0 the wide first tab runs (0,0), (375,0),
    // (390,20), (410,40), (0,40), (0,20), a straight left side and a slanted right one.
    const int ys[6] = {OY, OY, OY + 20, OY + 40, OY + 40, OY + 20};
    for (size_t k = 0; k < 3; ++k) {
        QPolygon points;
        for (size_t i = 0; i < 6; ++i)
            points << QPoint(OX + shapes[k][i], ys[i]);
        m_hTabRgn[k] = PolygonRegion(points);
    }
    m_bTabsCreated = true;
    m_bPrintedWide = printedWide;
}

// Clearing the flag makes the next CreateTabRegions1024 build again even when the wanted shape is
// unchanged.
void TestScreenFrame::DeleteTabRegions()
{
    for (PolygonRegion& r : m_hTabRgn)
        r = PolygonRegion();
    m_bTabsCreated = false;
}

// The ascending search decides overlaps: at origin 0 the point (500, 10) lies in tabs 1 and 2 in
// either shape, and 1 is returned.
int TestScreenFrame::TabAt(double x, double y) const
{
    for (int k = 0; k < 3; ++k)
        if (m_hTabRgn[static_cast<size_t>(k)].Contains(x, y))
            return k;
    return -1;
}

long TestScreenFrame::MaxColsOf(const QWidget& row)
{
    // A row 805 wide with an "a" of 8 gives 100 columns, the remainder being dropped. A zero
    // advance or a row narrower than one "a" still gives 1, so callers never get a column count of
    // 0.
    const int a = QFontMetrics(row.font()).horizontalAdvance(QLatin1Char('a'));
    return std::max(1L, a > 0 ? static_cast<long>(row.width() / a) : 1L);
}
