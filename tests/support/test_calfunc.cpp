/*
 * Table-driven QtTest cases for the lunar calendar functions: each *_data slot adds rows of inputs
 * and expected results, and its paired slot fetches one row and compares a single call against it.
 * The rows span 1901-01-01 (lunar 1900, month 11, day 11) to 2051-02-10, plus values just outside
 * that span, which fix what each function returns there. Two slots without data then walk every
 * day and every Gregorian year of the span. They check that successive lunar dates and the solar
 * terms agree with the year tables. The toString overloads let QCOMPARE print LunarDate and
 * LunarMonthDays when a comparison fails.
 */
#include "support/calfunc.h"

#include <QDate>
#include <QtTest>

#include <climits>

namespace {

// Dates checked against the published calendar: both ends of the covered range, lunar 1900,
// solar-term days, leap months, 廿十/三十/初十, and the years whose month lengths differ
// between older tables (1914-1920, 1933, 1954, 1978, 2013).
struct DateText
{
    // ISO date, parsed with Qt::ISODate in lunarDateText_data and also used as the row name.
    const char *date;
    // UTF-8 text expected from LunarDateText: a solar-term name with a space between its two
    // characters on a term day, otherwise the lunar month and day.
    const char *text;
};

// The first and last rows are kFirstDay and kLastDay. On a term day the term replaces the lunar
// date: 1901-02-19 is lunar 1901/1/1 yet expects 雨 水. A leap month prints like the ordinary one:
// 2012-05-21, day 1 of leap month 4, expects 四月初一.
constexpr DateText kCheckDates[] = {
    {"1901-01-01", "十一月十一"},
    {"1901-01-06", "小 寒"},
    {"1901-01-20", "十二月初一"},
    {"1901-02-18", "十二月三十"},
    {"1901-02-19", "雨 水"},
    {"1901-02-20", "正月初二"},
    {"1903-06-25", "五月初一"},
    {"1906-05-23", "四月初一"},
    {"1909-03-22", "二月初一"},
    {"1912-11-22", "小 雪"},
    {"1914-06-23", "五月初一"},
    {"1914-11-17", "十月初一"},
    {"1917-12-08", "大 雪"},
    {"1920-11-10", "十月初一"},
    {"1923-02-19", "雨 水"},
    {"1933-07-22", "五月三十"},
    {"1933-07-23", "大 暑"},
    {"1933-07-24", "六月初二"},
    {"1950-04-20", "谷 雨"},
    {"1951-12-23", "冬 至"},
    {"1954-11-25", "十一月初一"},
    {"1957-09-24", "八月初一"},
    {"1962-03-06", "惊 蛰"},
    {"1966-01-11", "十二月廿十"},
    {"1978-09-02", "七月三十"},
    {"1978-09-03", "八月初一"},
    {"1979-01-20", "大 寒"},
    {"1988-01-28", "十二月初十"},
    {"1988-10-23", "霜 降"},
    {"1995-01-30", "十二月三十"},
    {"1996-08-07", "立 秋"},
    {"1999-12-31", "十一月廿四"},
    {"2000-01-01", "十一月廿五"},
    {"2001-01-23", "十二月廿九"},
    {"2001-01-24", "正月初一"},
    {"2006-08-24", "七月初一"},
    {"2012-05-20", "小 满"},
    {"2012-05-21", "四月初一"},
    {"2012-06-19", "五月初一"},
    {"2013-01-20", "大 寒"},
    {"2013-02-09", "十二月廿九"},
    {"2013-02-10", "正月初一"},
    {"2013-06-07", "四月廿九"},
    {"2013-06-08", "五月初一"},
    {"2013-06-12", "五月初五"},
    {"2013-12-22", "冬 至"},
    {"2017-07-23", "六月初一"},
    {"2020-05-23", "四月初一"},
    {"2023-03-22", "二月初一"},
    {"2024-02-04", "立 春"},
    {"2025-04-04", "清 明"},
    {"2030-01-23", "十二月廿十"},
    {"2031-09-23", "秋 分"},
    {"2033-12-21", "冬 至"},
    {"2034-02-19", "正月初一"},
    {"2040-10-08", "寒 露"},
    {"2044-01-29", "十二月三十"},
    {"2046-01-16", "十二月初十"},
    {"2047-06-23", "五月初一"},
    {"2049-12-31", "十二月初七"},
    {"2050-04-21", "三月初一"},
    {"2050-05-05", "立 夏"},
    {"2050-12-31", "十一月十八"},
    {"2051-02-10", "十二月廿九"},
};

// Offset 0 for DayOffsetToLunar; kFirstDay.daysTo(d) turns a Gregorian date into the offset these
// tests pass.
const QDate kFirstDay(1901, 1, 1);
// Last day that has a lunar date; 2051-02-11 yields empty text and an invalid LunarDate, and
// kFirstDay.daysTo(kLastDay) bounds the day walk.
const QDate kLastDay(2051, 2, 10);

} // namespace

