// What the records window's pages show, as numbers: scale labels, bar tops, curve points,
// and the texts of the overview and the rows.
#include "frame/rating.h"
#include "test_support.h"
#include "users/recordpages.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <vector>

TEST(RecordPageTexts, NumbersAndLines)
{
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{42, "42"}, {35.25f, "35.25"}, {0, "0"}, {0.1f, "0.1"},
                                           {96.5f, "96.5"}, {1234567, "1234567"}, {-3.5f, "-3.5"},
                                           {10.12f, "10.12"}})
        EXPECT_EQ(SingleText(c.value), c.text) << c.value;

    EXPECT_EQ(PrintedNumber(3), " 3 ");
    EXPECT_EQ(PrintedNumber(0), " 0 ");
    EXPECT_EQ(PrintedNumber(-5), "-5 ");

    // A user without records: module index 1, as the rating gives for speed 0 and rate 0.
    ASSERT_EQ(RecommendModule(kInputEnglish, 0, 0), 1);
    const auto empty = OverviewLines(0, 0, 0);
    EXPECT_EQ(empty[0], "The Highest Record:0 words per minute");
    EXPECT_EQ(empty[1], "The Average Speed:0 words per minute");
    EXPECT_EQ(empty[2], "The Average Rate of Correct:0%");
    EXPECT_EQ(empty[3], "The Practice Module:" + ModuleTitle(1));
    const auto some = OverviewLines(42, 35.25f, 96.5f);
    EXPECT_EQ(some[1], "The Average Speed:35.25 words per minute");
    EXPECT_EQ(some[3], "The Practice Module:" + ModuleTitle(RecommendModule(kInputEnglish, 35.25f, 96.5f)));

    EXPECT_EQ(RecordRowText(42, 96.5f, "Lesson 3"), "speed:42  correct rate:96.5% Lesson 3");

    // A text too wide for its place is cut, an ellipsis showing it, never inside a character
    // beyond the basic plane; here every UTF-16 unit is 6 pixels wide.
    const auto width = [](const QString& text) { return static_cast<int>(text.size()) * 6; };
    struct Fit {
        QString text;
        int max;
        QString shown;
    };
    const QString wide = QStringLiteral("ab") + QString::fromUcs4(U"\U00020000") + QStringLiteral("cd");
    for (const Fit& f : std::vector<Fit>{{"Lesson 3", 48, "Lesson 3"},
                                         {"Lesson 3", 47, QStringLiteral("Lesson\u2026")},
                                         {"Lesson 3", 5, QStringLiteral("\u2026")},
                                         {wide, 24, QStringLiteral("ab\u2026")},
                                         {wide, 30, wide.left(4) + QStringLiteral("\u2026")}})
        EXPECT_EQ(TextWithin(f.text, f.max, width), f.shown) << f.text.toStdString() << " in " << f.max;
}

// The pages write the learner's decimal sign without thousands grouping, as the top list writes
// the same speed-test records: a German number format reads 35,25, not 35.25.
TEST(RecordPageTexts, FiguresInEveryNumberFormat)
{
    DefaultLocaleScope numberFormat;
    struct Case {
        QLocale locale;
        const char* average;
        const char* row;
    };
    const Case cases[] = {
        {QLocale::c(), "The Average Speed:1035.25 words per minute", "speed:35.2  correct rate:97.5% Screen Text"},
        {QLocale(QLocale::German, QLocale::Germany), "The Average Speed:1035,25 words per minute",
         "speed:35,2  correct rate:97,5% Screen Text"},
        {QLocale(QLocale::Chinese, QLocale::China), "The Average Speed:1035.25 words per minute",
         "speed:35.2  correct rate:97.5% Screen Text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        numberFormat.Set(c.locale);
        EXPECT_EQ(OverviewLines(1200, 1035.25f, 96.5f)[1].toStdString(), c.average);
        EXPECT_EQ(RecordRowText(35.2f, 97.5f, "Screen Text").toStdString(), c.row);
        EXPECT_EQ(PrintedNumber(1200).toStdString(), " 1200 ");
    }
}

TEST(KeyMistakeChart, ScaleAndBars)
{
    // A top count below 10 repeats labels.
    const std::vector<int> three = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(MistakeTickLabel(3, k), three[k]) << k;
        EXPECT_EQ(MistakeTickY(k), 262 - 20 * k);
    }
    // The top tick carries the top count itself, whatever the count.
    for (int M = 1; M <= 32767; ++M)
        ASSERT_EQ(MistakeTickLabel(M, 10), M) << M;

    struct Case {
        int j, count, top;
        int left, barTop, height;
        double labelY;
    };
    for (const Case& c : std::vector<Case>{
             {0, 8, 8, 53, 62, 200, 47},    // the top key reaches the top tick
             {1, 4, 8, 93, 162, 100, 147},  // half the count, half the height
             {0, 5, 5, 53, 62, 200, 47},    // a single key
             {2, 1, 3, 133, 195, 67, 262 - 200.0 / 3 - 15},
             {9, 1, 8, 413, 237, 25, 222},
         }) {
        const MistakeBar bar = MistakeBarOf(c.j, c.count, c.top);
        EXPECT_EQ(bar.Left, c.left) << c.j << "/" << c.count;
        EXPECT_EQ(bar.Top, c.barTop) << c.j << "/" << c.count;
        EXPECT_EQ(bar.Height, c.height) << c.j << "/" << c.count;
        EXPECT_DOUBLE_EQ(bar.LabelY, c.labelY);
        EXPECT_EQ(bar.LabelX, 50 + 40 * c.j);
        EXPECT_EQ(bar.KeyX, 59 + 40 * c.j);
        EXPECT_EQ(bar.BoxLeft, 56 + 40 * c.j);
    }
    // Counts that cannot be scaled or shown.
    EXPECT_FALSE(MistakeChartDrawable(0));
    EXPECT_FALSE(MistakeChartDrawable(-4));
    EXPECT_TRUE(MistakeChartDrawable(1));
    EXPECT_FALSE(MistakeBarDrawn(0));
    EXPECT_FALSE(MistakeBarDrawn(-1));
}

