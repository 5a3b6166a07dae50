/*
 * A fixed-size dialog that lists the reports of one group, with toolbar buttons to add, delete,
 * rename and design them and a button to preview one. SetGroupId stores the group and fills the
 * list. Each list item carries its report id under Qt::UserRole, and GetSelected reads back the
 * title and id for every action. Each action goes through m_reper, and the add, delete and rename
 * actions then refill the list with RefreshList. Previewing closes the dialog with accept, and
 * showEvent places the dialog near the mouse cursor through ReporterPlacement.
 */
#include "reports/Reporter.h"
#include "app/Pictures.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "reports/qnRep.h"
#include "ui/Guard.h"
#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace {
// Turns UTF-8 literals into QString, since the captions are written as UTF-8 text.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

const QColor Green(0x2e, 0x7d, 0x32), Red(0xc6, 0x28, 0x28), Orange(0xef, 0x6c, 0x00), Grey(0x60, 0x7d, 0x8b),
    Blue(0x1f, 0x6f, 0xb2);
} // namespace

// Coordinates are relative to the screen. With a 326×324 form on a 1920×1080 screen, a cursor at
// (500, 400) fits, giving left 500 − 163 = 337 and top 400 − 81 = 319. A cursor at (1800, 400)
// would overflow on the right, so the form is centred at (797, 378). A negative edge becomes 10,
// and an edge past the screen is pulled back to it.
QPoint ReporterPlacement(QPoint cursor, QSize form, QSize screen)
{
    const int w = form.width(), h = form.height(), sw = screen.width(), sh = screen.height();
    int top, left;
    if (cursor.y() + h > sh || cursor.x() + w > sw) {
        top = sh / 2 - h / 2;
        left = sw / 2 - w / 2;
    } else {
        top = cursor.y() - h / 4;
        left = cursor.x() - w / 2;
    }
    if (top < 0)
        top = 10;
    else if (top > sh - h)
        top = sh - h;
    if (left < 0)
        left = 10;
    else if (left > sw - w)
        left = sw - w;
    return {left, top};
}

TReporterFrm::TReporterFrm(QWidget *parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("ReporterFrm"));
    setWindowTitle(S("打印"));
    setFixedSize(326, 324);

    Label1 = new QLabel(S("请选择一种打印样式"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 8);
    Label1->adjustSize();

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar{border:0px;padding:0px;spacing:2px}"));
    // Each button calls its member-function slot through a lambda, so every toolbar action has the
    // same setup and connection.
    auto addButton = [this](const char *name, const char *caption, const TGlyph &glyph, void (TReporterFrm::*slot)()) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setText(S(caption));
        b->setIcon(GlyphPicture(16, glyph));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setMinimumSize(48, 18);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, Guard(this, [this, slot] { (this->*slot)(); }));
        return b;
    };
    tbNew1 = addButton("tbNew1", "新建", {"新", Green}, &TReporterFrm::Button1Click);
    // A blank 8-pixel widget sets the add button apart from the three buttons that act on a
    // selected report.
    auto *sep = new QWidget(ToolBar1);
    sep->setObjectName(QStringLiteral("ToolButton5"));
    sep->setFixedWidth(8);
    ToolBar1->addWidget(sep);
    tbDelete1 = addButton("tbDelete1", "删除", {"删", Red}, &TReporterFrm::Button2Click);
    tbRename1 = addButton("tbRename1", "重命名", {"改", Orange}, &TReporterFrm::Button5Click);
    tbDesign1 = addButton("tbDesign1", "设计", {"设", Grey}, &TReporterFrm::Button3Click);
    ToolBar1->move(8, 28);
    ToolBar1->adjustSize();

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // The toolbar's adjustSize must run first, because the list's top is placed from the toolbar's
    // height.
    ListBox1->setGeometry(8, 28 + ToolBar1->height() + 4, 209, 233);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setIconSize(QSize(16, 16));
    // A double-click anywhere on the list previews, also on an empty list (which then asks
    // for a selection).
    ListBox1->viewport()->installEventFilter(this);

    Button4 = new QPushButton(S("预览"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setGeometry(ListBox1->geometry().right() + 10, ListBox1->y(), 75, 25);
    Button4->setDefault(true);
    connect(Button4, &QPushButton::clicked, this, Guard(this, [this] { Button4Click(); }));
}

bool TReporterFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Catches double-clicks on the viewport even where there is no item, and returns true so the
    // list does not also handle them.
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Guarded(this, [this] { Button4Click(); });
        return true;
    }
    return TaFrm::eventFilter(watched, event);
}

