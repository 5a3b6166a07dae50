// qnlxgl-db: makes and fills the databases the program works on.
//
//   qnlxgl-db [target] command...     (qnlxgl-db --help, --version)
//   target:   --default              the program's default database and its cfg.ini: beside
//                                    the program, or the user's own when installed
//             --sqlite FILE          an SQLite file
//             --pg DATABASE [--host H] [--port P] [--user U] [--password W]
//             (none)                 the database cfg.ini selects
//   commands: create [--force]       make the file or database with the schema
//             upgrade                bring an older database up to this program's schema
//             demo                   load the demo data
//             generate N [--tables a,b]  add N rows of plausible values per table
//             count                  print the row count of every table
#include "data/Database.h"
#include "data/Migrations.h"
#include "dbtool/DbTool.h"
#include "platform/AppPaths.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "services/Configer.h"
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {
// Prints the help in the language CommandLine::Text chooses from the locale: to stdout for --help
// and to stderr from BadUsage.
void Usage(std::FILE *out)
{
    std::fputs(CommandLine::Text(
                   "用法: qnlxgl-db [目标] 命令...\n"
                   "建立、升级和填充澜岳旅行社管理系统的数据库。\n\n"
                   "目标:\n"
                   "  --default              程序的默认数据库(和选择它的 cfg.ini)\n"
                   "  --sqlite 文件          一个 SQLite 文件\n"
                   "  --pg 数据库 [--host 主机] [--port 端口] [--user 用户] [--password 密码]\n"
                   "                         PostgreSQL 服务器上的数据库\n"
                   "  (不指定)               cfg.ini 所选的数据库\n"
                   "命令(按此顺序执行):\n"
                   "  create [--force]       用最新的数据库结构建立数据库\n"
                   "  upgrade                把旧版本的数据库升级到本程序的结构\n"
                   "  demo                   载入演示数据\n"
                   "  generate N [--tables a,b]  向每个业务数据表添加 N 行数据\n"
                   "  count                  显示每个数据表的行数\n"
                   "选项:\n"
                   "  -h, --help             显示本说明后退出\n"
                   "      --version          显示版本后退出\n\n"
                   "详见 man qnlxgl-db。\n",
                   "Usage: qnlxgl-db [TARGET] COMMAND...\n"
                   "Makes, upgrades and fills the databases of the travel agency management system.\n\n"
                   "Target:\n"
                   "  --default              the program's default database (and a cfg.ini selecting it)\n"
                   "  --sqlite FILE          an SQLite file\n"
                   "  --pg DB [--host H] [--port P] [--user U] [--password W]\n"
                   "                         a database on a PostgreSQL server\n"
                   "  (none)                 the database cfg.ini selects\n"
                   "Commands (run in this order):\n"
                   "  create [--force]       make the database with the newest schema\n"
                   "  upgrade                bring an older database up to this program's schema\n"
                   "  demo                   load the demo data\n"
                   "  generate N [--tables a,b]  add N rows of plausible values per business table\n"
                   "  count                  print the row count of every table\n"
                   "Options:\n"
                   "  -h, --help             print this help and exit\n"
                   "      --version          print the version and exit\n\n"
                   "See man qnlxgl-db.\n"),
               out);
}

// A wrong command line: the usage on standard error, exit status 2.
int BadUsage()
{
    Usage(stderr);
    return 2;
}

// The default installation: the program's default database, selected by cfg.ini.
void WriteDefaultConfig()
{
    // Sets providerIdx to 1 and defaultCon to true in the [db] section of the file OpenConfigFile
    // opens.
    std::unique_ptr<TIniFile> ini = OpenConfigFile();
    ini->WriteInteger(QStringLiteral("db"), QStringLiteral("providerIdx"), 1);
    ini->WriteBool(QStringLiteral("db"), QStringLiteral("defaultCon"), true);
}
} // namespace

