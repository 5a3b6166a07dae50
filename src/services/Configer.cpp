/*
 * Reads and writes the database settings of section db in cfg.ini and builds connection strings
 * from them. TConfiger reads every setting in its constructor and keeps its ini object in Ini.
 * Save writes the settings back and stores a scrambled connection string under ConnStr for
 * provider 0 or 1. GetConnectionString later chooses, by ProviderIdx and DefaultCon, between a
 * fixed string for the default database file, a string fetched over HTTP for provider 2, and the
 * stored ConnStr. SetServerAlias keeps a server's host and port in the service file, and the free
 * functions open a fresh ini object on each call.
 */
#include "services/Configer.h"
#include "data/Http.h"
#include "platform/AppPaths.h"
#include "platform/Exceptions.h"
#include "platform/Provider.h"
#include "platform/qnLib.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kDb = QStringLiteral("db");

// A scrambled key is read as bytes, with an empty array when it is missing, and unscrambled to
// text.
QString ReadScrambled(const TIniFile &ini, const QString &key)
{
    return UnscrambleText(ini.ReadBytes(kDb, key, QByteArray()));
}

void WriteScrambled(TIniFile &ini, const QString &key, const QString &value)
{
    ini.WriteBytes(kDb, key, ScrambleText(value));
}
} // namespace

QString ConfigFileName()
{
    return AppPaths::ConfigFile();
}

// Every call makes a new ini object, so the free functions see the file as it is at that moment
// and keep nothing open.
std::unique_ptr<TIniFile> OpenConfigFile()
{
    return std::make_unique<TIniFile>(ConfigFileName());
}

QString DefaultDatabasePath()
{
    return AppPaths::DefaultDatabase();
}

QString ServiceFileName()
{
    return PgServiceFileName();
}

QString FeedbackUrl()
{
    // The third argument is the value returned when the key is absent; WebSiteUrl, SupportMail and
    // SalesMail follow the same pattern.
    return OpenConfigFile()->ReadString(QStringLiteral("support"), QStringLiteral("FeedbackUrl"),
                                        QStringLiteral("https://support.lanyue.example/qnlxgl/feedback"));
}

QString WebSiteUrl()
{
    return OpenConfigFile()->ReadString(QStringLiteral("support"), QStringLiteral("WebSite"),
                                        QStringLiteral("https://www.lanyue.example/"));
}

QString SupportMail()
{
    return OpenConfigFile()->ReadString(QStringLiteral("support"), QStringLiteral("SupportMail"),
                                        QStringLiteral("support@lanyue.example"));
}

QString SalesMail()
{
    return OpenConfigFile()->ReadString(QStringLiteral("support"), QStringLiteral("SalesMail"),
                                        QStringLiteral("sales@lanyue.example"));
}

TConfiger::TConfiger() : Ini(OpenConfigFile())
{
    // Plain settings are read as they stand; the two passwords and the file path go through
    // ReadScrambled.
    MssqlServer = Ini->ReadString(kDb, QStringLiteral("mssqlServer"), QString());
    MssqlPort = ServerPort(Ini->ReadInteger(kDb, QStringLiteral("mssqlPort"), kDefaultServerPort));
    MssqlDb = Ini->ReadString(kDb, QStringLiteral("mssqlDb"), QString());
    MssqlUser = Ini->ReadString(kDb, QStringLiteral("mssqlUser"), QString());
    MssqlPw = ReadScrambled(*Ini, QStringLiteral("mssqlPw"));
    JetFile = ReadScrambled(*Ini, QStringLiteral("jetfile"));
    JetUser = Ini->ReadString(kDb, QStringLiteral("jetUser"), QString());
    JetPw = ReadScrambled(*Ini, QStringLiteral("jetPw"));
    DipUrl = Ini->ReadString(kDb, QStringLiteral("dipUrl"), QString());
    DipUser = Ini->ReadString(kDb, QStringLiteral("dipUser"), QString());
    ProviderIdx = Ini->ReadInteger(kDb, QStringLiteral("providerIdx"), 0);
    DefaultCon = Ini->ReadBool(kDb, QStringLiteral("defaultCon"), true);
}

TConfiger::~TConfiger() = default;

