/*
 * Declares the customer screens as table rows: find rows and a ListScreenDef for each list, and
 * edit rows and an EditScreenDef for each edit screen. The newEditor factories and the findList
 * class functions join each list to its edit screen in both directions. The reminder class derives
 * from TGerenKeHuList_Frm and so shares its definition, layout key and report group. It differs
 * only in that another function runs its search.
 */
#pragma once
// Customer screens: the individual and corporate customer lists and edit screens, and
// the customers' birthday reminder screen, as their rows of the screen tables. Combo
// boxes offer the values already stored in their column.
#include "bizobjs/Customers.h"
#include "screens/ListScreen.h"

TEditFrm *NewGerenKeHuEditor(QWidget *owner);
TEditFrm *NewDanWeiKeHuEditor(QWidget *owner);
const TFormClass *GerenKeHuListClass();
const TFormClass *DanWeiKeHuListClass();

// Birthday is searched as two separate numbers, month and day, with no year field.
inline constexpr FormRow GerenKeHuFindRows[] = {
    {{"姓名", Q::Edit("XinMing")}, {"城市", Q::Combo("ChenShi", "@ChenShi")}},
    {{"性别", Q::Combo("XinBei", "@XinBei")}, {"地址", Q::Edit("DiZhi")}},
    {{"证件", Q::Edit("ZhenJian")}, {"工作单位", Q::Edit("DanWei")}},
    {{"电话", Q::Edit("DianHua")}, {"手机", Q::Edit("ShouJi")}},
    {{"生日", Q::Short("ShengRiMonth"), Q::Text("月"), Q::Short("ShengRiDay"), Q::Text("日")},
     {"学历", Q::Combo("XueLi", "@XueLi")}},
    {{"爱好", Q::Edit("AiHao")}, {"来源", Q::Combo("LaiYuan", "@LaiYuan")}},
    {{"月收入", Q::Combo("YueShouLu", "@YueShouLu")}, {"职业", Q::Combo("ZhiYe", "@ZhiYe")}},
    {{"备注", Q::Edit("BeiZhu")}, {}},
};

// Unlike the contact lists, this one sets findPanelHeight: 241 here for eight criteria rows,
// against 185 for the corporate list's six.
inline const ListScreenDef GerenKeHuList{
    .caption = "个人客户", .kind = GeRenKeHuKind, .layoutKey = 5, .reportGroup = 9, .deleteRight = 8,
    .criteria = GerenKeHuFindRows, .findPanelHeight = 241, .buttonRows = {0, 1, 3}, .newEditor = NewGerenKeHuEditor};

// In the edit rows the birthday is a single date field, ShengRi, while the search splits it into
// month and day.
inline constexpr FormRow GerenKeHuEditRows[] = {
    {{"姓名", E::Edit("XinMing")}, {"城市", E::Combo("ChenShi", "@ChenShi")}},
    {{"性别", E::Combo("XinBei", "@XinBei")}, {"地址", E::Edit("DiZhi", 240)}},
    {{"证件", E::Edit("ZhenJian")}, {"工作单位", E::Edit("DanWei", 240)}},
    {{"生日", E::DateCheck("ShengRi")}, {"职业", E::Combo("ZhiYe", "@ZhiYe")}},
    {{"电话", E::Edit("DianHua")}, {"手机", E::Edit("ShouJi")}},
    {{"学历", E::Combo("XueLi", "@XueLi")}, {"来源", E::Combo("LaiYuan", "@LaiYuan")}},
    {{"爱好", E::Edit("AiHao", 337)}, {}},
    {{"月收入", E::Combo("YueShouLu", "@YueShouLu")}, {}},
    {{"备注", E::Memo("BeiZhu", 429)}, {}},
};

// There is no todayFields entry, unlike the sign-up, consultation and complaint edit screens,
// which set one.
inline const EditScreenDef GerenKeHuEdit{
    .caption = "个人客户", .kind = GeRenKeHuKind, .record = RecordTypeOf<RGeRenKeHu>, .titlePrefix = "客户:",
    .titleField = "XinMing", .saveRight = 7, .deleteRight = 8, .requiredField = "XinMing",
    .requiredMessage = "姓名必须填写", .nameControl = "XinMing", .prints = true, .rows = GerenKeHuEditRows,
    .findList = GerenKeHuListClass};

