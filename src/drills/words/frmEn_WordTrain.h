#pragma once
// The word drill: the learner types lines of words from a word list into the typed line under
// the prompt line, judged character by character as in the senior key drill (the same engine
// and key routing, LineDrillWindow), with the on-screen keyboard lighting the next key. Words
// only: no hint line, no input-method name, Enter types nothing, no key mistakes and no
// training record. Status in words per minute and progress through the list.
//
// Settings (WordTrainSetting.h) are read when the window opens and written when it is left
// through its buttons, Alt+F4 or a tab; the saved index is the word under the caret, so the
// next opening resumes there. A list that cannot be read leaves the window idle, every key
// refused, until another list is chosen.
#include "clsEn_IDict.h"
#include "WordTrainSetting.h"

#include "drills/keys/LineDrillWindow.h"

#include <memory>

class frmEn_WordTrain : public LineDrillWindow {
    Q_OBJECT
public:
    frmEn_WordTrain();
    ~frmEn_WordTrain() override;

    XBmpStyleButton& BtnSelectLesson = CommandButton(QStringLiteral("BtnSelectLesson"));
    XBmpStyleButton& BtnSetting = CommandButton(QStringLiteral("BtnSetting"));

    std::unique_ptr<clsEn_IDict> m_clsDict;
    QString DictionaryName;
    QString DictionaryPath;
    QString DictionaryFile;
    std::int16_t ShowExplanation = 0;
    bool ExplanationAllowed = false;

    void InitWordTrain();
    void LoadWordTrainSetting();
    void RestartWordTrain();
    void CloseWordTrain();
    void SaveWordTrainSetting();

    void BtnSelectLesson_Click();
    void BtnSetting_Click();

    // The word under the caret, 0 without a list.
    int GetWordIndexAt(int position) const;

protected:
    void InitDrill() override { InitWordTrain(); }
    void CloseDrill() override { CloseWordTrain(); }
    void BeforeShow() override;
    QString LessonEndQuestion() const override;
    void SelectLesson() override { BtnSelectLesson_Click(); }
    void RestartLesson() override { RestartWordTrain(); }
    void AfterChange() override;

private:
    static DrillFrameConfig Config();
    void LayoutWordArea1024();
    // The list's words into the engine, at `index` (outside the list: word 0).
    void StartList(int index);
    void SetExplanationRule();

    int m_nIndexRead = 0;  // "WordTrain_Index" as read, written back while no list is loaded
};
