#pragma once
// The report chooser of one report group: lists the group's templates by title;
// previews one, and with the design right adds, renames, deletes and designs them.
// Every command goes through the report wrapper it is given.
#include "ui/a.h"

class QLabel;
class QListWidget;
class QToolBar;
class QToolButton;
class TRep;

// Where the chooser opens (top-left corner, screen coordinates): under the cursor a
// quarter of its height above it, centred on the screen when it would cross the bottom
// or right edge, and never above or left of the screen (10 pixels inside then).
QPoint ReporterPlacement(QPoint cursor, QSize form, QSize screen);

class TReporterFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TReporterFrm(QWidget *parent = nullptr);

    int GroupId() const { return m_groupId; }
    // Stores the group and refreshes the list.
    void SetGroupId(int groupId);
    TRep *Reper() const { return m_reper; }
    void SetReper(TRep *reper) { m_reper = reper; }
    // Enables or disables the four editing commands together.
    void SetCanDesign(bool value);

    // Reloads the list from the table; the first entry is selected.
    void RefreshList();
    // The selected entry; without one, says so and answers false.
    bool GetSelected(QString &title, int &id);

    QLabel *Label1;
    QToolBar *ToolBar1;
    QToolButton *tbNew1;
    QToolButton *tbDelete1;
    QToolButton *tbRename1;
    QToolButton *tbDesign1;
    QListWidget *ListBox1;
    QPushButton *Button4;

public Q_SLOTS:
    void Button1Click(); // new
    void Button2Click(); // delete
    void Button5Click(); // rename
    void Button3Click(); // design
    void Button4Click(); // preview

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_groupId = 0;
    TRep *m_reper = nullptr;
};