// QCOMPARE looks up a free toString overload for a type when it has to print a mismatch; this one
// prints year-month-day, e.g. 1900-11-11.
char *toString(const LunarDate &d)
{
    return QTest::toString(QString::asprintf("%u-%u-%u", d.year, d.month, d.day));
}

// Prints {days, leapDays}, e.g. {30, 29} for lunar 2012 month 4.
char *toString(const LunarMonthDays &d)
{
    return QTest::toString(QString::asprintf("{%u, %u}", d.days, d.leapDays));
}

class TestCalfunc : public QObject
{
    Q_OBJECT

private slots:
    void lunarDateText_data();
    void lunarDateText();
    void dayOffsetToLunar_data();
    void dayOffsetToLunar();
    void solarTermOf_data();
    void solarTermOf();
    void yearTables_data();
    void yearTables();
    void monthDays_data();
    void monthDays();
    void cyclicYearText_data();
    void cyclicYearText();
    void monthText_data();
    void monthText();
    void dayText_data();
    void dayText();
    void everyDayFollowsTheDayBefore();
    void everyYearHasItsTwentyFourTerms();
};

void TestCalfunc::lunarDateText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    for (const DateText &row : kCheckDates)
        QTest::newRow(row.date) << QDate::fromString(QLatin1String(row.date), Qt::ISODate)
                                << QString::fromUtf8(row.text);
    // A plain day that is neither a term nor a month start. The rows after it are outside the
    // range or invalid, and all of them expect an empty string.
    QTest::newRow("2013-01-19") << QDate(2013, 1, 19) << QStringLiteral("十二月初八");
    QTest::newRow("1900-12-31 before range") << QDate(1900, 12, 31) << QString();
    QTest::newRow("2051-02-11 after range") << QDate(2051, 2, 11) << QString();
    QTest::newRow("year 1") << QDate(1, 1, 1) << QString();
    QTest::newRow("invalid date") << QDate() << QString();
}

void TestCalfunc::lunarDateText()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    // Checks the data itself: an invalid QDate may only come with empty expected text, so a
    // malformed date string in kCheckDates fails here.
    QVERIFY(date.isValid() || expected.isEmpty());
    QCOMPARE(LunarDateText(date), expected);
}

