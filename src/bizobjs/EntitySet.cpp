#include "bizobjs/EntitySet.h"
#include "bizobjs/KindSql.h"
#include "platform/Exceptions.h"
#include "platform/qnLib.h"

namespace {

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
        case CritType::Text: AddField(FieldClass::TWideStringField, name, caption, true, 50); break;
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
            value = f->AsString();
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
    QString sql;
    if (id != 0) {
        sql = KindSql::Update(m_kind);
    } else {
        n = NextId(m_kind);
        sql = KindSql::Insert(m_kind);
    }
    QList<TDBParameter> params;
    for (const QString &c : KindSql::Columns(m_kind))
        params << DBParam(c, ds->FieldByName(c)->Value());
    params << DBParam(QStringLiteral("Id"), n);
    if (Db.ExecSQL(sql, params) != 1)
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
    if (Db.ExecSQL(KindSql::Delete(m_kind), {DBParam(QStringLiteral("Id"), IdField()->AsInteger())}) != 1)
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
    return Db.ExecSQL(KindSql::Delete(kind), {DBParam(QStringLiteral("Id"), Id)}) == 1;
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
    int rows = 0;
    Db.BeginTrans();
    try {
        QString sql;
        if (id > 0) {
            sql = KindSql::Update(kind);
        } else {
            n = NextId(kind);
            sql = KindSql::Insert(kind);
        }
        QList<TDBParameter> params;
        for (const QString &c : KindSql::Columns(kind))
            params << DBParam(c, MemberValue(Member(kind, c), r));
        params << DBParam(QStringLiteral("Id"), n);
        rows = Db.ExecSQL(sql, params);
        if (rows == 1)
            Db.CommitTrans();
        else
            Db.RollbackTrans();
    } catch (...) {
        try {
            if (Db.InTransaction())
                Db.RollbackTrans();
        } catch (...) {
            // The statement's own error is the one to report.
        }
        throw;
    }
    // Only a committed insert gives the record its Id.
    if (rows == 1 && id <= 0)
        RecordId(kind, r) = n;
    return rows == 1;
}
