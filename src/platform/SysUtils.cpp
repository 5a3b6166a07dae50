/*
 * Converts between the fixed text formats, QDateTime values and milliseconds since 1970.
 * DaysFromCivil turns a calendar date into a day count, and both DateTimeToMs and ParseDateTimeMs
 * build milliseconds from it, while MsToDateTime reads them back in UTC spec, so a value goes both
 * ways without any zone shift. Digits and ParseTime are cursor-advancing readers that
 * ParseDateTimeMs chains together, and StrToDateTime wraps it with the exception.
 */
#include "platform/SysUtils.h"
#include "platform/Exceptions.h"
#include <cmath>
#include <cstdlib>

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
qint64 DaysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // Counting the year from March puts the leap day last. For 1970-01-01: year 1969, era 4,
    // year-of-era 369, day-of-year 306, which gives 719468, and the final subtraction turns that
    // into 0.
    y -= m <= 2;
    // Floor division for negative years, so each era is a whole 400-year cycle.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// Reads exactly n digits and moves p past them; on failure p may be left part-way, which is why
// callers reset it before retrying with a shorter width.
bool Digits(const char *&p, const char *end, int n, int &out)
{
    out = 0;
    for (int i = 0; i < n; ++i) {
        if (p >= end || *p < '0' || *p > '9')
            return false;
        out = out * 10 + (*p++ - '0');
    }
    return true;
}

bool ParseTime(const char *&p, const char *end, int &h, int &mi, int &s, int &msec)
{
    s = msec = 0;
    if (!Digits(p, end, 2, h) || p >= end || *p++ != ':' || !Digits(p, end, 2, mi))
        return false;
    if (p < end && *p == ':') {
        ++p;
        if (!Digits(p, end, 2, s))
            return false;
        if (p < end && *p == '.') {
            ++p;
            // Fraction digits weigh 100, 10 and 1 ms, and digits past the third weigh 0, so ".5"
            // gives 500 and ".1234" gives 123.
            int scale = 100;
            while (p < end && *p >= '0' && *p <= '9') {
                msec += (*p++ - '0') * scale;
                scale /= 10;
            }
        }
    }
    // Hours of 24 or more and minutes or seconds of 60 or more are refused.
    return h < 24 && mi < 60 && s < 60;
}
} // namespace

QDate TimeBaseDate() { return QDate(1899, 12, 30); }

QDateTime MakeDateTime(const QDate &d, const QTime &t)
{
    return QDateTime(d, t, Qt::UTC);
}

// Milliseconds are dropped and the local wall-clock fields are kept under UTC spec, matching the
// stored form.
QDateTime Now()
{
    QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()), Qt::UTC);
}

QDate Today() { return QDate::currentDate(); }

qint64 DateTimeToMs(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return DaysFromCivil(d.year(), unsigned(d.month()), unsigned(d.day())) * 86400000LL + t.msecsSinceStartOfDay();
}

QDateTime MsToDateTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

bool ParseDateTimeMs(const char *text, int len, qint64 &ms)
{
    // The stored form "yyyy-mm-dd hh:nn:ss" is by far the most common: read it by position.
    if (len == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' && text[16] == ':') {
        int v[6];
        static const int at[6] = {0, 5, 8, 11, 14, 17};
        bool digits = true;
        for (int k = 0; k < 6; ++k) {
            const char *q = text + at[k];
            const int width = k == 0 ? 4 : 2;
            int n = 0;
            for (int i = 0; i < width; ++i) {
                const unsigned d = unsigned(q[i] - '0');
                digits &= d < 10;
                n = n * 10 + int(d);
            }
            v[k] = n;
        }
        static const int monthDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // February 29 passes the table and is then checked against the leap year; any failure
        // falls through to the general reader below, which accepts or refuses the text on its own.
        if (digits && v[1] >= 1 && v[1] <= 12 && v[2] >= 1 && v[2] <= monthDays[v[1]] &&
            (v[2] < 29 || v[1] != 2 || QDate::isLeapYear(v[0])) && v[3] < 24 && v[4] < 60 && v[5] < 60) {
            ms = DaysFromCivil(v[0], unsigned(v[1]), unsigned(v[2])) * 86400000LL + ((v[3] * 60 + v[4]) * 60 + v[5]) * 1000LL;
            return true;
        }
    }
    const char *p = text, *end = text + len;
    while (p < end && *p == ' ')
        ++p;
    while (end > p && end[-1] == ' ')
        --end;
    int y, m, d, h = 0, mi = 0, s = 0, msec = 0;
    // A colon in the third position marks a time-only value on 1899-12-30: "08:30" gives that
    // day's (negative) millisecond count plus 30600000. Trailing text is refused.
    if (end - p >= 3 && p[2] == ':') {
        if (!ParseTime(p, end, h, mi, s, msec) || p != end)
            return false;
        ms = DaysFromCivil(1899, 12, 30) * 86400000LL + ((h * 60 + mi) * 60 + s) * 1000LL + msec;
        return true;
    }
    if (!Digits(p, end, 4, y) || p >= end || *p++ != '-')
        return false;
    const char *q = p;
    // Month and day take two digits or, failing that, one, so single-digit forms are read as well.
    if (!Digits(p, end, 2, m)) {
        p = q;
        if (!Digits(p, end, 1, m))
            return false;
    }
    if (p >= end || *p++ != '-')
        return false;
    q = p;
    if (!Digits(p, end, 2, d)) {
        p = q;
        if (!Digits(p, end, 1, d))
            return false;
    }
    if (!QDate::isValid(y, m, d))
        return false;
    // A date without a time stands for midnight.
    if (p < end) {
        if (*p != ' ' && *p != 'T')
            return false;
        ++p;
        if (!ParseTime(p, end, h, mi, s, msec))
            return false;
        // PostgreSQL may append a zone offset; a stored value carries none, so ignore it.
        if (p < end && *p != '+' && *p != '-')
            return false;
    }
    ms = DaysFromCivil(y, unsigned(m), unsigned(d)) * 86400000LL + ((h * 60 + mi) * 60 + s) * 1000LL + msec;
    return true;
}

QString DateToStr(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString DateTimeToStr(const QDateTime &dt)
{
    // A time of exactly midnight prints the date alone; milliseconds are never printed.
    if (dt.time().msecsSinceStartOfDay() == 0)
        return DateToStr(dt.date());
    return FullDateTimeToStr(dt);
}

QString TimeToStr(const QDateTime &dt) { return dt.time().toString(QStringLiteral("HH:mm:ss")); }

QString FullDateTimeToStr(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int StrToInt(const QString &s)
{
    bool ok = false;
    int v = s.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

qint64 StrToInt64(const QString &s)
{
    bool ok = false;
    qint64 v = s.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

double StrToFloat(const QString &s)
{
    bool ok = false;
    double v = s.trimmed().toDouble(&ok);
    // Infinity and NaN parse but are refused.
    if (!ok || !std::isfinite(v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

QDateTime StrToDateTime(const QString &s)
{
    QByteArray b = s.toLatin1();
    qint64 ms;
    // Empty text is refused before any parsing.
    if (s.isEmpty() || b.size() != s.size() || !ParseDateTimeMs(b.constData(), int(b.size()), ms))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    return MsToDateTime(ms);
}

QString FloatToStr(double v)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3".
    return QString::number(v, 'g', 15);
}
