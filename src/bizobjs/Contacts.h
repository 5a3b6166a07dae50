/*
 * Each log is declared the same way: a record macro gives the members and their C++ types, and a
 * criteria list becomes the search form's fields, which TEntityWhere adds one per criterion, with
 * text ones 50 characters long. A field list becomes the result's columns, and a kind ties all of
 * these to the table. A search joins the templates of the filled criteria only; a number of 0 or
 * less, empty text or a null date adds no condition.
 */
#pragma once
// Two logs of contacts with the public: visitor consultations (游客咨询, table
// youkezixun) and complaints (投诉, table tousu). Their stand-alone entry screens use
// Seek and DeleteRecord.
#include "bizobjs/EntityTypes.h"

// Dates are variants, so a null date read from the table stays null (AssignMember) instead of
// becoming a value; null text reads as empty and null numbers as 0.
#define QN_YOUKEZIXUN_RECORD(M) \
    M(int, Id) M(QVariant, RiQi) M(QString, ChenHu) M(QString, LianXi) M(QString, ZiXun) \
    M(QString, YiXiang) M(QString, BeiZhu)
QN_ENTITY_RECORD(RYouKeZiXun, QN_YOUKEZIXUN_RECORD)

// The keyword looks in the content, the travel intention and the remarks at once.
#define QN_YOUKEZIXUN_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") \
    C(RiQi1, Date, "", "%s and RiQi >= %s") C(RiQi2, Date, "", "%s and RiQi <= %s") \
    C(ChenHu, Text, "", "%s and ChenHu like '%%%s%%'") C(LianXi, Text, "", "%s and LianXi like '%%%s%%'") \
    C(Keyword, Text, "", "%s and (ZiXun like '%%%s%%' or YiXiang like '%%%s%%' or BeiZhu like '%%%s%%')")
inline constexpr CriterionDef YouKeZiXunCriteria[] = QN_CRITERIA(QN_YOUKEZIXUN_WHERE);

// Every record member must be named here, because SetCurrentRecord writes each member into the
// result field of the same name.
inline constexpr FieldDef YouKeZiXunFields[] = {
    Col::Int("Id", "Id"), Col::Date("RiQi", "日期"), Col::Str("ChenHu", "称呼"), Col::Str("LianXi", "联系方式"),
    Col::Memo("ZiXun", "咨询内容"), Col::Memo("YiXiang", "旅游意向"), Col::Str("BeiZhu", "备注", 250),
};

// The column list leaves out Id, which saves pass as a separate parameter. Each name must match a
// record member (case aside), or Member throws.
inline constexpr KindDef YouKeZiXunKind{
    .id = KindId::YouKeZiXun, .name = "YouKeZiXun", .table = "youkezixun", .fields = YouKeZiXunFields,
    .criteria = YouKeZiXunCriteria, .record = RYouKeZiXunLayout::Members, .update = UpdateStyle::Tight,
    .ops = Ops::Browsed | Ops::DeleteRecord, .reportGroup = 30, .columns = "RiQi ChenHu LianXi ZiXun YiXiang BeiZhu"};

QN_ENTITY_CLASSES(RYouKeZiXun, TYouKeZiXunWhere, TYouKeZiXunSet, YouKeZiXunKind, QN_YOUKEZIXUN_WHERE)

#define QN_TOUSU_RECORD(M) \
    M(int, Id) M(QString, XinMing) M(QVariant, RiQi) M(QString, XianLu) M(QString, LeiRong) M(QString, BeiZhu)
QN_ENTITY_RECORD(RTouSu, QN_TOUSU_RECORD)

// The date conditions have no blanks around the operator.
#define QN_TOUSU_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(XinMing, Text, "", "%s and XinMing like '%%%s%%'") \
    C(RiQi1, Date, "", "%s and RiQi>=%s") C(RiQi2, Date, "", "%s and RiQi<=%s") \
    C(XianLu, Text, "", "%s and XianLu like '%%%s%%'") C(LeiRong, Text, "", "%s and LeiRong like '%%%s%%'")
inline constexpr CriterionDef TouSuCriteria[] = QN_CRITERIA(QN_TOUSU_WHERE);

inline constexpr FieldDef TouSuFields[] = {
    Col::Int("Id", "Id"), Col::Str("XinMing", "姓名"), Col::Date("RiQi", "投诉日期"), Col::Str("XianLu", "线路"),
    Col::Memo("LeiRong", "内容"), Col::Str("BeiZhu", "备注", 250),
};

inline constexpr KindDef TouSuKind{
    .id = KindId::TouSu, .name = "TouSu", .table = "tousu", .fields = TouSuFields, .criteria = TouSuCriteria,
    .record = RTouSuLayout::Members, .update = UpdateStyle::Spaced, .ops = Ops::Browsed | Ops::DeleteRecord,
    .reportGroup = 31, .columns = "XinMing RiQi XianLu LeiRong BeiZhu"};

QN_ENTITY_CLASSES(RTouSu, TTouSuWhere, TTouSuSet, TouSuKind, QN_TOUSU_WHERE)
