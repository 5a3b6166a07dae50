#include "ui/qnDBCtrls.h"
#include "platform/DataSet.h"
#include "platform/SysUtils.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QStyle>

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
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_fieldName = fieldName;
    if (dataSet) {
        connect(dataSet, &TDataSet::RecordChanged, this, [this](int field) {
            const TField *f = Field();
            if (field < 0 || (f && f->Index() == field))
                Reset();
        });
        connect(dataSet, &TDataSet::CurrentChanged, this, &TFieldDataLink::Reset);
        connect(dataSet, &TDataSet::DataSetChanged, this, &TFieldDataLink::Reset);
        connect(dataSet, &TDataSet::UpdatingRecord, this, &TFieldDataLink::UpdateRecord);
    }
    Reset();
}

TField *TFieldDataLink::Field() const
{
    return m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_fieldName) : nullptr;
}

void TFieldDataLink::UpdateRecord()
{
    TField *field = Field();
    if (!m_modified || !field)
        return;
    const QVariant value = m_value();
    if (m_dataSet->State() == DataSetState::dsBrowse)
        m_dataSet->Edit();
    field->SetValue(value);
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
        DBFocusColor(m_control, entering, m_control->property("readOnly").toBool());
        if (!entering)
            UpdateRecord();
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TDBEdit

TDBEdit::TDBEdit(QWidget *parent) : TDBControl<QLineEdit>(parent)
{
    m_link = new TFieldDataLink(
        this, [this](TField *f) { setText(f ? f->DisplayText() : QString()); },
        [this] { return TextFieldValue(text()); });
    connect(this, &QLineEdit::textEdited, m_link, Guard(this, [this] { m_link->Modified(); }));
}

// ---------------------------------------------------------------- TDBComboBox

TDBComboBox::TDBComboBox(QWidget *parent) : TDBControl<QComboBox>(parent)
{
    m_link = new TFieldDataLink(
        this,
        [this](TField *f) {
            const QString text = f ? f->DisplayText() : QString();
            if (isEditable())
                setEditText(text);
            else
                setCurrentIndex(findText(text));
        },
        [this] { return TextFieldValue(currentText()); });
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No automatic completion: what is typed stays as typed.
    lineEdit()->setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, m_link, Guard(this, [this] { m_link->Modified(); }));
    connect(this, &QComboBox::activated, m_link, Guard(this, [this] { m_link->Modified(); }));
    // Filling the list selects its first item; the control keeps showing the field.
    connect(model(), &QAbstractItemModel::rowsInserted, m_link, [this] {
        if (!m_link->IsModified())
            m_link->Reset();
    });
}

// ---------------------------------------------------------------- TDBDateTimeEditEh

TDBDateTimeEditEh::TDBDateTimeEditEh(QWidget *parent) : TDBControl<QLineEdit>(parent)
{
    m_link = new TFieldDataLink(
        this, [this](TField *f) { setText(f && !f->IsNull() ? DateToStr(f->AsDateTime().date()) : QString()); },
        [this] { return Value(); });
    connect(this, &QLineEdit::textEdited, m_link, Guard(this, [this] { m_link->Modified(); }));
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("DropDownButton"));
    connect(drop, &QAction::triggered, this, Guard(this, [this] { DropDown(); }));
}

QVariant TDBDateTimeEditEh::Value() const
{
    const QVariant v = TextToDate(text().trimmed(), false);
    return v.isNull() ? v : QVariant(MakeDateTime(v.toDateTime().date()));
}

void TDBDateTimeEditEh::DropDown()
{
    auto *calendar = new QCalendarWidget(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    QDate shown = Today();
    try {
        const QVariant v = Value();
        if (!v.isNull())
            shown = v.toDateTime().date();
    } catch (const std::exception &) {
        // A half-typed date: the calendar opens on today.
    }
    calendar->setSelectedDate(shown);
    connect(calendar, &QCalendarWidget::clicked, this, Guard(this, [this, calendar](QDate date) {
        calendar->close();
        setText(DateToStr(date));
        m_link->Modified();
    }));
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}
