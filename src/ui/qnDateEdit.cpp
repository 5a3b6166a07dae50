/*
 * Parses dates and times typed in several forms and provides a line edit that shows a date or time
 * value and turns its text back into one. ShowValue fills the text from a value and clears the
 * typed flag; user edits and Choose set that flag and emit Edited. Parsed converts the text and
 * throws on text that is not a date, so Valid is checked before it is called. The control turns
 * red when left holding bad text, drops a calendar for the date kind, and steps by a day or a
 * minute on Up and Down.
 */
#include "ui/qnDateEdit.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "ui/Guard.h"
#include "ui/qnCtrls.h"
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>

namespace {

// Full-width digits and marks (typed with a Chinese input method on) as their ASCII
// forms; blanks around the text dropped.
QString Narrow(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Full-width forms map to ASCII by subtracting 0xFEE0: full-width '1' (U+FF11) becomes
        // 0x31, '1'.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3002) // 。
            c = u'.';
        else if (u == 0x3000)
            c = u' ';
        s += c;
    }
    return s.trimmed();
}

bool AllDigits(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // Empty text is not a run of digits, so a blank entry never reaches the digit-only parsing.
    return !s.isEmpty();
}

// A calendar dropped down under a date control; Esc closes it without a choice.
class TCalendarPopup : public QCalendarWidget {
public:
    using QCalendarWidget::QCalendarWidget;

protected:
    // DropDown sets WA_DeleteOnClose, so Esc also frees the calendar, and neither clicked nor
    // activated is emitted.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QCalendarWidget::keyPressEvent(event);
    }
};

} // namespace

QDate ParseTypedDate(const QString &text)
{
    QString s = Narrow(text);
    if (s.endsWith(u'日'))
        s.chop(1);
    // Eight digits are read as yyyymmdd: "20270115" gives 2027-01-15. "20270231" gives an invalid
    // QDate, which callers treat as unparseable.
    if (s.size() == 8 && AllDigits(s))
        return QDate(s.left(4).toInt(), s.mid(4, 2).toInt(), s.right(2).toInt());
    // The year must have four digits, and the month and day one or two each. Blanks may stand
    // around the marks.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})\\s*([-/.年])\\s*(\\d{1,2})\\s*([-/.月])\\s*(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(s);
    if (!m.hasMatch())
        return {};
    // One kind of mark: 2027-1/15 is a slip of the hand, not a date.
    const QString first = m.captured(2), second = m.captured(4);
    // 年 followed by 月 is the only accepted pair of different marks. "2027年1月15日" passes after 日 is
    // chopped.
    const bool chinese = first == QStringLiteral("年") && second == QStringLiteral("月");
    if (!chinese && first != second)
        return {};
    return QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(5).toInt());
}

