/*
 * Supplies the employee editor factory and list form class, the list frame that clicks Button1
 * when built, and the birthday reminder frame, which only renames and retitles the list.
 */
#include "screens/YuangongScreens.h"
#include <QPushButton>

TEditFrm *NewYuangongEditor(QWidget *)
{
    return new TYuangongEditFrm();
}

const TFormClass *YuangongListClass()
{
    return FormClassOf<TYuangongListFrm>();
}

TYuangongListFrm::TYuangongListFrm(QWidget *parent) : TYuangongList_Frm(parent)
{
    setObjectName(QStringLiteral("YuangongListFrm"));
    Button1->click();
}

TYuangongBirthdayHintFrm::TYuangongBirthdayHintFrm(QWidget *parent) : TYuangongList_Frm(parent)
{
    setObjectName(QStringLiteral("YuangongBirthdayHintFrm"));
    setWindowTitle(QStringLiteral("生日提醒"));
}
