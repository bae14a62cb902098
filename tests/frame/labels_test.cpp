/*
 * Checks the texts and tooltips of the status labels: elapsed time, typing speed and accuracy. The
 * functions that only build the two strings are tested by tables; the last test puts them on a
 * real QLabel.
 */
#include "frame/labels.h"

#include <gtest/gtest.h>

TEST(StatusLabels, ElapsedTimeTextAndTooltip)
{
    // Seconds are rounded, halves to even, before they are split: 59.5 becomes 60 and so one
    // minute, not 0:00:60. The tooltip leaves out parts that are zero, so 3605 names no minutes,
    // and a time of zero or below leaves the bare "time:". At 90000 seconds the tooltip says 25
    // hours while the text shows 25 - 24 = 1.
    const struct {
        float seconds;
        const char* text;
        const char* tooltip;
    } cases[] = {
        {0.0f, "0:00:00", "time:"},
        {0.5f, "0:00:00", "time:"},  // half to even: 0
        {1.5f, "0:00:02", "time:2seconds"},
        {2.5f, "0:00:02", "time:2seconds"},
        {59.5f, "0:01:00", "time:1minutes"},
        {65.0f, "0:01:05", "time:1minutes5seconds"},
        {600.0f, "0:10:00", "time:10minutes"},
        {3600.0f, "1:00:00", "time:1Hour"},
        {3605.0f, "1:00:05", "time:1Hour5seconds"},
        {3725.0f, "1:02:05", "time:1Hour2minutes5seconds"},
        {86399.0f, "23:59:59", "time:23Hour59minutes59seconds"},
        {86400.0f, "0:00:00", "time:24Hour"},  // hours wrap in the text only
        {90000.0f, "1:00:00", "time:25Hour"},
        {-5.0f, "0:00:00", "time:"},
    };
    for (const auto& c : cases) {
        const LabelTexts t = ElapsedTimeTexts(c.seconds);
        EXPECT_EQ(t.strText, QString::fromLatin1(c.text)) << c.seconds;
        EXPECT_EQ(t.strToolTip, QString::fromLatin1(c.tooltip)) << c.seconds;
    }
}

TEST(StatusLabels, SpeedInKeysOrWords)
{
    // The speed is text and is passed through as it stands, even when empty. The tooltip for words
    // has two spaces before the number, the one for keys has one.
    const struct {
        const char* speed;
        bool keys;
        const char* text;
        const char* tooltip;
    } cases[] = {
        {"45", true, "45KPM", "per minute 45 keys"},
        {"45", false, "45WPM", "per minute  45 words"},
        {"0", false, "0WPM", "per minute  0 words"},
        {"0", true, "0KPM", "per minute 0 keys"},
        {"", true, "KPM", "per minute  keys"},
    };
    for (const auto& c : cases) {
        const LabelTexts t = SpeedTexts(QString::fromLatin1(c.speed), c.keys);
        EXPECT_EQ(t.strText, QString::fromLatin1(c.text)) << c.speed;
        EXPECT_EQ(t.strToolTip, QString::fromLatin1(c.tooltip)) << c.speed;
    }
}

TEST(StatusLabels, AccuracyTextIsItsOwnTooltip)
{
    for (const auto& [rate, text] : {std::pair{98, "98%"}, {0, "0%"}, {100, "100%"}}) {
        const LabelTexts t = AccuracyTexts(rate);
        EXPECT_EQ(t.strText, QString::fromLatin1(text));
        EXPECT_EQ(t.strToolTip, QString::fromLatin1(text));
    }
}

#include <QLabel>

TEST(StatusLabels, SetTextAndTooltip)
{
    // One label serves all three calls, so each must replace both the text and the tooltip of the
    // one before.
    QLabel label;
    ShowElapsedTime(label, 90000);
    EXPECT_EQ(label.text(), "1:00:00");
    EXPECT_EQ(label.toolTip(), "time:25Hour");
    ShowSpeed(label, "0", false);
    EXPECT_EQ(label.text(), "0WPM");
    EXPECT_EQ(label.toolTip(), "per minute  0 words");
    ShowAccuracy(label, 98);
    EXPECT_EQ(label.text(), "98%");
    EXPECT_EQ(label.toolTip(), "98%");
}
