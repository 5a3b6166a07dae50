#pragma once
// The row format of every criteria panel and edit screen: rows of "label: control
// (field)", a left cell and a right cell per row, read by the one form builder
// (FormBuilder.h). A family's table file writes its panels as arrays of FormRow:
//
//     inline constexpr FormRow XianluFindRows[] = {
//         {{"线路区域", Q::Combo("Quyv", "@Quyv")}, {"线路名称", Q::Edit("MingCheng")}},
//         {{"行程天数", Q::Short("TianShu1"), Q::Short("TianShu2")}, {"其他说明", Q::Edit("ShuoMing")}},
//     };
//
// - A cell is a label and up to four controls laid out side by side; a cell without a
//   label (nullptr) stays empty. The tab order is left cell then right cell, row by row.
// - The field names a control edits: a record field on edit screens, a criteria field
//   in criteria panels (Q:: controls). It is also the control's object name.
// - Accessible names: a control takes its label's text; the second input of a cell
//   (the upper bound of a range) the label followed by "至"; an input followed by a
//   Text piece the label followed by that text ("生日" "月").
// - Combo items: "@Column" fills the list from the distinct values of that column of
//   the screen's kind; any other text is a fixed list separated by '|'.
// - Width 0 is the builder's default for the kind.

enum class CtlKind : unsigned char {
    None,
    // Edit screens (record fields).
    Edit,         // free text
    IntEdit,      // digits only, AsInteger (0 shows empty)
    NumEdit,      // any typing, read AsDouble (0 shows empty)
    Combo,        // editable combo box
    Memo,         // several lines, spans the rest of the row
    Date,         // date picker
    DateCheck,    // date picker with a check box: unchecked is no date
    TimeCheck,    // time picker with a check box: unchecked is no time
    ReadOnly,     // read-only text
    ReadOnlyDate, // read-only date, through AsDate
    Button,       // a push button; field: its object name, items: its caption
    Text,         // a piece of text between controls; field: the text
    // Criteria panels (criteria fields, data-aware).
    QEdit,
    QShort, // a narrow edit: bounds of an integer range, month, day
    QCombo,
    QDate,  // date-only edit that may be empty
};

struct FormCtl {
    CtlKind kind = CtlKind::None;
    const char *field = nullptr;
    const char *items = nullptr;
    int width = 0;

    constexpr bool IsInput() const { return kind != CtlKind::None && kind != CtlKind::Text && kind != CtlKind::Button; }
};

struct FormCell {
    const char *label = nullptr;
    FormCtl ctl[4] = {};

    constexpr FormCell() = default;
    constexpr FormCell(const char *l, FormCtl a = {}, FormCtl b = {}, FormCtl c = {}, FormCtl d = {})
        : label(l), ctl{a, b, c, d}
    {
    }
};

struct FormRow {
    FormCell left, right;
};

// Edit screen controls.
namespace E {
constexpr FormCtl Edit(const char *f, int w = 0) { return {CtlKind::Edit, f, nullptr, w}; }
constexpr FormCtl Int(const char *f) { return {CtlKind::IntEdit, f}; }
constexpr FormCtl Num(const char *f) { return {CtlKind::NumEdit, f}; }
constexpr FormCtl Combo(const char *f, const char *items = nullptr) { return {CtlKind::Combo, f, items}; }
constexpr FormCtl Memo(const char *f, int w = 0) { return {CtlKind::Memo, f, nullptr, w}; }
constexpr FormCtl Date(const char *f) { return {CtlKind::Date, f}; }
constexpr FormCtl DateCheck(const char *f) { return {CtlKind::DateCheck, f}; }
constexpr FormCtl TimeCheck(const char *f, int w = 0) { return {CtlKind::TimeCheck, f, nullptr, w}; }
constexpr FormCtl ReadOnly(const char *f) { return {CtlKind::ReadOnly, f}; }
constexpr FormCtl ReadOnlyDate(const char *f) { return {CtlKind::ReadOnlyDate, f}; }
constexpr FormCtl Button(const char *name, const char *caption, int w = 25) { return {CtlKind::Button, name, caption, w}; }
constexpr FormCtl Text(const char *t) { return {CtlKind::Text, t}; }
} // namespace E

// Criteria panel controls.
namespace Q {
constexpr FormCtl Edit(const char *f) { return {CtlKind::QEdit, f}; }
constexpr FormCtl Short(const char *f) { return {CtlKind::QShort, f}; }
constexpr FormCtl Combo(const char *f, const char *items = nullptr) { return {CtlKind::QCombo, f, items}; }
constexpr FormCtl Date(const char *f) { return {CtlKind::QDate, f}; }
constexpr FormCtl Text(const char *t) { return {CtlKind::Text, t}; }
} // namespace Q
