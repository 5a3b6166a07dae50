/*
 * Describes tour groups to the entity framework: one macro list gives the record's members,
 * another the search criteria, a field table the columns with their Chinese labels, and the kind
 * ties them to the tuandui table. TTuanDuiWhere is the criteria row built from that same criteria
 * list, and TTuanDuiSet reads groups with it and supplies the distinct values that the criteria
 * pickers offer.
 */
#pragma once
// Tour groups (团队, table tuandui): departures of a route, which they name by text
// (route name and region), not by Id. Sign-ups refer to a group by its Id.
#include "bizobjs/EntityTypes.h"

// The departure and return dates are held as QVariant, while Id, the guide count and the sign-up
// limit are plain ints.
#define QN_TUANDUI_RECORD(M) \
    M(int, Id) M(QString, XianluMingCheng) M(QString, XianluQvyv) M(QString, TuanDuiBianHao) \
    M(QString, TuanDuiDenJi) M(QString, ShiShuBiaoZhun) M(QVariant, ChuTuanShiJian) \
    M(QVariant, HuiTuanShiJian) M(int, DaoYouRenShu) M(QString, DaoYouDenJi) M(int, ZhuiDaRenShu) \
    M(QString, YeWuYuan) M(QString, TuanDuiShuoMing)
QN_ENTITY_RECORD(RTuanDui, QN_TUANDUI_RECORD)

// The route name matches exactly, unlike the route list's containment; date bounds
// compare with midnight.
#define QN_TUANDUI_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") \
    C(XianluMingCheng, Text, "线路名称", "%s and XianluMingCheng='%s'") C(XianluQvyv, Text, "线路区域", "%s and XianluQvyv='%s'") \
    C(TuanDuiBianHao, Text, "团队编号", "%s and TuanDuiBianHao like '%%%s%%'") \
    C(TuanDuiDenJi, Text, "团队等级", "%s and TuanDuiDenJi='%s'") C(ShiShuBiaoZhun, Text, "食宿标准", "%s and ShiShuBiaoZhun='%s'") \
    C(ChuTuanShiJian1, Date, "出团时间", "%s and ChuTuanShiJian >= %s") C(ChuTuanShiJian2, Date, "出团时间", "%s and ChuTuanShiJian <= %s") \
    C(HuiTuanShiJian1, Date, "回团时间", "%s and HuiTuanShiJian >= %s") C(HuiTuanShiJian2, Date, "回团时间", "%s and HuiTuanShiJian <= %s") \
    C(DaoYouRenShu1, Int, "导游人数", "%s and DaoYouRenShu >= %d") C(DaoYouRenShu2, Int, "导游人数", "%s and DaoYouRenShu <= %d") \
    C(DaoYouDenJi, Text, "导游等级", "%s and DaoYouDenJi = '%s'") \
    C(ZhuiDaRenShu1, Int, "最大报名数", "%s and ZhuiDaRenShu >= %d") C(ZhuiDaRenShu2, Int, "最大报名数", "%s and ZhuiDaRenShu <= %d") \
    C(YeWuYuan, Text, "业务员", "%s and YeWuYuan='%s'") C(TuanDuiShuoMing, Text, "团队说明", "%s and TuanDuiShuoMing like '%%%s%%'")
inline constexpr CriterionDef TuanDuiCriteria[] = QN_CRITERIA(QN_TUANDUI_WHERE);

// Lists the thirteen record members once each and in record order, so the field table and the
// record stay parallel. The group description is the only memo column.
inline constexpr FieldDef TuanDuiFields[] = {
    Col::Int("Id", "Id"), Col::Str("XianluMingCheng", "线路名称"), Col::Str("XianluQvyv", "线路区域"),
    Col::Str("TuanDuiBianHao", "团队编号"), Col::Str("TuanDuiDenJi", "团队等级"),
    Col::Str("ShiShuBiaoZhun", "食宿标准"), Col::Date("ChuTuanShiJian", "出团时间"),
    Col::Date("HuiTuanShiJian", "回团时间"), Col::Int("DaoYouRenShu", "导游人数"),
    Col::Str("DaoYouDenJi", "导游等级"), Col::Int("ZhuiDaRenShu", "最大报名数"), Col::Str("YeWuYuan", "业务员"),
    Col::Memo("TuanDuiShuoMing", "团队说明"),
};

// The ops are Browsed and Distinct only; the route kind also declares Seek and LoadSave. The
// columns string names every field except Id.
inline constexpr KindDef TuanDuiKind{
    .id = KindId::TuanDui, .name = "TuanDui", .table = "tuandui", .fields = TuanDuiFields,
    .criteria = TuanDuiCriteria, .record = RTuanDuiLayout::Members, .update = UpdateStyle::Tight,
    .ops = Ops::Browsed | Ops::Distinct, .reportGroup = 5,
    .columns = "XianluMingCheng XianluQvyv TuanDuiBianHao TuanDuiDenJi ShiShuBiaoZhun ChuTuanShiJian HuiTuanShiJian "
               "DaoYouRenShu DaoYouDenJi ZhuiDaRenShu YeWuYuan TuanDuiShuoMing"};

// Built from the same QN_TUANDUI_WHERE list as TuanDuiCriteria, so a criterion added there reaches
// both. Criteria ending in 1 and 2 are inclusive lower and upper bounds: DaoYouRenShu1 = 2 adds
// "and DaoYouRenShu >= 2".
QN_WHERE_CLASS(TTuanDuiWhere, TuanDuiKind, QN_TUANDUI_WHERE)

// The shortcuts pass the column names in these spellings; names match without regard to case.
class TTuanDuiSet : public TEntitySetOf<RTuanDui, TTuanDuiWhere, TuanDuiKind> {
public:
    // The lower-case xianluqvyv still selects the XianluQvyv column, because column names match
    // without regard to case.
    static QString GetXianluQvyvList() { return GetDistinctList(QStringLiteral("xianluqvyv")); }
    static QString GetTuanduiDenjiList() { return GetDistinctList(QStringLiteral("TuanduiDenji")); }
    static QString GetShiShuBiaoZhunList() { return GetDistinctList(QStringLiteral("ShiShuBiaoZhun")); }
    static QString GetDaoyouDenjiList() { return GetDistinctList(QStringLiteral("DaoyouDenji")); }
};
