/*
 * Rewrites the program's one SQL dialect for SQLite or PostgreSQL in a single pass from left to
 * right. Quoted texts and comments are copied unchanged, and :Name markers become numbered ?n or
 * $n markers. Bracketed names, #…# date literals, TOP n and LIKE are adapted to the engine, and
 * everything else is copied. The marker names, in order of first use, are returned with the text
 * so binding can place each value at its number.
 */
#include "platform/SqlDialect.h"
#include <QRegularExpression>

namespace {
bool IsWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool IsAsciiWordStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool IsAsciiWordChar(QChar c) { return IsAsciiWordStart(c) || (c >= u'0' && c <= u'9'); }

// Copies a quoted run starting at i (quote char q, doubled quote = literal quote).
qsizetype CopyQuoted(const QString &s, qsizetype i, QChar q, QString &out)
{
    // Returns the index just after the closing quote, or the end of the string if the quote is
    // never closed. The run is copied with its quotes exactly as written.
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == q) {
            if (j + 1 < s.size() && s[j + 1] == q) {
                j += 2;
                continue;
            }
            ++j;
            break;
        }
        ++j;
    }
    out += QStringView(s).mid(i, j - i);
    return j;
}
} // namespace

TranslatedSql TranslateSql(const QString &sql, SqlEngine engine)
{
    static const QRegularExpression dateLiteral(
        QStringLiteral("^#(\\d{4}-\\d{1,2}-\\d{1,2})( \\d{1,2}:\\d{2}(:\\d{2})?)?#"));
    TranslatedSql r;
    QString out;
    out.reserve(sql.size() + 16);
    QString limit;
    QString prevWord, prevWord2;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // A colon starts a marker only when an ASCII letter or underscore follows and another colon
    // does not come right before it. So '::int' casts and times such as '9:30' pass through
    // unchanged.
    auto isMarker = [&](qsizetype at) {
        return sql[at] == u':' && at + 1 < n && IsAsciiWordStart(sql[at + 1]) && (at == 0 || sql[at - 1] != u':');
    };
    // Writes the marker at "at" as the engine's numbered marker; returns the index after it.
    auto copyMarker = [&](qsizetype at) {
        qsizetype j = at + 1;
        while (j < n && IsAsciiWordChar(sql[j]))
            ++j;
        const QString name = sql.mid(at + 1, j - at - 1);
        // A name used again, in any case, reuses its first number, so ':a … :A' both become $1.
        int idx = MarkerIndex(r, name);
        if (idx < 0) {
            r.markers << name;
            idx = int(r.markers.size()) - 1;
        }
        out += (engine == SqlEngine::SQLite ? u'?' : u'$') + QString::number(idx + 1);
        return j;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            i = CopyQuoted(sql, i, c, out);
            // Clearing prevWord stops a TOP that follows a quoted text from counting as coming
            // right after SELECT.
            prevWord.clear();
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            j = j < 0 ? n : j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'[') {
            qsizetype j = sql.indexOf(u']', i);
            if (j < 0) {
                out += c;
                ++i;
                continue;
            }
            const QString name = sql.mid(i + 1, j - i - 1);
            // For PostgreSQL, [Order Date] becomes "order date": lower-cased, with any double
            // quote doubled. SQLite keeps the brackets. A bracket that is never closed is copied
            // as a plain character.
            if (engine == SqlEngine::PostgreSQL)
                out += u'"' + name.toLower().replace(u'"', QLatin1String("\"\"")) + u'"';
            else
                out += QStringView(sql).mid(i, j - i + 1);
            i = j + 1;
            prevWord = name.toLower();
        } else if (c == u'#') {
            QRegularExpressionMatch m = dateLiteral.match(QStringView(sql).mid(i));
            if (!m.hasMatch()) {
                out += c;
                ++i;
                continue;
            }
            // Month and day are padded to two digits, and a time without seconds gets ':00'. For
            // example, " 9:30" trims to "9:30", becomes "9:30:00" (7 characters), and then
            // "09:30:00".
            const QStringList ymd = m.captured(1).split(u'-');
            QString lit = QStringLiteral("%1-%2-%3").arg(ymd[0]).arg(ymd[1].toInt(), 2, 10, QChar(u'0')).arg(ymd[2].toInt(), 2, 10, QChar(u'0'));
            QString time = m.captured(2).trimmed();
            if (!time.isEmpty() && time.count(u':') == 1)
                time += QLatin1String(":00");
            if (time.size() == 7)
                time.prepend(u'0');
            // SQLite compares date-times as text: a date bound means midnight, written in full.
            if (time.isEmpty() && engine == SqlEngine::SQLite)
                time = QStringLiteral("00:00:00");
            out += u'\'' + lit + (time.isEmpty() ? QString() : u' ' + time) + u'\'';
            i += m.capturedLength(0);
        } else if (isMarker(i)) {
            i = copyMarker(i);
        } else if (IsWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && IsWordChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i);
            const QString lower = word.toLower();
            // A TOP right after SELECT, or after SELECT DISTINCT, followed by a whole number is
            // removed together with the spaces after it. The number is kept and added as a limit
            // at the end of the whole text.
            if (lower == QLatin1String("top") &&
                (prevWord == QLatin1String("select") ||
                 (prevWord == QLatin1String("distinct") && prevWord2 == QLatin1String("select")))) {
                qsizetype k = j;
                while (k < n && sql[k].isSpace())
                    ++k;
                qsizetype d = k;
                while (d < n && sql[d].isDigit())
                    ++d;
                if (d > k && (d == n || !IsWordChar(sql[d]))) {
                    limit = sql.mid(k, d - k);
                    while (d < n && sql[d].isSpace())
                        ++d;
                    i = d;
                    continue;
                }
            }
            // On PostgreSQL, LIKE becomes ILIKE, which matches without regard to case.
            if (lower == QLatin1String("like") && engine == SqlEngine::PostgreSQL) {
                out += QLatin1String("ilike");
                // PostgreSQL takes a backslash in a pattern as an escape; the program's
                // patterns have none, so a quoted pattern gets an empty escape clause.
                qsizetype k = j;
                while (k < n && sql[k].isSpace())
                    ++k;
                // The same for a pattern given as a parameter.
                if (k < n && (sql[k] == u'\'' || isMarker(k))) {
                    out += QStringView(sql).mid(j, k - j);
                    i = sql[k] == u'\'' ? CopyQuoted(sql, k, u'\'', out) : copyMarker(k);
                    qsizetype e = i;
                    while (e < n && sql[e].isSpace())
                        ++e;
                    // An ESCAPE clause already written after the pattern is kept, and no empty one
                    // is added.
                    if (!QStringView(sql).mid(e, 6).startsWith(QLatin1String("escape"), Qt::CaseInsensitive))
                        out += QLatin1String(" escape ''");
                    prevWord2 = prevWord;
                    prevWord = lower;
                    continue;
                }
            } else {
                out += word;
            }
            prevWord2 = prevWord;
            prevWord = lower;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    // The limit is placed before any trailing spaces and semicolons: 'select top 5 * from t;'
    // becomes 'select * from t limit 5;'.
    if (!limit.isEmpty()) {
        qsizetype end = out.size();
        while (end > 0 && (out[end - 1].isSpace() || out[end - 1] == u';'))
            --end;
        out.insert(end, QLatin1String(" limit ") + limit);
    }
    r.text = out.toUtf8();
    return r;
}

// A linear search that ignores case. Returns -1 when the name is not listed yet.
int MarkerIndex(const TranslatedSql &sql, const QString &name)
{
    for (int k = 0; k < sql.markers.size(); ++k)
        if (sql.markers[k].compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}
