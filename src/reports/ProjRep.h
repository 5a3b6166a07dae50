#pragma once
// The one print entry point of the system. Every print command ends here: a list screen
// passes its result and its criteria row, an edit screen the one record on screen.
// TProjRep is the report object the program uses: the report wrapper with the agency's
// company values and the operator's login id as its variables.
#include "reports/qnRep.h"
#include <QList>

class TDataSet;
struct KindDef;

// The print right and the report design right.
inline constexpr int PrintRight = 10002;
inline constexpr int PrintDesignRight = 10003;

class TProjRep : public TRep {
public:
    // Adds u_Company, u_Tel, u_Fax, u_Address, u_Zip and u_Operator, read once now.
    TProjRep();

    // Checks the print right, links the data sets as "d0", "d1", ... and opens the
    // report chooser of the group.
    static void Print(const QList<TDataSet *> &dataSets, int groupId);
    // PrintRecord of the entity sets: prints the kind's record with that Id under the
    // kind's single-record report group. Always true.
    static bool PrintRecord(const KindDef &kind, int id);
};
