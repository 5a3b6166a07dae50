// The in-memory data set: cursor, local editing, locate, sort, nulls and notifications.
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include <QSignalSpy>
#include <QtTest>

namespace {
// A set with declared fields Id, Name, Born, Price, loaded with the rows given.
struct Row {
    int id;
    const char *name; // nullptr: null
    // Text in "yyyy-mm-dd hh:mm:ss" form, loaded through LoadText into the date-time column;
    // nullptr leaves the column unloaded and so null, as with name.
    const char *born;
    double price;
};

// Gives BeginLoad five result columns whose names differ in case from the declared fields ("ID",
// "name"), and the tests still find them, so matching ignores case. The fifth column, "Extra", has
// no declared field; it is filled with "x" on every row, yet declaredFieldsAndReads shows it is
// not visible.
void Fill(TDataSet &ds, std::initializer_list<Row> rows)
{
    // The indexes given to LoadInt, LoadText and LoadDouble below are positions in this column
    // list, not in the set's declared field list.
    ds.BeginLoad({{"ID", FieldClass::TIntegerField}, {"name", FieldClass::TWideStringField},
                  {"Born", FieldClass::TDateTimeField}, {"Price", FieldClass::TFloatField},
                  {"Extra", FieldClass::TWideStringField}});
    for (const Row &r : rows) {
        // Each row is framed by LoadRowBegin and LoadRowEnd; a column not loaded in between stays
        // null, which is how Row's nullptr members become nulls.
        ds.LoadRowBegin();
        ds.LoadInt(0, r.id);
        if (r.name)
            ds.LoadText(1, r.name, int(strlen(r.name)));
        if (r.born)
            ds.LoadText(2, r.born, int(strlen(r.born)));
        ds.LoadDouble(3, r.price);
        ds.LoadText(4, "x", 1);
        ds.LoadRowEnd();
    }
    // After EndLoad the set is open with the cursor on record 1, as declaredFieldsAndReads checks
    // through RecNo.
    ds.EndLoad();
}

// Declares four fields before the load, so only these are visible. Rows come in the order 3, 1, 2,
// which gives the sorts something to reorder, and the row with Id 1 holds both nulls.
std::unique_ptr<TDataSet> MakeSet()
{
    auto ds = std::make_unique<TDataSet>();
    ds->AddField(FieldClass::TIntegerField, QStringLiteral("Id"));
    ds->AddField(FieldClass::TWideStringField, QStringLiteral("Name"));
    ds->AddField(FieldClass::TDateTimeField, QStringLiteral("Born"));
    ds->AddField(FieldClass::TFloatField, QStringLiteral("Price"));
    Fill(*ds, {{3, "王芳", "1985-03-12 00:00:00", 1.5},
               {1, nullptr, nullptr, 0},
               {2, "li", "2001-12-31 08:30:00", 99.25}});
    return ds;
}

// Reads column 0 of every record by position through DisplayTextAt, which leaves the cursor where
// it is. The result is the Id column in the set's current order, e.g. {"3","1","2"} straight after
// MakeSet.
QStringList Ids(TDataSet &ds)
{
    QStringList ids;
    for (int r = 0; r < ds.RecordCount(); ++r)
        ids << ds.DisplayTextAt(r, 0);
    return ids;
}
} // namespace

class TestDataSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void declaredFieldsAndReads()
    {
        auto ds = MakeSet();
        QCOMPARE(ds->FieldCount(), 4); // the undeclared result column is not visible
        QVERIFY(!ds->FindField(QStringLiteral("Extra")));
        QCOMPARE(ds->RecordCount(), 3);
        QCOMPARE(ds->RecNo(), 1);
        // The lookup ignores case: "NAME" finds the field declared as "Name".
        TField *name = ds->FieldByName(QStringLiteral("NAME"));
        QCOMPARE(name->AsString(), QStringLiteral("王芳"));
        QCOMPARE(ds->FieldByName(QStringLiteral("Born"))->AsDateTime(), MakeDateTime(QDate(1985, 3, 12)));
        // A date-time at midnight displays as the date alone; the 08:30 value checked further down
        // displays in full.
        QCOMPARE(ds->FieldByName(QStringLiteral("Born"))->DisplayText(), QStringLiteral("1985-03-12"));
        // Moves to the second loaded row, Id 1, whose name and born columns were never loaded.
        ds->Next();
        // Null reads are lenient.
        QVERIFY(name->IsNull());
        QCOMPARE(name->AsString(), QString());
        QCOMPARE(name->AsInteger(), 0);
        QCOMPARE(name->AsBoolean(), false);
        QVERIFY(ds->FieldByName(QStringLiteral("Born"))->AsDateTime().isNull());
        QVERIFY(!ds->FieldByName(QStringLiteral("Born"))->Value().isValid());
        ds->Next();
        QCOMPARE(ds->FieldByName(QStringLiteral("Born"))->DisplayText(), QStringLiteral("2001-12-31 08:30:00"));
        // A float read as text has no trailing zeros: 99.25 gives "99.25".
        QCOMPARE(ds->FieldByName(QStringLiteral("Price"))->AsString(), QStringLiteral("99.25"));
        // An unknown name raises here, while FindField above returns null for one.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->FieldByName(QStringLiteral("nope")));
        // "li" is not a number, so the conversion raises; a null, as shown above, reads as 0
        // instead.
        QVERIFY_THROWS_EXCEPTION(EConvertError, ds->FieldByName(QStringLiteral("Name"))->AsInteger());
    }

    // The declared field "Gone" has no result column, so BeginLoad throws; AbortLoad then leaves
    // the set closed.
    void missingDeclaredFieldFailsTheOpen()
    {
        TDataSet ds;
        ds.AddField(FieldClass::TIntegerField, QStringLiteral("Id"));
        ds.AddField(FieldClass::TWideStringField, QStringLiteral("Gone"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.BeginLoad({{"Id", FieldClass::TIntegerField}}));
        ds.AbortLoad();
        QVERIFY(!ds.Active());
    }

    // Without BeginLoad or CreateDataSet the set stays closed. Counting, reading a field and
    // appending all raise EDatabaseError, and the message equals ClosedDataSetMessage().
    void closedSetRaises()
    {
        TDataSet ds;
        ds.AddField(FieldClass::TIntegerField, QStringLiteral("Id"));
        try {
            ds.RecordCount();
            QFAIL("no error");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Message(), ClosedDataSetMessage());
        }
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Field(0)->AsInteger());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Append());
    }

    void cursorEnds()
    {
        auto ds = MakeSet();
        QVERIFY(ds->Bof());
        // Prior on the first record stays on record 1; it does not go to 0.
        ds->Prior();
        QCOMPARE(ds->RecNo(), 1);
        ds->Last();
        QVERIFY(ds->Eof());
        ds->First();
        int seen = 0;
        // The walk visits three rows and ends with RecNo 3, so a Next past the last record sets
        // Eof without moving the cursor.
        while (!ds->Eof()) {
            ++seen;
            ds->Next();
        }
        QCOMPARE(seen, 3);
        QCOMPARE(ds->RecNo(), 3);
        // A record number out of range leaves the cursor where it was.
        ds->SetRecNo(99);
        QCOMPARE(ds->RecNo(), 3);
    }

    void editPostCancel()
    {
        auto ds = MakeSet();
        TField *name = ds->FieldByName(QStringLiteral("Name"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, name->SetAsString(QStringLiteral("x"))); // browse state
        ds->Edit();
        name->SetAsString(QStringLiteral("改"));
        QCOMPARE(ds->DisplayTextAt(0, 1), QStringLiteral("改")); // views see the pending edit
        ds->Cancel();
        QCOMPARE(name->AsString(), QStringLiteral("王芳"));
        ds->Edit();
        name->SetAsString(QStringLiteral("改"));
        // SetValue with an empty QString makes Born null, as checked after the Post.
        ds->FieldByName(QStringLiteral("Born"))->SetValue(QString());
        ds->Post();
        QCOMPARE(name->AsString(), QStringLiteral("改"));
        QVERIFY(ds->FieldByName(QStringLiteral("Born"))->IsNull());

        // Append enters insert state with every field null and adds the row at the end, so after
        // Post it becomes record 4.
        ds->Append();
        QCOMPARE(ds->State(), DataSetState::dsInsert);
        QVERIFY(name->IsNull());
        // SetValue converts: the text "7" goes into the integer field, and a QDate becomes a
        // midnight date-time whose AsString shows only the date.
        ds->FieldByName(QStringLiteral("Id"))->SetValue(QStringLiteral("7"));
        ds->FieldByName(QStringLiteral("Born"))->SetValue(QDate(2013, 1, 19));
        ds->Post();
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(ds->RecNo(), 4);
        QCOMPARE(ds->FieldByName(QStringLiteral("Id"))->AsInteger(), 7);
        QCOMPARE(ds->FieldByName(QStringLiteral("Born"))->AsString(), QStringLiteral("2013-01-19"));

        // Append followed by Cancel discards the new row and puts the cursor back on the record it
        // left, here 2.
        ds->SetRecNo(2);
        ds->Append();
        ds->Cancel();
        QCOMPARE(ds->RecordCount(), 4);
        QCOMPARE(ds->RecNo(), 2);
        // Edit, then text that is not a number assigned to the float field, raises EConvertError;
        // the Cancel below leaves the edit state that the lambda entered.
        QVERIFY_THROWS_EXCEPTION(EConvertError, [&] { ds->Edit(); ds->FieldByName(QStringLiteral("Price"))->SetValue(QStringLiteral("abc")); }());
        ds->Cancel();
    }

    // Leaving insert state by moving the cursor posts the new row only if one of its fields was
    // set.
    void moveCommitsOrDropsPendingRow()
    {
        auto ds = MakeSet();
        ds->Append(); // untouched insert: dropped by a move
        ds->Next();
        QCOMPARE(ds->RecordCount(), 3);
        ds->Append();
        ds->FieldByName(QStringLiteral("Id"))->SetAsInteger(9);
        ds->First(); // changed insert: posted by a move
        QCOMPARE(ds->RecordCount(), 4);
    }

    void deleteRows()
    {
        auto ds = MakeSet();
        ds->Last();
        // Deleting the last record (Id 2) leaves the cursor on the new last record, RecNo 2.
        ds->Delete();
        QCOMPARE(Ids(*ds), (QStringList{"3", "1"}));
        QCOMPARE(ds->RecNo(), 2);
        // Two more deletes empty the set, and RecNo becomes 0 once no record is left.
        ds->Delete();
        ds->Delete();
        QVERIFY(ds->IsEmpty());
        QCOMPARE(ds->RecNo(), 0);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->Delete());
        ds->Edit(); // on an empty set Edit appends
        QCOMPARE(ds->State(), DataSetState::dsInsert);
    }

    void locate()
    {
        auto ds = MakeSet();
        // An int argument matches the integer field directly.
        QVERIFY(ds->Locate(QStringLiteral("Id"), 2));
        QCOMPARE(ds->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("li"));
        // The text "1" is converted to the field's type before comparing.
        QVERIFY(ds->Locate(QStringLiteral("Id"), QStringLiteral("1")));
        QCOMPARE(ds->RecNo(), 2);
        QVERIFY(!ds->Locate(QStringLiteral("Name"), QStringLiteral("LI"))); // exact: case counts
        // Text that cannot be converted to the field's type counts as no match; it raises no
        // error.
        QVERIFY(!ds->Locate(QStringLiteral("Id"), QStringLiteral("not a number")));
        QCOMPARE(ds->RecNo(), 2); // a failed locate does not move
        // A date-time value matches the Born of the first loaded row.
        QVERIFY(ds->Locate(QStringLiteral("Born"), MakeDateTime(QDate(1985, 3, 12))));
        QCOMPARE(ds->RecNo(), 1);
    }

    // Sort text is a comma-separated list of field names, each optionally followed by ASC or DESC;
    // an empty string restores the loaded order.
    void sort_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("loaded order") << "" << QStringList{"3", "1", "2"};
        QTest::newRow("id asc") << "Id ASC" << QStringList{"1", "2", "3"};
        QTest::newRow("id desc") << "Id DESC" << QStringList{"3", "2", "1"};
        // No direction means ascending, and the null name (Id 1) comes first, then "li" (Id 2),
        // then the Chinese name (Id 3).
        QTest::newRow("text, nulls first") << "Name" << QStringList{"1", "2", "3"};
        // Descending by Born gives the 2001 row, then the 1985 row, then the null row last, so
        // null sorts below every date; the Id tie-break is not reached with these rows.
        QTest::newRow("date desc then id") << "Born DESC,Id ASC" << QStringList{"2", "3", "1"};
    }
    void sort()
    {
        QFETCH(QString, sort);
        QFETCH(QStringList, ids);
        auto ds = MakeSet();
        // Record 3 in loaded order is Id 2, and after each sort the cursor must still be on Id 2
        // wherever that row now sits.
        ds->SetRecNo(3); // the cursor stays on its row
        ds->SetSort(sort);
        QCOMPARE(Ids(*ds), ids);
        QCOMPARE(ds->FieldByName(QStringLiteral("Id"))->AsInteger(), 2);
        // Sort returns the text exactly as it was set.
        QCOMPARE(ds->Sort(), sort);
    }
    // A SetSort that fails, on an unknown field or an unknown direction word, keeps the previous
    // sort text and the row order.
    void badSortChangesNothing()
    {
        auto ds = MakeSet();
        ds->SetSort(QStringLiteral("Id"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->SetSort(QStringLiteral("Nope DESC")));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->SetSort(QStringLiteral("Id sideways")));
        QCOMPARE(ds->Sort(), QStringLiteral("Id"));
        QCOMPARE(Ids(*ds), (QStringList{"1", "2", "3"}));
    }

    void notifications()
    {
        auto ds = MakeSet();
        QSignalSpy changed(ds.get(), &TDataSet::DataSetChanged);
        QSignalSpy current(ds.get(), &TDataSet::CurrentChanged);
        // While controls are disabled, moving the cursor and sorting emit neither CurrentChanged
        // nor DataSetChanged.
        ds->DisableControls();
        ds->Next();
        ds->Last();
        ds->SetSort(QStringLiteral("Id"));
        QCOMPARE(current.count(), 0);
        QCOMPARE(changed.count(), 0);
        // Enabling emits a single DataSetChanged covering all the suppressed changes, and no
        // CurrentChanged.
        ds->EnableControls();
        QCOMPARE(changed.count(), 1);
        // Once enabled, a cursor move emits CurrentChanged again.
        ds->First();
        QCOMPARE(current.count(), 1);

        // UpdateRecord asks bound controls for their pending values, in edit state only.
        QSignalSpy updating(ds.get(), &TDataSet::UpdatingRecord);
        // In browse state UpdateRecord emits nothing.
        ds->UpdateRecord();
        QCOMPARE(updating.count(), 0);
        // When UpdatingRecord fires, this handler writes into Name, as a bound control would.
        connect(ds.get(), &TDataSet::UpdatingRecord, this, [&] { ds->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("typed")); });
        ds->Edit();
        ds->Post(); // Post pulls the pending value first
        QCOMPARE(ds->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("typed"));
    }

    void textsOutliveTheSet()
    {
        auto ds = MakeSet();
        QString name = ds->FieldByName(QStringLiteral("Name"))->AsString();
        QString copy = name;
        name.append(QStringLiteral("改")); // a change to a text read from the set stays with the reader
        QCOMPARE(ds->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("王芳"));
        ds->Close();
        // Both strings keep their text after the set is closed and destroyed.
        ds.reset();
        QCOMPARE(copy, QStringLiteral("王芳"));
        QCOMPARE(name, QStringLiteral("王芳改"));
    }

    void textsOfAnyBytes()
    {
        TDataSet ds;
        ds.BeginLoad({{"T", FieldClass::TWideStringField}});
        // Four byte samples go into one text column: a long ASCII string, UTF-8 characters of four
        // bytes, bytes that are not valid UTF-8, and an empty string.
        const QByteArray samples[] = {"plain ascii text longer than eight", "𠀀😀 中文", "bad \xff\xfe bytes", ""};
        for (const QByteArray &b : samples) {
            ds.LoadRowBegin();
            ds.LoadText(0, b.constData(), int(b.size()));
            ds.LoadRowEnd();
        }
        ds.EndLoad();
        QCOMPARE(ds.DisplayTextAt(0, 0), QStringLiteral("plain ascii text longer than eight"));
        QCOMPARE(ds.DisplayTextAt(1, 0), QStringLiteral("𠀀😀 中文"));
        // Invalid bytes read back as whatever QString::fromUtf8 makes of them.
        QCOMPARE(ds.DisplayTextAt(2, 0), QString::fromUtf8("bad \xff\xfe bytes"));
        // Empty text that was loaded is a value, not null, unlike a column that was never loaded.
        QVERIFY(!ds.ValueAt(3, 0).isNull());
        QCOMPARE(ds.DisplayTextAt(3, 0), QString());
        // SetRecNo counts from 1 while DisplayTextAt counts rows from 0, so record 2 is row 1, as
        // the checks after Post show.
        ds.SetRecNo(2);
        ds.Edit();
        ds.Field(0)->SetAsString(QStringLiteral("新"));
        ds.Post();
        QCOMPARE(ds.DisplayTextAt(1, 0), QStringLiteral("新"));
        QCOMPARE(ds.DisplayTextAt(0, 0), QStringLiteral("plain ascii text longer than eight"));
    }

    // CreateDataSet opens an empty set on the declared fields without any load.
    void inMemorySet()
    {
        TDataSet ds;
        TField *id = ds.AddField(FieldClass::TIntegerField, QStringLiteral("Id"));
        TField *when = ds.AddField(FieldClass::TTimeField, QStringLiteral("At"));
        ds.CreateDataSet();
        QCOMPARE(ds.RecordCount(), 0);
        ds.Append();
        id->SetValue(5);
        when->SetValue(QTime(8, 30));
        // A time field reads as hh:mm:ss text, and its date part is TimeBaseDate().
        QCOMPARE(when->AsString(), QStringLiteral("08:30:00"));
        QCOMPARE(when->AsDateTime().date(), TimeBaseDate());
        // Cancel drops the appended row, so the set is empty again.
        ds.Cancel();
        QCOMPARE(ds.RecordCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDataSet)
#include "test_dataset.moc"
