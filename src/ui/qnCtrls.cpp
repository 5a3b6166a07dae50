/*
 * Implements the program's input controls and menu helpers. TqnEdit filters keys and input-method
 * text by its EditType through EditTypeAccepts, converts its text to and from numbers, dates and
 * variants, and throws EConvertError carrying a user message on bad text. TqnComboBox, TqnMemo and
 * TqnDateTimePicker colour themselves on focus and, except the memo, move the focus on Enter. The
 * date picker keeps a committed value in m_value beside the text being typed and merges the two on
 * read and on Commit. TqnMenuItem mirrors a bound QAction and relays its trigger, and TqnPopupMenu
 * builds such items at given positions.
 */
#include "ui/qnCtrls.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "ui/Guard.h"
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

QColor CtrlColors::Window()
{
    return QApplication::palette().color(QPalette::Base);
}

void SetBackground(QWidget *control, const QColor &color)
{
    // Text fields paint with Base and combo boxes with Button, so setting both lets one call tint
    // any control here.
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    control->setPalette(p);
}

bool EditTypeAccepts(TEditType type, const QString &text, QChar c)
{
    // Backspace and carriage return always pass, so editing and Enter keep working in the number
    // kinds.
    if (type == TEditType::etFree || c == u'\b' || c == u'\r')
        return true;
    // Example, etNumber: after "0", another "0" is refused, but after "0." it is accepted. In
    // etInteger every digit passes, and a point or a minus sign is refused in both number kinds.
    if (c >= u'0' && c <= u'9') {
        // No second leading zero in a number without a point.
        return !(type == TEditType::etNumber && c == u'0' && !text.contains(u'.') && text.startsWith(u'0'));
    }
    // One point, never the first character.
    return type == TEditType::etNumber && c == u'.' && !text.isEmpty() && !text.contains(u'.');
}