// The whole command line is parsed first, recording the target and which commands were asked for.
// The steps then run in a fixed order whatever order they were given in: create or connect,
// cfg.ini, schema check or upgrade, demo, generate, count. Exit status is 0 on success, 2 for a
// bad command line, and 1 when a step throws or the connection fails.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // With none of --default, --sqlite or --pg, the connection string comes from cfg.ini through
    // TConfiger. When several are given, the last one wins.
    enum { FromConfig, Default, Sqlite, Postgres } target = FromConfig;
    QString sqlitePath;
    DbTool::PgTarget pg;
    bool create = false, force = false, upgrade = false, demo = false, count = false;
    int generate = 0;
    QStringList tables;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the following argument as this option's value by advancing i, so the loop does not
        // read it again. At the end of the list it throws, and the catch below turns that into
        // exit status 2. For example, a trailing "--sqlite" gives "--sqlite needs a value".
        auto next = [&]() -> QString {
            if (i + 1 >= args.size())
                throw Exception(QString::fromUtf8(CommandLine::Text("%1 需要一个值", "%1 needs a value")).arg(a));
            return args[++i];
        };
        try {
            // --help and --version return at once, so arguments after them are not checked; a bad
            // one before them has already returned 2.
            if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
                Usage(stdout);
                return 0;
            } else if (a == QLatin1String("--version")) {
                std::fputs(qPrintable(CommandLine::VersionText("qnlxgl-db", Migrations::ProgramVersion())), stdout);
                return 0;
            } else if (a == QLatin1String("--default")) target = Default;
            else if (a == QLatin1String("--sqlite")) { target = Sqlite; sqlitePath = next(); }
            else if (a == QLatin1String("--pg")) { target = Postgres; pg.database = next(); }
            else if (a == QLatin1String("--host")) pg.host = next();
            else if (a == QLatin1String("--port")) pg.port = next();
            else if (a == QLatin1String("--user")) pg.user = next();
            else if (a == QLatin1String("--password")) pg.password = next();
            else if (a == QLatin1String("create")) create = true;
            else if (a == QLatin1String("--force")) force = true;
            else if (a == QLatin1String("upgrade")) upgrade = true;
            else if (a == QLatin1String("demo")) demo = true;
            else if (a == QLatin1String("count")) count = true;
            else if (a == QLatin1String("generate")) {
                // The count must be a whole number of zero or more; "abc" or "-3" is refused.
                // "generate 0" is accepted but counts as no command at all.
                bool ok = false;
                generate = next().toInt(&ok);
                if (!ok || generate < 0)
                    throw Exception(QString::fromUtf8(CommandLine::Text("generate 需要一个行数", "generate needs a row count")));
            } else if (a == QLatin1String("--tables")) tables = next().split(u',', Qt::SkipEmptyParts);
            else throw Exception(QString::fromUtf8(CommandLine::Text("未知的参数 '%1'", "unknown argument '%1'")).arg(a));
        } catch (const Exception &e) {
            std::fprintf(stderr, "qnlxgl-db: %s\n", e.what());
            return BadUsage();
        }
    }
    // A command line with only a target or options would do nothing, so it gets the usage text and
    // status 2, with no message.
    if (!create && !upgrade && !demo && !count && generate == 0)
        return BadUsage();

    // From here on, a failing step ends the run with its message and status 1, not the usage
    // error.
    try {
        // The program's own default database (not one named after this tool).
        if (target == Default)
            sqlitePath = AppPaths::DefaultDatabase(QStringLiteral("qnlxgl"));
        // create needs an explicit target: with the cfg.ini target it throws, giving status 1.
        // --force lets an existing file or database be replaced.
        if (create) {
            if (target == Postgres)
                DbTool::CreatePostgres(pg, force);
            else if (target == Sqlite || target == Default)
                DbTool::CreateSqlite(sqlitePath, force);
            else
                throw Exception(QStringLiteral("create needs --default, --sqlite or --pg"));
            // Reports the database name for --pg and the file path otherwise.
            std::printf("created %s\n", qPrintable(target == Postgres ? pg.database : sqlitePath));
        } else {
            // Without create, the session Db is connected. SetConnected(false) drops any earlier
            // connection first, so Connect opens this string. A failed Connect returns 1 with no
            // message printed here.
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
        // Data goes only into a database of this program's schema: an older one is
        // brought forward first, as the program does at connection.
        if (upgrade || demo || generate > 0) {
            // Checked before any data step. A database that is too new or foreign is refused, with
            // status 1. One that needs it is upgraded. A current one is left as it is, and upgrade
            // alone only reports its version.
            const Migrations::State state = Migrations::Check(Db);
            if (state.need == Migrations::Need::TooNew || state.need == Migrations::Need::Foreign)
                throw Exception(Migrations::RefusalMessage(state));
            if (state.need == Migrations::Need::Upgrade) {
                // A total of 0 means a single message with no step count. Otherwise each step
                // before the last is printed as step done+1 of total, and done == total prints
                // nothing. The flush shows progress as it happens even when stdout is not a
                // terminal.
                Migrations::Upgrade(Db, [](const QString &text, int done, int total) {
                    if (total == 0)
                        std::printf("%s\n", qPrintable(text));
                    else if (done < total)
                        std::printf("[%d/%d] %s\n", done + 1, total, qPrintable(text));
                    std::fflush(stdout);
                });
                // state holds the version read before the upgrade. If it already equals the
                // program's version, the upgrade only stamped the database, as the message says.
                if (state.version == Migrations::ProgramVersion())
                    std::printf("database stamped with schema version %d\n", state.version);
                else
                    std::printf("upgraded from schema version %d to %d\n", state.version, Migrations::ProgramVersion());
            } else if (upgrade) {
                std::printf("database is at schema version %d\n", state.version);
            }
        }
        // Demo data goes in before generated rows, and counting comes last, so the counts include
        // both.
        if (demo) {
            DbTool::LoadDemoData();
            std::printf("demo data loaded\n");
        }
        if (generate > 0) {
            DbTool::Generate(generate, tables);
            std::printf("generated %d rows per table\n", generate);
        }
        // Each table name is left-aligned in 12 columns. The count is cast to long long to match
        // %lld on every platform.
        if (count)
            for (const auto &c : DbTool::CountRows())
                std::printf("%-12s %lld\n", qPrintable(c.first), static_cast<long long>(c.second));
    } catch (const Exception &e) {
        std::fprintf(stderr, "qnlxgl-db: %s\n", e.what());
        return 1;
    }
    return 0;
}
