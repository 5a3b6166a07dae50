/*
 * Declares four timetable kinds, each through ListedKind, so each set offers SaveCurrent beyond
 * the common operations, has no report and uses the default statements. For each kind, one record
 * macro gives the struct and its layout, and one criteria macro feeds both the KindDef's criteria
 * table and the Where class's accessors. The columns string names the record's members after Id,
 * in order. Trains use spaced update statements; the other three keep the tight default.
 */
#pragma once
// The four reference timetables: trains (火车, huoche), coaches (汽车, qiche), ships
// (轮船, lunchuan) and flights (飞机, feiji). Times of day are date-time columns shown
// as times; distances are text. Searched by containment on the service number and the
// two stations only.
#include "bizobjs/EntityTypes.h"

// Departure and arrival times are QVariant members, which MemberTypeOf maps to MemberType::Var;
// the overnight count is the one int besides Id.
#define QN_HUOCHE_RECORD(M) \
    M(int, Id) M(QString, CheChi) M(QString, ShiFaZhan) M(QString, DiDaZhan) M(QString, JuLi) \
    M(int, GuoYeShu) M(QVariant, ShiFaShiJian) M(QVariant, DiDaShiJian) M(QString, KongTiao) \
    M(QString, ShuoMing)
QN_ENTITY_RECORD(RHuoChe, QN_HUOCHE_RECORD)

#define QN_HUOCHE_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(CheChi, Text, "车次", "%s and CheChi like '%%%s%%'") \
    C(ShiFaZhan, Text, "始发站", "%s and ShiFaZhan like '%%%s%%'") C(DiDaZhan, Text, "抵达站", "%s and DiDaZhan like '%%%s%%'")
inline constexpr CriterionDef HuoCheCriteria[] = QN_CRITERIA(QN_HUOCHE_WHERE);

// Times are declared as time fields, and the note ShuoMing is a 250-character string while the
// other text columns keep the 50-character default.
inline constexpr FieldDef HuoCheFields[] = {
    Col::Int("Id", "Id"), Col::Str("CheChi", "车次"), Col::Str("ShiFaZhan", "始发站"), Col::Str("DiDaZhan", "抵达站"),
    Col::Str("JuLi", "距离"), Col::Int("GuoYeShu", "过夜数"), Col::Time("ShiFaShiJian", "始发时间"),
    Col::Time("DiDaShiJian", "抵达时间"), Col::Str("KongTiao", "空调"), Col::Str("ShuoMing", "说明", 250),
};

// Passing Spaced gives "update huoche set CheChi=:CheChi, ShiFaZhan=:ShiFaZhan, ... where Id=:Id".
// MovePrior or Seek on THuoCheSet fail to compile, since Listed holds only SaveCurrent.
inline constexpr KindDef HuoCheKind = ListedKind(KindId::HuoChe, "HuoChe", "huoche", HuoCheFields,
    HuoCheCriteria, RHuoCheLayout::Members,
    "CheChi ShiFaZhan DiDaZhan JuLi GuoYeShu ShiFaShiJian DiDaShiJian KongTiao ShuoMing", UpdateStyle::Spaced);

// THuoCheWhere gets IdFld, CheChiFld, ShiFaZhanFld and DiDaZhanFld.
QN_ENTITY_CLASSES(RHuoChe, THuoCheWhere, THuoCheSet, HuoCheKind, QN_HUOCHE_WHERE)

#define QN_QICHE_RECORD(M) \
    M(int, Id) M(QString, ShiFaZhan) M(QString, DiDaZhan) M(QString, JuLi) M(QVariant, ShiFaShiJian) \
    M(QVariant, DiDaShiJian) M(QString, KongTiao) M(QString, ShuoMing)
QN_ENTITY_RECORD(RQiChe, QN_QICHE_RECORD)

// Coaches have no service number.
#define QN_QICHE_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(ShiFaZhan, Text, "始发站", "%s and ShiFaZhan like '%%%s%%'") \
    C(DiDaZhan, Text, "抵达站", "%s and DiDaZhan like '%%%s%%'")
inline constexpr CriterionDef QiCheCriteria[] = QN_CRITERIA(QN_QICHE_WHERE);

// Same shape as the trains, without the service number and the overnight count.
inline constexpr FieldDef QiCheFields[] = {
    Col::Int("Id", "Id"), Col::Str("ShiFaZhan", "始发站"), Col::Str("DiDaZhan", "抵达站"), Col::Str("JuLi", "距离"),
    Col::Time("ShiFaShiJian", "始发时间"), Col::Time("DiDaShiJian", "抵达时间"), Col::Str("KongTiao", "空调"),
    Col::Str("ShuoMing", "说明", 250),
};

// With the update style left at Tight, assignments read
// "ShiFaZhan=:ShiFaZhan,DiDaZhan=:DiDaZhan,...", and the insert ends "...,
// Id)values(:ShiFaZhan,...,:Id)".
inline constexpr KindDef QiCheKind = ListedKind(KindId::QiChe, "QiChe", "qiche", QiCheFields,
    QiCheCriteria, RQiCheLayout::Members, "ShiFaZhan DiDaZhan JuLi ShiFaShiJian DiDaShiJian KongTiao ShuoMing");

