/*
 * Computes the texts and pixel positions of the record pages from values handed in, with no
 * drawing and no stored state. Number texts are made first, then joined into the overview lines,
 * speed labels and record rows. The mistake bars and the speed curve scale against extremes the
 * caller has to find beforehand. Ticks and curves use separate formulas that must keep the same
 * spacing, or the scale no longer matches what is drawn.
 */
#include "users/recordpages.h"

#include "frame/numbertext.h"
#include "frame/rating.h"
#include "frame/rounding.h"

#include <algorithm>
#include <cmath>

QString SingleText(float value)
{
    return SingleNumberText(value);
}

QString PrintedNumber(double value)
{
    const QString digits = DoubleNumberText(value);
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + QStringLiteral(" ");
}

std::array<QString, 4> OverviewLines(float M, float S, float R)
{
    return {
        QStringLiteral("The Highest Record:") + SingleText(M) + QStringLiteral(" words per minute"),
        QStringLiteral("The Average Speed:") + SingleText(S) + QStringLiteral(" words per minute"),
        QStringLiteral("The Average Rate of Correct:") + SingleText(R) + QStringLiteral("%"),
        QStringLiteral("The Practice Module:") + ModuleTitle(RecommendModule(kInputEnglish, S, R)),
    };
}

bool MistakeChartDrawable(int nTopCount) { return nTopCount > 0; }

int MistakeTickLabel(int nTopCount, int k)
{
    // Division first, in double precision: small top counts repeat labels (M 3: 0 0 0 0 1 ...).
    return static_cast<int>(std::floor(static_cast<double>(nTopCount) / 10.0 * k));
}

// Ten steps of 20 make the 200 pixels that MistakeBarOf gives the largest count.
int MistakeTickY(int k) { return kMistakeBaseline - 20 * k; }

// A text 20 wide starts at 5, one 27 wide at 2, one 35 wide at 0.
int MistakeTickLabelLeft(int nTextWidth) { return std::max(0, std::min(5, kMistakeTickLabelRoom - nTextWidth)); }

bool MistakeBarDrawn(int nCount) { return nCount > 0; }

MistakeBar MistakeBarOf(int j, int nCount, int nTopCount)
{
    // Needs nTopCount above 0, see MistakeChartDrawable. A count of 3 with top 8 gives H 75, Top
    // 187 and LabelY 172.
    const double H = 200.0 * nCount / nTopCount;
    MistakeBar bar;
    bar.Left = 53 + 40 * j;
    bar.Top = RoundHalfEven(kMistakeBaseline - H);
    bar.Height = RoundHalfEven(H);
    bar.LabelX = 50 + 40 * j;
    bar.LabelY = kMistakeBaseline - H - 15;
    bar.KeyX = 59 + 40 * j;
    bar.BoxLeft = 56 + 40 * j;
    return bar;
}

// Ten steps of 13 equal kChartSpan, so tick 10 lands at y 27, where SpeedY puts the fastest day.
int SpeedTickY(int i) { return kChartBaseline - 13 * i; }

double SpeedLabelY(int i) { return SpeedTickY(i) - 8; }

int SpeedLabelLeft(int nTextWidth) { return std::max(0, kSpeedTickLeft - 2 - nTextWidth); }

// Trimming drops the blanks PrintedNumber adds, which would otherwise widen the right-aligned
// label; a minus stays.
QString SpeedLabelText(double value) { return PrintedNumber(value).trimmed(); }

int OldestDayLeft() { return kChartLeft + 30; }

int OldestDayTop() { return kChartBaseline + 2; }

int NewestDayLeft(int nTextWidth, int nPanelWidth) { return std::max(0, nPanelWidth - 4 - nTextWidth); }

int NewestDayTop(int nTextHeight) { return std::max(0, kChartBaseline - kChartSpan - 1 - nTextHeight); }

double SpeedTickLabel(float fMin, float fMax, int i)
{
    const double low = fMin;
    const double high = fMax;
    // From 20 to 55, tick 3 is 30.5 and reads 30.
    return std::floor(low + (high - low) * i / 10.0);
}

int ChartX(int j, int n)
{
    // With n = 1 this would divide by zero. Point 1 of 5 stands at 120 + 42 = 162.
    return RoundHalfEven(j * 480.0 / (n - 1) + kChartLeft + 30);
}

int SpeedY(float fSpeed, float fMin, float fMax)
{
    // Without this case equal speeds would divide zero by zero.
    if (fMax == fMin)
        return kChartBaseline - kChartSpan;
    const double span = static_cast<double>(fMax) - static_cast<double>(fMin);
    // Speed 40 between 20 and 60 stands 65 pixels up, at y 92.
    return RoundHalfEven(kChartBaseline -
                         (static_cast<double>(fSpeed) - static_cast<double>(fMin)) * kChartSpan / span);
}

int RateY(float fRate)
{
    return RoundHalfEven(kChartBaseline - static_cast<double>(fRate) * kChartSpan / 100.0);
}

QString RecordRowText(float fSpeed, float fRate, const QString& strLesson)
{
    // A lesson label may be 65535 bytes long; laying all of it out costs far more than a page may
    // take, and past this many characters it runs off even the widest window.
    constexpr qsizetype kShownLesson = 512;
    return QStringLiteral("speed:") + SingleText(fSpeed) + QStringLiteral("  correct rate:") +
           SingleText(fRate) + QStringLiteral("% ") + strLesson.left(kShownLesson);
}

int RowBoxTop(int r) { return 193 + 26 * r; }

int RowTextTop(int r) { return 195 + 26 * r; }

QString TextWithin(const QString& text, int nMaxWidth, const std::function<int(const QString&)>& widthOf)
{
    if (widthOf(text) <= nMaxWidth)
        return text;
    const QString ellipsis(QChar(0x2026));
    // The longest start that fits with the ellipsis; widths grow with the length.
    qsizetype fits = 0;
    // The search keeps tooLong at a length known not to fit. Length 0 is never measured, so when
    // no character fits the result is the ellipsis alone.
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype mid = fits + (tooLong - fits) / 2;
        if (widthOf(text.left(mid) + ellipsis) <= nMaxWidth)
            fits = mid;
        else
            tooLong = mid;
    }
    // A character beyond the basic plane stays whole.
    if (fits > 0 && text[fits - 1].isHighSurrogate())
        --fits;
    return text.left(fits) + ellipsis;
}
