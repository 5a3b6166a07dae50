#include "app/Screens.h"

namespace {
TShellScreens MakeScreens()
{
    TShellScreens s;
    // Rows are filled here as their screens join the program.
    return s;
}
} // namespace

TShellScreens &ShellScreens()
{
    static TShellScreens screens = MakeScreens();
    return screens;
}
