/*
 * Every directory is built from the same parts: QN_DIRECTORY_WHERE gives each kind the same three
 * criteria (Id, its name column and its city), and ListedKind builds each kind from a field list,
 * criteria, a record layout and a column string. Kinds with identical columns share one record
 * macro, one field list and one criteria list, yet each still gets its own record type and kind.
 */
#pragma once
// The eight service directories: attractions (景点, jingdian), hotels (酒店, jiudian),
// restaurants (餐饮, canyin), shopping places (购物, guowu), ticket agents (订票,
// dingpiao), visa agencies (签证, qianzheng), guide companies (导游, daoyou) and coach
// fleets (车队, chedui). Every column but Id is text; each is searched by its name and
// its city, both by containment.
#include "bizobjs/EntityTypes.h"
#include <array>

// #Name turns the member token into column text, so passing MingChen yields "%s and MingChen like
// '%%%s%%'" once the adjacent literals join. The token must therefore be the table's column name,
// and the criterion field carries that same name. The A parameter is never passed on, so no
// directory criterion binds under another name.
#define QN_DIRECTORY_WHERE(C, Name, NameCaption, CityCaption) \
    C(Id, Int, "Id", "%s and Id=%d") \
    C(Name, Text, NameCaption, "%s and " #Name " like '%%%s%%'") \
    C(ChengShi, Text, CityCaption, "%s and ChengShi like '%%%s%%'")

// Attractions.
#define QN_JINGDIAN_RECORD(M) \
    M(int, Id) M(QString, JingDianMingChen) M(QString, ChengShi) M(QString, LianXiRen) M(QString, LianXiDianHua) \
    M(QString, ShuoMing)
QN_ENTITY_RECORD(RJingDian, QN_JINGDIAN_RECORD)
#define QN_JINGDIAN_WHERE(C, A) QN_DIRECTORY_WHERE(C, JingDianMingChen, "", "")
inline constexpr CriterionDef JingDianCriteria[] = QN_CRITERIA(QN_JINGDIAN_WHERE);
// Attractions and hotels name their name column after the kind (JingDianMingChen,
// JiuDianMingChen); the places and agents all use MingChen.
inline constexpr FieldDef JingDianFields[] = {
    Col::Int("Id", "Id"), Col::Str("JingDianMingChen", "景点名称"), Col::Str("ChengShi", "城市"),
    Col::Str("LianXiRen", "联系人"), Col::Str("LianXiDianHua", "联系电话"), Col::Str("ShuoMing", "说明", 250),
};
// The column string lists the field names except Id, in the same order. Each name must match a
// record member (case aside), or any load or save throws.
inline constexpr KindDef JingDianKind = ListedKind(KindId::JingDian, "JingDian", "jingdian", JingDianFields,
    JingDianCriteria, RJingDianLayout::Members, "JingDianMingChen ChengShi LianXiRen LianXiDianHua ShuoMing");
QN_ENTITY_CLASSES(RJingDian, TJingDianWhere, TJingDianSet, JingDianKind, QN_JINGDIAN_WHERE)

// Hotels; the star rating cannot be searched.
#define QN_JIUDIAN_RECORD(M) \
    M(int, Id) M(QString, JiuDianMingChen) M(QString, ChengShi) M(QString, LianXiRen) M(QString, LianXiDianHua) \
    M(QString, DenJi) M(QString, DiZhi) M(QString, ShuoMing)
QN_ENTITY_RECORD(RJiuDian, QN_JIUDIAN_RECORD)
#define QN_JIUDIAN_WHERE(C, A) QN_DIRECTORY_WHERE(C, JiuDianMingChen, "", "")
inline constexpr CriterionDef JiuDianCriteria[] = QN_CRITERIA(QN_JIUDIAN_WHERE);
inline constexpr FieldDef JiuDianFields[] = {
    Col::Int("Id", "Id"), Col::Str("JiuDianMingChen", "酒店名称"), Col::Str("ChengShi", "城市"),
    Col::Str("LianXiRen", "联系人"), Col::Str("LianXiDianHua", "联系电话"), Col::Str("DenJi", "星级"),
    Col::Str("DiZhi", "地址"), Col::Str("ShuoMing", "说明", 250),
};
inline constexpr KindDef JiuDianKind = ListedKind(KindId::JiuDian, "JiuDian", "jiudian", JiuDianFields,
    JiuDianCriteria, RJiuDianLayout::Members, "JiuDianMingChen ChengShi LianXiRen LianXiDianHua DenJi DiZhi ShuoMing");
QN_ENTITY_CLASSES(RJiuDian, TJiuDianWhere, TJiuDianSet, JiuDianKind, QN_JIUDIAN_WHERE)

// Restaurants and shopping places have the same columns.
#define QN_PLACE_RECORD(M) \
    M(int, Id) M(QString, MingChen) M(QString, ChengShi) M(QString, DiZhi) M(QString, LianXiRen) \
    M(QString, DianHua) M(QString, ShuoMing)
#define QN_PLACE_WHERE(C, A) QN_DIRECTORY_WHERE(C, MingChen, "场所名称", "城市")
inline constexpr CriterionDef PlaceCriteria[] = QN_CRITERIA(QN_PLACE_WHERE);
// This one list serves both restaurants and shopping places, so a change here changes the columns
// of both.
inline constexpr FieldDef PlaceFields[] = {
    Col::Int("Id", "Id"), Col::Str("MingChen", "场所名称"), Col::Str("ChengShi", "城市"), Col::Str("DiZhi", "地址"),
    Col::Str("LianXiRen", "联系人"), Col::Str("DianHua", "联系电话"), Col::Str("ShuoMing", "说明", 250),
};
// Shared the same way, this string must stay in step with QN_PLACE_RECORD, since saves look up
// each name as a member of either record.
inline constexpr const char *PlaceColumns = "MingChen ChengShi DiZhi LianXiRen DianHua ShuoMing";

// Restaurants and shopping places are separate record types built from one macro, so each kind has
// its own layout while its fields and criteria are the same objects.
QN_ENTITY_RECORD(RCanYin, QN_PLACE_RECORD)
inline constexpr KindDef CanYinKind =
    ListedKind(KindId::CanYin, "CanYin", "canyin", PlaceFields, PlaceCriteria, RCanYinLayout::Members, PlaceColumns);
QN_ENTITY_CLASSES(RCanYin, TCanYinWhere, TCanYinSet, CanYinKind, QN_PLACE_WHERE)

QN_ENTITY_RECORD(RGuoWu, QN_PLACE_RECORD)
inline constexpr KindDef GuoWuKind =
    ListedKind(KindId::GuoWu, "GuoWu", "guowu", PlaceFields, PlaceCriteria, RGuoWuLayout::Members, PlaceColumns);
QN_ENTITY_CLASSES(RGuoWu, TGuoWuWhere, TGuoWuSet, GuoWuKind, QN_PLACE_WHERE)

// Ticket agents, visa agencies, guide companies and coach fleets have the same columns;
// only the name's caption differs.
#define QN_AGENT_RECORD(M) \
    M(int, Id) M(QString, MingChen) M(QString, ChengShi) M(QString, DiZhi) M(QString, LianXiRen) \
    M(QString, DianHua) M(QString, Email) M(QString, ChuanZhen) M(QString, ShuoMing)
#define QN_AGENT_WHERE(C, A) QN_DIRECTORY_WHERE(C, MingChen, "名称", "城市")
inline constexpr CriterionDef AgentCriteria[] = QN_CRITERIA(QN_AGENT_WHERE);
// Builds the nine agent fields at compile time; the versions differ only in the name's caption.
// Adding a field means raising the array size, because fewer initializers would leave
// value-initialized entries at the end.
constexpr std::array<FieldDef, 9> AgentFields(const char *nameCaption)
{
    return {Col::Int("Id", "Id"), Col::Str("MingChen", nameCaption), Col::Str("ChengShi", "城市"),
            Col::Str("DiZhi", "地址"), Col::Str("LianXiRen", "联系人"), Col::Str("DianHua", "联系电话"),
            Col::Str("Email", "电子邮件"), Col::Str("ChuanZhen", "传真"), Col::Str("ShuoMing", "说明", 250)};
}
// Ticket agents caption the name 场所名称 and visa agencies 单位名称, while guide companies and coach
// fleets share NamedAgentFields.
inline constexpr auto DingPiaoFields = AgentFields("场所名称");
inline constexpr auto QianZhengFields = AgentFields("单位名称");
inline constexpr auto NamedAgentFields = AgentFields("名称");
inline constexpr const char *AgentColumns = "MingChen ChengShi DiZhi LianXiRen DianHua Email ChuanZhen ShuoMing";

// Ticket agents caption their name criterion like the restaurants.
QN_ENTITY_RECORD(RDingPiao, QN_AGENT_RECORD)
inline constexpr KindDef DingPiaoKind = ListedKind(KindId::DingPiao, "DingPiao", "dingpiao", DingPiaoFields,
    PlaceCriteria, RDingPiaoLayout::Members, AgentColumns);
// The kind's criteria and the list given to QN_ENTITY_CLASSES come from the same macro in every
// directory; for ticket agents that macro is QN_PLACE_WHERE.
QN_ENTITY_CLASSES(RDingPiao, TDingPiaoWhere, TDingPiaoSet, DingPiaoKind, QN_PLACE_WHERE)

QN_ENTITY_RECORD(RQianZheng, QN_AGENT_RECORD)
inline constexpr KindDef QianZhengKind = ListedKind(KindId::QianZheng, "QianZheng", "qianzheng", QianZhengFields,
    AgentCriteria, RQianZhengLayout::Members, AgentColumns);
QN_ENTITY_CLASSES(RQianZheng, TQianZhengWhere, TQianZhengSet, QianZhengKind, QN_AGENT_WHERE)

QN_ENTITY_RECORD(RDaoYou, QN_AGENT_RECORD)
inline constexpr KindDef DaoYouKind = ListedKind(KindId::DaoYou, "DaoYou", "daoyou", NamedAgentFields,
    AgentCriteria, RDaoYouLayout::Members, AgentColumns);
// Guide companies and coach fleets differ only in kind id, name and table.
QN_ENTITY_CLASSES(RDaoYou, TDaoYouWhere, TDaoYouSet, DaoYouKind, QN_AGENT_WHERE)

QN_ENTITY_RECORD(RCheDui, QN_AGENT_RECORD)
inline constexpr KindDef CheDuiKind = ListedKind(KindId::CheDui, "CheDui", "chedui", NamedAgentFields,
    AgentCriteria, RCheDuiLayout::Members, AgentColumns);
QN_ENTITY_CLASSES(RCheDui, TCheDuiWhere, TCheDuiSet, CheDuiKind, QN_AGENT_WHERE)
