#include "bizobjs/EntitySet.h"
#include "bizobjs/KindSql.h"
#include "bizobjs/Kinds.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/qnLib.h"
#include <QHash>
#include <QRandomGenerator>
#include <QThread>

namespace {

// How often an insert that lost its Id to another station is tried with a fresh one.
constexpr int kInsertAttempts = 100;
// The size of a text criterion.
constexpr int kCriterionSize = 50;

const QString kRecordChanged = QStringLiteral("该记录已被其他工作站修改或删除,请刷新后再试.");

const RecordMember &Member(const KindDef &k, const QString &name)
{
    for (const RecordMember &m : k.record)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return m;
    throw Exception(QStringLiteral("%1 has no member %2").arg(QLatin1String(k.name), name));
}

int &RecordId(const KindDef &k, void *r)
{
    return *static_cast<int *>(Member(k, QStringLiteral("Id")).address(r));
}

QVariant MemberValue(const RecordMember &m, const void *r)
{
    void *p = m.address(const_cast<void *>(r));
    switch (m.type) {
    case MemberType::Int: return *static_cast<int *>(p);
    case MemberType::Str: return *static_cast<QString *>(p);
    case MemberType::Float: return *static_cast<double *>(p);
    case MemberType::Var: break;
    }
    return *static_cast<QVariant *>(p);
}

// Null reads as 0, as empty text or as a null variant.
void AssignMember(const RecordMember &m, void *r, const TField *f)
{
    void *p = m.address(r);
    switch (m.type) {
    case MemberType::Int: *static_cast<int *>(p) = f ? f->AsInteger() : 0; break;
    case MemberType::Str: *static_cast<QString *>(p) = f ? f->AsString() : QString(); break;
    case MemberType::Float: *static_cast<double *>(p) = f ? f->AsFloat() : 0; break;
    case MemberType::Var: *static_cast<QVariant *>(p) = f && !f->IsNull() ? f->Value() : QVariant(); break;
    }
}

int NextId(const KindDef &k)
{
    DbRecordSet.Open(KindSql::NextKey(k));
    const int max = DbRecordSet.DataSet()->Field(0)->AsInteger();
    DbRecordSet.Close();
    return max + 1;
}

// Inserts under the largest Id plus 1. When another station has just stored a row
// under that Id, the insert is undone to its savepoint and tried again with the new
// largest Id; only after kInsertAttempts the key error reaches the caller.
// Returns the Id used; rows receives the rows affected.
int InsertUnderNextId(const KindDef &k, QList<TDBParameter> params, int &rows)
{
    const QString savepoint = QStringLiteral("savepoint qn_insert");
    params << DBParam(QStringLiteral("Id"), 0);
    for (int attempt = 1;; ++attempt) {
        const int n = NextId(k);
        params.back().Value = n;
        Db.ExecSQL(savepoint);
        try {
            rows = Db.ExecSQL(KindSql::Insert(k), params);
        } catch (const EKeyViolation &) {
            Db.ExecSQL(QStringLiteral("rollback to savepoint qn_insert"));
            if (attempt >= kInsertAttempts)
                throw;
            // A short random pause, so a station that keeps adding cannot keep taking
            // the next Id from one that lost it.
            QThread::msleep(QRandomGenerator::global()->bounded(1u, 2u + unsigned(attempt)));
            continue;
        }
        Db.ExecSQL(QStringLiteral("release savepoint qn_insert"));
        return n;
    }
}

// A value as an entity record member of that type holds it: what a station can see of
// a column, so two reads compare equal exactly when a screen would show the same.
QString Comparable(MemberType type, const QVariant &v)
{
    switch (type) {
    case MemberType::Int: return QString::number(v.toLongLong());
    case MemberType::Str: return v.toString();
    case MemberType::Float: return QString::number(v.toDouble(), 'g', 15);
    case MemberType::Var: break;
    }
    if (!v.isValid() || v.isNull())
        return QStringLiteral("(null)");
    return FullDateTimeToStr(v.toDateTime());
}

// Before a row is written over or deleted, inside the writing transaction: the stored
// row must still be the one the station read (read holds the insert columns' values in
// their order). A server locks the row until the transaction ends; SQLite holds the
// write lock already. Returns false when the row is gone; raises ERecordChanged when
// it holds other values.
bool StoredAsRead(const KindDef &k, int id, const QList<QVariant> &read)
{
    QString sql = KindSql::Load(k);
    if (Db.EngineName() == QLatin1String("PostgreSQL"))
        sql += QStringLiteral(" for update");
    DbRecordSet.Open(sql, {DBParam(QStringLiteral("Id"), id)});
    const TDataSet *ds = DbRecordSet.DataSet();
    if (ds->RecordCount() != 1) {
        DbRecordSet.Close();
        return false;
    }
    const QStringList columns = KindSql::Columns(k);
    bool same = true;
    for (int i = 0; i < columns.size() && same; ++i) {
        const MemberType type = Member(k, columns[i]).type;
        same = Comparable(type, ds->Field(i)->Value()) == Comparable(type, read.value(i));
    }
    DbRecordSet.Close();
    if (!same)
        throw ERecordChanged(kRecordChanged);
    return true;
}

// Inside the writing transaction, before a row of k is written: the row its reference
// names must be stored. On a server the named row is share-locked until the
// transaction ends, so a delete of it waits for this save and then sees the new row.
void CheckReferenced(const KindDef &k, const QList<TDBParameter> &params)
{
    if (!k.reference)
        return;
    const QString column = QLatin1String(k.reference->column);
    QVariant named;
    for (const TDBParameter &p : params)
        if (p.Name.compare(column, Qt::CaseInsensitive) == 0)
            named = p.Value;
    QString sql = QStringLiteral("select Id from %1 where Id=:Id").arg(QLatin1String(k.reference->table));
    if (Db.EngineName() == QLatin1String("PostgreSQL"))
        sql += QStringLiteral(" for share");
    const bool found = named.toInt() > 0 && DbRecordSet.Open(sql, {DBParam(QStringLiteral("Id"), named.toInt())}) == 1;
    DbRecordSet.Close();
    if (!found)
        throw EReferenceError(QString::fromUtf8(k.reference->missingMessage));
}

// Inside the deleting transaction, before row id of k goes: no row of another kind may
// still name it.
void CheckNotReferenced(const KindDef &k, int id)
{
    for (const KindDef *other : Kinds::All()) {
        const ReferenceDef *ref = other->reference;
        if (!ref || qstricmp(ref->table, k.table) != 0)
            continue;
        DbRecordSet.Open(QStringLiteral("select count(*) from %1 where %2=:Id")
                             .arg(QLatin1String(other->table), QLatin1String(ref->column)),
                         {DBParam(QStringLiteral("Id"), id)});
        const int n = DbRecordSet.DataSet()->Field(0)->AsInteger();
        DbRecordSet.Close();
        if (n > 0)
            throw EReferenceError(QString::fromUtf8(ref->inUseMessage).arg(n));
    }
}

// Routes are edited from a fresh read of the table (Load), not from a search result:
// the values this station last read or wrote of each route, by Id.
QHash<int, QList<QVariant>> &RoutesRead()
{
    static QHash<int, QList<QVariant>> read;
    return read;
}

QList<QVariant> RecordValues(const KindDef &k, const void *r)
{
    QList<QVariant> values;
    for (const QString &c : KindSql::Columns(k))
        values << MemberValue(Member(k, c), r);
    return values;
}

bool Editing(const TDataSet *ds)
{
    return ds->State() == DataSetState::dsEdit || ds->State() == DataSetState::dsInsert;
}

} // namespace

