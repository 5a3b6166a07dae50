#pragma once
// The operators' rights: every right has an integer code and a caption. The table is
// in the order the operator editor lists them: the 35 business rights, then the 9
// system rights.
#include <QList>
#include <QString>

struct TRight {
    int Code;
    QString Caption;
};

// All 44 rights in editor order.
const QList<TRight> &AllRights();
// The first 35 (business rights), in the same order.
QList<TRight> BusinessRights();
inline constexpr int BusinessRightCount = 35;

// The rights string item of a code: a comma, the decimal code and a comma.
QString RightItem(int code);
