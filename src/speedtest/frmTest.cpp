#include "frmTest.h"

#include "frame/Globals.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/skin.h"

#include <algorithm>

namespace {

// The form that owns the training windows: the main window.
void ShowOwner(Form& window)
{
    if (Form* owner = window.Owner())
        owner->Show(Modeless, nullptr);
}

} // namespace

QString frmTest::DefaultTestFile() { return g_strAppPath + QStringLiteral("Data\\English\\E_General\\lunch.txt"); }

frmTest::frmTest() : RTxtOriginal(this), PicProgress(this), XBtn_Sys_Close(this), XBtn_Sys_Min(this)
{
    XBtn_Sys_Close.Click = [this] { XBtn_Sys_Close_Click(); };
    XBtn_Sys_Min.Click = [this] { XBtn_Sys_Min_Click(); };
    RTxtOriginal.setReadOnly(true);
    RTxtOriginal.setFrameShape(QFrame::NoFrame);
    RTxtOriginal.setFocusPolicy(Qt::NoFocus);
}

void frmTest::Form_Load()
{
    Caption = QStringLiteral("Speed Test");
    LayoutTestWindow();
    LoadTestText();
}

void frmTest::LayoutTestWindow()
{
    const int W = g_rcScreen.Right - g_rcScreen.Left;
    const int H = g_rcScreen.Bottom - g_rcScreen.Top;
    setGeometry(0, 0, W, H);
    const int L = (W - 994) / 2;
    const int T = std::max(41, (H - 704) / 2 + 18);

    // The page label and panel of the screen-text test, and the status row along the panel's foot.
    const int statusY = T + 43 + 661 - 44;
    m_aPos[0] = {L, T};
    m_aPos[1] = {L, T + 43};
    m_aPos[2] = {L + 30, statusY};
    m_aPos[4] = {L + 270, statusY};
    m_aPos[6] = {L + 510, statusY};
    m_aPos[7] = {L + 612, statusY + 9};
    m_aPos[8] = {L + 820, statusY};

    const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
    const int bw = SkinBitmapWidth(skin, QStringLiteral("BTN_CLOSE")) / 4;
    const int bh = SkinBitmapHeight(skin, QStringLiteral("BTN_CLOSE"));
    XBtn_Sys_Close.setGeometry(W - 55, 3, bw, bh);
    XBtn_Sys_Min.setGeometry(W - 105, 3, bw, bh);
    XBtn_Sys_Close.SetButton(skin, QStringLiteral("BTN_CLOSE"));
    XBtn_Sys_Min.SetButton(skin, QStringLiteral("BTN_MIN"));
    FreeSkinLibrary(skin);

    RTxtOriginal.setGeometry(L + 40, T + 43 + 40, 994 - 80, 661 - 130);
    RTxtOriginal.setFont(MakeFont(QStringLiteral("Arial"), g_nEnFontSize1024));
}

void frmTest::PaintTestWindow()
{
    PaintTrainingBackground(17, 2, Image(), PicProgress, m_aPos);
    DrawProgressBar(PicProgress, 0);
    DrawFormTitle(2, *this, Caption);
    DrawFormFrame(*this);
    Image().Refresh();
}

void frmTest::LoadTestText()
{
    if (m_strFileName.isEmpty())
        m_strFileName = DefaultTestFile();
    // An unreadable text leaves the window idle, without a message.
    const auto bytes = ReadWholeFile(m_strFileName);
    RTxtOriginal.setPlainText(bytes ? FromAnsi(*bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
}

void frmTest::Form_Activate()
{
    Image().Discard();
    PaintTestWindow();
}

void frmTest::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == Vk::F4 && (Shift & AltMask)) {
        KeyCode = 0;
        XBtn_Sys_Close_Click();
    }
}

void frmTest::XBtn_Sys_Close_Click()
{
    RunCloseRoutine();
    ShowOwner(*this);
    Unload(this);
}

void frmTest::XBtn_Sys_Min_Click()
{
    if (Form* owner = Owner())
        owner->Minimize();
}
