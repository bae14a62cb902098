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
#include "KFreeType.h"
#include "TestSettings.h"
#include "TypingWindow.h"

#include <memory>

class frmFreeType : public TypingWindow {
    Q_OBJECT
public:
    frmFreeType();
    ~frmFreeType() override;

    std::unique_ptr<KFreeType> m_objTest;

    // ---- handlers
    void rtfCursor_KeyDown(int& KeyCode, int Shift) override;
    void rtfCursor_KeyUp(int& KeyCode, int Shift) override;
    void rtfCursor_Change() override;
    void tmrTime_Timer() override;
    void BtnSetting_Click() override;
    void BtnSelectLesson_Click() override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;
    void Form_MouseUp(int Button, int Shift, double X, double Y) override;

    // ---- procedures
    void ArrangeInputLines();
    void ResetTest();
    void FinishTest() override;
    bool FitsInLine(const QString& strChar);
    bool NextLine() override;
    void ShowPage();
    void PlaceCursor() override;

protected:
    int ScreenFormType() const override { return 20; }
    QString ScreenTitle() const override { return QStringLiteral("Printed Text"); }
    bool ShowsPrintedButtons() const override { return true; }
    bool ShowsVeracity() const override { return false; }
    bool WantsPrintedTabWide() const override { return true; }
    ITypingEngine* Engine() const override { return m_objTest.get(); }
    // Releasing the engine writes the line-break setting.
    void ReleaseEngine() override { m_objTest.reset(); }
    void WriteSettings() const override { WriteNewLineSetting(); }
    // Every key down sounds, by the sound setting of the test's language.
    bool SoundsKeyDown() const override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // The current input line shows the engine's current line.
    void ShowCurrentLine();
    // After a typed character: a line exactly full waits or breaks by the line-break setting.
    void CheckLineFull();
    void TypeIntoLine(const QString& t);
    void RefreshStatus(float seconds, long speed);
};
