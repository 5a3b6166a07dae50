#pragma once
// Data clearing: empties the business tables of the chosen range in one transaction, then
// the program ends and starts again at the login.
#include "ui/aDlg.h"
#include <QStringList>

class QLabel;
class QRadioButton;

class TClearDataFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TClearDataFrm(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QRadioButton *RadioButton1;
    QLabel *Label2;
    QRadioButton *RadioButton2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;

    // Asks, clears and closes with OK only when the clearing is done; an error rolls
    // everything back and goes to the error handler with the dialog left open.
    void OkBtn1Click() override;
};

// The tables each range empties, in the order they are emptied.
const QStringList &BusinessDataTables();
const QStringList &AllDataTables();
class TDatabase;
class TJob;

// Deletes every row of the tables on the session in one transaction; an error or a cancel
// rolls back and raises, every table keeping its rows.
void ClearTables(TDatabase &db, const QStringList &tables, TJob &job);
// The main menu's command: the dialog; after a clearing the main window (owner's window)
// closes and the program's own executable starts again.
void ClearDataCommand(QWidget *owner);
