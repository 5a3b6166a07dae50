/*
 * Both reminders share one template: it opens or raises the list screen, runs the caller's
 * criteria through that screen's query set, and registers the screen for navigation.
 */
#include "screens/BirthdayScreens.h"
#include "screens/CustomerScreens.h"
#include "screens/YuangongScreens.h"

namespace {
template <class Screen, class Where>
void ShowBirthdays(Where &where)
{
    Screen *screen = ShowMdiChild<Screen>();
    screen->QuerySet()->Search(where);
    AddToNavList(screen);
}
} // namespace

void ShowGerenKeHuBirthdays(TGeRenKeHuWhere &where)
{
    ShowBirthdays<TGerenKeHuBirthdayHintFrm>(where);
}

void ShowYuangongBirthdays(TYuangongWhere &where)
{
    ShowBirthdays<TYuangongBirthdayHintFrm>(where);
}
