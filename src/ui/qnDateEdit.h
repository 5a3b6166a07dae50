#pragma once
// The typing part of every date and time control (the edit screens' date pickers, the
// timetables' time pickers, the criteria panels' date edits): a line edit that takes a
// date or a time the way a clerk types it, shows it in the system's format once read,
// and drops a calendar down from its button. Text that is no date stays as typed, in
// red, and reading it raises the date message: nothing is stored from it.
#include <QDate>
#include <QLineEdit>
#include <QTime>
#include <QVariant>

enum class TDateTimeKind { dtkDate, dtkTime };

// A date as typed: 2027-01-15, 2027-1-15, 2027/1/15, 2027.1.15, 2027年1月15日 or
// 20270115, full-width digits and marks as well; an invalid date for anything else.
QDate ParseTypedDate(const QString &text);
// A time as typed: 8:30, 08:30:15, 8.30, 0830, 083015 or 8 (full-width too); an
// invalid time for anything else.
QTime ParseTypedTime(const QString &text);

class TDateText : public QLineEdit {
    Q_OBJECT
public:
    explicit TDateText(QWidget *parent = nullptr);

    void SetKind(TDateTimeKind kind);
    TDateTimeKind Kind() const { return m_kind; }

    // Shows a value in the control's format (null: empty text); the text counts as not
    // typed.
    void ShowValue(const QVariant &value);
    // Whether the user has changed the text since a value was last shown.
    bool Typed() const { return m_typed; }
    // The text as a date at midnight, or a time on the time base date; null when empty.
    // Raises EConvertError with the date message when the text is neither.
    QVariant Parsed() const;
    // Whether the text is empty or reads as a value.
    bool Valid() const;

    // The calendar under the control (dates only); a click or Enter on a day takes it.
    void DropDown();

Q_SIGNALS:
    // The user changed the value: typed, stepped with Up or Down, or picked a day.
    void Edited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Puts a value the user chose (stepped or picked) as text and reports it.
    void Choose(const QVariant &value);
    void ShowValidity();
    TDateTimeKind m_kind = TDateTimeKind::dtkDate;
    QAction *m_dropDown;
    bool m_typed = false;
};
