// Translation of the program's statement dialect for each engine.
#include "platform/SqlDialect.h"
#include <QtTest>

class TestSqlDialect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row holds the source text, the expected SQLite and PostgreSQL texts, and the marker
    // names in order of first use. A name used again reuses its number, and names match without
    // regard to case, so ":A" and ":a" both become marker 1.
    void translate_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        QTest::addColumn<QStringList>("markers");
        QTest::newRow("markers numbered, reused by name")
            << "update t set a=:A, b=:b where Id=:Id and x=:a"
            << "update t set a=?1, b=?2 where Id=?3 and x=?1"
            << "update t set a=$1, b=$2 where Id=$3 and x=$1" << QStringList{"A", "b", "Id"};
        // "top N" after select is removed and "limit N" is added at the end of the statement.
        QTest::newRow("top becomes limit")
            << "select top 1 v.* from xianlu v where v.Id<:Id order by v.Id desc"
            << "select v.* from xianlu v where v.Id<?1 order by v.Id desc limit 1"
            << "select v.* from xianlu v where v.Id<$1 order by v.Id desc limit 1" << QStringList{"Id"};
        // SQLite keeps the brackets; for PostgreSQL they become double quotes and the name is
        // lower-cased.
        QTest::newRow("brackets")
            << "select LoginId,[Password],[Note] from operator"
            << "select LoginId,[Password],[Note] from operator"
            << "select LoginId,\"password\",\"note\" from operator" << QStringList{};
        // A #date# literal becomes quoted text; SQLite also gets a midnight time, so the
        // comparison works against stored date-time text.
        QTest::newRow("jet date literal compares with midnight")
            << "select * from tuandui where ChuTuanShiJian <= #2013-01-19#"
            << "select * from tuandui where ChuTuanShiJian <= '2013-01-19 00:00:00'"
            << "select * from tuandui where ChuTuanShiJian <= '2013-01-19'" << QStringList{};
        // PostgreSQL gets ilike, and a like with no escape clause gains escape ''; "Likes" is a
        // whole word and is left alone.
        QTest::newRow("like is case-insensitive on the server")
            << "select * from xianlu where ShiFaDi like '%a%' and Likes=1"
            << "select * from xianlu where ShiFaDi like '%a%' and Likes=1"
            << "select * from xianlu where ShiFaDi ilike '%a%' escape '' and Likes=1" << QStringList{};
        QTest::newRow("a backslash in a pattern is no escape")
            << "select * from t where a like '%\\纯%' and b LIKE 'x' escape '!'"
            << "select * from t where a like '%\\纯%' and b LIKE 'x' escape '!'"
            << "select * from t where a ilike '%\\纯%' escape '' and b ilike 'x' escape '!'" << QStringList{};
        QTest::newRow("quoted text is never touched")
            << "select * from t where a='top 1 :x #2013-01-01# [y] like' and b=\"c:d\" and c=:c"
            << "select * from t where a='top 1 :x #2013-01-01# [y] like' and b=\"c:d\" and c=?1"
            << "select * from t where a='top 1 :x #2013-01-01# [y] like' and b=\"c:d\" and c=$1" << QStringList{"c"};
        QTest::newRow("doubled quote inside a literal")
            << "select * from t where a='O''Brien :x' and b=:b"
            << "select * from t where a='O''Brien :x' and b=?1"
            << "select * from t where a='O''Brien :x' and b=$1" << QStringList{"b"};
        // "::" and the colons inside a quoted time are not markers.
        QTest::newRow("cast and time text are no markers")
            << "select a::text from t where b='10:30:00'"
            << "select a::text from t where b='10:30:00'"
            << "select a::text from t where b='10:30:00'" << QStringList{};
        // top is rewritten only as a whole word, never inside "topic" or "stop".
        QTest::newRow("top in a word is kept")
            << "select topic, stop from t" << "select topic, stop from t" << "select topic, stop from t" << QStringList{};
    }
    void translate()
    {
        QFETCH(QString, sql);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QFETCH(QStringList, markers);
        // The same source is translated for both engines, but only the SQLite marker list is
        // compared.
        const TranslatedSql s = TranslateSql(sql, SqlEngine::SQLite);
        const TranslatedSql p = TranslateSql(sql, SqlEngine::PostgreSQL);
        QCOMPARE(QString::fromUtf8(s.text), sqlite);
        QCOMPARE(QString::fromUtf8(p.text), postgres);
        QCOMPARE(s.markers, markers);
        // MarkerIndex with "ID" must give the case-insensitive position of Id in markers, or -1
        // when the list has no such name, which is what indexOf returns.
        QCOMPARE(MarkerIndex(s, QStringLiteral("ID")), int(markers.indexOf(QRegularExpression("^id$", QRegularExpression::CaseInsensitiveOption))));
    }
};

QTEST_APPLESS_MAIN(TestSqlDialect)
#include "test_sqldialect.moc"
