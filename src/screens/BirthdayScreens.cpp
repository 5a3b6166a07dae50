#include "screens/BirthdayScreens.h"
#include "bizobjs/Customers.h"
#include "bizobjs/Yuangong.h"

// The reminder screens join once the customer and employee lists exist.
void ShowGerenKeHuBirthdays(TGeRenKeHuWhere &) {}
void ShowYuangongBirthdays(TYuangongWhere &) {}