void TestCalfunc::dayOffsetToLunar_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<LunarDate>("expected");
    // Day count since 1901-01-01, cast to int because QDate::daysTo returns qint64.
    auto offset = [](int y, int m, int d) { return int(kFirstDay.daysTo(QDate(y, m, d))); };
    QTest::newRow("1901-01-01") << 0 << LunarDate{1900, 11, 11};
    // Month 11 of lunar 1900 has 29 days: offset 18 is its day 29 and offset 19 already begins
    // month 12.
    QTest::newRow("1901-01-19 last of 1900/11") << 18 << LunarDate{1900, 11, 29};
    QTest::newRow("1901-01-20 first of 1900/12") << 19 << LunarDate{1900, 12, 1};
    // Offset 48 is 31 January days plus 17; month 12 of lunar 1900 runs 30 days, offsets 19 to 48.
    QTest::newRow("1901-02-18 last of 1900") << 48 << LunarDate{1900, 12, 30};
    // A solar-term day in the text, but its lunar date is the new year's first day.
    QTest::newRow("1901-02-19 first of 1901") << 49 << LunarDate{1901, 1, 1};
    // Lunar 2012 has leap month 4: day 30 of month 4 is followed by day 1 of the leap month, and
    // the expected value writes that month as 4 again.
    QTest::newRow("2012-05-20 month 4 day 30") << offset(2012, 5, 20) << LunarDate{2012, 4, 30};
    QTest::newRow("2012-05-21 leap month 4") << offset(2012, 5, 21) << LunarDate{2012, 4, 1};
    QTest::newRow("2051-02-10 last day") << offset(2051, 2, 10) << LunarDate{2050, 12, 29};
    // One past kLastDay, a negative offset and INT_MAX all expect a default LunarDate, the value
    // the day walk checks with !isValid().
    QTest::newRow("2051-02-11 after range") << offset(2051, 2, 11) << LunarDate{};
    QTest::newRow("negative") << -1 << LunarDate{};
    QTest::newRow("INT_MAX") << INT_MAX << LunarDate{};
}

void TestCalfunc::dayOffsetToLunar()
{
    QFETCH(int, offset);
    QFETCH(LunarDate, expected);
    QCOMPARE(DayOffsetToLunar(offset), expected);
}

void TestCalfunc::solarTermOf_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("expected");
    // expected is the term's ordinal within the Gregorian year: 1 (小寒, early January) up to 24
    // (冬至, December), and 0 on a day without a term.
    QTest::newRow("1901-01-06 小寒") << 1901 << 1 << 6 << 1;
    QTest::newRow("1901-01-21 大寒") << 1901 << 1 << 21 << 2;
    QTest::newRow("1901-01-20") << 1901 << 1 << 20 << 0;
    QTest::newRow("1901-02-19 雨水") << 1901 << 2 << 19 << 4;
    QTest::newRow("2013-01-05 小寒") << 2013 << 1 << 5 << 1;
    QTest::newRow("2013-12-22 冬至") << 2013 << 12 << 22 << 24;
    QTest::newRow("2013-12-21") << 2013 << 12 << 21 << 0;
    QTest::newRow("2050-12-22 冬至") << 2050 << 12 << 22 << 24;
    // The term tables cover Gregorian 1901-2050 only. 2051 reaches into the lunar range up to
    // 2051-02-10, yet its 小寒 day still expects 0.
    QTest::newRow("1900-01-06 before tables") << 1900 << 1 << 6 << 0;
    QTest::newRow("2051-01-05 after tables") << 2051 << 1 << 5 << 0;
    // Month 0 or 13, day 0 or 65535 and an all-zero date must each yield 0.
    QTest::newRow("month 0") << 2013 << 0 << 5 << 0;
    QTest::newRow("month 13") << 2013 << 13 << 22 << 0;
    QTest::newRow("day 0") << 2013 << 1 << 0 << 0;
    QTest::newRow("day 65535") << 2013 << 1 << 65535 << 0;
    QTest::newRow("all zero") << 0 << 0 << 0 << 0;
}

void TestCalfunc::solarTermOf()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, expected);
    // Arguments are narrowed to quint16 as SolarTermOf takes them; 65535 is the largest value that
    // survives the cast unchanged.
    QCOMPARE(SolarTermOf(quint16(year), quint16(month), quint16(day)), quint16(expected));
}

