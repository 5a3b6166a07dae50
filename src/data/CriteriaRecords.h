#pragma once
// Criteria records: one in-memory row, never posted, whose fields the criteria
// controls of a list screen edit and the query sets read.
#include "platform/DataSet.h"
#include <memory>

class TQnClientDataSet {
public:
    TQnClientDataSet();
    virtual ~TQnClientDataSet();
    TQnClientDataSet(const TQnClientDataSet &) = delete;
    TQnClientDataSet &operator=(const TQnClientDataSet &) = delete;

    TDataSet *DataSet() const { return m_dataSet.get(); }
    // Declares a field. A size above 20 becomes the field's size, at most 140.
    TField *AddField(FieldClass cls, const QString &name, const QString &label, bool visible, int size);

private:
    std::unique_ptr<TDataSet> m_dataSet;
};

class TCustomWhere : public TQnClientDataSet {
public:
    // Discards the criteria row with everything typed into it and starts an empty one.
    virtual void Clear();
    // Takes the values still pending in the bound controls into the row, without posting.
    void UpdateRecord();

protected:
    // Called by a criteria record's constructor once its fields are declared.
    void Start();
};
