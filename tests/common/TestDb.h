#pragma once
// Test databases. A test program that includes this header runs once per engine; the
// run's engine is named by QN_TEST_ENGINE (sqlite or postgresql), the PostgreSQL server
// by QN_PG_HOST, QN_PG_PORT and QN_PG_USER (set by scripts/test.sh).
#include <QString>

namespace TestDb {

bool IsPostgres();
// Makes a fresh database with the schema (and the demo data when asked), connects Db to
// it and returns its connection string. The schema is this program's version, or the
// older version given.
QString Fresh(bool demo = false, int schemaVersion = 0);
// The connection string of the last Fresh database.
QString ConnectionString();

} // namespace TestDb
