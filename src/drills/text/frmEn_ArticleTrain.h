#pragma once
// The text drill: the learner types an article in one of three comparison styles (3 Line,
// 4 Text, 5 Coverage); each character is judged as it arrives, grey when right, red when
// wrong, and the next one carries the marker. The rules live in ArticleDrill; this window
// holds the boxes of the style and routes keys:
//   Form_KeyDown   Alt+F4 closes and F1 is left for help, before the filter (neither touches
//                  the clock); every other key gives the input box the focus and goes to
//                  RTB_KeyDown, the drill's filter
//   Form_KeyPress  Line and Text: the accepted character is typed into the input box (Space at
//                  a line end as Enter, which the box takes as CR LF), raising RTB_Change;
//                  Coverage: the character is judged over the article (RTB_KeyPress)
//   Form_KeyUp     locks the input box again
// Leaving by Close, Return, Alt+F4 or a tab adds the training record and writes the settings;
// so does the end of each text.
#include "ArticleDrill.h"

#include "drills/frame/DrillWindow.h"
#include "platform/RichTextBox.h"

#include <memory>
#include <vector>

class frmEn_ArticleTrain : public DrillWindow {
    Q_OBJECT
public:
    frmEn_ArticleTrain();
    ~frmEn_ArticleTrain() override;

    XBmpStyleButton& BtnSelectLesson = CommandButton(QStringLiteral("BtnSelectLesson"));
    XBmpStyleButton& BtnSetting = CommandButton(QStringLiteral("BtnSetting"));

    // The boxes of the current style: ten (Line), two (Text) or one (Coverage).
    std::vector<std::unique_ptr<RichTextBox>> RTB;

    ArticleDrill Drill{Clock};
    int& m_nFormType = Drill.m_nFormType;
    int& m_nSoundEffect = Drill.m_nSoundEffect;
    QString m_strArticleMsg;
    QString m_strArticleFile;

    static QColor UntypedColor() { return QColor(0, 0, 0); }
    static QColor RightColor() { return QColor(177, 177, 177); }
    static QColor WrongColor() { return QColor(255, 0, 0); }

    // "ArticleTrain_FormType" as the window takes it: 3, 4 or 5, anything else 3.
    static int ArticleFormType(int nStored);
    static QString DefaultArticleFile();

    void InitArticleTrain();
    void LoadArticleTrainSetting();
    bool InitArticleData(const QString& strFileName);
    void RestartArticleTrain();
    void CloseArticleTrain() { SaveArticleTrainResult(); }
    void SaveArticleTrainResult();
    void UpdateArticleStatus(bool bReset);

    void BtnSelectLesson_Click();
    void BtnSetting_Click();

    void RTB_KeyDown(int& KeyCode, int Shift);
    void RTB_KeyPress(int& KeyAscii);
    void RTB_Change(int Index);

    // Rows are fitted to the boxes' own text width, measured in their font.
    int LineWidth() const;
    double MeasureText(const QString& text) const;
    RichTextBox& InputBox() { return *RTB[static_cast<size_t>(Drill.InputBox())]; }

protected:
    void Form_Load() override;
    void InitDrill() override { InitArticleTrain(); }
    void CloseDrill() override { CloseArticleTrain(); }
    void GetProgress(int& nIndex, int& nCount) const override;
    void BeforeShow() override;
    void AfterActivate() override;
    void Timer1_Timer() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static DrillFrameConfig Config();
    void LayoutArticleArea1024();
    void HideUnusedLabels();
    void FillBoxes();
    void MarkCaret();
    void FocusInputBox();
    void ApplyTyped(const ArticleDrill::Typed& t);
    void TextEnd();
    void ShowLoadFailure();
    ArticleText::Measure Measure() const;

    bool m_bKeyAccepted = false;   // the key down now passed the filter
    bool m_bEnterForSpace = false; // the key down now is a Space typed as Enter
    bool m_bFilling = false;       // the window itself is setting the boxes' texts
};
