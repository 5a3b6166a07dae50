/*
 * Runs the Tools menu settings dialog and serves the main window's Tools menu. TToolsFrm lists
 * every entry's title, with its Id as item data. It opens TToolEditorFrm for a new or selected
 * entry and deletes entries through TLink. ToolItems and RunTool read the same table through
 * TLinkSet and TLink for the menu itself.
 */
#include "admin/Links.h"
#include "admin/Link.h"
#include "admin/LinkEditor.h"
#include "app/Screens.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "ui/Guard.h"
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

TToolsFrm::TToolsFrm(QWidget *parent) : TAInfoDlgFrm(parent)
{
    setObjectName(QStringLiteral("ToolsFrm"));
    setWindowTitle(QStringLiteral("工具菜单设置"));
    auto *grid = new QGridLayout(Client);
    grid->setContentsMargins(16, 16, 16, 8);
    grid->setHorizontalSpacing(12);
    ListBox1 = new QListWidget(Client);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFixedSize(257, 313);
    ListBox1->setUniformItemSizes(true);
    grid->addWidget(ListBox1, 0, 0, 6, 1);
    auto button = [this, grid](QPushButton *&b, const char *name, const QString &caption, int row) {
        b = new QPushButton(caption, Client);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setFixedHeight(25);
        grid->addWidget(b, row, 1);
    };
    auto hint = [this, grid](const QString &text, int row) {
        auto *l = new QLabel(text, Client);
        l->setWordWrap(true);
        l->setFixedWidth(140);
        grid->addWidget(l, row, 1, Qt::AlignTop);
    };
    hint(QStringLiteral("要新建链接，请单击“创建新链接”按钮。"), 0);
    button(Button1, "Button1", QStringLiteral("创建新链接..."), 1);
    hint(QStringLiteral("要删除或修改项目，请先选定列表中的项目，然后单击“删除”或“属性”按钮"), 2);
    button(Button2, "Button2", QStringLiteral("属性..."), 3);
    button(Button3, "Button3", QStringLiteral("删除(&D)"), 4);
    grid->setRowStretch(5, 1);
    connect(Button1, &QPushButton::clicked, this, Guard(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guard(this, [this] { Button2Click(); }));
    // A double-click acts as the Properties button.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, Guard(this, [this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guard(this, [this] { Button3Click(); }));
    RefreshList();
    resize(448, 386 + 48);
}

void TToolsFrm::RefreshList()
{
    // Rebuilt from a new TLinkSet, so the items follow Id order and include rows just inserted.
    ListBox1->clear();
    TLinkSet links;
    TDataSet *ds = links.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto *item = new QListWidgetItem(links.TitleField()->AsString(), ListBox1);
        // SelectedId reads this Id back from the item.
        item->setData(Qt::UserRole, links.IdField()->AsInteger());
    }
}

int TToolsFrm::SelectedId()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    // A current item that is not selected counts as none; Abort then ends the command here.
    if (!item || !item->isSelected()) {
        Modal::Message(this, Modal::Icon::Information, QStringLiteral("提示"),
                       QStringLiteral("请先从列表中选中一个项目再操作."));
        Abort();
    }
    return item->data(Qt::UserRole).toInt();
}

void TToolsFrm::Button1Click()
{
    TToolEditorFrm editor(-1, this);
    // The list is reloaded only after acceptance; a cancelled editor leaves it as it is.
    if (Modal::Exec(&editor) == QDialog::Accepted)
        RefreshList();
}

void TToolsFrm::Button2Click()
{
    TToolEditorFrm editor(SelectedId(), this);
    if (Modal::Exec(&editor) == QDialog::Accepted)
        ListBox1->currentItem()->setText(editor.Link().Title);
}

void TToolsFrm::Button3Click()
{
    const int id = SelectedId();
    // The confirmation names the entry by its listed title.
    if (!ConfirmDelete(ListBox1->currentItem()->text()))
        return;
    TLink link;
    if (link.Load(id))
        link.Delete();
    // The item is removed directly, and the remaining items keep their order.
    delete ListBox1->currentItem();
}

QList<TToolItem> ToolItems()
{
    QList<TToolItem> items;
    TLinkSet links;
    TDataSet *ds = links.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        items.append({links.IdField()->AsInteger(), links.TitleField()->AsString(), links.NoteField()->AsString()});
    return items;
}

void RunTool(int id, QWidget *parent)
{
    TLink link;
    // An Id with no stored row does nothing.
    if (link.Load(id))
        link.Execute(parent);
}

void ShowToolsConfig(QWidget *owner)
{
    TToolsFrm dialog(owner);
    Modal::Exec(&dialog);
}
