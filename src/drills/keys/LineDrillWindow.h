#pragma once
// The window half of the drills that type lines of words (the senior key drill and the word
// drill): the prompt line, the typed line under it, the key routing into TextLineEngine, the
// colours and marker of both lines, the sounds and the status in words per minute. Each drill
// gives its frame, its engine rules, its layout of the two lines and what happens at the end
// of its lesson.
//
//   Form_KeyDown     Alt+F4 closes, F1 is left for help (neither touches the clock); every
//                    other key goes to the filter
//   InputRTB_KeyDown the engine's filter; the keyboard gets the key; the line is unlocked
//   Form_KeyPress    the character (Enter turned into a space where the filter said so) is
//                    typed into the line, which raises InputRTB_Change
//   InputRTB_KeyUp   locks the line; after Ctrl+Shift or Ctrl+Space, the input method's name
#include "TextLineEngine.h"

#include "drills/frame/DrillWindow.h"
#include "platform/RichTextBox.h"

class LineDrillWindow : public DrillWindow {
    Q_OBJECT
public:
    LineDrillWindow(DrillFrameConfig config, TextLineEngine::Rules rules);
    ~LineDrillWindow() override;

    RichTextBox PromptRTB;
    RichTextBox InputRTB;
    TextLineEngine Engine;

    // Colours of the two lines.
    static QColor UntypedColor() { return QColor(0, 0, 0); }
    static QColor RightColor() { return QColor(177, 177, 177); }
    static QColor WrongColor() { return QColor(255, 0, 0); }

    // The next line up, the typed line emptied (nothing when every word is placed).
    void ShowWordLine();
    void UpdateStatus(bool bReset);

    void InputRTB_KeyDown(int& KeyCode, int Shift);
    void InputRTB_KeyUp(int& KeyCode, int Shift);
    void InputRTB_Change();
    void CXKeyBoard1_KeyChecked(const QString& Key, bool IsRight);

    // What a box shows, as the marks it was last painted with.
    struct ShownMarks {
        std::vector<TextLineEngine::Mark> marks;
        int marker = -1;
    };

    // The width the prompt line is fitted to: the boxes' own text width.
    int LineWidth() const { return PromptRTB.TextWidth(); }
    // Width of a text in the prompt font, rounded (a half to the even neighbour).
    int MeasureLine(const QString& text) const;

protected:
    // The frame both line drills have: the status in words per minute, the short command row
    // with the setting button, the standard keyboard under the lines. Each drill adds its
    // title, form type, status row and tabs.
    static DrillFrameConfig LineDrillConfig();
    // Shows one of this drill's dialogs modally over it. True when this window and the dialog
    // both outlived it, so the caller may read the dialog and then unload it.
    bool ShowDrillDialog(Form& dialog);

    // The question at the end of the lesson; Yes runs SelectLesson, any other answer
    // RestartLesson.
    virtual QString LessonEndQuestion() const = 0;
    virtual void SelectLesson() = 0;
    virtual void RestartLesson() = 0;
    // After a change that did not end the lesson: the focus to the typed line, its caret at the
    // end. The word drill leaves the focus where it is.
    virtual void AfterChange() { FocusTypedLine(); }

    // Both boxes at (left, top) and (left, top + pitch), width x height, in one font.
    void LayoutLines(int left, int top, int pitch, int width, int height, const QFont& font);
    void FocusTypedLine();
    void RenderLines();
    // New texts in both boxes (every character black, no marker).
    void SetLineTexts(const QString& prompt, const QString& input);
    void PlayJudgedSound(const TextLineEngine::Change& change) const;
    void RefreshExpectedKey();

    void GetProgress(int& nIndex, int& nCount) const override;
    void AfterActivate() override;
    void Timer1_Timer() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyUp(int& KeyCode, int Shift) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LessonDone();

    ShownMarks m_promptShown;
    ShownMarks m_inputShown;
    bool m_bEnterAsSpace = false;  // the key down now is Enter taken as the trailing space
    bool m_bKeyAccepted = false;   // the key down now passed the filter
};
