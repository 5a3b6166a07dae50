/*
 * Supplies the route editor factory, the list form class and the route list frame, which clicks
 * Button1 as soon as it is built.
 */
#include "screens/XianluScreens.h"
#include <QPushButton>

TEditFrm *NewXianluEditor(QWidget *)
{
    return new TXianluEditFrm();
}

const TFormClass *XianluListClass()
{
    return FormClassOf<TXianluListFrm>();
}

TXianluListFrm::TXianluListFrm(QWidget *parent) : TXianluList_Frm(parent)
{
    setObjectName(QStringLiteral("XianluListFrm"));
    Button1->click();
}
