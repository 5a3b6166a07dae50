/*
 * Builds the consultation and complaint screens. Factory functions give the screen tables a new
 * editor or a list's class. The add screens turn an edit screen into a stand-alone entry form, and
 * the full lists search as soon as they open.
 */
#include "screens/ContactScreens.h"
#include <QPushButton>

TEditFrm *NewYoukeZixunEditor(QWidget *)
{
    return new TYoukeZixunEditFrm();
}

TEditFrm *NewTousuEditor(QWidget *)
{
    return new TTousuEditFrm();
}

const TFormClass *YoukeZixunListClass()
{
    return FormClassOf<TYoukeZixunListFrm>();
}

const TFormClass *TousuListClass()
{
    return FormClassOf<TTousuListFrm>();
}

TYoukeZixunEditFrm::TYoukeZixunEditFrm(QWidget *parent) : TEditFrm(YoukeZixunEdit, parent)
{
    setObjectName(QStringLiteral("YoukeZixunEditFrm"));
}

void TYoukeZixunEditFrm::NewAction1Execute()
{
    TEditFrm::NewAction1Execute();
    // The control may be absent from the form, so focus is set only when it is found.
    if (QWidget *w = Control(QStringLiteral("ChenHu")))
        w->setFocus();
}

TYoukeZixunAddFrm::TYoukeZixunAddFrm(QWidget *parent) : TYoukeZixunEditFrm(parent)
{
    setObjectName(QStringLiteral("YoukeZixunAddFrm"));
    // Switching to its own operations and clearing the form both come before NewAction1Execute, so
    // the new record starts on an empty form with the cursor in 称呼.
    UseOwnOperations();
    ClearToEmpty();
    NewAction1Execute();
}

TTousuAddFrm::TTousuAddFrm(QWidget *parent) : TTousuEditFrm(parent)
{
    setObjectName(QStringLiteral("TousuAddFrm"));
    UseOwnOperations();
    ClearToEmpty();
    NewAction1Execute();
}

TYoukeZixunListFrm::TYoukeZixunListFrm(QWidget *parent) : TYoukeZixunList_Frm(parent)
{
    setObjectName(QStringLiteral("YoukeZixunListFrm"));
    Button1->click();
}

TTousuListFrm::TTousuListFrm(QWidget *parent) : TTousuList_Frm(parent)
{
    setObjectName(QStringLiteral("TousuListFrm"));
    Button1->click();
}
