#pragma once
// The running text drill apart from its window: the article, the page of the current
// comparison style, the caret, the key filter, the judging of each typed character, the row,
// page and text ends, the counts, the status and the point a style change resumes at.
//
// Styles (FormType): 3 Line, ten boxes, the article in the even ones one row each, typed into
// the box under each; 4 Text, a block of 4 rows in box 0 typed into box 1; 5 Coverage, a block
// of 10 rows in box 0 typed over. Every row ends in CR LF, typed as Enter (or Space, which
// becomes Enter there). The window keeps the boxes' texts equal to Boxes and renders what each
// call reports.
#include "ArticleText.h"

#include "drills/frame/DrillClock.h"
#include "drills/frame/JudgedSound.h"

#include <QString>
#include <vector>

class ArticleDrill {
public:
    enum Style { StyleLine = 3, StyleText = 4, StyleCoverage = 5 };
    using Sound = JudgedSound;

    explicit ArticleDrill(DrillClock& clock) : m_clock(clock) {}

    ArticleText Article;
    int m_nFormType = StyleText;
    int m_nNextWord = 0;       // first token not yet placed on a page
    int m_nPageFirstWord = 0;  // first token of the page on show
    int m_nCurRow = 0;         // the current article box
    int m_nCaretPos = 0;       // next position to type in the article box
    int m_nTypedCount = 0;
    int m_nRightCount = 0;
    int m_nSoundEffect = 1;
    int m_nProgress = 0;
    double m_fSpeed = 0;
    double m_fVeracity = 0;

    // The boxes of the style and their texts (article boxes filled, input boxes empty).
    std::vector<QString> Boxes;

    static int BoxCount(int nFormType);
    static int RowsPerPage(int nFormType);
    int WordCount() const { return Article.m_nWordCount; }
    int InputBox() const { return Boxes.empty() ? 0 : (m_nCurRow + 1) % static_cast<int>(Boxes.size()); }
    const QString& ArticleBoxText() const;
    // The character due at the caret; a null QChar past the text.
    QChar Expected() const;

    // Fills a page from nIndex on (nIndex ends at the next page's first token).
    void ShowArticlePage(int& nIndex, const ArticleText::Measure& measure, int nWidth);
    // A loaded text from its start: clock at zero, counts zero, first page.
    void Restart(const ArticleText::Measure& measure, int nWidth);
    // The same text in a style, from token nIndex (ResumeIndex() taken before the change);
    // counts and clock stay.
    void ResumeAt(int nIndex, int nFormType, const ArticleText::Measure& measure, int nWidth);

    // ---- keys
    struct KeyDown {
        bool bRefused = false;     // the key types nothing
        bool bErrorSound = false;  // a key taken by an input method
        bool bUnlock = false;      // the input box takes this key (Line, Text)
        bool bEnterForSpace = false;  // a Space at the line end types Enter
        bool bCoverageBack = false;   // Coverage Backspace moved the caret back
    };
    // The filter every key passes before a box sees it; KeyCode may become 0 or 13.
    KeyDown FilterKeyDown(int& KeyCode, int Shift);

    struct Typed {
        bool bJudged = false;
        bool bRight = false;
        bool bBackspace = false;
        int nPos = 0;  // the article position judged (or left by Backspace)
        Sound sound = Sound::None;
        int nNoteCode = 0;
        bool bRowDone = false;   // the caret moved to the next article box
        bool bPageTurned = false;  // Boxes hold a new page
        bool bTextEnd = false;   // the text is finished (clock stopped)
    };
    // Line and Text: the input box's text after the box changed.
    Typed InputChanged(const QString& strInput, const ArticleText::Measure& measure, int nWidth);
    // Coverage: one typed character (printable or Enter; others change nothing).
    Typed CoverageKeyPress(int nKeyAscii, const ArticleText::Measure& measure, int nWidth);

    // ---- counts and status
    int GetTypedWordCount() const;
    // Where a style change restarts: the first token the learner has not typed in full.
    int ResumeIndex() const;
    struct Status {
        bool bReset = false;
        bool bProgress = false;
        int nSeconds = 0;
        bool bVeracity = false;
    };
    // Recomputes m_nProgress, m_fSpeed and m_fVeracity (a zero divisor keeps the old value).
    Status UpdateArticleStatus(bool bReset);

private:
    void Judge(Typed& t, QChar typed, QChar expected);
    void TextEnd(Typed& t);
    // The page line holding position nPos of the article box, and nPos within it.
    void LineAt(int& nLine, int& nPos) const;

    DrillClock& m_clock;
    QStringList m_pageLines;         // rows of the page on show, in order
    std::vector<int> m_lineFirst;    // first token of each
};
