#pragma once
// The one list screen: a toolbar, a criteria panel bound to the kind's criteria record,
// the result grid over the kind's query set, the "编辑(&E)" and "视图(&V)" menus that
// merge into the main window's menu bar, and the grid's popup and drop-down menus.
// Every list screen of the system is this class with its ListScreenDef; the named
// classes (TXianluList_Frm and its TXianluListFrm, ...) are thin descendants.
#include "screens/EditScreen.h"
#include "screens/FormBuilder.h"
#include "screens/ScreenDefs.h"
#include "ui/BasicUnit.h"
#include <QPointer>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QToolButton;
class TqnGridcx;
class TqnPopupMenu;

class TListFrm : public TBasicFrm {
    Q_OBJECT
public:
    TListFrm(const ListScreenDef &def, QWidget *parent = nullptr);
    ~TListFrm() override;
    const ListScreenDef &Def() const { return m_def; }

    TEntityWhere *Where() const { return m_where.get(); }
    TScreenSet *QuerySet() const { return m_querySet.get(); }
    TqnGridcx *Grid() const { return m_grid; }

    QToolBar *ToolBar1;
    QWidget *FindPanel1;
    TBuiltForm Criteria;
    QPushButton *Button1, *btnClear1, *Button2;
    QToolButton *ToolButton8, *ToolButton17;
    TqnPopupMenu *PopupMenu1, *PopupMenu2;
    // The menus that merge into the main window's menu bar while the screen is active.
    QMenuBar *MainMenu1;
    QMenu *miEdit1, *miView1;
    QAction *miToolbar1, *miFindPanel1;
    QAction *NewAction1, *EditAction1, *DeleteAction1, *PrintAction1, *RefreshAction1, *ExitAction1, *OptionAction1;

    // The edit screens this screen opened and that are still open.
    QList<TEditFrm *> EditScreens() const;

    virtual void Button1Click();
    void btnClear1Click();
    void RefreshAction1Execute();
    virtual void NewAction1Execute();
    virtual void EditAction1Execute();
    void DeleteAction1Execute();
    void PrintAction1Execute();
    void miView1Click();
    void ExitAction1Execute();

protected:
    // Makes an edit screen owned by this screen with its record operations on the query set.
    TEditFrm *OpenEditor();

private:
    QAction *AddAction(const char *name, const char *caption, int image, void (TListFrm::*handler)());
    void BuildFindPanel();
    void BuildMenus();
    const ListScreenDef &m_def;
    std::unique_ptr<TEntityWhere> m_where;
    std::unique_ptr<TScreenSet> m_querySet;
    TqnGridcx *m_grid;
    QList<QPointer<TEditFrm>> m_editors;
};
