#pragma once
// The one print entry point of the system. Every print command ends here: a list screen
// passes its result and its criteria row, an edit screen the one record on screen.
#include <QList>

class TDataSet;
struct KindDef;

class TProjRep {
public:
    // Checks the print right, links the data sets as "d0", "d1", ... and opens the
    // report chooser of the group.
    static void Print(const QList<TDataSet *> &dataSets, int groupId);
    // PrintRecord of the entity sets: prints the kind's record with that Id under the
    // kind's single-record report group. Always true.
    static bool PrintRecord(const KindDef &kind, int id);
};
