/*
 * Reads and writes one entity record of a kind through the kind's member table, with its storage
 * made, copied and freed by the record type. The screen query set fills such a record from its
 * current row.
 */
#include "screens/ScreenRecord.h"
#include <QDateTime>

TRecord::TRecord(const KindDef &kind, const RecordType &type) : m_kind(&kind), m_type(&type), m_data(type.New()) {}

// Makes fresh storage of the same type before copying, so the two records never share data.
TRecord::TRecord(const TRecord &other) : m_kind(other.m_kind), m_type(other.m_type), m_data(other.m_type->New())
{
    m_type->Copy(m_data, other.m_data);
}

TRecord &TRecord::operator=(const TRecord &other)
{
    // Copies only between records of one record type; otherwise this record is left as it was.
    if (this != &other && m_type == other.m_type)
        m_type->Copy(m_data, other.m_data);
    return *this;
}

TRecord::~TRecord()
{
    m_type->Free(m_data);
}

const RecordMember *TRecord::Member(const QString &name) const
{
    // Names match without regard to case, so "mingchen" finds "MingChen". The first match in the
    // table wins, and an unknown name gives null.
    for (const RecordMember &m : m_kind->record)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

QVariant TRecord::Get(const QString &member) const
{
    const RecordMember *m = Member(member);
    if (!m)
        return {};
    void *p = m->address(m_data);
    switch (m->type) {
    case MemberType::Int: return *static_cast<int *>(p);
    case MemberType::Str: return *static_cast<QString *>(p);
    case MemberType::Float: return *static_cast<double *>(p);
    case MemberType::Var: break;
    }
    return *static_cast<QVariant *>(p);
}

void TRecord::Set(const QString &member, const QVariant &value)
{
    const RecordMember *m = Member(member);
    if (!m)
        return;
    void *p = m->address(m_data);
    switch (m->type) {
    // A null value becomes 0, empty text or 0.0; variant members keep a null as null.
    case MemberType::Int: *static_cast<int *>(p) = value.toInt(); break;
    case MemberType::Str: *static_cast<QString *>(p) = value.toString(); break;
    case MemberType::Float: *static_cast<double *>(p) = value.toDouble(); break;
    case MemberType::Var: *static_cast<QVariant *>(p) = value.isNull() ? QVariant() : value; break;
    }
}

void TRecord::Clear()
{
    // Setting every member to a null variant zeroes numbers, empties texts and nulls dates.
    for (const RecordMember &m : m_kind->record)
        Set(QLatin1String(m.name), QVariant());
}

void TScreenSet::GetCurrent(TRecord &r)
{
    const TDataSet *ds = Query();
    // A closed query or one with no rows has no current row to copy from.
    if (!ds->Active() || ds->IsEmpty()) {
        r.Clear();
        return;
    }
    GetCurrentRecord(r.Data());
}
