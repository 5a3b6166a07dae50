#include "app/Screens.h"
#include "admin/BackupFrm.h"
#include "admin/ClearData.h"
#include "admin/Links.h"
#include "admin/OperatorList.h"

namespace {
TShellScreens MakeScreens()
{
    TShellScreens s;
    // Rows are filled here as their screens join the program.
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
    static TShellScreens screens = MakeScreens();
    return screens;
}
