// The company record on both engines: loading an empty and a filled table, the first
// save, the untouched Updated flag, and the dialog flow with its failure path.
#include "TestDb.h"
#include "admin/CompanyInfo.h"
#include "data/Database.h"
#include "data/RecordSets.h"
#include "platform/Modal.h"
#include "services/Company.h"
#include <QtTest>

namespace {

// Counts every row of Company with the shared record set and closes it again, so the tests can
// tell whether a save updated the existing row or added another one.
int Rows()
{
    DbRecordSet.Open(QStringLiteral("select count(*) from Company"));
    const int n = DbRecordSet.DataSet()->Field(0)->AsInteger();
    DbRecordSet.Close();
    return n;
}

// Reads one column of the row with the given Id straight from the table, bypassing TCompany. It
// gives a null QVariant when no such row exists. The column name is pasted into the SQL text, so
// only literal column names are passed in.
QVariant Stored(int id, const QString &column)
{
    DbRecordSet.Open(QStringLiteral("select %1 from Company where Id=:Id").arg(column), {DBParam(QStringLiteral("Id"), id)});
    const QVariant v = DbRecordSet.DataSet()->IsEmpty() ? QVariant() : DbRecordSet.DataSet()->Field(0)->Value();
    DbRecordSet.Close();
    return v;
}

// A filled record whose Profile mixes CRLF breaks, an empty line and both kinds of quote, so a
// round trip shows that breaks and quotes are stored as typed. Id and Updated keep the values a
// default-constructed TCompany has.
TCompany Sample()
{
    TCompany c;
    c.CompanyName = QStringLiteral("钱塘假日旅行社");
    c.Manager = QStringLiteral("周建国");
    c.Tel = QStringLiteral("0571-87651234");
    c.Fax = QStringLiteral("0571-87651235");
    c.Address = QStringLiteral("杭州市文三路398号");
    c.Zip = QStringLiteral("310013");
    c.Profile = QStringLiteral("第一行\r\n第二行\r\n\r\n第四行 'quoted' \"double\"");
    return c;
}

// Compares every field, Id and Updated included. A failing QCOMPARE returns only from this helper,
// so the failure is recorded but the calling test goes on.
void ExpectSame(const TCompany &a, const TCompany &b)
{
    QCOMPARE(a.Id, b.Id);
    QCOMPARE(a.CompanyName, b.CompanyName);
    QCOMPARE(a.Manager, b.Manager);
    QCOMPARE(a.Tel, b.Tel);
    QCOMPARE(a.Fax, b.Fax);
    QCOMPARE(a.Address, b.Address);
    QCOMPARE(a.Zip, b.Zip);
    QCOMPARE(a.Profile, b.Profile);
    QCOMPARE(a.Updated, b.Updated);
}

} // namespace

