#pragma once
// The settings dialog of the speed test and free input. It keeps no setting: the caller loads
// it, selects and enables what applies, shows it modally, reads the controls back when
// m_bDoModal is True, and unloads it. The dialog itself only keeps the minutes box enabled for
// the end by time, keeps the comparison options in line with "Display text", and labels the
// voice-speed slider.
#include "frame/SkinnedDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

class DlgTestSetting : public SkinnedDialog {
    Q_OBJECT
public:
    DlgTestSetting();

    bool m_bDoModal = false;  // True only when OK closed the dialog

    QGroupBox Frame1;
    QRadioButton optNewline[3];
    QGroupBox Frame3;
    QRadioButton optComp[3];
    QGroupBox Frame2;
    QRadioButton optOverType[2];
    QLineEdit txtTime;
    QLabel Label1;
    QLabel Label2;
    QSlider SliderSound;
    QCheckBox chkComp;
    QCheckBox chkSound;
    XBmpStyleButton BtnOk;
    XBmpStyleButton BtnCancel;

    // The checked option of a group: the last checked line-break option and the first checked
    // comparison option (0 when none is), the end option (-1 when none is).
    int NewlineChoice() const;
    int CompChoice() const;
    int OverTypeChoice() const;
    // Whole minutes of the minutes box: its leading number rounded, 0 when it holds none.
    int MinutesValue() const;

    void BtnOk_Click();
    void BtnCancel_Click() { XBtn_Sys_Close_Click(); }

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { BtnOk_Click(); }
    void CancelButton_Click() override { BtnCancel_Click(); }
    void XBtn_Sys_Close_Click() override;

private:
    void optOverType_Click(int Index);
    void chkComp_Click();
    void SliderSound_Change();

    QButtonGroup m_newline;
    QButtonGroup m_comp;
    QButtonGroup m_overType;
};
