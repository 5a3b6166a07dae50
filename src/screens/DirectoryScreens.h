/*
 * Each screen is declared as data: a criteria array of FormRow, a ListScreenDef with caption, kind
 * and numeric keys, and an EditPanelDef that refers back to that list definition and names the
 * record type, the nine panel cells and the field to focus. Two classes then bind the data: the
 * X_Frm class hands the EditPanelDef to TEditPanelListFrm, and the XFrm class adds the constructor
 * from DirectoryScreens.cpp. Every definition is an inline object with static storage, as the
 * references in EditPanelDef and in TEditPanelListFrm::m_panel require, since the screen keeps its
 * definition by reference for its whole life.
 */
#pragma once
// The twelve timetable and directory list screens, each a row of data for the one
// list screen with an edit panel (EditPanelList.h): its criteria, list values and the
// panel's three rows of label: control (field).
#include "bizobjs/Directories.h"
#include "bizobjs/Timetables.h"
#include "screens/EditPanelList.h"

// Criteria rows: each row puts a label and a Q::Edit bound to a record field in its left cell and
// leaves the right cell empty. Every criteria array here has three rows.
inline constexpr FormRow HuoCheFindRows[] = {
    {{"车次", Q::Edit("CheChi")}, {}},
    {{"始发站", Q::Edit("ShiFaZhan")}, {}},
    {{"抵达站", Q::Edit("DiDaZhan")}, {}},
};
// Across the twelve definitions the three numbers grow by one per screen: layoutKey runs from 7 to
// 18, reportGroup is always layoutKey + 5 and deleteRight is always layoutKey + 4, so here they
// are 7, 12 and 11. buttonRows is {0, 1, 2} on every screen.
inline const ListScreenDef HuoCheList{
    .caption = "火车时刻表", .kind = HuoCheKind, .layoutKey = 7, .reportGroup = 12, .deleteRight = 11,
    .criteria = HuoCheFindRows, .buttonRows = {0, 1, 2}};
