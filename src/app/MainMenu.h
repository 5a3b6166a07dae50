#pragma once
// The main window's commands as data: the launch entries of the navigation list and
// the main menu, item by item. Later screens add or fill rows here.
#include "app/Pictures.h"
#include "app/Screens.h"
#include <QList>
#include <QStringList>

class QWidget;

// What the menu's commands ask of the main window. The window implements it and builds
// its menus from the rows below, so the rows need nothing else of the window.
class TMainCommands {
public:
    virtual ~TMainCommands() = default;
    // The window that owns the dialogs the commands open.
    virtual QWidget *CommandOwner() = 0;
    virtual bool Login() = 0;
    // Ends the program the way closing the window does.
    virtual void Quit() = 0;
    virtual void RebuildToolsMenu() = 0;
    virtual void CascadeChildren() = 0;
    virtual void TileHorizontally() = 0;
    virtual void TileVertically() = 0;
    virtual void MinimizeAll() = 0;
    virtual void MaximizeAll() = 0;
    virtual void RestoreAll() = 0;
    virtual void CloseAllButDesktop() = 0;
    virtual void ShowHelpTopic(const QString &topic) = 0;
};

// One launch action: opens the screen held in its row of ShellScreens().
struct TLaunchDef {
    const char *Name;
    const char *Caption;
    int Picture; // in the 32-pixel pictures
    const TFormClass *TShellScreens::*Screen;
};
const QList<TLaunchDef> &LaunchDefs();
// The 32-pixel pictures: 0 for window entries, 1 to 6 for the launch actions.
const QList<TGlyph> &NavGlyphs();

struct TMenuItemDef {
    const char *Name; // object name; null for a separator
    const char *Caption;
    const char *Shortcut;
    int Right;                     // checked (aborting) before the command; 0: none
    void (*Command)(TMainCommands &); // null: no action
    bool (*Available)();           // null: always; false: shown disabled
};
struct TMenuDef {
    const char *Name;
    const char *Caption;
    QList<TMenuItemDef> Items;
};
const QList<TMenuDef> &MainMenuDefs();

// The tips of "每日一贴", in order.
const QStringList &DailyTips();
