/*
 * Declares two partner kinds the same way: an entity record and a criteria list, each written as a
 * macro of entries that is expanded twice, then a grid column table, a KindDef binding them to the
 * table, and the typed criteria and query set classes. The record, the column table and the
 * columns string keep the same members in the same order, with the columns string leaving out Id.
 * Both kinds take the browsed operations and spaced updates.
 */
#pragma once
// Two address books of other businesses: partner travel agencies (旅行社, table
// lvxingshe) and franchisees (加盟, table jiameng). Both tables spell the name MingChen
// and the city ChenShi.
#include "bizobjs/EntityTypes.h"

// Id plus ten text members; QN_ENTITY_RECORD turns each pair into a struct member and a
// RecordMember entry.
#define QN_LVXINGSHE_RECORD(M) \
    M(int, Id) M(QString, MingChen) M(QString, ChenShi) M(QString, DiZhi) M(QString, FuZheRen) \
    M(QString, LianXiFangShi) M(QString, ChuanZhen) M(QString, KaiHuHang) M(QString, ZhangHao) \
    M(QString, Email) M(QString, BeiZhu)
QN_ENTITY_RECORD(RLvXingShe, QN_LVXINGSHE_RECORD)

// Every column is a criterion, matched by containment.
#define QN_LVXINGSHE_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(MingChen, Text, "旅行社名称", "%s and MingChen like '%%%s%%'") \
    C(ChenShi, Text, "所在城市", "%s and ChenShi like '%%%s%%'") C(DiZhi, Text, "地址", "%s and DiZhi like '%%%s%%'") \
    C(FuZheRen, Text, "负责人", "%s and FuZheRen like '%%%s%%'") C(LianXiFangShi, Text, "联系电话", "%s and LianXiFangShi like '%%%s%%'") \
    C(ChuanZhen, Text, "传真", "%s and ChuanZhen like '%%%s%%'") C(KaiHuHang, Text, "开户行", "%s and KaiHuHang like '%%%s%%'") \
    C(ZhangHao, Text, "账号", "%s and ZhangHao like '%%%s%%'") C(Email, Text, "电子邮件", "%s and Email like '%%%s%%'") \
    C(BeiZhu, Text, "备注", "%s and BeiZhu like '%%%s%%'")
inline constexpr CriterionDef LvXingSheCriteria[] = QN_CRITERIA(QN_LVXINGSHE_WHERE);

// Grid order follows the record, and the remark is the one text column not declared as a
// 50-character string.
inline constexpr FieldDef LvXingSheFields[] = {
    Col::Int("Id", "Id"), Col::Str("MingChen", "旅行社名称"), Col::Str("ChenShi", "所在城市"),
    Col::Str("DiZhi", "地址"), Col::Str("FuZheRen", "负责人"), Col::Str("LianXiFangShi", "联系电话"),
    Col::Str("ChuanZhen", "传真"), Col::Str("KaiHuHang", "开户行"), Col::Str("ZhangHao", "账号"),
    Col::Str("Email", "电子邮件"), Col::Memo("BeiZhu", "备注"),
};

// Browsed gives TLvXingSheSet SaveCurrent, DeleteById, MovePrior, MoveNext and Seek, and its
// update reads "update lvxingshe set MingChen=:MingChen, ChenShi=:ChenShi, ... where Id=:Id".
inline constexpr KindDef LvXingSheKind{
    .id = KindId::LvXingShe, .name = "LvXingShe", .table = "lvxingshe", .fields = LvXingSheFields,
    .criteria = LvXingSheCriteria, .record = RLvXingSheLayout::Members, .update = UpdateStyle::Spaced,
    .ops = Ops::Browsed, .reportGroup = 10,
    .columns = "MingChen ChenShi DiZhi FuZheRen LianXiFangShi ChuanZhen KaiHuHang ZhangHao Email BeiZhu"};

// Makes TLvXingSheWhere, with IdFld, MingChenFld and an accessor for every other criterion, and
// TLvXingSheSet over RLvXingShe.
QN_ENTITY_CLASSES(RLvXingShe, TLvXingSheWhere, TLvXingSheSet, LvXingSheKind, QN_LVXINGSHE_WHERE)

#define QN_JIAMENG_RECORD(M) \
    M(int, Id) M(QString, MingChen) M(QString, ChenShi) M(QString, DiZhi) M(QString, FuZheRen) \
    M(QString, LianXiRen) M(QString, LianXiFangShi) M(QString, ChuanZhen) M(QString, Email) \
    M(QString, BeiZhu)
QN_ENTITY_RECORD(RJiaMeng, QN_JIAMENG_RECORD)

// Only the name and the city are searched.
#define QN_JIAMENG_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(MingChen, Text, "名称", "%s and MingChen like '%%%s%%'") \
    C(ChenShi, Text, "所在城市", "%s and ChenShi like '%%%s%%'")
inline constexpr CriterionDef JiaMengCriteria[] = QN_CRITERIA(QN_JIAMENG_WHERE);

// Adds the contact person LianXiRen and has no bank or account columns; the name's grid caption
// differs from its criterion's caption.
inline constexpr FieldDef JiaMengFields[] = {
    Col::Int("Id", "Id"), Col::Str("MingChen", "加盟名称"), Col::Str("ChenShi", "所在城市"), Col::Str("DiZhi", "地址"),
    Col::Str("FuZheRen", "负责人"), Col::Str("LianXiRen", "联系人"), Col::Str("LianXiFangShi", "联系电话"),
    Col::Str("ChuanZhen", "传真"), Col::Str("Email", "电子邮件"), Col::Memo("BeiZhu", "备注"),
};

// Same operations as the agencies; with no searchPrefix or seekTemplate, searches start from
// "select * from jiameng " and seeks use the default template.
inline constexpr KindDef JiaMengKind{
    .id = KindId::JiaMeng, .name = "JiaMeng", .table = "jiameng", .fields = JiaMengFields,
    .criteria = JiaMengCriteria, .record = RJiaMengLayout::Members, .update = UpdateStyle::Spaced,
    .ops = Ops::Browsed, .reportGroup = 28,
    .columns = "MingChen ChenShi DiZhi FuZheRen LianXiRen LianXiFangShi ChuanZhen Email BeiZhu"};

// TJiaMengWhere offers only IdFld, MingChenFld and ChenShiFld, matching its three criteria.
QN_ENTITY_CLASSES(RJiaMeng, TJiaMengWhere, TJiaMengSet, JiaMengKind, QN_JIAMENG_WHERE)
