/*
 * Shows every tour group in a modal grid and hands the chosen row to a caller's handler. The
 * handler's return value decides whether the picker closes and with what result.
 */
#include "screens/TuanduiPick.h"
#include "platform/Modal.h"
#include "ui/Guard.h"
#include "ui/qnDBGrids.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TTuanduiPickFrm::TTuanduiPickFrm(QWidget *parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("TuanduiPickFrm"));
    setWindowTitle(QStringLiteral("选择团队"));
    SetPosition(TPosition::poDefault);
    resize(700, 500);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_querySet = std::make_unique<TTuanDuiSet>();
    Grid = new TqnGridcx(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    column->addWidget(Grid, 1);
    Grid->SetTag(3);
    Grid->SetDataSet(m_querySet->Query());
    Grid->LoadLayout(3);
    Grid->SetIndicatorVisible(true);
    // A double-click goes through the same check as "确定", so it does nothing while that button is
    // disabled.
    Grid->OnDblClick = [this](QObject *) { Guarded(this, [this] { btnOk1Click(); }); };

    BtmPanel1 = new QWidget(this);
    BtmPanel1->setObjectName(QStringLiteral("BtmPanel1"));
    BtmPanel1->setFixedHeight(38);
    auto *row = new QHBoxLayout(BtmPanel1);
    row->setContentsMargins(8, 6, 8, 6);
    row->addStretch(1);
    btnOk1 = new QPushButton(QStringLiteral("确定"), BtmPanel1);
    btnOk1->setObjectName(QStringLiteral("btnOk1"));
    btnOk1->setFixedSize(75, 25);
    Button2 = new QPushButton(QStringLiteral("取消"), BtmPanel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedSize(75, 25);
    row->addWidget(btnOk1);
    row->addWidget(Button2);
    column->addWidget(BtmPanel1);
    connect(btnOk1, &QPushButton::clicked, this, Guard(this, [this] { btnOk1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guard(this, [this] { reject(); }));

    m_where = std::make_unique<TTuanDuiWhere>();
    // Searching with default criteria at the end fills the grid before the picker is shown.
    m_querySet->Search(*m_where);
}

TTuanduiPickFrm::~TTuanduiPickFrm()
{
    // The grid lets go of the result before the result goes.
    delete Grid;
}

void TTuanduiPickFrm::btnOk1Click()
{
    const TDataSet *ds = m_querySet->Query();
    // Nothing happens while OK is disabled, with no handler, or with no current row.
    if (!btnOk1->isEnabled() || !OnPicked || !ds->Active() || ds->IsEmpty())
        return;
    RTuanDui group;
    m_querySet->GetCurrent(group);
    // A result of 0 keeps the picker open. For example, QDialog::Accepted (1) closes it, and
    // PickGroup then returns true.
    if (const int result = OnPicked(group))
        done(result);
}

bool PickGroup(std::function<int(const RTuanDui &)> onPicked, QWidget *)
{
    // The picker is made on the stack with no parent; the target argument is not used.
    TTuanduiPickFrm picker;
    picker.btnOk1->setEnabled(bool(onPicked));
    picker.OnPicked = std::move(onPicked);
    return Modal::Exec(&picker) == QDialog::Accepted;
}
