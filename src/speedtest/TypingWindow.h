#pragma once
// What the speed-test window and the free-input window do alike above their screen frame: the
// window states, the cursor box and its wiring, the 500 ms timer with its speed samples,
// starting, pausing and abandoning a test, the result dialog, the keys every typing key meets
// first, and the buttons that act the same in both.
//
// States: 0 no test, 1 ready, 2 running, 3 paused (m_nSavedState holds 2, 4 or 5), 4 a complete
// line waits for Enter, 5 for Space.
#include "CursorBox.h"
#include "ITypingEngine.h"
#include "TestScreenFrame.h"

#include "platform/RichTextBox.h"
#include "platform/Timer.h"

#include <memory>
#include <vector>

class TypingWindow : public TestScreenFrame {
    Q_OBJECT
public:
    TypingWindow();
    ~TypingWindow() override;

    long m_nState = 0;
    long m_nSavedState = 0;
    long m_nPage = 1;
    long m_nLinesPerPage = 5;
    long m_nPageLine = 1;
    bool m_bNoChange = false;
    long m_nTicks = 0;
    bool m_bTabDown[3] = {false, false, false};
    // Where the caret of the current input row is: the cursor box's place without a composition.
    int m_nCursorX = 0;
    // Enter and Space held down with their press heard here. A key whose press an input method
    // took (the Space that picks a candidate, the Enter that commits the letters) still comes
    // up here, and must not go on to the next line as though pressed for it.
    bool m_bReturnDown = false;
    bool m_bSpaceDown = false;

    // Input rows from 1: element 0 is row 1.
    std::vector<std::unique_ptr<RichTextBox>> rtfInput;
    CursorBox rtfCursor;
    Timer tmrTime;

    // ---- handlers alike in both windows
    virtual void tmrTime_Timer() = 0;
    void BtnClose_Click();
    void BtnReturn_Click() { BtnClose_Click(); }
    void btnMiniMize_Click();
    void BtnHelp_Click();
    void BtnPause_Click() { SetPause(true); }
    void BtnOver_Click() { FinishTest(); }
    void BtnStop_Click() { FinishTest(); }
    void BtnSave_Click();
    void BtnScore_Click();
    virtual void BtnSetting_Click() = 0;
    virtual void BtnSelectLesson_Click() = 0;
    virtual void rtfCursor_KeyDown(int& KeyCode, int Shift) = 0;
    virtual void rtfCursor_KeyUp(int& KeyCode, int Shift) = 0;
    virtual void rtfCursor_Change() = 0;

    // The main window's shutdown records a running test and writes the window's settings: the
    // program then ends without unloading the window, so its engine is never released.
    void RunCloseRoutine() override;

    // ---- procedures
    virtual void FinishTest() = 0;
    virtual void PlaceCursor() = 0;
    virtual bool NextLine() = 0;
    void StartTest();
    void SetPause(bool bPause);
    // A syllable still being composed is dropped. The input method hands it over, as its
    // letters, when the keyboard leaves the box (for a dialog, or another window when this one
    // is minimised), and they would be judged as typed.
    void DropComposition();
    // What a button does before its dialog takes the keys: the test pauses, and a composition
    // is dropped (its letters would also resume the test).
    void PauseForDialog();
    // Ends the test without the result dialog: it is recorded (when anything counts) and the
    // engine cleared.
    void AbortTest();
    void ClearCursorBox();
    // Characters of the width of "a" that fit in an input row.
    long GetMaxCols() const;

protected:
    virtual ITypingEngine* Engine() const = 0;
    // Releasing the engine writes the window's settings.
    virtual void ReleaseEngine() = 0;
    // The settings its engine writes when released, written now.
    virtual void WriteSettings() const = 0;
    // Whether a key down in the cursor box plays the key sound.
    virtual bool SoundsKeyDown() const = 0;

    // The first input row and the cursor box at the design size and font.
    void SizeFirstRows() override;
    // The opening's first steps: page 1, row 1, no test, the printed-text buttons disabled,
    // the window previewing keys and placed on the screen.
    void OpenWindow();

    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

    // A typing row of the design size and font, for display only.
    RichTextBox* NewRow();
    // An input row, whose click gives the focus back to the typing.
    RichTextBox* NewInputRow();
    RichTextBox* CurrentInput() const;
    // The cursor box at the caret (x, y) of the current input row, one row high.
    void PlaceCursorBox(int x, int y, int height);
    // The box as wide as the composition, at the caret; a composition that would pass the
    // current row's right edge moves it left to end there.
    void FitCursorBox();
    void FocusCursorBox();
    // Delete, Alt+F4, the key sound, paste and Pause, in that order; true when the key was
    // taken here and nothing else may act on it.
    bool PreviewCursorKey(int& KeyCode, int Shift);
    // Every 60 ticks of the timer, a speed sample.
    void AdvanceTicks();
    // The result dialog of the finished test, modal over this window.
    void ShowResult();
    // At a key up: a complete line that waits for Enter (state 4) or Space (state 5) goes on
    // to the next line when that key, pressed here, comes up.
    void ContinueWaitingLine(int KeyCode);
    // Whether this key up ends a press of the key heard by the window.
    bool PressedHere(int KeyCode) const;
    // Enter and Space count as up: before a dialog of the window shows, which their release
    // then reaches instead.
    void ForgetHeldKeys();
    // A new line-break mode chosen while paused: a complete line that waits follows it, and is
    // broken at once when lines now break by themselves.
    void ApplyNewLine(int n);
};
