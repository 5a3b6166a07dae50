/*
 * Builds each statement of a kind from its KindDef. The columns string drives insert, update and
 * load, and the table name fills the fixed statements. Format fills the percent templates that
 * searches and seeks use. Nothing here runs a statement.
 */
#include "bizobjs/KindSql.h"

namespace KindSql {

QStringList Columns(const KindDef &k)
{
    // Skipping empty parts lets several blanks separate columns, and an empty columns string gives
    // an empty list.
    return QString::fromLatin1(k.columns).split(u' ', Qt::SkipEmptyParts);
}

QString SearchPrefix(const KindDef &k)
{
    if (k.searchPrefix)
        return QString::fromUtf8(k.searchPrefix);
    return QStringLiteral("select * from %1 ").arg(QLatin1String(k.table));
}

QString NextKey(const KindDef &k)
{
    return QStringLiteral("select max(Id) from ") + QLatin1String(k.table);
}

QString Insert(const KindDef &k)
{
    // Id goes last, after the kind's columns: with columns "A B" on table t the result is "insert
    // into t( A, B, Id)values(:A,:B,:Id)", where the template's own colon prefixes the first
    // marker.
    const QStringList cols = Columns(k) << QStringLiteral("Id");
    return QStringLiteral("insert into %1( %2)values(:%3)")
        .arg(QLatin1String(k.table), cols.join(QLatin1String(", ")), cols.join(QLatin1String(",:")));
}

QString Update(const KindDef &k)
{
    QStringList sets;
    for (const QString &c : Columns(k))
        sets << c + QStringLiteral("=:") + c;
    const QLatin1String sep = k.update == UpdateStyle::Spaced ? QLatin1String(", ") : QLatin1String(",");
    return QStringLiteral("update %1 set %2 where Id=:Id").arg(QLatin1String(k.table), sets.join(sep));
}

QString Delete(const KindDef &k)
{
    return QStringLiteral("delete from %1 where Id=:Id").arg(QLatin1String(k.table));
}

QString Load(const KindDef &k)
{
    return QStringLiteral("select %1 from %2 where Id=:Id").arg(Columns(k).join(QLatin1String(", ")), QLatin1String(k.table));
}

QString Seek(const KindDef &k, int direction)
{
    // The ordering is part of the condition, so it lands wherever the placeholder stands; a seek
    // template receives it at its first placeholder, and the default puts it last.
    const QString condition = direction == 0   ? QStringLiteral("v.Id=:Id")
                              : direction == 1 ? QStringLiteral("v.Id>:Id order by v.Id")
                                               : QStringLiteral("v.Id<:Id order by v.Id desc");
    if (k.seekTemplate)
        return Format(k.seekTemplate, condition);
    return QStringLiteral("select top 1 v.* from %1 v where ").arg(QLatin1String(k.table)) + condition;
}

QString Distinct(const KindDef &k, const QString &column)
{
    return QStringLiteral("select %1 from %2 group by %1").arg(column, QLatin1String(k.table));
}

QString Format(const char *sqlTemplate, const QString &first, const QString &rest)
{
    const QString t = QString::fromUtf8(sqlTemplate);
    QString out;
    out.reserve(t.size() + first.size() + rest.size());
    bool firstDone = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A percent sign in the last position has no letter after it and is copied as is.
        if (t[i] != u'%' || i + 1 == t.size()) {
            out += t[i];
            continue;
        }
        const QChar c = t[++i];
        if (c == u's' || c == u'd') {
            // %d gets the same text as %s: "%s and Id=%d" with first "X" and rest "5" gives "X and
            // Id=5", and "'%%%s%%'" with rest "ab" gives "'%ab%'".
            out += firstDone ? rest : first;
            firstDone = true;
        } else if (c == u'%') {
            out += c;
        } else {
            // Any other pair, such as %1, is copied unchanged.
            out += u'%';
            out += c;
        }
    }
    return out;
}

QString QuotedText(const QString &value)
{
    return QString(value).replace(u'\'', QLatin1String("''"));
}

QString CriterionText(const QString &typed, int size)
{
    QString text;
    text.reserve(std::min<qsizetype>(typed.size(), size));
    for (const QChar c : typed) {
        // Size counts the UTF-16 units kept, and dropped control characters do not use it up, so
        // size 3 on "a\tbcd" yields "abc".
        if (text.size() >= size)
            break;
        if (c.category() != QChar::Other_Control)
            text += c;
    }
    // Half a character pair is no character.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

} // namespace KindSql
