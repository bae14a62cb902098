#pragma once
// The window body shared by the junior key drill (frmEn_KeyTrain_Basic) and the number-pad
// drill (frmEn_NumPad): the row of key caps for the item being typed, the finger guide over the
// hands picture, the status row, the lesson chooser and the end-of-lesson question, on the
// drill-window frame. The typing logic itself is KeyDrillEngine; this class hands it each key
// and carries out what it answers.
//
// A key goes: Form_KeyDown (the engine's filter; what passes goes to the on-screen keyboard's
// PressKey), Form_KeyPress for each character it types (judging, sound, key caps, finger
// guide), then the keyboard's KeyChecked, which the keyboard raises once the window has
// finished the key (the lit key follows the advanced position; the junior drill books a
// mistake). The finger guide paints at once and lets no other event run, so no key is judged
// inside another and nothing paints into a window closed meanwhile.
#include "KeyDrillEngine.h"

#include "drills/frame/DrillWindow.h"

#include <vector>

class OnScreenKeys;

class KeyDrillWindow : public DrillWindow {
    Q_OBJECT
public:
    KeyDrillWindow(DrillFrameConfig config, KeyDrillEngine::Pad pad);
    ~KeyDrillWindow() override;

    XBmpStyleButton& BtnSelectLesson = CommandButton(QStringLiteral("BtnSelectLesson"));

    // ---- operations
    // Settings, lesson and first prompt; a lesson that cannot be read says so and leaves the
    // window taking no keys.
    void InitKeyTrain();
    void LoadKeyTrainSetting();
    // Reads a lesson file and shows its title; true when it holds items.
    bool InitKeyData(const QString& strPath);
    void RestartKeyTrain();
    // Every road out of the window that saves (Close, Return, Alt+F4, a tab, the switch button).
    void CloseKeyTrain();
    void UpdateStatus(bool bReset);
    void CreatePromptKeys();
    void UpdatePromptKeys();
    void ShowActiveFinger();
    void BtnSelectLesson_Click();

    KeyDrillEngine& Engine() { return m_engine; }
    const KeyDrillEngine& Engine() const { return m_engine; }
    // The key caps of the current item by position, "PromptKey0" onward; a cap that would lie
    // wholly beyond the window's edges is not made (null).
    const std::vector<PictureBox*>& PromptKeys() const { return m_promptKeys; }
    int PromptCount = 0;
    // CXKeyBoard1 or XNumBoard1.
    OnScreenKeys* Keyboard() const;

    // The on-screen keyboard's verdict on a press.
    void Keyboard_KeyChecked(const QString& strKey, bool IsRight);

protected:
    void InitDrill() override { InitKeyTrain(); }
    void CloseDrill() override { CloseKeyTrain(); }
    void ResetStatus() override { UpdateStatus(true); }
    void GetProgress(int& nIndex, int& nCount) const override { m_engine.GetProgress(nIndex, nCount); }
    void Timer1_Timer() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

    // The drill's save when it is left.
    virtual void SaveSettings() = 0;
    // After the end-of-lesson question was answered No and the lesson restarted.
    virtual void AfterRestartByNo() {}
    // The message when a chosen lesson cannot be used.
    virtual QString ChooserFailureMessage() const;

    void RemovePromptKeys();
    static void PlayKeySound(KeySound sound, int nKeyAscii);
    KeyTrainSetting::Drill SettingDrill() const;

private:
    void ShowFirstPrompt();
    void EndOfLesson();
    void DrawPromptKey(int nIndex, const QString& strBitmap, const QColor& color);

    KeyDrillEngine m_engine;
    std::vector<PictureBox*> m_promptKeys;
};

// "Thesaurus data initialization failure" and the line that follows it.
QString LessonFailureMessage(const QString& strSecondLine);
