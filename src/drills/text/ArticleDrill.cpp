/*
 * Judges the typing of an article shown page by page in one of three layouts. FilterKeyDown comes
 * first for each key and starts the clock; the character then goes to CoverageKeyPress in the
 * coverage layout or to InputChanged in the others, and both ignore it while the clock is stopped.
 * They compare it with the character at the current row and caret, and turn the page when its text
 * is used up. m_nPageFirstWord and m_nNextWord bracket the page on show, and the typed word count
 * and the resume position are worked out from them.
 */
#include "ArticleDrill.h"

#include "frame/rounding.h"
#include "platform/keys.h"

#include <algorithm>

int ArticleDrill::BoxCount(int nFormType)
{
    switch (nFormType) {
    case StyleLine:
        // Five article lines in the even boxes, each followed by a box left empty here, which is
        // why m_nCurRow moves in steps of 2.
        return 10;
    case StyleText:
        return 2;
    case StyleCoverage:
        return 1;
    default:
        return 0;
    }
}

int ArticleDrill::RowsPerPage(int nFormType)
{
    switch (nFormType) {
    case StyleLine:
        return 5;
    case StyleText:
        return 4;
    case StyleCoverage:
        return 10;
    default:
        return 0;
    }
}

const QString& ArticleDrill::ArticleBoxText() const
{
    // Static because a reference is returned; a local string would be gone by the time the caller
    // reads it.
    static const QString none;
    return m_nCurRow >= 0 && m_nCurRow < static_cast<int>(Boxes.size()) ? Boxes[static_cast<size_t>(m_nCurRow)] : none;
}

QChar ArticleDrill::Expected() const
{
    const QString& box = ArticleBoxText();
    return m_nCaretPos >= 0 && m_nCaretPos < box.size() ? box[m_nCaretPos] : QChar();
}

// Lays out the page from word nIndex and moves nIndex on to the first word after it. Callers that
// need the page's own first word must store it before the call.
void ArticleDrill::ShowArticlePage(int& nIndex, const ArticleText::Measure& measure, int nWidth)
{
    Boxes.assign(static_cast<size_t>(BoxCount(m_nFormType)), QString());
    m_pageLines = Article.BuildPage(nIndex, RowsPerPage(m_nFormType), measure, nWidth, &m_lineFirst);
    if (m_nFormType == StyleLine) {
        for (int i = 0; i < m_pageLines.size(); ++i)
            Boxes[static_cast<size_t>(2 * i)] = m_pageLines[i];
    } else if (!Boxes.empty()) {
        Boxes[0] = m_pageLines.join(QString());
    }
}

void ArticleDrill::Restart(const ArticleText::Measure& measure, int nWidth)
{
    m_clock.Reset();
    m_nCurRow = 0;
    m_nCaretPos = 0;
    m_nNextWord = 0;
    m_nPageFirstWord = 0;
    m_nTypedCount = 0;
    m_nRightCount = 0;
    ShowArticlePage(m_nNextWord, measure, nWidth);
}

void ArticleDrill::ResumeAt(int n, int nFormType, const ArticleText::Measure& measure, int nWidth)
{
    m_nNextWord = n;
    m_nPageFirstWord = n;
    // The layout must be set before the page is built, as it decides the number of boxes and rows.
    m_nFormType = nFormType;
    ShowArticlePage(m_nNextWord, measure, nWidth);
    m_nCurRow = 0;
    m_nCaretPos = 0;
}

