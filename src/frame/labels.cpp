/*
 * Builds the text and tooltip of a status label as a pair, apart from any widget; the Show
 * functions then put the pair on a QLabel. The wording can thus be had without a window.
 */
#include "labels.h"

#include <QLabel>

#include "rounding.h"

LabelTexts ElapsedTimeTexts(float sngSeconds)
{
    // A clock never runs backwards; a negative value would only print minus signs.
    int t = RoundHalfEven(sngSeconds);
    if (t < 0)
        t = 0;
    // The hours stay unwrapped here, since only the text takes them modulo 24. For 90061 seconds h
    // is 25, m is 1 and s is 1: the text reads "1:01:01", the tooltip
    // "time:25Hour1minutes1seconds".
    const int h = t / 3600;
    const int r = t % 3600;
    const int m = r / 60;
    const int s = r % 60;

    LabelTexts texts;
    texts.strText = QStringLiteral("%1:%2:%3")
                        .arg(h % 24)
                        .arg(m, 2, 10, QLatin1Char('0'))
                        .arg(s, 2, 10, QLatin1Char('0'));
    texts.strToolTip = QStringLiteral("time:");
    // Parts that are zero are left out, so a time that rounds to 0 seconds leaves the bare "time:"
    // while the text still shows "0:00:00".
    if (h >= 1)
        texts.strToolTip += QString::number(h) + QStringLiteral("Hour");
    if (m >= 1)
        texts.strToolTip += QString::number(m) + QStringLiteral("minutes");
    if (s >= 1)
        texts.strToolTip += QString::number(s) + QStringLiteral("seconds");
    return texts;
}

LabelTexts SpeedTexts(const QString& strSpeed, bool bKeys)
{
    if (bKeys)
        return {strSpeed + QStringLiteral("KPM"),
                QStringLiteral("per minute ") + strSpeed + QStringLiteral(" keys")};
    return {strSpeed + QStringLiteral("WPM"),
            QStringLiteral("per minute  ") + strSpeed + QStringLiteral(" words")};
}

LabelTexts AccuracyTexts(int nRate)
{
    const QString text = QString::number(nRate) + QStringLiteral("%");
    return {text, text};
}

namespace {

void ShowTexts(QLabel& lbl, const LabelTexts& texts)
{
    lbl.setText(texts.strText);
    lbl.setToolTip(texts.strToolTip);
}

} // namespace

void ShowElapsedTime(QLabel& lbl, float sngSeconds) { ShowTexts(lbl, ElapsedTimeTexts(sngSeconds)); }
void ShowSpeed(QLabel& lbl, const QString& strSpeed, bool bKeys) { ShowTexts(lbl, SpeedTexts(strSpeed, bKeys)); }
void ShowAccuracy(QLabel& lbl, int nRate) { ShowTexts(lbl, AccuracyTexts(nRate)); }
