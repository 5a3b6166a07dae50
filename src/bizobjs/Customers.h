/*
 * Both customer kinds follow the entity pattern: record members, criteria that become the search
 * form's fields, result fields, and a kind naming the table, the saved columns and the flags.
 * Unlike the contact logs, neither kind carries the DeleteRecord flag, and neither sets a
 * reference. Each filled criterion appends its own condition, so filling several criteria narrows
 * the search; a criterion left blank adds nothing.
 */
#pragma once
// The two customer files: individual customers (个人客户, table gerenkehu), with the
// birthday the reminder searches by month, and corporate customers (单位客户, table
// danweikehu). No other table refers to a customer.
#include "bizobjs/EntityTypes.h"

// The birthday is a variant, so a customer without one reads back as null. When a save checks the
// stored row, that null compares as "(null)" on both sides, so an untouched blank birthday still
// counts as unchanged.
#define QN_GERENKEHU_RECORD(M) \
    M(int, Id) M(QString, XinMing) M(QString, ChenShi) M(QString, DiZhi) M(QString, XinBei) \
    M(QString, ZhenJian) M(QString, DanWei) M(QVariant, ShengRi) M(QString, DianHua) M(QString, ShouJi) \
    M(QString, XueLi) M(QString, LaiYuan) M(QString, AiHao) M(QString, ZhiYe) M(QString, YueShouLu) \
    M(QString, BeiZhu)
QN_ENTITY_RECORD(RGeRenKeHu, QN_GERENKEHU_RECORD)

// Month and day find birthdays in any year. The remarks filter by containment, like
// the corporate customers' remarks.
#define QN_GERENKEHU_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(XinMing, Text, "姓名", "%s and XinMing like '%%%s%%'") \
    C(ChenShi, Text, "城市", "%s and ChenShi like '%%%s%%'") C(DiZhi, Text, "地址", "%s and DiZhi like '%%%s%%'") \
    C(XinBei, Text, "性别", "%s and XinBei = '%s'") C(ZhenJian, Text, "证件", "%s and ZhenJian like '%%%s%%'") \
    C(DanWei, Text, "工作单位", "%s and DanWei like '%%%s%%'") \
    C(ShengRi1, Date, "生日", "%s and ShengRi >= %s") C(ShengRi2, Date, "生日", "%s and ShengRi <= %s") \
    C(ShengRiMonth, Int, "出生月份", "%s and Month(ShengRi)=%d") C(ShengRiDay, Int, "出生日份", "%s and Day(ShengRi)=%d") \
    C(DianHua, Text, "电话", "%s and DianHua like '%%%s%%'") C(ShouJi, Text, "手机", "%s and ShouJi like '%%%s%%'") \
    C(XueLi, Text, "学历", "%s and XueLi = '%s'") C(LaiYuan, Text, "来源", "%s and LaiYuan = '%s'") \
    C(AiHao, Text, "爱好", "%s and AiHao like '%%%s%%'") C(ZhiYe, Text, "职业", "%s and ZhiYe = '%s'") \
    C(YueShouLu, Text, "月收入", "%s and YueShouLu = '%s'") C(BeiZhu, Text, "备注", "%s and BeiZhu like '%%%s%%'")
inline constexpr CriterionDef GeRenKeHuCriteria[] = QN_CRITERIA(QN_GERENKEHU_WHERE);

// Remarks are a memo here, while the contact logs keep theirs as text of 250. Criterion text is
// still cut to the 50 characters of the search field before it is quoted.
inline constexpr FieldDef GeRenKeHuFields[] = {
    Col::Int("Id", "Id"), Col::Str("XinMing", "姓名"), Col::Str("ChenShi", "城市"), Col::Str("DiZhi", "地址"),
    Col::Str("XinBei", "性别"), Col::Str("ZhenJian", "证件"), Col::Str("DanWei", "工作单位"),
    Col::Date("ShengRi", "生日"), Col::Str("DianHua", "电话"), Col::Str("ShouJi", "手机"), Col::Str("XueLi", "学历"),
    Col::Str("LaiYuan", "来源"), Col::Str("AiHao", "爱好"), Col::Str("ZhiYe", "职业"), Col::Str("YueShouLu", "月收入"),
    Col::Memo("BeiZhu", "备注"),
};

