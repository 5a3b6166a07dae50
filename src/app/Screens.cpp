/*
 * Builds the single shell screen table on first use by filling each row with the class or function
 * that provides it. Rows left unset stay null or empty.
 */
#include "app/Screens.h"
#include "app/Desktop.h"
#include "app/Tips.h"
#include "app/about.h"
#include "screens/BaomingScreens.h"
#include "screens/ContactScreens.h"
#include "screens/TuanduiScreens.h"
#include "screens/XianluScreens.h"
#include "admin/BackupFrm.h"
#include "admin/ClearData.h"
#include "admin/Links.h"
#include "admin/OperatorList.h"

namespace {
TShellScreens MakeScreens()
{
    TShellScreens s;
    // Rows are filled here as their screens join the program.
    s.Desktop = FormClassOf<TDesktopFrm>();
    s.BaomingList = FormClassOf<TBaomingListFrm>();
    s.XianluList = FormClassOf<TXianluListFrm>();
    s.TuanduiList = FormClassOf<TTuanduiListFrm>();
    s.YoukeZixunList = FormClassOf<TYoukeZixunListFrm>();
    s.TousuList = FormClassOf<TTousuListFrm>();
    // The lambdas adapt the signatures: the tips dialog gets the given owner, while the about box
    // is always shown with a null owner.
    s.Tips = [](QWidget *owner, const QStringList &tips) { ShowTips(owner, tips); };
    s.About = [] { ShowAboutBox(nullptr); };
    s.Operators = ShowOperators;
    s.ClearData = ClearDataCommand;
    s.BackupSettings = ShowBackupSettings;
    s.AutoBackup = AutoBackup;
    s.ToolsConfig = ShowToolsConfig;
    s.Tools = ToolItems;
    s.RunTool = RunTool;
    return s;
}
} // namespace

TShellScreens &ShellScreens()
{
    // A function-local static built by MakeScreens on the first call. Every later call returns the
    // same table, so a replaced row stays replaced until it is put back.
    static TShellScreens screens = MakeScreens();
    return screens;
}
