#pragma once
// An article of the text drill and the placement test: a plain text in the program's code
// page, one paragraph per line, words separated by spaces. It is read into tokens (every
// word, and one paragraph token CR LF after each line, empty lines included) and broken into
// the rows the drill shows, each fitted to a box's text width.
//
// Reading keeps the loaded text unless the new one is good: a missing, unreadable or empty
// file, or one without a single word, leaves the tokens as they were and gives false. A line
// ends at CR LF, at a lone CR and at a lone LF (texts saved on this system end in LF alone).
// A tab is taken out of the word it stands in, joining its sides: it separates nothing, and no
// drill takes the Tab key to type it.
//
// Rows: a row is the longest run of tokens joined by single spaces whose width, with a
// trailing space and rounded, stays strictly below the box width; a paragraph token ends it
// early, and the paragraph tokens that follow a row are passed over. Each row ends in CR LF
// and carries no trailing space. How a row takes its first token is the one thing the text
// drill and the placement test do differently (FirstToken).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ArticleText {
public:
    // Rendered width of a one-line text in pixels, not rounded.
    using Measure = std::function<double(const QString&)>;

    // How a row takes its first token.
    enum class FirstToken {
        // The text drill: paragraph tokens where a row would start are passed over, so no row
        // starts with a line break; a word too wide on its own is cut to its widest prefix that
        // fits and stands alone on its row (the cut characters are neither shown nor typed).
        WordCutToBox,
        // The placement test: the token at the index as it stands, whole; a word too wide for
        // the box stands alone on its row uncut, and a text whose first line is empty starts
        // with a line break.
        AsItStands,
    };

    static const QString& ParagraphToken();
    static bool IsParagraph(const QString& token) { return token == ParagraphToken(); }

    QStringList m_strWords;  // tokens in file order
    int m_nWordCount = 0;    // 0: no text loaded

    // Reads a file into the tokens; see above for what keeps the old text.
    bool InitArticleData(const QString& strFileName);
    // The same for text already in memory (decoded).
    bool SetArticleText(const QString& text);
    // Tokens of a text, or none when it holds no word.
    static QStringList Tokenize(const QString& text);

    // Words counted in a piece of article text: the number of spaces in it.
    static int CountWords(const QString& strText);

    // One row of at most nWidth pixels from token nIndex on; nIndex ends past the tokens used
    // and past the paragraph tokens that follow. "" once nIndex reaches the end.
    // nFirstToken, when given, receives the index of the row's first token.
    QString BuildArticleLine(int& nIndex, const Measure& measure, int nWidth, int* nFirstToken = nullptr,
                             FirstToken first = FirstToken::WordCutToBox) const;

    // A page of up to nLines rows from nIndex on (empty rows once the text runs out are left
    // out); the first token of each row goes into firstTokens.
    QStringList BuildPage(int& nIndex, int nLines, const Measure& measure, int nWidth, std::vector<int>* firstTokens = nullptr,
                          FirstToken first = FirstToken::WordCutToBox) const;

    // Forget the widths kept for the current font (call when the measure changes).
    void ClearWidthCache() { m_widths.clear(); }

private:
    // The width of "token ", or of a part of a long token when that part alone is wider than any
    // row of a box nWidth wide could take.
    double TokenWidth(const QString& token, const Measure& measure, int nWidth) const;
    static QString WidestFittingPrefix(const QString& token, const Measure& measure, int nWidth);

    // Width of "token " per token: most words of an article come back again and again. Only a
    // shortcut for the measure, so building rows leaves the text as it was.
    mutable QHash<QString, double> m_widths;
};
