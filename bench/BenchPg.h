#pragma once
// The PostgreSQL side of a benchmark: the server scripts/bench.sh started, with a fresh
// database of that name; nothing (and a line saying so) when no server was started.
#include "dbtool/DbTool.h"
#include <cstdio>
#include <optional>

inline std::optional<DbTool::PgTarget> BenchPgDatabase(const QString &database)
{
    const QByteArray port = qgetenv("QN_PG_PORT");
    if (port.isEmpty()) {
        std::printf("PostgreSQL skipped (no QN_PG_PORT; scripts/bench.sh starts a server)\n");
        return std::nullopt;
    }
    DbTool::PgTarget t;
    t.host = QString::fromLocal8Bit(qgetenv("QN_PG_HOST"));
    t.port = QString::fromLocal8Bit(port);
    t.user = QString::fromLocal8Bit(qgetenv("QN_PG_USER"));
    t.database = database;
    DbTool::CreatePostgres(t, true);
    return t;
}
