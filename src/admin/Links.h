#pragma once
// The Tools menu settings: the list of user-defined entries with create, properties and
// delete.
#include "ui/aInfoDlg.h"
#include <QList>

class QListWidget;
struct TToolItem;

class TToolsFrm : public TAInfoDlgFrm {
    Q_OBJECT
public:
    explicit TToolsFrm(QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

    void RefreshList();
    // The Id of the selected entry; with none selected it says so and ends the command.
    int SelectedId();

    void Button1Click();
    void Button2Click();
    void Button3Click();
};

// The entries as the main window's Tools menu shows them, and running one by its Id.
QList<TToolItem> ToolItems();
void RunTool(int id, QWidget *parent);
void ShowToolsConfig(QWidget *owner);
