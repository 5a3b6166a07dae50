#pragma once
// The program's own input controls: focus colours, Enter moving to the next field,
// digit-only number fields with typed accessors, a date-time picker with an optional
// check box, and popup menus filled from actions at run time.
#include "ui/qnDateEdit.h"
#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVariant>
#include <functional>

class QCheckBox;
class QKeyEvent;

enum class TEditType { etFree, etNumber, etInteger };

namespace CtrlColors {
inline const QColor Aqua{0, 255, 255};
inline const QColor Yellow{255, 255, 0};
inline const QColor White{255, 255, 255};
// The system's window background colour (the background of edit boxes).
QColor Window();
} // namespace CtrlColors

// Sets the background an edit, combo box or memo paints itself with.
void SetBackground(QWidget *control, const QColor &color);

// Whether the key filter of an edit type keeps a typed character, given the text
// before it (the whole text: caret and selection do not matter).
bool EditTypeAccepts(TEditType type, const QString &text, QChar c);

// Enter in a field that moves the focus: to the next control in tab order, or to the
// previous one when Shift is held. Enter with Ctrl or Alt is not such a key.
bool IsEnterKey(const QKeyEvent *event);
bool MovesBack(const QKeyEvent *event);
// The part of a typed or committed text that a field of the edit type keeps, character
// by character, after the text it holds.
QString FilterTyped(TEditType type, const QString &text, const QString &typed);

// A password box: typed characters show as "*".
void MaskPassword(QLineEdit *edit);

// Text read as a date (withTime false) or as a date and time; the empty text gives
// null. Raises EConvertError "\"%s\" 不是有效的日期." for anything else.
QVariant TextToDate(const QString &text, bool withTime);
// The error messages of the typed accessors.
QString InvalidNumberMessage(const QString &text);
QString InvalidIntegerMessage(const QString &text);
QString InvalidDateMessage(const QString &text);

class TqnEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TqnEdit(QWidget *parent = nullptr);

    QColor ColorOnEnter = CtrlColors::Aqua;
    QColor ColorOnReadOnly = CtrlColors::Yellow;
    bool TabOnEnter = true;
    TEditType EditType = TEditType::etFree;

    // Empty text reads as 0; 0 writes the empty text.
    double AsDouble() const;
    void SetAsDouble(double value);
    int AsInteger() const;
    void SetAsInteger(int value);
    // Empty text reads as null; null writes the empty text.
    QVariant AsDate() const;
    void SetAsDate(const QVariant &value);
    QVariant AsDateTime() const;
    void SetAsDateTime(const QVariant &value);
    // The text as the edit type implies: a double, an integer or the text; null when empty.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void WriteDate(const QVariant &value, bool withTime);
    QPalette m_savedPalette;
};

enum class TComboStyle { csDropDown, csDropDownList };

class TqnComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TqnComboBox(QWidget *parent = nullptr);
    // Editable text (csDropDown, the default) or a fixed list (csDropDownList).
    void SetStyle(TComboStyle style);
    TComboStyle Style() const { return isEditable() ? TComboStyle::csDropDown : TComboStyle::csDropDownList; }

Q_SIGNALS:
    // The user changed the value: chose an item, typed, or emptied a fixed list with Delete.
    void Change();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ConnectEditor();
};

class TqnMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TqnMemo(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// A date (or time) picker, optionally with a check box: unchecked means no value. The
// date is typed as a clerk types one (ParseTypedDate) or picked from the calendar;
// Enter moves to the next field, Tab leaves the control.
class TqnDateTimePicker : public QWidget {
    Q_OBJECT
public:
    explicit TqnDateTimePicker(QWidget *parent = nullptr);

    void SetKind(TDateTimeKind kind);
    bool ShowCheckbox() const;
    void SetShowCheckbox(bool show);
    bool Checked() const;
    void SetChecked(bool checked);
    // The value shown; raises the date message while the typed text is no date.
    QDateTime DateTime() const;
    void SetDateTime(const QDateTime &value);

    // Null when the check box is shown and unchecked.
    QVariant AsDate() const;
    QVariant AsTime() const;
    QVariant AsDateTime() const;
    void SetAsDate(const QVariant &value) { SetAsDateTime(value); }
    void SetAsDateTime(const QVariant &value);
    void SetAsTime(const QVariant &value);

    QCheckBox *CheckBox() const { return m_check; }
    TDateText *Editor() const { return m_edit; }
    // What the control shows (the box and the text), to tell a real change from none.
    QString ShownText() const;

Q_SIGNALS:
    void Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The typed text becomes the value, shown in the system's format; an empty text is
    // no date (or, without a check box, gives the last value back). Text that is no
    // date stays for the user to mend.
    void Commit();
    QCheckBox *m_check;
    TDateText *m_edit;
    QDateTime m_value;
    bool m_showCheckbox = false;
};

class TqnMenuItem : public QAction {
    Q_OBJECT
public:
    explicit TqnMenuItem(QObject *parent = nullptr);

    // Mirrors the action (caption, picture, enabled, visible, checked) and runs it on click.
    void SetAction(QAction *action);
    QAction *BoundAction() const { return m_action; }
    // The item's sub-menu, made on first use.
    QMenu *SubMenu();

    TqnMenuItem *AddSeparator();
    TqnMenuItem *AddAction(QAction *action, int index = -1);

private:
    void Sync();
    QAction *m_action = nullptr;
};

class TqnPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TqnPopupMenu(QWidget *parent = nullptr);

    // Index -1 appends; parent null means the top level.
    TqnMenuItem *AddAction(QAction *action, int index = -1, TqnMenuItem *parent = nullptr);
    // A caption of "-" makes a separator.
    TqnMenuItem *AddCommand(const QString &caption, bool atTop, std::function<void()> onClick);
    TqnMenuItem *AddSeparator(int index = -1, TqnMenuItem *parent = nullptr);
    // Deletes every top-level item, the last first.
    void ClearItems();
};
