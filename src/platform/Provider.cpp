/*
 * Splits connection strings into items with lower-case keys, chooses the engine from the provider
 * item, and lines up named parameter values with a translated statement's markers. It also maps
 * the old server port to the default one. OpenProvider parses the string and passes the items to
 * the SQLite or PostgreSQL opener. The engines call BindByMarker before they run a statement.
 */
#include "platform/Provider.h"
#include "platform/Exceptions.h"
#include <QFile>

// Scans one item at a time, and the text before '=' is the key, trimmed and lower-cased. For
// example, 'Data Source = srv ; User ID=a' gives "data source" = "srv" and "user id" = "a". A
// later item with the same key replaces the earlier one, and an empty key is dropped.
QMap<QString, QString> ParseConnectionString(const QString &cs)
{
    QMap<QString, QString> items;
    qsizetype i = 0;
    const qsizetype n = cs.size();
    while (i < n) {
        qsizetype eq = cs.indexOf(u'=', i);
        qsizetype semi = cs.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // An item without a value.
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = cs.mid(i, eq - i).trimmed().toLower();
        qsizetype v = eq + 1;
        while (v < n && cs[v] == u' ')
            ++v;
        QString value;
        if (v < n && (cs[v] == u'"' || cs[v] == u'\'')) {
            // A quoted value may hold ';'; a doubled quote stands for one.
            const QChar q = cs[v];
            qsizetype j = v + 1;
            while (j < n) {
                if (cs[j] == q) {
                    if (j + 1 < n && cs[j + 1] == q) {
                        value += q;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += cs[j++];
            }
            // Any text after the closing quote, up to the next ';', is ignored. A quote that is
            // never closed takes the rest of the string as the value.
            qsizetype end = cs.indexOf(u';', j);
            i = end < 0 ? n : end + 1;
        } else {
            qsizetype end = cs.indexOf(u';', v);
            value = cs.mid(v, (end < 0 ? n : end) - v).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty())
            items.insert(key, value);
    }
    return items;
}

std::unique_ptr<TProvider> OpenProvider(const QString &connectionString)
{
    if (connectionString.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("连接字符串为空,请设置数据库连接参数"));
    const QMap<QString, QString> items = ParseConnectionString(connectionString);
    // The provider is compared without regard to case. With no provider item the value is empty
    // text, so the connection goes to PostgreSQL.
    if (items.value(QStringLiteral("provider")).compare(QLatin1String(JetProviderName), Qt::CaseInsensitive) == 0)
        return OpenSqliteProvider(items);
    return OpenPgProvider(items);
}

namespace ProviderDetail {
QList<QVariant> BindByMarker(const QStringList &markers, const QList<TDBParameter> &values,
                             const TxDBParameters &blobs)
{
    // Values are stored by marker position, and names are matched without regard to case. If a
    // name is given twice, the last value given wins.
    QList<QVariant> bound(markers.size());
    QList<bool> given(markers.size(), false);
    auto indexOf = [&](const QString &name) {
        for (int k = 0; k < markers.size(); ++k)
            if (markers[k].compare(name, Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    };
    for (const TDBParameter &p : values) {
        const int k = indexOf(p.Name);
        if (k < 0)
            throw EParameterError(QStringLiteral("参数 %1 在语句中没有对应的标记").arg(p.Name));
        bound[k] = p.Value;
        given[k] = true;
    }
    for (const TxDBParameter &b : blobs) {
        const int k = indexOf(b.Name);
        if (k < 0)
            throw EParameterError(QStringLiteral("参数 %1 在语句中没有对应的标记").arg(b.Name));
        QByteArray bytes;
        // The blob is read from the start of its stream, even if an earlier bind left the stream
        // at its end.
        if (b.Stream) {
            if (!b.Stream->isOpen())
                b.Stream->open(QIODevice::ReadOnly);
            b.Stream->seek(0);
            bytes = b.Stream->readAll();
        }
        bound[k] = QVariant(bytes);
        given[k] = true;
    }
    for (int k = 0; k < markers.size(); ++k)
        if (!given[k])
            throw EParameterError(QStringLiteral("参数 :%1 没有赋值").arg(markers[k]));
    return bound;
}

} // namespace ProviderDetail

// Zero, negative ports and the old server port all give the default port. Any other number is kept
// as it is.
int ServerPort(int port)
{
    return port == kOldServerPort || port <= 0 ? kDefaultServerPort : port;
}

QString ServerPortText(const QString &port)
{
    const QString t = port.trimmed();
    return t.isEmpty() || t == QString::number(kOldServerPort) ? QString::number(kDefaultServerPort) : t;
}
