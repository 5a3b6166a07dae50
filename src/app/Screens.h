#pragma once
// The screens and commands of the application shell that other units provide: the
// desktop, the five list screens of the launch entries, the administration dialogs,
// the tools menu, the tips, the about box and the automatic backup at exit.
//
// Each is empty while its screen is not part of the program: the matching menu item is
// shown disabled and the matching launch entry does nothing. A unit that brings one in
// fills its row in Screens.cpp.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
struct TFormClass;

// A row of the user-defined Tools menu.
struct TToolItem {
    int Id = 0;
    QString Caption;
    QString Hint;
};

struct TShellScreens {
    const TFormClass *Desktop = nullptr;
    const TFormClass *YoukeZixunList = nullptr;
    const TFormClass *BaomingList = nullptr;
    const TFormClass *XianluList = nullptr;
    const TFormClass *TuanduiList = nullptr;
    const TFormClass *TousuList = nullptr;

    // The operator list with the business rights in its editor, shown modally.
    std::function<void(QWidget *owner)> Operators;
    std::function<void(QWidget *owner)> ClearData;
    std::function<void()> BackupSettings;
    std::function<void()> AutoBackup;
    // The tools list dialog, shown modally.
    std::function<void(QWidget *owner)> ToolsConfig;
    // The user-defined tools in list order, and running one by its Id.
    std::function<QList<TToolItem>()> Tools;
    std::function<void(int id, QWidget *parent)> RunTool;
    // The tip-of-the-day dialog with these tips.
    std::function<void(QWidget *owner, const QStringList &tips)> Tips;
    std::function<void()> About;
};

// The process-wide table; tests may replace rows and must put them back.
TShellScreens &ShellScreens();
