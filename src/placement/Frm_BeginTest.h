#pragma once
// The placement speed test: a full-screen window of the drill frame in which the user types a
// random English article page by page. The prompt box shows a page of five lines, the input box
// below takes what is typed; every character is judged at once, coloured in both boxes and
// counted, and the status row shows time, speed (typed tokens per minute), progress and correct
// rate. Finish, or the last character of the text, shows the result with its suggested module:
// Accept opens that drill or game, Again starts afresh on another text, Home goes back to the
// main window. Nothing is stored or saved.
//
// The opener loads it (it shows itself owned by the main window) and calls
// BeforeHandTest_Start.
#include "placement/PlacementText.h"

#include "drills/frame/DrillWindow.h"
#include "drills/text/ArticleText.h"
#include "platform/RichTextBox.h"
#include "platform/XBmpStyleButton.h"

#include <QStringList>
#include <cstdint>

class Frm_BeginTest : public DrillWindow {
    Q_OBJECT
public:
    Frm_BeginTest();

    // Starts a run on a newly picked text (also Again). The test is English in every run.
    void BeforeHandTest_Start(bool bEnglishTest);

    bool m_bEnglishTest = true;

    // ---- the run (read by tests)
    QStringList m_strTestFiles;
    QString m_strTestFile;
    ArticleText m_article;  // the reader and its tokens
    PlacementText m_text;   // pages and typed tokens
    int m_nLinesPerPage = 5;
    int m_nSound = 0;
    std::int32_t m_nTypedCount = 0;
    std::int32_t m_nRightCount = 0;
    QString m_strExpected;  // the prompt character at the caret, "" past the page
    float m_fSpeed = 0;
    float m_fVeracity = 0;

    RichTextBox PromptRTB;
    RichTextBox InputRTB;
    XBmpStyleButton XBtn_Finish;

    void XBtn_Finish_Click();
    void UpdateArticleStatus(bool bReset);

protected:
    void BeforeShow() override;
    void ResetStatus() override { UpdateArticleStatus(true); }
    void GetProgress(int& nIndex, int& nCount) const override;
    void AfterActivate() override { FocusInput(); }
    void Timer1_Timer() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static DrillFrameConfig Config();
    void LayoutTestArea1024();
    bool InitArticleData(const QString& strFileName);
    void FillPromptPage(int& nIndex);
    double MeasurePrompt(const QString& text) const;
    void InputRTB_KeyDown(int& KeyCode, int Shift);
    void InputRTB_Change();
    void CheckInput();
    void MarkNextCharacter();
    void PaintCharacter(RichTextBox& box, int nPos, const QColor& color, bool bMarked);
    void FocusInput();
    void TextDone();
    void NoTestData();

    int m_nTypeAs = 0;         // the character the key passed at key-down types instead, 0: its own
    bool m_bTextDone = false;  // the last page is typed; the result is on its way
    bool m_bDroppingComposition = false;  // what the input method hands over as it lets go is no typing
    bool m_bFinishPending = false;  // the text's end has queued Finish and nothing ran it yet
    bool m_bPageTurned = false;     // the key in hand finished its page
};
