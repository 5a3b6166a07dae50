#pragma once
// Display formats of report texts. Numbers use picture formats ("0", "0.00", "#,##0.00",
// with literal text around them: "¥#,##0.00元"); dates use yyyy yy m mm d dd h hh n nn
// s ss (n for minutes; mm right after an hour also means minutes) with other characters
// printed as they are ("yyyy年m月d日").
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ReportFormat {

// The text of a value: formatted when a format is given and fits the value's kind,
// else fallback when it is not empty, else the value's plain text.
QString Apply(const QVariant &value, const QString &format, const QString &fallback = QString());
QString Number(double value, const QString &format);
QString Date(const QDateTime &value, const QString &format);
// Plain text of a number: integers without decimals, others at most 15 significant digits.
QString PlainNumber(double value);

} // namespace ReportFormat
