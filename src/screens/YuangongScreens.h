#pragma once
// Employee screens: the employee list, its edit screen and the employees' birthday
// reminder screen, as their rows of the screen tables.
#include "bizobjs/Yuangong.h"
#include "screens/ListScreen.h"

TEditFrm *NewYuangongEditor(QWidget *owner);
const TFormClass *YuangongListClass();

inline constexpr FormRow YuangongFindRows[] = {
    {{"姓名", Q::Edit("XinMing")}, {"工号", Q::Edit("GongHao")}},
    {{"性别", Q::Combo("XinBei", "@XinBei")}, {"学历", Q::Combo("XueLi", "@XueLi")}},
    {{"生日", Q::Short("ShengRiYue"), Q::Text("月"), Q::Short("ShengRiRi"), Q::Text("日")},
     {"职务", Q::Combo("ZhiWu", "@ZhiWu")}},
    {{"籍贯", Q::Edit("JiGuan")}, {"电话", Q::Edit("DianHua")}},
    {{"证件", Q::Edit("ZhenJian")}, {"证件号", Q::Edit("ZhenJianHao")}},
};

inline const ListScreenDef YuangongList{
    .caption = "员工列表", .kind = YuangongKind, .layoutKey = 21, .reportGroup = 26, .deleteRight = 27,
    .criteria = YuangongFindRows, .buttonRows = {0, 1, 3}, .newEditor = NewYuangongEditor};

inline constexpr FormRow YuangongEditRows[] = {
    {{"姓名", E::Edit("XinMing")}, {"工号", E::Edit("GongHao")}},
    {{"性别", E::Combo("XinBei", "@XinBei")}, {"学历", E::Combo("XueLi", "@XueLi")}},
    {{"生日", E::DateCheck("ShengRi")}, {"籍贯", E::Edit("JiGuan")}},
    {{"职务", E::Combo("ZhiWu", "@ZhiWu")}, {}},
    {{"证件", E::Edit("ZhenJian")}, {"证件号", E::Edit("ZhenJianHao")}},
    {{"联系电话", E::Edit("DianHua")}, {"地址", E::Edit("DiZhi")}},
    {{"备注", E::Memo("BeiZhu", 429)}, {}},
};

// The employee's title is "员工:" and the name; a save needs the name, then the number.
inline const EditScreenDef YuangongEdit{
    .caption = "员工", .kind = YuangongKind, .record = RecordTypeOf<RYuangong>, .titlePrefix = "员工:",
    .titleField = "XinMing", .saveRight = 28, .deleteRight = 27, .requiredField = "XinMing GongHao",
    .requiredMessage = "姓名必须填写|工号必须填写", .nameControl = "XinMing", .prints = true,
    .rows = YuangongEditRows, .findList = YuangongListClass};

class TYuangongEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TYuangongEditFrm(QWidget *parent = nullptr) : TEditFrm(YuangongEdit, parent)
    {
        setObjectName(QStringLiteral("YuangongEditFrm"));
    }
};

class TYuangongList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TYuangongList_Frm(QWidget *parent = nullptr) : TListFrm(YuangongList, parent) {}
};

class TYuangongListFrm : public TYuangongList_Frm {
    Q_OBJECT
public:
    explicit TYuangongListFrm(QWidget *parent = nullptr);
};

// The employees born in the current month, searched by the birthday reminder.
class TYuangongBirthdayHintFrm : public TYuangongList_Frm {
    Q_OBJECT
public:
    explicit TYuangongBirthdayHintFrm(QWidget *parent = nullptr);
};
