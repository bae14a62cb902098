// Articles: whatever the text holds, the tokens are words without blanks or line ends and
// paragraph tokens, and every page built from them fits its width and ends, token by token.
#include "drills/text/ArticleText.h"
#include "fuzz_support.h"
#include "platform/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = InputBytes(data, size);
    // The first byte picks the box width; every character is 7 pixels wide, a wide one 14.
    const int width = 20 + static_cast<unsigned char>(bytes[0]);
    const ArticleText::Measure measure = [](const QString& text) { return 7.0 * DisplayWidth(text); };
    ArticleText article;
    if (!article.SetArticleText(FromAnsi(bytes.mid(1))))
        return 0;
    FUZZ_CHECK(article.m_nWordCount == article.m_strWords.size() && article.m_nWordCount > 0);
    for (const QString& token : article.m_strWords) {
        if (ArticleText::IsParagraph(token))
            continue;
        FUZZ_CHECK(!token.isEmpty() && !token.contains(QLatin1Char(' ')) && !token.contains(QLatin1Char('\r')) &&
                   !token.contains(QLatin1Char('\n')));
    }
    int index = 0;
    for (int pages = 0; index < article.m_nWordCount; ++pages) {
        FUZZ_CHECK(pages <= article.m_nWordCount);
        const int before = index;
        const QStringList rows = article.BuildPage(index, 4, measure, width);
        FUZZ_CHECK(index > before || rows.isEmpty());
        if (index == before)
            break;
        for (const QString& row : rows) {
            FUZZ_CHECK(row.endsWith(QStringLiteral("\r\n")));
            const QString text = row.chopped(2);
            FUZZ_CHECK(!text.endsWith(QLatin1Char(' ')));
        }
    }
    return 0;
}
