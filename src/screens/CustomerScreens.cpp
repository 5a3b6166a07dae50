/*
 * Supplies the customer screens' factories and constructors. The full lists run their search on
 * opening, while the birthday reminder only sets its title and waits for ShowGerenKeHuBirthdays to
 * search it.
 */
#include "screens/CustomerScreens.h"
#include <QPushButton>

TEditFrm *NewGerenKeHuEditor(QWidget *)
{
    return new TGerenKeHuEditFrm();
}

TEditFrm *NewDanWeiKeHuEditor(QWidget *)
{
    return new TDanWeiKeHuEditFrm();
}

const TFormClass *GerenKeHuListClass()
{
    return FormClassOf<TGerenKeHuListFrm>();
}

const TFormClass *DanWeiKeHuListClass()
{
    return FormClassOf<TDanWeiKeHuListFrm>();
}

TGerenKeHuListFrm::TGerenKeHuListFrm(QWidget *parent) : TGerenKeHuList_Frm(parent)
{
    setObjectName(QStringLiteral("GerenKeHuListFrm"));
    setWindowTitle(QStringLiteral("个人客户"));
    Button1->click();
}

TGerenKeHuBirthdayHintFrm::TGerenKeHuBirthdayHintFrm(QWidget *parent) : TGerenKeHuList_Frm(parent)
{
    setObjectName(QStringLiteral("GerenKeHuBirthdayHintFrm"));
    setWindowTitle(QStringLiteral("客户生日"));
}

TDanWeiKeHuListFrm::TDanWeiKeHuListFrm(QWidget *parent) : TDanWeiKeHuList_Frm(parent)
{
    setObjectName(QStringLiteral("DanWeiKeHuListFrm"));
    // Unlike the individual customer list, this constructor sets no window title.
    Button1->click();
}