void TestCalfunc::yearTables_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("leapMonth");
    QTest::addColumn<int>("yearDays");
    // leapMonth is the number of the repeated month (0 for none) and yearDays the lunar year's
    // length: 383-385 with a leap month, 353-355 without.
    QTest::newRow("1901") << 1901 << 0 << 354;
    QTest::newRow("1903") << 1903 << 5 << 383;
    QTest::newRow("1906") << 1906 << 4 << 384;
    QTest::newRow("1909") << 1909 << 2 << 384;
    QTest::newRow("1911") << 1911 << 6 << 384;
    QTest::newRow("1914") << 1914 << 5 << 384;
    QTest::newRow("2012") << 2012 << 4 << 384;
    QTest::newRow("2013") << 2013 << 0 << 355;
    QTest::newRow("2033") << 2033 << 11 << 384;
    QTest::newRow("2050") << 2050 << 3 << 384;
    // Before the tables the expected values are 0 and 360, matching twelve 30-day months as
    // MonthDays gives for 1900/1. From 2051 on they are 0 and 0.
    QTest::newRow("1900 before tables") << 1900 << 0 << 360;
    QTest::newRow("year 0") << 0 << 0 << 360;
    QTest::newRow("2051 after tables") << 2051 << 0 << 0;
    QTest::newRow("65535") << 65535 << 0 << 0;
}

void TestCalfunc::yearTables()
{
    QFETCH(int, year);
    QFETCH(int, leapMonth);
    QFETCH(int, yearDays);
    QCOMPARE(LeapMonthOf(quint16(year)), quint16(leapMonth));
    QCOMPARE(YearDays(quint16(year)), quint16(yearDays));
}

void TestCalfunc::monthDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<LunarMonthDays>("expected");
    // days is the length of the numbered month and leapDays that of its leap month, non-zero only
    // for the year's leap month; e.g. 2012/4 has 30 days and leap 4 has 29.
    QTest::newRow("1901/1") << 1901 << 1 << LunarMonthDays{29, 0};
    QTest::newRow("1901/12") << 1901 << 12 << LunarMonthDays{29, 0};
    QTest::newRow("1903/5 leap") << 1903 << 5 << LunarMonthDays{29, 29};
    QTest::newRow("1903/6 after leap") << 1903 << 6 << LunarMonthDays{30, 0};
    QTest::newRow("1903/12 after leap") << 1903 << 12 << LunarMonthDays{30, 0};
    QTest::newRow("2012/3") << 2012 << 3 << LunarMonthDays{30, 0};
    QTest::newRow("2012/4 leap") << 2012 << 4 << LunarMonthDays{30, 29};
    QTest::newRow("2012/5 after leap") << 2012 << 5 << LunarMonthDays{30, 0};
    QTest::newRow("2012/12 after leap") << 2012 << 12 << LunarMonthDays{29, 0};
    QTest::newRow("2013/4") << 2013 << 4 << LunarMonthDays{29, 0};
    QTest::newRow("2033/11 leap") << 2033 << 11 << LunarMonthDays{30, 29};
    // Before the tables a month reads as 30 days with no leap month. After them, and for month 0
    // or 13, the expected value is default-constructed.
    QTest::newRow("1900/1 before tables") << 1900 << 1 << LunarMonthDays{30, 0};
    QTest::newRow("2051/1 after tables") << 2051 << 1 << LunarMonthDays{};
    QTest::newRow("month 0") << 2013 << 0 << LunarMonthDays{};
    QTest::newRow("month 13") << 2012 << 13 << LunarMonthDays{};
    QTest::newRow("65535/65535") << 65535 << 65535 << LunarMonthDays{};
}

void TestCalfunc::monthDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(LunarMonthDays, expected);
    QCOMPARE(MonthDays(quint16(year), quint16(month)), expected);
}

