#pragma once
// What the personal records window's pages show, apart from any drawing: the overview's lines,
// the key-mistake bars with their scale, the record chart's speed scale and its two curves,
// and the record rows. Coordinates are pixels of the page panel, y downwards.
#include <QString>

#include <array>
#include <functional>

// ---- numbers as the pages write them

// The shortest decimal text of a single-precision value, at most seven significant digits:
// 42, 35.25, 0.1, -3.5; in the learner's decimal sign, as the top list writes the same records.
QString SingleText(float value);

// A number as the pages print it: a blank where a sign would stand (the minus itself for a
// negative number), the digits, and one blank after.
QString PrintedNumber(double value);

// ---- overview
// The four lines for the highest speed M, the average speed S and the average correct rate R
// of the text-drill records, the last naming the course module suggested for S and R.
std::array<QString, 4> OverviewLines(float M, float S, float R);

// ---- key-mistake chart
// The vertical axis runs from the baseline y 262 up to the top tick at y 62; the largest
// count M reaches the top tick.
constexpr int kMistakeBaseline = 262;
constexpr int kMistakeBarsShown = 10;

// Whether counts can be scaled at all: a largest count of 0 or less (a hand-made or damaged
// file) shows the axes alone.
bool MistakeChartDrawable(int nTopCount);
// The label of tick k (0 to 10): the whole part of M / 10 * k.
int MistakeTickLabel(int nTopCount, int k);
int MistakeTickY(int k);
// Where tick label k starts: at x 5, unless the printed count would then reach the ticks at
// x 29 (four digits and more, which practice over months brings): it is then moved left to end
// there, but never left of the page.
int MistakeTickLabelLeft(int nTextWidth);
// The width a tick label may take, from the page's edge to the ticks; a scale whose figures do
// not fit is printed smaller, down to kSmallestScaleFontSize points.
constexpr int kMistakeTickLabelRoom = 29;
constexpr double kSmallestScaleFontSize = 5;

// Bar j of a key with count A when the top count is M: height 200 * A / M with its fraction,
// rounded for the rectangle; the count label stands 15 pixels above the unrounded top.
struct MistakeBar {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    double LabelX = 0;
    double LabelY = 0;
    double KeyX = 0;
    int BoxLeft = 0;
};
// A bar is drawn only for a count above 0.
bool MistakeBarDrawn(int nCount);
MistakeBar MistakeBarOf(int j, int nCount, int nTopCount);

// ---- record chart
// Left edge and baseline; the curves span 130 pixels above the baseline, from x 42 to 522.
constexpr int kChartLeft = 12;
constexpr int kChartBaseline = 157;
constexpr int kChartSpan = 130;
constexpr int kChartTicks = 11;

// Tick i (0 to 10) of the speed scale stands where the curve draws the speed of that label,
// 13 pixels apart, so each label matches the height of its speed.
int SpeedTickY(int i);
double SpeedLabelY(int i);
// The scale stands at the plot band's left edge, its ticks running from x 38 to 41, so that
// labels of several digits fit in front of them. Each label (its digits alone) is right-aligned
// to end two pixels before the ticks, and never starts left of the panel.
constexpr int kSpeedTickLeft = kChartLeft + 26;
constexpr int kSpeedTickLength = 3;
int SpeedLabelLeft(int nTextWidth);
QString SpeedLabelText(double value);

// The two day labels stand just outside the plot band, where no curve runs: the oldest day
// below the baseline under the first point, the newest above the band, right-aligned inside a
// panel of the given width.
int OldestDayLeft();
int OldestDayTop();
int NewestDayLeft(int nTextWidth, int nPanelWidth);
int NewestDayTop(int nTextHeight);
// The label of tick i: the whole part of Smin + (Smax - Smin) * i / 10.
double SpeedTickLabel(float fMin, float fMax, int i);

// x of point j of n (n >= 2), oldest first: 42 to 522.
int ChartX(int j, int n);
// Speed curve: the slowest day on the baseline, the fastest at the top; all on the top when
// every speed is the same.
int SpeedY(float fSpeed, float fMin, float fMax);
// Correct-rate curve on an absolute scale: 0 % on the baseline, 100 % at the top, a flat
// curve included.
int RateY(float fRate);

// The text of a record row: speed, correct rate and the lesson (as much of it as a row can show).
QString RecordRowText(float fSpeed, float fRate, const QString& strLesson);

// Where row r (0 to 4) of a record page stands, and its three texts: number, row text, day.
constexpr int kRowsPerPage = 5;
int RowBoxTop(int r);
int RowTextTop(int r);
constexpr int kRowNumberLeft = 26;
constexpr int kRowTextLeft = 55;
constexpr int kRowDayLeft = 460;
// The row text ends a gap before the day: a long lesson label would be printed over the day.
constexpr int kRowTextRight = kRowDayLeft - 8;

// The text as it fits in nMaxWidth pixels: whole when it fits, else cut after the last whole
// character that leaves room for an ellipsis. widthOf gives a text's width in the row's font.
QString TextWithin(const QString& text, int nMaxWidth, const std::function<int(const QString&)>& widthOf);