namespace {
// Makes password edits show '*' for each character instead of the style's own mask character.
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void MaskPassword(QLineEdit *edit)
{
    // One style object is shared by all masked edits and parented to qApp so it lives as long as
    // the application; the QPointer lets it be created again if it is deleted.
    static QPointer<StarPasswordStyle> style;
    if (!style) {
        style = new StarPasswordStyle;
        style->setParent(qApp);
    }
    edit->setStyle(style);
    edit->setEchoMode(QLineEdit::Password);
}

bool IsEnterKey(const QKeyEvent *event)
{
    // Only Enter and Shift+Enter: Ctrl+Enter belongs to the dialog's OK button.
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

// Each character is checked against the text plus what was already kept. Example: "1.2.3"
// committed into an empty etNumber edit yields "1.23".
QString FilterTyped(TEditType type, const QString &text, const QString &typed)
{
    QString kept;
    for (const QChar c : typed)
        if (EditTypeAccepts(type, text + kept, c))
            kept += c;
    return kept;
}

bool MovesBack(const QKeyEvent *event)
{
    // Shift reverses the direction, so Shift+Enter moves the focus back.
    return event->modifiers() & Qt::ShiftModifier;
}

QString InvalidNumberMessage(const QString &text)
{
    return QStringLiteral("\"%1\" 不是有效的数字.").arg(text);
}

QString InvalidIntegerMessage(const QString &text)
{
    return QStringLiteral("\"%1\" 不是有效的整数.").arg(text);
}

QString InvalidDateMessage(const QString &text)
{
    return QStringLiteral("\"%1\" 不是有效的日期.").arg(text);
}

// Empty text gives a null variant rather than an error; in date-only mode any colon makes the text
// invalid before parsing.
QVariant TextToDate(const QString &text, bool withTime)
{
    if (text.isEmpty())
        return {};
    try {
        if (!withTime && text.contains(u':'))
            throw EConvertError(QString());
        // Every conversion failure, the colon case included, is rethrown with the message that
        // quotes the text.
        return StrToDateTime(text);
    } catch (const EConvertError &) {
        throw EConvertError(InvalidDateMessage(text));
    }
}

// ---------------------------------------------------------------- TqnEdit

TqnEdit::TqnEdit(QWidget *parent) : QLineEdit(parent) {}

namespace {
// A number read from an edit: 0 when empty, the edit's own message when not a number.
template <class Convert>
auto ReadNumber(const QString &text, Convert convert, QString (*message)(const QString &)) -> decltype(convert(text))
{
    // Empty text reads as 0, which matches the setters writing 0 as an empty edit.
    if (text.isEmpty())
        return 0;
    try {
        return convert(text);
    } catch (const EConvertError &) {
        throw EConvertError(message(text));
    }
}
} // namespace

double TqnEdit::AsDouble() const
{
    return ReadNumber(text(), StrToFloat, InvalidNumberMessage);
}

void TqnEdit::SetAsDouble(double value)
{
    // Zero is shown as an empty edit, matching AsDouble's reading of empty as 0.
    setText(value == 0 ? QString() : FloatToStr(value));
}

int TqnEdit::AsInteger() const
{
    return ReadNumber(text(), StrToInt, InvalidIntegerMessage);
}

void TqnEdit::SetAsInteger(int value)
{
    setText(value == 0 ? QString() : QString::number(value));
}

QVariant TqnEdit::AsDate() const
{
    return TextToDate(text(), false);
}

QVariant TqnEdit::AsDateTime() const
{
    return TextToDate(text(), true);
}

void TqnEdit::WriteDate(const QVariant &value, bool withTime)
{
    // A null value clears the edit. Otherwise the value must be a QDateTime, a QDate or a
    // parseable non-empty string; any other type or an invalid date throws with the invalid-date
    // message.
    if (value.isNull()) {
        clear();
        return;
    }
    QDateTime dt;
    if (value.typeId() == QMetaType::QDateTime)
        dt = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        dt = MakeDateTime(value.toDate());
    else if (value.typeId() == QMetaType::QString)
        dt = TextToDate(value.toString(), true).toDateTime();
    if (!dt.isValid())
        throw EConvertError(InvalidDateMessage(value.toString()));
    setText(withTime ? DateTimeToStr(dt) : DateToStr(dt.date()));
}

void TqnEdit::SetAsDate(const QVariant &value)
{
    WriteDate(value, false);
}

void TqnEdit::SetAsDateTime(const QVariant &value)
{
    WriteDate(value, true);
}

QVariant TqnEdit::AsVariant() const
{
    // Empty text is null whatever the kind. Unlike AsDouble and AsInteger, a conversion error here
    // is not rewritten into the edit's message.
    if (text().isEmpty())
        return {};
    switch (EditType) {
    case TEditType::etNumber: return StrToFloat(text());
    case TEditType::etInteger: return StrToInt(text());
    case TEditType::etFree: break;
    }
    return text();
}

void TqnEdit::SetAsVariant(const QVariant &value)
{
    if (value.isNull()) {
        clear();
        return;
    }
    switch (EditType) {
    // The number kinds write the number even when it is 0, unlike SetAsDouble and SetAsInteger,
    // which show 0 as empty.
    case TEditType::etNumber: setText(FloatToStr(value.toDouble())); return;
    case TEditType::etInteger: setText(QString::number(value.toInt())); return;
    case TEditType::etFree: break;
    }
    setText(value.typeId() == QMetaType::QDateTime ? DateTimeToStr(value.toDateTime()) : value.toString());
}

void TqnEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Text an input method commits passes the same filter as typed characters; the
    // number kinds take no composition at all.
    if (EditType == TEditType::etFree) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A fresh event carries only the filtered commit string and its replacement range, with no
    // preedit text or attributes, so no composition ever shows in a number edit.
    QInputMethodEvent filtered(QString(), {});
    filtered.setCommitString(FilterTyped(EditType, text(), event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

QVariant TqnEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Reporting the input method as disabled for the number kinds keeps input methods from
    // composing there; inputMethodEvent still filters whatever arrives.
    if (query == Qt::ImEnabled && EditType != TEditType::etFree)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void TqnEdit::focusInEvent(QFocusEvent *event)
{
    // The palette is saved before the focus colours and restored on focus out, so a background the
    // form set survives.
    m_savedPalette = palette();
    SetBackground(this, isReadOnly() ? ColorOnReadOnly : ColorOnEnter);
    QLineEdit::focusInEvent(event);
}

void TqnEdit::focusOutEvent(QFocusEvent *event)
{
    setPalette(m_savedPalette);
    QLineEdit::focusOutEvent(event);
}

void TqnEdit::keyPressEvent(QKeyEvent *event)
{
    // With TabOnEnter, Enter and Shift+Enter move the focus like Tab and Shift+Tab and never reach
    // QLineEdit.
    if (TabOnEnter && IsEnterKey(event)) {
        focusNextPrevChild(!MovesBack(event));
        return;
    }
    const QString typed = event->text();
    // Only single characters are filtered, so keys with empty text such as arrows and Home go
    // through, and Delete is let through as well. Example: in etInteger, '5' passes and 'a' is
    // dropped.
    if (EditType != TEditType::etFree && typed.size() == 1 && event->key() != Qt::Key_Delete &&
        !EditTypeAccepts(EditType, text(), typed[0])) {
        // Discarded: the edit never sees it; the form still may (Esc closes a dialog).
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- TqnComboBox

TqnComboBox::TqnComboBox(QWidget *parent) : QComboBox(parent)
{
    // Every combo box starts editable, as a drop-down with its own typed text.
    SetStyle(TComboStyle::csDropDown);
    connect(this, &QComboBox::activated, this, &TqnComboBox::Change);
}

void TqnComboBox::SetStyle(TComboStyle style)
{
    // setEditable creates or removes the line edit, so the editor's settings and connection are
    // redone after each style change.
    setEditable(style == TComboStyle::csDropDown);
    setInsertPolicy(QComboBox::NoInsert);
    ConnectEditor();
}

void TqnComboBox::ConnectEditor()
{
    if (QLineEdit *editor = lineEdit()) {
        // No automatic completion: what is typed stays as typed.
        editor->setCompleter(nullptr);
        // UniqueConnection keeps repeated SetStyle calls from connecting the same editor twice.
        // Change thus fires both on picking from the list and on each typed edit.
        connect(editor, &QLineEdit::textEdited, this, &TqnComboBox::Change, Qt::UniqueConnection);
    }
}

void TqnComboBox::focusInEvent(QFocusEvent *event)
{
    SetBackground(this, CtrlColors::Aqua);
    QComboBox::focusInEvent(event);
}

void TqnComboBox::focusOutEvent(QFocusEvent *event)
{
    SetBackground(this, CtrlColors::White);
    QComboBox::focusOutEvent(event);
}

void TqnComboBox::keyPressEvent(QKeyEvent *event)
{
    // Enter and Shift+Enter always move the focus here, with no TabOnEnter switch.
    if (IsEnterKey(event)) {
        focusNextPrevChild(!MovesBack(event));
        return;
    }
    QComboBox::keyPressEvent(event);
    // The base class handles Delete first; a non-editable box then clears its selection and
    // reports Change.
    if (event->key() == Qt::Key_Delete && !isEditable()) {
        // A fixed list is emptied from the keyboard.
        setCurrentIndex(-1);
        Q_EMIT Change();
        event->accept();
    }
}

// ---------------------------------------------------------------- TqnMemo

TqnMemo::TqnMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab leaves the memo as it leaves every other field; it never goes into the data.
    setTabChangesFocus(true);
}

void TqnMemo::focusInEvent(QFocusEvent *event)
{
    // Read-only memos turn yellow on focus and editable ones aqua; both go back to plain white on
    // focus out, not to any earlier colour.
    SetBackground(this, isReadOnly() ? CtrlColors::Yellow : CtrlColors::Aqua);
    QPlainTextEdit::focusInEvent(event);
}

void TqnMemo::focusOutEvent(QFocusEvent *event)
{
    SetBackground(this, CtrlColors::White);
    QPlainTextEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------- TqnDateTimePicker

TqnDateTimePicker::TqnDateTimePicker(QWidget *parent)
    : QWidget(parent), m_check(new QCheckBox(this)), m_edit(new TDateText(this))
{
    // The checkbox sits left of the text and stays hidden until SetShowCheckbox. Focus reaches the
    // text through the focus proxy, and this widget's filter on the text handles colours, commits
    // and Enter.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    m_check->setVisible(false);
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    SetKind(TDateTimeKind::dtkDate);
    // A new picker starts with the current time as its value.
    SetDateTime(Now());
    connect(m_edit, &TDateText::Edited, this, [this] {
        // A date the user gives is a value: an unticked box would still read as none.
        // Emptying the text takes the value away.
        if (m_showCheckbox && m_edit->Valid())
            SetChecked(!m_edit->text().trimmed().isEmpty());
        Q_EMIT Change();
    });
    connect(m_check, &QCheckBox::toggled, this, &TqnDateTimePicker::Change);
}

void TqnDateTimePicker::SetKind(TDateTimeKind kind)
{
    m_edit->SetKind(kind);
    m_edit->ShowValue(m_value);
}

bool TqnDateTimePicker::ShowCheckbox() const
{
    return m_showCheckbox;
}

void TqnDateTimePicker::SetShowCheckbox(bool show)
{
    m_showCheckbox = show;
    m_check->setVisible(show);
}

bool TqnDateTimePicker::Checked() const
{
    return m_check->isChecked();
}

void TqnDateTimePicker::SetChecked(bool checked)
{
    m_check->setChecked(checked);
}

QDateTime TqnDateTimePicker::DateTime() const
{
    // Typed text that parses replaces only its own half of the stored value: a date-kind edit
    // keeps m_value's time, and any other kind keeps m_value's date. Untyped or unparseable text
    // yields m_value unchanged.
    if (m_edit->Typed()) {
        const QVariant typed = m_edit->Parsed();
        if (!typed.isNull())
            return m_edit->Kind() == TDateTimeKind::dtkDate ? MakeDateTime(typed.toDateTime().date(), m_value.time())
                                                            : MakeDateTime(m_value.date(), typed.toDateTime().time());
    }
    return m_value;
}

void TqnDateTimePicker::SetDateTime(const QDateTime &value)
{
    // The value is rebuilt from its date and time parts through MakeDateTime before it is stored
    // and shown.
    m_value = MakeDateTime(value.date(), value.time());
    m_edit->ShowValue(m_value);
}

QString TqnDateTimePicker::ShownText() const
{
    // A visible, unticked box puts "-" in front of the shown text.
    return (m_showCheckbox && !Checked() ? QStringLiteral("-") : QString()) + m_edit->text();
}

void TqnDateTimePicker::Commit()
{
    // Commit acts only on valid text the user typed. Empty text unticks a shown box and redraws
    // the old value, while other text is merged by DateTime and stored.
    if (!m_edit->Typed() || !m_edit->Valid())
        return;
    if (m_edit->text().trimmed().isEmpty()) {
        if (m_showCheckbox)
            SetChecked(false);
        m_edit->ShowValue(m_value);
        return;
    }
    SetDateTime(DateTime());
}

QVariant TqnDateTimePicker::AsDateTime() const
{
    // A typed date counts even before the box shows the tick.
    const bool typedEmpty = m_edit->Typed() && m_edit->text().trimmed().isEmpty();
    // With a visible box the value is null when the typed text is empty, or when the box is
    // unticked and nothing was typed; without the box it is never null.
    if (m_showCheckbox && (typedEmpty || (!Checked() && !m_edit->Typed())))
        return {};
    return DateTime();
}

QVariant TqnDateTimePicker::AsDate() const
{
    const QVariant v = AsDateTime();
    // Keeps only the date part, rebuilt through MakeDateTime; null stays null.
    return v.isNull() ? v : QVariant(MakeDateTime(v.toDateTime().date()));
}

QVariant TqnDateTimePicker::AsTime() const
{
    const QVariant v = AsDateTime();
    // Puts the time on TimeBaseDate(), so every time read from a picker carries the same date.
    return v.isNull() ? v : QVariant(MakeDateTime(TimeBaseDate(), v.toDateTime().time()));
}

void TqnDateTimePicker::SetAsDateTime(const QVariant &value)
{
    // A null value resets to now and unticks a shown box; SetAsTime, by contrast, keeps the old
    // value when the box is shown.
    if (!value.isNull()) {
        SetDateTime(value.toDateTime());
        return;
    }
    SetDateTime(Now());
    if (m_showCheckbox)
        SetChecked(false);
}

void TqnDateTimePicker::SetAsTime(const QVariant &value)
{
    if (!value.isNull())
        SetDateTime(value.toDateTime());
    else if (m_showCheckbox)
        SetChecked(false);
    else
        SetDateTime(Now());
}

bool TqnDateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::FocusIn: SetBackground(m_edit, CtrlColors::Aqua); break;
        case QEvent::FocusOut:
            SetBackground(m_edit, CtrlColors::White);
            // The calendar taking the focus is no leaving.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                Commit();
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (IsEnterKey(key)) {
                // Enter commits first so the value is stored before the focus moves, and the key
                // is consumed.
                Commit();
                focusNextPrevChild(!MovesBack(key));
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- menus

namespace {

void InsertItem(QMenu *menu, QAction *item, int index)
{
    const QList<QAction *> items = menu->actions();
    // An index out of range, -1 included, appends; any other index puts the item before the one
    // now at that position.
    if (index < 0 || index >= items.size())
        menu->addAction(item);
    else
        menu->insertAction(items[index], item);
}

TqnMenuItem *NewSeparator(QObject *owner)
{
    // A separator carries no text: Qt would draw it beside the line.
    auto *item = new TqnMenuItem(owner);
    item->setSeparator(true);
    return item;
}

TqnMenuItem *NewBoundItem(QObject *owner, QAction *action)
{
    auto *item = new TqnMenuItem(owner);
    item->SetAction(action);
    return item;
}

} // namespace

TqnMenuItem::TqnMenuItem(QObject *parent) : QAction(parent) {}

void TqnMenuItem::SetAction(QAction *action)
{
    // Rebinding first drops every connection from the old action to this item.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (!action)
        return;
    connect(action, &QAction::changed, this, &TqnMenuItem::Sync);
    // Once the bound action is destroyed the pointer is cleared, so the trigger relay then does
    // nothing.
    connect(action, &QObject::destroyed, this, [this] { m_action = nullptr; });
    connect(this, &QAction::triggered, this, Guard(this, [this] {
        if (m_action)
            m_action->trigger();
    }));
    Sync();
}

void TqnMenuItem::Sync()
{
    // Copies the bound action's shown state onto the item; this runs on binding and on each
    // changed signal of the action.
    setText(m_action->text());
    setIcon(m_action->icon());
    setEnabled(m_action->isEnabled());
    setVisible(m_action->isVisible());
    setCheckable(m_action->isCheckable());
    setChecked(m_action->isChecked());
    setStatusTip(m_action->statusTip());
    setToolTip(m_action->toolTip());
}

QMenu *TqnMenuItem::SubMenu()
{
    // The submenu is created on first use with the item's caption. It has no parent, so it is
    // disposed of with deleteLater when the item is destroyed.
    if (!menu()) {
        auto *sub = new QMenu(text());
        connect(this, &QObject::destroyed, sub, &QObject::deleteLater);
        setMenu(sub);
    }
    return menu();
}

TqnMenuItem *TqnMenuItem::AddSeparator()
{
    // Items are parented to the submenu they sit in, so they are deleted with it.
    TqnMenuItem *item = NewSeparator(SubMenu());
    SubMenu()->addAction(item);
    return item;
}

TqnMenuItem *TqnMenuItem::AddAction(QAction *action, int index)
{
    TqnMenuItem *item = NewBoundItem(SubMenu(), action);
    InsertItem(SubMenu(), item, index);
    return item;
}

TqnPopupMenu::TqnPopupMenu(QWidget *parent) : QMenu(parent) {}

TqnMenuItem *TqnPopupMenu::AddAction(QAction *action, int index, TqnMenuItem *parent)
{
    QMenu *target = parent ? parent->SubMenu() : this;
    TqnMenuItem *item = NewBoundItem(target, action);
    InsertItem(target, item, index);
    return item;
}

TqnMenuItem *TqnPopupMenu::AddCommand(const QString &caption, bool atTop, std::function<void()> onClick)
{
    // A caption of "-" makes a separator, and no text is set on it.
    TqnMenuItem *item = caption == QLatin1String("-") ? NewSeparator(this) : new TqnMenuItem(this);
    if (!item->isSeparator())
        item->setText(caption);
    if (onClick)
        connect(item, &QAction::triggered, this, Guard(this, [onClick] { onClick(); }));
    // atTop inserts at index 0; otherwise the item is appended.
    InsertItem(this, item, atTop ? 0 : -1);
    return item;
}

TqnMenuItem *TqnPopupMenu::AddSeparator(int index, TqnMenuItem *parent)
{
    QMenu *target = parent ? parent->SubMenu() : this;
    TqnMenuItem *item = NewSeparator(target);
    InsertItem(target, item, index);
    return item;
}

void TqnPopupMenu::ClearItems()
{
    const QList<QAction *> items = actions();
    // Works from the end backwards. Only items this menu owns are deleted; the others are merely
    // detached.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        removeAction(*it);
        if ((*it)->parent() == this)
            delete *it;
    }
}
