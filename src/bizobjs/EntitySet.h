#pragma once
// The one implementation of the entity pattern, serving every kind from its KindDef:
// the criteria record (TEntityWhere) and the query set with the kind's statements
// (TEntitySet). The named classes of each kind (TXianLuSet, ...) are typed faces over
// these (EntityTypes.h); list and edit screens may also use them directly by kind.
#include "bizobjs/KindDef.h"
#include "data/CriteriaRecords.h"
#include "data/RecordSets.h"

class TEntityWhere : public TCustomWhere {
public:
    // Declares the kind's criteria fields, Id first, and starts the one empty row.
    explicit TEntityWhere(const KindDef &kind);
    const KindDef &Kind() const { return m_kind; }
    TField *Fld(const char *name) const { return DataSet()->FieldByName(QLatin1String(name)); }

private:
    const KindDef &m_kind;
};

class TEntitySet : public TQuerySet {
public:
    // Declares the kind's columns; nothing is opened yet.
    explicit TEntitySet(const KindDef &kind);
    const KindDef &Kind() const { return m_kind; }

    // Opens the search prefix plus the conditions of the criteria that are set.
    void Search(TEntityWhere &where);
    // The statement Search opens for these criteria (takes pending control edits first).
    static QString SearchSql(TEntityWhere &where);
    // Writes the current row to the table: an update when its Id is not 0, else an
    // insert under the largest Id plus 1, which the row then holds. True when one row
    // was affected.
    bool SaveCurrent();
    // Deletes the current row from the table and, when that affected one row, from the result.
    bool DeleteCurrentRecord();
    // The same for the row of the result with that Id; false when the result has none.
    bool DeleteById(int Id);

    static bool DeleteRecord(const KindDef &kind, int Id);
    // The distinct values of a column, each followed by "\r\n".
    static QString GetDistinctList(const KindDef &kind, const QString &column);

protected:
    // Entity records travel untyped here; the kind's record members describe them.
    void GetCurrentRecord(void *r);
    void SetCurrentRecord(const void *r);
    bool SaveRecordFrom(void *r);
    bool MoveRecord(int step, void *r);
    static bool SeekRecord(const KindDef &kind, int Id, int direction, void *r);
    static bool LoadRecord(const KindDef &kind, int Id, void *r);
    static bool SaveRecordInTransaction(const KindDef &kind, void *r);

private:
    TField *IdField() const { return Query()->FieldByName(QStringLiteral("Id")); }
    bool SaveRoute(void *r);
    const KindDef &m_kind;
};
