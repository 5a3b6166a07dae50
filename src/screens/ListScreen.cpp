/*
 * Builds a list screen from a ListScreenDef. It has a toolbar, a criteria panel whose controls
 * edit the row of a criteria record, and a grid showing the result set of the search. 查询 hands the
 * criteria record to the result set's Search. New, edit and delete work on the grid's current row,
 * and new and edit open an edit screen whose record operations are bound to the same result set.
 * The screen keeps guarded pointers to those edit screens and deletes any still open when it goes.
 */
#include "screens/ListScreen.h"
#include "app/Pub.h"
#include "platform/Exceptions.h"
#include "platform/qnLib.h"
#include "reports/ProjRep.h"
#include "screens/ScreenToolBar.h"
#include "services/Operator.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include "ui/qnDBCtrls.h"
#include "ui/qnDBGrids.h"
#include <QAction>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString Utf8(const char *s)
{
    return QString::fromUtf8(s ? s : "");
}

QIcon Picture(int image)
{
    // With no PubFrm, or an index past the image list, the result is an empty icon.
    return PubFrm && image < PubFrm->ImageList16.size() ? QIcon(PubFrm->ImageList16[image]) : QIcon();
}
} // namespace

TListFrm::TListFrm(const ListScreenDef &def, QWidget *parent) : TBasicFrm(parent), m_def(def)
{
    setWindowTitle(Utf8(def.caption));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(48);
    column->addWidget(ToolBar1);
    NewAction1 = AddAction("NewAction1", "新建", 23, &TListFrm::NewAction1Execute);
    EditAction1 = AddAction("EditAction1", "修改", 21, &TListFrm::EditAction1Execute);
    DeleteAction1 = AddAction("DeleteAction1", "删除", 22, &TListFrm::DeleteAction1Execute);
    ToolBar1->addSeparator();
    RefreshAction1 = AddAction("RefreshAction1", "刷新", 18, &TListFrm::RefreshAction1Execute);
    ToolBar1->addSeparator();
    PopupMenu1 = new TqnPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu2 = new TqnPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto dropButton = [this](const char *name, const char *caption, int image, QMenu *menu) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setText(Utf8(caption));
        b->setIcon(Picture(image));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMenu(menu);
        // A click on the button itself drops the menu down, as its arrow does.
        b->setPopupMode(QToolButton::InstantPopup);
        b->setFixedSize(43, 35);
        // Like the toolbar's own buttons it takes no focus: an opened list has it in its
        // fields, not on "导出".
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton8 = dropButton("ToolButton8", "导出", 10, PopupMenu1);
    PrintAction1 = AddAction("PrintAction1", "打印", 20, &TListFrm::PrintAction1Execute);
    ToolButton17 = dropButton("ToolButton17", "设置", 6, PopupMenu2);
    ToolBar1->addSeparator();
    ExitAction1 = AddAction("ExitAction1", " 退出 ", 25, &TListFrm::ExitAction1Execute);
    ExitAction1->setIconText(QStringLiteral(" 退出 "));
    // This action has no handler and is taken off the toolbar as soon as it is made, so it appears
    // only in the 设置 menu (PopupMenu2) below.
    OptionAction1 = AddAction("OptionAction1", "选项", 10, nullptr);
    ToolBar1->removeAction(OptionAction1);

    // The criteria record, and the panel whose controls edit its row.
    m_where = std::make_unique<TEntityWhere>(def.kind);
    // BuildFindPanel binds each criteria control to m_where's data set, so m_where must already
    // exist.
    BuildFindPanel();
    column->addWidget(FindPanel1);

    m_querySet = std::make_unique<TScreenSet>(def.kind);
    m_grid = new TqnGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    column->addWidget(m_grid, 1);
    m_grid->SetTag(def.layoutKey);
    m_grid->SetDataSet(m_querySet->Query());
    m_grid->LoadLayout(def.layoutKey);

    TqnPopupMenu *popup = m_grid->PopupMenuQn();
    // These commands are added after a separator at the end of the grid's own popup menu. Each one
    // runs through Guarded, like the toolbar actions.
    popup->AddCommand(QStringLiteral("-"), true, {});
    popup->AddCommand(QStringLiteral("删除..."), true, [this] { Guarded(this, [this] { DeleteAction1Execute(); }); });
    popup->AddCommand(QStringLiteral("修改"), true, [this] { Guarded(this, [this] { EditAction1Execute(); }); });
    popup->AddCommand(QStringLiteral("添加"), true, [this] { Guarded(this, [this] { NewAction1Execute(); }); });
    m_grid->SetIndicatorVisible(true);
    m_grid->OnDblClick = [this](QObject *) { Guarded(this, [this] { EditAction1Execute(); }); };
    // Button2 is made by BuildFindPanel and the popup belongs to the grid, so this connection
    // needs both to exist.
    connect(Button2, &QPushButton::clicked, this, Guard(this, [this] { m_grid->PopupUnder(Button2); }));

    PopupMenu1->AddAction(m_grid->ActionExport2Excel());
    PopupMenu1->AddAction(m_grid->ActionExport2Html());
    PopupMenu2->AddAction(m_grid->ActionColVisible());
    PopupMenu2->AddAction(m_grid->ActionTableStyleSave());
    PopupMenu2->AddSeparator();
    PopupMenu2->AddAction(OptionAction1);
    // BuildMenus adds the grid's actions, so it runs after the grid is made.
    BuildMenus();
}

