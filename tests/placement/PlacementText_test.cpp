/*
 * Checks the text side of the placement test without opening its window: which files are offered,
 * how tokens become lines and pages, and how typed text becomes counts and figures. The line and
 * page builders move a caller-held index forward, so repeated calls walk through the tokens until
 * an empty string comes back. Widths come from a measuring function passed in, which keeps the
 * wrapping independent of installed fonts.
 */
#include "login_test_support.h"

#include "drills/frame/drillfigures.h"
#include "frame/rounding.h"
#include "placement/PlacementText.h"
#include "platform/codepage.h"
#include "platform/files.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels a character, so that widths in the tables can be counted by hand.
double TenPerChar(const QString& s) { return 10.0 * s.size(); }

PlacementText WithTokens(const QStringList& tokens)
{
    PlacementText text;
    text.SetTokens(tokens);
    return text;
}

const QString P = QStringLiteral("\r\n");

} // namespace

TEST(PlacementTexts, ListsProfessionalFirstAndOnlyFilesInSubFolders)
{
    // The professional folder is spelled otherwise than the program names it, and the same way
    // in every entry: two folders whose names differ only in case would leave the result to the
    // order the file system lists them in.
    InstallFixture install{{"Data/English/T_Article/Adage/1.txt", "a\r\n"},
                           {"Data/English/T_Article/Adage/2.TXT", "b\r\n"},
                           {"Data/English/T_Article/loose.txt", "root files are no test texts"},
                           {"Data/English/professional/Law/1.txt", "c\r\n"},
                           {"Data/English/professional/Law/notes.doc", "x"},
                           {"Data/English/professional/readme.txt", "x"}};
    const QStringList files = PlacementText::GetEnglishTestFiles(g_strAppPath);
    ASSERT_EQ(files.size(), 3);
    // The path carries the program's spelling and backslashes, although the folder on disk is
    // written in lower case.
    EXPECT_TRUE(files[0].endsWith("Professional\\Law\\1.txt")) << files[0].toStdString();
    // The test does not rely on the order inside T_Article, so these are sorted before comparing;
    // only the place of the professional file is fixed.
    QStringList articles = files.mid(1);
    articles.sort();
    EXPECT_TRUE(articles[0].endsWith("T_Article\\Adage\\1.txt")) << articles[0].toStdString();
    EXPECT_TRUE(articles[1].endsWith("T_Article\\Adage\\2.TXT")) << articles[1].toStdString();
    for (const QString& file : files)
        EXPECT_TRUE(FileExists(file)) << file.toStdString();
}

TEST(PlacementTexts, MissingRootsListNothing)
{
    InstallFixture install{{"Data/English/E_General/lunch.txt", "x"}};
    EXPECT_TRUE(PlacementText::GetEnglishTestFiles(g_strAppPath).isEmpty());
    EXPECT_EQ(PlacementText::PickTestFile({}), QString());
}

TEST(PlacementTexts, PickCoversEveryEntryAndNoOther)
{
    struct Case {
        double r;
        int count;
        int index;
    };
    const double justBelowOne = std::nextafter(1.0, 0.0);
    // The index is r times count with the fraction dropped: 0.2499 of 4 is 0.9996 and gives 0.
    // Just below 1 the product must not round up to count, which would index past the end. An
    // empty list gives -1.
    const Case cases[] = {{0.0, 1, 0}, {justBelowOne, 1, 0}, {0.0, 7, 0},        {justBelowOne, 7, 6},
                          {0.5, 4, 2}, {0.2499, 4, 0},       {0.0, 0, -1},       {justBelowOne, 100000, 99999}};
    for (const Case& c : cases)
        EXPECT_EQ(PlacementText::PickIndex(c.r, c.count), c.index) << c.r << " of " << c.count;
}

