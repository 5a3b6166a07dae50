#pragma once
// The main window's commands as data: the launch entries of the navigation list and
// the main menu, item by item. Later screens add or fill rows here.
#include "app/Pictures.h"
#include "app/Screens.h"
#include <QList>
#include <QStringList>

class TmainFrm;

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
    void (*Command)(TmainFrm &);   // null: no action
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
