#pragma once
// Sign-ups (报名, table baoming): one visitor's registration for a tour group. Every
// read joins the group (an inner join in the where clause), adding its number, route
// name and departure; a sign-up whose group is gone is found by no search and no seek,
// only by the search for such sign-ups (BaomingOrphanSearch).
#include "bizobjs/EntityTypes.h"

#define QN_BAOMING_RECORD(M) \
    M(int, Id) M(int, TuanduiId) M(QString, TuanduiHao) M(QString, TuanduiXianlu) \
    M(QVariant, TuanduiChufa) M(QVariant, BaomingRiqi) M(QString, YoukeXinming) \
    M(QString, LianxiFangsi) M(QString, YoukeXinbei) M(QString, ZhenJian) M(QString, ZhenjianHao) \
    M(QString, YoukeLiexin) M(QVariant, ChushengRiqi) M(QString, GongzuoDanwei) M(QString, ZhuZhi) \
    M(QString, YewuYuan) M(QString, YoukeLaiyuan) M(double, YingJiaoKuan) M(double, YifuKuan) \
    M(QString, BeiZhu)
QN_ENTITY_RECORD(RBaoming, QN_BAOMING_RECORD)

// Id and the salesperson are qualified: the group has columns of those names too.
// The document-number field is named "ZhejianHao" (the list screen binds that name).
#define QN_BAOMING_WHERE(C, A) \
    C(Id, Int, "", "%s and baoming.Id=%d") C(TuanduiId, Int, "", "%s and TuanduiId=%d") \
    C(TuanduiHao, Text, "", "%s and t.TuanDuiBianHao like '%%%s%%'") \
    C(TuanduiXianlu, Text, "", "%s and t.XianLuMingCheng like '%%%s%%'") \
    C(BaomingRiqi1, Date, "", "%s and BaomingRiqi >= %s") C(BaomingRiqi2, Date, "", "%s and BaomingRiqi <= %s") \
    C(YoukeXinming, Text, "", "%s and YoukeXinming like '%%%s%%'") C(YoukeXinbei, Text, "", "%s and YoukeXinbei = '%s'") \
    A(ZhenjianHao, "ZhejianHao", Text, "", "%s and ZhenjianHao like '%%%s%%'") \
    C(YoukeLiexin, Text, "", "%s and YoukeLiexin = '%s'") \
    C(ChushengYue, Int, "", "%s and Month(ChushengRiqi)=%d") C(ChushengRi, Int, "", "%s and Day(ChushengRiqi)=%d") \
    C(YewuYuan, Text, "", "%s and baoming.YewuYuan='%s'") C(YoukeLaiyuan, Text, "", "%s and YoukeLaiyuan='%s'")
inline constexpr CriterionDef BaomingCriteria[] = QN_CRITERIA(QN_BAOMING_WHERE);

inline constexpr FieldDef BaomingFields[] = {
    Col::Int("Id", "Id"), Col::Int("TuanduiId", "TuanduiId").Hidden(), Col::Str("TuanduiHao", "团队编号"),
    Col::Str("TuanduiXianlu", "线路名称"), Col::Date("TuanduiChufa", "发团时间"), Col::Date("BaomingRiqi", "报名日期"),
    Col::Str("YoukeXinming", "游客姓名"), Col::Str("LianxiFangsi", "联系方式"), Col::Str("YoukeXinbei", "游客性别"),
    Col::Str("ZhenJian", "证件类型"), Col::Str("ZhenjianHao", "证件号码"), Col::Str("YoukeLiexin", "游客类型"),
    Col::Date("ChushengRiqi", "出生日期"), Col::Str("GongzuoDanwei", "工作单位"), Col::Str("ZhuZhi", "住址"),
    Col::Str("YewuYuan", "业务员"), Col::Str("YoukeLaiyuan", "游客来源"), Col::Float("YingJiaoKuan", "应交款"),
    Col::Float("YifuKuan", "应付款"), Col::Str("BeiZhu", "备注", 250),
};

// Every sign-up belongs to a stored tour group.
inline constexpr ReferenceDef BaomingGroup{
    .column = "TuanduiId", .table = "tuandui",
    .missingMessage = "参加团队不存在, 可能已被删除. 请选择参加团队.",
    .inUseMessage = "该团队还有 %1 个游客报名, 不能删除.\r\n请先把这些报名转到其他团队或删除它们."};

inline constexpr KindDef BaomingKind{
    .id = KindId::Baoming, .name = "Baoming", .table = "baoming", .fields = BaomingFields,
    .criteria = BaomingCriteria, .record = RBaomingLayout::Members, .update = UpdateStyle::Tight,
    .ops = Ops::Browsed | Ops::DeleteRecord, .reportGroup = 33,
    .columns = "TuanduiId BaomingRiqi YoukeXinming LianxiFangsi YoukeXinbei ZhenJian ZhenjianHao YoukeLiexin "
               "ChushengRiqi GongzuoDanwei ZhuZhi YewuYuan YoukeLaiyuan YingjiaoKuan YifuKuan BeiZhu",
    .searchPrefix = "select baoming.*, t.TuanduiBianhao as TuanduiHao, t.XianluMingcheng as TuanduiXianlu, "
                    "t.ChuTuanShiJian as TuanduiChufa from baoming, tuandui t where baoming.TuanduiId=t.Id ",
    .seekTemplate = "select top 1 v.*, t.TuanduiBianhao as TuanduiHao, t.XianluMingcheng as TuanduiXianlu, "
                    "t.ChuTuanShiJian as TuanduiChufa from baoming v, tuandui t where v.TuanduiId=t.Id and %s",
    .prefixHasWhere = true, .reference = &BaomingGroup};

// The sign-ups no search finds: those whose group is gone (databases written before
// groups with sign-ups could no longer be deleted), with the columns of a search.
inline constexpr const char *BaomingOrphanSearch =
    "select baoming.*, t.TuanduiBianhao as TuanduiHao, t.XianluMingcheng as TuanduiXianlu, "
    "t.ChuTuanShiJian as TuanduiChufa from baoming left join tuandui t on baoming.TuanduiId=t.Id "
    "where t.Id is null order by baoming.Id";

QN_ENTITY_CLASSES(RBaoming, TBaomingWhere, TBaomingSet, BaomingKind, QN_BAOMING_WHERE)
