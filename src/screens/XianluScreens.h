/*
 * Defines the route screens as data: the find and edit rows, the list and edit screen
 * descriptions, and thin frame classes bound to them. The list description takes its criteria from
 * XianluFindRows and creates editors through NewXianluEditor. The edit description takes its
 * fields from XianluEditRows and XianluPages, and reaches back to the list through
 * XianluListClass. TXianluEditFrm and TXianluList_Frm only hand these descriptions to TEditFrm and
 * TListFrm, so a screen's fields are changed in the tables, not in the classes.
 */
#pragma once
// Route screens: the route list and the route edit screen, as their rows of the list
// and edit screen tables.
#include "bizobjs/XianLu.h"
#include "screens/ListScreen.h"

TEditFrm *NewXianluEditor(QWidget *owner);
const TFormClass *XianluListClass();

// Where the edit screen binds one field, these rows can put two Short controls under one label,
// named with the suffixes 1 and 2 (TianShu1 and TianShu2 beside the edit screen's TianShu).
inline constexpr FormRow XianluFindRows[] = {
    {{"线路区域", Q::Combo("Quyv", "@Quyv")}, {"线路名称", Q::Edit("MingCheng")}},
    {{"始发地", Q::Edit("ShiFaDi")}, {"目的地", Q::Edit("MuDiDi")}},
    {{"线路类型", Q::Combo("LieXin", "@LieXin")}, {"线路等级", Q::Combo("DenJi", "@DenJi")}},
    {{"行程天数", Q::Short("TianShu1"), Q::Short("TianShu2")}, {"其他说明", Q::Edit("ShuoMing")}},
    {{"成人报价", Q::Short("ChengRenJia1"), Q::Short("ChengRenJia2")},
     {"儿童报价", Q::Short("ErTongJia1"), Q::Short("ErTongJia2")}},
    {{"往返交通", Q::Combo("JiaoTong", "@JiaoTong")}, {"食宿标准", Q::Combo("ShiShu", "@ShiShu")}},
};

inline const ListScreenDef XianluList{
    .caption = "线路查询", .kind = XianLuKind, .layoutKey = 2, .reportGroup = 2, .deleteRight = 1,
    .criteria = XianluFindRows, .findPanelHeight = 185, .buttonRows = {0, 1, 3}, .newEditor = NewXianluEditor};

// An empty cell, as beside the meals standard, leaves that half of the row blank.
inline constexpr FormRow XianluEditRows[] = {
    {{"线路区域", E::Combo("Quyv", "@Quyv")}, {"线路名称", E::Edit("MingCheng")}},
    {{"始发地", E::Combo("ShiFaDi", "@ShiFaDi")}, {"目的地", E::Combo("MuDiDi", "@MuDiDi")}},
    {{"往返交通", E::Combo("JiaoTong", "@JiaoTong")}, {"行程天数", E::Int("TianShu")}},
    {{"食宿标准", E::Combo("ShiShu", "@ShiShu")}, {}},
    {{"线路等级", E::Combo("DenJi", "@DenJi")}, {"线路类型", E::Combo("LieXin", "@LieXin")}},
    {{"成人报价", E::Int("ChengRenJia")}, {"儿童报价", E::Int("ErTongJia")}},
};
// Each page pairs a caption with the memo field it edits, RiCheng and ShuoMing.
inline constexpr MemoPage XianluPages[] = {{"行程安排", "RiCheng"}, {"其他备注", "ShuoMing"}};

// requiredField names the field a save needs, here MingCheng, and requiredMessage gives the text
// for its absence; the window title joins titlePrefix and the MingCheng value.
inline const EditScreenDef XianluEdit{
    .caption = "线路", .kind = XianLuKind, .record = RecordTypeOf<RXianLu>, .titlePrefix = "线路:",
    .titleField = "MingCheng", .saveRight = 2, .deleteRight = 1, .requiredField = "MingCheng",
    .requiredMessage = "名称必须填写", .nameControl = "MingCheng", .prints = true, .rows = XianluEditRows,
    .pages = XianluPages, .findList = XianluListClass, .size = {712, 623}};

class TXianluEditFrm : public TEditFrm {
    Q_OBJECT
public:
    explicit TXianluEditFrm(QWidget *parent = nullptr) : TEditFrm(XianluEdit, parent) { setObjectName(QStringLiteral("XianluEditFrm")); }
};

class TXianluList_Frm : public TListFrm {
    Q_OBJECT
public:
    explicit TXianluList_Frm(QWidget *parent = nullptr) : TListFrm(XianluList, parent) {}
};

// Opens showing every route.
class TXianluListFrm : public TXianluList_Frm {
    Q_OBJECT
public:
    explicit TXianluListFrm(QWidget *parent = nullptr);
};
