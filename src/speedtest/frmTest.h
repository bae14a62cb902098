#pragma once
// The speed-test window. Screen text (test mode 0) shows the text in the Line, Text or Coverage
// layout and takes the typing in input rows beneath or over it; printed text (test mode 1)
// judges what is typed from paper without showing the text. The typing goes into the cursor box
// at the caret of the current input row; every character goes to the engine, and the window
// colours it, moves the caret, turns lines and pages, and refreshes the status every 500 ms.
//
// States: 0 no test, 1 text loaded, 2 running, 3 paused (m_nSavedState holds 2, 4 or 5),
// 4 a complete line waits for Enter, 5 for Space.
#include "CursorBox.h"
#include "KTest.h"
#include "TestScreenFrame.h"

#include "platform/RichTextBox.h"
#include "platform/Timer.h"

#include <memory>
#include <vector>

class frmTest : public TestScreenFrame {
    Q_OBJECT
public:
    frmTest();
    ~frmTest() override;

    std::unique_ptr<KTest> m_objTest;
    long m_nState = 0;
    long m_nSavedState = 0;
    long m_nPage = 1;
    long m_nLinesPerPage = 5;
    long m_nPageLine = 1;
    bool m_bNoChange = false;
    long m_nTicks = 0;
    bool m_bTabDown[3] = {false, false, false};

    // Rows from 1: element 0 is row 1.
    std::vector<std::unique_ptr<RichTextBox>> rtfSubject;
    std::vector<std::unique_ptr<RichTextBox>> rtfInput;
    CursorBox rtfCursor;
    Timer tmrTime;

    // The comparison mode of the current test mode: 0 Line, 1 Text, 2 Coverage, 3 printed text.
    int CompMode() const;
    static QString GetModeName();

    // ---- handlers
    void rtfCursor_KeyDown(int& KeyCode, int Shift);
    void rtfCursor_KeyUp(int& KeyCode, int Shift);
    void rtfCursor_Change();
    void tmrTime_Timer();
    void BtnClose_Click();
    void BtnReturn_Click() { BtnClose_Click(); }
    void btnMiniMize_Click();
    void BtnHelp_Click();
    void BtnPause_Click() { SetPause(true); }
    void BtnOver_Click() { FinishTest(); }
    void BtnStop_Click() { FinishTest(); }
    void BtnSave_Click();
    void BtnScore_Click();
    void BtnSetting_Click();
    void BtnSelectLesson_Click();
    // Button 1 left; positions in the window's pixels.
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;

    // The main window's shutdown records a running test.
    void RunCloseRoutine() override;

    // ---- procedures
    void BuildRows();
    long GetMaxCols() const;
    void FillPage();
    void PlaceCursor();
    void ClearCursorBox();
    void CheckLineEnd();
    bool NextLine();
    void FinishTest();
    void StartTest();
    void SetPause(bool bPause);
    void AbortTest();
    void LoadAndShowLesson();

protected:
    int ScreenFormType() const override { return GetSkinIndex(); }
    QString ScreenTitle() const override { return GetModeName(); }
    bool ShowsPrintedButtons() const override;
    bool ShowsVeracity() const override { return true; }
    bool WantsPrintedTabWide() const override;
    void SizeFirstRows() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;

private:
    int GetSkinIndex() const;
    // Shows line l of the text in row i (from 1) of the page, in the colours of its states.
    void PaintRow(long i);
    // Keeps the caret of the current row in view on a line wider than its row.
    void ScrollCurrentRow();
    void RefreshStatus();
    void AdvanceTicks();
    void PlayTypedSound(int nState);
    void FocusCursorBox();
    RichTextBox* CurrentInput() const;
    RichTextBox* CurrentSubject() const;
    RichTextBox* NewRow();
};
