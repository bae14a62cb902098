#pragma once
// The senior key drill: the learner types lines of words from a key lesson into a text line
// under the prompt line; each character is judged as it arrives, grey when right, red when
// wrong, and the next one to type carries the marker. The on-screen keyboard lights the next
// key. Status in words per minute. It shares the junior key drill's lesson and position
// (KeyTrain_FileName, KeyTrain_Index), so each starts where the other was left; leaving adds
// the key mistakes to the user's English mistake list and saves lesson, position and sound.
//
// The rules live in TextLineEngine; this window holds the boxes and routes keys:
//   Form_KeyDown     Alt+F4 closes, F1 is left for help (neither touches the clock); every
//                    other key moves the focus to the typed line and goes to the filter
//   InputRTB_KeyDown the engine's filter; the keyboard gets the key; the line is unlocked
//   Form_KeyPress    the character (Enter turned into a space where the filter said so) is
//                    typed into the line, which raises InputRTB_Change
//   InputRTB_KeyUp   locks the line; after Ctrl+Shift or Ctrl+Space, the input method's name
#include "TextLineEngine.h"

#include "drills/frame/DrillWindow.h"
#include "platform/RichTextBox.h"

class frmEn_KeyTrain_Advanced : public DrillWindow {
    Q_OBJECT
public:
    frmEn_KeyTrain_Advanced();
    ~frmEn_KeyTrain_Advanced() override;

    XBmpStyleButton& BtnSelectLesson = CommandButton(QStringLiteral("BtnSelectLesson"));
    XBmpStyleButton& BtnSetting = CommandButton(QStringLiteral("BtnSetting"));
    RichTextBox PromptRTB;
    RichTextBox InputRTB;

    QString LessonFile;
    TextLineEngine Engine{Clock};

    // Colours of the two lines.
    static QColor UntypedColor() { return QColor(0, 0, 0); }
    static QColor RightColor() { return QColor(177, 177, 177); }
    static QColor WrongColor() { return QColor(255, 0, 0); }

    void InitKeyTrain();
    void LoadKeyTrainSetting();
    bool InitKeyData(const QString& strFileName);
    void RestartKeyTrain();
    void CloseKeyTrain();
    void SaveKeyTrainSetting();
    void ShowWordLine();
    void UpdateStatus(bool bReset);

    void BtnSelectLesson_Click();
    void BtnSetting_Click();

    void InputRTB_KeyDown(int& KeyCode, int Shift);
    void InputRTB_KeyUp(int& KeyCode, int Shift);
    void InputRTB_Change();
    void CXKeyBoard1_KeyChecked(const QString& Key, bool IsRight);

    // The width the prompt line is fitted to: the boxes' own text width.
    int LineWidth() const { return PromptRTB.TextWidth(); }
    // Width of a text in the prompt font, rounded (a half to the even neighbour).
    int MeasureLine(const QString& text) const;

protected:
    void InitDrill() override { InitKeyTrain(); }
    void CloseDrill() override { CloseKeyTrain(); }
    void GetProgress(int& nIndex, int& nCount) const override;
    void AfterActivate() override;
    void BeforeShow() override;
    void Timer1_Timer() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static DrillFrameConfig Config();
    void LayoutInputArea1024();
    void FocusTypedLine();
    void RenderLines();
    void LessonDone();
    void PlayJudgedSound(const TextLineEngine::Change& change) const;
    void ShowLoadFailure();

    bool m_bEnterAsSpace = false;  // the key down now is Enter taken as the trailing space
    bool m_bKeyAccepted = false;   // the key down now passed the filter
};
