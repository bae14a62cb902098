#pragma once
// Texts of the three status labels of every training window (elapsed time, speed, correct
// rate) and of their tooltips. The label widgets take these as they are.
#include <QString>

struct LabelTexts {
    QString strText;
    QString strToolTip;
};

// "h:mm:ss" of the seconds rounded to a whole number (a half to the even neighbour), the hours
// wrapping at 24; tooltip "time:" with each non-zero part, e.g. "time:1Hour2minutes5seconds".
LabelTexts ElapsedTimeTexts(float sngSeconds);

// The speed already as text followed by "KPM" (key presses) or "WPM" (words), with the
// tooltip "per minute 45 keys" or "per minute  45 words".
LabelTexts SpeedTexts(const QString& strSpeed, bool bKeys);

// "98%" for text and tooltip alike.
LabelTexts AccuracyTexts(int nRate);

class QLabel;

// The same texts put on a status label, text and tooltip.
void ShowElapsedTime(QLabel& lbl, float sngSeconds);
void ShowSpeed(QLabel& lbl, const QString& strSpeed, bool bKeys);
void ShowAccuracy(QLabel& lbl, int nRate);
