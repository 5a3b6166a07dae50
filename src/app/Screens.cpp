#include "app/Screens.h"
#include "screens/BaomingScreens.h"
#include "screens/TuanduiScreens.h"
#include "screens/XianluScreens.h"

namespace {
TShellScreens MakeScreens()
{
    TShellScreens s;
    // Rows are filled here as their screens join the program.
    s.BaomingList = FormClassOf<TBaomingListFrm>();
    s.XianluList = FormClassOf<TXianluListFrm>();
    s.TuanduiList = FormClassOf<TTuanduiListFrm>();
    return s;
}
} // namespace

TShellScreens &ShellScreens()
{
    static TShellScreens screens = MakeScreens();
    return screens;
}
