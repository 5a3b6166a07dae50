/*
 * Supplies the constructors of the twelve most-derived list screens. Each gives the widget its own
 * object name and then clicks Button1 once, so every screen opens in the state that button
 * produces.
 */
#include "screens/DirectoryScreens.h"
#include <QPushButton>

THuoCheListFrm::THuoCheListFrm(QWidget *parent) : THuoCheList_Frm(parent)
{
    setObjectName(QStringLiteral("HuoCheListFrm"));
    // The click happens here rather than in a base constructor because by now the object is a
    // THuoCheListFrm. Any virtual handler the click reaches therefore resolves to its override,
    // such as TEditPanelListFrm::Button1Click, which also hides the edit panel. The same holds for
    // the eleven constructors below.
    Button1->click();
}

TQiCheListFrm::TQiCheListFrm(QWidget *parent) : TQiCheList_Frm(parent)
{
    setObjectName(QStringLiteral("QiCheListFrm"));
    Button1->click();
}

TLunChuanListFrm::TLunChuanListFrm(QWidget *parent) : TLunChuanList_Frm(parent)
{
    setObjectName(QStringLiteral("LunChuanListFrm"));
    Button1->click();
}

TFeijiListFrm::TFeijiListFrm(QWidget *parent) : TFeijiList_Frm(parent)
{
    setObjectName(QStringLiteral("FeijiListFrm"));
    Button1->click();
}

TJingdianListFrm::TJingdianListFrm(QWidget *parent) : TJingdianList_Frm(parent)
{
    setObjectName(QStringLiteral("JingdianListFrm"));
    Button1->click();
}

TJiudianListFrm::TJiudianListFrm(QWidget *parent) : TJiudianList_Frm(parent)
{
    setObjectName(QStringLiteral("JiudianListFrm"));
    Button1->click();
}

TCanyinListFrm::TCanyinListFrm(QWidget *parent) : TCanyinList_Frm(parent)
{
    setObjectName(QStringLiteral("CanyinListFrm"));
    Button1->click();
}

TGuowuListFrm::TGuowuListFrm(QWidget *parent) : TGuowuList_Frm(parent)
{
    setObjectName(QStringLiteral("GuowuListFrm"));
    Button1->click();
}

TDingpiaoListFrm::TDingpiaoListFrm(QWidget *parent) : TDingpiaoList_Frm(parent)
{
    setObjectName(QStringLiteral("DingpiaoListFrm"));
    Button1->click();
}

TQianzhengListFrm::TQianzhengListFrm(QWidget *parent) : TQianzhengList_Frm(parent)
{
    setObjectName(QStringLiteral("QianzhengListFrm"));
    Button1->click();
}

TDaoyouListFrm::TDaoyouListFrm(QWidget *parent) : TDaoyouList_Frm(parent)
{
    setObjectName(QStringLiteral("DaoyouListFrm"));
    Button1->click();
}

TCheduiListFrm::TCheduiListFrm(QWidget *parent) : TCheduiList_Frm(parent)
{
    setObjectName(QStringLiteral("CheduiListFrm"));
    Button1->click();
}
