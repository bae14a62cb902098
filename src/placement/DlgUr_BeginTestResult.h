#pragma once
// The placement test's result: speed, correct rate and the suggested course module, with the
// answers Accept, Again and Home that the placement window carries out. The caller hands the
// figures over with SetSpeed_Veracity before the dialog loads, shows it modally owned by the
// main window and reads m_nRtnVal afterwards; the dialog unloads itself on every answer.
#include "frame/SkinnedDialog.h"
#include "platform/XBmpStyleButton.h"

#include <QLabel>
#include <cstdint>

class DlgUr_BeginTestResult : public SkinnedDialog {
    Q_OBJECT
public:
    DlgUr_BeginTestResult();

    // The figures of the next showing, in words per minute and percent; the dialog takes them
    // when it loads.
    static void SetSpeed_Veracity(float sglSpeed, float sglVeracity);

    // "Result:", an empty line, then the speed and the correct rate.
    static QString ResultText(float sglSpeed, float sglVeracity);
    // "Suggestion:" and the title of the module suggested for an English result.
    static QString SuggestionText(float sglSpeed, float sglVeracity);

    float m_sglSpeed = 0;
    float m_sglVeracity = 0;
    // 6 Accept, 4 Again, 1 Home (also every other way out).
    std::int16_t m_nRtnVal = 1;

    QLabel LabInfo1;
    QLabel LabInfo2;
    XBmpStyleButton XBtn_Accept;
    XBmpStyleButton XBtn_Again;
    XBmpStyleButton XBtn_Home;

protected:
    void Form_Load() override;
    void DefaultButton_Click() override { XBtn_Accept_Click(); }
    void CancelButton_Click() override { XBtn_Home_Click(); }
    void XBtn_Sys_Close_Click() override { XBtn_Home_Click(); }

private:
    void LoadButtonSkins();
    void XBtn_Accept_Click();
    void XBtn_Again_Click();
    void XBtn_Home_Click();
};