// m_querySet is a member and is destroyed after this body, while child widgets would otherwise go
// only later, in the QWidget base destructor. Deleting the grid in the body lets it go while its
// data set still exists.
TListFrm::~TListFrm()
{
    // The edit screens opened here go with it, without their close question.
    for (const QPointer<TEditFrm> &e : m_editors) {
        if (!e)
            continue;
        // A null pointer means that editor has already closed. An editor inside an MDI sub-window
        // is deleted along with its window; otherwise the frame itself is deleted.
        if (QMdiSubWindow *sub = e->SubWindow())
            delete sub;
        else
            delete e.data();
    }
    // The grid lets go of the result before the result goes.
    delete m_grid;
}

QAction *TListFrm::AddAction(const char *name, const char *caption, int image, void (TListFrm::*handler)())
{
    QAction *a = AddScreenCommand(ToolBar1, this, name, caption, image);
    // With a null handler the action is left unconnected.
    if (handler)
        connect(a, &QAction::triggered, this, Guard(this, [this, handler] { (this->*handler)(); }));
    return a;
}

void TListFrm::BuildFindPanel()
{
    FindPanel1 = new QWidget(this);
    FindPanel1->setObjectName(QStringLiteral("FindPanel1"));
    Criteria = BuildForm(FindPanel1, m_def.criteria, &m_def.kind);
    // DataSource1: each criteria control edits the field of its name.
    for (const TBuiltForm::Item &item : Criteria.Items) {
        // A null field binds to an empty name. Widgets that are not criteria edits, such as Text
        // labels, are not bound.
        const QString field = QLatin1String(item.Def.field ? item.Def.field : "");
        if (auto *e = qobject_cast<TDBEdit *>(item.Widget))
            e->SetDataField(m_where->DataSet(), field);
        else if (auto *c = qobject_cast<TDBComboBox *>(item.Widget))
            c->SetDataField(m_where->DataSet(), field);
        else if (auto *d = qobject_cast<TDBDateTimeEditEh *>(item.Widget))
            d->SetDataField(m_where->DataSet(), field);
    }
    auto button = [this](const char *name, const char *caption, int row) {
        auto *b = new QPushButton(Utf8(caption), FindPanel1);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(75, 25);
        // The row is clamped into the panel's rows. With 3 rows, buttonRows {0, 1, 5} put the
        // buttons in rows 0, 1 and 2; with no rows they go in row 0. Column 6 lies right of the
        // builder's stretch column.
        Criteria.Grid->addWidget(b, qMin(row, qMax(Criteria.RowCount - 1, 0)), 6, Qt::AlignRight);
        return b;
    };
    Button1 = button("Button1", "查询", m_def.buttonRows[0]);
    btnClear1 = button("btnClear1", "重置", m_def.buttonRows[1]);
    Button2 = button("Button2", "功能▼", m_def.buttonRows[2]);
    connect(Button1, &QPushButton::clicked, this, Guard(this, [this] { Button1Click(); }));
    connect(btnClear1, &QPushButton::clicked, this, Guard(this, [this] { btnClear1Click(); }));
    // Tab order runs from the last criteria control to 查询, then 重置, then 功能▼.
    if (!Criteria.TabOrder.isEmpty())
        setTabOrder(Criteria.TabOrder.last(), Button1);
    setTabOrder(Button1, btnClear1);
    setTabOrder(btnClear1, Button2);
    // A height of 0 or less leaves the panel at its natural height.
    if (m_def.findPanelHeight > 0)
        FindPanel1->setFixedHeight(m_def.findPanelHeight);
}

