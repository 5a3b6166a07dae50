#pragma once
// The list screens of the timetables and directories: the list screen with an edit
// panel between the criteria panel and the grid instead of an edit screen. New and
// Edit fill the panel, "保存" writes through the open result, "放弃" and "查询" drop the
// edit. Each of the twelve screens is this class with its EditPanelDef.
#include "screens/ListScreen.h"

class QLabel;

// One label: control pair of the panel.
struct PanelCell {
    const char *label = nullptr;
    FormCtl ctl = {};
};

struct EditPanelDef {
    const ListScreenDef &list;
    const RecordType &record;
    PanelCell rows[3][3];      // three rows of up to three controls
    const char *focusField;    // the control a new record is typed into first
};

class TEditPanelListFrm : public TListFrm {
    Q_OBJECT
public:
    TEditPanelListFrm(const EditPanelDef &def, QWidget *parent = nullptr);
    const EditPanelDef &PanelDef() const { return m_panel; }

    QWidget *EditPanel1;
    QLabel *lblId1;
    QPushButton *Button3; // 保存
    QPushButton *Button4; // 放弃
    // The panel's controls, column by column.
    TBuiltForm Columns[3];

    // The panel's control of a record field; null when none.
    QWidget *PanelControl(const QString &field) const;
    bool Editing() const;

    void NewAction1Execute() override;
    void EditAction1Execute() override;
    void Button1Click() override;
    void Button3Click();
    void Button4Click();

    // Record to panel and panel to record (Id through lblId1).
    void RecordToPanel(const TRecord &r);
    void PanelToRecord(TRecord &r) const;

private:
    void ShowEditPanel(bool show);
    const EditPanelDef &m_panel;
};

namespace P {
// Panel controls: plain edits, an integer edit, time pickers with a check box, and
// combo boxes offering the values stored in their column.
constexpr FormCtl Edit(const char *f) { return {CtlKind::Edit, f, nullptr, 140}; }
constexpr FormCtl Int(const char *f) { return {CtlKind::IntEdit, f, nullptr, 140}; }
constexpr FormCtl Time(const char *f) { return {CtlKind::TimeCheck, f, nullptr, 140}; }
constexpr FormCtl Combo(const char *f, const char *column) { return {CtlKind::Combo, f, column, 140}; }
} // namespace P
