/*
 * Binds each data-aware control to one field through a TFieldDataLink, which filters the control's
 * focus events and listens to the field's data set. The control reports user edits with Modified.
 * Leaving the control, or the data set's UpdatingRecord signal, writes the pending value through
 * the value callback, and a browsing row is put into edit state first. Record, cursor and data-set
 * changes call Reset, which drops the pending value and shows the field again through the show
 * callback. Each control's constructor supplies both callbacks and connects its own edit signals
 * to Modified.
 */
#include "ui/qnDBCtrls.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QEvent>

QVariant TextFieldValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void DBFocusColor(QWidget *control, bool entering, bool readOnly)
{
    if (!readOnly)
        SetBackground(control, entering ? CtrlColors::Aqua : CtrlColors::Window());
}

TFieldDataLink::TFieldDataLink(QWidget *control, std::function<void(TField *)> show, std::function<QVariant()> value)
    : QObject(control), m_control(control), m_show(std::move(show)), m_value(std::move(value))
{
    // Focus colours and the write on leaving, for whichever control this link serves.
    control->installEventFilter(this);
}

void TFieldDataLink::SetDataField(TDataSet *dataSet, const QString &fieldName)
{
    // Only this link's connections to the previous data set are removed, so a rebound link stops
    // reacting to the old set.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (dataSet) {
        // A negative field index means the whole record changed. Otherwise only a change of the
        // bound field refreshes the control: with the bound field at Index 3, a change of field 3
        // resets the control and a change of field 5 is ignored.
        connect(dataSet, &TDataSet::RecordChanged, this, [this](int field) {
            const TField *f = Field();
            if (field < 0 || (f && f->Index() == field))
                Reset();
        });
        connect(dataSet, &TDataSet::CurrentChanged, this, &TFieldDataLink::Reset);
        connect(dataSet, &TDataSet::DataSetChanged, this, &TFieldDataLink::Reset);
        connect(dataSet, &TDataSet::UpdatingRecord, this, &TFieldDataLink::UpdateRecord);
    }
    // Runs even for a null data set, so the control empties at once.
    Reset();
}

TField *TFieldDataLink::Field() const
{
    // An inactive data set also gives null, so the show callbacks empty the control.
    return m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_fieldName) : nullptr;
}

void TFieldDataLink::UpdateRecord()
{
    TField *field = Field();
    // With nothing typed since the last Reset or write, or with no field, the field is left alone.
    if (!m_modified || !field)
        return;
    // The value is read before Edit, so a value that raises leaves the data set's state as it was.
    const QVariant value = m_value();
    if (m_dataSet->State() == DataSetState::dsBrowse)
        m_dataSet->Edit();
    field->SetValue(value);
    // Cleared only after SetValue returns; if SetValue raises, the value stays pending.
    m_modified = false;
}

void TFieldDataLink::Reset()
{
    m_modified = false;
    m_show(Field());
}

bool TFieldDataLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool entering = event->type() == QEvent::FocusIn;
        // A widget without a readOnly property reads false here, so it gets the colours.
        DBFocusColor(m_control, entering, m_control->property("readOnly").toBool());
        if (!entering) {
            try {
                UpdateRecord();
            } catch (const EConvertError &) {
                // Text that is no value stays pending, as typed; the search reports it.
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TDBEdit

TDBEdit::TDBEdit(QWidget *parent) : TDBControl<QLineEdit>(parent)
{
    // The show callback puts in the field's display text, or the empty text when there is no
    // field.
    m_link = new TFieldDataLink(
        this, [this](TField *f) { setText(f ? f->DisplayText() : QString()); },
        [this] { return TextFieldValue(text()); });
    // textEdited comes only from the user, not from setText, so showing the field in Reset does
    // not mark the link modified.
    connect(this, &QLineEdit::textEdited, m_link, Guard(this, [this] { m_link->Modified(); }));
}

// ---------------------------------------------------------------- TDBComboBox

TDBComboBox::TDBComboBox(QWidget *parent) : TDBControl<QComboBox>(parent)
{
    m_link = new TFieldDataLink(
        this,
        [this](TField *f) {
            const QString text = f ? f->DisplayText() : QString();
            // An editable combo shows the text. A fixed list selects the matching item, and
            // findText gives -1 when none matches, which clears the selection.
            if (isEditable())
                setEditText(text);
            else
                setCurrentIndex(findText(text));
        },
        [this] { return TextFieldValue(currentText()); });
    // Editable by default. NoInsert keeps Enter from adding the typed text to the list.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No automatic completion: what is typed stays as typed.
    lineEdit()->setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, m_link, Guard(this, [this] { m_link->Modified(); }));
    // activated covers an item picked from the list, which textEdited does not report.
    connect(this, &QComboBox::activated, m_link, Guard(this, [this] { m_link->Modified(); }));
    // Filling the list selects its first item; the control keeps showing the field.
    connect(model(), &QAbstractItemModel::rowsInserted, m_link, [this] {
        // Only without a pending edit, so a list filled while the user types keeps the typed text.
        if (!m_link->IsModified())
            m_link->Reset();
    });
}

// ---------------------------------------------------------------- TDBDateTimeEditEh

TDBDateTimeEditEh::TDBDateTimeEditEh(QWidget *parent) : TDBControl<TDateText>(parent)
{
    m_link = new TFieldDataLink(
        this, [this](TField *f) { ShowValue(f && !f->IsNull() ? QVariant(f->AsDateTime()) : QVariant()); },
        [this] { return Value(); });
    connect(this, &TDateText::Edited, m_link, Guard(this, [this] { m_link->Modified(); }));
}