ArticleDrill::KeyDown ArticleDrill::FilterKeyDown(int& KeyCode, int Shift)
{
    KeyDown k;
    const auto refuse = [&] {
        KeyCode = 0;
        k.bRefused = true;
    };
    // These keys would move the caret or change the text out of step with m_nCaretPos. They are
    // refused before the clock code, so they never start it.
    if (WordCount() == 0 || KeyCode == Vk::Tab || KeyCode == Vk::Insert || KeyCode == Vk::Delete
        || (KeyCode >= Vk::PageUp && KeyCode <= Vk::Down) || (Shift & CtrlMask)) {
        refuse();
        return k;
    }
    if (KeyCode == Vk::ProcessKey) {
        k.bErrorSound = m_nSoundEffect != 0;
        refuse();
        return k;
    }
    // At a line end only Enter (Space stands for it) and Backspace type; elsewhere Enter does
    // not. A refused key still starts the clock below.
    const bool atLineEnd = Expected() == QLatin1Char('\r');
    if (atLineEnd && KeyCode == Vk::Space) {
        KeyCode = Vk::Return;
        k.bEnterForSpace = true;
    } else if (!atLineEnd && KeyCode == Vk::Return) {
        refuse();
    } else if (atLineEnd && KeyCode != Vk::Return && KeyCode != Vk::Back) {
        refuse();
    }
    // With the clock stopped, any key that gets this far starts it, Pause included; with it
    // running, Pause stops it.
    if (!m_clock.ClockRunning) {
        m_clock.Start();
    } else if (KeyCode == Vk::Pause) {
        m_clock.Stop();
        KeyCode = 0;
        k.bRefused = true;
        return k;
    }
    if (k.bRefused)
        return k;
    if (m_nFormType == StyleCoverage) {
        if (KeyCode == Vk::Back) {
            const QString& box = ArticleBoxText();
            // A line break is two characters, so Backspace steps over both. In "ab\r\ncd" with the
            // caret at 4, it goes to 2, where the \r is expected again.
            const bool overBreak = m_nCaretPos >= 1 && m_nCaretPos <= box.size() && box[m_nCaretPos - 1] == QLatin1Char('\n');
            m_nCaretPos = std::max(0, m_nCaretPos - (overBreak ? 2 : 1));
            k.bCoverageBack = true;
            refuse();
        }
        return k;
    }
    k.bUnlock = true;
    return k;
}

// A null expected character, meaning the caret is outside the text, is always judged wrong. Sound
// modes other than 1 and 2 stay silent.
void ArticleDrill::Judge(Typed& t, QChar typed, QChar expected)
{
    ++m_nTypedCount;
    t.bJudged = true;
    t.bRight = !expected.isNull() && typed == expected;
    if (t.bRight) {
        ++m_nRightCount;
        if (m_nSoundEffect == 1) {
            t.sound = Sound::Type;
        } else if (m_nSoundEffect == 2) {
            t.sound = Sound::Note;
            t.nNoteCode = expected.unicode();
        }
    } else if (m_nSoundEffect == 1 || m_nSoundEffect == 2) {
        t.sound = Sound::Error;
    }
}

void ArticleDrill::TextEnd(Typed& t)
{
    m_clock.Stop();
    t.bTextEnd = true;
}

ArticleDrill::Typed ArticleDrill::InputChanged(const QString& strInput, const ArticleText::Measure& measure, int nWidth)
{
    Typed t;
    if (m_nFormType == StyleCoverage || !m_clock.ClockRunning || WordCount() == 0)
        return t;
    const int length = static_cast<int>(strInput.size());
    // The caret equals the length already handled, so an equal length means nothing was typed or
    // removed.
    if (length == m_nCaretPos)
        return t;
    t.nPos = m_nCaretPos;
    // One change is judged once, at the old caret. If "ab" grows to "ab\r\n", only the \r is
    // compared and the caret then goes to 4, past the whole break.
    if (length > m_nCaretPos)
        Judge(t, strInput[m_nCaretPos], Expected());
    else
        t.bBackspace = true;
    m_nCaretPos = length;
    if (m_nCaretPos >= ArticleBoxText().size()) {
        m_nCaretPos = 0;
        m_nCurRow += 2;
        t.bRowDone = true;
        if (m_nCurRow >= static_cast<int>(Boxes.size())) {
            // Must be copied before the next call moves m_nNextWord past the new page.
            m_nPageFirstWord = m_nNextWord;
            m_nCurRow = 0;
            ShowArticlePage(m_nNextWord, measure, nWidth);
            t.bPageTurned = true;
        }
        // With three lines on the last page, boxes 0, 2 and 4 are filled; after the third, row 6
        // is empty and no words remain, so the text ends. After a full last page, the empty page
        // just built gives the same result.
        if (ArticleBoxText().isEmpty() && m_nNextWord >= WordCount())
            TextEnd(t);
    }
    return t;
}

