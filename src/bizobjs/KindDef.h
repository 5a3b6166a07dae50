#pragma once
// How one kind of business record is described: its table, the query set's columns,
// the criteria record's fields with their condition templates, the entity record's
// members and which operations the kind offers. Each kind is one constant of this
// shape (XianLu.h, TuanDui.h, ...); EntitySet serves every kind from it.
#include "platform/DataSet.h"
#include <QString>
#include <QVariant>
#include <span>

enum class KindId {
    XianLu, TuanDui, Baoming, GeRenKeHu, DanWeiKeHu, LvXingShe, JiaMeng, YouKeZiXun, TouSu, Yuangong,
    HuoChe, QiChe, LunChuan, FeiJi,
    JingDian, JiuDian, CanYin, GuoWu, DingPiao, QianZheng, DaoYou, CheDui,
};

// One declared column of the query set, in declaration (= grid column) order.
struct FieldDef {
    FieldClass cls;
    const char *name;
    const char *caption; // empty: the column shows its name
    int size = -1;       // -1: the field class's own size
    bool visible = true;

    constexpr FieldDef Hidden() const { return {cls, name, caption, size, false}; }
};

// Short forms for the column tables.
namespace Col {
constexpr FieldDef Int(const char *n, const char *c) { return {FieldClass::TIntegerField, n, c}; }
constexpr FieldDef Str(const char *n, const char *c, int size = 50) { return {FieldClass::TWideStringField, n, c, size}; }
constexpr FieldDef Memo(const char *n, const char *c) { return {FieldClass::TMemoField, n, c, 16}; }
constexpr FieldDef Date(const char *n, const char *c) { return {FieldClass::TDateTimeField, n, c}; }
constexpr FieldDef Time(const char *n, const char *c) { return {FieldClass::TTimeField, n, c}; }
constexpr FieldDef Float(const char *n, const char *c) { return {FieldClass::TFloatField, n, c}; }
} // namespace Col

// A criterion counts when set: Int above 0, Text not empty, Date not null.
enum class CritType { Int, Text, Date };

// One field of the criteria record and the condition it adds. The template's first %s
// is the criteria text so far; every later %s or %d is the criterion's value.
struct CriterionDef {
    const char *name;
    CritType type;
    const char *caption;
    const char *sqlTemplate;
};

// One member of an entity record, reached through its address.
enum class MemberType { Int, Str, Float, Var };
struct RecordMember {
    const char *name;
    MemberType type;
    void *(*address)(void *record);
};

// The operations a kind offers beyond Search, GetCurrent, SetCurrent, SaveRecord and
// DeleteCurrentRecord, which every kind has.
namespace Ops {
enum : unsigned {
    SaveCurrent = 1,
    Browse = 2,       // DeleteById, MovePrior, MoveNext
    Seek = 4,
    DeleteRecord = 8,
    Distinct = 16,    // GetDistinctList and its shortcuts
    LoadSave = 32,    // routes: Load, Save in a transaction, GetCurrent re-reads by Id
};
}

// A column whose value is the Id of a row of another table (sign-ups: TuanduiId names a
// tour group). A row is saved only while the row it names exists, and a named row is
// not deleted while rows name it.
struct ReferenceDef {
    const char *column;  // "TuanduiId"
    const char *table;   // the named table: "tuandui"
    // Saving a row that names no stored row.
    const char *missingMessage;
    // Deleting a named row; %1 is the number of rows that still name it.
    const char *inUseMessage;
};

// How the update statement separates its assignments: "A=:A,B=:B" or "A=:A, B=:B".
enum class UpdateStyle { Tight, Spaced };

struct KindDef {
    KindId id;
    const char *name;  // the kind's part of class and type names ("XianLu")
    const char *table; // "xianlu"
    std::span<const FieldDef> fields;
    std::span<const CriterionDef> criteria;
    std::span<const RecordMember> record;
    UpdateStyle update;
    unsigned ops;
    int reportGroup = 0; // the single-record report group; 0: none
    // The columns of the insert and update statements in their order, without Id,
    // spelled as the statements spell them; blank separated.
    const char *columns = "";
    // Defaults: "select * from <table> " and "select top 1 v.* from <table> v where %s".
    const char *searchPrefix = nullptr;
    const char *seekTemplate = nullptr;
    // The search prefix already ends in a where clause: criteria are appended as built.
    bool prefixHasWhere = false;
    // The row of another table each row names; null: none.
    const ReferenceDef *reference = nullptr;

    constexpr bool Has(unsigned op) const { return (ops & op) != 0; }
};

// Operation sets shared by several kinds.
namespace Ops {
inline constexpr unsigned Listed = SaveCurrent;                  // timetables, directories
inline constexpr unsigned Browsed = SaveCurrent | Browse | Seek; // customers, partners, staff ...
} // namespace Ops

// A timetable or directory: the listed operations, no report, the plain statements.
constexpr KindDef ListedKind(KindId id, const char *name, const char *table, std::span<const FieldDef> fields,
                             std::span<const CriterionDef> criteria, std::span<const RecordMember> record,
                             const char *columns, UpdateStyle update = UpdateStyle::Tight)
{
    return {.id = id, .name = name, .table = table, .fields = fields, .criteria = criteria, .record = record,
            .update = update, .ops = Ops::Listed, .columns = columns};
}
