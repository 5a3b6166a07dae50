#pragma once
// Making databases: the program itself never creates one. These are the steps of the
// database tool qnlxgl-db, also used by the tests and benchmarks.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDatabase;

namespace DbTool {

// Every table of the schema, business tables first.
QStringList Tables();

// The folder holding schema-*.sql and demo-data.sql: "db" among the program's files,
// else the source tree's.
QString SqlDir();
QString ReadSqlFile(const QString &name);

// Creates an SQLite file with the schema (of this program's version, or of the version
// given); an existing file is replaced only with overwrite. Returns the connection string
// of the new file.
QString CreateSqlite(const QString &path, bool overwrite, int version = 0);

struct PgTarget {
    QString host = QStringLiteral("127.0.0.1");
    QString port = QStringLiteral("5432");
    QString user;
    QString password;
    QString database;
};
QString PgConnectionString(const PgTarget &t, const QString &database);
// Creates the database on the server (dropping it first with overwrite) with the schema.
QString CreatePostgres(const PgTarget &t, bool overwrite, int version = 0);

// Makes the tables of the given schema version (0: this program's) in the connected,
// empty database, stamped with that version.
void LoadSchema(TDatabase &db, int version = 0);
// The steps below work on the connected session Db.
void LoadSchema();
void LoadDemoData();
// Adds rows of plausible values to each business table (or the tables named).
void Generate(int rowsPerTable, const QStringList &tables = {});
QList<QPair<QString, qint64>> CountRows();

} // namespace DbTool
