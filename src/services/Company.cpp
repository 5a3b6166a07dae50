/*
 * Loads, stores and edits the company record held in CurrentCompany. Load reads the first row of
 * Company through the shared DbRecordSet. Save asks Exists whether a row with Id is there and
 * picks update or insert. Edit fills the company dialog from the object, copies the confirmed
 * values back and saves them; after a failed save it reloads the stored values and shows the
 * dialog again.
 */
#include "services/Company.h"
#include "admin/CompanyInfo.h"
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "ui/Application.h"

TCompany CurrentCompany;

namespace {
// Reads the named column of the current row as text, for the many text columns Load copies.
QString Text(const TDataSet *ds, const char *name)
{
    return ds->FieldByName(QLatin1String(name))->AsString();
}
} // namespace

void TCompany::Load()
{
    ScratchCloser closer;
    DbRecordSet.Open(QStringLiteral("select * from Company"));
    TDataSet *ds = DbRecordSet.DataSet();
    // Resetting the whole object keeps nothing from an earlier load: Id becomes 0, so a later Save
    // on a still empty table inserts a row with Id 0.
    if (ds->IsEmpty()) {
        *this = TCompany();
        return;
    }
    // Only the first row is read; any further rows are ignored.
    ds->First();
    Id = ds->FieldByName(QStringLiteral("Id"))->AsInteger();
    CompanyName = Text(ds, "CompanyName");
    Manager = Text(ds, "Manager");
    Tel = Text(ds, "Tel");
    Fax = Text(ds, "Fax");
    Address = Text(ds, "Address");
    Zip = Text(ds, "Zip");
    Profile = Text(ds, "Profile");
    Updated = ds->FieldByName(QStringLiteral("Updated"))->AsBoolean();
}

bool TCompany::Exists() const
{
    ScratchCloser closer;
    // True only when the query yields exactly one row; zero rows, as after a reset to Id 0 on an
    // empty table, make Save insert.
    return DbRecordSet.Open(QStringLiteral("select 1 from Company where Id=:Id"), {DBParam(QStringLiteral("Id"), Id)}) == 1;
}

void TCompany::Save() const
{
    const QString statement =
        Exists() ? QStringLiteral("update Company set CompanyName=:CompanyName,Manager=:Manager,Tel=:Tel,Fax=:Fax,"
                                  "Address=:Address,Zip=:Zip,Profile=:Profile,Updated=:Updated where Id=:Id")
                 : QStringLiteral("insert into Company(Id,CompanyName,Manager,Tel,Fax,Address,Zip,Profile,Updated)"
                                  "values(:Id,:CompanyName,:Manager,:Tel,:Fax,:Address,:Zip,:Profile,:Updated)");
    Db.ExecCommand(statement,
                   {DBParam(QStringLiteral("CompanyName"), CompanyName), DBParam(QStringLiteral("Manager"), Manager),
                    DBParam(QStringLiteral("Tel"), Tel), DBParam(QStringLiteral("Fax"), Fax),
                    DBParam(QStringLiteral("Address"), Address), DBParam(QStringLiteral("Zip"), Zip),
                    DBParam(QStringLiteral("Profile"), Profile), DBParam(QStringLiteral("Updated"), Updated),
                    DBParam(QStringLiteral("Id"), Id)});
}

void TCompany::Edit(bool readOnly)
{
    TCompanyInfoFrm dialog;
    dialog.OkBtn1->setEnabled(!readOnly);
    dialog.SetCompanyName(CompanyName);
    dialog.SetLawman(Manager);
    dialog.SetTel(Tel);
    dialog.SetFax(Fax);
    dialog.SetAddress(Address);
    dialog.SetZip(Zip);
    dialog.SetProfile(Profile);
    for (;;) {
        // A read-only dialog cannot be confirmed, so it never reaches the save.
        if (Modal::Exec(&dialog) != QDialog::Accepted || readOnly)
            return;
        try {
            // The typed values overwrite the object before Save, so a failed save leaves unsaved
            // values in the object until the Load below restores them.
            CompanyName = dialog.CompanyName();
            Manager = dialog.Lawman();
            Tel = dialog.Tel();
            Fax = dialog.Fax();
            Address = dialog.Address();
            Zip = dialog.Zip();
            Profile = dialog.Profile();
            Save();
            return;
        } catch (const EAbort &) {
            // An abort is passed on to the caller instead of being shown and looping back to the
            // dialog.
            throw;
        } catch (const std::exception &e) {
            // The loop then shows the dialog again, so the user can correct and confirm once more
            // or cancel.
            ShowInfo(ExceptionMessage(e));
            // The object holds the stored values again; the dialog keeps what was typed.
            Load();
        }
    }
}