void TestCalfunc::cyclicYearText_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("expected");
    // Stem-branch pair, a space, then the animal and 年. The pairs repeat every 60 years: 1984 is
    // 甲子 and 2043 = 1984 + 59 is 癸亥. Year 0 and 65535 follow the same cycle: (0 - 1984) mod 60 =
    // 56 gives 庚申, and (65535 - 1984) mod 60 = 11 gives 乙亥.
    QTest::newRow("1901") << 1901 << QStringLiteral("辛丑 牛年");
    QTest::newRow("1984") << 1984 << QStringLiteral("甲子 鼠年");
    QTest::newRow("2011") << 2011 << QStringLiteral("辛卯 免年");
    QTest::newRow("2012") << 2012 << QStringLiteral("壬辰 龙年");
    QTest::newRow("2013") << 2013 << QStringLiteral("癸巳 蛇年");
    QTest::newRow("2043") << 2043 << QStringLiteral("癸亥 猪年");
    QTest::newRow("year 0") << 0 << QStringLiteral("庚申 猴年");
    QTest::newRow("65535") << 65535 << QStringLiteral("乙亥 猪年");
}

void TestCalfunc::cyclicYearText()
{
    QFETCH(int, year);
    QFETCH(QString, expected);
    QCOMPARE(CyclicYearText(quint16(year)), expected);
}

void TestCalfunc::monthText_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("useZheng");
    QTest::addColumn<QString>("expected");
    // Two-character month names get two leading spaces to line up with 十一月 and 十二月. useZheng only
    // changes month 1, to 正 instead of 一.
    QTest::newRow("1 正") << 1 << true << QStringLiteral("  正月");
    QTest::newRow("1 一") << 1 << false << QStringLiteral("  一月");
    QTest::newRow("2") << 2 << true << QStringLiteral("  二月");
    QTest::newRow("2 without 正") << 2 << false << QStringLiteral("  二月");
    QTest::newRow("10") << 10 << true << QStringLiteral("  十月");
    QTest::newRow("11") << 11 << true << QStringLiteral("十一月");
    QTest::newRow("12") << 12 << false << QStringLiteral("十二月");
    // Month 13 is expected to read 十二月, while month 0 gives empty text.
    QTest::newRow("13") << 13 << true << QStringLiteral("十二月");
    QTest::newRow("0") << 0 << true << QString();
}

void TestCalfunc::monthText()
{
    QFETCH(int, month);
    QFETCH(bool, useZheng);
    QFETCH(QString, expected);
    QCOMPARE(MonthText(quint16(month), useZheng), expected);
}

void TestCalfunc::dayText_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");
    // Days 1-10 take the 初 prefix and 11-19 start with 十. Day 20 is written 廿十, 21-29 use 廿 and 30
    // is 三十. Day 0 and day 31 give empty text.
    QTest::newRow("1") << 1 << QStringLiteral("初一");
    QTest::newRow("9") << 9 << QStringLiteral("初九");
    QTest::newRow("10") << 10 << QStringLiteral("初十");
    QTest::newRow("11") << 11 << QStringLiteral("十一");
    QTest::newRow("19") << 19 << QStringLiteral("十九");
    QTest::newRow("20") << 20 << QStringLiteral("廿十");
    QTest::newRow("21") << 21 << QStringLiteral("廿一");
    QTest::newRow("29") << 29 << QStringLiteral("廿九");
    QTest::newRow("30") << 30 << QStringLiteral("三十");
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("31") << 31 << QString();
}

void TestCalfunc::dayText()
{
    QFETCH(int, day);
    QFETCH(QString, expected);
    QCOMPARE(DayText(quint16(day)), expected);
}

