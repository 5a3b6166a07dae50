#pragma once
// Backup and restore of the whole database: the settings dialog (plan and folder, kept in
// the one row of the table backup), backing up and restoring on demand, and the automatic
// backup when the program ends.
#include "ui/aDlg.h"
#include <QDate>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class TqnEdit;

class TFrmBackup : public TADlgFrm {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget *parent = nullptr);

    QLabel *Image1;
    QGroupBox *RadioGroup1;
    QGroupBox *GroupBox1;
    TqnEdit *edtBackDir1;
    QPushButton *Button2;
    QLabel *Label1;
    QPushButton *Button1;
    QPushButton *Button3;

    // The plan is the index of the chosen item; a plan this program does not know acts as
    // no backup and chooses the first.
    int Plan() const;
    void SetPlan(int value);
    // The folder as typed, ending in "/" (an empty edit gives an empty folder).
    QString Folder() const;
    void SetFolder(const QString &value);

    void Button1Click(); // restore
    void Button2Click(); // choose the folder
    void Button3Click(); // back up now

private:
    QButtonGroup *m_plan;
};

// Backs the database up into the file, on a worker thread with a progress dialog over
// parent; raises on failure or cancel (ECancelled), an earlier file left as it was.
void BackupTo(const QString &fileName, QWidget *parent = nullptr);
// Replaces the database's rows with the backup's, the same way; raises on failure or
// cancel, the data unchanged.
void RestoreFrom(const QString &fileName, QWidget *parent = nullptr);
// The settings dialog of the main menu.
void ShowBackupSettings();
// The plan carried out as the program ends; errors are shown, never passed on.
void AutoBackup();

// Whether the plan backs up on that day: 1 every day, 2 Mondays, 3 the first of a month.
bool BackupDue(int plan, const QDate &today);
// The automatic backup's file: the folder, "bak", the date as yyyymmdd and ".bak".
QString AutoBackupFileName(const QString &folder, const QDate &today);
// A stored folder as this system reads it: backslashes of rows written on Windows
// stations are separators.
QString StoredFolder(const QString &stored);
// Today's date for the automatic backup; tests set a fixed one (empty restores the clock).
void SetBackupClock(std::function<QDate()> clock);
