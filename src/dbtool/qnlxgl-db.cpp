// qnlxgl-db: makes and fills the databases the program works on.
//
//   qnlxgl-db [target] command...
//   target:   --default              the program's default database and its cfg.ini: beside
//                                    the program, or the user's own when installed
//             --sqlite FILE          an SQLite file
//             --pg DATABASE [--host H] [--port P] [--user U] [--password W]
//             (none)                 the database cfg.ini selects
//   commands: create [--force]       make the file or database with the schema
//             demo                   load the demo data
//             generate N [--tables a,b]  add N rows of plausible values per table
//             count                  print the row count of every table
#include "data/Database.h"
#include "dbtool/DbTool.h"
#include "platform/AppPaths.h"
#include "platform/Exceptions.h"
#include "services/Configer.h"
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {
int Usage()
{
    std::fputs("usage: qnlxgl-db [--default | --sqlite FILE | --pg DB [--host H] [--port P] [--user U] [--password W]]\n"
               "                 [create [--force]] [demo] [generate N [--tables a,b]] [count]\n",
               stderr);
    return 2;
}

// The default installation: the program's default database, selected by cfg.ini.
void WriteDefaultConfig()
{
    std::unique_ptr<TIniFile> ini = OpenConfigFile();
    ini->WriteInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 1);
    ini->WriteBool(QStringLiteral("db"), QStringLiteral("defaultCon"), true);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    enum { FromConfig, Default, Sqlite, Postgres } target = FromConfig;
    QString sqlitePath;
    DbTool::PgTarget pg;
    bool create = false, force = false, demo = false, count = false;
    int generate = 0;
    QStringList tables;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto next = [&]() -> QString {
            if (i + 1 >= args.size())
                throw Exception(QStringLiteral("%1 needs a value").arg(a));
            return args[++i];
        };
        try {
            if (a == QLatin1String("--default")) target = Default;
            else if (a == QLatin1String("--sqlite")) { target = Sqlite; sqlitePath = next(); }
            else if (a == QLatin1String("--pg")) { target = Postgres; pg.database = next(); }
            else if (a == QLatin1String("--host")) pg.host = next();
            else if (a == QLatin1String("--port")) pg.port = next();
            else if (a == QLatin1String("--user")) pg.user = next();
            else if (a == QLatin1String("--password")) pg.password = next();
            else if (a == QLatin1String("create")) create = true;
            else if (a == QLatin1String("--force")) force = true;
            else if (a == QLatin1String("demo")) demo = true;
            else if (a == QLatin1String("count")) count = true;
            else if (a == QLatin1String("generate")) {
                bool ok = false;
                generate = next().toInt(&ok);
                if (!ok || generate < 0)
                    return Usage();
            } else if (a == QLatin1String("--tables")) tables = next().split(u',', Qt::SkipEmptyParts);
            else return Usage();
        } catch (const Exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return Usage();
        }
    }
    if (!create && !demo && !count && generate == 0)
        return Usage();

    try {
        // The program's own default database (not one named after this tool).
        if (target == Default)
            sqlitePath = AppPaths::DefaultDatabase(QStringLiteral("qnlxgl"));
        if (create) {
            if (target == Postgres)
                DbTool::CreatePostgres(pg, force);
            else if (target == Sqlite || target == Default)
                DbTool::CreateSqlite(sqlitePath, force);
            else
                throw Exception(QStringLiteral("create needs --default, --sqlite or --pg"));
            std::printf("created %s\n", qPrintable(target == Postgres ? pg.database : sqlitePath));
        } else {
            QString cs;
            if (target == Postgres)
                cs = DbTool::PgConnectionString(pg, pg.database);
            else if (target == Sqlite || target == Default)
                cs = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(sqlitePath);
            else
                cs = TConfiger().GetConnectionString();
            Db.SetConnected(false);
            if (!Db.Connect(cs))
                return 1;
        }
        // The default database is selected by cfg.ini when it is made, or when there is no cfg.ini yet.
        if (target == Default && (create || !QFile::exists(ConfigFileName())))
            WriteDefaultConfig();
        if (demo) {
            DbTool::LoadDemoData();
            std::printf("demo data loaded\n");
        }
        if (generate > 0) {
            DbTool::Generate(generate, tables);
            std::printf("generated %d rows per table\n", generate);
        }
        if (count)
            for (const auto &c : DbTool::CountRows())
                std::printf("%-12s %lld\n", qPrintable(c.first), static_cast<long long>(c.second));
    } catch (const Exception &e) {
        std::fprintf(stderr, "qnlxgl-db: %s\n", e.what());
        return 1;
    }
    return 0;
}
