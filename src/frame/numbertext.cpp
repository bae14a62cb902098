#include "numbertext.h"

#include <QLocale>

namespace {

QString NumberText(double value, int nDigits)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', nDigits);
}

} // namespace

QString SingleNumberText(float value) { return NumberText(static_cast<double>(value), 7); }

QString DoubleNumberText(double value) { return NumberText(value, 15); }
