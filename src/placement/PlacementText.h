#pragma once
// The text side of the placement test, apart from its window: which files are test texts, the
// pick among them, the prompt lines and pages built from the article reader's tokens, and the
// count of typed tokens (words, numbers, punctuation marks) that speed and progress rest on.
//
// Typed tokens are counted by one rule throughout: a finished page adds its whole count by
// that rule, the page in hand adds the count of its typed part. Progress is measured against
// the whole text's count by the same rule, so neither the count nor the progress jumps at a
// page turn and the progress ends at exactly 100.
#include "drills/text/ArticleText.h"

#include <QString>
#include <QStringList>

class PlacementText {
public:
    // Width in pixels of a piece of prompt text in the prompt box's font.
    using Measure = ArticleText::Measure;

    // The paragraph token, CR LF, that the reader puts after every line of the file.
    static QString Paragraph() { return ArticleText::ParagraphToken(); }

    // Every "*.txt" in a sub-folder of the two English article roots under appPath, the
    // professional texts first, each root's folders and files in listing order. Files lying
    // directly in a root are not test texts; a missing root adds nothing.
    static QStringList GetEnglishTestFiles(const QString& appPath);
    // The entry that a uniform draw r in [0, 1) picks among count entries; -1 when count is 0.
    static int PickIndex(double r, int count);
    // One file drawn uniformly with the program's random source; "" when there is none.
    static QString PickTestFile(const QStringList& files);

    // The reader's tokens of a new text; positions, counts and the text's token total start
    // afresh, and so do the widths kept for the measure.
    void SetTokens(QStringList tokens);
    const QStringList& Tokens() const { return m_article.m_strWords; }
    int TokenCount() const { return m_article.m_nWordCount; }

    // One prompt line from token index on, ending in CR LF, index advanced past it: the text
    // drill's rows, except that a line takes its first token as it stands (a first word wider
    // than the box stays whole). "" when index is past the tokens.
    QString BuildEnLine(int& index, const Measure& measure, int nBoxWidth) const;
    // nLines such lines, one page; "" when index is past the tokens.
    QString BuildPage(int& index, const Measure& measure, int nBoxWidth, int nLines) const;

    // Tokens by the counting rule: a run of letters and digits counts once it is ended, a
    // punctuation mark or a double-byte character counts one, every other single-byte
    // character only ends a run. A run still open at the end is not counted.
    static int CountCnTokens(const QString& s);
    static bool IsLetter(char32_t c);
    static bool IsNumeric(char32_t c);
    static bool IsEnPunctuation(char32_t c);
    static bool IsSingleByteChar(char32_t c);

    // ---- the run's page positions
    int m_nNextWord = 0;       // first token not yet on a page
    int m_nPageFirstWord = 0;  // first token of the page on show
    int m_nCaretPos = 0;       // characters of the page already taken by the input

    // Starts the pages from the first token (a new run).
    void Restart();
    // A page is done: its tokens join those typed before it.
    void PageDone(const QString& strPage);
    // Tokens typed so far, the first m_nCaretPos characters of the page on show included.
    int GetTypedWordCount(const QString& strPage) const;
    // The whole text's tokens by the counting rule.
    int TotalTokens() const { return m_nTotalTokens; }
    // Percent of the text typed, 0 to 100; -1 when the text has no token to count.
    int Progress(int nTyped) const;

private:
    ArticleText m_article;  // the tokens, and the rows built from them
    int m_nTotalTokens = 0;
    int m_nTypedBeforePage = 0;
};

// What the placement test does with a key at key-down, in the filter's order: no text, the
// editing and paging keys and Ctrl combinations are dropped; a key taken by an input method
// clicks when sounds are on and goes on like a typed key, so what the input method commits (a
// dead key's apostrophe, Chinese text) is judged character by character; Enter where a space is
// due types a space, Space at a line end types the line break; any other Enter, and at a line
// end any key but Enter, Space and Backspace, is dropped. A key that is not dropped reaches the
// clock, whatever it is (Shift and Pause included).
struct PlacementKey {
    int nKeyCode = 0;          // the key as it goes on; 0 when dropped
    bool bKeySound = false;    // play "Type.WAV"
};
PlacementKey FilterPlacementKey(int KeyCode, int Shift, bool bHasText, const QString& strExpected, int nSound);

