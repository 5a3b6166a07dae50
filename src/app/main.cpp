/*
 * Builds and runs the application's main frame. BuildLayout makes the banner, the splitter holding
 * the navigation list and the MDI area, the status bar and one launch action per launch
 * definition. BuildMenus makes the menu bar from the menu definitions, and FormCreate fills the
 * navigation list from the launch actions. The frame publishes its list and MDI area through
 * MainNavList and SetMainMdiArea, and the destructor withdraws them. Login, the Window commands
 * and the Tools menu serve TMainCommands, and closeEvent runs the closing sequence that ends with
 * the Closed signal.
 */
#include "app/main.h"
#include "platform/AppPaths.h"
#include "app/MainMenu.h"
#include "app/Product.h"
#include "app/StatusBar.h"
#include "data/Database.h"
#include "platform/Modal.h"
#include "platform/SysUtils.h"
#include "services/Login.h"
#include "services/Operator.h"
#include "support/calfunc.h"
#include "ui/BasicUnit.h"
#include "ui/Guard.h"
#include "ui/qnListboxNav.h"
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Empty unless a test sets it; MainToday then falls back to Today.
std::function<QDate()> g_clock;

QDate MainToday()
{
    return g_clock ? g_clock() : Today();
}

// Indexed by QDate::dayOfWeek() minus one: Monday is 1 and maps to index 0, Sunday is 7 and maps
// to index 6.
const char *const kWeekdays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

// Creation order lets the reverse loops below close or minimise the newest screen first.
QList<QMdiSubWindow *> Children(QMdiArea *area)
{
    return area->subWindowList(QMdiArea::CreationOrder);
}

// A child is the desktop when the desktop form class recognises its widget; when no desktop class
// is registered, no child is.
bool IsDesktop(const QMdiSubWindow *sub)
{
    const TFormClass *desktop = ShellScreens().Desktop;
    return desktop && desktop->IsInstance(sub->widget());
}
} // namespace

// For 2013-01-19, a Saturday, dayOfWeek is 6 and picks 星期六, and the date part reads 2013年01月19日.
QString GreetingText(const QString &loginId, const QDate &today)
{
    return QStringLiteral("%1, 今天是: %2 %3  农历: %4 %5")
        .arg(loginId, today.toString(QStringLiteral("yyyy年MM月dd日")),
             QString::fromUtf8(kWeekdays[today.dayOfWeek() - 1]), CyclicYearText(quint16(today.year())),
             LunarDateText(today));
}

void SetMainClock(std::function<QDate()> clock)
{
    g_clock = std::move(clock);
}

TmainFrm::TmainFrm(QWidget *parent) : TaForm<QMainWindow>(parent)
{
    setObjectName(QStringLiteral("mainFrm"));
    BuildLayout();
    BuildMenus();
    FormCreate();
    // The list and the MDI area are published only once the widgets exist; the destructor clears
    // each one only if it still points at this frame's own.
    MainNavList = ListBox1;
    SetMainMdiArea(MdiArea1);
    // Panel 0 shows the data source; Login puts the login id into panel 1.
    StatusBar1->SetPanelText(0, Db.DataSource());
    LoadBanner();
    // Needs ToolsMenu1 and the fixed item count that BuildMenus recorded.
    RebuildToolsMenu();
}

TmainFrm::~TmainFrm()
{
    // The screens still open take their entries out of a list that is going away.
    if (MainNavList == ListBox1)
        MainNavList = nullptr;
    if (MainMdiArea() == MdiArea1)
        SetMainMdiArea(nullptr);
}

