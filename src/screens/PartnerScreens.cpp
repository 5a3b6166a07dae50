/*
 * Builds the partner agency and franchisee editors and list classes named in the screen tables,
 * and the named list screens, which search once when they are made.
 */
#include "screens/PartnerScreens.h"
#include <QPushButton>

TEditFrm *NewLvXingSheEditor(QWidget *)
{
    return new TLvXingSheEditFrm();
}

TEditFrm *NewJiaMengEditor(QWidget *)
{
    return new TJiaMengEditFrm();
}

const TFormClass *LvXingSheListClass()
{
    return FormClassOf<TLvXingSheListFrm>();
}

const TFormClass *JiaMengListClass()
{
    return FormClassOf<TJiaMengListFrm>();
}

TLvXingSheListFrm::TLvXingSheListFrm(QWidget *parent) : TLvXingSheList_Frm(parent)
{
    setObjectName(QStringLiteral("LvXingSheListFrm"));
    setWindowTitle(QStringLiteral("旅行社"));
    // Clicking "查询" at construction runs the search with the empty criteria, so the screen opens
    // with results.
    Button1->click();
}

TJiaMengListFrm::TJiaMengListFrm(QWidget *parent) : TJiaMengList_Frm(parent)
{
    setObjectName(QStringLiteral("JiaMengListFrm"));
    Button1->click();
}
