// The data-aware criteria controls against a criteria record: they show the field,
// follow the record, and hand over what was typed on UpdateRecord and on leaving.
#include "data/CriteriaRecords.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "ui/qnCtrls.h"
#include "ui/qnDBCtrls.h"
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Types text of any script (QTest::keyClicks takes Latin-1 only).
void TypeText(QWidget *w, const QString &text)
{
    // Every character, ASCII included, is sent as an event carrying the character as its text.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A criteria record with one string, one integer and one date-time field. Start is called only
// after all the fields have been added.
class TRouteWhere : public TCustomWhere {
public:
    TRouteWhere()
    {
        AddField(FieldClass::TWideStringField, QStringLiteral("ShiFaDi"), QStringLiteral("始发地"), true, 40);
        AddField(FieldClass::TIntegerField, QStringLiteral("TianShu1"), QStringLiteral("天数"), true, 0);
        AddField(FieldClass::TDateTimeField, QStringLiteral("ChuTuanShiJian1"), QStringLiteral("出团"), true, 0);
        Start();
    }
    // Reads a field of the record's data set by name; the tests check the values the controls
    // wrote through it.
    TField *Fld(const char *name) const { return DataSet()->FieldByName(QLatin1String(name)); }
};

} // namespace

class TestQnDBCtrls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedValuesReachTheRecordOnUpdateRecord()
    {
        TRouteWhere where;
        TDBEdit from;
        TDBComboBox days;
        TDBDateTimeEditEh departs;
        from.SetDataField(where.DataSet(), QStringLiteral("ShiFaDi"));
        days.SetDataField(where.DataSet(), QStringLiteral("TianShu1"));
        departs.SetDataField(where.DataSet(), QStringLiteral("ChuTuanShiJian1"));
        days.addItems({QStringLiteral("3"), QStringLiteral("5")});

        TypeText(&from, QStringLiteral("杭州"));
        TypeText(&days, QStringLiteral("5"));
        TypeText(&departs, QStringLiteral("2013-1-9"));
        // Typing alone leaves the field untouched. Only UpdateRecord pulls the pending text into
        // the record.
        QVERIFY(where.Fld("ShiFaDi")->IsNull()); // not pulled yet
        where.UpdateRecord();
        QCOMPARE(where.Fld("ShiFaDi")->AsString(), QStringLiteral("杭州"));
        QCOMPARE(where.Fld("TianShu1")->AsInteger(), 5);
        QCOMPARE(where.Fld("ChuTuanShiJian1")->AsDateTime(), MakeDateTime(QDate(2013, 1, 9)));
        // The date shows in the system's format once it is in the record.
        QCOMPARE(departs.text(), QStringLiteral("2013-01-09"));

        // Emptying a control makes the criterion null again.
        departs.selectAll();
        QTest::keyClick(&departs, Qt::Key_Backspace);
        where.UpdateRecord();
        QVERIFY(where.Fld("ChuTuanShiJian1")->IsNull());
    }

    void controlsFollowTheRecord()
    {
        TRouteWhere where;
        TDBEdit from;
        TDBDateTimeEditEh departs;
        from.SetDataField(where.DataSet(), QStringLiteral("ShiFaDi"));
        departs.SetDataField(where.DataSet(), QStringLiteral("ChuTuanShiJian1"));
        where.Fld("ShiFaDi")->SetAsString(QStringLiteral("上海"));
        where.Fld("ChuTuanShiJian1")->SetAsDateTime(MakeDateTime(QDate(2013, 1, 19)));
        // Values set on the fields reach the controls at once, with the date shown as 2013-01-19.
        QCOMPARE(from.text(), QStringLiteral("上海"));
        QCOMPARE(departs.text(), QStringLiteral("2013-01-19"));

        // Clearing the criteria empties the controls and drops what was pending.
        TypeText(&from, QStringLiteral("x"));
        where.Clear();
        QCOMPARE(from.text(), QString());
        QCOMPARE(departs.text(), QString());
        where.UpdateRecord();
        QVERIFY(where.Fld("ShiFaDi")->IsNull());

        // A control bound to a closed set or a missing field shows nothing and writes nothing.
        TDBEdit stray;
        // An unknown field name leaves the link without a field. Typing into it and calling
        // UpdateRecord then raise no error.
        stray.SetDataField(where.DataSet(), QStringLiteral("NoSuchField"));
        TypeText(&stray, QStringLiteral("y"));
        where.UpdateRecord();
        QCOMPARE(stray.DataLink()->Field(), nullptr);
    }

    void criteriaDatesAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        // Each spelling becomes both the row's name and the typed text, decoded as UTF-8 for the
        // Chinese one.
        for (const char *t : {"2027-01-15", "2027/1/15", "2027.1.15", "20270115", "2027年1月15日"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void criteriaDatesAsTyped()
    {
        TRouteWhere where;
        TDBDateTimeEditEh departs;
        departs.SetDataField(where.DataSet(), QStringLiteral("ChuTuanShiJian1"));
        QFETCH(QString, typed);
        TypeText(&departs, typed);
        where.UpdateRecord();
        // Every spelling stores 15 January 2027 and is then shown again in the form 2027-01-15.
        QCOMPARE(where.Fld("ChuTuanShiJian1")->AsDateTime(), MakeDateTime(QDate(2027, 1, 15)));
        QCOMPARE(departs.text(), QStringLiteral("2027-01-15"));
    }

    void badDateRaisesTheDateMessage()
    {
        TRouteWhere where;
        TDBDateTimeEditEh departs;
        departs.SetDataField(where.DataSet(), QStringLiteral("ChuTuanShiJian1"));
        TypeText(&departs, QStringLiteral("2013-13-01"));
        try {
            where.UpdateRecord();
            QFAIL("no error raised");
        } catch (const EConvertError &e) {
            // The error comes out of UpdateRecord and quotes exactly what was typed.
            QCOMPARE(e.Message(), QStringLiteral("\"2013-13-01\" 不是有效的日期."));
        }
        // The typed text stays for the user to correct.
        QCOMPARE(departs.text(), QStringLiteral("2013-13-01"));
        // The link stays modified, so the next UpdateRecord tries the corrected text again.
        QVERIFY(departs.DataLink()->IsModified());
    }

    void leavingWritesAndColours()
    {
        TRouteWhere where;
        QWidget win;
        auto *layout = new QVBoxLayout(&win);
        auto *from = new TDBEdit(&win);
        auto *days = new TDBComboBox(&win);
        auto *other = new TDBEdit(&win);
        auto *readOnly = new TDBEdit(&win);
        layout->addWidget(from);
        layout->addWidget(days);
        layout->addWidget(other);
        layout->addWidget(readOnly);
        from->SetDataField(where.DataSet(), QStringLiteral("ShiFaDi"));
        days->SetDataField(where.DataSet(), QStringLiteral("TianShu1"));
        readOnly->setReadOnly(true);
        win.show();
        QApplication::setActiveWindow(&win);
        QVERIFY(QTest::qWaitForWindowActive(&win));

        from->setFocus();
        QCOMPARE(from->palette().color(QPalette::Base), CtrlColors::Aqua);
        TypeText(from, QStringLiteral("杭州"));
        // Moving the focus away writes the field without any UpdateRecord call, and the background
        // returns to CtrlColors::Window().
        other->setFocus();
        QCOMPARE(where.Fld("ShiFaDi")->AsString(), QStringLiteral("杭州"));
        QCOMPARE(from->palette().color(QPalette::Base), CtrlColors::Window());
        // The same for a combo box, whose text lives in its inner edit.
        days->setFocus();
        QCOMPARE(days->palette().color(QPalette::Base), CtrlColors::Aqua);
        TypeText(days, QStringLiteral("7"));
        other->setFocus();
        QCOMPARE(where.Fld("TianShu1")->AsInteger(), 7);
        const QColor before = readOnly->palette().color(QPalette::Base);
        readOnly->setFocus();
        // A read-only data edit keeps its colour on focus instead of being recoloured.
        QCOMPARE(readOnly->palette().color(QPalette::Base), before);
    }

    void browsingSetGoesIntoEditWhenTyped()
    {
        TDataSet ds;
        ds.AddField(FieldClass::TWideStringField, QStringLiteral("Name"));
        // CreateDataSet opens the set. After Append and Post it holds one row "A" and is no longer
        // in edit state.
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("A"));
        ds.Post();
        TDBEdit name;
        name.SetDataField(&ds, QStringLiteral("Name"));
        QCOMPARE(name.text(), QStringLiteral("A"));
        name.selectAll();
        TypeText(&name, QStringLiteral("B"));
        name.DataLink()->UpdateRecord();
        // Typing into a control whose set was only browsing puts the set into dsEdit once
        // UpdateRecord writes the field.
        QCOMPARE(ds.State(), DataSetState::dsEdit);
        ds.Post();
        QCOMPARE(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("B"));
        ds.Close();
        // Closing the set empties the control.
        QCOMPARE(name.text(), QString());
    }
};

QTEST_MAIN(TestQnDBCtrls)
#include "test_qndbctrls.moc"