// rows[r][c] is row r, column c. TEditPanelListFrm builds column c from rows[0][c], rows[1][c] and
// rows[2][c], so 车次, 距离 and 过夜数 stack in the first column, while tabbing runs along each row
// before moving down. RecordTypeOf<RHuoChe> is the type that New, Edit and Save build their
// TRecord with. focusField must name one of these fields, or New opens the panel with nothing
// focused.
inline const EditPanelDef HuoChePanel{
    .list = HuoCheList, .record = RecordTypeOf<RHuoChe>,
    .rows = {
        {{"车次", P::Edit("CheChi")}, {"始发站", P::Edit("ShiFaZhan")}, {"抵达站", P::Edit("DiDaZhan")}},
        {{"距离", P::Edit("JuLi")}, {"始发时间", P::Time("ShiFaShiJian")}, {"抵达时间", P::Time("DiDaShiJian")}},
        {{"过夜数", P::Int("GuoYeShu")}, {"空调", P::Combo("KongTiao", "@KongTiao")}, {"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "CheChi"};

// Binds HuoChePanel to the generic panel screen and adds no behaviour of its own.
class THuoCheList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit THuoCheList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(HuoChePanel, parent) {}
};
// The screen that is actually created; its constructor sets the object name and performs the first
// click of Button1.
class THuoCheListFrm : public THuoCheList_Frm {
    Q_OBJECT
public:
    explicit THuoCheListFrm(QWidget *parent = nullptr);
};

// Only two criteria here; the third row is all empty, which keeps the array at three rows.
inline constexpr FormRow QiCheFindRows[] = {
    {{"始发站", Q::Edit("ShiFaZhan")}, {}},
    {{"抵达站", Q::Edit("DiDaZhan")}, {}},
    {},
};
inline const ListScreenDef QiCheList{
    .caption = "汽车时刻表", .kind = QiCheKind, .layoutKey = 8, .reportGroup = 13, .deleteRight = 12,
    .criteria = QiCheFindRows, .buttonRows = {0, 1, 2}};
// The third row fills only column one, so columns two and three get a default PanelCell there,
// with a null label and an empty control. The tab-order pass skips such a cell because its field
// is null.
inline const EditPanelDef QiChePanel{
    .list = QiCheList, .record = RecordTypeOf<RQiChe>,
    .rows = {
        {{"始发站", P::Edit("ShiFaZhan")}, {"抵达站", P::Edit("DiDaZhan")}, {"距离", P::Edit("JuLi")}},
        {{"始发时间", P::Time("ShiFaShiJian")}, {"抵达时间", P::Time("DiDaShiJian")}, {"空调", P::Combo("KongTiao", "@KongTiao")}},
        {{"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "ShiFaZhan"};

class TQiCheList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TQiCheList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(QiChePanel, parent) {}
};
class TQiCheListFrm : public TQiCheList_Frm {
    Q_OBJECT
public:
    explicit TQiCheListFrm(QWidget *parent = nullptr);
};

// Same shape as HuoCheFindRows, with ChuanChi in the first row.
inline constexpr FormRow LunChuanFindRows[] = {
    {{"船次", Q::Edit("ChuanChi")}, {}},
    {{"始发站", Q::Edit("ShiFazhan")}, {}},
    {{"抵达站", Q::Edit("DiDaZhan")}, {}},
};
inline const ListScreenDef LunChuanList{
    .caption = "轮船时刻表", .kind = LunChuanKind, .layoutKey = 9, .reportGroup = 14, .deleteRight = 13,
    .criteria = LunChuanFindRows, .buttonRows = {0, 1, 2}};
// Row three has a single cell, as in QiChePanel; 等级 is the only combo box.
inline const EditPanelDef LunChuanPanel{
    .list = LunChuanList, .record = RecordTypeOf<RLunChuan>,
    .rows = {
        {{"船次", P::Edit("ChuanChi")}, {"始发站", P::Edit("ShiFaZhan")}, {"抵达站", P::Edit("DiDaZhan")}},
        {{"等级", P::Combo("DenJi", "@DenJi")}, {"始发时间", P::Time("ShiFaShiJian")}, {"抵达时间", P::Time("DiDaShiJian")}},
        {{"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "ChuanChi"};

class TLunChuanList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TLunChuanList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(LunChuanPanel, parent) {}
};
class TLunChuanListFrm : public TLunChuanList_Frm {
    Q_OBJECT
public:
    explicit TLunChuanListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow FeijiFindRows[] = {
    {{"航班号", Q::Edit("HangBanHao")}, {}},
    {{"始发站", Q::Edit("ShiFaZhan")}, {}},
    {{"抵达站", Q::Edit("DiDaZhan")}, {}},
};
inline const ListScreenDef FeijiList{
    .caption = "飞机时刻表", .kind = FeiJiKind, .layoutKey = 10, .reportGroup = 15, .deleteRight = 14,
    .criteria = FeijiFindRows, .buttonRows = {0, 1, 2}};
// All nine cells are filled, so tabbing visits 航班号, 始发站, 抵达站, 机型 and so on row by row, ending at
// 说明 before 保存 and 放弃.
inline const EditPanelDef FeijiPanel{
    .list = FeijiList, .record = RecordTypeOf<RFeiJi>,
    .rows = {
        {{"航班号", P::Edit("HangBanHao")}, {"始发站", P::Edit("ShiFaZhan")}, {"抵达站", P::Edit("DiDaZhan")}},
        {{"机型", P::Combo("JiXing", "@JiXing")}, {"始发时间", P::Time("ShiFaShiJian")}, {"抵达时间", P::Time("DiDaShiJian")}},
        {{"舫空公司", P::Combo("HangKongGongSi", "@HangKongGongSi")}, {"班期", P::Combo("BanQi", "@BanQi")}, {"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "HangBanHao"};

class TFeijiList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TFeijiList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(FeijiPanel, parent) {}
};
class TFeijiListFrm : public TFeijiList_Frm {
    Q_OBJECT
public:
    explicit TFeijiListFrm(QWidget *parent = nullptr);
};

// Two criteria plus an empty third row, the pattern every directory screen below follows.
inline constexpr FormRow JingdianFindRows[] = {
    {{"景点名称", Q::Edit("JingDianMingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef JingdianList{
    .caption = "景点列表", .kind = JingDianKind, .layoutKey = 11, .reportGroup = 16, .deleteRight = 15,
    .criteria = JingdianFindRows, .buttonRows = {0, 1, 2}};
// No row uses a third column, so column three is built from three empty cells.
inline const EditPanelDef JingdianPanel{
    .list = JingdianList, .record = RecordTypeOf<RJingDian>,
    .rows = {
        {{"景点名称", P::Edit("JingDianMingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("LianXiDianHua")}},
        {{"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "JingDianMingChen"};

class TJingdianList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TJingdianList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(JingdianPanel, parent) {}
};
class TJingdianListFrm : public TJingdianList_Frm {
    Q_OBJECT
public:
    explicit TJingdianListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow JiudianFindRows[] = {
    {{"酒店名称", Q::Edit("JiuDianMingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef JiudianList{
    .caption = "酒店列表", .kind = JiuDianKind, .layoutKey = 12, .reportGroup = 17, .deleteRight = 16,
    .criteria = JiudianFindRows, .buttonRows = {0, 1, 2}};
// 星级 is bound to the DenJi field, the same field name 等级 uses in LunChuanPanel.
inline const EditPanelDef JiudianPanel{
    .list = JiudianList, .record = RecordTypeOf<RJiuDian>,
    .rows = {
        {{"酒店名称", P::Edit("JiuDianMingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}, {"地址", P::Edit("DiZhi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("LianXiDianHua")}, {"星级", P::Combo("DenJi", "@DenJi")}},
        {{"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "JiuDianMingChen"};

class TJiudianList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TJiudianList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(JiudianPanel, parent) {}
};
class TJiudianListFrm : public TJiudianList_Frm {
    Q_OBJECT
public:
    explicit TJiudianListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow CanyinFindRows[] = {
    {{"场所名称", Q::Edit("MingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef CanyinList{
    .caption = "特色餐饮", .kind = CanYinKind, .layoutKey = 13, .reportGroup = 18, .deleteRight = 17,
    .criteria = CanyinFindRows, .buttonRows = {0, 1, 2}};
// 联系电话 is bound to DianHua here, while JingdianPanel and JiudianPanel bind it to LianXiDianHua.
inline const EditPanelDef CanyinPanel{
    .list = CanyinList, .record = RecordTypeOf<RCanYin>,
    .rows = {
        {{"场所名称", P::Edit("MingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}, {"地址", P::Edit("DiZhi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("DianHua")}},
        {{"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "MingChen"};

class TCanyinList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TCanyinList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(CanyinPanel, parent) {}
};
class TCanyinListFrm : public TCanyinList_Frm {
    Q_OBJECT
public:
    explicit TCanyinListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow GuowuFindRows[] = {
    {{"场所名称", Q::Edit("MingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef GuowuList{
    .caption = "购物场所", .kind = GuoWuKind, .layoutKey = 14, .reportGroup = 19, .deleteRight = 18,
    .criteria = GuowuFindRows, .buttonRows = {0, 1, 2}};
// Cell for cell the same layout as CanyinPanel; only the list definition and the record type
// differ.
inline const EditPanelDef GuowuPanel{
    .list = GuowuList, .record = RecordTypeOf<RGuoWu>,
    .rows = {
        {{"场所名称", P::Edit("MingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}, {"地址", P::Edit("DiZhi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("DianHua")}},
        {{"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "MingChen"};

class TGuowuList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TGuowuList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(GuowuPanel, parent) {}
};
class TGuowuListFrm : public TGuowuList_Frm {
    Q_OBJECT
public:
    explicit TGuowuListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow DingpiaoFindRows[] = {
    {{"名称", Q::Edit("MingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef DingpiaoList{
    .caption = "各订票点", .kind = DingPiaoKind, .layoutKey = 15, .reportGroup = 20, .deleteRight = 19,
    .criteria = DingpiaoFindRows, .buttonRows = {0, 1, 2}};
// Row three fills columns one and two with Email and 说明, so column three ends with 传真 followed by
// an empty cell.
inline const EditPanelDef DingpiaoPanel{
    .list = DingpiaoList, .record = RecordTypeOf<RDingPiao>,
    .rows = {
        {{"名称", P::Edit("MingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}, {"地址", P::Edit("DiZhi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("DianHua")}, {"传真", P::Edit("ChuanZhen")}},
        {{"Email", P::Edit("Email")}, {"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "MingChen"};

class TDingpiaoList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TDingpiaoList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(DingpiaoPanel, parent) {}
};
class TDingpiaoListFrm : public TDingpiaoList_Frm {
    Q_OBJECT
public:
    explicit TDingpiaoListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow QianzhengFindRows[] = {
    {{"名称", Q::Edit("MingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef QianzhengList{
    .caption = "签证公司", .kind = QianZhengKind, .layoutKey = 16, .reportGroup = 21, .deleteRight = 20,
    .criteria = QianzhengFindRows, .buttonRows = {0, 1, 2}};
// Same cells as DingpiaoPanel; only the list definition and the record type differ.
inline const EditPanelDef QianzhengPanel{
    .list = QianzhengList, .record = RecordTypeOf<RQianZheng>,
    .rows = {
        {{"名称", P::Edit("MingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}, {"地址", P::Edit("DiZhi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("DianHua")}, {"传真", P::Edit("ChuanZhen")}},
        {{"Email", P::Edit("Email")}, {"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "MingChen"};

class TQianzhengList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TQianzhengList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(QianzhengPanel, parent) {}
};
class TQianzhengListFrm : public TQianzhengList_Frm {
    Q_OBJECT
public:
    explicit TQianzhengListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow DaoyouFindRows[] = {
    {{"名称", Q::Edit("MingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef DaoyouList{
    .caption = "导游公司", .kind = DaoYouKind, .layoutKey = 17, .reportGroup = 22, .deleteRight = 21,
    .criteria = DaoyouFindRows, .buttonRows = {0, 1, 2}};
// Same cells as DingpiaoPanel, bound to the DaoYou record type.
inline const EditPanelDef DaoyouPanel{
    .list = DaoyouList, .record = RecordTypeOf<RDaoYou>,
    .rows = {
        {{"名称", P::Edit("MingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}, {"地址", P::Edit("DiZhi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("DianHua")}, {"传真", P::Edit("ChuanZhen")}},
        {{"Email", P::Edit("Email")}, {"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "MingChen"};

class TDaoyouList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TDaoyouList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(DaoyouPanel, parent) {}
};
class TDaoyouListFrm : public TDaoyouList_Frm {
    Q_OBJECT
public:
    explicit TDaoyouListFrm(QWidget *parent = nullptr);
};

inline constexpr FormRow CheduiFindRows[] = {
    {{"名称", Q::Edit("MingChen")}, {}},
    {{"所在城市", Q::Edit("ChengShi")}, {}},
    {},
};
inline const ListScreenDef CheduiList{
    .caption = "旅游车队", .kind = CheDuiKind, .layoutKey = 18, .reportGroup = 23, .deleteRight = 22,
    .criteria = CheduiFindRows, .buttonRows = {0, 1, 2}};
// Same cells as DingpiaoPanel, bound to the CheDui record type.
inline const EditPanelDef CheduiPanel{
    .list = CheduiList, .record = RecordTypeOf<RCheDui>,
    .rows = {
        {{"名称", P::Edit("MingChen")}, {"城市", P::Combo("ChengShi", "@ChengShi")}, {"地址", P::Edit("DiZhi")}},
        {{"联系人", P::Edit("LianXiRen")}, {"联系电话", P::Edit("DianHua")}, {"传真", P::Edit("ChuanZhen")}},
        {{"Email", P::Edit("Email")}, {"说明", P::Edit("ShuoMing")}},
    },
    .focusField = "MingChen"};

class TCheduiList_Frm : public TEditPanelListFrm {
    Q_OBJECT
public:
    explicit TCheduiList_Frm(QWidget *parent = nullptr) : TEditPanelListFrm(CheduiPanel, parent) {}
};
// Like the other XFrm classes, it declares only the constructor that names the widget and clicks
// Button1.
class TCheduiListFrm : public TCheduiList_Frm {
    Q_OBJECT
public:
    explicit TCheduiListFrm(QWidget *parent = nullptr);
};

