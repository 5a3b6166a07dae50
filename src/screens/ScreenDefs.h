#pragma once
// What a list screen and an edit screen are made of, as data: one row of a family
// table each (XianluScreens.h, TuanduiScreens.h, BaomingScreens.h, ...), read by the one
// list screen (ListScreen.h) and the one edit screen (EditScreen.h).
//
// A family table file declares its rows as inline constants and its named classes as
// thin descendants that pass the row to the pattern; what one screen does differently
// (the route choice of the group editor, the sign-up's group) is a small override in
// its named class.
#include "screens/FormRows.h"
#include "screens/ScreenRecord.h"
#include <QSize>
#include <span>

class QWidget;
class TEditFrm;
struct TFormClass;

// One page of the tab control under an edit screen's rows: a memo filling the page.
struct MemoPage {
    const char *caption;
    const char *field;
};

struct EditScreenDef {
    const char *caption;          // the screen's caption before a record is shown
    const KindDef &kind;
    const RecordType &record;
    const char *titlePrefix;      // "线路:" ...
    const char *titleField;       // the record field after the prefix
    int saveRight;
    int deleteRight;
    // Required fields (blank separated, checked in order) and their messages ('|'
    // separated); the control of an empty one gets the focus.
    const char *requiredField;
    const char *requiredMessage;
    const char *nameControl;      // the control whose text names the record in save messages
    bool prints;                  // "打印" prints through the kind's single-record report group
    std::span<const FormRow> rows;
    std::span<const MemoPage> pages = {};
    // InitRecord: Id and numbers 0, texts empty, dates null, then these date fields
    // (blank separated) today.
    const char *todayFields = "";
    // The list screen "查找" opens.
    const TFormClass *(*findList)() = nullptr;
    QSize size = {696, 480};
};

struct ListScreenDef {
    const char *caption;
    const KindDef &kind;
    int layoutKey;                // the grid's syscols key
    int reportGroup;              // "打印" prints the result and the criteria under it
    int deleteRight;
    std::span<const FormRow> criteria;
    int findPanelHeight = 0;      // 0: as the rows need
    // The rows (0-based) of "查询", "重置" and "功能▼" at the panel's right edge.
    int buttonRows[3] = {0, 1, 3};
    // The edit screen that "新建" and "修改" open (owner: the list screen); null: none.
    TEditFrm *(*newEditor)(QWidget *owner) = nullptr;
};