// TQiCheWhere has no service-number accessor.
QN_ENTITY_CLASSES(RQiChe, TQiCheWhere, TQiCheSet, QiCheKind, QN_QICHE_WHERE)

#define QN_LUNCHUAN_RECORD(M) \
    M(int, Id) M(QString, ChuanChi) M(QString, ShiFaZhan) M(QString, DiDaZhan) M(QVariant, ShiFaShiJian) \
    M(QVariant, DiDaShiJian) M(QString, DenJi) M(QString, ShuoMing)
QN_ENTITY_RECORD(RLunChuan, QN_LUNCHUAN_RECORD)

// The departure field is named "ShiFazhan"; its accessor and condition say ShiFaZhan.
#define QN_LUNCHUAN_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(ChuanChi, Text, "船次", "%s and ChuanChi like '%%%s%%'") \
    A(ShiFaZhan, "ShiFazhan", Text, "始发站", "%s and ShiFaZhan like '%%%s%%'") C(DiDaZhan, Text, "抵达站", "%s and DiDaZhan like '%%%s%%'")
inline constexpr CriterionDef LunChuanCriteria[] = QN_CRITERIA(QN_LUNCHUAN_WHERE);

// The cabin class is the field DenJi over the column the statements write Denji.
inline constexpr FieldDef LunChuanFields[] = {
    Col::Int("Id", "Id"), Col::Str("ChuanChi", "船次名称"), Col::Str("ShiFaZhan", "始发站"),
    Col::Str("DiDaZhan", "抵达站"), Col::Time("ShiFaShiJian", "始发时间"), Col::Time("DiDaShiJian", "抵达时间"),
    Col::Str("DenJi", "船舱等级"), Col::Str("ShuoMing", "说明", 250),
};

// In Tight style the cabin class is assigned as "Denji=:Denji", between DiDaShiJian and ShuoMing.
inline constexpr KindDef LunChuanKind = ListedKind(KindId::LunChuan, "LunChuan", "lunchuan", LunChuanFields,
    LunChuanCriteria, RLunChuanLayout::Members, "ChuanChi ShiFaZhan DiDaZhan ShiFaShiJian DiDaShiJian Denji ShuoMing");

// A expands ShiFaZhanFld to Fld("ShiFazhan"), so code that calls the accessor need not know the
// field's spelling.
QN_ENTITY_CLASSES(RLunChuan, TLunChuanWhere, TLunChuanSet, LunChuanKind, QN_LUNCHUAN_WHERE)

#define QN_FEIJI_RECORD(M) \
    M(int, Id) M(QString, HangBanHao) M(QString, ShiFaZhan) M(QString, DiDaZhan) M(QVariant, ShiFaShiJian) \
    M(QVariant, DiDaShiJian) M(QString, JiXing) M(QString, HangKongGongSi) M(QString, BanQi) \
    M(QString, ShuoMing)
QN_ENTITY_RECORD(RFeiJi, QN_FEIJI_RECORD)

#define QN_FEIJI_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(HangBanHao, Text, "", "%s and HangBanHao like '%%%s%%'") \
    C(ShiFaZhan, Text, "", "%s and ShiFaZhan like '%%%s%%'") C(DiDaZhan, Text, "", "%s and DiDaZhan like '%%%s%%'")
inline constexpr CriterionDef FeiJiCriteria[] = QN_CRITERIA(QN_FEIJI_WHERE);

// The flight criteria carry empty captions, while these columns carry the captions.
inline constexpr FieldDef FeiJiFields[] = {
    Col::Int("Id", "Id"), Col::Str("HangBanHao", "航班号"), Col::Str("ShiFaZhan", "始发站"),
    Col::Str("DiDaZhan", "抵达站"), Col::Time("ShiFaShiJian", "始发时间"), Col::Time("DiDaShiJian", "抵达时间"),
    Col::Str("JiXing", "机型"), Col::Str("HangKongGongSi", "航空公司"), Col::Str("BanQi", "班期"),
    Col::Str("ShuoMing", "说明", 250),
};

// Tight update over nine assigned columns, in record order after Id.
inline constexpr KindDef FeiJiKind = ListedKind(KindId::FeiJi, "FeiJi", "feiji", FeiJiFields,
    FeiJiCriteria, RFeiJiLayout::Members,
    "HangBanHao ShiFaZhan DiDaZhan ShiFaShiJian DiDaShiJian JiXing HangKongGongSi BanQi ShuoMing");

// TFeiJiWhere gets IdFld, HangBanHaoFld, ShiFaZhanFld and DiDaZhanFld.
QN_ENTITY_CLASSES(RFeiJi, TFeiJiWhere, TFeiJiSet, FeiJiKind, QN_FEIJI_WHERE)
