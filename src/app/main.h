#pragma once
// The application's frame: the banner with the greeting, the navigation list, the MDI
// area of the business screens, the status line and the main menu. Closing it ends the
// program.
#include "app/MainMenu.h"
#include "app/Pictures.h"
#include "ui/a.h"
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QSplitter;
class TqnListboxNav;
class TStatusBar;

// The greeting line: "<login id>, 今天是: 2013年01月19日 星期六  农历: 癸巳 蛇年 十二月初八".
QString GreetingText(const QString &loginId, const QDate &today);
// Today's date for the greeting; tests set a fixed one (an empty function restores the clock).
void SetMainClock(std::function<QDate()> clock);

class TmainFrm : public TaForm<QMainWindow>, public TMainCommands {
    Q_OBJECT
public:
    explicit TmainFrm(QWidget *parent = nullptr);
    ~TmainFrm() override;

    QWidget *Panel1;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *lblCndate1;
    QFrame *Bevel2;
    QSplitter *Splitter1;
    TqnListboxNav *ListBox1;
    QMdiArea *MdiArea1;
    TStatusBar *StatusBar1;
    TImageList ImageList32;
    // The six launch actions in the order of the navigation list.
    QList<QAction *> ActionList1;
    QMenu *ToolsMenu1 = nullptr;

    // The login dialog; on success a fresh start for the operator: children closed,
    // greeting and status line set, a new desktop. A cancelled login changes nothing.
    bool Login() override;
    // Closes every child screen, from the last to the first.
    void CloseChildren();
    // The Tools menu: its five fixed items, then one item per user-defined tool.
    void RebuildToolsMenu() override;

    // The Window menu's commands.
    void CascadeChildren() override;
    void TileHorizontally() override;
    void TileVertically() override;
    void MinimizeAll() override;
    void MaximizeAll() override;
    void RestoreAll() override;
    // Closes every child except the desktop, from the last to the first.
    void CloseAllButDesktop() override;

    QWidget *CommandOwner() override { return this; }
    void Quit() override { close(); }
    void ShowHelpTopic(const QString &topic) override { ShowHelp(topic); }

    // The named item of the main menu (its object name); null when there is none.
    QAction *MenuItem(const QString &name) const;

Q_SIGNALS:
    // The closing sequence has run: the program's message loop may end.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void BuildMenus();
    void LoadBanner();
    void FormCreate();
    void PlaceGreeting();
    void Tile(Qt::Orientation stacking);
    // The menus of the current child's hidden menu bar "MainMenu1" appear between the
    // File and the Tools menu while that child is current.
    void MergeChildMenus();
    int m_fixedToolItems = 0;
    QList<QPointer<QAction>> m_mergedMenus;
    QPointer<QWidget> m_mergedFor;
};
