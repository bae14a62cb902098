#pragma once
// The free-input window: the user types from paper with no text on the screen. Ten input lines
// form a page; lines break by the line-break setting (at once, on Enter or on Space), pages
// turn both ways, Backspace runs back across lines and pages. Time and speed show every 500 ms;
// the end stores a record and shows the result dialog. The buttons open the top list, the
// settings, saving the typed text and the text chooser, whose chosen text opens the speed test
// in its judged printed-text mode.
//
// States: 0 idle, 1 ready, 2 running, 3 paused (m_nSavedState holds 2, 4 or 5), 4 a full line
// waits for Enter, 5 for Space. A paused test resumes first at a typed character, Enter or
// Backspace, so a waiting line is broken once and only by its own key.
#include "CursorBox.h"
#include "KFreeType.h"
#include "TestScreenFrame.h"

#include "platform/RichTextBox.h"
#include "platform/Timer.h"

#include <memory>
#include <vector>

class frmFreeType : public TestScreenFrame {
    Q_OBJECT
public:
    frmFreeType();
    ~frmFreeType() override;

    std::unique_ptr<KFreeType> m_objTest;
    long m_nState = 0;
    long m_nSavedState = 0;
    long m_nPage = 1;
    long m_nLinesPerPage = 10;
    long m_nPageLine = 1;
    bool m_bNoChange = false;
    long m_nTicks = 0;
    bool m_bTabDown[3] = {false, false, false};

    // The ten input lines; element 0 is line 1.
    std::vector<std::unique_ptr<RichTextBox>> rtfInput;
    CursorBox rtfCursor;
    Timer tmrTime;

    // ---- handlers
    void rtfCursor_KeyDown(int& KeyCode, int Shift);
    void rtfCursor_KeyUp(int& KeyCode, int Shift);
    void rtfCursor_Change();
    void tmrTime_Timer();
    void BtnClose_Click();
    void BtnPause_Click() { SetPause(true); }
    void BtnStop_Click() { FinishTest(); }
    void BtnOver_Click() { FinishTest(); }
    void BtnSave_Click();
    void BtnScore_Click();
    void BtnSetting_Click();
    void BtnSelectLesson_Click();
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;

    // The main window's shutdown records a running test.
    void RunCloseRoutine() override;

    // ---- procedures
    void ArrangeInputLines();
    long GetMaxCols() const;
    void ResetTest();
    void StartTest();
    void SetPause(bool bPause);
    void AbortTest();
    void FinishTest();
    bool FitsInLine(const QString& strChar);
    bool NextLine();
    void ShowPage();
    void PlaceCursor();
    void ClearCursorBox();

protected:
    int ScreenFormType() const override { return 20; }
    QString ScreenTitle() const override { return QStringLiteral("Printed Text"); }
    bool ShowsPrintedButtons() const override { return true; }
    bool ShowsVeracity() const override { return false; }
    bool WantsPrintedTabWide() const override { return true; }
    void SizeFirstRows() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;

private:
    RichTextBox* NewRow();
    RichTextBox* CurrentInput() const;
    // The current input line shows the engine's current line.
    void ShowCurrentLine();
    // After a typed character: a line exactly full waits or breaks by the line-break setting.
    void CheckLineFull();
    void TypeIntoLine(const QString& t);
    void RefreshStatus(float seconds, long speed);
    void AdvanceTicks();
    void FocusCursorBox();
};
