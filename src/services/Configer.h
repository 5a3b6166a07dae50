#pragma once
// The machine's settings in cfg.ini (beside the executable, or the user's own when
// installed, see AppPaths): the database mode and its
// parameters (section db), the build suffix (publish), the last login (Login) and the
// addresses of the maker's services (support).
#include "platform/IniFile.h"
#include <QString>
#include <memory>

// A new ini object for cfg.ini; the caller owns it.
std::unique_ptr<TIniFile> OpenConfigFile();
QString ConfigFileName();
// The default database file: the executable's path with the extension ".mdb", or the
// user's qnlxgl.mdb when installed.
QString DefaultDatabasePath();
// The PostgreSQL connection service file that holds server aliases.
QString ServiceFileName();

// The maker's addresses, each a setting of [support] in cfg.ini with a default.
QString FeedbackUrl();   // FeedbackUrl: where error reports are posted
QString WebSiteUrl();    // WebSite
QString SupportMail();   // SupportMail
QString SalesMail();     // SalesMail

class TConfiger {
public:
    TConfiger();
    ~TConfiger();
    TConfiger(const TConfiger &) = delete;
    TConfiger &operator=(const TConfiger &) = delete;

    std::unique_ptr<TIniFile> Ini;
    QString MssqlServer;
    int MssqlPort = 5432;
    QString MssqlDb;
    QString MssqlUser;
    QString MssqlPw;
    bool SmartConnect = false;
    QString JetFile;
    QString JetUser;
    QString JetPw;
    QString DipUrl;
    QString DipUser;
    int ProviderIdx = 0;
    bool DefaultCon = true;

    void Save();
    QString GetConnectionString();
    // Writes (or with del removes) the alias of a server in the service file; a file
    // that cannot be written is skipped silently.
    void SetServerAlias(const QString &server, const QString &port, bool del);
    QString FetchDipConnectionString();

    static QString ReadLastLoginId();
    static void WriteLastLoginId(const QString &loginId);
};

// The fixed workstation name of server connection strings.
inline constexpr const char *kWorkstationId = "QNLXGL";
