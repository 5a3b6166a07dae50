// The input controls: key filters, typed accessors and their messages, Enter moving
// the focus, focus colours, the fixed-list combo box, the date-time picker and the
// popup menus.
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "ui/UI.h"
#include "ui/qnCtrls.h"
#include <QCheckBox>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

Q_DECLARE_METATYPE(TEditType)

namespace {

// Types a sequence; '<' stands for Backspace.
void Type(QWidget *w, const QString &keys)
{
    // Each character is sent on its own, so a '<' can become a Backspace between ordinary keys.
    // For example, "12<3" is sent as 1, 2, Backspace, 3.
    for (QChar c : keys) {
        if (c == u'<')
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClicks(w, QString(c));
    }
}

// Types text of any script: ASCII as real keys, other characters as the key events an
// input method's commit arrives in.
void TypeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // Characters below 128 go through keyClicks, which maps them to real keys. Any other
        // character goes out as a Key_unknown event carrying the character as its text, so only
        // the control's handling of event text decides what it does with it.
        if (c.unicode() < 128)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QColor Background(const QWidget *w)
{
    // The Base role is the colour an edit fills its text area with. The focus-colour checks read
    // this role, not the window colour.
    return w->palette().color(QPalette::Base);
}

QVariant Dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    // Builds the platform's date-time value. The time parts default to zero, so Dt(2013, 1, 19) is
    // midnight, which the tests treat as a date without a time.
    return MakeDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// A window with controls in tab order, active so that focus changes really happen.
struct Window {
    // Owns every control. Add parents each one to w, so all of them are deleted with the window
    // when the test returns.
    QWidget w;
    QVBoxLayout *layout = new QVBoxLayout(&w);
    template <class T>
    T *Add()
    {
        // Siblings join the focus chain in the order they are created. So the order of the Add
        // calls is the tab order that the Enter, Tab and Shift+Enter checks walk through.
        auto *c = new T(&w);
        layout->addWidget(c);
        return c;
    }
    void Show()
    {
        w.show();
        // Focus changes only take effect in the active window, so Show waits until the window is
        // active. A failing QVERIFY here returns from Show only, and the calling test then goes
        // on.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};

} // namespace

class TestQnCtrls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyFilter_data()
    {
        QTest::addColumn<TEditType>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        const TEditType num = TEditType::etNumber, integer = TEditType::etInteger, free = TEditType::etFree;
        // Each row types the string with Type into an edit of that kind and compares the text the
        // edit keeps. Refused keys simply leave nothing behind.
        QTest::newRow("number: leading point refused") << num << ".5" << "5";
        QTest::newRow("number: no second leading zero") << num << "00" << "0";
        QTest::newRow("number: 0.05") << num << "0.05" << "0.05";
        QTest::newRow("number: zeros after the point") << num << "0.00" << "0.00";
        // The first point is kept and any later one is dropped. So "1.2.3" keeps 1, the point and
        // 2, drops the second point, and keeps 3, giving "1.23".
        QTest::newRow("number: second point refused") << num << "1.2.3" << "1.23";
        // Neither the minus sign nor the exponent letter is accepted, so only the digits 1 and 5
        // of "-1e5" survive.
        QTest::newRow("number: minus and exponent refused") << num << "-1e5" << "15";
        QTest::newRow("number: zero then digit kept") << num << "05" << "05";
        QTest::newRow("number: letters and spaces refused") << num << "1 a,2" << "12";
        QTest::newRow("number: backspace works") << num << "12<3" << "13";
        // After the first point is deleted, a new one is accepted. The filter therefore looks at
        // the current text rather than remembering that a point was once typed.
        QTest::newRow("number: point after deleting the first") << num << "1.<.5" << "1.5";
        QTest::newRow("integer: minus refused") << integer << "-5" << "5";
        QTest::newRow("integer: point refused") << integer << "1.5" << "15";
        QTest::newRow("integer: leading zeros kept") << integer << "007" << "007";
        QTest::newRow("integer: letters refused") << integer << "12a3" << "123";
        QTest::newRow("free: everything kept") << free << "-.a 1" << "-.a 1";
    }
    void keyFilter()
    {
        QFETCH(TEditType, type);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        TqnEdit edit;
        // Only EditType is changed from a default TqnEdit, so each row isolates the filter of that
        // one kind.
        edit.EditType = type;
        Type(&edit, typed);
        QCOMPARE(edit.text(), text);
    }

