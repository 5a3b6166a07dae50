/*
 * Keeps one pointer per kind in an array that Get indexes by KindId; All, Find and Tables read the
 * same array.
 */
#include "bizobjs/Kinds.h"
#include "bizobjs/bizobjs.h"

namespace Kinds {
namespace {
// In the order of KindId.
constexpr const KindDef *kAll[] = {
    &XianLuKind, &TuanDuiKind, &BaomingKind, &GeRenKeHuKind, &DanWeiKeHuKind, &LvXingSheKind, &JiaMengKind,
    &YouKeZiXunKind, &TouSuKind, &YuangongKind, &HuoCheKind, &QiCheKind, &LunChuanKind, &FeiJiKind,
    &JingDianKind, &JiuDianKind, &CanYinKind, &GuoWuKind, &DingPiaoKind, &QianZhengKind, &DaoYouKind, &CheDuiKind,
};
// Get relies on the array listing every kind in enumerator order; this check guards the count.
static_assert(std::size(kAll) == size_t(KindId::CheDui) + 1);
} // namespace

std::span<const KindDef *const> All()
{
    return kAll;
}

const KindDef &Get(KindId id)
{
    return *kAll[size_t(id)];
}

const KindDef *Find(const QString &nameOrTable)
{
    // A linear scan, in which the first kind whose name or table matches wins.
    for (const KindDef *k : kAll)
        if (nameOrTable.compare(QLatin1String(k->name), Qt::CaseInsensitive) == 0 ||
            nameOrTable.compare(QLatin1String(k->table), Qt::CaseInsensitive) == 0)
            return k;
    return nullptr;
}

const QStringList &Tables()
{
    // Built on the first call; later calls return the same list.
    static const QStringList tables = [] {
        QStringList names;
        for (const KindDef *k : kAll)
            names << QLatin1String(k->table);
        return names;
    }();
    return tables;
}

} // namespace Kinds