TEST(RecordChart, PointsAndScale)
{
    // x runs from 42 (oldest) to 522 (newest); halves go to the even neighbour.
    EXPECT_EQ(ChartX(0, 2), 42);
    EXPECT_EQ(ChartX(1, 2), 522);
    EXPECT_EQ(ChartX(1, 3), 282);
    EXPECT_EQ(ChartX(1, 961), 42);   // 42.5
    EXPECT_EQ(ChartX(3, 961), 44);   // 43.5
    EXPECT_EQ(ChartX(32766, 32767), 522);

    // Speeds: slowest on the baseline, fastest on 27, all on 27 when they are equal.
    EXPECT_EQ(SpeedY(20, 20, 70), 157);
    EXPECT_EQ(SpeedY(70, 20, 70), 27);
    EXPECT_EQ(SpeedY(45, 20, 70), 92);
    EXPECT_EQ(SpeedY(33, 33, 33), 27);

    // Each tick and its label stand at the height the curve gives the labelled speed.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(SpeedTickLabel(20, 70, i), 20 + 5 * i);
        EXPECT_EQ(SpeedY(static_cast<float>(SpeedTickLabel(20, 70, i)), 20, 70), SpeedTickY(i)) << i;
        EXPECT_EQ(SpeedTickY(i), 157 - 13 * i);
        EXPECT_EQ(SpeedLabelY(i), 149 - 13 * i);
    }
    // Equal speeds: every label shows that speed; labels are whole parts.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(SpeedTickLabel(33.5f, 33.5f, i), 33);
    EXPECT_EQ(SpeedTickLabel(20, 23, 5), 21);

    // Correct rates on an absolute scale, a flat curve at its own rate.
    EXPECT_EQ(RateY(100), 27);
    EXPECT_EQ(RateY(0), 157);
    EXPECT_EQ(RateY(90), 40);
    EXPECT_EQ(RateY(50), 92);

    // Labels end two pixels before the ticks at 38 and never start left of the panel, however
    // wide; the newest day ends four pixels inside the panel and above the band.
    EXPECT_EQ(SpeedLabelText(48), "48");
    EXPECT_EQ(SpeedLabelText(-5), "-5");
    struct Placed {
        int width, label, newest;
    };
    for (const Placed& c : {Placed{7, 29, 536}, Placed{20, 16, 523}, Placed{36, 0, 507},
                            Placed{60, 0, 483}, Placed{600, 0, 0}}) {
        EXPECT_EQ(SpeedLabelLeft(c.width), c.label) << c.width;
        EXPECT_EQ(NewestDayLeft(c.width, 547), c.newest) << c.width;
    }
    EXPECT_EQ(NewestDayTop(14), 12);
    EXPECT_EQ(NewestDayTop(40), 0);
    EXPECT_EQ(OldestDayLeft(), ChartX(0, 2));
    EXPECT_GT(OldestDayTop(), kChartBaseline);

    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(RowBoxTop(r), 193 + 26 * r);
        EXPECT_EQ(RowTextTop(r), 195 + 26 * r);
    }
}
