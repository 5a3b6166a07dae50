#pragma once
// The statements of a kind, built from its description in the one dialect the
// providers translate (top N, :Name markers, Month()/Day()).
#include "bizobjs/KindDef.h"
#include <QStringList>

namespace KindSql {

// The insert and update columns, without Id.
QStringList Columns(const KindDef &k);
QString SearchPrefix(const KindDef &k); // "select * from xianlu "
QString NextKey(const KindDef &k);      // "select max(Id) from xianlu"
QString Insert(const KindDef &k);       // "insert into xianlu( Quyv, ..., Id)values(:Quyv,...,:Id)"
QString Update(const KindDef &k);       // "update xianlu set Quyv=:Quyv,... where Id=:Id"
QString Delete(const KindDef &k);       // "delete from xianlu where Id=:Id"
QString Load(const KindDef &k);         // "select Quyv, ... from xianlu where Id=:Id"
// The seek statement for a direction: 0 the Id itself, 1 the next above, else the next below.
QString Seek(const KindDef &k, int direction);
QString Distinct(const KindDef &k, const QString &column);

// Fills a template's placeholders (%s, %d; %% is a percent sign): the first with
// first, every later one with rest.
QString Format(const char *sqlTemplate, const QString &first, const QString &rest = {});
// A text value for a place between single quotes: a quote is doubled, so the value
// can never end the literal.
QString QuotedText(const QString &value);
// A criterion's text as it may reach a statement: without control characters (a NUL
// would cut the statement short), at most size characters.
QString CriterionText(const QString &typed, int size);

} // namespace KindSql
