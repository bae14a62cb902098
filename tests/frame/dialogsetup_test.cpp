/*
 * Checks what SetUpSkinnedDialog gives a dialog that holds just two buttons: the title, the size
 * asked for, and the object names of the buttons passed to it.
 */
#include "frame/dialogsetup.h"
#include "platform/fonts.h"

#include <gtest/gtest.h>

namespace {

class BareDialog : public SkinnedDialog {
public:
    // Both buttons get the dialog as parent yet are members: they are destroyed before the QObject
    // base, which then has no child left to delete.
    BareDialog() : BtnOk(this), BtnCancel(this) {}
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

protected:
    void DefaultButton_Click() override {}
    void CancelButton_Click() override {}
};

} // namespace

TEST(DialogSetup, TitleSizeAndBothButtonsNamedForTheSkin)
{
    BareDialog d;
    SetUpSkinnedDialog(d, 370, 291, d.BtnOk, &d.BtnCancel);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Quillora"));
    EXPECT_EQ(d.size(), QSize(370, 291));
    EXPECT_EQ(d.BtnOk.objectName(), QStringLiteral("BtnOk"));
    EXPECT_EQ(d.BtnCancel.objectName(), QStringLiteral("BtnCancel"));
}

TEST(DialogSetup, OkAloneLeavesTheOtherButtonUnnamed)
{
    BareDialog d;
    // The second button is a pointer that may be left out.
    SetUpSkinnedDialog(d, 630, 390, d.BtnOk);
    EXPECT_EQ(d.size(), QSize(630, 390));
    EXPECT_EQ(d.BtnOk.objectName(), QStringLiteral("BtnOk"));
    EXPECT_TRUE(d.BtnCancel.objectName().isEmpty());
}

TEST(DialogSetup, TheControlsFont)
{
    // The face the dialogs were drawn in, as the platform maps it.
    EXPECT_EQ(SkinnedDialogFont(), MakeFont(QStringLiteral("宋体"), 9));
}
