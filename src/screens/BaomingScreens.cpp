#include "screens/BaomingScreens.h"
#include "screens/TuanduiPick.h"
#include "ui/Guard.h"
#include <QDialog>
#include <QPushButton>

TEditFrm *NewBaomingEditor(QWidget *)
{
    return new TBaomingEditFrm();
}

const TFormClass *BaomingListClass()
{
    return FormClassOf<TBaomingListFrm>();
}

TBaomingEditFrm::TBaomingEditFrm(QWidget *parent) : TEditFrm(BaomingEdit, parent)
{
    setObjectName(QStringLiteral("BaomingEditFrm"));
    connect(Form.Get<QPushButton>("Button1"), &QPushButton::clicked, this, Guard(this, [this] { Button1Click(); }));
}

void TBaomingEditFrm::FillControls(const TRecord &r)
{
    TEditFrm::FillControls(r);
    ChosenGroupId = r.Get(QStringLiteral("TuanduiId")).toInt();
}

void TBaomingEditFrm::ReadControls(TRecord &r)
{
    TEditFrm::ReadControls(r);
    r.Set(QStringLiteral("TuanduiId"), ChosenGroupId);
}

int TBaomingEditFrm::SetGroup(const RTuanDui &group)
{
    ChosenGroupId = group.Id;
    PutField("TuanduiHao", group.TuanDuiBianHao);
    PutField("TuanduiXianlu", group.XianluMingCheng);
    PutField("TuanduiChufa", group.ChuTuanShiJian);
    return QDialog::Accepted;
}

int TBaomingEditFrm::NewForGroup(const RTuanDui &group)
{
    TRecord r = NewRecord();
    FillControls(r);
    SetInputLocked(false);
    SetModified(true);
    return SetGroup(group);
}

void TBaomingEditFrm::NewAction1Execute()
{
    PickGroup([this](const RTuanDui &g) { return NewForGroup(g); }, this);
}

void TBaomingEditFrm::Button1Click()
{
    PickGroup([this](const RTuanDui &g) { return SetGroup(g); }, this);
}

TBaomingAddFrm::TBaomingAddFrm(QWidget *parent) : TBaomingEditFrm(parent)
{
    setObjectName(QStringLiteral("BaomingAddFrm"));
    UseOwnOperations();
    ClearToEmpty();
    NewForGroup(RTuanDui{});
}

void TBaomingList_Frm::NewAction1Execute()
{
    PickGroup(
        [this](const RTuanDui &g) {
            auto *e = static_cast<TBaomingEditFrm *>(OpenEditor());
            e->NewForGroup(g);
            AddToNavList(e);
            return int(QDialog::Accepted);
        },
        this);
}

TBaomingListFrm::TBaomingListFrm(QWidget *parent) : TBaomingList_Frm(parent)
{
    setObjectName(QStringLiteral("BaomingListFrm"));
    Button1->click();
}