    void escapeStillReachesTheForm()
    {
        // The numeric filter discards Esc as a character but leaves it to the form.
        TqnEdit edit;
        edit.EditType = TEditType::etInteger;
        // The event carries Esc's character as its text, so the filter sees a character it must
        // discard. An event left unaccepted goes on to the parent widget, which is how a form
        // still gets Esc.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QCoreApplication::sendEvent(&edit, &esc);
        QVERIFY(!esc.isAccepted());
    }

    // An empty error column means the row expects no exception; otherwise it is the exact message
    // EConvertError must carry.
    void readAccessors_data()
    {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");
        // Empty text reads as 0 for the integer and double accessors, but as a null QVariant for
        // the date accessor.
        QTest::newRow("integer empty") << "int" << "" << QVariant(0) << "";
        // setText goes round the key filter, so a pasted minus sign reaches AsInteger and is read
        // as -5.
        QTest::newRow("integer pasted negative") << "int" << "-5" << QVariant(-5) << "";
        QTest::newRow("integer letters") << "int" << "abc" << QVariant() << "\"abc\" 不是有效的整数.";
        // 3000000000 is above 2147483647, the largest int. It is refused with the integer message
        // rather than wrapped round to a negative value.
        QTest::newRow("integer too large") << "int" << "3000000000" << QVariant() << "\"3000000000\" 不是有效的整数.";
        QTest::newRow("double empty") << "double" << "" << QVariant(0.0) << "";
        QTest::newRow("double") << "double" << "12.25" << QVariant(12.25) << "";
        // A comma is not taken as a decimal separator, so "1,5" is refused rather than read as
        // 1.5.
        QTest::newRow("double letters") << "double" << "1,5" << QVariant() << "\"1,5\" 不是有效的数字.";
        QTest::newRow("date empty") << "date" << "" << QVariant() << "";
        QTest::newRow("date") << "date" << "2013-01-19" << Dt(2013, 1, 19) << "";
        QTest::newRow("date short parts") << "date" << "2013-1-9" << Dt(2013, 1, 9) << "";
        QTest::newRow("date impossible") << "date" << "2013-02-30" << QVariant() << "\"2013-02-30\" 不是有效的日期.";
        // AsDate refuses a text that carries a time. AsDateTime, by contrast, accepts a date on
        // its own, as the date-time rows show.
        QTest::newRow("date with a time") << "date" << "2013-01-19 10:00" << QVariant() << "\"2013-01-19 10:00\" 不是有效的日期.";
        QTest::newRow("date-time") << "datetime" << "2013-01-19 10:20:30" << Dt(2013, 1, 19, 10, 20, 30) << "";
        QTest::newRow("date-time date only") << "datetime" << "2013-01-19" << Dt(2013, 1, 19) << "";
        QTest::newRow("date-time garbage") << "datetime" << "tomorrow" << QVariant() << "\"tomorrow\" 不是有效的日期.";
    }
    void readAccessors()
    {
        QFETCH(QString, accessor);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        TqnEdit edit;
        edit.setText(text);
        // Both outcomes are checked. If a row expects an error and nothing is thrown, QVERIFY2
        // fails. If a row expects none and something is thrown, its message is compared with the
        // empty string and fails.
        try {
            QVariant got;
            if (accessor == QLatin1String("int"))
                got = edit.AsInteger();
            else if (accessor == QLatin1String("double"))
                got = edit.AsDouble();
            else if (accessor == QLatin1String("date"))
                got = edit.AsDate();
            else
                got = edit.AsDateTime();
            QVERIFY2(error.isEmpty(), "no error raised");
            QCOMPARE(got, value);
        } catch (const EConvertError &e) {
            QCOMPARE(e.Message(), error);
        }
    }