TEntityWhere::TEntityWhere(const KindDef &kind) : m_kind(kind)
{
    DataSet()->ClearFields();
    for (const CriterionDef &c : kind.criteria) {
        const QString name = QLatin1String(c.name), caption = QString::fromUtf8(c.caption);
        switch (c.type) {
        case CritType::Int: AddField(FieldClass::TIntegerField, name, caption, true, 0); break;
        case CritType::Text: AddField(FieldClass::TWideStringField, name, caption, true, kCriterionSize); break;
        case CritType::Date: AddField(FieldClass::TDateTimeField, name, caption, true, 0); break;
        }
    }
    Start();
}

TEntitySet::TEntitySet(const KindDef &kind) : m_kind(kind)
{
    for (const FieldDef &f : kind.fields)
        AddField(f.cls, QLatin1String(f.name), QString::fromUtf8(f.caption), f.visible, f.size);
}

QString TEntitySet::SearchSql(TEntityWhere &where)
{
    where.UpdateRecord();
    const KindDef &k = where.Kind();
    const TDataSet *ds = where.DataSet();
    QString text;
    for (size_t i = 0; i < k.criteria.size(); ++i) {
        const TField *f = ds->Field(int(i));
        QString value;
        switch (k.criteria[i].type) {
        case CritType::Int: {
            const qint64 v = f->AsLargeInt();
            if (v <= 0)
                continue;
            value = QString::number(v);
            break;
        }
        case CritType::Text:
            value = KindSql::CriterionText(f->AsString(), f->Size() > 0 ? f->Size() : kCriterionSize);
            if (value.isEmpty())
                continue;
            value = KindSql::QuotedText(value);
            break;
        case CritType::Date:
            if (f->IsNull())
                continue;
            value = Db.DateLiteral(f->AsDateTime());
            break;
        }
        text = KindSql::Format(k.criteria[i].sqlTemplate, text, value);
    }
    // Every condition begins with " and"; the first becomes the where keyword.
    if (!k.prefixHasWhere && text.startsWith(QLatin1String(" and")))
        text.replace(0, 4, QStringLiteral("where"));
    return KindSql::SearchPrefix(k) + text;
}

