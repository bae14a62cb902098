// The running text drill without its window, with a measure of 10 pixels a character: the key
// filter by expected character, key and style, and where a style change resumes.
#include "drills/text/ArticleDrill.h"

#include "platform/clock.h"
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace {

double TenPerChar(const QString& s) { return 10.0 * static_cast<double>(s.size()); }

class ArticleDrillTest : public ::testing::Test {
protected:
    void SetUp() override { SetTestClock([this] { return now; }); }
    void TearDown() override { SetTestClock({}); }

    // A drill of the style on the text, at the caret of the first row.
    void Start(int style, const char* text, int caret = 0)
    {
        drill.m_nFormType = style;
        ASSERT_TRUE(drill.Article.SetArticleText(QString::fromLatin1(text)));
        drill.Restart(TenPerChar, 200);
        drill.m_nCaretPos = caret;
    }

    double now = 100;
    DrillClock clock;
    ArticleDrill drill{clock};
};

TEST_F(ArticleDrillTest, KeyFilterByExpectedCharacterKeyAndStyle)
{
    struct Case {
        int style;
        int caret;  // 0: a letter due; 2: the line end of "ab\r\n"
        int key;
        int shift;
        int code;   // KeyCode after the filter
        bool unlock;
        bool clock;  // running afterwards
    };
    const Case cases[] = {
        {3, 0, 'A', 0, 'A', true, true},
        {3, 0, Vk::Space, 0, Vk::Space, true, true},
        {3, 0, Vk::Return, 0, 0, false, true},  // refused, yet the clock starts
        {3, 0, Vk::Back, 0, Vk::Back, true, true},
        {3, 0, Vk::Escape, 0, Vk::Escape, true, true},
        {3, 0, Vk::Pause, 0, Vk::Pause, true, true},  // the first key starts, even Pause
        {3, 0, 'V', CtrlMask, 0, false, false},
        {3, 0, Vk::ProcessKey, 0, 0, false, false},
        {3, 0, Vk::Left, 0, 0, false, false},
        {3, 0, Vk::Tab, 0, 0, false, false},
        {3, 2, Vk::Space, 0, Vk::Return, true, true},
        {3, 2, Vk::Return, 0, Vk::Return, true, true},
        {3, 2, 'A', 0, 0, false, true},
        {3, 2, Vk::Pause, 0, 0, false, true},
        {3, 2, Vk::Back, 0, Vk::Back, true, true},
        {4, 2, Vk::Space, 0, Vk::Return, true, true},
        {5, 2, Vk::Space, 0, Vk::Return, false, true},  // Coverage types over the locked box
        {5, 0, 'A', 0, 'A', false, true},
        {5, 2, Vk::Back, 0, 0, false, true},            // Coverage moves the caret itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " caret " << c.caret << " key " << c.key);
        Start(c.style, "ab\r\ncd\r\n", c.caret);
        int code = c.key;
        const ArticleDrill::KeyDown k = drill.FilterKeyDown(code, c.shift);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(k.bUnlock, c.unlock);
        EXPECT_EQ(clock.ClockRunning, c.clock);
        EXPECT_EQ(k.bErrorSound, c.key == Vk::ProcessKey);
    }
    // Pause while running stops the clock; with no text every key is refused.
    Start(3, "ab\r\n");
    int code = 'a';
    drill.FilterKeyDown(code, 0);
    now += 5;
    code = Vk::Pause;
    drill.FilterKeyDown(code, 0);
    EXPECT_FALSE(clock.ClockRunning);
    EXPECT_DOUBLE_EQ(clock.Seconds(), 5);
    ArticleDrill empty{clock};
    code = 'a';
    EXPECT_TRUE(empty.FilterKeyDown(code, 0).bRefused);
    EXPECT_EQ(code, 0);
}

TEST_F(ArticleDrillTest, CoverageBackspaceCrossesALineBreakAndStopsAtZero)
{
    Start(5, "ab\r\ncd\r\n", 4);
    for (int expected : {2, 1, 0, 0}) {
        int code = Vk::Back;
        EXPECT_TRUE(drill.FilterKeyDown(code, 0).bCoverageBack);
        EXPECT_EQ(drill.m_nCaretPos, expected);
    }
}

TEST_F(ArticleDrillTest, AStyleChangeResumesAtTheFirstWordNotTypedInFull)
{
    // Rows of at most 200 pixels: "aa bb cc" | "dd" (a paragraph) | "ee ff".
    const char* text = "aa bb cc\r\n\r\ndd\r\nee ff\r\n";
    struct Case {
        int style;
        int row;    // Line style: the article box; else 0
        int caret;
        int resume;
    };
    const Case cases[] = {
        {3, 0, 0, 0},  {3, 0, 4, 1},  {3, 0, 8, 5},   // at the line end: the next row's first word
        {3, 2, 1, 5},  {3, 4, 3, 8},  {4, 0, 10, 5},  // Text: "dd" begins at 10 in the block
        {4, 0, 17, 8}, {5, 0, 20, 10},                // at the last row's end: the next page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " row " << c.row << " caret " << c.caret);
        Start(c.style, text);
        drill.m_nCurRow = c.row;
        drill.m_nCaretPos = c.caret;
        EXPECT_EQ(drill.ResumeIndex(), c.resume);
    }
    // Resuming there in Coverage shows the rest from that word.
    Start(3, text);
    drill.m_nCurRow = 2;
    drill.m_nCaretPos = 1;
    drill.ResumeAt(drill.ResumeIndex(), ArticleDrill::StyleCoverage, TenPerChar, 200);
    ASSERT_EQ(drill.Boxes.size(), 1u);
    EXPECT_EQ(drill.Boxes[0], QStringLiteral("dd\r\nee ff\r\n"));
}

TEST_F(ArticleDrillTest, StatusFromTheClockWithZeroDivisorsKeepingTheirValues)
{
    Start(4, "aa bb cc\r\n");
    drill.m_fVeracity = 55;
    int code = 'a';
    drill.FilterKeyDown(code, 0);
    struct Step {
        double after;
        int caret;
        int seconds;
        double speed;
    };
    // 0.5 s rounds to 0, counted as 1; 2.5 s rounds to 2.
    for (const Step& s : {Step{0.5, 3, 1, 60}, Step{2.0, 6, 2, 60}}) {
        now += s.after;
        drill.m_nCaretPos = s.caret;
        const ArticleDrill::Status st = drill.UpdateArticleStatus(false);
        EXPECT_EQ(st.nSeconds, s.seconds);
        EXPECT_EQ(drill.m_fSpeed, s.speed);
        EXPECT_FALSE(st.bVeracity);
        EXPECT_EQ(drill.m_fVeracity, 55);  // nothing typed: the rate stays
    }
    EXPECT_EQ(drill.m_nProgress, 50);  // 2 of 4 tokens
    ArticleDrill empty{clock};
    empty.m_nProgress = 7;
    empty.UpdateArticleStatus(true);
    EXPECT_EQ(empty.m_nProgress, 7);
}

}  // namespace
