#include "placement/DlgUr_IfBeginTest.h"

#include "frame/Globals.h"
#include "frame/skinservices.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/skin.h"
#include "users/IUserRecord.h"

#include <algorithm>

namespace {

const int kClientWidth = 320;
const int kClientHeight = 230;

} // namespace

DlgUr_IfBeginTest::DlgUr_IfBeginTest()
    : LabInfo(this), Frame1(this), Option1(&Frame1), Option2(&Frame1), Chk_AlwaysTest(this), XBtn_Yes(this),
      XBtn_No(this)
{
    resize(kClientWidth, kClientHeight);
    setFont(MakeFont(QStringLiteral("宋体"), 9));
    LabInfo.setGeometry(26, 34, 273, 35);
    LabInfo.setWordWrap(true);
    LabInfo.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Frame1.setGeometry(26, 80, 265, 65);
    Option1.setGeometry(14, 20, 195, 13);
    Option2.setGeometry(14, 40, 195, 13);
    Option2.setVisible(false);
    Chk_AlwaysTest.setGeometry(26, 158, 265, 17);
    XBtn_Yes.move(XBtn_Yes.x(), 186);

    XBtn_Yes.Click = [this] { XBtn_Yes_Click(); };
    XBtn_No.Click = [this] { XBtn_No_Click(); };
    connect(&Chk_AlwaysTest, &QCheckBox::toggled, this, [this] { Chk_AlwaysTest_Click(); });
}

void DlgUr_IfBeginTest::Form_Load()
{
    LoadButtonSkins();
    SkinDialog(*this, QStringLiteral("Typing Speed Test"));
    LabInfo.setText(QStringLiteral(
        "Test for typing speed first, then it will give you some suggestions at the beginning of training."));
    // A face standing in for the design's (no Chinese face installed) can be wider and wrap the
    // text to a third line: the label then grows down towards the frame rather than cut it off.
    const int needed = LabInfo.heightForWidth(LabInfo.width());
    if (needed > LabInfo.height())
        LabInfo.resize(LabInfo.width(), std::min(needed, Frame1.y() - LabInfo.y()));
    Frame1.setTitle(QStringLiteral("Test for"));
    Option1.setText(QStringLiteral("English-typing speed"));
    Option2.setText(QStringLiteral("Chinease-typing speed"));
    Chk_AlwaysTest.setText(QStringLiteral("Don't display this dialog next time."));
    Option1.setChecked(true);
    Option1.setFocus();
}

void DlgUr_IfBeginTest::LoadButtonSkins()
{
    const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
    const int W = width();
    XBtn_Yes.resize(SkinBitmapWidth(skin, QStringLiteral("BTN_YES")) / 4, SkinBitmapHeight(skin, QStringLiteral("BTN_YES")));
    // Equal margins on both sides, the gap between the buttons the same again.
    const double yesLeft = (W - 2.0 * XBtn_Yes.Width()) / 3.0;
    XBtn_Yes.SetLeft(qRound(yesLeft));
    XBtn_Yes.SetButton(skin, QStringLiteral("BTN_YES"));
    XBtn_No.resize(SkinBitmapWidth(skin, QStringLiteral("BTN_NO")) / 4, SkinBitmapHeight(skin, QStringLiteral("BTN_NO")));
    XBtn_No.move(qRound(W - yesLeft - XBtn_No.Width()), XBtn_Yes.Top());
    XBtn_No.SetButton(skin, QStringLiteral("BTN_NO"));
    FreeSkinLibrary(skin);
}

void DlgUr_IfBeginTest::XBtn_Yes_Click()
{
    m_bEnglishTest = Option1.isChecked();
    m_nResultVal = 6;
    Unload(this);
}

void DlgUr_IfBeginTest::XBtn_No_Click()
{
    m_nResultVal = 7;
    Unload(this);
}

void DlgUr_IfBeginTest::XBtn_Sys_Close_Click()
{
    m_nResultVal = 7;
    Unload(this);
}

void DlgUr_IfBeginTest::Chk_AlwaysTest_Click()
{
    // Only checking writes: the offer is then off until the personal records window turns it
    // on again, even when the box is unchecked before the dialog closes.
    if (!Chk_AlwaysTest.isChecked())
        return;
    IUserRecord record;
    record.CurrentUser(g_strUserName);
    record.IfBeginTest(false);
}