void TEntitySet::Search(TEntityWhere &where)
{
    if (&where.Kind() != &m_kind)
        throw Exception(QStringLiteral("criteria of %1 given to the search of %2")
                            .arg(QLatin1String(where.Kind().name), QLatin1String(m_kind.name)));
    Open(SearchSql(where));
}

void TEntitySet::GetCurrentRecord(void *r)
{
    if (m_kind.Has(Ops::LoadSave)) {
        // Routes show the table's present state, not the result's copy.
        LoadRecord(m_kind, IdField()->AsInteger(), r);
        return;
    }
    const TDataSet *ds = Query();
    for (const RecordMember &m : m_kind.record)
        AssignMember(m, r, ds->FieldByName(QLatin1String(m.name)));
}

void TEntitySet::SetCurrentRecord(const void *r)
{
    const TDataSet *ds = Query();
    for (const RecordMember &m : m_kind.record)
        ds->FieldByName(QLatin1String(m.name))->SetValue(MemberValue(m, r));
}

bool TEntitySet::SaveCurrent()
{
    TDataSet *ds = Query();
    UpdateRecord();
    // Without a row being edited or a current row there is nothing to write.
    if (!Editing(ds) && ds->IsEmpty())
        return false;
    TField *idField = IdField();
    const int id = idField->AsInteger();
    int n = id;
    const QStringList columns = KindSql::Columns(m_kind);
    QList<TDBParameter> params;
    for (const QString &c : columns)
        params << DBParam(c, ds->FieldByName(c)->Value());
    // The row as this station read it; a row being inserted was read from nowhere.
    QList<QVariant> read;
    const bool wasRead = ds->State() != DataSetState::dsInsert;
    if (wasRead)
        for (const QString &c : columns)
            read << ds->OldValue(ds->FieldByName(c)->Index());
    const bool ok = Db.Transacted([&] {
        int rows = 0;
        CheckReferenced(m_kind, params);
        if (id != 0) {
            if (wasRead && !StoredAsRead(m_kind, id, read))
                throw ERecordChanged(kRecordChanged);
            rows = Db.ExecSQL(KindSql::Update(m_kind), params << DBParam(QStringLiteral("Id"), id));
        } else {
            n = InsertUnderNextId(m_kind, params, rows);
        }
        return rows == 1;
    });
    if (!ok)
        return false;
    if (n != id) {
        if (Editing(ds)) {
            idField->SetValue(n);
        } else {
            ds->Edit();
            idField->SetValue(n);
            ds->Post();
        }
    }
    return true;
}

bool TEntitySet::SaveRecordFrom(void *r)
{
    if (m_kind.Has(Ops::LoadSave))
        return SaveRoute(r);
    TDataSet *ds = Query();
    const int id = RecordId(m_kind, r);
    if (id > 0) {
        if (!ds->Locate(QStringLiteral("Id"), id)) {
            ShowInfo(QStringLiteral("没有定位到%1").arg(id));
            return false;
        }
        ds->Edit();
    } else {
        ds->Append();
    }
    bool ok;
    try {
        SetCurrentRecord(r);
        ok = SaveCurrent();
    } catch (...) {
        // A row left in edit or insert state would be posted by the next move,
        // showing values the table does not hold.
        CancelEdit();
        throw;
    }
    if (!ok) {
        CancelEdit();
        return false;
    }
    PostEdit();
    GetCurrentRecord(r);
    return true;
}

bool TEntitySet::SaveRoute(void *r)
{
    if (!SaveRecordInTransaction(m_kind, r))
        return false;
    TDataSet *ds = Query();
    if (ds->Locate(QStringLiteral("Id"), RecordId(m_kind, r)))
        ds->Edit();
    else
        ds->Append();
    SetCurrentRecord(r);
    PostEdit();
    return true;
}

