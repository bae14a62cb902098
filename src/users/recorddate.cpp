/*
 * Converts between calendar days and day numbers by counting from one base date; today's number
 * and the short date text are both built on that pair.
 */
#include "users/recorddate.h"

#include <QLocale>
#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);
QDate g_testToday;

} // namespace

double DayNumberOf(const QDate& date)
{
    return static_cast<double>(kDayZero.daysTo(date));
}

std::optional<QDate> DateOfDayNumber(double day)
{
    static const double first = DayNumberOf(QDate(100, 1, 1));
    static const double last = DayNumberOf(QDate(9999, 12, 31));
    if (!std::isfinite(day))
        return std::nullopt;
    // -1.25 becomes -1, 29 December 1899; rounding down would give the 28th.
    const double whole = std::trunc(day);
    // Tested while still a double, because converting one too large for qint64 is undefined.
    if (whole < first || whole > last)
        return std::nullopt;
    return kDayZero.addDays(static_cast<qint64>(whole));
}

double TodayDayNumber()
{
    return DayNumberOf(g_testToday.isValid() ? g_testToday : QDate::currentDate());
}

void SetTestToday(const QDate& date)
{
    g_testToday = date;
}

QString ShortDateText(double aDate)
{
    const std::optional<QDate> date = DateOfDayNumber(aDate);
    return date ? QLocale::system().toString(*date, QLocale::ShortFormat) : QString();
}
