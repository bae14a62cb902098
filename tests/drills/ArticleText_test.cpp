// The article reader and the rows of the text drill, with a measure of 10 pixels a character.
#include "drills/text/ArticleText.h"

#include "frame/rounding.h"
#include "test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString P = QStringLiteral("\r\n");

double TenPerChar(const QString& s) { return 10.0 * static_cast<double>(s.size()); }

QStringList Tokens(const char* text) { return ArticleText::Tokenize(QString::fromLatin1(text)); }

}  // namespace

TEST(ArticleText, ReaderTokens)
{
    struct Case {
        const char* text;
        QStringList tokens;
    };
    const Case cases[] = {
        {"  one   two  \r\n", {"one", "two", P}},
        {"   \r\nword\r\n", {P, "word", P}},
        // A tab does not separate; it joins its sides, as no drill takes the Tab key.
        {"a\tb c\r\n", {"ab", "c", P}},
        {"\tIndented text.\r\n", {"Indented", "text.", P}},
        {"a \t\t b\r\n", {"a", "b", P}},
        {"\t\r\nword\r\n", {P, "word", P}},
        {"one\r\n\r\nthree\r\n", {"one", P, P, "three", P}},
        {"no end", {"no", "end", P}},
        {"cr\rlf\nboth\r\n", {"cr", P, "lf", P, "both", P}},
        {"lf\n\nend\n", {"lf", P, P, "end", P}},
        {"", {}},
        {"  \r\n\r\n", {}},  // no word: no text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(ArticleText, FilesFromAnyEditorReadAsTheirWords)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList tokens;
    };
    const QString cafe = QString::fromUtf8("café");
    const QString nihao = QString::fromUtf8("你好");
    const Case cases[] = {
        {"code page", "\xC4\xE3\xBA\xC3 ok\r\n", {nihao, "ok", P}},
        {"UTF-8", "caf\xC3\xA9 \xE4\xBD\xA0\xE5\xA5\xBD\n", {cafe, nihao, P}},
        // Read in the code page, the mark took the first letter with it.
        {"UTF-8 byte-order mark before ASCII", "\xEF\xBB\xBFHello world\n", {"Hello", "world", P}},
        {"UTF-8 byte-order mark before UTF-8", "\xEF\xBB\xBF\xE4\xBD\xA0\xE5\xA5\xBD caf\xC3\xA9", {nihao, cafe, P}},
    };
    TempInstall install;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.Write(QStringLiteral("article.txt"), c.bytes);
        ArticleText article;
        ASSERT_TRUE(article.InitArticleData(install.Path(QStringLiteral("article.txt"))));
        EXPECT_EQ(article.m_strWords, c.tokens);
    }
    install.Write(QStringLiteral("mark.txt"), "\xEF\xBB\xBF\r\n");
    EXPECT_FALSE(ArticleText().InitArticleData(install.Path(QStringLiteral("mark.txt")))) << "a mark alone is no text";
}

TEST(ArticleText, AFailedReadKeepsTheLoadedText)
{
    TempInstall install;
    install.Write(QStringLiteral("good.txt"), "alpha beta\r\n");
    install.Write(QStringLiteral("empty.txt"), "");
    install.Write(QStringLiteral("blank.txt"), "  \r\n\r\n");
    install.Write(QStringLiteral("locked.txt"), "secret\r\n");
    QFile::setPermissions(install.Path(QStringLiteral("locked.txt")), QFileDevice::Permissions());
    ArticleText article;
    ASSERT_TRUE(article.InitArticleData(install.Path(QStringLiteral("good.txt"))));
    EXPECT_EQ(article.m_nWordCount, 3);
    for (const char* name : {"missing.txt", "empty.txt", "blank.txt", "locked.txt", ""}) {
        SCOPED_TRACE(name);
        // Root may let a locked file be read; then it is a good text and this case says nothing.
        if (QString::fromLatin1(name) == QLatin1String("locked.txt")
            && QFile(install.Path(QStringLiteral("locked.txt"))).open(QIODevice::ReadOnly))
            continue;
        EXPECT_FALSE(article.InitArticleData(install.Path(QString::fromLatin1(name))));
        EXPECT_EQ(article.m_strWords, (QStringList{"alpha", "beta", P}));
        EXPECT_EQ(article.m_nWordCount, 3);
    }
}