TEST(PlacementTexts, LinesFitStrictlyInsideTheBoxAndParagraphsEndThem)
{
    // Box of 100 pixels: ten characters, a line with its trailing space must stay below it.
    struct Case {
        const char* what;
        QStringList tokens;
        QStringList lines;
    };
    // In the first case "abcd efgh " would be 100 pixels, not below the box, so efgh moves down,
    // where "efgh ij " takes 80. A paragraph mark at the very start is kept as a token of the
    // line, hence the space after its break.
    const Case cases[] = {
        {"fill to just below the width", {"abcd", "efgh", "ij", P}, {"abcd\r\n", "efgh ij\r\n"}},
        {"a line whose width would equal the box does not take the token",
         {"abcd", "efgh", P},
         {"abcd\r\n", "efgh\r\n"}},
        {"a paragraph ends the line", {"ab", P, "cd", P}, {"ab\r\n", "cd\r\n"}},
        {"empty paragraphs make no empty line", {"ab", P, P, P, "cd", P}, {"ab\r\n", "cd\r\n"}},
        {"a word wider than the box stays whole, alone", {"abcdefghijklmn", "xy", P}, {"abcdefghijklmn\r\n", "xy\r\n"}},
        {"an empty first line starts the page with a line break", {P, "ab", P}, {"\r\n ab\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlacementText text = WithTokens(c.tokens);
        int index = 0;
        QStringList lines;
        // BuildEnLine moves index past the tokens it used. The loop ends only because each call
        // takes at least one, even a word wider than the box.
        while (index < text.TokenCount())
            lines << text.BuildEnLine(index, TenPerChar, 100);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(text.BuildEnLine(index, TenPerChar, 100), QString()) << "past the tokens";
    }
}

TEST(PlacementTexts, LinesUnderKerningAreThoseOfWholeMeasures)
{
    // Each space before a letter is 1.5 pixels narrower than the parts, so sums of the parts'
    // widths overestimate; every line must still be the longest that whole measures allow.
    const auto kerned = [](const QString& s) { return 10.0 * s.size() - 1.5 * s.count(QStringLiteral(" w")); };
    QStringList tokens{P, QStringLiteral("wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww")};
    // Words of two and three characters, with a paragraph after each 23rd, make lines end both at
    // the width and at a paragraph.
    for (int i = 0; i < 200; ++i) {
        tokens << QStringLiteral("w%1").arg(i % 17);
        if (i % 23 == 22)
            tokens << P;
    }
    tokens << P;
    for (int width : {100, 257, 850}) {
        SCOPED_TRACE(width);
        const PlacementText text = WithTokens(tokens);
        int index = 0;
        for (QString line; !(line = text.BuildEnLine(index, kerned, width)).isEmpty();) {
            const QString body = line.chopped(2);
            if (body.contains(QLatin1Char(' '))) {  // more than one token
                // Widths are rounded before comparing, half to even, so 99.5 pixels counts as 100
                // and does not fit a box of 100.
                EXPECT_LT(RoundHalfEven(kerned(body + QLatin1Char(' '))), width) << line.toStdString();
            }
            // A line not ended by a paragraph could not have taken the next token.
            if (index < text.TokenCount() && text.Tokens().at(index - 1) != P) {
                const QString longer = body + QLatin1Char(' ') + text.Tokens().at(index) + QLatin1Char(' ');
                EXPECT_GE(RoundHalfEven(kerned(longer)), width) << line.toStdString();
            }
        }
        EXPECT_EQ(index, text.TokenCount());
    }
}

TEST(PlacementTexts, PagesHoldFiveLinesAndTheLastPageFewer)
{
    QStringList tokens;
    for (int i = 0; i < 7; ++i)
        tokens << QStringLiteral("w%1").arg(i) << P;
    const PlacementText text = WithTokens(tokens);
    int index = 0;
    // Each word and its paragraph mark make a line of two tokens, so five lines use ten of the 14
    // and leave index at 10; the second page gets the other four.
    EXPECT_EQ(text.BuildPage(index, TenPerChar, 100, 5), "w0\r\nw1\r\nw2\r\nw3\r\nw4\r\n");
    EXPECT_EQ(index, 10);
    EXPECT_EQ(text.BuildPage(index, TenPerChar, 100, 5), "w5\r\nw6\r\n");
    EXPECT_EQ(text.BuildPage(index, TenPerChar, 100, 5), QString());
}

TEST(PlacementTexts, CountingRule)
{
    struct Case {
        QString s;
        int count;
    };
    // A run of letters or digits counts once something else ends it, while a punctuation mark or
    // Chinese character counts at once. In "ab你" the Chinese character closes ab and adds itself,
    // which makes 2.
    const Case cases[] = {
        {"Hello, world", 2},  // world is still being typed
        {"", 0},
        {"abc123 ", 1},
        {"one two\r\nthree four\r\n", 4},  // line ends separate, they are no tokens
        {"don't stop.", 5},                // don ' t stop .
        {"\t\x7f ~", 1},                   // control characters separate, the tilde counts
        {QString::fromUtf8("你好，world "), 4},
        {QString::fromUtf8("ab你"), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacementText::CountCnTokens(c.s), c.count) << c.s.toStdString();
    // The Chinese line as a GBK file holds it.
    EXPECT_EQ(PlacementText::CountCnTokens(FromAnsi("\xc4\xe3\xba\xc3\xa3\xac" "world ")), 4);
}

TEST(PlacementTexts, CharacterClassesOverTheSingleBytes)
{
    int letters = 0, numerics = 0, punctuation = 0;
    for (char32_t c = 0; c < 256; ++c) {
        letters += PlacementText::IsLetter(c);
        numerics += PlacementText::IsNumeric(c);
        punctuation += PlacementText::IsEnPunctuation(c);
        EXPECT_LE(PlacementText::IsLetter(c) + PlacementText::IsNumeric(c) + PlacementText::IsEnPunctuation(c), 1)
            << "classes overlap at " << int(c);
        if (c < 0x80) {
            EXPECT_TRUE(PlacementText::IsSingleByteChar(c)) << int(c);
        }
    }
    // The 94 visible ASCII characters less 52 letters and 10 digits leave 32 marks.
    EXPECT_EQ(letters, 52);
    EXPECT_EQ(numerics, 10);
    EXPECT_EQ(punctuation, 32);
    EXPECT_FALSE(PlacementText::IsEnPunctuation(' '));
    EXPECT_FALSE(PlacementText::IsLetter(U'\u00e9')) << "only ASCII letters";
    EXPECT_FALSE(PlacementText::IsNumeric(U'\u0663')) << "only the digits 0-9";
    EXPECT_FALSE(PlacementText::IsSingleByteChar(U'\u4f60'));
    EXPECT_FALSE(PlacementText::IsSingleByteChar(U'\uff0c'));
}

TEST(PlacementTexts, TypedTokensRiseSteadilyAcrossPagesToTheWholeText)
{
    // Twelve paragraphs of three tokens make 36. The comma stays part of its token here, unlike in
    // CountCnTokens, which would count w0 and the comma apart.
    QStringList tokens;
    for (int i = 0; i < 12; ++i)
        tokens << QStringLiteral("w%1,").arg(i) << QStringLiteral("x") << P;
    PlacementText text = WithTokens(tokens);
    EXPECT_EQ(text.TotalTokens(), 36);
    int last = 0;
    int lastProgress = 0;
    for (;;) {
        const QString page = text.BuildPage(text.m_nNextWord, TenPerChar, 100, 5);
        if (page.isEmpty())
            break;
        for (int caret = 0; caret <= page.size(); ++caret) {
            text.m_nCaretPos = caret;
            const int typed = text.GetTypedWordCount(page);
            const int progress = text.Progress(typed);
            ASSERT_GE(typed, last) << "caret " << caret;
            ASSERT_GE(progress, lastProgress);
            ASSERT_LE(progress, 100);
            last = typed;
            lastProgress = progress;
        }
        // PageDone carries the finished page's tokens over before the carets of the next page
        // start at 0 again; without it the count would fall back at the turn.
        text.PageDone(page);
        EXPECT_EQ(text.GetTypedWordCount(QString()), last) << "a page turn neither adds nor drops";
    }
    // Paragraph marks count as typed tokens too; without them the end would be 24 and progress
    // would stop short of 100.
    EXPECT_EQ(last, 36);
    EXPECT_EQ(lastProgress, 100);
    EXPECT_EQ(WithTokens({}).Progress(0), -1);
}

TEST(PlacementTexts, StatusFigures)
{
    struct Case {
        int tokens;
        double seconds;
        std::int64_t typed, correct;
        int nSeconds, speed, rate;
    };
    // Speed is tokens times 60 over the rounded seconds: 5 tokens in 2.5 seconds give 5 * 60 / 2 =
    // 150. A time that rounds to 0 is raised to 1, so there is always a divisor. The rate is cut
    // down, not rounded: one mistake in three thousand million still gives 99.
    const Case cases[] = {
        {1, 0.5, 4, 3, 1, 60, 75},   // half a second counts as one
        {5, 2.5, 10, 10, 2, 150, 100},  // 2.5 goes to the even 2
        {5, 3.5, 0, 0, 4, 75, -1},   // nothing typed: no rate
        {0, 0.0, 0, 0, 1, 0, -1},
        {40000, 60.0, 3'000'000'000LL, 2'999'999'999LL, 60, 40000, 99},  // beyond 16 and 32 bits
    };
    for (const Case& c : cases) {
        const DrillFigures f = ComputeDrillFigures(c.tokens, c.seconds, c.typed, c.correct);
        EXPECT_EQ(f.nSeconds, c.nSeconds) << c.seconds;
        EXPECT_EQ(f.nSpeed, c.speed) << c.seconds;
        EXPECT_EQ(f.nRate, c.rate) << c.seconds;
    }
}