void TReporterFrm::SetGroupId(int groupId)
{
    m_groupId = groupId;
    RefreshList();
}

void TReporterFrm::SetCanDesign(bool value)
{
    // Only the four toolbar buttons are affected; preview stays available.
    for (QToolButton *b : {tbNew1, tbDelete1, tbRename1, tbDesign1})
        b->setEnabled(value);
}

void TReporterFrm::RefreshList()
{
    ListBox1->clear();
    // A fresh TRepSet is opened on the group each time, so the list shows the stored reports as
    // they are now.
    TRepSet set;
    set.OpenGroup(m_groupId);
    TDataSet *ds = set.DataSet();
    const QIcon icon(GlyphPicture(16, {"印", Blue}));
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto *item = new QListWidgetItem(icon, set.TitleField()->AsString(), ListBox1);
        item->setData(Qt::UserRole, set.IdField()->AsInteger());
        item->setSizeHint(QSize(0, 25));
    }
    // Selecting the first row lets preview or design work without a click first.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

bool TReporterFrm::GetSelected(QString &title, int &id)
{
    QListWidgetItem *item = ListBox1->currentItem();
    // A current item that is not selected counts as no selection, so actions never run on an item
    // the user deselected.
    if (!item || !item->isSelected()) {
        ShowInfo(S("请先从左框列表中选中您要操作的项目."));
        return false;
    }
    title = item->text();
    id = item->data(Qt::UserRole).toInt();
    return true;
}

void TReporterFrm::Button1Click()
{
    QString title;
    // The title starts empty; cancelling adds nothing and leaves the list as it was.
    if (!Modal::InputQuery(this, S("添加报表"), S("请输入报表名称:\t\t"), title))
        return;
    m_reper->AddReport(title, m_groupId);
    RefreshList();
}

void TReporterFrm::Button2Click()
{
    QString title;
    int id = 0;
    if (!GetSelected(title, id))
        return;
    if (Modal::Message(this, Modal::Icon::Warning, Modal::AppTitle(), S("确定要删除") + title + S("吗?"),
                       QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    m_reper->DeleteReport(id);
    RefreshList();
}

void TReporterFrm::Button5Click()
{
    QString title;
    int id = 0;
    if (!GetSelected(title, id))
        return;
    // The input is prefilled with the current title, and cancelling leaves the report unchanged.
    if (!Modal::InputQuery(this, S("修改报表标题"), S("请输入新的报表名称:\t\t"), title))
        return;
    m_reper->RenameReport(id, title);
    RefreshList();
}

void TReporterFrm::Button3Click()
{
    QString title;
    int id = 0;
    // Design does not refresh the list, since it changes only the layout and not the title.
    if (GetSelected(title, id))
        m_reper->Design(id);
}

void TReporterFrm::Button4Click()
{
    QString title;
    int id = 0;
    if (!GetSelected(title, id))
        return;
    m_reper->Preview(id);
    // The preview ends the print command.
    accept();
}

void TReporterFrm::showEvent(QShowEvent *event)
{
    TaFrm::showEvent(event);
    // Only show events raised by the application reposition the dialog; spontaneous ones from the
    // window system leave it where it is.
    if (event->spontaneous())
        return;
    const QPoint cursor = QCursor::pos();
    QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The placement is computed in screen-local coordinates and shifted back by the screen's
    // origin, using the frame size so the title bar also stays on the screen.
    move(ReporterPlacement(cursor - area.topLeft(), frameGeometry().size(), area.size()) + area.topLeft());
}
