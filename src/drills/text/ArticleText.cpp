#include "ArticleText.h"

#include "frame/rounding.h"
#include "platform/codepage.h"
#include "platform/files.h"

#include <algorithm>

namespace {

// The sum of the parts' widths differs from the whole's by the kerning at each join, far
// less than this per join in any font the drill uses; within that distance of the box edge
// the row is measured whole.
constexpr double kJoinTolerance = 2.0;

// Tokens up to this many characters are measured whole (nearly every word is far shorter).
constexpr qsizetype kMeasuredWhole = 1024;

bool Fits(double width, int nWidth) { return RoundHalfEven(width) < nWidth; }

}  // namespace

const QString& ArticleText::ParagraphToken()
{
    static const QString token = QStringLiteral("\r\n");
    return token;
}

bool ArticleText::InitArticleData(const QString& strFileName)
{
    if (!FileExists(strFileName))
        return false;
    const std::optional<QByteArray> bytes = ReadWholeFile(strFileName);
    if (!bytes)
        return false;
    // Learners add articles written in any editor, in the code page or in UTF-8.
    return SetArticleText(FromTextFile(*bytes));
}

bool ArticleText::SetArticleText(const QString& text)
{
    QStringList tokens = Tokenize(text);
    if (tokens.isEmpty())
        return false;
    m_strWords = std::move(tokens);
    m_nWordCount = static_cast<int>(m_strWords.size());
    return true;
}

QStringList ArticleText::Tokenize(const QString& text)
{
    QStringList tokens;
    bool anyWord = false;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // One line: words up to its end, then its paragraph token.
        while (i < n && p[i] != QLatin1Char('\r') && p[i] != QLatin1Char('\n')) {
            if (p[i] == QLatin1Char(' ')) {
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < n && p[i] != QLatin1Char(' ') && p[i] != QLatin1Char('\r') && p[i] != QLatin1Char('\n'))
                ++i;
            // A tab joins its two sides, as in a key lesson: it does not separate words, and no
            // drill takes the Tab key, so a tab left in a word (an indented paragraph) could
            // never be typed and put every character after it one place out.
            QString word = text.mid(start, i - start);
            word.remove(QLatin1Char('\t'));
            if (word.isEmpty())
                continue;
            tokens.append(word);
            anyWord = true;
        }
        tokens.append(ParagraphToken());
        // CR LF is one line end, and so are a lone CR and a lone LF.
        if (i < n && p[i] == QLatin1Char('\r')) {
            ++i;
            if (i < n && p[i] == QLatin1Char('\n'))
                ++i;
        } else if (i < n && p[i] == QLatin1Char('\n')) {
            ++i;
        }
    }
    if (!anyWord)
        tokens.clear();
    return tokens;
}

int ArticleText::CountWords(const QString& strText)
{
    return static_cast<int>(strText.count(QLatin1Char(' ')));
}

double ArticleText::TokenWidth(const QString& token, const Measure& measure, int nWidth) const
{
    const auto it = m_widths.constFind(token);
    if (it != m_widths.constEnd())
        return *it;
    // A text without spaces or line ends is one token of as many characters as the file holds,
    // and measuring a million of them takes half a second. The rows only ask whether a token
    // fits beside the others: a part already wider than the box and every tolerance of a row
    // (kJoinTolerance a token, at most one token a pixel) says no as surely as the whole.
    if (token.size() > kMeasuredWhole) {
        const double tooWide = (2 * kJoinTolerance + 1) * (std::max(nWidth, 0) + 1);
        for (qsizetype k = kMeasuredWhole; k < token.size(); k *= 2)
            if (const double w = measure(token.left(k)); w > tooWide)
                return w;
    }
    const double w = measure(token + QLatin1Char(' '));
    m_widths.insert(token, w);
    return w;
}

QString ArticleText::WidestFittingPrefix(const QString& token, const Measure& measure, int nWidth)
{
    // Only the first few hundred characters can fit a box, so the search grows the prefix by
    // doubling and then halves the gap: its cost does not grow with the token's length.
    // Characters go only while the word is wider than the box, measured unrounded: a prefix as
    // wide as the box still shows whole.
    const int n = static_cast<int>(token.size());
    auto fitsPrefix = [&](int k) { return measure(token.left(k)) <= nWidth; };
    int lo = 0;  // fits
    int hi = n + 1;  // does not fit
    for (int step = 1;; step *= 2) {
        const int k = std::min(step, n);
        if (fitsPrefix(k)) {
            lo = k;
            if (k == n)
                break;
        } else {
            hi = k;
            break;
        }
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (fitsPrefix(mid))
            lo = mid;
        else
            hi = mid;
    }
    // Even a box too narrow for one character shows the first, so no row is empty.
    lo = std::max(lo, 1);
    if (lo < n && token[lo - 1].isHighSurrogate())
        lo = lo > 1 ? lo - 1 : lo + 1;
    return token.left(lo);
}

QString ArticleText::BuildArticleLine(int& nIndex, const Measure& measure, int nWidth, int* nFirstToken,
                                      FirstToken firstRule) const
{
    nIndex = std::max(nIndex, 0);
    if (firstRule == FirstToken::WordCutToBox)
        while (nIndex < m_nWordCount && IsParagraph(m_strWords[nIndex]))
            ++nIndex;
    if (nFirstToken)
        *nFirstToken = nIndex;
    if (nIndex >= m_nWordCount)
        return QString();

    const QString& first = m_strWords[nIndex++];
    QString line;
    const double firstWidth = TokenWidth(first, measure, nWidth);
    if (firstRule == FirstToken::WordCutToBox && !Fits(firstWidth, nWidth)) {
        // Alone on its row, cut to what fits.
        line = WidestFittingPrefix(first, measure, nWidth);
    } else {
        line = first + QLatin1Char(' ');
        double width = firstWidth;  // the row so far, measured whole
        int joins = 0;                 // tokens added since, by their own widths
        while (nIndex < m_nWordCount) {
            const QString& token = m_strWords[nIndex];
            if (IsParagraph(token)) {
                ++nIndex;
                break;
            }
            const double estimate = width + TokenWidth(token, measure, nWidth);
            const double tolerance = kJoinTolerance * (joins + 1);
            bool fits;
            if (estimate + tolerance < nWidth - 1) {
                fits = true;
                width = estimate;
                ++joins;
            } else if (estimate - tolerance >= nWidth) {
                fits = false;
            } else {
                const double exact = measure(line + token + QLatin1Char(' '));
                fits = Fits(exact, nWidth);
                if (fits) {
                    width = exact;
                    joins = 0;
                }
            }
            if (!fits)
                break;
            line += token;
            line += QLatin1Char(' ');
            ++nIndex;
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    line += ParagraphToken();
    while (nIndex < m_nWordCount && IsParagraph(m_strWords[nIndex]))
        ++nIndex;
    return line;
}

QStringList ArticleText::BuildPage(int& nIndex, int nLines, const Measure& measure, int nWidth, std::vector<int>* firstTokens,
                                   FirstToken firstRule) const
{
    QStringList lines;
    if (firstTokens)
        firstTokens->clear();
    for (int i = 0; i < nLines; ++i) {
        int first = 0;
        const QString line = BuildArticleLine(nIndex, measure, nWidth, &first, firstRule);
        if (line.isEmpty())
            break;
        lines.append(line);
        if (firstTokens)
            firstTokens->push_back(first);
    }
    return lines;
}