bool TEntitySet::DeleteCurrentRecord()
{
    TDataSet *ds = Query();
    // Without a current row there is nothing to delete (an Id of 0 could match a stray row).
    if (ds->IsEmpty())
        return false;
    const int id = IdField()->AsInteger();
    QList<QVariant> read;
    for (const QString &c : KindSql::Columns(m_kind))
        read << ds->FieldByName(c)->Value();
    // A row already gone needs no delete; one changed since it was read is not deleted.
    const bool ok = Db.Transacted([&] {
        if (!StoredAsRead(m_kind, id, read))
            return false;
        CheckNotReferenced(m_kind, id);
        return Db.ExecSQL(KindSql::Delete(m_kind), {DBParam(QStringLiteral("Id"), id)}) == 1;
    });
    if (!ok)
        return false;
    ds->Delete();
    return true;
}

bool TEntitySet::DeleteById(int Id)
{
    if (!Query()->Locate(QStringLiteral("Id"), Id))
        return false;
    return DeleteCurrentRecord();
}

bool TEntitySet::MoveRecord(int step, void *r)
{
    TDataSet *ds = Query();
    if (!ds->Active() || ds->IsEmpty())
        return false;
    if (step < 0)
        ds->Prior();
    else
        ds->Next();
    GetCurrentRecord(r);
    return true;
}

bool TEntitySet::SeekRecord(const KindDef &kind, int Id, int direction, void *r)
{
    TEntitySet seek(kind);
    seek.Open(KindSql::Seek(kind, direction), {DBParam(QStringLiteral("Id"), Id)});
    if (seek.IdField()->AsInteger() <= 0)
        return false;
    seek.GetCurrentRecord(r);
    return true;
}

bool TEntitySet::DeleteRecord(const KindDef &kind, int Id)
{
    return Db.Transacted([&] {
        CheckNotReferenced(kind, Id);
        return Db.ExecSQL(KindSql::Delete(kind), {DBParam(QStringLiteral("Id"), Id)}) == 1;
    });
}

QString TEntitySet::GetDistinctList(const KindDef &kind, const QString &column)
{
    DbRecordSet.Open(KindSql::Distinct(kind, column));
    TDataSet *ds = DbRecordSet.DataSet();
    QString list;
    for (ds->First(); !ds->Eof(); ds->Next())
        list += ds->Field(0)->AsString() + QStringLiteral("\r\n");
    DbRecordSet.Close();
    return list;
}

bool TEntitySet::LoadRecord(const KindDef &kind, int Id, void *r)
{
    DbRecordSet.Open(KindSql::Load(kind), {DBParam(QStringLiteral("Id"), Id)});
    const TDataSet *ds = DbRecordSet.DataSet();
    const bool found = ds->RecordCount() == 1;
    if (found) {
        const QStringList columns = KindSql::Columns(kind);
        for (int i = 0; i < columns.size(); ++i)
            AssignMember(Member(kind, columns[i]), r, ds->Field(i));
        RecordId(kind, r) = Id;
        if (kind.Has(Ops::LoadSave))
            RoutesRead().insert(Id, RecordValues(kind, r));
    } else {
        for (const RecordMember &m : kind.record)
            AssignMember(m, r, nullptr);
    }
    DbRecordSet.Close();
    return found;
}

bool TEntitySet::SaveRecordInTransaction(const KindDef &kind, void *r)
{
    const int id = RecordId(kind, r);
    int n = id;
    QList<TDBParameter> params;
    for (const QString &c : KindSql::Columns(kind))
        params << DBParam(c, MemberValue(Member(kind, c), r));
    const auto read = RoutesRead().constFind(id);
    const bool ok = Db.Transacted([&] {
        int rows = 0;
        CheckReferenced(kind, params);
        if (id > 0) {
            // A route this station has read must still be stored as read.
            if (read != RoutesRead().cend() && !StoredAsRead(kind, id, *read))
                throw ERecordChanged(kRecordChanged);
            rows = Db.ExecSQL(KindSql::Update(kind), params << DBParam(QStringLiteral("Id"), id));
        } else {
            n = InsertUnderNextId(kind, params, rows);
        }
        return rows == 1;
    });
    // Only a committed insert gives the record its Id.
    if (ok) {
        RecordId(kind, r) = n;
        RoutesRead().insert(n, RecordValues(kind, r));
    }
    return ok;
}
