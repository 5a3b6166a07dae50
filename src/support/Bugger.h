#pragma once
// The error report: a prepared text about the product, the system, the agency and the
// error, with questions for the user, posted to the maker as one form field.
#include "ui/aDlg.h"
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;
class TqnMemo;

// Where the user was when an error arrived: the names of the active form and of the
// focused control (empty when there is none). Taken before any box opens.
struct TErrorScene {
    QString ActiveForm;
    QString ActiveControl;
};
TErrorScene CurrentErrorScene();

class TBuggerFrm : public TADlgFrm {
    Q_OBJECT
public:
    TBuggerFrm(QWidget *parent, const QString &message, const QString &senderClass,
               const TErrorScene &scene = CurrentErrorScene());

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    TqnMemo *Memo1;

    // Sends the memo; the dialog closes only when the report arrived.
    void OkBtn1Click() override;
};

// The report text for an error, one entry per line (26 lines).
QStringList BugReportLines(const QString &message, const QString &senderClass,
                           const TErrorScene &scene = CurrentErrorScene());
// A report label padded with blanks to 19 bytes of GBK text.
QString PadReportLabel(const QString &label);

// What the system's version query reports. Platform ids: 0 Win32s, 1 Windows 9x,
// 2 Windows NT; any other id is another platform.
struct TOsVersion {
    int PlatformId = -1;
    int Major = 0;
    int Minor = 0;
    int Build = 0;
    QString ServicePack;
};
// The version's name; empty for another platform.
QString WindowsVersionName(int platformId, int major, int minor);
// "<name> Version <major>.<minor> Build <build>.<service pack>"; "Unknown" without a version.
QString WindowsVersionText(const std::optional<TOsVersion> &version);
// This system: on Linux the kernel's numbers with the distribution's name as the
// service-pack text, under another platform id (so the name is empty).
std::optional<TOsVersion> QueryOsVersion();

// Posts the text (in GBK) as the form field Data to the report endpoint; true exactly
// when the server replied "ok". reply holds the server's answer when there was one.
bool SendReport(const QString &text, QString &reply);

// The maker's contacts: the line of the error box and the sentence after a failed send.
QString SupportContactLine();
QString SupportContactSentence();
