/*
 * Writes fractional figures through a copy of the default locale with grouping switched off, so
 * the program's own locale stays as it is.
 */
#include "numbertext.h"

#include <QLocale>

namespace {

// The learner's number format without its thousands separator.
QLocale UngroupedLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString NumberText(double value, int nDigits) { return UngroupedLocale().toString(value, 'g', nDigits); }

} // namespace

QString PlainNumberText(double value) { return UngroupedLocale().toString(value, 'f', QLocale::FloatingPointShortest); }

QString SurfaceNumberText(long value)
{
    // Zero gets the blank too, and QString::number keeps these digits independent of the locale.
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString SingleNumberText(float value) { return NumberText(static_cast<double>(value), 7); }

QString DoubleNumberText(double value) { return NumberText(value, 15); }