QTime ParseTypedTime(const QString &text)
{
    const QString s = Narrow(text);
    if (AllDigits(s)) {
        // For digits only, the last two are minutes when there are three or four, and the middle
        // two are minutes and the last two seconds when there are five or six: "930" gives 9:30,
        // and "143005" gives 14:30:05.
        switch (s.size()) {
        case 1:
        case 2: return QTime(s.toInt(), 0);
        case 3:
        case 4: return QTime(s.left(s.size() - 2).toInt(), s.right(2).toInt());
        case 5:
        case 6: return QTime(s.left(s.size() - 4).toInt(), s.mid(s.size() - 4, 2).toInt(), s.right(2).toInt());
        default: return {};
        }
    }
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(s);
    if (!m.hasMatch())
        return {};
    // When seconds are left out, group 3 is empty and its toInt gives 0.
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

TDateText::TDateText(QWidget *parent) : QLineEdit(parent)
{
    m_dropDown = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_dropDown->setObjectName(QStringLiteral("DropDownButton"));
    connect(m_dropDown, &QAction::triggered, this, Guard(this, [this] { DropDown(); }));
    connect(this, &QLineEdit::textEdited, this, [this] {
        // The typed flag stops keyPressEvent from clearing the text on the next key press.
        m_typed = true;
        ShowValidity();
        Q_EMIT Edited();
    });
}

void TDateText::SetKind(TDateTimeKind kind)
{
    m_kind = kind;
    // Only the date kind shows the drop-down button, and DropDown also refuses the other kinds.
    m_dropDown->setVisible(kind == TDateTimeKind::dtkDate);
}

void TDateText::ShowValue(const QVariant &value)
{
    QString text;
    if (!value.isNull()) {
        const QDateTime dt = value.toDateTime();
        text = m_kind == TDateTimeKind::dtkDate ? DateToStr(dt.date()) : dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    setText(text);
    // Clearing the flag lets the first printable key at either end replace the shown value.
    m_typed = false;
    ShowValidity();
}

QVariant TDateText::Parsed() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    if (m_kind == TDateTimeKind::dtkDate) {
        const QDate d = ParseTypedDate(t);
        if (d.isValid())
            return MakeDateTime(d);
    } else {
        const QTime time = ParseTypedTime(t);
        if (time.isValid())
            return MakeDateTime(TimeBaseDate(), time);
    }
    // Reached only for nonblank text that does not parse.
    throw EConvertError(InvalidDateMessage(t));
}

bool TDateText::Valid() const
{
    const QString t = text().trimmed();
    return t.isEmpty() || (m_kind == TDateTimeKind::dtkDate ? ParseTypedDate(t).isValid() : ParseTypedTime(t).isValid());
}

void TDateText::ShowValidity()
{
    // Red while the text is no date and the user has left it; the usual colour otherwise.
    const bool bad = !hasFocus() && !Valid();
    QPalette p = palette();
    const QColor text = bad ? QColor(Qt::red) : QApplication::palette().color(QPalette::Text);
    // setPalette runs only when the colour actually changes.
    if (p.color(QPalette::Active, QPalette::Text) == text)
        return;
    p.setColor(QPalette::Active, QPalette::Text, text);
    p.setColor(QPalette::Inactive, QPalette::Text, text);
    setPalette(p);
}

void TDateText::Choose(const QVariant &value)
{
    ShowValue(value);
    // Set after ShowValue cleared it, so a chosen value counts as the user's edit.
    m_typed = true;
    Q_EMIT Edited();
}

void TDateText::DropDown()
{
    if (m_kind != TDateTimeKind::dtkDate || isReadOnly() || !isEnabled())
        return;
    auto *calendar = new TCalendarPopup(this);
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    // The calendar opens on the control's own date when it holds a valid one, and on today
    // otherwise.
    QDate shown = Today();
    if (Valid() && !text().trimmed().isEmpty())
        shown = Parsed().toDateTime().date();
    calendar->setSelectedDate(shown);
    // Shared by clicked and activated (Enter), so a mouse pick and a keyboard pick behave alike.
    auto pick = Guard(this, [this, calendar](QDate date) {
        calendar->close();
        Choose(MakeDateTime(date));
        setFocus(Qt::PopupFocusReason);
    });
    connect(calendar, &QCalendarWidget::clicked, this, pick);
    connect(calendar, &QCalendarWidget::activated, this, pick);
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void TDateText::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Reached by the keyboard (or put there by the program): what is typed replaces the
    // date as a whole.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
    ShowValidity();
}

void TDateText::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    ShowValidity();
}

void TDateText::keyPressEvent(QKeyEvent *event)
{
    // Dropping the keypad modifier lets keypad arrows count as plain arrows.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
        (event->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
        DropDown();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && mods == Qt::NoModifier && !isReadOnly()) {
        // One day (one minute) on or back, from today (now) in an empty control.
        if (!Valid())
            return;
        const int step = event->key() == Qt::Key_Up ? 1 : -1;
        QVariant v = Parsed();
        if (m_kind == TDateTimeKind::dtkDate)
            Choose(MakeDateTime((v.isNull() ? Today() : v.toDateTime().date()).addDays(step)));
        else {
            // An empty control starts from now cut to the minute: at 10:42:37, Up gives 10:43:00.
            // addSecs wraps at midnight, so Up from 23:59 gives 00:00.
            const QTime t = v.isNull() ? QTime(Now().time().hour(), Now().time().minute()) : v.toDateTime().time();
            Choose(MakeDateTime(TimeBaseDate(), t.addSecs(60 * step)));
        }
        return;
    }
    // The first character typed at either end of a shown date replaces it: after Home
    // or End the clerk types a whole date, not digits to put before or after the old one.
    const QString typed = event->text();
    // Pressing Home or End and then typing a date therefore starts fresh, while arrows, deletes
    // and typing inside the text edit it normally.
    if (!m_typed && !hasSelectedText() && !text().isEmpty() && (cursorPosition() == 0 || cursorPosition() == text().size()) &&
        typed.size() == 1 && typed[0].isPrint() && !isReadOnly())
        clear();
    QLineEdit::keyPressEvent(event);
}