// Month and day are number criteria, and SearchSql skips any value of 0 or less. For example, a
// month of 3 with the day left at 0 adds only Month(ShengRi)=3 and finds every March birthday,
// while a day of 15 alone finds the 15th of any month. Sex, education, source, occupation and
// monthly income match only the whole stored text, so a partial value finds nothing.
inline constexpr KindDef GeRenKeHuKind{
    .id = KindId::GeRenKeHu, .name = "GeRenKeHu", .table = "gerenkehu", .fields = GeRenKeHuFields,
    .criteria = GeRenKeHuCriteria, .record = RGeRenKeHuLayout::Members, .update = UpdateStyle::Spaced,
    .ops = Ops::Browsed, .reportGroup = 8,
    .columns = "XinMing ChenShi DiZhi XinBei ZhenJian DanWei ShengRi DianHua ShouJi XueLi LaiYuan AiHao ZhiYe "
               "YueShouLu BeiZhu"};

QN_ENTITY_CLASSES(RGeRenKeHu, TGeRenKeHuWhere, TGeRenKeHuSet, GeRenKeHuKind, QN_GERENKEHU_WHERE)

// The record holds the company size before the contact details, the reverse of the
// table; each member still travels to and from its own column.
#define QN_DANWEIKEHU_RECORD(M) \
    M(int, Id) M(QString, MingCheng) M(QString, ChenShi) M(QString, DiZhi) M(QString, LianXiRen) \
    M(QString, QiYeGuiMo) M(QString, LianXiFangShi) M(QString, ChuanZhen) M(QString, KaiHuHang) \
    M(QString, ZhangHao) M(QString, Email) M(QString, HangYe) M(QString, BeiZhu)
QN_ENTITY_RECORD(RDanWeiKeHu, QN_DANWEIKEHU_RECORD)

// Every criterion matches by containment.
#define QN_DANWEIKEHU_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(MingCheng, Text, "单位名称", "%s and MingCheng like '%%%s%%'") \
    C(ChenShi, Text, "城市", "%s and ChenShi like '%%%s%%'") C(DiZhi, Text, "地址", "%s and DiZhi like '%%%s%%'") \
    C(LianXiRen, Text, "联系人", "%s and LianXiRen like '%%%s%%'") C(LianXiFangShi, Text, "联系方式", "%s and LianXiFangShi like '%%%s%%'") \
    C(QiYeGuiMo, Text, "单位规模", "%s and QiYeGuiMo like '%%%s%%'") C(ChuanZhen, Text, "传真", "%s and ChuanZhen like '%%%s%%'") \
    C(KaiHuHang, Text, "开户行", "%s and KaiHuHang like '%%%s%%'") C(ZhangHao, Text, "账号", "%s and ZhangHao like '%%%s%%'") \
    C(Email, Text, "电子邮件", "%s and Email like '%%%s%%'") C(HangYe, Text, "行业", "%s and HangYe like '%%%s%%'") \
    C(BeiZhu, Text, "备注", "%s and BeiZhu like '%%%s%%'")
inline constexpr CriterionDef DanWeiKeHuCriteria[] = QN_CRITERIA(QN_DANWEIKEHU_WHERE);

inline constexpr FieldDef DanWeiKeHuFields[] = {
    Col::Int("Id", "Id"), Col::Str("MingCheng", "单位名称"), Col::Str("ChenShi", "城市"), Col::Str("DiZhi", "地址"),
    Col::Str("LianXiRen", "联系人"), Col::Str("LianXiFangShi", "联系方式"), Col::Str("QiYeGuiMo", "单位规模"),
    Col::Str("ChuanZhen", "传真"), Col::Str("KaiHuHang", "开户行"), Col::Str("ZhangHao", "账号"),
    Col::Str("Email", "电子邮件"), Col::Str("HangYe", "行业"), Col::Memo("BeiZhu", "备注"),
};

// The column list follows the table's order, like the field list. StoredAsRead compares the stored
// row with the row as read, column by column in this order, before an update or delete.
inline constexpr KindDef DanWeiKeHuKind{
    .id = KindId::DanWeiKeHu, .name = "DanWeiKeHu", .table = "danweikehu", .fields = DanWeiKeHuFields,
    .criteria = DanWeiKeHuCriteria, .record = RDanWeiKeHuLayout::Members, .update = UpdateStyle::Tight,
    .ops = Ops::Browsed, .reportGroup = 6,
    .columns = "MingCheng ChenShi DiZhi LianXiRen LianXiFangShi QiYeGuiMo ChuanZhen KaiHuHang ZhangHao Email HangYe BeiZhu"};

QN_ENTITY_CLASSES(RDanWeiKeHu, TDanWeiKeHuWhere, TDanWeiKeHuSet, DanWeiKeHuKind, QN_DANWEIKEHU_WHERE)
