/*
 * Implements the result-set classes on top of an owned data set. Open stores the statement and
 * parameters it ran, which is what lets TQuerySet::Refresh run them again. TQuerySet's edit
 * helpers act only while the data set is editing or inserting. TRecordSet adds row deletion and
 * joining one field across all rows. DbRecordSet is one process-wide record set that callers
 * share.
 */
#include "data/RecordSets.h"
#include "platform/Exceptions.h"
#include "platform/qnLib.h"

TRecordSet DbRecordSet;

TResultSet::TResultSet(int displayWidth)
    : m_dataSet(std::make_unique<TDataSet>()), m_displayWidth(displayWidth) {}

TResultSet::~TResultSet() = default;

int TResultSet::Open(const QString &statement, const QList<TDBParameter> &values)
{
    // Connects on demand, so a query can be the first use of Db.
    if (!Db.Connected())
        Db.SetConnected(true);
    // Closing first means a rejected statement leaves no rows from the previous query behind.
    m_dataSet->Close();
    m_sql = statement;
    m_values = values;
    try {
        Db.Query(statement, values, *m_dataSet);
    } catch (const EParameterError &) {
        throw;
    } catch (const EDatabaseError &e) {
        m_dataSet->Close();
        ShowInfo(QStringLiteral("SQL语句错误,原文如下:\r\n") + statement + QStringLiteral("\r\n\r\n错误提示:\r\n") +
                 e.Message());
    }
    return m_dataSet->RecordCount();
}

TField *TResultSet::AddField(FieldClass cls, const QString &name, const QString &label, bool visible, int size)
{
    TField *f = m_dataSet->AddField(cls, name);
    f->SetDisplayLabel(label);
    // A width of 0 (TRecordSet) keeps the field's own width; TQuerySet passes 75.
    if (m_displayWidth > 0)
        f->SetDisplayWidth(m_displayWidth);
    f->SetVisible(visible);
    if (size >= 0)
        f->SetSize(size);
    return f;
}

TQuerySet::TQuerySet() : TResultSet(75) {}

void TQuerySet::Refresh(TField *keyField)
{
    // The key is read before reopening, because the reopen replaces the rows the field points
    // into.
    QVariant key;
    if (keyField)
        key = keyField->Value();
    TDataSet *ds = Query();
    if (ds->Active()) {
        ds->DisableControls();
        try {
            Open(m_sql, m_values);
        } catch (...) {
            ds->EnableControls();
            throw;
        }
        ds->EnableControls();
    }
    // If the saved key is gone after the reopen, the cursor moves to the first row.
    if (keyField && !ds->Locate(keyField->FieldName(), key))
        ds->First();
}

void TQuerySet::UpdateRecord()
{
    TDataSet *ds = Query();
    if (ds->State() == DataSetState::dsEdit || ds->State() == DataSetState::dsInsert)
        ds->UpdateRecord();
}

void TQuerySet::CancelEdit()
{
    TDataSet *ds = Query();
    if (ds->State() == DataSetState::dsEdit || ds->State() == DataSetState::dsInsert)
        ds->Cancel();
}

void TQuerySet::PostEdit()
{
    UpdateRecord();
    TDataSet *ds = Query();
    if (ds->State() == DataSetState::dsEdit || ds->State() == DataSetState::dsInsert)
        ds->Post();
}

TRecordSet::TRecordSet() : TResultSet(0) {}

void TRecordSet::DeleteCurrent()
{
    TDataSet *ds = DataSet();
    if (ds->Active() && !ds->IsEmpty())
        ds->Delete();
}

void TRecordSet::DeleteAll()
{
    // Re-reads the count after each delete and stops when the set holds no rows.
    while (DataSet()->RecordCount() > 0)
        DeleteCurrent();
}

QString TRecordSet::JoinValues(TField *field, const QString &separator)
{
    TDataSet *ds = DataSet();
    // An inactive or empty set gives an empty string. Otherwise, rows "a", "b", "c" with "," give
    // "a,b,c", and the cursor ends past the last row.
    if (!ds->Active() || ds->IsEmpty())
        return {};
    ds->First();
    QString result = field->AsString();
    ds->Next();
    while (!ds->Eof()) {
        result += separator + field->AsString();
        ds->Next();
    }
    return result;
}