    void writeAccessors()
    {
        TqnEdit edit;
        // Zero writes an empty text rather than "0", for both the integer and the double setter.
        edit.SetAsInteger(0);
        QCOMPARE(edit.text(), QString());
        edit.SetAsInteger(-42);
        QCOMPARE(edit.text(), QStringLiteral("-42"));
        edit.SetAsDouble(0);
        QCOMPARE(edit.text(), QString());
        edit.SetAsDouble(2.5);
        QCOMPARE(edit.text(), QStringLiteral("2.5"));
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet the setter's formatting shows "0.3" rather
        // than the full binary expansion.
        edit.SetAsDouble(0.1 + 0.2);
        QCOMPARE(edit.text(), QStringLiteral("0.3"));
        // SetAsDate drops the time part. SetAsDateTime shows the time unless it is midnight, in
        // which case only the date is written.
        edit.SetAsDate(Dt(2013, 1, 19, 10, 20, 30));
        QCOMPARE(edit.text(), QStringLiteral("2013-01-19"));
        edit.SetAsDateTime(Dt(2013, 1, 19, 10, 20, 30));
        QCOMPARE(edit.text(), QStringLiteral("2013-01-19 10:20:30"));
        edit.SetAsDateTime(Dt(2013, 1, 19));
        QCOMPARE(edit.text(), QStringLiteral("2013-01-19"));
        // A null variant clears the text instead of raising an error.
        edit.SetAsDate(QVariant());
        QCOMPARE(edit.text(), QString());
        try {
            // A string that is no date raises EConvertError with the date message; nothing is
            // written to the edit first.
            edit.SetAsDate(QStringLiteral("xyz"));
            QFAIL("no error raised");
        } catch (const EConvertError &e) {
            QCOMPARE(e.Message(), QStringLiteral("\"xyz\" 不是有效的日期."));
        }
    }

    // The type of AsVariant follows EditType: double for number, int for integer and string for
    // free. Empty text gives null whatever the kind.
    void asVariant_data()
    {
        QTest::addColumn<TEditType>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("empty is null") << TEditType::etNumber << "" << QVariant();
        QTest::newRow("number") << TEditType::etNumber << "1.5" << QVariant(1.5);
        QTest::newRow("integer") << TEditType::etInteger << "7" << QVariant(7);
        QTest::newRow("free") << TEditType::etFree << "7" << QVariant(QStringLiteral("7"));
    }
    void asVariant()
    {
        QFETCH(TEditType, type);
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        TqnEdit edit;
        edit.EditType = type;
        edit.setText(text);
        QCOMPARE(edit.AsVariant(), value);
        // The values alone could compare equal across types, so the type id is compared too. This
        // keeps a number edit from passing by returning an int, or the reverse.
        QCOMPARE(edit.AsVariant().typeId(), value.typeId());
        // Writing the read value back must rebuild the same text, which closes the round trip,
        // including null back to an empty text.
        edit.SetAsVariant(value);
        QCOMPARE(edit.text(), text);
    }

    void asVariantConversionErrorsAreThePlatforms()
    {
        TqnEdit edit;
        edit.EditType = TEditType::etInteger;
        edit.setText(QStringLiteral("x"));
        // An integer edit holding "x" raises EConvertError through AsVariant. The catch below
        // checks that the message lacks the wording the typed accessors use.
        QVERIFY_THROWS_EXCEPTION(EConvertError, edit.AsVariant());
        try {
            edit.AsVariant();
        } catch (const EConvertError &e) {
            QVERIFY(!e.Message().contains(QStringLiteral("不是有效的")));
        }
        // Unlike SetAsInteger, SetAsVariant writes 0 as "0" rather than as an empty text.
        edit.SetAsVariant(0);
        QCOMPARE(edit.text(), QStringLiteral("0"));
    }

    void enterMovesTheFocus()
    {
        Window win;
        auto *first = win.Add<TqnEdit>();
        auto *second = win.Add<TqnEdit>();
        auto *combo = win.Add<TqnComboBox>();
        auto *memo = win.Add<TqnMemo>();
        auto *last = win.Add<TqnEdit>();
        win.Show();
        first->setFocus();
        // Both Return and the keypad's Enter move forward, and each time the focus lands on the
        // next control in creation order.
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), combo);
        // The default TqnComboBox is editable. The item count checked below shows that Return was
        // used to move the focus rather than to add the typed text as an item.
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(combo->count(), 0); // Enter added no item