void TmainFrm::BuildLayout()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(40);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    lblCndate1 = new QLabel(Panel1);
    lblCndate1->setObjectName(QStringLiteral("lblCndate1"));
    lblCndate1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblCndate1->setAttribute(Qt::WA_TranslucentBackground);
    QPalette grey = lblCndate1->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    lblCndate1->setPalette(grey);
    // The frame watches Panel1's resizes to keep the right picture and the greeting at the right
    // edge.
    Panel1->installEventFilter(this);
    column->addWidget(Panel1);

    Bevel2 = new QFrame(central);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFixedHeight(3);
    column->addWidget(Bevel2);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    auto *navPanel = new QWidget(Splitter1);
    navPanel->setObjectName(QStringLiteral("Panel2"));
    auto *navColumn = new QVBoxLayout(navPanel);
    navColumn->setContentsMargins(0, 0, 0, 0);
    navColumn->setSpacing(0);
    auto *line = new QFrame(navPanel);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette silver = line->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    line->setPalette(silver);
    navColumn->addWidget(line);
    ListBox1 = new TqnListboxNav(navPanel);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    navColumn->addWidget(ListBox1, 1);
    MdiArea1 = new QMdiArea(Splitter1);
    MdiArea1->setObjectName(QStringLiteral("MdiArea1"));
    connect(MdiArea1, &QMdiArea::subWindowActivated, this, [this] { MergeChildMenus(); });
    Splitter1->addWidget(navPanel);
    Splitter1->addWidget(MdiArea1);
    Splitter1->setStretchFactor(1, 1);
    // The starting widths add up to the 800 pixels FormCreate gives the frame; stretch factor 1
    // hands later width changes to the MDI area.
    Splitter1->setSizes({121, 679});
    column->addWidget(Splitter1, 1);
    setCentralWidget(central);

    StatusBar1 = new TStatusBar({50, 100, 50, 200}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    ImageList32 = GlyphPictures(32, NavGlyphs());
    for (const TLaunchDef &def : LaunchDefs()) {
        auto *action = new QAction(QString::fromUtf8(def.Caption), this);
        action->setObjectName(QString::fromUtf8(def.Name));
        action->setIcon(ImageList32.value(def.Picture));
        // A member pointer into ShellScreens(), read only when the action fires, so a class
        // registered later still opens and a null class does nothing.
        const auto screen = def.Screen;
        connect(action, &QAction::triggered, this, Guard(this, [screen] {
            if (const TFormClass *cls = ShellScreens().*screen)
                ShowMdiChild(cls);
        }));
        ActionList1 << action;
    }
}

void TmainFrm::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const TMenuDef &def : MainMenuDefs()) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(def.Caption));
        menu->setObjectName(QString::fromUtf8(def.Name));
        for (const TMenuItemDef &item : def.Items) {
            // An item without a name stands for a separator.
            if (!item.Name) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(QString::fromUtf8(item.Caption));
            action->setObjectName(QString::fromUtf8(item.Name));
            if (item.Shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.Shortcut)));
            // The Available test runs once, here at build time; items without a test are enabled.
            action->setEnabled(!item.Available || item.Available());
            if (!item.Command)
                continue;
            const int right = item.Right;
            const auto command = item.Command;
            // When the item names a right, CheckRight runs before the command. Both run inside
            // Guard, with this frame passed as the TMainCommands.
            connect(action, &QAction::triggered, this, Guard(this, [this, right, command] {
                if (right)
                    CurrentOperator.CheckRight(right);
                command(*this);
            }));
        }
        // The Tools menu's item count here, separators included, marks where RebuildToolsMenu's
        // own entries begin.
        if (qstrcmp(def.Name, "ToolsMenu1") == 0) {
            ToolsMenu1 = menu;
            m_fixedToolItems = int(def.Items.size());
        }
    }
}

void TmainFrm::FormCreate()
{
    resize(800, 600);
    ListBox1->Images = &ImageList32;
    ListBox1->Clear();
    // ActionList1 was built from LaunchDefs in the same order, so index i pairs each action with
    // its definition.
    for (int i = 0; i < ActionList1.size(); ++i) {
        const TLaunchDef &def = LaunchDefs()[i];
        ListBox1->AddLaunch(ActionList1[i]->text(), def.Picture, ShellScreens().*def.Screen);
    }
}

