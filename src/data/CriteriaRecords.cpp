/*
 * Implements the criteria row of a list screen. TQnClientDataSet owns an in-memory TDataSet and
 * declares its fields. TCustomWhere::Start, called once the fields exist, installs a length clamp
 * on text values, creates the data set and appends the one row. Clear and UpdateRecord then work
 * on that row, and it is never posted.
 */
#include "data/CriteriaRecords.h"

TQnClientDataSet::TQnClientDataSet() : m_dataSet(std::make_unique<TDataSet>()) {}
TQnClientDataSet::~TQnClientDataSet() = default;

TField *TQnClientDataSet::AddField(FieldClass cls, const QString &name, const QString &label, bool visible, int size)
{
    TField *f = m_dataSet->AddField(cls, name);
    f->SetDisplayLabel(label);
    f->SetVisible(visible);
    // A size of 20 or less keeps the field's own size. A size of 200 becomes 140, and 50 stays 50.
    if (size > 20)
        f->SetSize(size < 140 ? size : 140);
    return f;
}

void TCustomWhere::Start()
{
    // A text criterion holds at most its field's size, however it was typed or pasted.
    TDataSet *ds = DataSet();
    // The data set is the connection's context, so the handler lives exactly as long as the data
    // set. If SetAsString raises RecordChanged again, the second pass finds the text within size
    // and stops.
    QObject::connect(ds, &TDataSet::RecordChanged, ds, [ds](int index) {
        if (index < 0 || index >= ds->FieldCount())
            return;
        TField *f = ds->Field(index);
        if (f->IsText() && f->Size() > 0 && f->AsString().size() > f->Size())
            f->SetAsString(f->AsString().left(f->Size()));
    });
    DataSet()->CreateDataSet();
    DataSet()->Append();
}

void TCustomWhere::Clear()
{
    // Cancel drops the unposted row with its values before Append starts an empty one.
    DataSet()->Cancel();
    DataSet()->Append();
}

void TCustomWhere::UpdateRecord()
{
    const DataSetState s = DataSet()->State();
    // In any other state there is no pending edit to take in, so the call is skipped.
    if (s == DataSetState::dsEdit || s == DataSetState::dsInsert)
        DataSet()->UpdateRecord();
}
