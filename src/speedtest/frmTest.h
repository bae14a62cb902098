#pragma once
// The speed-test window. Screen text (test mode 0) shows the text in the Line, Text or Coverage
// layout and takes the typing in input rows beneath or over it; printed text (test mode 1)
// judges what is typed from paper without showing the text. The typing goes into the cursor box
// at the caret of the current input row; every character goes to the engine, and the window
// colours it, moves the caret, turns lines and pages, and refreshes the status every 500 ms.
//
// States: 0 no test, 1 text loaded, 2 running, 3 paused (m_nSavedState holds 2, 4 or 5),
// 4 a complete line waits for Enter, 5 for Space.
#include "KTest.h"
#include "TestSettings.h"
#include "TypingWindow.h"

#include <memory>
#include <vector>

class frmTest : public TypingWindow {
    Q_OBJECT
public:
    frmTest();
    ~frmTest() override;

    std::unique_ptr<KTest> m_objTest;

    // Text rows from 1: element 0 is row 1.
    std::vector<std::unique_ptr<RichTextBox>> rtfSubject;

    // The comparison mode of the current test mode: 0 Line, 1 Text, 2 Coverage, 3 printed text.
    int CompMode() const;
    static QString GetModeName();

    // ---- handlers
    void rtfCursor_KeyDown(int& KeyCode, int Shift) override;
    void rtfCursor_KeyUp(int& KeyCode, int Shift) override;
    void rtfCursor_Change() override;
    void tmrTime_Timer() override;
    void BtnSetting_Click() override;
    void BtnSelectLesson_Click() override;
    // Button 1 left; positions in the window's pixels.
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;

    // ---- procedures
    void BuildRows();
    void FillPage();
    void PlaceCursor() override;
    void CheckLineEnd();
    bool NextLine() override;
    void FinishTest() override;
    void LoadAndShowLesson();

protected:
    int ScreenFormType() const override { return GetSkinIndex(); }
    QString ScreenTitle() const override { return GetModeName(); }
    bool ShowsPrintedButtons() const override;
    bool ShowsVeracity() const override { return true; }
    bool WantsPrintedTabWide() const override;
    void SizeFirstRows() override;
    ITypingEngine* Engine() const override { return m_objTest.get(); }
    // Releasing the engine writes the test settings.
    void ReleaseEngine() override { m_objTest.reset(); }
    void WriteSettings() const override { WriteTestSettings(); }
    // A test not marked English sounds every key down, an English one only its typed characters.
    bool SoundsKeyDown() const override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    int GetSkinIndex() const;
    // Shows line l of the text in row i (from 1) of the page, in the colours of its states.
    void PaintRow(long i);
    // Keeps the caret of the current row in view on a line wider than its row.
    void ScrollCurrentRow();
    void RefreshStatus();
    void PlayTypedSound(int nState);
    RichTextBox* CurrentSubject() const;
};
