#pragma once
// Dates in the record files are day numbers: day 0 is 30 December 1899 and the fraction is
// the time of day. Negative numbers count back from day 0 with the fraction still forward in
// the day, so the day of a number is its whole part towards zero.
#include <QDate>
#include <QString>
#include <optional>

double DayNumberOf(const QDate& date);

// The calendar day of a day number; nothing when the number is not finite or the day lies
// outside the years 100 to 9999, the range the date type can hold.
std::optional<QDate> DateOfDayNumber(double day);

// The local date today as a whole day number.
double TodayDayNumber();

// Tests fix the date that TodayDayNumber reports; an invalid date restores the real one.
void SetTestToday(const QDate& date);

// The day of a day number in the system's short date format; "" for a number with no day.
QString ShortDateText(double aDate);
