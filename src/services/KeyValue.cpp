/*
 * Keeps the shared settings table keyvalue in the global KeyValues and reads or writes one key's
 * row at a time. LocateKey moves the cursor to the key's row, loading the table when it is closed
 * and inserting a bare row when the key is missing. WriteValues stores the values in the database
 * and then edits the current row, so the cursor must already be on that key; WriteBool does this
 * by locating first.
 */
#include "services/KeyValue.h"
#include "platform/Exceptions.h"

TKeyValue2 KeyValues;

TKeyValue2::TKeyValue2()
{
    AddField(FieldClass::TIntegerField, QStringLiteral("KeyId"), QString(), true, -1);
    AddField(FieldClass::TIntegerField, QStringLiteral("Vint"), QString(), true, -1);
    AddField(FieldClass::TMemoField, QStringLiteral("Vstr"), QString(), true, -1);
    AddField(FieldClass::TFloatField, QStringLiteral("Vfloat"), QString(), true, -1);
    AddField(FieldClass::TBooleanField, QStringLiteral("Vbool"), QString(), true, -1);
}

void TKeyValue2::Reload()
{
    Open(QStringLiteral("select * from keyvalue"));
}

void TKeyValue2::LocateKey(int key)
{
    // Two passes at most: the row is inserted after the first one misses it.
    for (int pass = 0; pass < 2; ++pass) {
        if (!DataSet()->Active())
            Reload();
        if (DataSet()->Locate(QStringLiteral("KeyId"), key))
            return;
        if (pass == 0) {
            // Closing makes the next pass reload the table, which then includes the inserted row.
            Close();
            Db.ExecCommand(QStringLiteral("insert into keyvalue(KeyId) values (:KeyId)"),
                           {DBParam(QStringLiteral("KeyId"), key)});
        }
    }
    throw EDatabaseError(QStringLiteral("设置项 %1 无法建立").arg(key));
}

bool TKeyValue2::WriteValues(int key, const QString &text, bool truth, double number, int integer)
{
    const QList<TDBParameter> values = {DBParam(QStringLiteral("Vstr"), text), DBParam(QStringLiteral("Vint"), integer),
                                        DBParam(QStringLiteral("Vfloat"), number), DBParam(QStringLiteral("Vbool"), truth),
                                        DBParam(QStringLiteral("KeyId"), key)};
    // Update first; when it changes no row, the same values are inserted, so a key without a row
    // still gets one.
    bool stored = Db.ExecSQL(QStringLiteral("update keyvalue set Vstr=:Vstr, Vint=:Vint, Vfloat=:Vfloat, "
                                            "Vbool=:Vbool where KeyId=:KeyId"),
                             values) == 1;
    if (!stored)
        stored = Db.ExecSQL(QStringLiteral("insert into keyvalue(Vstr, Vint, Vfloat, Vbool, KeyId)"
                                           "values(:Vstr, :Vint, :Vfloat, :Vbool, :KeyId)"),
                            values) == 1;
    // The mirror goes into whichever row is current; without a prior LocateKey, another key's row
    // would receive these values.
    if (stored) {
        TDataSet *ds = DataSet();
        ds->Edit();
        ds->FieldByName(QStringLiteral("Vstr"))->SetAsString(text);
        ds->FieldByName(QStringLiteral("Vint"))->SetAsInteger(integer);
        ds->FieldByName(QStringLiteral("Vfloat"))->SetAsFloat(number);
        ds->FieldByName(QStringLiteral("Vbool"))->SetAsBoolean(truth);
        ds->Post();
    }
    return stored;
}

bool TKeyValue2::ReadBool(int key)
{
    LocateKey(key);
    return DataSet()->FieldByName(QStringLiteral("Vbool"))->AsBoolean();
}

void TKeyValue2::WriteBool(int key, bool value)
{
    LocateKey(key);
    // Writing a truth value also sets the key's other three values to an empty text, 0.0 and 0.
    WriteValues(key, QString(), value, 0.0, 0);
}
