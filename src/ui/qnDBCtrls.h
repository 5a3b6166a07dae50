#pragma once
// Data-aware controls of the criteria panels: each shows one field of a data set,
// follows the data set's changes, and writes what the user typed into the field when
// it loses the focus or when the data set asks (UpdateRecord).
#include "ui/qnDateEdit.h"
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class TDataSet;
class TField;

// The binding of one control to one field (by data set and field name).
class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    // show: puts a field's value (null field: nothing) into the control;
    // value: the control's pending value as the field is to receive it.
    TFieldDataLink(QWidget *control, std::function<void(TField *)> show, std::function<QVariant()> value);

    void SetDataField(TDataSet *dataSet, const QString &fieldName);
    TDataSet *DataSet() const { return m_dataSet.data(); }
    const QString &FieldName() const { return m_fieldName; }
    // The bound field; null when unbound or the field does not exist.
    TField *Field() const;

    // The user changed the control's value.
    void Modified() { m_modified = true; }
    bool IsModified() const { return m_modified; }
    // Writes a pending value into the field (the row goes into edit state if it must).
    void UpdateRecord();
    // Shows the field's value again, dropping a pending one.
    void Reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_control;
    std::function<void(TField *)> m_show;
    std::function<QVariant()> m_value;
    QPointer<TDataSet> m_dataSet;
    QString m_fieldName;
    bool m_modified = false;
};

// The text of a control as a field value: the empty text is null.
QVariant TextFieldValue(const QString &text);
// Focus colours of the data-aware controls: aqua while focused, the window colour after;
// a read-only control keeps its colour.
void DBFocusColor(QWidget *control, bool entering, bool readOnly);

// A platform control with its field binding.
template <class W>
class TDBControl : public W {
public:
    using W::W;
    void SetDataField(TDataSet *dataSet, const QString &fieldName) { m_link->SetDataField(dataSet, fieldName); }
    TFieldDataLink *DataLink() const { return m_link; }

protected:
    TFieldDataLink *m_link = nullptr;
};

class TDBEdit : public TDBControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget *parent = nullptr);
};

class TDBComboBox : public TDBControl<QComboBox> {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
};

// A date edit that may be empty (null); the button at its right drops down a calendar.
// Dates are typed as on the edit screens (ParseTypedDate).
class TDBDateTimeEditEh : public TDBControl<TDateText> {
    Q_OBJECT
public:
    explicit TDBDateTimeEditEh(QWidget *parent = nullptr);
    // Null when empty; raises the date message for a text that is no date.
    QVariant Value() const { return Parsed(); }
};