// Walks every day of the covered range: each lunar date is the day after the previous one,
// or the first day of the next month, of the leap month (same number, once a year) or of
// the next year. Every lunar year gets 353-355 days, or 383-385 with a leap month.
void TestCalfunc::everyDayFollowsTheDayBefore()
{
    // Offset of 2051-02-10; the loop visits offsets 1 to lastOffset inclusive, so it never leaves
    // the covered range.
    const int lastOffset = int(kFirstDay.daysTo(kLastDay));
    // Offset 0 is checked apart because the loop compares each day with the one before it.
    LunarDate prev = DayOffsetToLunar(0);
    QCOMPARE(prev, (LunarDate{1900, 11, 11}));
    // monthRepeated records whether the current lunar year has had its leap month. yearLength
    // counts the year's days so far, and lunar 1900 is entered mid-year.
    bool monthRepeated = false;
    int yearLength = 0;
    for (int n = 1; n <= lastOffset; ++n) {
        const LunarDate cur = DayOffsetToLunar(n);
        // Current day as ISO text, passed to QVERIFY2 so a failure names the day.
        const QByteArray where = kFirstDay.addDays(n).toString(Qt::ISODate).toLatin1();
        QVERIFY2(!LunarDateText(kFirstDay.addDays(n)).isEmpty(), where);
        // Next day of the same month: neither year nor month may change.
        if (cur.day == prev.day + 1) {
            QVERIFY2(cur.year == prev.year && cur.month == prev.month, where);
        } else {
            // Any other step must start a month after a day 29 or 30, so no day is skipped and no
            // month exceeds 30 days.
            QVERIFY2(cur.day == 1 && (prev.day == 29 || prev.day == 30), where);
            // The same year and month again means the leap month began; it must be the month
            // LeapMonthOf reports and may happen only once a year.
            if (cur.year == prev.year && cur.month == prev.month) {
                QVERIFY2(cur.month == LeapMonthOf(cur.year) && !monthRepeated, where);
                monthRepeated = true;
            } else if (cur.year == prev.year) {
                QVERIFY2(cur.month == prev.month + 1, where);
            } else {
                QVERIFY2(cur.year == prev.year + 1 && prev.month == 12 && cur.month == 1, where);
                // Lunar 1900 is seen only from month 11 on, so its length and leap month cannot be
                // checked.
                if (prev.year > 1900) {
                    // A year whose table names a leap month must have repeated one, and the
                    // reverse; e.g. 2012, with leap month 4, has to last 383-385 days.
                    const bool leapYear = LeapMonthOf(prev.year) != 0;
                    QVERIFY2(leapYear == monthRepeated, where);
                    QVERIFY2(yearLength >= (leapYear ? 383 : 353) && yearLength <= (leapYear ? 385 : 355), where);
                }
                monthRepeated = false;
                yearLength = 0;
            }
        }
        // Counted after the reset, so a new year's first day gives 1 and a finished year's count
        // equals its day total.
        ++yearLength;
        prev = cur;
    }
    // The range ends on the last day of lunar 2050, so the partial count must equal YearDays(2050)
    // and the next offset must be invalid.
    QCOMPARE(prev, (LunarDate{2050, 12, 29}));
    QCOMPARE(yearLength, int(YearDays(2050)));
    QVERIFY(!DayOffsetToLunar(lastOffset + 1).isValid());
}

// Every Gregorian year of the tables has the 24 terms in order, two in each month.
void TestCalfunc::everyYearHasItsTwentyFourTerms()
{
    // Gregorian years with term tables; 2051 has none although the lunar range reaches into it.
    for (int year = 1901; year <= 2050; ++year) {
        // Ordinal the next term found must have, so the terms come in order with none skipped.
        quint16 expected = 1;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            const quint16 term = SolarTermOf(quint16(year), quint16(d.month()), quint16(d.day()));
            if (term == 0)
                continue;
            const QByteArray where = d.toString(Qt::ISODate).toLatin1();
            // (term + 1) / 2 maps terms 1-2 to January and so on up to 23-24 in December; e.g. 冬至,
            // term 24, gives 12. Together with the count check below, each month holds exactly two
            // terms.
            QVERIFY2(term == expected && (term + 1) / 2 == d.month(), where);
            ++expected;
        }
        // 25 after the year means all 24 terms were found.
        QVERIFY2(expected == 25, QByteArray::number(year));
    }
}

// No application object is created; the tested functions are called without one.
QTEST_APPLESS_MAIN(TestCalfunc)
#include "test_calfunc.moc"
