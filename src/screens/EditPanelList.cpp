/*
 * Builds the edit panel from three side-by-side forms, one per column of the definition's cells,
 * plus 保存, 放弃 and a hidden label holding the record Id. It inserts the panel into the list
 * screen's layout just after the criteria panel. While editing, the panel takes the criteria
 * panel's place: New clears a record into it, Edit loads the current row, 保存 reads it back and
 * saves through QuerySet(), and 放弃 or Button1 hides it again.
 */
#include "screens/EditPanelList.h"
#include "platform/Exceptions.h"
#include "platform/qnLib.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEditPanelListFrm::TEditPanelListFrm(const EditPanelDef &def, QWidget *parent)
    : TListFrm(def.list, parent), m_panel(def)
{
    EditPanel1 = new QWidget(this);
    EditPanel1->setObjectName(QStringLiteral("EditPanel1"));
    EditPanel1->setFixedHeight(109);
    auto *row = new QHBoxLayout(EditPanel1);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(0);
    // Three columns of the form builder side by side; tab order row by row.
    QList<QWidget *> order[3][3];
    for (int c = 0; c < 3; ++c) {
        // Each column form gets three rows with only the left cell set, so row r of every column
        // comes from rows[r].
        FormRow column[3];
        for (int r = 0; r < 3; ++r)
            column[r].left = FormCell(def.rows[r][c].label, def.rows[r][c].ctl);
        auto *panel = new QWidget(EditPanel1);
        panel->setObjectName(QStringLiteral("EditColumn%1").arg(c + 1));
        Columns[c] = BuildForm(panel, column, &def.list.kind);
        Columns[c].Grid->setColumnStretch(5, 0);
        // Only field-bound items are collected, each matched by field name to its cell; for
        // HuoChePanel the DiDaShiJian widget lands in order[1][2]. Labels and empty cells never
        // match.
        for (const TBuiltForm::Item &item : Columns[c].Items)
            for (int r = 0; r < 3; ++r)
                if (def.rows[r][c].ctl.field && item.Def.field == def.rows[r][c].ctl.field)
                    order[r][c] << item.Widget;
        row->addWidget(panel);
    }
    row->addStretch(1);
    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 8);
    buttons->addStretch(1);
    auto *pair = new QHBoxLayout;
    Button3 = new QPushButton(QStringLiteral("保存"), EditPanel1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("放弃"), EditPanel1);
    Button4->setObjectName(QStringLiteral("Button4"));
    for (QPushButton *b : {Button3, Button4}) {
        b->setFixedSize(75, 25);
        b->setAutoDefault(false);
        pair->addWidget(b);
    }
    buttons->addLayout(pair);
    row->addLayout(buttons);
    // The Id travels as text: it reads "0" until a record is loaded, and PanelToRecord converts it
    // back with toInt(), which yields 0 for text that is not a number.
    lblId1 = new QLabel(QStringLiteral("0"), EditPanel1);
    lblId1->setObjectName(QStringLiteral("lblId1"));
    lblId1->hide();

    QWidget *previous = nullptr;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (QWidget *w : order[r][c]) {
                if (previous)
                    setTabOrder(previous, w);
                previous = w;
            }
    // With no input controls at all, the two buttons stay out of the tab chain.
    if (previous) {
        setTabOrder(previous, Button3);
        setTabOrder(Button3, Button4);
    }

    // Between the criteria panel and the grid.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->insertWidget(column->indexOf(FindPanel1) + 1, EditPanel1);
    EditPanel1->hide();
    connect(Button3, &QPushButton::clicked, this, Guard(this, [this] { Button3Click(); }));
    // Ctrl+Enter in the panel saves, as on the edit screens.
    SetOkCommand(EditPanel1, Button3);
    connect(Button4, &QPushButton::clicked, this, Guard(this, [this] { Button4Click(); }));
}

QWidget *TEditPanelListFrm::PanelControl(const QString &field) const
{
    for (const TBuiltForm &c : Columns)
        if (QWidget *w = c.Control(field))
            return w;
    return nullptr;
}

bool TEditPanelListFrm::Editing() const
{
    // isHidden reflects only the panel's own show or hide, so this is true right after
    // ShowEditPanel(true) even while the screen itself is not yet visible.
    return !EditPanel1->isHidden();
}

void TEditPanelListFrm::ShowEditPanel(bool show)
{
    EditPanel1->setVisible(show);
    FindPanel1->setVisible(!show);
}

void TEditPanelListFrm::RecordToPanel(const TRecord &r)
{
    lblId1->setText(QString::number(r.Id()));
    for (const TBuiltForm &c : Columns)
        for (const TBuiltForm::Item &item : c.Items)
            if (item.Def.IsInput())
                PutValue(item, r.Get(QLatin1String(item.Def.field)));
}

void TEditPanelListFrm::PanelToRecord(TRecord &r) const
{
    r.Set(QStringLiteral("Id"), lblId1->text().toInt());
    // A number that is not whole stops the save with the edit's own message.
    for (const TBuiltForm &c : Columns)
        for (const TBuiltForm::Item &item : c.Items)
            if (item.Def.IsInput())
                r.Set(QLatin1String(item.Def.field), TakeValue(item));
}

void TEditPanelListFrm::NewAction1Execute()
{
    TRecord r(m_panel.list.kind, m_panel.record);
    r.Clear();
    RecordToPanel(r);
    ShowEditPanel(true);
    if (QWidget *w = PanelControl(QLatin1String(m_panel.focusField)))
        w->setFocus();
}

void TEditPanelListFrm::EditAction1Execute()
{
    ShowEditPanel(true);
    TRecord r(m_panel.list.kind, m_panel.record);
    QuerySet()->GetCurrent(r);
    RecordToPanel(r);
}

void TEditPanelListFrm::Button1Click()
{
    // The base query runs first and the panel is hidden after it, so querying again drops any edit
    // in progress.
    TListFrm::Button1Click();
    ShowEditPanel(false);
}

void TEditPanelListFrm::Button3Click()
{
    TRecord r(m_panel.list.kind, m_panel.record);
    try {
        PanelToRecord(r);
    } catch (const EConvertError &e) {
        // A number or a time that is none: nothing is saved, the panel stays to mend it.
        QList<TBuiltForm::Item> items;
        // Pooling the items of all three columns lets UnreadableInput search the whole panel.
        for (const TBuiltForm &c : Columns)
            items += c.Items;
        ShowInfo(e.Message() + QStringLiteral("\r\n信息没有保存."));
        if (QWidget *w = UnreadableInput(items))
            w->setFocus();
        return;
    }
    if (QuerySet()->SaveRecord(r))
        EditPanel1->hide();
    else
        ShowInfo(QStringLiteral("保存失败,没有返回成功提示."));
    // A successful save brings the criteria panel back. A failed save leaves the edit panel open
    // and the criteria panel hidden.
    FindPanel1->setVisible(EditPanel1->isHidden());
}

void TEditPanelListFrm::Button4Click()
{
    ShowEditPanel(false);
}
