#pragma once
// The placement-test offer, shown after a login while the user's placement-test flag is set and
// when the personal records window asks for a new placement test. The caller shows it modally
// without an owner and reads the two result fields after the display has returned; the dialog
// unloads itself on every answer.
#include "frame/SkinnedDialog.h"
#include "platform/XBmpStyleButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <cstdint>

class DlgUr_IfBeginTest : public SkinnedDialog {
    Q_OBJECT
public:
    DlgUr_IfBeginTest();

    // 6 Yes, 7 No and every other way out.
    std::int16_t m_nResultVal = 7;
    // Set on Yes: true for the English test.
    bool m_bEnglishTest = true;

    QLabel LabInfo;
    QGroupBox Frame1;
    QRadioButton Option1;
    // Only the English test is offered for now: the Chinese choice is kept but not shown.
    QRadioButton Option2;
    QCheckBox Chk_AlwaysTest;
    XBmpStyleButton XBtn_Yes;
    XBmpStyleButton XBtn_No;

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { XBtn_Yes_Click(); }
    void CancelButton_Click() override { XBtn_No_Click(); }
    void XBtn_Sys_Close_Click() override;

private:
    void LoadButtonSkins();
    void XBtn_Yes_Click();
    void XBtn_No_Click();
    void Chk_AlwaysTest_Click();
};