void TConfiger::Save()
{
    // Every setting is written before the connection string is built from them, so the stored
    // string matches the saved fields.
    Ini->WriteString(kDb, QStringLiteral("mssqlServer"), MssqlServer);
    Ini->WriteInteger(kDb, QStringLiteral("mssqlPort"), MssqlPort);
    Ini->WriteString(kDb, QStringLiteral("mssqlDb"), MssqlDb);
    Ini->WriteString(kDb, QStringLiteral("mssqlUser"), MssqlUser);
    WriteScrambled(*Ini, QStringLiteral("mssqlPw"), MssqlPw);
    WriteScrambled(*Ini, QStringLiteral("jetfile"), JetFile);
    Ini->WriteString(kDb, QStringLiteral("jetUser"), JetUser);
    WriteScrambled(*Ini, QStringLiteral("jetPw"), JetPw);
    Ini->WriteString(kDb, QStringLiteral("dipUrl"), DipUrl);
    Ini->WriteString(kDb, QStringLiteral("dipUser"), DipUser);
    Ini->WriteInteger(kDb, QStringLiteral("providerIdx"), ProviderIdx);
    Ini->WriteBool(kDb, QStringLiteral("defaultCon"), DefaultCon);

    QString connStr;
    // Only providers 0 and 1 get a string here; any other index, such as 2, stores an empty
    // ConnStr, and GetConnectionString fetches provider 2's string instead.
    if (ProviderIdx == 0) {
        connStr = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=%1;Password=%2;"
                                 "Initial Catalog=%3;Data Source=%4;Use Procedure for Prepare=1;"
                                 "Auto Translate=True;Packet Size=4096;Workstation ID=")
                      .arg(MssqlUser, MssqlPw, MssqlDb, MssqlServer) +
                  QLatin1String(kWorkstationId) +
                  QStringLiteral(";Use Encryption for Data=False;Tag with column collation when possible=False");
        // SmartConnect is passed as del: true removes the server's alias from the service file,
        // false writes it with MssqlPort.
        SetServerAlias(MssqlServer, QString::number(MssqlPort), SmartConnect);
    } else if (ProviderIdx == 1) {
        connStr = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database Password=%1;"
                                 "Data Source=%2;Persist Security Info=True")
                      .arg(JetPw, JetFile);
    }
    // Stored scrambled like the password fields, since the string contains the password.
    WriteScrambled(*Ini, QStringLiteral("ConnStr"), connStr);
}

QString TConfiger::GetConnectionString()
{
    // Provider 1 with DefaultCon set uses the default database file and its own fixed settings,
    // ignoring JetFile and JetPw.
    if (ProviderIdx == 1 && DefaultCon)
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=tidewarn;"
                              "Persist Security Info=True")
            .arg(DefaultDatabasePath());
    if (ProviderIdx == 2)
        return FetchDipConnectionString();
    // Otherwise the string saved by the last Save is used: provider 0, or provider 1 without
    // DefaultCon. Field changes made since then are not reflected.
    return ReadScrambled(*Ini, QStringLiteral("ConnStr"));
}

void TConfiger::SetServerAlias(const QString &server, const QString &port, bool del)
{
    // An empty server name has no alias to write or remove.
    if (server.isEmpty())
        return;
    try {
        TIniFile services(ServiceFileName(), TIniFile::Encoding::Utf8);
        if (del) {
            services.EraseSection(server);
        } else {
            // The section is erased before writing, so a port left from an earlier alias does not
            // survive when port is now empty.
            services.EraseSection(server);
            services.WriteString(server, QStringLiteral("host"), server);
            if (!port.isEmpty())
                services.WriteString(server, QStringLiteral("port"), ServerPortText(port));
        }
    } catch (const Exception &) {
        // Not writable: the server is still reachable under its own name.
    }
}

QString TConfiger::FetchDipConnectionString()
{
    QString body, error;
    // DipUser is appended to DipUrl as the user query parameter; on failure the user is told and
    // the result is empty.
    if (!HttpGet(QStringLiteral("%1?user=%2").arg(DipUrl, DipUser), body, error)) {
        ShowInfo(QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
        return {};
    }
    const QStringList lines = SplitLines(body);
    // The reply must be exactly five lines, used as server, port, user, password and database; any
    // other count gives an empty string without a message.
    if (lines.size() != 5)
        return {};
    // The fetched server gets an alias with the fetched port before its string is returned.
    SetServerAlias(lines[0], lines[1], false);
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1;User ID=%2;Password=%3;Initial Catalog=%4;"
                          "Persist Security Info=True")
        .arg(lines[0], lines[2], lines[3], lines[4]);
}

QString TConfiger::ReadLastLoginId()
{
    return OpenConfigFile()->ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), QString());
}

void TConfiger::WriteLastLoginId(const QString &loginId)
{
    OpenConfigFile()->WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), loginId);
}
