#pragma once
// The staff file (员工, table yuangong). Employees are not operators; the birthday
// reminder searches them by the month of the birthday.
#include "bizobjs/EntityTypes.h"

#define QN_YUANGONG_RECORD(M) \
    M(int, Id) M(QString, GongHao) M(QString, XinMing) M(QString, XinBei) M(QString, XueLi) \
    M(QVariant, ShengRi) M(QString, JiGuan) M(QString, ZhiWu) M(QString, ZhenJian) \
    M(QString, ZhenJianHao) M(QString, DianHua) M(QString, DiZhi) M(QString, BeiZhu)
QN_ENTITY_RECORD(RYuangong, QN_YUANGONG_RECORD)

// Sex, education, position and kind of document match the whole text; no criterion
// for the address or the remarks.
#define QN_YUANGONG_WHERE(C, A) \
    C(Id, Int, "Id", "%s and Id=%d") C(GongHao, Text, "", "%s and GongHao like '%%%s%%'") \
    C(XinMing, Text, "", "%s and XinMing like '%%%s%%'") C(XinBei, Text, "", "%s and XinBei='%s'") \
    C(XueLi, Text, "", "%s and XueLi='%s'") C(ShengRiYue, Int, "", "%s and Month(ShengRi)=%d") \
    C(ShengRiRi, Int, "", "%s and Day(ShengRi)=%d") C(JiGuan, Text, "", "%s and JiGuan like '%%%s%%'") \
    C(ZhiWu, Text, "", "%s and ZhiWu='%s'") C(ZhenJian, Text, "", "%s and ZhenJian='%s'") \
    C(ZhenJianHao, Text, "", "%s and ZhenJianHao like '%%%s%%'") C(DianHua, Text, "", "%s and DianHua like '%%%s%%'")
inline constexpr CriterionDef YuangongCriteria[] = QN_CRITERIA(QN_YUANGONG_WHERE);

inline constexpr FieldDef YuangongFields[] = {
    Col::Int("Id", "Id"), Col::Str("GongHao", "工号"), Col::Str("XinMing", "姓名"), Col::Str("XinBei", "性别"),
    Col::Str("XueLi", "学历"), Col::Date("ShengRi", "生日"), Col::Str("JiGuan", "籍贯"), Col::Str("ZhiWu", "职务"),
    Col::Str("ZhenJian", "证件"), Col::Str("ZhenJianHao", "证件号"), Col::Str("DianHua", "联系电话"),
    Col::Str("DiZhi", "地址"), Col::Memo("BeiZhu", "备注"),
};

inline constexpr KindDef YuangongKind{
    .id = KindId::Yuangong, .name = "Yuangong", .table = "yuangong", .fields = YuangongFields,
    .criteria = YuangongCriteria, .record = RYuangongLayout::Members, .update = UpdateStyle::Tight,
    .ops = Ops::Browsed, .reportGroup = 32,
    .columns = "GongHao XinMing XinBei XueLi ShengRi JiGuan ZhiWu ZhenJian ZhenJianHao DianHua DiZhi BeiZhu"};

QN_ENTITY_CLASSES(RYuangong, TYuangongWhere, TYuangongSet, YuangongKind, QN_YUANGONG_WHERE)
