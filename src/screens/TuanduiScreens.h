#pragma once
// Tour group screens: the group list and the group edit screen, as their rows of the
// list and edit screen tables. The edit screen offers every route by name and copies
// the chosen route's region.
#include "bizobjs/TuanDui.h"
#include "bizobjs/XianLu.h"
#include "screens/ListScreen.h"
#include <vector>

TEditFrm *NewTuanduiEditor(QWidget *owner);
const TFormClass *TuanduiListClass();

// The combo boxes offer no values: free text only.
inline constexpr FormRow TuanduiFindRows[] = {
    {{"线路区域", Q::Combo("XianluQvyv")}, {"线路名称", Q::Edit("XianluMingCheng")}},
    {{"团队编号", Q::Edit("TuanDuiBianHao")}, {"团队等级", Q::Combo("TuanDuiDenJi")}},
    {{"食宿标准", Q::Combo("ShiShuBiaoZhun")}, {"团队说明", Q::Edit("TuanDuiShuoMing")}},
    {{"出团时间", Q::Date("ChuTuanShiJian1")}, {"至", Q::Date("ChuTuanShiJian2")}},
    {{"回团时间", Q::Date("HuiTuanShiJian1")}, {"至", Q::Date("HuiTuanShiJian2")}},
    {{"导游人数", Q::Short("DaoYouRenShu1"), Q::Short("DaoYouRenShu2")}, {"导游等级", Q::Combo("DaoYouDenJi")}},
    {{"最大报名", Q::Short("ZhuiDaRenShu1"), Q::Short("ZhuiDaRenShu2")}, {"业务员", Q::Combo("YeWuYuan")}},
};

inline const ListScreenDef TuanduiList{
    .caption = "团队查询", .kind = TuanDuiKind, .layoutKey = 3, .reportGroup = 4, .deleteRight = 3,
    .criteria = TuanduiFindRows, .buttonRows = {0, 1, 3}, .newEditor = NewTuanduiEditor};

// The route-name list is the routes' names (filled by the screen); the other lists are
// the values already stored in tuandui.
inline constexpr FormRow TuanduiEditRows[] = {
    {{"线路名称", E::Combo("XianluMingCheng")}, {"线路区域", E::Combo("XianluQvyv", "@xianluqvyv")}},
    {{"团队编号", E::Edit("TuanDuiBianHao")}, {}},
    {{"团队等级", E::Combo("TuanDuiDenJi", "@TuanduiDenji")}, {"食宿标准", E::Combo("ShiShuBiaoZhun", "@ShiShuBiaoZhun")}},
    {{"出团时间", E::Date("ChuTuanShiJian")}, {"回团时间", E::DateCheck("HuiTuanShiJian")}},
    {{"导游等级", E::Combo("DaoYouDenJi", "@DaoyouDenji")}, {"导游人数", E::Int("DaoYouRenShu")}},
    {{"最大报名数", E::Int("ZhuiDaRenShu")}, {"业务员", E::Combo("YeWuYuan")}},
    {{"团队说明", E::Memo("TuanDuiShuoMing", 440)}, {}},
};

inline const EditScreenDef TuanduiEdit{
    .caption = "团队", .kind = TuanDuiKind, .record = RecordTypeOf<RTuanDui>, .titlePrefix = "团队:",
    .titleField = "TuanDuiBianHao", .saveRight = 4, .deleteRight = 3, .requiredField = "TuanDuiBianHao",
    .requiredMessage = "团队编号必须填写", .nameControl = "XianluMingCheng", .prints = true,
    .rows = TuanduiEditRows, .todayFields = "ChuTuanShiJian", .findList = TuanduiListClass};

class TTuanduiEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TTuanduiEditFrm(QWidget *parent = nullptr);
    // The region of each route in the route-name list, in list order.
    const std::vector<QString> &RouteRegions();

private:
    // The route names, read when the list is first needed: a screen that is only looked
    // at does not read every route.
    QStringList RouteNames();
    void RouteChosen(int index);
    std::vector<QString> m_regions;
};

class TTuanduiList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TTuanduiList_Frm(QWidget *parent = nullptr) : TListFrm(TuanduiList, parent) {}
};

// Opens showing every group.
class TTuanduiListFrm : public TTuanduiList_Frm {
    Q_OBJECT
public:
    explicit TTuanduiListFrm(QWidget *parent = nullptr);
};
