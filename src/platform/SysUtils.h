#pragma once
// Conversions between text, numbers and dates in the system's fixed formats:
// dates "yyyy-mm-dd", date-times "yyyy-mm-dd hh:nn:ss", times "hh:nn:ss".
//
// Date-times are wall-clock values without a time zone, like the values the
// database holds. They travel as QDateTime in UTC spec, so no daylight-saving
// gap or time-zone look-up can ever shift or refuse one.
#include <QDate>
#include <QDateTime>
#include <QString>

// The date on which a time of day is stored (the date part of a time-only value).
QDate TimeBaseDate();

QDateTime MakeDateTime(const QDate &d, const QTime &t = QTime(0, 0));
// The local wall-clock now, as a time-zone-free value.
QDateTime Now();
QDate Today();

// Milliseconds since 1970-01-01 00:00 of the wall-clock value; exact for any year 1..9999.
qint64 DateTimeToMs(const QDateTime &dt);
QDateTime MsToDateTime(qint64 ms);
// Parses "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss[.fff]]" (also with 'T') and "hh:nn[:ss]"
// (a time of day, on TimeBaseDate). False when the text is none of these.
bool ParseDateTimeMs(const char *text, int len, qint64 &ms);

QString DateToStr(const QDate &d);                  // yyyy-mm-dd
QString DateTimeToStr(const QDateTime &dt);         // yyyy-mm-dd, plus " hh:nn:ss" when the time is not 0:00
QString TimeToStr(const QDateTime &dt);             // hh:nn:ss
QString FullDateTimeToStr(const QDateTime &dt);     // yyyy-mm-dd hh:nn:ss, always

// Strict conversions; they raise EConvertError with the platform's messages.
int StrToInt(const QString &s);
qint64 StrToInt64(const QString &s);
double StrToFloat(const QString &s);
QDateTime StrToDateTime(const QString &s);
QString FloatToStr(double v);                       // shortest general form
