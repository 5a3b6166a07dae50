#pragma once
// The registry of the 22 kinds, for code written once over all of them (list and edit
// screens, printing): each kind's description by its id, its name or its table.
// A screen makes the kind's criteria record and query set with
// TEntityWhere(kind) and TEntitySet(kind).
#include "bizobjs/EntitySet.h"
#include <QStringList>

namespace Kinds {

std::span<const KindDef *const> All();
const KindDef &Get(KindId id);
// By kind name ("XianLu") or table ("xianlu"), without regard to case; null when unknown.
const KindDef *Find(const QString &nameOrTable);
// The kinds' tables, in the order of the kinds.
const QStringList &Tables();

} // namespace Kinds
