#pragma once
// Sign-up screens: the sign-up list, the sign-up edit screen and its add screen, as
// their rows of the list and edit screen tables. A new sign-up starts from a tour group
// chosen in the group picker; the edit screen keeps the chosen group's Id.
#include "bizobjs/Baoming.h"
#include "bizobjs/TuanDui.h"
#include "screens/ListScreen.h"

TEditFrm *NewBaomingEditor(QWidget *owner);
const TFormClass *BaomingListClass();

// The combo boxes offer no values.
inline constexpr FormRow BaomingFindRows[] = {
    {{"团队号", Q::Edit("TuanduiHao")}, {"线路名称", Q::Combo("TuanduiXianlu")}},
    {{"报名日期", Q::Date("BaomingRiqi1")}, {"至", Q::Date("BaomingRiqi2")}},
    {{"姓名", Q::Edit("YoukeXinming")}, {"性别", Q::Combo("YoukeXinbei")}},
    {{"证件号", Q::Edit("ZhejianHao")}, {"游客类型", Q::Combo("YoukeLiexin")}},
    {{"生日", Q::Short("ChushengYue"), Q::Text("月"), Q::Short("ChushengRi"), Q::Text("日")},
     {"业务员", Q::Combo("YewuYuan")}},
    {{"游客来源", Q::Combo("YoukeLaiyuan")}, {}},
};

inline const ListScreenDef BaomingList{
    .caption = "游客报名", .kind = BaomingKind, .layoutKey = 20, .reportGroup = 25, .deleteRight = 25,
    .criteria = BaomingFindRows, .buttonRows = {0, 1, 3}, .newEditor = NewBaomingEditor};

// The group is shown, not typed: only "..." changes it. Only "性别" has items.
inline constexpr FormRow BaomingEditRows[] = {
    {{"报名日期", E::Date("BaomingRiqi")}, {}},
    {{"参加团队", E::ReadOnly("TuanduiHao"), E::Button("Button1", "...")}, {}},
    {{"线路名称", E::ReadOnly("TuanduiXianlu")}, {"出团时间", E::ReadOnlyDate("TuanduiChufa")}},
    {{"姓名", E::Edit("YoukeXinming")}, {"联系方式", E::Edit("LianxiFangsi")}},
    {{"性别", E::Combo("YoukeXinbei", "男|女")}, {"生日", E::DateCheck("ChushengRiqi")}},
    {{"证件", E::Combo("ZhenJian")}, {"证件号码", E::Edit("ZhenjianHao")}},
    {{"工作单位", E::Edit("GongzuoDanwei")}, {"住址", E::Edit("ZhuZhi")}},
    {{"业务员", E::Combo("YewuYuan")}, {"来源", E::Combo("YoukeLaiyuan")}},
    {{"应收款", E::Num("YingJiaoKuan")}, {"已付款", E::Num("YifuKuan")}},
    {{"备注", E::Memo("BeiZhu", 429)}, {}},
};

inline const EditScreenDef BaomingEdit{
    .caption = "游客报名", .kind = BaomingKind, .record = RecordTypeOf<RBaoming>, .titlePrefix = "报名:",
    .titleField = "YoukeXinming", .saveRight = 26, .deleteRight = 25, .requiredField = "YoukeXinming",
    .requiredMessage = "姓名必须填写", .nameControl = "YoukeXinming", .prints = true,
    .rows = BaomingEditRows, .todayFields = "BaomingRiqi", .findList = BaomingListClass};

class TBaomingEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TBaomingEditFrm(QWidget *parent = nullptr);

    // The Id of the tour group of the sign-up on screen; 0 when none is chosen.
    int ChosenGroupId = 0;

    void FillControls(const TRecord &r) override;
    void ReadControls(TRecord &r) override;
    // The shown sign-up moves to the group (its number, route and departure shown).
    int SetGroup(const RTuanDui &group);
    // A new sign-up for the group, in modified state.
    int NewForGroup(const RTuanDui &group);
    // "新建" starts from a group chosen in the picker.
    void NewAction1Execute() override;
    // "..." changes the group through the picker.
    void Button1Click();

protected:
    // A sign-up is saved only with a stored group.
    bool ReadyToSave(const TRecord &r) override;
};

// The desktop's quick sign-up: an edit screen bound to no list that starts a new
// sign-up without a group.
class TBaomingAddFrm : public TBaomingEditFrm {
    Q_OBJECT
public:
    explicit TBaomingAddFrm(QWidget *parent = nullptr);
};

class TBaomingList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TBaomingList_Frm(QWidget *parent = nullptr);
    // "新建" first picks a tour group; the new sign-up opens for it.
    void NewAction1Execute() override;
    // Lists the sign-ups whose group is gone, so "..." can move them to a group.
    void OrphanAction1Execute();

    QAction *OrphanAction1;
};

// Opens showing every sign-up.
class TBaomingListFrm : public TBaomingList_Frm {
    Q_OBJECT
public:
    explicit TBaomingListFrm(QWidget *parent = nullptr);
};
