#pragma once
// The help menu's class operations, and opening files, addresses and programs with the
// desktop's own applications. Nothing is reported when an application is missing.
#include <QString>
#include <QStringList>
#include <QUrl>

class TProject {
public:
    TProject() = delete;
    static void ShowReadme();    // readme.txt beside the executable
    static void ShowWhatsNew();  // whatsnew.txt beside the executable
    static void VisitWebSite();
    static void MailSupport();   // a new message to the support mailbox
    static void ShowAbout();
    static void ShowCompanyInfo();
};

// The mail address of MailSupport: the support mailbox, subject ProductTitle + " 技术支持".
QUrl SupportMailUrl();

// Starts the first of the programs found on the PATH, detached; false when none is.
bool StartProgram(const QStringList &candidates);
