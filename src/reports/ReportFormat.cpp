/*
 * Turns report values into display text. Apply picks the path by the value's type and by whether
 * the format holds date letters: numbers and numeric strings go to Number, dates to Date, and
 * anything else to the fallback or a plain rendering. Number cuts the format into prefix, picture
 * and suffix and builds the digits itself. Date walks the format run by run, with one flag telling
 * minutes from months.
 */
#include "reports/ReportFormat.h"
#include <algorithm>
#include <cmath>

namespace ReportFormat {

namespace {

bool IsPictureChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

bool IsNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Any of y d h n s m, in either case, makes a format a date format, so a string value is not
// number-formatted when the format's literal text holds one of these letters.
bool LooksLikeDateFormat(const QString &f)
{
    for (QChar c : f) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'd' || l == u'h' || l == u'n' || l == u's' || l == u'm')
            return true;
    }
    return false;
}

} // namespace

QString PlainNumber(double value)
{
    // Whole values below 1e15 print without decimals (3.0 gives "3"), a range where qint64 holds
    // every digit exactly; others get up to 15 significant digits, so 1e20 gives "1e+20".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString Number(double value, const QString &format)
{
    // Literal text before and after the picture, the picture itself in between.
    int start = -1;
    int end = -1;
    // The picture starts at the first 0 or #; after it, , . 0 and # extend it and any other
    // character ends it. "¥#,##0.00元" gives start 1 and end 9.
    for (int i = 0; i < format.size(); ++i) {
        if (format[i] == u'0' || format[i] == u'#') {
            if (start < 0)
                start = i;
            end = i + 1;
        } else if (start >= 0 && !IsPictureChar(format[i])) {
            break;
        } else if (start >= 0) {
            end = i + 1;
        }
    }
    // With no 0 or # at all, the whole format is prefix: "$" with 12 gives "$12".
    if (start < 0)
        return format + PlainNumber(value);
    // A picture that starts with "." or "," takes them too.
    while (start > 0 && IsPictureChar(format[start - 1]))
        --start;
    const QString prefix = format.left(start);
    const QString picture = format.mid(start, end - start);
    const QString suffix = format.mid(end);

    const int dot = int(picture.indexOf(u'.'));
    const QString intPart = dot < 0 ? picture : picture.left(dot);
    const QString fracPart = dot < 0 ? QString() : picture.mid(dot + 1);
    const bool grouping = intPart.contains(u',');
    // "#,##0.00" gives grouping, one forced integer digit and two forced decimals; a # after the
    // dot is a decimal that is dropped when it is zero.
    const int minInt = int(intPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const int minFrac = int(fracPart.count(u'0'));

    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString intDigits = digits;
    QString fracDigits;
    if (const int p = int(digits.indexOf(u'.')); p >= 0) {
        intDigits = digits.left(p);
        fracDigits = digits.mid(p + 1);
    }
    // Unforced trailing zeros go: "0.##" with 0.5 gives "0.50", then "0.5".
    while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    // Without a forced integer digit the lone zero goes: "#.00" with 0.5 gives ".50".
    if (intDigits == QLatin1String("0") && minInt == 0 && !fracDigits.isEmpty())
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');
    if (grouping)
        for (int i = int(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(i, u',');
    // A value that rounds to nothing but zeros shows no minus sign.
    auto nonZero = [](const QString &digits) {
        return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    };
    // -0.001 with "0.00" prints "0.00", not "-0.00".
    const bool negative = value < 0 && (nonZero(intDigits) || nonZero(fracDigits));
    QString out = intDigits;
    if (!fracDigits.isEmpty())
        out += u'.' + fracDigits;
    if (out.isEmpty())
        out = QStringLiteral("0");
    // The sign follows the prefix: -1234.5 with "¥#,##0.00元" gives "¥-1,234.50元".
    return prefix + (negative ? QStringLiteral("-") : QString()) + out + suffix;
}

QString Date(const QDateTime &value, const QString &format)
{
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // An hour run sets this flag and the next date or time run clears it. In "hh:mm" the literal
    // colon leaves it set, so mm reads as minutes.
    bool afterHour = false;
    int i = 0;
    const int n = int(format.size());
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && format[k].toLower() == c)
            ++k;
        return k - i;
    };
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    while (i < n) {
        const QChar c = format[i].toLower();
        const int len = run(c);
        if (c == u'y') {
            out += len >= 3 ? QString::number(d.year()) : two(d.year() % 100);
        } else if (c == u'm' && !afterHour) {
            out += len >= 2 ? two(d.month()) : QString::number(d.month());
        } else if (c == u'd') {
            out += len >= 2 ? two(d.day()) : QString::number(d.day());
        } else if (c == u'h') {
            out += len >= 2 ? two(t.hour()) : QString::number(t.hour());
            afterHour = true;
            i += len;
            continue;
        } else if (c == u'n' || (c == u'm' && afterHour)) {
            out += len >= 2 ? two(t.minute()) : QString::number(t.minute());
        } else if (c == u's') {
            out += len >= 2 ? two(t.second()) : QString::number(t.second());
        } else if (c == u'\'' || c == u'"') {
            const int close = int(format.indexOf(format[i], i + 1));
            const int stop = close < 0 ? n : close;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        } else {
            out += format.mid(i, len);
            i += len;
            continue;
        }
        afterHour = false;
        i += len;
    }
    return out;
}

QString Apply(const QVariant &value, const QString &format, const QString &fallback)
{
    if (!value.isValid() || value.isNull())
        return fallback;
    if (!format.isEmpty()) {
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
            // A date with a non-date format falls through to the fallback or the plain text.
            if (LooksLikeDateFormat(format))
                return Date(value.toDateTime(), format);
        } else if (IsNumeric(value)) {
            return Number(value.toDouble(), format);
        } else if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            const double v = value.toString().trimmed().toDouble(&ok);
            if (ok && !LooksLikeDateFormat(format))
                return Number(v, format);
        }
    }
    if (!fallback.isEmpty())
        return fallback;
    if (IsNumeric(value))
        return PlainNumber(value.toDouble());
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        // A midnight time shows the date alone.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return value.toString();
}

} // namespace ReportFormat
