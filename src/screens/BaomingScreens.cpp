/*
 * Ties the sign-up screens to the tour group picker. The edit screen keeps the picked group's Id
 * in ChosenGroupId beside the record: it takes the Id from TuanduiId on fill and writes it back on
 * read. The group's number, route and departure are shown in read-only fields. Both "新建" paths and
 * the "..." button go through PickGroup, with a callback that either moves the shown sign-up to
 * the group or starts a new one for it. Saving is refused unless the Id names a group found in the
 * group table.
 */
#include "screens/BaomingScreens.h"
#include "screens/TuanduiPick.h"
#include "platform/qnLib.h"
#include "ui/Guard.h"
#include "ui/qnDBGrids.h"
#include "ui/qnCtrls.h"
#include <QAction>
#include <QMenu>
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
    // The Id is held outside the form's controls, so it is copied here after the base fill and
    // written back in ReadControls.
    ChosenGroupId = r.Get(QStringLiteral("TuanduiId")).toInt();
}

void TBaomingEditFrm::ReadControls(TRecord &r)
{
    TEditFrm::ReadControls(r);
    r.Set(QStringLiteral("TuanduiId"), ChosenGroupId);
}

bool TBaomingEditFrm::ReadyToSave(const TRecord &r)
{
    QWidget *button = Form.Get<QPushButton>("Button1");
    // An Id of 0 or below means no group was picked. Both refusals pass the "..." button to
    // Notify, because that button is the only way to change the group.
    if (ChosenGroupId <= 0) {
        Notify(QStringLiteral("请选择参加团队"), false, button);
        return false;
    }
    // A stored Id alone is not enough, since the group may have been deleted after it was picked
    // or loaded. The group is therefore looked up again before the base checks run.
    TRecord group(TuanDuiKind, RecordTypeOf<RTuanDui>);
    if (!TScreenSet::Seek(ChosenGroupId, 0, group)) {
        Notify(QString::fromUtf8(BaomingGroup.missingMessage), false, button);
        return false;
    }
    return TEditFrm::ReadyToSave(r);
}

int TBaomingEditFrm::SetGroup(const RTuanDui &group)
{
    ChosenGroupId = group.Id;
    PutField("TuanduiHao", group.TuanDuiBianHao);
    PutField("TuanduiXianlu", group.XianluMingCheng);
    PutField("TuanduiChufa", group.ChuTuanShiJian);
    // Answers Accepted so that the method can serve as a picker callback's result.
    return QDialog::Accepted;
}

int TBaomingEditFrm::NewForGroup(const RTuanDui &group)
{
    // Filling the fresh record sets ChosenGroupId from its TuanduiId, so SetGroup runs last and
    // overwrites it with the picked group.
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
    // A value-initialised group clears the group fields, so a group must still be picked through
    // "..." before the sign-up can be saved.
    NewForGroup(RTuanDui{});
    // The group is the first thing to give: Enter or the space bar opens the picker.
    Form.Get<QPushButton>("Button1")->setFocus();
}

TBaomingList_Frm::TBaomingList_Frm(QWidget *parent) : TListFrm(BaomingList, parent)
{
    OrphanAction1 = new QAction(QStringLiteral("无团队的报名"), this);
    OrphanAction1->setObjectName(QStringLiteral("OrphanAction1"));
    connect(OrphanAction1, &QAction::triggered, this, Guard(this, [this] { OrphanAction1Execute(); }));
    // In the grid's menu (also under "功能▼") after its own commands, and in "视图(&V)".
    Grid()->PopupMenuQn()->AddSeparator();
    Grid()->PopupMenuQn()->AddAction(OrphanAction1);
    miView1->addSeparator();
    miView1->addAction(OrphanAction1);
}

void TBaomingList_Frm::OrphanAction1Execute()
{
    // Replaces the list's current result with the orphan search. When every sign-up still has its
    // group, the grid is left empty and a message says so.
    QuerySet()->Open(QString::fromUtf8(BaomingOrphanSearch));
    if (QuerySet()->Query()->IsEmpty())
        ShowInfo(QStringLiteral("没有所属团队已不存在的报名."));
}

void TBaomingList_Frm::NewAction1Execute()
{
    PickGroup(
        [this](const RTuanDui &g) {
            // The editor is created inside the callback and registered in the navigation list only
            // after the new sign-up is set up. The cast relies on OpenEditor producing the screen
            // that NewBaomingEditor builds.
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
    // Runs the search with the empty criteria as soon as the screen is built.
    Button1->click();
}