// Six rows of two fields each, with no date criteria.
inline constexpr FormRow DanWeiKeHuFindRows[] = {
    {{"单位名称", Q::Edit("MingCheng")}, {"城市", Q::Combo("ChenShi", "@ChenShi")}},
    {{"联系人", Q::Edit("LianXiRen")}, {"地址", Q::Edit("DiZhi")}},
    {{"联系方式", Q::Edit("LianXiFangShi")}, {"单位规模", Q::Combo("QiYeGuiMo", "@QiYeGuiMo")}},
    {{"传真", Q::Edit("ChuanZhen")}, {"电子邮件", Q::Edit("Email")}},
    {{"开户行", Q::Edit("KaiHuHang")}, {"账号", Q::Edit("ZhangHao")}},
    {{"行业", Q::Combo("HangYe", "@HangYe")}, {"备注", Q::Edit("BeiZhu")}},
};

// The rights here are 5 for delete and, in DanWeiKeHuEdit, 6 for save. The individual customer
// screens use 8 and 7.
inline const ListScreenDef DanWeiKeHuList{
    .caption = "单位客户", .kind = DanWeiKeHuKind, .layoutKey = 4, .reportGroup = 7, .deleteRight = 5,
    .criteria = DanWeiKeHuFindRows, .findPanelHeight = 185, .buttonRows = {0, 1, 3},
    .newEditor = NewDanWeiKeHuEditor};

inline constexpr FormRow DanWeiKeHuEditRows[] = {
    {{"单位名称", E::Edit("MingCheng", 336)}, {}},
    {{"城市", E::Combo("ChenShi", "@ChenShi")}, {"地址", E::Edit("DiZhi", 240)}},
    {{"联系人", E::Edit("LianXiRen")}, {"联系方式", E::Edit("LianXiFangShi", 240)}},
    {{"传真", E::Edit("ChuanZhen")}, {"单位规模", E::Combo("QiYeGuiMo", "@QiYeGuiMo")}},
    {{"开户行", E::Edit("KaiHuHang", 337)}, {}},
    {{"账号", E::Edit("ZhangHao", 336)}, {}},
    {{"电子邮件", E::Edit("Email", 337)}, {}},
    {{"行业", E::Combo("HangYe", "@HangYe")}, {}},
    {{"备注", E::Memo("BeiZhu", 392)}, {}},
};

// MingCheng serves at once as the required field, the title field and the name control.
inline const EditScreenDef DanWeiKeHuEdit{
    .caption = "单位客户", .kind = DanWeiKeHuKind, .record = RecordTypeOf<RDanWeiKeHu>, .titlePrefix = "客户:",
    .titleField = "MingCheng", .saveRight = 6, .deleteRight = 5, .requiredField = "MingCheng",
    .requiredMessage = "名称必须填写", .nameControl = "MingCheng", .prints = true, .rows = DanWeiKeHuEditRows,
    .findList = DanWeiKeHuListClass};

class TGerenKeHuEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TGerenKeHuEditFrm(QWidget *parent = nullptr) : TEditFrm(GerenKeHuEdit, parent)
    {
        setObjectName(QStringLiteral("GerenKeHuEditFrm"));
    }
};

class TDanWeiKeHuEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TDanWeiKeHuEditFrm(QWidget *parent = nullptr) : TEditFrm(DanWeiKeHuEdit, parent)
    {
        setObjectName(QStringLiteral("DanWeiKeHuEditFrm"));
    }
};

class TGerenKeHuList_Frm : public TListFrm {
    Q_OBJECT
public:
    // Holds the definition shared by the full list and the birthday reminder; it does not search
    // by itself.
    explicit TGerenKeHuList_Frm(QWidget *parent = nullptr) : TListFrm(GerenKeHuList, parent) {}
};

// Opens showing every individual customer.
class TGerenKeHuListFrm : public TGerenKeHuList_Frm {
    Q_OBJECT
public:
    explicit TGerenKeHuListFrm(QWidget *parent = nullptr);
};

// The customers' birthday reminder: the same screen (and grid layout), searched by
// the reminder instead of by itself.
class TGerenKeHuBirthdayHintFrm : public TGerenKeHuList_Frm {
    Q_OBJECT
public:
    explicit TGerenKeHuBirthdayHintFrm(QWidget *parent = nullptr);
};

class TDanWeiKeHuList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TDanWeiKeHuList_Frm(QWidget *parent = nullptr) : TListFrm(DanWeiKeHuList, parent) {}
};

// Opens showing every corporate customer.
class TDanWeiKeHuListFrm : public TDanWeiKeHuList_Frm {
    Q_OBJECT
public:
    explicit TDanWeiKeHuListFrm(QWidget *parent = nullptr);
};
