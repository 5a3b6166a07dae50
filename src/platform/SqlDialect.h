#pragma once
// The program writes every statement in one dialect (SQL Server / Jet: "top N",
// bracketed names, #yyyy-mm-dd# dates, ":Name" parameter markers). This turns a
// statement into the text one engine runs, with numbered parameter markers, without
// ever touching what stands inside quotes.
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class SqlEngine { SQLite, PostgreSQL };

struct TranslatedSql {
    QByteArray text;     // UTF-8, markers as ?N (SQLite) or $N (PostgreSQL), N from 1
    QStringList markers; // marker names by number (N - 1), each once, as first written
};

TranslatedSql TranslateSql(const QString &sql, SqlEngine engine);
// The marker number (0-based) of a parameter name, without regard to case; -1 when absent.
int MarkerIndex(const TranslatedSql &sql, const QString &name);
