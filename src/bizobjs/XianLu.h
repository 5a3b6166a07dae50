#pragma once
// Routes (线路, table xianlu): the agency's travel products. A route is always read
// from the table by Id (GetCurrent, Seek and the moves go through Load) and saved by
// Save inside a transaction.
#include "bizobjs/EntityTypes.h"

#define QN_XIANLU_RECORD(M) \
    M(int, Id) M(QString, Quyv) M(QString, ShiFaDi) M(QString, MuDiDi) M(QString, MingCheng) \
    M(QString, JiaoTong) M(int, TianShu) M(QString, ShiShu) M(QString, DenJi) M(QString, LieXin) \
    M(int, ChengRenJia) M(int, ErTongJia) M(QString, RiCheng) M(QString, ShuoMing)
QN_ENTITY_RECORD(RXianLu, QN_XIANLU_RECORD)

// Region, transport, board, grade and type match exactly (picked from the distinct
// lists); places, name, itinerary and description by containment; days and prices by range.
#define QN_XIANLU_WHERE(C, A) \
    C(Id, Int, "", "%s and Id=%d") C(Quyv, Text, "线路区域", "%s and Quyv='%s'") \
    C(ShiFaDi, Text, "始发地", "%s and ShiFaDi like '%%%s%%'") C(MuDiDi, Text, "目的地", "%s and MuDiDi like '%%%s%%'") \
    C(MingCheng, Text, "线路名称", "%s and MingCheng like '%%%s%%'") C(JiaoTong, Text, "往返交通", "%s and JiaoTong='%s'") \
    C(TianShu1, Int, "行程天数1", "%s and TianShu >= %d") C(TianShu2, Int, "行程天数2", "%s and TianShu <= %d") \
    C(ShiShu, Text, "食宿标准", "%s and ShiShu = '%s'") C(DenJi, Text, "线路等级", "%s and DenJi = '%s'") \
    C(LieXin, Text, "线路类型", "%s and LieXin = '%s'") \
    C(ChengRenJia1, Int, "成人报价1", "%s and ChengRenJia >= %d") C(ChengRenJia2, Int, "成人报价2", "%s and ChengRenJia <= %d") \
    C(ErTongJia1, Int, "儿童报价1", "%s and ErTongJia >= %d") C(ErTongJia2, Int, "儿童报价2", "%s and ErTongJia <= %d") \
    C(RiCheng, Text, "日程安排", "%s and RiCheng like '%%%s%%'") C(ShuoMing, Text, "线路说明", "%s and ShuoMing like '%%%s%%'")
inline constexpr CriterionDef XianLuCriteria[] = QN_CRITERIA(QN_XIANLU_WHERE);

// The route name comes second, ahead of the places.
inline constexpr FieldDef XianLuFields[] = {
    Col::Int("Id", ""), Col::Str("Quyv", "线路区域"), Col::Str("MingCheng", "线路名称"),
    Col::Str("ShiFaDi", "始发地"), Col::Str("MuDiDi", "目的地"), Col::Str("JiaoTong", "往返交通"),
    Col::Int("TianShu", "行程天数"), Col::Str("ShiShu", "食宿标准"), Col::Str("DenJi", "线路等级"),
    Col::Str("LieXin", "线路类型"), Col::Int("ChengRenJia", "成人报价"), Col::Int("ErTongJia", "儿童报价"),
    Col::Memo("RiCheng", "日程安排"), Col::Memo("ShuoMing", "线路说明"),
};

inline constexpr KindDef XianLuKind{
    .id = KindId::XianLu, .name = "XianLu", .table = "xianlu", .fields = XianLuFields, .criteria = XianLuCriteria,
    .record = RXianLuLayout::Members, .update = UpdateStyle::Tight,
    .ops = Ops::Browse | Ops::Seek | Ops::Distinct | Ops::LoadSave, .reportGroup = 3,
    .columns = "Quyv ShiFaDi MuDiDi MingCheng JiaoTong TianShu ShiShu DenJi LieXin ChengRenJia ErTongJia RiCheng ShuoMing"};

QN_WHERE_CLASS(TXianLuWhere, XianLuKind, QN_XIANLU_WHERE)

class TXianLuSet : public TEntitySetOf<RXianLu, TXianLuWhere, XianLuKind> {
public:
    static QString GetQuyvList() { return GetDistinctList(QStringLiteral("Quyv")); }
    static QString GetShiFaDiList() { return GetDistinctList(QStringLiteral("ShiFaDi")); }
    static QString GetMuDiDiList() { return GetDistinctList(QStringLiteral("MuDiDi")); }
    static QString GetJiaoTongList() { return GetDistinctList(QStringLiteral("JiaoTong")); }
    static QString GetShiShuList() { return GetDistinctList(QStringLiteral("ShiShu")); }
    static QString GetDenJiList() { return GetDistinctList(QStringLiteral("DenJi")); }
    static QString GetLieXinList() { return GetDistinctList(QStringLiteral("LieXin")); }
};
