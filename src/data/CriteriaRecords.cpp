#include "data/CriteriaRecords.h"

TQnClientDataSet::TQnClientDataSet() : m_dataSet(std::make_unique<TDataSet>()) {}
TQnClientDataSet::~TQnClientDataSet() = default;

TField *TQnClientDataSet::AddField(FieldClass cls, const QString &name, const QString &label, bool visible, int size)
{
    TField *f = m_dataSet->AddField(cls, name);
    f->SetDisplayLabel(label);
    f->SetVisible(visible);
    if (size > 20)
        f->SetSize(size < 140 ? size : 140);
    return f;
}

void TCustomWhere::Start()
{
    DataSet()->CreateDataSet();
    DataSet()->Append();
}

void TCustomWhere::Clear()
{
    DataSet()->Cancel();
    DataSet()->Append();
}

void TCustomWhere::UpdateRecord()
{
    const DataSetState s = DataSet()->State();
    if (s == DataSetState::dsEdit || s == DataSetState::dsInsert)
        DataSet()->UpdateRecord();
}
