#include "SkinnedDialog.h"

#include "platform/keys.h"

SkinnedDialog::SkinnedDialog() : ImgTitleBar(this), XBtn_Sys_Close(this)
{
    ImgTitleBar.setObjectName(QStringLiteral("ImgTitleBar"));
    XBtn_Sys_Close.setObjectName(QStringLiteral("XBtn_Sys_Close"));
    DragByTitle(&ImgTitleBar);
    XBtn_Sys_Close.Click = [this] { XBtn_Sys_Close_Click(); };
}

void SkinnedDialog::Form_KeyDown(int& KeyCode, int Shift)
{
    // The handler never changes KeyCode: the focused control still sees the key.
    if (KeyCode == Vk::Return)
        DefaultButton_Click();
    else if (KeyCode == Vk::Escape || (KeyCode == Vk::F4 && (Shift & AltMask)))
        CancelButton_Click();
}
