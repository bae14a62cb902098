/*
 * Gathers the candidate text files, turns a text's tokens into pages, counts what has been typed
 * and decides which keys go on. SetTokens must come first: it fills the article that BuildEnLine
 * and BuildPage read, fixes the total that Progress divides by, and resets the page positions. The
 * typed count then joins a sum kept for finished pages with a fresh count up to the caret, both by
 * CountCnTokens. FilterPlacementKey stands apart and keeps no state between keys.
 */
#include "placement/PlacementText.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>

QStringList PlacementText::GetEnglishTestFiles(const QString& appPath)
{
    QStringList files;
    for (const QString& kind : {QStringLiteral("Professional"), QStringLiteral("T_Article")}) {
        const QString root = appPath + QStringLiteral("Data\\English\\") + kind + QLatin1Char('\\');
        for (const QString& folder : ListFolders(root))
            for (const QString& file : ListFiles(root + folder, QStringLiteral("*.txt")))
                files.append(root + folder + QLatin1Char('\\') + file);
    }
    return files;
}

int PlacementText::PickIndex(double r, int count)
{
    if (count <= 0)
        return -1;
    // A draw of 0.5 among 3 entries gives floor(1.5) = 1. The clamp keeps a draw of exactly 1.0 on
    // the last entry instead of one past it.
    const auto index = static_cast<long long>(std::floor(r * count));
    return static_cast<int>(std::clamp<long long>(index, 0, count - 1));
}

QString PlacementText::PickTestFile(const QStringList& files)
{
    const int index = PickIndex(UniformRandom(), static_cast<int>(files.size()));
    return index < 0 ? QString() : files.at(index);
}

void PlacementText::SetTokens(QStringList tokens)
{
    m_article.m_strWords = std::move(tokens);
    m_article.m_nWordCount = static_cast<int>(m_article.m_strWords.size());
    // A new text comes with the prompt's font of its run.
    m_article.ClearWidthCache();
    // The space added to each token below closes its last run; without it "word" would count 0
    // instead of 1.
    m_nTotalTokens = 0;
    // Every token is followed by a separator on its page, so the text's count is the sum of
    // its tokens' counts, however the lines fall.
    for (const QString& token : m_article.m_strWords)
        if (token != Paragraph())
            m_nTotalTokens += CountCnTokens(token + QLatin1Char(' '));
    Restart();
}

QString PlacementText::BuildEnLine(int& index, const Measure& measure, int nBoxWidth) const
{
    return m_article.BuildArticleLine(index, measure, nBoxWidth, nullptr, ArticleText::FirstToken::AsItStands);
}

QString PlacementText::BuildPage(int& index, const Measure& measure, int nBoxWidth, int nLines) const
{
    return m_article.BuildPage(index, nLines, measure, nBoxWidth, nullptr, ArticleText::FirstToken::AsItStands).join(QString());
}

bool PlacementText::IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool PlacementText::IsNumeric(char32_t c) { return c >= '0' && c <= '9'; }

bool PlacementText::IsEnPunctuation(char32_t c)
{
    return (c >= 0x21 && c <= 0x7E) && !IsLetter(c) && !IsNumeric(c);
}

bool PlacementText::IsSingleByteChar(char32_t c) { return DisplayWidth(c) == 1; }

// "It's 5." counts 5: "It" closed by the apostrophe, the apostrophe, "s" closed by the space, "5"
// closed by the full stop, and the full stop.
int PlacementText::CountCnTokens(const QString& s)
{
    int count = 0;
    bool run = false;
    const auto closeRun = [&] {
        if (run)
            ++count;
        run = false;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s.at(i).unicode();
        // A surrogate pair is judged as one code point, so it cannot count twice.
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            ++i;
        }
        if (IsNumeric(c) || IsLetter(c)) {
            run = true;
        } else if (IsEnPunctuation(c)) {
            closeRun();
            ++count;
        } else if (IsSingleByteChar(c)) {
            closeRun();
        } else {
            closeRun();
            ++count;
        }
    }
    return count;
}

void PlacementText::Restart()
{
    m_nNextWord = 0;
    m_nPageFirstWord = 0;
    m_nCaretPos = 0;
    m_nTypedBeforePage = 0;
}

// m_nNextWord must already stand past the finished page, because it becomes the first word of the
// next one.
void PlacementText::PageDone(const QString& strPage)
{
    m_nTypedBeforePage += CountCnTokens(strPage);
    m_nCaretPos = 0;
    m_nPageFirstWord = m_nNextWord;
}

int PlacementText::GetTypedWordCount(const QString& strPage) const
{
    // With the caret after "the" the open word adds nothing; once the following space is taken it
    // adds one.
    return m_nTypedBeforePage + CountCnTokens(strPage.left(m_nCaretPos));
}

int PlacementText::Progress(int nTyped) const
{
    if (m_nTotalTokens <= 0)
        return -1;
    // The product is widened before multiplying so that a large count cannot overflow. Division
    // rounds down, so 2 of 3 tokens show 66 and 100 appears only when the whole total is reached.
    return static_cast<int>(std::min<long long>(100, static_cast<long long>(nTyped) * 100 / m_nTotalTokens));
}

PlacementKey FilterPlacementKey(int KeyCode, int Shift, bool bHasText, const QString& strExpected, int nSound)
{
    PlacementKey key;
    if (!bHasText)
        return key;
    if (KeyCode == Vk::Insert || KeyCode == Vk::Delete || KeyCode == Vk::Tab || (KeyCode >= 33 && KeyCode <= 40))
        return key;
    if (Shift & CtrlMask)
        return key;
    // The click is for the key itself, even where a line end then drops it.
    if (KeyCode == Vk::ProcessKey)
        key.bKeySound = nSound == 1;
    const bool spaceDue = strExpected == QStringLiteral(" ");
    const bool lineEnd = strExpected == QStringLiteral("\r");
    // Both swaps must be tested before the drop rule below, which would otherwise discard Enter at
    // a space and Space at a line end.
    if (KeyCode == Vk::Return && spaceDue)
        key.nKeyCode = Vk::Space;
    else if (KeyCode == Vk::Space && lineEnd)
        key.nKeyCode = Vk::Return;
    else if ((KeyCode == Vk::Return && !lineEnd) || (lineEnd && KeyCode != Vk::Return && KeyCode != Vk::Back))
        return key;
    else
        key.nKeyCode = KeyCode;
    return key;
}
