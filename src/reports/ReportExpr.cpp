/*
 * Turns report texts with bracketed expressions into parts resolved once against the linked data,
 * then expands them per row and page. Compile splits a text into literal and expression parts;
 * CompileExpression strips a trailing format and classifies each expression as an aggregate call,
 * a page, date, time or line keyword, a "u." variable, a set.field reference or a plain variable
 * name. Expand runs Evaluate over the parts, taking the current row, line, time and aggregate row
 * range from the Scope. Page and total-page parts expand to single mark characters rather than
 * numbers.
 */
#include "reports/ReportExpr.h"
#include "platform/DataSet.h"
#include "reports/ReportFormat.h"
#include <QRegularExpression>
#include <cmath>

namespace ReportExpr {

namespace {

// Names are compared ignoring case, so a linear scan is used; if two keys differ only in case,
// whichever the hash yields first wins.
TDataSet *LinkedSet(const TReportData &data, const QString &name)
{
    for (auto it = data.dataSets.cbegin(); it != data.dataSets.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return nullptr;
}

// Strips one pair of enclosing quotes or angle brackets: "<Total Sum>" gives "Total Sum"; a lone
// quote is left as is.
QString Unquote(QString s)
{
    s = s.trimmed();
    if (s.size() >= 2 && ((s.startsWith(u'"') && s.endsWith(u'"')) || (s.startsWith(u'<') && s.endsWith(u'>'))))
        s = s.mid(1, s.size() - 2).trimmed();
    return s;
}

// "d0.Field" into a reference to the field; false when it is no such thing.
bool ResolveField(const QString &expr, const TReportData &data, Ref &ref)
{
    // A missing or leading dot is not a field; the split is at the first dot, so "d0.a.b" means
    // set "d0", field "a.b".
    const int dot = int(expr.indexOf(u'.'));
    if (dot <= 0)
        return false;
    const QString setName = expr.left(dot).trimmed();
    const QString fieldName = Unquote(expr.mid(dot + 1));
    // The name is recorded before the link check so callers can tell a set that is named but not
    // linked (name set, no data set) from no set at all.
    ref.dataSetName = setName.toLower();
    TDataSet *ds = LinkedSet(data, setName);
    if (!ds)
        return false;
    ref.dataSet = ds;
    // "d0." resolves to the set alone with no field, which Count accepts.
    if (fieldName.isEmpty())
        return true;
    const TField *f = ds->FindField(fieldName);
    if (!f)
        return false;
    ref.field = f->Index();
    return true;
}

Ref CompileExpression(const QString &written, const QString &objectFormat, const TReportData &data)
{
    Ref ref;
    ref.text = written;
    QString expr = written;
    ref.format = objectFormat;
    // A format follows the first colon outside parentheses and quotes.
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < expr.size(); ++i) {
        const QChar c = expr[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        else if (!quoted && depth == 0 && c == u':') {
            ref.format = expr.mid(i + 1);
            expr = expr.left(i);
            break;
        }
    }
    expr = expr.trimmed();

    // "Sum (d0.Price)" matches with function "Sum" and argument "d0.Price"; unknown function names
    // are Unresolved.
    static const QRegularExpression call(QStringLiteral("^(\\w+)\\s*\\((.*)\\)$"));
    if (const auto m = call.match(expr); m.hasMatch()) {
        const QString fn = m.captured(1).toLower();
        static const QHash<QString, AggFn> fns{{QStringLiteral("sum"), AggFn::Sum}, {QStringLiteral("count"), AggFn::Count},
                                               {QStringLiteral("avg"), AggFn::Avg}, {QStringLiteral("min"), AggFn::Min},
                                               {QStringLiteral("max"), AggFn::Max}};
        if (!fns.contains(fn)) {
            ref.kind = RefKind::Unresolved;
            return ref;
        }
        ref.fn = fns.value(fn);
        const QString arg = m.captured(2).trimmed();
        Ref target;
        bool ok = ResolveField(arg, data, target);
        // Count also accepts a bare set name, counting its rows.
        if (!ok && ref.fn == AggFn::Count && !arg.contains(u'.')) {
            // Count(d0): the rows of a data set.
            target.dataSet = LinkedSet(data, arg);
            target.dataSetName = arg.toLower();
            ok = target.dataSet != nullptr;
        }
        if (!ok || (ref.fn != AggFn::Count && target.field < 0)) {
            // A linked set with a missing field, or no set name at all, is Unresolved and prints
            // as the whole written text in brackets, e.g. "[Sum(d0.Nope)]".
            ref.kind = target.dataSetName.isEmpty() || target.dataSet ? RefKind::Unresolved : RefKind::Aggregate;
            ref.dataSetName = target.dataSetName;
            return ref; // an aggregate over a data set that is not linked: 0
        }
        ref.kind = RefKind::Aggregate;
        ref.dataSet = target.dataSet;
        ref.dataSetName = target.dataSetName;
        ref.field = target.field;
        return ref;
    }

    const QString lower = expr.toLower();
    // Keywords ignore case and the trailing "#" is optional.
    if (lower == QLatin1String("page") || lower == QLatin1String("page#"))
        ref.kind = RefKind::Page;
    else if (lower == QLatin1String("totalpages") || lower == QLatin1String("totalpages#"))
        ref.kind = RefKind::TotalPages;
    else if (lower == QLatin1String("date"))
        ref.kind = RefKind::Date;
    else if (lower == QLatin1String("time"))
        ref.kind = RefKind::Time;
    else if (lower == QLatin1String("line") || lower == QLatin1String("line#"))
        ref.kind = RefKind::Line;
    else if (lower.startsWith(QLatin1String("u."))) {
        // "u.Company" and "u.\"Company\"" both read variable Company.
        ref.kind = RefKind::Variable;
        ref.text = Unquote(expr.mid(2));
    } else if (expr.contains(u'.')) {
        // A linked set with an unknown field is Unresolved, as is an unlinked set.
        if (ResolveField(expr, data, ref))
            ref.kind = ref.field >= 0 ? RefKind::Field : RefKind::Unresolved;
        else
            ref.kind = RefKind::Unresolved;
    } else {
        // A name with no dot is read as a variable; a missing variable reads as its own name.
        ref.kind = RefKind::Variable;
        ref.text = expr;
    }
    return ref;
}

struct Number {
    double sum = 0;
    int count = 0;
    std::optional<QVariant> min, max;
};

// Two date-times compare as date-times; anything else compares numerically.
bool Less(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime();
    return a.toDouble() < b.toDouble();
}

QVariant Aggregate(const Ref &ref, const Scope &scope)
{
    if (!ref.dataSet || !ref.dataSet->Active())
        return ref.fn == AggFn::Count || ref.fn == AggFn::Sum ? QVariant(0) : QVariant();
    // The scope may narrow the rows, e.g. to one group; otherwise every row is used. A reversed
    // range counts as 0.
    const auto [first, end] = scope.aggregateRange ? scope.aggregateRange(ref.dataSet)
                                                   : std::pair<int, int>{0, ref.dataSet->RecordCount()};
    if (ref.fn == AggFn::Count)
        return std::max(0, end - first);
    Number n;
    for (int row = first; row < end; ++row) {
        const QVariant v = ref.dataSet->ValueAt(row, ref.field);
        // Nulls and texts that do not convert are skipped, and date-times join Min and Max but not
        // the sum: 3, null, "x", 5 gives Sum 8, Avg 4, Min 3, Max 5.
        if (!v.isValid() || v.isNull())
            continue;
        QVariant x = v;
        if (v.typeId() != QMetaType::QDateTime) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                continue;
            x = d;
            n.sum += d;
        }
        ++n.count;
        if (!n.min || Less(x, *n.min))
            n.min = x;
        if (!n.max || Less(*n.max, x))
            n.max = x;
    }
    switch (ref.fn) {
    case AggFn::Sum: return n.sum;
    case AggFn::Avg: return n.count ? QVariant(n.sum / n.count) : QVariant();
    case AggFn::Min: return n.min.value_or(QVariant());
    case AggFn::Max: return n.max.value_or(QVariant());
    case AggFn::Count: break;
    }
    return {};
}

Result Evaluate(const Ref &ref, const Scope &scope)
{
    switch (ref.kind) {
    case RefKind::Literal:
        return {ref.text, {}};
    case RefKind::Field: {
        if (!ref.dataSet->Active())
            return {};
        // The scope's row wins over the set's cursor; a negative row gives an empty result.
        const int row = scope.currentRow ? scope.currentRow(ref.dataSet) : ref.dataSet->CurrentRow();
        if (row < 0)
            return {};
        const QVariant v = ref.dataSet->ValueAt(row, ref.field);
        // The raw value is returned beside the formatted text, and the cell's display text is
        // handed to Apply with it.
        return {ReportFormat::Apply(v, ref.format, ref.dataSet->DisplayTextAt(row, ref.field)), v};
    }
    case RefKind::Variable: {
        const QString name = ref.text;
        return {scope.data ? scope.data->variables.Value(name) : name, {}};
    }
    case RefKind::Page:
        return {QString(QChar(kPageMark)), {}};
    case RefKind::TotalPages:
        return {QString(QChar(kTotalPagesMark)), {}};
    case RefKind::Date:
        // Only Date returns a typed value; Time returns none, so a lone time expression carries no
        // value.
        return {ReportFormat::Date(scope.now, ref.format.isEmpty() ? QStringLiteral("yyyy-mm-dd") : ref.format),
                scope.now};
    case RefKind::Time:
        return {ReportFormat::Date(scope.now, ref.format.isEmpty() ? QStringLiteral("hh:nn:ss") : ref.format), {}};
    case RefKind::Line:
        return {ReportFormat::Apply(scope.line, ref.format), scope.line};
    case RefKind::Aggregate: {
        const QVariant v = Aggregate(ref, scope);
        return {ReportFormat::Apply(v, ref.format), v};
    }
    case RefKind::Unresolved:
        return {u'[' + ref.text + u']', {}};
    }
    return {};
}

Ref LiteralRef(const QString &text)
{
    Ref r;
    r.text = text;
    return r;
}

} // namespace

// "Total: [Sum(d0.A)] EUR" becomes a literal, an aggregate and a literal. A "[" with no later "]"
// stays literal text, and "[a[b]" yields the expression "a[b".
Compiled Compile(const QString &text, const QString &objectFormat, const TReportData &data)
{
    Compiled c;
    int i = 0;
    const int n = int(text.size());
    QString literal;
    int expressions = 0;
    while (i < n) {
        const int open = int(text.indexOf(u'[', i));
        const int close = open < 0 ? -1 : int(text.indexOf(u']', open + 1));
        if (open < 0 || close < 0) {
            literal += text.mid(i);
            break;
        }
        literal += text.mid(i, open - i);
        if (!literal.isEmpty()) {
            c.parts.append(LiteralRef(literal));
            literal.clear();
        }
        Ref r = CompileExpression(text.mid(open + 1, close - open - 1), objectFormat, data);
        // Only field, aggregate and line parts mark the text as non-constant; page, date and
        // variable parts do not.
        if (r.kind == RefKind::Field || r.kind == RefKind::Aggregate || r.kind == RefKind::Line)
            c.constant = false;
        c.parts.append(r);
        ++expressions;
        i = close + 1;
    }
    if (!literal.isEmpty())
        c.parts.append(LiteralRef(literal));
    // True only when the whole text is exactly one expression: "[d0.Price]" qualifies, "
    // [d0.Price]" does not.
    c.singleValue = expressions == 1 && c.parts.size() == 1;
    return c;
}

Result Expand(const Compiled &c, const Scope &scope)
{
    if (c.singleValue) {
        Result r = Evaluate(c.parts.first(), scope);
        const int type = r.value.typeId();
        // Only numbers and date-times keep their value; a text field gives its text alone.
        if (!(type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong ||
              type == QMetaType::QDateTime))
            r.value = QVariant();
        return r;
    }
    Result out;
    for (const Ref &ref : c.parts)
        out.text += ref.kind == RefKind::Literal ? ref.text : Evaluate(ref, scope).text;
    return out;
}

bool UsesAggregates(const Compiled &c)
{
    for (const Ref &r : c.parts)
        if (r.kind == RefKind::Aggregate)
            return true;
    return false;
}

} // namespace ReportExpr
