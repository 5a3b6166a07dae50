#pragma once
// The agency's own company record: the one row of the table Company, held while the
// program runs in CurrentCompany.
#include <QString>

class TCompany {
public:
    int Id = 0;
    QString CompanyName;
    QString Manager;
    QString Tel;
    QString Fax;
    QString Address;
    QString Zip;
    QString Profile;
    // Read and written back unchanged; the program never sets it.
    bool Updated = false;

    // Fills the object from the first row (an empty table gives 0, empty texts, false).
    void Load();
    bool Exists() const;
    // Updates the row of Id, or inserts it when there is none.
    void Save() const;
    // The company dialog filled from the object; unless read-only, stores what the user
    // confirms, reopening with the typed values when the save fails.
    void Edit(bool readOnly);
};

extern TCompany CurrentCompany;