        // A memo takes Enter as a new line.
        QTest::keyClicks(memo, QStringLiteral("a"));
        // The memo keeps Return for itself: the text gains a newline and the focus stays put.
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("a\n"));

        // Shift+Enter goes back, in edits and combo boxes alike.
        last->setFocus();
        // Going back from the last edit lands on the memo, so a memo is a valid target of
        // Shift+Enter even though it never leaves on Enter itself.
        QTest::keyClick(last, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), memo);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), second);

        // Without TabOnEnter, Enter stays in the edit.
        second->TabOnEnter = false;
        QTest::keyClick(second, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
    }

    void onlyEnterAndShiftEnterMoveTheFocus_data()
    {
        QTest::addColumn<bool>("combo");
        QTest::addColumn<int>("modifiers");
        // Each key combination is built for both an edit and a combo box, which gives six rows,
        // all of which must leave the focus where it is.
        for (bool combo : {false, true}) {
            const char *kind = combo ? "combo box" : "edit";
            QTest::addRow("Ctrl+Enter in an %s", kind) << combo << int(Qt::ControlModifier);
            QTest::addRow("Alt+Enter in an %s", kind) << combo << int(Qt::AltModifier);
            QTest::addRow("Ctrl+keypad Enter in an %s", kind) << combo << int(Qt::ControlModifier | Qt::KeypadModifier);
        }
    }
    void onlyEnterAndShiftEnterMoveTheFocus()
    {
        QFETCH(bool, combo);
        QFETCH(int, modifiers);
        Window win;
        // The static_cast gives both branches of the conditional the same pointer type, since the
        // two Add calls return different types.
        QWidget *field = combo ? static_cast<QWidget *>(win.Add<TqnComboBox>()) : win.Add<TqnEdit>();
        // A second control gives the focus somewhere to go. The focus staying put then shows that
        // the key was refused, not that there was nothing to move to.
        win.Add<TqnEdit>();
        win.Show();
        field->setFocus();
        // Rows with KeypadModifier press the keypad's Enter, and the others press Return, so both
        // Enter keys are covered under Ctrl.
        const Qt::Key key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        QTest::keyClick(field, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void tabLeavesAMemo()
    {
        Window win;
        auto *memo = win.Add<TqnMemo>();
        auto *next = win.Add<TqnEdit>();
        win.Show();
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("ab"));
        // Tab and Backtab move the focus out of and back into the memo. The text stays "ab" both
        // times, so neither key was inserted as a character.
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
        QTest::keyClick(next, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
    }

    void inputMethodTextPassesTheFilter_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("after");
        // The kind is stored as a plain int column and cast back to TEditType in the test body.
        const int number = int(TEditType::etNumber), integer = int(TEditType::etInteger), free = int(TEditType::etFree);
        QTest::newRow("letters in a number") << number << "12" << "abc" << "12";
        QTest::newRow("Chinese in a number") << number << "12" << QStringLiteral("一二") << "12";
        // Full-width digits are not ASCII digits, so an integer edit refuses them all and stays
        // empty.
        QTest::newRow("full-width digits in an integer") << integer << "" << QStringLiteral("１２") << "";
        QTest::newRow("digits in an integer") << integer << "7" << "35" << "735";
        // Only digits and the first point survive: 3, the point, 5 and 0 remain from "3元.5角0",
        // giving "3.50".
        QTest::newRow("mixed in a number") << number << "" << QStringLiteral("3元.5角0") << "3.50";
        // The point already in "1.5" blocks the committed one, and the 2 is appended, giving
        // "1.52".
        QTest::newRow("second point in a number") << number << "1.5" << ".2" << "1.52";
        QTest::newRow("minus in an integer") << integer << "" << "-5" << "5";
        QTest::newRow("Chinese in a free edit") << free << "a" << QStringLiteral("旅行") << QStringLiteral("a旅行");
    }
    void inputMethodTextPassesTheFilter()
    {
        QFETCH(int, type);
        QFETCH(QString, before);
        QFETCH(QString, committed);
        QFETCH(QString, after);
        TqnEdit edit;
        edit.EditType = TEditType(type);
        edit.setText(before);
        // The number kinds turn the input method off; what one commits anyway is filtered.
        QCOMPARE(edit.inputMethodQuery(Qt::ImEnabled).toBool(), edit.EditType == TEditType::etFree);
        // A preedit string is sent first, so the commit arrives as it would after composing. The
        // text checked afterwards shows that the preedit left no trace.
        QInputMethodEvent preedit(QStringLiteral("zhong"), {});
        QApplication::sendEvent(&edit, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QApplication::sendEvent(&edit, &commit);
        QCOMPARE(edit.text(), after);
    }

    void pickingADateTicksTheBox()
    {
        Window win;
        auto *picker = win.Add<TqnDateTimePicker>();
        // With the checkbox shown, a date set by the program leaves the box unticked, as the first
        // check confirms.
        picker->SetShowCheckbox(true);
        picker->SetAsDate(Dt(2013, 1, 19));
        win.Show();
        QVERIFY(!picker->Checked());
        QSignalSpy changed(picker, &TqnDateTimePicker::Change);
        // The user steps the day: the picker now holds a date, and says so.
        picker->Editor()->setFocus();
        // Up steps the day under the cursor from 19 to 20. Because the user made the change, the
        // box becomes ticked.
        QTest::keyClick(picker->Editor(), Qt::Key_Up);
        QVERIFY(picker->Checked());
        QCOMPARE(picker->AsDate(), Dt(2013, 1, 20));
        // At least one Change is required; the exact count for the one key press is not pinned.
        QVERIFY(changed.count() >= 1);
        // Set by the program, the box stays as it is.
        picker->SetChecked(false);
        picker->SetAsDate(Dt(2013, 2, 1));
        QVERIFY(!picker->Checked());
        // Changing the kind is also a program action, so the box stays unticked.
        picker->SetKind(TDateTimeKind::dtkTime);
        QVERIFY(!picker->Checked());
    }

    void typedDates_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("before"); // a key pressed before typing: Home or End
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        // refused is a default QVariant, which is invalid. It marks the rows whose text must be
        // refused.
        const QVariant jan15 = Dt(2027, 1, 15), refused;
        QTest::newRow("dashes") << false << "" << "2027-01-15" << jan15;
        QTest::newRow("dashes, short") << false << "" << "2027-1-15" << jan15;
        QTest::newRow("slashes") << false << "" << "2027/1/15" << jan15;
        QTest::newRow("points") << false << "" << "2027.1.15" << jan15;
        QTest::newRow("digits") << false << "" << "20270115" << jan15;
        QTest::newRow("year month day") << false << "" << "2027年1月15日" << jan15;
        // The date editor accepts full-width digits and a full-width dash, unlike the integer
        // edit's filter.
        QTest::newRow("full-width") << false << "" << "２０２７－０１－１５" << jan15;
        QTest::newRow("after Home") << false << "Home" << "2027-01-15" << jan15;
        QTest::newRow("after End") << false << "End" << "2027/1/15" << jan15;
        QTest::newRow("leap day") << false << "" << "2028-2-29" << Dt(2028, 2, 29);
        QTest::newRow("month 13") << false << "" << "2027-13-01" << refused;
        QTest::newRow("no 30 February") << false << "" << "2027-02-30" << refused;
        QTest::newRow("two marks") << false << "" << "2027-1/15" << refused;
        QTest::newRow("two-digit year") << false << "" << "27-1-15" << refused;
        // Tab right after the year leaves a partial date. It is refused rather than completed.
        QTest::newRow("Tab after the year") << false << "" << "2027" << refused;
        QTest::newRow("letters") << false << "" << "明天" << refused;
        // Time rows store the time on TimeBaseDate(), so AsTime's result is compared including
        // that base date.
        QTest::newRow("time") << true << "" << "8:30" << QVariant(MakeDateTime(TimeBaseDate(), QTime(8, 30)));
        QTest::newRow("time, seconds") << true << "" << "08:30:15" << QVariant(MakeDateTime(TimeBaseDate(), QTime(8, 30, 15)));
        QTest::newRow("time, digits") << true << "" << "0830" << QVariant(MakeDateTime(TimeBaseDate(), QTime(8, 30)));
        QTest::newRow("time, point") << true << "Home" << "14.05" << QVariant(MakeDateTime(TimeBaseDate(), QTime(14, 5)));
        QTest::newRow("time, full-width colon") << true << "" << "８：３０" << QVariant(MakeDateTime(TimeBaseDate(), QTime(8, 30)));
        QTest::newRow("time 25:00") << true << "" << "25:00" << refused;
    }
    void typedDates()
    {
        // Reached with Enter from the field before it, left with Tab to the next date,
        // as a clerk goes through an edit screen.
        QFETCH(bool, time);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        Window win;
        auto *name = win.Add<TqnEdit>();
        auto *picker = win.Add<TqnDateTimePicker>();
        auto *next = win.Add<TqnDateTimePicker>();
        for (TqnDateTimePicker *p : {picker, next}) {
            p->SetKind(time ? TDateTimeKind::dtkTime : TDateTimeKind::dtkDate);
            // Both pickers start on a known value. Reading next afterwards shows that Tab moved
            // the focus without any of the typing spilling into it.
            p->SetAsDateTime(time ? Dt(1899, 12, 30, 10, 0) : Dt(2026, 5, 6));
        }
        win.Show();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        // Enter from the name field lands on the picker's inner editor, not on the picker itself,
        // so every key is sent to Editor().
        QCOMPARE(QApplication::focusWidget(), picker->Editor());
        if (!before.isEmpty())
            QTest::keyClick(picker->Editor(), before == QLatin1String("Home") ? Qt::Key_Home : Qt::Key_End);
        TypeText(picker->Editor(), typed);
        QTest::keyClick(picker->Editor(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next->Editor());
        QCOMPARE(next->AsDateTime(), time ? Dt(1899, 12, 30, 10, 0) : Dt(2026, 5, 6));
        auto read = [&] { return time ? picker->AsTime() : picker->AsDate(); };
        if (stored.isValid()) {
            QCOMPARE(read(), stored);
            // Accepted text is rewritten in a normal form: times as HH:mm:ss and dates as
            // DateToStr gives them. For example, "2027/1/15" is replaced by DateToStr's text for
            // 15 January 2027.
            QCOMPARE(picker->Editor()->text(), time ? stored.toDateTime().time().toString(QStringLiteral("HH:mm:ss"))
                                                    : DateToStr(stored.toDateTime().date()));
            return;
        }
        // Refused where it shows: the text stays, in red, and reading it says why.
        QCOMPARE(picker->Editor()->text(), typed);
        // A refused text keeps what was typed and is drawn in red through the palette's Text role.
        QCOMPARE(picker->Editor()->palette().color(QPalette::Text), QColor(Qt::red));
        try {
            read();
            QFAIL("a text that is no date was read");
        } catch (const EConvertError &e) {
            // The message quotes exactly the typed text, so the user sees what was refused.
            QCOMPARE(e.Message(), QStringLiteral("\"%1\" 不是有效的日期.").arg(typed));
        }
    }

    void calendarAndArrowKeys()
    {
        Window win;
        auto *picker = win.Add<TqnDateTimePicker>();
        picker->SetShowCheckbox(true);
        // A null date with the checkbox shown starts the picker unticked.
        picker->SetAsDate(QVariant());
        win.Show();
        picker->Editor()->setFocus();
        // F4 drops the calendar down on today; Right and Enter take tomorrow.
        QTest::keyClick(picker->Editor(), Qt::Key_F4);
        // The calendar is found as the active popup. qobject_cast gives null if the popup is not a
        // QCalendarWidget, and QVERIFY then fails.
        auto *calendar = qobject_cast<QCalendarWidget *>(QApplication::activePopupWidget());
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), Today());
        // The keys go where the focus is: the calendar's table of days.
        QWidget *days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        // Return closes the popup, takes the selected day and ticks the box.
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(picker->Checked());
        QCOMPARE(picker->AsDate(), QVariant(MakeDateTime(Today().addDays(1))));
        // Esc closes it without a choice.
        QTest::keyClick(picker->Editor(), Qt::Key_Down, Qt::AltModifier);
        calendar = qobject_cast<QCalendarWidget *>(QApplication::activePopupWidget());
        QVERIFY(calendar);
        days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        // Esc keeps the date chosen before, although Right had moved the calendar's selection.
        QCOMPARE(picker->AsDate(), QVariant(MakeDateTime(Today().addDays(1))));
        // Down steps a day back; emptying the text takes the date away.
        QTest::keyClick(picker->Editor(), Qt::Key_Down);
        QCOMPARE(picker->AsDate(), QVariant(MakeDateTime(Today())));
        picker->Editor()->selectAll();
        QTest::keyClick(picker->Editor(), Qt::Key_Backspace);
        QVERIFY(!picker->Checked());
        QVERIFY(picker->AsDate().isNull());
    }

    void focusColours()
    {
        Window win;
        auto *edit = win.Add<TqnEdit>();
        auto *readOnly = win.Add<TqnEdit>();
        auto *combo = win.Add<TqnComboBox>();
        auto *memo = win.Add<TqnMemo>();
        auto *readOnlyMemo = win.Add<TqnMemo>();
        win.Show();
        readOnly->setReadOnly(true);
        readOnlyMemo->setReadOnly(true);
        const QColor own(200, 220, 240);
        // readOnly gets a colour of its own, which must come back when the focus leaves it.
        SetBackground(readOnly, own);

        edit->setFocus();
        // A focused editable control turns Aqua, and a focused read-only one turns Yellow.
        QCOMPARE(Background(edit), CtrlColors::Aqua);
        readOnly->setFocus();
        QCOMPARE(Background(readOnly), CtrlColors::Yellow);
        // On losing the focus an edit returns to CtrlColors::Window(), while a combo box and a
        // memo return to White.
        QCOMPARE(Background(edit), CtrlColors::Window());
        combo->setFocus();
        QCOMPARE(Background(readOnly), own); // the colour it had before
        QCOMPARE(Background(combo), CtrlColors::Aqua);
        memo->setFocus();
        QCOMPARE(Background(combo), CtrlColors::White);
        QCOMPARE(Background(memo), CtrlColors::Aqua);
        readOnlyMemo->setFocus();
        QCOMPARE(Background(memo), CtrlColors::White);
        QCOMPARE(Background(readOnlyMemo), CtrlColors::Yellow);
    }

    void deleteEmptiesAFixedList()
    {
        TqnComboBox list;
        list.SetStyle(TComboStyle::csDropDownList);
        list.addItems({QStringLiteral("男"), QStringLiteral("女")});
        list.setCurrentIndex(1);
        // The spy is created after the setup, so its count covers only the Delete presses.
        QSignalSpy changes(&list, &TqnComboBox::Change);
        // Delete on a fixed list clears the selection to index -1 and emits Change once.
        QTest::keyClick(&list, Qt::Key_Delete);
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(changes.size(), 1);
        // Already empty: the change event still fires.
        QTest::keyClick(&list, Qt::Key_Delete);
        QCOMPARE(changes.size(), 2);

        // An editable combo box keeps its selection; there Delete edits the text.
        TqnComboBox editable;
        editable.addItems({QStringLiteral("男"), QStringLiteral("女")});
        editable.setCurrentIndex(1);
        // The editable combo box has no completer on its line edit.
        QVERIFY(!editable.lineEdit()->completer());
        QTest::keyClick(&editable, Qt::Key_Delete);
        QCOMPARE(editable.currentIndex(), 1);
    }

    void dateTimePicker()
    {
        TqnDateTimePicker plain;
        QVERIFY(!plain.Checked());
        // A fresh picker holds the current time. The five-second tolerance covers the time between
        // construction and the check.
        QVERIFY(qAbs(plain.DateTime().secsTo(Now())) < 5);
        plain.SetAsDateTime(Dt(2013, 1, 19, 10, 20, 30));
        QCOMPARE(plain.AsDateTime(), Dt(2013, 1, 19, 10, 20, 30));
        QCOMPARE(plain.AsDate(), Dt(2013, 1, 19));
        // AsTime moves the time onto TimeBaseDate(), dropping the date it was set with.
        QCOMPARE(plain.AsTime(), QVariant(MakeDateTime(TimeBaseDate(), QTime(10, 20, 30))));
        // In a picker without a checkbox, a null value resets it to now instead of leaving it
        // empty.
        plain.SetAsTime(QVariant());
        QVERIFY(qAbs(plain.DateTime().secsTo(Now())) < 5);

        TqnDateTimePicker optional;
        optional.SetShowCheckbox(true);
        optional.SetAsDate(Dt(2013, 1, 19));
        // While the box is unticked, every reader gives null even though a date is stored. Ticking
        // the box makes that stored date readable again.
        QVERIFY(optional.AsDate().isNull()); // unchecked: no value
        optional.SetChecked(true);
        QCOMPARE(optional.AsDate(), Dt(2013, 1, 19));
        // A null value unticks the box, and all three readers then give null.
        optional.SetAsDate(QVariant());
        QVERIFY(!optional.Checked());
        QVERIFY(optional.AsDateTime().isNull());
        QVERIFY(optional.AsTime().isNull());
        optional.SetChecked(true);
        // SetAsTime with null unticks the box in the same way as SetAsDate.
        optional.SetAsTime(QVariant());
        QVERIFY(!optional.Checked());
    }

    void popupMenu()
    {
        TqnPopupMenu menu;
        QAction print(QStringLiteral("打印"));
        QAction exportAction(QStringLiteral("导出"));
        QSignalSpy printed(&print, &QAction::triggered);
        TqnMenuItem *printItem = menu.AddAction(&print);
        // Index 0 puts the export action before print, giving 导出 then 打印.
        menu.AddAction(&exportAction, 0);
        int clicks = 0;
        menu.AddCommand(QStringLiteral("刷新"), true, [&] { ++clicks; });
        menu.AddCommand(QStringLiteral("-"), false, {});
        menu.AddSeparator(1);
        QStringList texts;
        // Separators are recorded as "-", so the menu can be compared as one list of texts.
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // For this order to hold, the command added with true goes to the front, the "-" command
        // is appended as a separator, and AddSeparator(1) inserts a separator after the first
        // item.
        QCOMPARE(texts, (QStringList{QStringLiteral("刷新"), QStringLiteral("-"), QStringLiteral("导出"), QStringLiteral("打印"),
                                     QStringLiteral("-")}));

        // A bound item follows its action and runs it.
        print.setEnabled(false);
        QVERIFY(!printItem->isEnabled());
        print.setEnabled(true);
        print.setText(QStringLiteral("打印..."));
        QCOMPARE(printItem->text(), QStringLiteral("打印..."));
        printItem->trigger();
        QCOMPARE(printed.size(), 1);
        // The first action is the refresh command, so triggering it runs the lambda once.
        menu.actions()[0]->trigger();
        QCOMPARE(clicks, 1);

        // Sub-menus.
        QAction design(QStringLiteral("打印设计"));
        printItem->AddAction(&design);
        printItem->AddSeparator();
        // Passing printItem as the parent puts export at index 0 of print's submenu, ahead of the
        // design action and the separator, which makes three actions.
        menu.AddAction(&exportAction, 0, printItem);
        QCOMPARE(printItem->menu()->actions().size(), 3);
        QCOMPARE(printItem->menu()->actions()[0]->text(), QStringLiteral("导出"));
        QVERIFY(printItem->menu()->actions()[2]->isSeparator());

        menu.ClearItems();
        QVERIFY(menu.actions().isEmpty());
    }

    void imageButton()
    {
        TqnImgBtn button;
        // Hover is enabled by default.
        QVERIFY(button.HoverEnabled);
        button.HotPicture = QPixmap(8, 8);
        button.HotPicture.fill(Qt::red);
        button.NormalPicture = QPixmap(8, 8);
        button.NormalPicture.fill(Qt::blue);
        // ShowPicture(true) shows HotPicture, which the red pixel confirms.
        button.ShowPicture(true);
        QCOMPARE(button.pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
        QSignalSpy clicks(&button, &TqnImgBtn::Click);
        // The resize ensures the click point (4, 4) falls inside the button.
        button.resize(8, 8);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(clicks.size(), 1);
        // The button never swaps its own pictures.
        QCOMPARE(button.pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    }
};

QTEST_MAIN(TestQnCtrls)
#include "test_qnctrls.moc"
