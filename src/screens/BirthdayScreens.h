#pragma once
// The two birthday reminder screens: the list screens of customers and employees
// opened on their own, searched with the reminder's criteria.
class TGeRenKeHuWhere;
class TYuangongWhere;

// Opens (or brings to the front) the reminder screen, searches it with the criteria
// and registers it in the navigation list. The screen's own criteria panel stays empty.
void ShowGerenKeHuBirthdays(TGeRenKeHuWhere &where);
void ShowYuangongBirthdays(TYuangongWhere &where);