ArticleDrill::Typed ArticleDrill::CoverageKeyPress(int nKeyAscii, const ArticleText::Measure& measure, int nWidth)
{
    Typed t;
    if (WordCount() == 0 || m_nFormType != StyleCoverage || !m_clock.ClockRunning)
        return t;
    // Only what types a character is judged: Esc and other control keys are not typing.
    if (nKeyAscii != Vk::Return && (nKeyAscii < 32 || nKeyAscii == 127))
        return t;
    t.nPos = m_nCaretPos;
    const QChar expected = Expected();
    Judge(t, QChar(static_cast<char16_t>(nKeyAscii)), expected);
    // The expected character decides the step, so even a wrong key at a line end passes both \r
    // and \n.
    m_nCaretPos += expected == QLatin1Char('\r') ? 2 : 1;
    if (m_nCaretPos >= ArticleBoxText().size()) {
        // On the last page the caret stays at the end, so the typed word count still covers the
        // whole page.
        if (m_nNextWord >= WordCount()) {
            TextEnd(t);
            return t;
        }
        m_nCaretPos = 0;
        m_nPageFirstWord = m_nNextWord;
        ShowArticlePage(m_nNextWord, measure, nWidth);
        t.bPageTurned = true;
    }
    return t;
}

// Adds the words before this page, those of the finished rows and those left of the caret. In the
// layouts with one text box the row is 0, so the loop adds nothing.
int ArticleDrill::GetTypedWordCount() const
{
    int words = m_nPageFirstWord;
    for (int i = 0; i < m_nCurRow && i < static_cast<int>(Boxes.size()); i += 2)
        words += ArticleText::CountWords(Boxes[static_cast<size_t>(i)]);
    return words + ArticleText::CountWords(ArticleBoxText().left(m_nCaretPos));
}

void ArticleDrill::LineAt(int& nLine, int& nPos) const
{
    if (m_nFormType == StyleLine) {
        nLine = m_nCurRow / 2;
        nPos = m_nCaretPos;
        return;
    }
    nLine = 0;
    nPos = m_nCaretPos;
    while (nLine < m_pageLines.size() && nPos >= m_pageLines[nLine].size()) {
        nPos -= static_cast<int>(m_pageLines[nLine].size());
        ++nLine;
    }
}

int ArticleDrill::ResumeIndex() const
{
    int line = 0;
    int pos = 0;
    LineAt(line, pos);
    if (line >= m_pageLines.size())
        return m_nNextWord;
    const QString& row = m_pageLines[line];
    // At the line break every word of the row is typed: the next row starts it.
    if (pos >= row.size() - 2)
        return line + 1 < m_pageLines.size() ? m_lineFirst[static_cast<size_t>(line + 1)] : m_nNextWord;
    // Each space left of the caret is a finished word, so a half-typed word is resumed from its
    // start. For "the cat sat\r\n" beginning at word 40, caret 6 has one space before it and gives
    // 41; from caret 11 on, the next row's first word is returned above.
    return m_lineFirst[static_cast<size_t>(line)] + static_cast<int>(row.left(pos).count(QLatin1Char(' ')));
}

ArticleDrill::Status ArticleDrill::UpdateArticleStatus(bool bReset)
{
    Status s;
    s.bReset = bReset;
    const int words = GetTypedWordCount();
    if (WordCount() != 0) {
        m_nProgress = static_cast<int>(static_cast<long long>(words) * 100 / WordCount());
        s.bProgress = true;
    }
    if (bReset)
        return s;
    s.nSeconds = RoundSeconds(m_clock.Seconds());
    // Whole-number division drops the fraction: 50 words in 45 seconds give 66 per minute.
    m_fSpeed = static_cast<double>(static_cast<long long>(words) * 60 / s.nSeconds);
    if (m_nTypedCount != 0) {
        m_fVeracity = static_cast<double>(static_cast<long long>(m_nRightCount) * 100 / m_nTypedCount);
        s.bVeracity = true;
    }
    return s;
}
