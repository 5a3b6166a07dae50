#pragma once
// The two result-set bases: TQuerySet (the business objects' search results) and
// TRecordSet (the small table-backed lists, and DbRecordSet for short look-ups).
// Both hold a client-side snapshot; local edits never reach the database.
#include "data/Database.h"
#include "platform/DataSet.h"
#include <QString>
#include <memory>

// What both sets share: the data set, the declared fields and Open.
class TResultSet {
public:
    virtual ~TResultSet();
    TResultSet(const TResultSet &) = delete;
    TResultSet &operator=(const TResultSet &) = delete;

    TDataSet *DataSet() const { return m_dataSet.get(); }
    // The statement the set was last given.
    const QString &SqlText() const { return m_sql; }
    // Runs a row-returning statement into the set and returns its row count. A statement
    // the database rejects is shown ("SQL语句错误,原文如下:") and leaves the set closed, so
    // the row count then fails with the closed-data-set error.
    int Open(const QString &statement, const QList<TDBParameter> &values = {});
    void Close() { m_dataSet->Close(); }
    // Declares a column; size < 0 leaves the field class's own size.
    TField *AddField(FieldClass cls, const QString &name, const QString &label, bool visible, int size);

protected:
    explicit TResultSet(int displayWidth);

private:
    std::unique_ptr<TDataSet> m_dataSet;
    QString m_sql;
    QList<TDBParameter> m_values;
    int m_displayWidth;
    friend class TQuerySet;
};

class TQuerySet : public TResultSet {
public:
    TQuerySet();
    // The data set holding the rows (the grid's data).
    TDataSet *Query() const { return DataSet(); }
    // Runs the current statement again and goes back to the row with the same key.
    void Refresh(TField *keyField = nullptr);
    void UpdateRecord();
    void CancelEdit();
    void PostEdit();
};

class TRecordSet : public TResultSet {
public:
    TRecordSet();
    virtual void DeleteCurrent();
    virtual void DeleteAll();
    // The text of the field in every row, joined by the separator.
    QString JoinValues(TField *field, const QString &separator);
};

// The process's shared scratch set: open, read at once, never hold across another call.
extern TRecordSet DbRecordSet;
// Closes the scratch set again at the end of a scope, whatever happens while it is read.
struct ScratchCloser {
    ~ScratchCloser() { DbRecordSet.Close(); }
};
