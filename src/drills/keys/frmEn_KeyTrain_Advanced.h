#pragma once
// The senior key drill: the learner types lines of words from a key lesson into a text line
// under the prompt line; each character is judged as it arrives, grey when right, red when
// wrong, and the next one to type carries the marker. The on-screen keyboard lights the next
// key. Status in words per minute. It shares the junior key drill's lesson and position
// (KeyTrain_FileName, KeyTrain_Index), so each starts where the other was left; leaving adds
// the key mistakes to the user's English mistake list and saves lesson, position and sound.
//
// The rules live in TextLineEngine, the key routing and the two lines in LineDrillWindow.
#include "LineDrillWindow.h"

class frmEn_KeyTrain_Advanced : public LineDrillWindow {
    Q_OBJECT
public:
    frmEn_KeyTrain_Advanced();
    ~frmEn_KeyTrain_Advanced() override;

    XBmpStyleButton& BtnSelectLesson = CommandButton(QStringLiteral("BtnSelectLesson"));
    XBmpStyleButton& BtnSetting = CommandButton(QStringLiteral("BtnSetting"));

    QString LessonFile;

    void InitKeyTrain();
    void LoadKeyTrainSetting();
    bool InitKeyData(const QString& strFileName);
    void RestartKeyTrain();
    void CloseKeyTrain();
    void SaveKeyTrainSetting();

    void BtnSelectLesson_Click();
    void BtnSetting_Click();

    static DrillFrameConfig Config();

protected:
    void InitDrill() override { InitKeyTrain(); }
    void CloseDrill() override { CloseKeyTrain(); }
    void BeforeShow() override;
    QString LessonEndQuestion() const override;
    void SelectLesson() override { BtnSelectLesson_Click(); }
    void RestartLesson() override { RestartKeyTrain(); }

private:
    void LayoutInputArea1024();
    void ShowLoadFailure();
};
