#pragma once
// The report wrapper TRep: one report object holding at most one template at a time
// (loaded from the table report by Id, its Id kept in Tag), the report variables offered
// under the data set name "u", the data sets linked as "d0", "d1", ..., the modal preview
// and the modal designer whose open and save commands it takes over. TRepSet is the
// chooser's list of a group's templates.
#include "data/RecordSets.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;
class TDataSet;
class TReportObject;

class TRepSet : public TRecordSet {
public:
    TRepSet();
    TField *IdField() const { return m_id; }
    TField *TitleField() const { return m_title; }
    // The templates of one group in title order.
    void OpenGroup(int groupId);

private:
    TField *m_id;
    TField *m_title;
};

// The file filter of the designer's open and save-as commands.
QString Fr3FileFilter();

class TRep {
public:
    TRep();
    virtual ~TRep();
    TRep(const TRep &) = delete;
    TRep &operator=(const TRep &) = delete;

    // An empty name adds nothing; an empty value is stored as one blank.
    void AddVariable(const QString &name, const QString &value);
    // Links a data set under the name; the data set stays the caller's.
    void AddDataSet(const QString &name, TDataSet *dataSet);
    // Links element i as "d<i>".
    void AddDataSets(const QList<TDataSet *> &dataSets);
    void ClearDataSets();

    // The template of that row into the report object (empty when the row has none or
    // there is no row); Tag becomes id.
    void LoadReport(int id);
    // A new row without a template under the largest Id plus 1.
    void AddReport(const QString &title, int groupId);
    void DeleteReport(int id);
    void RenameReport(int id, const QString &title);

    // The modal preview of the template of that row over the linked data sets.
    virtual void Preview(int id);
    // The modal designer on the template of that row.
    virtual void Design(int id);

    // The report object.
    TReportObject &Report() const { return *m_report; }
    int Tag() const;

    // The variables and the links, in the order added.
    const QStringList &VariableNames() const { return m_names; }
    const QStringList &VariableValues() const { return m_values; }
    const QList<QPair<QString, TDataSet *>> &DataSets() const { return m_links; }

    // The report's variable look-up: the first variable of that name (any case) sets
    // value; otherwise value is left as it came.
    bool ReportGetValue(const QString &varName, QVariant &value) const;
    // The look-up of the data set "u": the value, or the name itself when unknown.
    QString UserDataGetValue(const QString &varName) const;

    // The designer's open command: a template file into the report object, keeping Tag
    // so that a later save writes it into the row the designer was opened for. False
    // when the file dialog was cancelled.
    bool DesignerLoadReport(QWidget *parent);
    // The designer's save (into the table) and save-as (to a file) commands; always true.
    bool DesignerSaveReport(QWidget *parent, bool saveAs);
    // Writes the report object into the row of Tag, inserting the row when it is gone.
    void SaveReportToDatabase();

private:
    std::unique_ptr<TReportObject> m_report;
    QStringList m_names;
    QStringList m_values;
    QList<QPair<QString, TDataSet *>> m_links;
};