TEST(ArticleText, RowsFitStrictlyAndEndAtParagraphs)
{
    struct Case {
        const char* text;
        int width;
        QStringList rows;
    };
    const Case cases[] = {
        // "aa bb " is 60 wide: refused at 60, taken at 61.
        {"aa bb cc", 60, {"aa\r\n", "bb\r\n", "cc\r\n"}},
        {"aa bb cc", 61, {"aa bb\r\n", "cc\r\n"}},
        // A paragraph ends the row although more would fit; empty paragraphs make no row.
        {"aa\r\n\r\n\r\nbb cc\r\n", 200, {"aa\r\n", "bb cc\r\n"}},
        // A leading empty line starts no row with a break.
        {"\r\n\r\naa bb\r\n", 200, {"aa bb\r\n"}},
        // An over-wide token is cut to what fits (four characters, 40 of 45 pixels), alone.
        {"abcdefghij k", 45, {"abcd\r\n", "k\r\n"}},
        // A token that fits only without its trailing space stays whole and alone.
        {"abcd ef", 45, {"abcd\r\n", "ef\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ArticleText article;
        ASSERT_TRUE(article.SetArticleText(QString::fromLatin1(c.text)));
        int index = 0;
        QStringList rows;
        for (QString row; !(row = article.BuildArticleLine(index, TenPerChar, c.width)).isEmpty();)
            rows << row;
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(index, article.m_nWordCount);
    }
}

TEST(ArticleText, ApproximateWidthsNeverChangeTheRows)
{
    // A measure with kerning: each space before a letter is 1.5 pixels narrower than the parts,
    // so sums of the parts overestimate; the rows must still be those of whole measures.
    const auto kerned = [](const QString& s) { return 10.0 * s.size() - 1.5 * s.count(QStringLiteral(" w")); };
    ArticleText article;
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("w%1 ").arg(i % 17);
    ASSERT_TRUE(article.SetArticleText(text));
    for (int width : {100, 257, 850}) {
        SCOPED_TRACE(width);
        article.ClearWidthCache();
        int index = 0;
        for (QString row; !(row = article.BuildArticleLine(index, kerned, width)).isEmpty();) {
            const QString body = row.chopped(2);
            EXPECT_LT(RoundHalfEven(kerned(body + QLatin1Char(' '))), width);
            // The next token would not have fitted.
            if (index < article.m_nWordCount) {
                const QString longer = body + QLatin1Char(' ') + article.m_strWords[index] + QLatin1Char(' ');
                EXPECT_GE(RoundHalfEven(kerned(longer)), width) << row.toStdString();
            }
        }
    }
}

TEST(ArticleText, PagesAndWordCounts)
{
    ArticleText article;
    ASSERT_TRUE(article.SetArticleText(QStringLiteral("aa bb\r\ncc dd ee\r\nff\r\n")));
    int index = 0;
    std::vector<int> first;
    EXPECT_EQ(article.BuildPage(index, 2, TenPerChar, 200, &first), (QStringList{"aa bb\r\n", "cc dd ee\r\n"}));
    EXPECT_EQ(first, (std::vector<int>{0, 3}));
    // The short last page.
    EXPECT_EQ(article.BuildPage(index, 2, TenPerChar, 200, &first), (QStringList{"ff\r\n"}));
    EXPECT_EQ(first, (std::vector<int>{7}));
    EXPECT_EQ(article.BuildPage(index, 2, TenPerChar, 200, &first), QStringList());
    struct Count {
        const char* text;
        int words;
    };
    for (const Count& c : {Count{"", 0}, Count{"one", 0}, Count{"one two ", 2}, Count{"a b c\r\n", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ArticleText::CountWords(QString::fromLatin1(c.text)), c.words);
    }
}

TEST(ArticleText, AnOverWideWordKeepsEveryCharacterWithinTheBox)
{
    // A word too wide for the box loses characters only while it is wider than the box,
    // unrounded: a prefix exactly as wide as the box, or less than half a pixel narrower, stays.
    struct Case {
        double perChar;
        int width;
        const char* row;
    };
    const Case cases[] = {
        {9.8, 49, "abcde\r\n"},   // 49.0: as wide as the box
        {9.75, 49, "abcde\r\n"},  // 48.75 would round to 49
        {9.9, 49, "abcd\r\n"},    // 49.5: wider
        {10.0, 45, "abcd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perChar << " a character, box " << c.width);
        const auto measure = [&](const QString& s) { return c.perChar * static_cast<double>(s.size()); };
        ArticleText article;
        ASSERT_TRUE(article.SetArticleText(QStringLiteral("abcdefghij k")));
        int index = 0;
        EXPECT_EQ(article.BuildArticleLine(index, measure, c.width).toStdString(), c.row);
        EXPECT_EQ(article.BuildArticleLine(index, measure, c.width).toStdString(), "k\r\n");
    }
}

// A text without spaces is one token as long as the file: the rows come out as they would, and
// only a part of it is measured (the whole of a million characters took half a second).
TEST(ArticleText, AWordOfAMillionCharactersIsNotMeasuredWhole)
{
    const QString huge(1000000, QLatin1Char('q'));
    struct Case {
        const char* what;
        QString text;
        ArticleText::FirstToken rule;
        QStringList rows;
    };
    const QString cut = QString(80, QLatin1Char('q')) + P;
    const Case cases[] = {
        {"alone, cut", huge + " ab", ArticleText::FirstToken::WordCutToBox, {cut, "ab" + P}},
        {"after a word, cut", "ab " + huge, ArticleText::FirstToken::WordCutToBox, {"ab" + P, cut}},
        {"alone, whole", huge + " ab", ArticleText::FirstToken::AsItStands, {huge + P, "ab" + P}},
        {"after a word, whole", "ab " + huge, ArticleText::FirstToken::AsItStands, {"ab" + P, huge + P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArticleText article;
        ASSERT_TRUE(article.SetArticleText(c.text));
        qsizetype measured = 0;
        const auto measure = [&](const QString& s) {
            measured += s.size();
            return TenPerChar(s);
        };
        QStringList rows;
        for (int index = 0; index < article.m_nWordCount;)
            rows.append(article.BuildArticleLine(index, measure, 800, nullptr, c.rule));
        EXPECT_TRUE(rows == c.rows) << rows.first().left(90).toStdString();
        EXPECT_LT(measured, 100000);
    }
}