void TListFrm::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar is built hidden, and its menus carry the same actions as the toolbar.
    MainMenu1->hide();
    miEdit1 = MainMenu1->addMenu(QStringLiteral("编辑(&E)"));
    miEdit1->setObjectName(QStringLiteral("miEdit1"));
    miEdit1->addAction(NewAction1);
    miEdit1->addAction(EditAction1);
    miEdit1->addAction(DeleteAction1);
    miView1 = MainMenu1->addMenu(QStringLiteral("视图(&V)"));
    miView1->setObjectName(QStringLiteral("miView1"));
    miToolbar1 = miView1->addAction(QStringLiteral("工具栏"));
    miToolbar1->setObjectName(QStringLiteral("miToolbar1"));
    miToolbar1->setCheckable(true);
    miFindPanel1 = miView1->addAction(QStringLiteral("查找栏"));
    miFindPanel1->setObjectName(QStringLiteral("miFindPanel1"));
    miFindPanel1->setCheckable(true);
    // The checks are refreshed from the current visibility each time the menu opens. The toggles
    // read isHidden rather than the check state, so both stay right even when visibility changes
    // elsewhere.
    connect(miView1, &QMenu::aboutToShow, this, Guard(this, [this] { miView1Click(); }));
    connect(miToolbar1, &QAction::triggered, this, Guard(this, [this] { ToolBar1->setHidden(!ToolBar1->isHidden()); }));
    connect(miFindPanel1, &QAction::triggered, this,
            Guard(this, [this] { FindPanel1->setHidden(!FindPanel1->isHidden()); }));
    miView1->addSeparator();
    miView1->addAction(RefreshAction1);
    miView1->addSeparator();
    miView1->addAction(m_grid->ActionSort());
    miView1->addAction(m_grid->ActionColVisible());
    miView1->addAction(m_grid->ActionTableStyleSave());
}

QList<TEditFrm *> TListFrm::EditScreens() const
{
    QList<TEditFrm *> r;
    // Editors that have closed are dropped, so the list holds only live ones.
    for (const QPointer<TEditFrm> &e : m_editors)
        if (e)
            r << e.data();
    return r;
}

void TListFrm::Button1Click()
{
    try {
        m_querySet->Search(*m_where);
    } catch (const EConvertError &e) {
        // A criterion that is no date: the rows stay as they were, the field is there
        // to mend.
        ShowInfo(e.Message() + QStringLiteral("\r\n没有查询."));
        for (const TBuiltForm::Item &item : Criteria.Items)
            if (auto *d = qobject_cast<TDBDateTimeEditEh *>(item.Widget); d && !d->Valid()) {
                d->setFocus();
                break;
            }
    }
}

void TListFrm::btnClear1Click()
{
    // Only the criteria record is cleared; the grid keeps the last result until the next search.
    m_where->Clear();
}

void TListFrm::RefreshAction1Execute()
{
    m_querySet->Refresh(m_querySet->Query()->FieldByName(QStringLiteral("Id")));
}

TEditFrm *TListFrm::OpenEditor()
{
    if (!m_def.newEditor)
        return nullptr;
    TEditFrm *e = m_def.newEditor(this);
    // Pointers to closed editors are purged first, so the list does not grow with each opening.
    m_editors.removeAll(nullptr);
    m_editors << e;
    TScreenSet *set = m_querySet.get();
    // All four operations work on this screen's result set through a raw pointer. The destructor
    // deletes every editor still open before m_querySet is released.
    e->OnSave = [set](TRecord &r) { return set->SaveRecord(r); };
    e->OnPrior = [set](TRecord &r) { return set->MovePrior(r); };
    e->OnNext = [set](TRecord &r) { return set->MoveNext(r); };
    e->OnDelete = [set](TRecord &r) { return set->DeleteById(r.Id()); };
    return e;
}

void TListFrm::NewAction1Execute()
{
    TEditFrm *e = OpenEditor();
    if (!e)
        return;
    // The editor's own New prepares a fresh record, and nothing is read from the grid.
    e->NewAction1Execute();
    AddToNavList(e);
}

void TListFrm::EditAction1Execute()
{
    TEditFrm *e = OpenEditor();
    if (!e)
        return;
    // The record is built for the screen's kind with the edit screen's record layout, then filled
    // from the grid's current row.
    TRecord r(m_def.kind, e->Def().record);
    m_querySet->GetCurrent(r);
    e->ShowRecord(r);
    AddToNavList(e);
}

void TListFrm::DeleteAction1Execute()
{
    const TDataSet *ds = m_querySet->Query();
    // An inactive or empty result returns quietly, before the right is checked or the question is
    // asked.
    if (!ds->Active() || ds->IsEmpty())
        return;
    CurrentOperator.CheckRight(m_def.deleteRight);
    if (!ConfirmDelete())
        return;
    try {
        m_querySet->DeleteCurrentRecord();
    } catch (const ERefused &e) {
        // A refused delete is reported and the row stays. Any other exception passes to the
        // caller.
        ShowInfo(e.Message());
    }
}

void TListFrm::PrintAction1Execute()
{
    // The report gets both the result rows and the criteria row, under the screen's report group.
    TProjRep::Print({m_querySet->Query(), m_where->DataSet()}, m_def.reportGroup);
}

void TListFrm::miView1Click()
{
    miToolbar1->setChecked(!ToolBar1->isHidden());
    miFindPanel1->setChecked(!FindPanel1->isHidden());
}

void TListFrm::ExitAction1Execute()
{
    Close();
}
