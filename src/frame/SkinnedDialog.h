#pragma once
// The base of every skinned dialog: a borderless form with the title image `ImgTitleBar` that
// drags it and the close button `XBtn_Sys_Close`, both laid out by SkinDialog, and the dialog
// keys every such dialog shares: Enter presses the default button, Esc and Alt+F4 the cancel
// button; F4 alone does nothing. The keys reach the dialog whichever control has the focus.
// The close button is for the mouse, as a title bar's is; the keyboard starts on the dialog's
// first control, or on the checked option of its first group of options, and Tab or Shift+Tab
// into any group of options lands on its checked option.
#include "platform/XBmpStyleButton.h"
#include "platform/form.h"

class SkinnedDialog : public Form {
    Q_OBJECT
public:
    SkinnedDialog();

    QWidget ImgTitleBar;
    XBmpStyleButton XBtn_Sys_Close;

protected:
    // What Enter and Esc (or Alt+F4) press; each dialog names its own buttons' handlers.
    virtual void DefaultButton_Click() = 0;
    virtual void CancelButton_Click() = 0;
    // The close button; most dialogs treat it as their cancel button.
    virtual void XBtn_Sys_Close_Click() { CancelButton_Click(); }

    // The dialog keys. Dialogs with keys of their own override this and call it first.
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};