class TestCompany : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test starts on a fresh database, so rows saved by one test never reach the next.
    void init() { TestDb::Fresh(); }

    // Id 7 and Updated true are set before Load, so the comparison with a default TCompany proves
    // that loading an empty table resets those fields too, not just the text ones. The first save
    // must then create the row under Id 0, whatever Id the object carried before.
    void emptyTableThenFirstSaveInsertsIdZero()
    {
        TCompany c = Sample();
        c.Id = 7;
        c.Updated = true;
        c.Load();
        ExpectSame(c, TCompany());
        QVERIFY(!c.Exists());

        c.CompanyName = QStringLiteral("新公司");
        c.Save();
        QCOMPARE(Rows(), 1);
        QVERIFY(c.Exists());
        QCOMPARE(Stored(0, QStringLiteral("CompanyName")).toString(), QStringLiteral("新公司"));
        // A second save updates the same row.
        c.Tel = QStringLiteral("123");
        c.Save();
        QCOMPARE(Rows(), 1);
        QCOMPARE(Stored(0, QStringLiteral("Tel")).toString(), QStringLiteral("123"));
    }

    // Save is called on a const object. ExpectSame covers Id and Updated, so the reloaded record
    // must match field for field, including the CRLF breaks and quotes in Profile.
    void everyValueSurvivesAReload()
    {
        const TCompany saved = Sample();
        saved.Save();
        TCompany loaded;
        loaded.Load();
        ExpectSame(loaded, saved);
    }

    // Runs the next test once with Updated stored as 1 and once as 0.
    void updatedIsNeverChanged_data()
    {
        QTest::addColumn<int>("flag");
        QTest::newRow("set") << 1;
        QTest::newRow("clear") << 0;
    }
    void updatedIsNeverChanged()
    {
        QFETCH(int, flag);
        // The row gets Id 3, not 0. Load must pick up this existing row whatever its Id, and every
        // later save must go to it.
        Db.ExecSQL(QStringLiteral("insert into Company(Id,CompanyName,Updated) values(3,'A',:Flag)"),
                   {DBParam(QStringLiteral("Flag"), flag)});
        TCompany c;
        c.Load();
        QCOMPARE(c.Id, 3);
        QCOMPARE(c.Updated, flag != 0);
        // Three saves in a row: neither the first nor a repeated save may change the stored
        // Updated flag, and none may add a row.
        for (int i = 0; i < 3; ++i) {
            c.CompanyName = QStringLiteral("B%1").arg(i);
            c.Save();
        }
        QCOMPARE(Stored(3, QStringLiteral("Updated")).toInt(), flag);
        QCOMPARE(Rows(), 1);
    }

    void editStoresWhatTheUserConfirms()
    {
        Sample().Save();
        TCompany c;
        c.Load();
        // The handler added below takes the user's place for the dialog that Edit opens. The int
        // it returns becomes the dialog's result.
        Modal::Script script;
        script.dialogHandlers << [](QDialog *d) {
            auto *f = qobject_cast<TCompanyInfoFrm *>(d);
            // The checks run inside a void lambda because QVERIFY and QCOMPARE return on failure.
            // That return leaves only the inner lambda, while the handler itself must go on and
            // return an int.
            [&] {
                QVERIFY(f->OkBtn1->isEnabled());
                QCOMPARE(f->Lawman(), QStringLiteral("周建国"));
                QCOMPARE(f->Profile(), Sample().Profile);
            }();
            f->SetCompanyName(QStringLiteral("西湖旅行社"));
            f->SetLawman(QStringLiteral("李四"));
            f->SetProfile(QStringLiteral("一\r\n二"));
            // The result read after the click is what the handler returns, so an OK button that
            // failed to accept would show up as a dialog that was not accepted.
            f->OkBtn1->click();
            return f->result();
        };
        c.Edit(false);
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(c.CompanyName, QStringLiteral("西湖旅行社"));
        QCOMPARE(c.Manager, QStringLiteral("李四"));
        TCompany stored;
        stored.Load();
        // The reloaded row must equal the object field for field, so Edit stored exactly what it
        // put into the object.
        ExpectSame(stored, c);
        QCOMPARE(stored.Profile, QStringLiteral("一\r\n二"));
    }

    // With Edit(true) the OK button is disabled. Clicking it leaves the dialog open, Escape then
    // closes it, and both the object and the table keep the sample name.
    void readOnlyCannotBeConfirmed()
    {
        Sample().Save();
        TCompany c;
        c.Load();
        Modal::Script script;
        script.dialogHandlers << [](QDialog *d) {
            auto *f = qobject_cast<TCompanyInfoFrm *>(d);
            f->SetCompanyName(QStringLiteral("改了"));
            f->OkBtn1->click(); // disabled: nothing happens
            const bool stillOpen = f->result() != QDialog::Accepted;
            QTest::keyClick(f, Qt::Key_Escape);
            // If the click had accepted the dialog, the handler reports Accepted. The test then
            // fails on the name checks instead of letting the Escape hide the accept.
            return stillOpen ? f->result() : int(QDialog::Accepted);
        };
        c.Edit(true);
        QCOMPARE(c.CompanyName, Sample().CompanyName);
        TCompany stored;
        stored.Load();
        QCOMPARE(stored.CompanyName, Sample().CompanyName);
    }

    void failedSaveReloadsAndReopensWithTheTypedValues()
    {
        // A second row and a unique name make the update of the first row fail.
        Sample().Save();
        // Row 5 already holds the name the first handler will type. Once the unique index exists,
        // updating row 0 to that name is refused.
        Db.ExecSQL(QStringLiteral("insert into Company(Id,CompanyName) values(5,'别家')"));
        Db.ExecSQL(QStringLiteral("create unique index ux_company_name on Company(CompanyName)"));
        TCompany c;
        c.Load();
        // The rest of the test depends on Load giving the first saved row here, not row 5.
        QCOMPARE(c.Id, 0);

        // There are two handlers for two dialogs. The first types the clashing name and confirms;
        // the second receives the form that Edit opens again after the failed save, and cancels
        // it.
        Modal::Script script;
        QStringList reopenedWith;
        script.dialogHandlers << [](QDialog *d) {
            auto *f = qobject_cast<TCompanyInfoFrm *>(d);
            f->SetCompanyName(QStringLiteral("别家"));
            f->SetTel(QStringLiteral("999"));
            f->OkBtn1->click();
            return f->result();
        };
        // Captures by reference to record what the reopened form shows. Returning Rejected ends
        // Edit.
        script.dialogHandlers << [&](QDialog *d) {
            auto *f = qobject_cast<TCompanyInfoFrm *>(d);
            reopenedWith << f->CompanyName() << f->Tel();
            return int(QDialog::Rejected);
        };
        c.Edit(false);
        // The reopened form carries the values the user typed, not the stored ones, so the input
        // is not lost.
        QCOMPARE(reopenedWith, (QStringList{QStringLiteral("别家"), QStringLiteral("999")}));
        // The failed save shows exactly one message, and its text includes the failing update
        // statement.
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY(script.Messages()[0].contains(QStringLiteral("update Company set")));
        // The object holds the stored values again, not the typed ones.
        QCOMPARE(c.CompanyName, Sample().CompanyName);
        QCOMPARE(c.Tel, Sample().Tel);
        QCOMPARE(Stored(0, QStringLiteral("Tel")).toString(), Sample().Tel);
    }
};

QTEST_MAIN(TestCompany)
#include "test_company.moc"
