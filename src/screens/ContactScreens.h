/*
 * Declares each screen as a table row: a find-row array and a ListScreenDef for each list, and an
 * edit-row array and an EditScreenDef for each edit screen. Each list is joined to its edit screen
 * through the newEditor factory, and each edit screen back to its list through the findList class
 * function. The classes add little beyond their object names, so most behaviour comes from the
 * definitions and the base screens. Only the consultation edit screen adds memo pages.
 */
#pragma once
// Visitor consultation and complaint screens: lists, edit screens and the entry screens
// the desktop opens without a list, as their rows of the screen tables.
#include "bizobjs/Contacts.h"
#include "screens/ListScreen.h"

TEditFrm *NewYoukeZixunEditor(QWidget *owner);
TEditFrm *NewTousuEditor(QWidget *owner);
const TFormClass *YoukeZixunListClass();
const TFormClass *TousuListClass();

// The two date fields bound a date range. "关键字" has no matching field in the edit rows.
inline constexpr FormRow YoukeZixunFindRows[] = {
    {{"称呼", Q::Edit("ChenHu")}, {"联系方式", Q::Edit("LianXi")}},
    {{"日期", Q::Date("RiQi1")}, {"至", Q::Date("RiQi2")}},
    {{"关键字", Q::Edit("Keyword")}, {}},
};

// deleteRight is 23, the same as in YoukeZixunEdit, so both screens check the same right for
// deleting.
inline const ListScreenDef YoukeZixunList{
    .caption = "游客咨询", .kind = YouKeZiXunKind, .layoutKey = 19, .reportGroup = 24, .deleteRight = 23,
    .criteria = YoukeZixunFindRows, .buttonRows = {0, 1, 2}, .newEditor = NewYoukeZixunEditor};

inline constexpr FormRow YoukeZixunEditRows[] = {
    {{"日期", E::Date("RiQi")}, {}},
    {{"称呼", E::Edit("ChenHu")}, {"联系方式", E::Edit("LianXi")}},
    {{"备注", E::Edit("BeiZhu", 429)}, {}},
};
// Each page pairs a tab caption with the memo field it edits: consultation content goes in ZiXun
// and travel intent in YiXiang.
inline constexpr MemoPage YoukeZixunPages[] = {{"咨询内容", "ZiXun"}, {"旅游意向", "YiXiang"}};

// requiredField and nameControl both name ChenHu, the same control that the consultation's new
// command focuses.
inline const EditScreenDef YoukeZixunEdit{
    .caption = "游客咨询", .kind = YouKeZiXunKind, .record = RecordTypeOf<RYouKeZiXun>, .titlePrefix = "咨询:",
    .titleField = "ChenHu", .saveRight = 24, .deleteRight = 23, .requiredField = "ChenHu",
    .requiredMessage = "称呼必须填写", .nameControl = "ChenHu", .prints = true, .rows = YoukeZixunEditRows,
    .pages = YoukeZixunPages, .todayFields = "RiQi", .findList = YoukeZixunListClass};

// The route combo is the only one in these definitions with an "@" item source, and it is used in
// both the search form and the edit form.
inline constexpr FormRow TousuFindRows[] = {
    {{"姓名", Q::Edit("XinMing")}, {"投诉线路", Q::Combo("XianLu", "@XianLu")}},
    {{"投诉日期", Q::Date("RiQi1")}, {"至", Q::Date("RiQi2")}},
    {{"投诉内容", Q::Edit("LeiRong")}, {}},
};

// deleteRight 29 matches TousuEdit, whose save right is 30.
inline const ListScreenDef TousuList{
    .caption = "投诉列表", .kind = TouSuKind, .layoutKey = 22, .reportGroup = 27, .deleteRight = 29,
    .criteria = TousuFindRows, .buttonRows = {0, 1, 2}, .newEditor = NewTousuEditor};

inline constexpr FormRow TousuEditRows[] = {
    {{"投诉日期", E::Date("RiQi")}, {}},
    {{"姓名", E::Edit("XinMing")}, {}},
    {{"投诉线路", E::Combo("XianLu", "@XianLu")}, {}},
    {{"投诉内容", E::Memo("LeiRong", 429)}, {}},
    {{"备注", E::Edit("BeiZhu", 429)}, {}},
};

// The caption differs from the list's "投诉列表". There are no memo pages here; the content is a
// single memo row.
inline const EditScreenDef TousuEdit{
    .caption = "投诉", .kind = TouSuKind, .record = RecordTypeOf<RTouSu>, .titlePrefix = "投诉:",
    .titleField = "XinMing", .saveRight = 30, .deleteRight = 29, .requiredField = "XinMing",
    .requiredMessage = "姓名必须填写", .nameControl = "XinMing", .prints = true, .rows = TousuEditRows,
    .todayFields = "RiQi", .findList = TousuListClass};

class TYoukeZixunEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TYoukeZixunEditFrm(QWidget *parent = nullptr);
    // A new consultation is typed from the form of address on.
    void NewAction1Execute() override;
};

// The desktop's consultation entry: bound to no list, saves into the whole table and
// walks it by Id.
class TYoukeZixunAddFrm : public TYoukeZixunEditFrm {
    Q_OBJECT
public:
    explicit TYoukeZixunAddFrm(QWidget *parent = nullptr);
};

class TTousuEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TTousuEditFrm(QWidget *parent = nullptr) : TEditFrm(TousuEdit, parent)
    {
        setObjectName(QStringLiteral("TousuEditFrm"));
    }
};

class TTousuAddFrm : public TTousuEditFrm {
    Q_OBJECT
public:
    explicit TTousuAddFrm(QWidget *parent = nullptr);
};

class TYoukeZixunList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TYoukeZixunList_Frm(QWidget *parent = nullptr) : TListFrm(YoukeZixunList, parent) {}
};

// Unlike its base class, it runs a search as soon as it opens.
class TYoukeZixunListFrm : public TYoukeZixunList_Frm {
    Q_OBJECT
public:
    explicit TYoukeZixunListFrm(QWidget *parent = nullptr);
};

class TTousuList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TTousuList_Frm(QWidget *parent = nullptr) : TListFrm(TousuList, parent) {}
};

class TTousuListFrm : public TTousuList_Frm {
    Q_OBJECT
public:
    explicit TTousuListFrm(QWidget *parent = nullptr);
};
