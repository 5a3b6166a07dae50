#pragma once
// The typed faces of the kinds over the one implementation in EntitySet:
// - QN_ENTITY_RECORD makes an entity record (RXianLu, ...) and its member table from
//   one list of (type, name) pairs;
// - a kind's criteria list (name, type, caption, template) makes both the criteria
//   table of its KindDef and the ...Fld accessors of its criteria record;
// - TEntitySetOf gives a query set the typed operations its kind offers (KindDef::ops).
#include "bizobjs/EntitySet.h"
#include <type_traits>

template <class T>
constexpr MemberType MemberTypeOf()
{
    if constexpr (std::is_same_v<T, int>)
        return MemberType::Int;
    else if constexpr (std::is_same_v<T, QString>)
        return MemberType::Str;
    else if constexpr (std::is_same_v<T, double>)
        return MemberType::Float;
    else {
        static_assert(std::is_same_v<T, QVariant>, "entity record members are int, QString, double or QVariant");
        return MemberType::Var;
    }
}

template <class>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
    using Class = C;
    using Type = T;
};

template <auto P>
void *MemberAddress(void *record)
{
    return &(static_cast<typename MemberPointer<decltype(P)>::Class *>(record)->*P);
}

template <auto P>
constexpr RecordMember MemberOf(const char *name)
{
    return {name, MemberTypeOf<typename MemberPointer<decltype(P)>::Type>(), &MemberAddress<P>};
}

#define QN_RECORD_FIELD(Type, Name) Type Name{};
#define QN_RECORD_ENTRY(Type, Name) MemberOf<&Self::Name>(#Name),
// struct Rec with the listed members, and Rec##Layout::Members describing them.
#define QN_ENTITY_RECORD(Rec, LIST) \
    struct Rec { \
        LIST(QN_RECORD_FIELD) \
        bool operator==(const Rec &) const = default; \
    }; \
    namespace Rec##Layout { \
    using Self = Rec; \
    inline constexpr RecordMember Members[] = {LIST(QN_RECORD_ENTRY)}; \
    }

// Criteria lists take two macros: C(Name, Type, Caption, Template) for a field whose
// accessor is Name##Fld, and A(Accessor, "FieldName", Type, Caption, Template) where the
// field name differs from the accessor's.
#define QN_CRITERION(Name, Type, Caption, Template) CriterionDef{#Name, CritType::Type, Caption, Template},
#define QN_CRITERION_AS(Acc, Name, Type, Caption, Template) CriterionDef{Name, CritType::Type, Caption, Template},
#define QN_CRITERIA(LIST) {LIST(QN_CRITERION, QN_CRITERION_AS)}
#define QN_FLD(Name, Type, Caption, Template) \
    TField *Name##Fld() const { return Fld(#Name); }
#define QN_FLD_AS(Acc, Name, Type, Caption, Template) \
    TField *Acc##Fld() const { return Fld(Name); }
// class Where over the kind's criteria, with its accessors.
#define QN_WHERE_CLASS(Where, KIND, LIST) \
    class Where : public TEntityWhere { \
    public: \
        Where() : TEntityWhere(KIND) {} \
        LIST(QN_FLD, QN_FLD_AS) \
    };

template <class R, class W, const KindDef &K>
class TEntitySetOf : public TEntitySet {
public:
    TEntitySetOf() : TEntitySet(K) {}

    void Search(W &Where) { TEntitySet::Search(Where); }
    // Copies the current row into R (routes: re-reads the row by its Id).
    void GetCurrent(R &r) { GetCurrentRecord(&r); }
    // Copies R into the current row, which must be in edit or insert state.
    void SetCurrent(const R &r) { SetCurrentRecord(&r); }
    // Saves R through the open result (the row with R.Id, or a new one when R.Id <= 0)
    // and returns the stored values in R.
    bool SaveRecord(R &r) { return SaveRecordFrom(&r); }

    bool SaveCurrent() requires(K.Has(Ops::SaveCurrent)) { return TEntitySet::SaveCurrent(); }
    bool DeleteById(int Id) requires(K.Has(Ops::Browse)) { return TEntitySet::DeleteById(Id); }
    bool MovePrior(R &r) requires(K.Has(Ops::Browse)) { return MoveRecord(-1, &r); }
    bool MoveNext(R &r) requires(K.Has(Ops::Browse)) { return MoveRecord(1, &r); }

    // Direction 0: the record with Id; 1: the next above it; any other: the next below.
    static bool Seek(int Id, int Direction, R &r) requires(K.Has(Ops::Seek))
    {
        return SeekRecord(K, Id, Direction, &r);
    }
    static bool DeleteRecord(int Id) requires(K.Has(Ops::DeleteRecord)) { return TEntitySet::DeleteRecord(K, Id); }
    static QString GetDistinctList(const QString &Column) requires(K.Has(Ops::Distinct))
    {
        return TEntitySet::GetDistinctList(K, Column);
    }
    // True when exactly one row has the Id; otherwise R comes back empty.
    static bool Load(int Id, R &r) requires(K.Has(Ops::LoadSave)) { return LoadRecord(K, Id, &r); }
    // Update (R.Id > 0) or insert under the largest Id plus 1, in one transaction.
    static bool Save(R &r) requires(K.Has(Ops::LoadSave)) { return SaveRecordInTransaction(K, &r); }
};

// The criteria record class and the query set class of a kind that adds nothing to them.
#define QN_ENTITY_CLASSES(Rec, Where, Set, KIND, LIST) \
    QN_WHERE_CLASS(Where, KIND, LIST) \
    class Set : public TEntitySetOf<Rec, Where, KIND> {};
