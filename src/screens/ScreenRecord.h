#pragma once
// What the list and edit screens hold of a kind without knowing its types: an entity
// record behind its member table (TRecord), and the kind's query set with the untyped
// record operations open to them (TScreenSet).
#include "bizobjs/EntitySet.h"
#include <QVariant>
#include <memory>

// How to make, copy and free one kind's entity record.
struct RecordType {
    void *(*New)();
    void (*Free)(void *);
    void (*Copy)(void *to, const void *from);
};

template <class R>
inline constexpr RecordType RecordTypeOf{
    [] { return static_cast<void *>(new R()); },
    [](void *p) { delete static_cast<R *>(p); },
    [](void *to, const void *from) { *static_cast<R *>(to) = *static_cast<const R *>(from); },
};

// One entity record of a kind: members read and written by name as variants.
class TRecord {
public:
    TRecord(const KindDef &kind, const RecordType &type);
    TRecord(const TRecord &other);
    TRecord &operator=(const TRecord &other);
    ~TRecord();

    const KindDef &Kind() const { return *m_kind; }
    void *Data() const { return m_data; }
    // The record as its typed form (the caller knows the kind).
    template <class R>
    R &As() const { return *static_cast<R *>(m_data); }

    // Null for a member the kind does not have.
    QVariant Get(const QString &member) const;
    QString Text(const QString &member) const { return Get(member).toString(); }
    // Converts the value to the member's type (null: 0, empty text or null).
    void Set(const QString &member, const QVariant &value);
    int Id() const { return Get(QStringLiteral("Id")).toInt(); }
    // Id and every number 0, texts empty, dates null.
    void Clear();

private:
    const RecordMember *Member(const QString &name) const;
    const KindDef *m_kind;
    const RecordType *m_type;
    void *m_data;
};

// A kind's query set with the record operations the screens call by kind.
class TScreenSet : public TEntitySet {
public:
    explicit TScreenSet(const KindDef &kind) : TEntitySet(kind) {}
    // An empty or closed result gives an empty record.
    void GetCurrent(TRecord &r);
    bool SaveRecord(TRecord &r) { return SaveRecordFrom(r.Data()); }
    bool MovePrior(TRecord &r) { return MoveRecord(-1, r.Data()); }
    bool MoveNext(TRecord &r) { return MoveRecord(1, r.Data()); }
    static bool Seek(int Id, int direction, TRecord &r) { return SeekRecord(r.Kind(), Id, direction, r.Data()); }
};
