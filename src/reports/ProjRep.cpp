/*
 * Makes the program's report object and sends every print command to the report chooser. The
 * constructor registers the agency's company values and the operator's login id as report
 * variables. Print checks the print right, builds a report and a chooser for this one call and
 * runs the chooser modally. PrintRecord finds one record by Id and hands its query to Print.
 */
#include "reports/ProjRep.h"
#include "bizobjs/EntitySet.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "reports/Reporter.h"
#include "services/Company.h"
#include "services/Operator.h"

TProjRep::TProjRep()
{
    AddVariable(QStringLiteral("u_Company"), CurrentCompany.CompanyName);
    AddVariable(QStringLiteral("u_Tel"), CurrentCompany.Tel);
    AddVariable(QStringLiteral("u_Fax"), CurrentCompany.Fax);
    AddVariable(QStringLiteral("u_Address"), CurrentCompany.Address);
    AddVariable(QStringLiteral("u_Zip"), CurrentCompany.Zip);
    AddVariable(QStringLiteral("u_Operator"), CurrentOperator.LoginId);
}

void TProjRep::Print(const QList<TDataSet *> &dataSets, int groupId)
{
    CurrentOperator.CheckRight(PrintRight, true);
    // Both live for this one command; the data sets stay the caller's.
    TProjRep rep;
    TReporterFrm chooser;
    // Offering design in the chooser follows the operator's design right; printing alone needs
    // only the print right checked above.
    chooser.SetCanDesign(CurrentOperator.HasRight(PrintDesignRight));
    rep.AddDataSets(dataSets);
    chooser.SetGroupId(groupId);
    chooser.SetReper(&rep);
    Modal::Exec(&chooser);
}

bool TProjRep::PrintRecord(const KindDef &kind, int id)
{
    // A kind with no single-record report group prints nothing yet still answers true.
    if (kind.reportGroup == 0)
        return true;
    TEntityWhere where(kind);
    where.Fld("Id")->SetAsInteger(id);
    TEntitySet set(kind);
    set.Search(where);
    // The set's query is the only data set passed, so the report sees it as the first one, d0.
    Print({set.Query()}, kind.reportGroup);
    return true;
}
