#pragma once

// Texts of the traditional Chinese lunisolar calendar for the main window's date line:
// the cyclic (stem-and-branch) year with its animal, and for a date either the solar term
// falling on it or the lunar month and day.
//
// Everything is table-driven. The tables cover the lunar years 1901 to 2050 (Gregorian
// 1 January 1901 to 10 February 2051) and the solar terms of the Gregorian years 1901 to
// 2050. No function reads outside the tables for any argument: outside the covered range
// the integer functions answer 0 (see each function) and LunarDateText an empty text.

#include <QString>
#include <QtGlobal>

class QDate;

// Days of a lunar month and of the leap month that follows it (0 when there is none).
struct LunarMonthDays
{
    quint16 days = 0;
    quint16 leapDays = 0;

    friend bool operator==(const LunarMonthDays &, const LunarMonthDays &) = default;
};

// A lunar date. A leap month is reported under the number of the month it follows.
// All zero when the day lies outside the covered range.
struct LunarDate
{
    quint16 year = 0;
    quint16 month = 0;
    quint16 day = 0;

    bool isValid() const { return year != 0; }
    friend bool operator==(const LunarDate &, const LunarDate &) = default;
};

// The month (1-12) that is followed by a leap month in the lunar year, 0 for none
// (also for years outside 1901-2050).
quint16 LeapMonthOf(quint16 year);

// Days (29 or 30) of the lunar month and of its leap month. Years up to 1900 count as
// 30-day months without leap months; years after 2050 and months outside 1-12 give {0, 0}.
LunarMonthDays MonthDays(quint16 year, quint16 month);

// Total days of the lunar year: 353-355, or 383-385 with a leap month; 360 up to 1900,
// 0 after 2050.
quint16 YearDays(quint16 year);

// Stem, branch, a blank, the animal and "年": "癸巳 蛇年" for 2013.
QString CyclicYearText(quint16 year);

// Month name padded to three characters with leading blanks: "  正月" ("  一月" without
// useZheng), "  二月" ... "  十月", "十一月", "十二月" (also for any month above 12).
// Empty for month 0.
QString MonthText(quint16 month, bool useZheng);

// Two-character day name, "初一" ... "三十" (day 20 is "廿十"). Empty outside 1-30.
QString DayText(quint16 day);

// The lunar date of the day dayOffset days after 1 January 1901 (offset 0 is that day,
// the 11th day of the 11th month of lunar 1900). Invalid (all zero) before 1901 or after
// the last day of lunar 2050 (10 February 2051).
LunarDate DayOffsetToLunar(int dayOffset);

// The number (1-24, in the order of the Gregorian year starting with 小寒) of the solar
// term falling on the Gregorian date, 0 for none or outside 1901-2050.
quint16 SolarTermOf(quint16 year, quint16 month, quint16 day);

// The solar term's name ("冬 至") when one falls on the date, otherwise the lunar month
// and day ("正月初一", "十二月廿九"). Empty for an invalid date or one outside
// 1 January 1901 to 10 February 2051.
QString LunarDateText(const QDate &date);
