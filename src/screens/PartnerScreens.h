/*
 * Each kind has criteria rows, a list definition, edit rows, an edit definition and thin named
 * classes. The named classes only pass their definition to the shared list or edit screen. The
 * list definition's editor factory opens the edit screen from "新建" and "修改". The edit definition's
 * list-class getter opens the list from "查找", so each list and editor refer to each other through
 * these functions.
 */
#pragma once
// Partner agency and franchisee screens, as their rows of the screen tables.
#include "bizobjs/Partners.h"
#include "screens/ListScreen.h"

// The owner argument is not used; each call makes a new editor with no parent.
TEditFrm *NewLvXingSheEditor(QWidget *owner);
TEditFrm *NewJiaMengEditor(QWidget *owner);
// These are taken by address as the edit definitions' findList, so they are declared before those
// definitions.
const TFormClass *LvXingSheListClass();
const TFormClass *JiaMengListClass();

inline constexpr FormRow LvXingSheFindRows[] = {
    {{"名称", Q::Edit("MingChen")}, {"城市", Q::Combo("ChenShi", "@ChenShi")}},
    {{"负责人", Q::Edit("FuZheRen")}, {"地址", Q::Edit("DiZhi")}},
    {{"电话", Q::Edit("LianXiFangShi")}, {"传真", Q::Edit("ChuanZhen")}},
    {{"开户行", Q::Edit("KaiHuHang")}, {"账号", Q::Edit("ZhangHao")}},
    {{"电子邮件", Q::Edit("Email")}, {"备注", Q::Edit("BeiZhu")}},
};

// buttonRows puts "查询", "重置" and "功能▼" on panel rows 0, 1 and 3. The deleteRight here matches the
// edit screen's, 10.
inline const ListScreenDef LvXingSheList{
    .caption = "旅行社", .kind = LvXingSheKind, .layoutKey = 6, .reportGroup = 11, .deleteRight = 10,
    .criteria = LvXingSheFindRows, .buttonRows = {0, 1, 3}, .newEditor = NewLvXingSheEditor};

inline constexpr FormRow LvXingSheEditRows[] = {
    {{"名称", E::Edit("MingChen", 336)}, {}},
    {{"城市", E::Combo("ChenShi", "@ChenShi")}, {"地址", E::Edit("DiZhi", 240)}},
    {{"电话", E::Edit("LianXiFangShi")}, {"传真", E::Edit("ChuanZhen")}},
    {{"开户行", E::Edit("KaiHuHang")}, {"负责人", E::Edit("FuZheRen")}},
    {{"账号", E::Edit("ZhangHao", 336)}, {}},
    {{"E-mail", E::Edit("Email", 336)}, {}},
    {{"备注", E::Memo("BeiZhu", 429)}, {}},
};

// The title reads "旅行社:" plus the MingChen value. An empty MingChen stops the save with the single
// message and focuses that control.
inline const EditScreenDef LvXingSheEdit{
    .caption = "旅行社", .kind = LvXingSheKind, .record = RecordTypeOf<RLvXingShe>, .titlePrefix = "旅行社:",
    .titleField = "MingChen", .saveRight = 9, .deleteRight = 10, .requiredField = "MingChen",
    .requiredMessage = "名称必须填写", .nameControl = "MingChen", .prints = true, .rows = LvXingSheEditRows,
    .findList = LvXingSheListClass};

// Only the first row holds controls. The two empty rows give the panel the rows that buttonRows
// {0, 1, 2} below needs.
inline constexpr FormRow JiaMengFindRows[] = {
    {{"名称", Q::Edit("MingChen")}, {"城市", Q::Combo("ChenShi", "@ChenShi")}},
    {}, {},
};

inline const ListScreenDef JiaMengList{
    .caption = "加盟客户", .kind = JiaMengKind, .layoutKey = 23, .reportGroup = 29, .deleteRight = 32,
    .criteria = JiaMengFindRows, .buttonRows = {0, 1, 2}, .newEditor = NewJiaMengEditor};

inline constexpr FormRow JiaMengEditRows[] = {
    {{"名称", E::Edit("MingChen", 336)}, {}},
    {{"城市", E::Combo("ChenShi", "@ChenShi")}, {"地址", E::Edit("DiZhi", 240)}},
    {{"电话", E::Edit("LianXiFangShi")}, {"传真", E::Edit("ChuanZhen")}},
    {{"负责人", E::Edit("FuZheRen")}, {"联系人", E::Edit("LianXiRen")}},
    {{"E-mail", E::Edit("Email", 336)}, {}},
    {{"备注", E::Memo("BeiZhu", 429)}, {}},
};

// saveRight 31 and deleteRight 32 pair with the list's deleteRight 32. "查找" opens the franchisee
// list.
inline const EditScreenDef JiaMengEdit{
    .caption = "加盟商", .kind = JiaMengKind, .record = RecordTypeOf<RJiaMeng>, .titlePrefix = "加盟商:",
    .titleField = "MingChen", .saveRight = 31, .deleteRight = 32, .requiredField = "MingChen",
    .requiredMessage = "名称必须填写", .nameControl = "MingChen", .prints = true, .rows = JiaMengEditRows,
    .findList = JiaMengListClass};

class TLvXingSheEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TLvXingSheEditFrm(QWidget *parent = nullptr) : TEditFrm(LvXingSheEdit, parent)
    {
        setObjectName(QStringLiteral("LvXingSheEditFrm"));
    }
};

class TJiaMengEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TJiaMengEditFrm(QWidget *parent = nullptr) : TEditFrm(JiaMengEdit, parent)
    {
        setObjectName(QStringLiteral("JiaMengEditFrm"));
    }
};

class TLvXingSheList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TLvXingSheList_Frm(QWidget *parent = nullptr) : TListFrm(LvXingSheList, parent) {}
};

// Its constructor adds the object name, the window title and the opening search to the
// definition-driven screen.
class TLvXingSheListFrm : public TLvXingSheList_Frm {
    Q_OBJECT
public:
    explicit TLvXingSheListFrm(QWidget *parent = nullptr);
};

class TJiaMengList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TJiaMengList_Frm(QWidget *parent = nullptr) : TListFrm(JiaMengList, parent) {}
};

// Unlike the agency list, its constructor sets no window title of its own.
class TJiaMengListFrm : public TJiaMengList_Frm {
    Q_OBJECT
public:
    explicit TJiaMengListFrm(QWidget *parent = nullptr);
};
