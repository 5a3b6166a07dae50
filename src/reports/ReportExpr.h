#pragma once
// Texts with expressions. A text is literal text mixed with [expressions]:
//   [d0.Field]  a field of a linked data set (d0."Field" also works)
//   [u_Company], [u.u_Company]  a report variable; an unknown name prints itself
//   [Page] [TotalPages] [Date] [Time] [Line]
//   [Sum(d0.Field)] [Count(d0)] [Avg(..)] [Min(..)] [Max(..)]  over the band's rows
// Any expression may end in ":format" ([d0.YingJiaoKuan:#,##0.00]), else the object's
// format applies. A text is compiled once per report and expanded for every band printed.
#include "reports/ReportEngine.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;

namespace ReportExpr {

// Stand-ins for page numbers, replaced once the pages are known.
constexpr char16_t kPageMark = u'\uE000';
constexpr char16_t kTotalPagesMark = u'\uE001';

enum class RefKind { Literal, Field, Variable, Page, TotalPages, Date, Time, Line, Aggregate, Unresolved };
enum class AggFn { Sum, Count, Avg, Min, Max };

struct Ref {
    RefKind kind = RefKind::Literal;
    QString text;           // literal text, variable name, or the expression as written
    QString format;
    TDataSet *dataSet = nullptr;
    QString dataSetName;    // lower case
    int field = -1;
    AggFn fn = AggFn::Sum;
};

struct Compiled {
    QList<Ref> parts;
    bool constant = true;     // no data, aggregate or line reference: same on every band
    bool singleValue = false; // exactly one expression and no literal text
};

// What a band being printed sees.
struct Scope {
    const TReportData *data = nullptr;
    QDateTime now;
    int line = 0;
    // The row of a data set the band reads (-1: none).
    std::function<int(TDataSet *)> currentRow;
    // The rows an aggregate over a data set covers in this band: [first, end).
    std::function<std::pair<int, int>(TDataSet *)> aggregateRange;
};

struct Result {
    QString text;
    QVariant value; // set when the text is one expression with a number or date value
};

// Splits a text into its parts and resolves names against the linked data sets.
Compiled Compile(const QString &text, const QString &objectFormat, const TReportData &data);
Result Expand(const Compiled &c, const Scope &scope);
// Whether the text uses aggregates (which then need the band's row range).
bool UsesAggregates(const Compiled &c);

} // namespace ReportExpr