void TmainFrm::LoadBanner()
{
    // A missing or broken picture leaves the banner empty, without a word.
    const QString dir = AppPaths::ResourceDir();
    const QPixmap left(dir + QStringLiteral("/title.jpg"));
    if (left.isNull())
        return;
    Image1->setPixmap(left);
    Image1->setGeometry(0, 0, left.width(), left.height());
    const QPixmap right(dir + QStringLiteral("/title-right.jpg"));
    // Without the right picture the greeting is not placed here; Login and Panel1's resizes place
    // it later.
    if (right.isNull())
        return;
    Image2->setPixmap(right);
    Image2->resize(right.size());
    PlaceGreeting();
}

void TmainFrm::PlaceGreeting()
{
    const int w = Panel1->width();
    Image2->move(w - Image2->width(), 0);
    // The label is as wide as its text but no wider than the panel, 8 pixels from the right edge
    // and 22 from the top. For example, a 1000-pixel panel and 300-pixel text put it at x = 692.
    const int textWidth = qMin(w, lblCndate1->sizeHint().width());
    lblCndate1->setGeometry(w - textWidth - 8, 22, textWidth, Panel1->height() - 22);
    // Raised so that it draws above the right picture it overlaps.
    lblCndate1->raise();
}

bool TmainFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel1 && event->type() == QEvent::Resize)
        PlaceGreeting();
    return TaForm<QMainWindow>::eventFilter(watched, event);
}

void TmainFrm::RebuildToolsMenu()
{
    if (!ToolsMenu1)
        return;
    const QList<QAction *> items = ToolsMenu1->actions();
    // Deletes only the entries after the fixed items, so repeated calls replace the tool entries
    // instead of piling them up.
    for (int i = m_fixedToolItems; i < items.size(); ++i) {
        ToolsMenu1->removeAction(items[i]);
        delete items[i];
    }
    if (!ShellScreens().Tools)
        return;
    for (const TToolItem &tool : ShellScreens().Tools()) {
        QAction *action = ToolsMenu1->addAction(tool.Caption);
        action->setData(tool.Id);
        action->setStatusTip(tool.Hint);
        action->setToolTip(tool.Hint);
        const int id = tool.Id;
        connect(action, &QAction::triggered, this, Guard(this, [this, id] {
            // The RunTool hook is read when the item fires, so the item does nothing while the
            // hook is unset.
            if (ShellScreens().RunTool)
                ShellScreens().RunTool(id, this);
        }));
    }
}

void TmainFrm::MergeChildMenus()
{
    // The current child stays current while a dialog has the focus: its menus stay.
    QMdiSubWindow *sub = MdiArea1->currentSubWindow();
    QWidget *child = sub ? sub->widget() : nullptr;
    // Skips the work while the same child is current, or while no child is current and nothing is
    // merged. If the merged child was destroyed, m_mergedFor reads null but the list still holds
    // its now-null entries, so the cleanup below still runs.
    if (child == m_mergedFor && (child || m_mergedMenus.isEmpty()))
        return;
    // Held by QPointer because the actions belong to the child's menu bar and vanish with it.
    for (const QPointer<QAction> &a : m_mergedMenus)
        if (a)
            menuBar()->removeAction(a);
    m_mergedMenus.clear();
    m_mergedFor = child;
    auto *bar = child ? child->findChild<QMenuBar *>(QStringLiteral("MainMenu1"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!bar || !ToolsMenu1)
        return;
    for (QAction *a : bar->actions()) {
        // Each child menu goes just before the Tools menu. The actions stay owned by the child's
        // menu bar, so taking them off the frame's bar does not delete them.
        menuBar()->insertAction(ToolsMenu1->menuAction(), a);
        m_mergedMenus << a;
    }
}

QAction *TmainFrm::MenuItem(const QString &name) const
{
    // Searches the menu bar's object tree recursively, so items inside its menus are found.
    // Actions merged in from a child belong to the child's bar and are not found.
    return menuBar()->findChild<QAction *>(name);
}

bool TmainFrm::Login()
{
    bool ok = false;
    {
        TLoginFrm dialog(this);
        ok = Modal::Exec(&dialog) == QDialog::Accepted;
    }
    if (!ok)
        return false;
    // The previous session's screens close before the greeting changes and the new desktop is
    // created.
    CloseChildren();
    lblCndate1->setText(GreetingText(CurrentOperator.LoginId, MainToday()));
    PlaceGreeting();
    StatusBar1->SetPanelText(1, CurrentOperator.LoginId);
    if (const TFormClass *desktop = ShellScreens().Desktop)
        desktop->Create();
    return true;
}

void TmainFrm::CloseChildren()
{
    const QList<QMdiSubWindow *> subs = Children(MdiArea1);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it)
        (*it)->close();
}

void TmainFrm::CloseAllButDesktop()
{
    const QList<QMdiSubWindow *> subs = Children(MdiArea1);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it)
        if (!IsDesktop(*it))
            (*it)->close();
}

void TmainFrm::CascadeChildren()
{
    MdiArea1->cascadeSubWindows();
}

void TmainFrm::TileHorizontally()
{
    Tile(Qt::Vertical);
}

void TmainFrm::TileVertically()
{
    Tile(Qt::Horizontal);
}

// Horizontal tiling stacks the children one above the other, each as wide as the area;
// vertical tiling puts them side by side. Minimised children stay minimised.
void TmainFrm::Tile(Qt::Orientation stacking)
{
    QList<QMdiSubWindow *> subs;
    for (QMdiSubWindow *sub : Children(MdiArea1))
        if (sub->isVisible() && !sub->isMinimized())
            subs << sub;
    if (subs.isEmpty())
        return;
    const QRect area = MdiArea1->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = subs[i];
        // A maximised child is put back to normal before it gets its share of the area.
        if (sub->isMaximized())
            sub->showNormal();
        QRect r;
        if (stacking == Qt::Vertical) {
            const int h = area.height() / n;
            // The last child takes the remainder of the division; a height of 500 over three
            // children gives 166, 166 and 168.
            r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int w = area.width() / n;
            r = QRect(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
        sub->setGeometry(r);
    }
}

void TmainFrm::MinimizeAll()
{
    const QList<QMdiSubWindow *> subs = Children(MdiArea1);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it)
        (*it)->showMinimized();
}

void TmainFrm::MaximizeAll()
{
    for (QMdiSubWindow *sub : Children(MdiArea1))
        sub->showMaximized();
}

void TmainFrm::RestoreAll()
{
    for (QMdiSubWindow *sub : Children(MdiArea1))
        sub->showNormal();
}

void TmainFrm::showEvent(QShowEvent *event)
{
    TaForm<QMainWindow>::showEvent(event);
    // Filling the screen first keeps the frame full size where no window manager
    // carries out the maximised state.
    if (!isMaximized())
        if (QScreen *s = screen())
            setGeometry(s->availableGeometry());
    // Sets the maximised state on every show, on top of the geometry set above.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The caption goes to the title bar as it stands: no application display name is
    // set, since the window system's plugin would append it to every title.
    setWindowTitle(QStringLiteral("%1 - %2 - %3").arg(ProductTitle, ProductVersion, QString()));
}

void TmainFrm::closeEvent(QCloseEvent *event)
{
    // Each child gets its own close and may refuse it; the loop below finds any that did.
    CloseChildren();
    // A screen whose close question was answered Cancel stays open, and so does the
    // program: its typed values are not thrown away.
    for (QMdiSubWindow *sub : Children(MdiArea1))
        if (sub->isVisible()) {
            event->ignore();
            return;
        }
    TaForm<QMainWindow>::closeEvent(event);
    event->accept();
    // Hidden at once, so the frame leaves the screen before the backup runs.
    hide();
    // The session is closed and the loop told to end even when the backup fails.
    struct Finish {
        TmainFrm *frame;
        ~Finish()
        {
            // The connection goes down before Closed is emitted, since the loop may quit as soon
            // as that signal arrives.
            Db.SetConnected(false);
            emit frame->Closed();
        }
    } finish{this};
    // A failed backup is reported like any command's error; the program still ends.
    if (ShellScreens().AutoBackup)
        Guarded(this, ShellScreens().AutoBackup);
}
