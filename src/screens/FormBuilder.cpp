/*
 * Turns FormRow tables into a grid of widgets and moves values between those widgets and records.
 * BuildForm walks each row's left and right cell, makes every control through MakeControl and
 * names its inputs through NameInputs. It returns a TBuiltForm whose Items keep each control
 * together with the entry it came from. PutValue and TakeValue switch on that entry's kind and
 * cast the widget to the class MakeControl chose for it, so the three switches must stay in step.
 * UnreadableInput reads every input through TakeValue to find the first one whose text fails to
 * convert.
 */
#include "screens/FormBuilder.h"
#include "bizobjs/EntitySet.h"
#include "platform/Exceptions.h"
#include "ui/ComboSource.h"
#include "ui/qnCtrls.h"
#include "ui/qnDBCtrls.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kLabelWidth = 64;

// Width 0 means no fixed width, so a memo can grow with its grid span. Kinds not listed here, such
// as Edit, IntEdit and Combo, fall to the default of 180.
int DefaultWidth(CtlKind kind)
{
    switch (kind) {
    case CtlKind::QShort: return 60;
    case CtlKind::QDate: return 110;
    case CtlKind::QEdit:
    case CtlKind::QCombo: return 150;
    case CtlKind::Memo: return 0;
    default: return 180;
    }
}

// A fixed list ("a|b|c") now; a column's distinct values ("@Column") when first needed.
void FillItems(QComboBox *combo, const FormCtl &def, const KindDef *listKind)
{
    // With no items text the combo stays empty.
    if (!def.items)
        return;
    const QString items = QString::fromUtf8(def.items);
    // An "@Column" list with no listKind fills nothing. The lambda keeps the column name without
    // the '@', so "@Quyv" asks for the distinct values of "Quyv".
    if (!items.startsWith(u'@'))
        combo->addItems(items.split(u'|'));
    else if (listKind)
        SetItemSource(combo, [listKind, column = items.mid(1)] {
            return DistinctItems(TEntitySet::GetDistinctList(*listKind, column));
        });
}

QWidget *MakeControl(const FormCtl &def, QWidget *parent, const KindDef *listKind)
{
    // A null field gives an empty text, which becomes the object name or the Text label.
    const QString text = QString::fromUtf8(def.field ? def.field : "");
    QWidget *w = nullptr;
    switch (def.kind) {
    // None makes no widget. BuildForm still records the null so that NameInputs can index made by
    // slot.
    case CtlKind::None: return nullptr;
    // A Text piece shows its field as a label and returns before naming or sizing, so it has no
    // object name and keeps its natural width.
    case CtlKind::Text: return new QLabel(text, parent);
    case CtlKind::Edit:
    case CtlKind::NumEdit: w = new TqnEdit(parent); break;
    case CtlKind::IntEdit: {
        auto *e = new TqnEdit(parent);
        e->EditType = TEditType::etInteger;
        w = e;
        break;
    }
    case CtlKind::ReadOnly:
    case CtlKind::ReadOnlyDate: {
        auto *e = new TqnEdit(parent);
        e->setReadOnly(true);
        // Shown, not typed into: the face colour tells it from the fields around it.
        e->setFocusPolicy(Qt::ClickFocus);
        SetBackground(e, e->palette().color(QPalette::Window));
        w = e;
        break;
    }
    case CtlKind::Combo: {
        auto *c = new TqnComboBox(parent);
        FillItems(c, def, listKind);
        // No item starts selected, so a fresh control shows an empty box rather than the first
        // list entry.
        c->setCurrentIndex(-1);
        w = c;
        break;
    }
    case CtlKind::Memo: {
        auto *m = new TqnMemo(parent);
        m->setMinimumHeight(90);
        w = m;
        break;
    }
    case CtlKind::Date:
    case CtlKind::DateCheck: {
        auto *p = new TqnDateTimePicker(parent);
        p->SetKind(TDateTimeKind::dtkDate);
        p->SetShowCheckbox(def.kind == CtlKind::DateCheck);
        w = p;
        break;
    }
    case CtlKind::TimeCheck: {
        auto *p = new TqnDateTimePicker(parent);
        p->SetKind(TDateTimeKind::dtkTime);
        p->SetShowCheckbox(true);
        w = p;
        break;
    }
    case CtlKind::Button: {
        // A button returns early. Its caption is items, its object name is field, and its width is
        // used as given (E::Button defaults it to 25) instead of the kind default.
        auto *b = new QPushButton(QString::fromUtf8(def.items), parent);
        b->setFixedSize(def.width, 21);
        b->setObjectName(text);
        return b;
    }
    case CtlKind::QEdit:
    case CtlKind::QShort: w = new TDBEdit(parent); break;
    case CtlKind::QCombo: {
        auto *c = new TDBComboBox(parent);
        FillItems(c, def, listKind);
        w = c;
        break;
    }
    case CtlKind::QDate: w = new TDBDateTimeEditEh(parent); break;
    }
    w->setObjectName(text);
    // Example: E::Edit("MingCheng") has width 0 and gets 180, while E::Memo gets 0 here and is
    // left unfixed.
    const int width = def.width ? def.width : DefaultWidth(def.kind);
    if (width)
        w->setFixedWidth(width);
    return w;
}

// The accessible names of a cell's inputs.
// A right cell labelled "至" holds the upper bound of the left cell's range.
void NameInputs(const FormCell &cell, const QList<QWidget *> &made, const FormCell *rangeStart)
{
    QString label = QString::fromUtf8(cell.label ? cell.label : "");
    // Example: a left cell "出发日期" and a right cell "至" give the right input the name "出发日期至".
    if (rangeStart && rangeStart->label && label == QStringLiteral("至"))
        label = QString::fromUtf8(rangeStart->label) + label;
    int inputs = 0;
    // The loop runs over the four slots, which is why made holds one entry, possibly null, per
    // slot.
    for (int i = 0; i < 4; ++i) {
        const FormCtl &c = cell.ctl[i];
        if (!made[i] || !c.IsInput())
            continue;
        QString name = label;
        // Example: a cell "行程天数" with two Short inputs names them "行程天数" and "行程天数至". A cell "生日"
        // whose inputs are each followed by Text "月" and "日" names them "生日月" and "生日日".
        if (i + 1 < 4 && cell.ctl[i + 1].kind == CtlKind::Text)
            name += QString::fromUtf8(cell.ctl[i + 1].field);
        else if (inputs > 0)
            name += QStringLiteral("至");
        made[i]->setAccessibleName(name);
        ++inputs;
    }
}

} // namespace

QStringList DistinctItems(const QString &list)
{
    // Example: "a\r\nb\r\n" splits into a, b and an empty last piece, which is dropped. An empty
    // line in the middle is kept.
    QStringList items = list.split(QStringLiteral("\r\n"));
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    return items;
}

QWidget *TBuiltForm::Control(const QString &field) const
{
    // Matching ignores case and the first match wins. Text pieces are skipped because their field
    // is display text, while buttons are found by their name.
    for (const Item &item : Items)
        if (item.Def.field && item.Def.kind != CtlKind::Text &&
            field.compare(QLatin1String(item.Def.field), Qt::CaseInsensitive) == 0)
            return item.Widget;
    return nullptr;
}

TBuiltForm BuildForm(QWidget *panel, std::span<const FormRow> rows, const KindDef *listKind)
{
    TBuiltForm form;
    // Columns 0 and 3 hold the left and right labels and columns 1 and 4 their controls. Column 2
    // is a gap of at least 12 pixels and column 5 takes the spare width.
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(5, 1);
    form.Grid = grid;
    int r = 0;
    for (const FormRow &row : rows) {
        const FormCell *cells[2] = {&row.left, &row.right};
        for (int side = 0; side < 2; ++side) {
            const FormCell &cell = *cells[side];
            // A cell with no label and nothing in its first slot is skipped. A labelled cell with
            // no controls still gets its label.
            if (!cell.label && cell.ctl[0].kind == CtlKind::None)
                continue;
            const int col = side * 3;
            if (cell.label) {
                auto *label = new QLabel(QString::fromUtf8(cell.label), panel);
                label->setMinimumWidth(kLabelWidth);
                grid->addWidget(label, r, col, Qt::AlignRight | Qt::AlignVCenter);
            }
            auto *box = new QHBoxLayout;
            box->setSpacing(4);
            QList<QWidget *> made;
            bool wide = false;
            for (const FormCtl &c : cell.ctl) {
                QWidget *w = MakeControl(c, panel, listKind);
                made << w;
                if (!w)
                    continue;
                box->addWidget(w);
                form.Items.push_back({c, w});
                if (c.kind != CtlKind::Text)
                    form.TabOrder << w;
                if (c.kind == CtlKind::Memo) {
                    wide = true;
                    // The cell's label, when it has one, moves to the top so it lines up with the
                    // memo's first line rather than its middle.
                    if (auto *label = grid->itemAtPosition(r, col))
                        grid->setAlignment(label->widget(), Qt::AlignRight | Qt::AlignTop);
                }
            }
            // The stretch keeps the controls packed to the left at their fixed widths. A memo's
            // span runs up to column 5: five columns from a left cell, two from a right cell.
            box->addStretch(1);
            // A memo takes the rest of the row.
            grid->addLayout(box, r, col + 1, 1, wide ? 5 - col : 1);
            NameInputs(cell, made, side == 1 ? &row.left : nullptr);
        }
        // r advances even when both cells were skipped, so an empty row keeps its place in the
        // grid.
        ++r;
    }
    form.RowCount = r;
    // The chaining runs after all rows are built, so tab order follows the rows, left cell before
    // right.
    for (int i = 1; i < form.TabOrder.size(); ++i)
        QWidget::setTabOrder(form.TabOrder[i - 1], form.TabOrder[i]);
    return form;
}

void PutValue(const TBuiltForm::Item &item, const QVariant &value)
{
    // The static casts rely on Def.kind matching the widget MakeControl made. Criteria kinds,
    // Button and Text fall to default and are left unchanged.
    QWidget *w = item.Widget;
    switch (item.Def.kind) {
    case CtlKind::Edit:
    case CtlKind::ReadOnly: static_cast<TqnEdit *>(w)->setText(value.toString()); break;
    case CtlKind::IntEdit: static_cast<TqnEdit *>(w)->SetAsInteger(value.toInt()); break;
    case CtlKind::NumEdit: static_cast<TqnEdit *>(w)->SetAsDouble(value.toDouble()); break;
    case CtlKind::ReadOnlyDate: static_cast<TqnEdit *>(w)->SetAsDate(value); break;
    case CtlKind::Combo: {
        auto *c = static_cast<TqnComboBox *>(w);
        // The index is cleared before the text is set, so no earlier list selection stays current
        // under the record's text.
        c->setCurrentIndex(-1);
        c->setEditText(value.toString());
        break;
    }
    case CtlKind::Memo: static_cast<TqnMemo *>(w)->setPlainText(value.toString()); break;
    case CtlKind::Date: static_cast<TqnDateTimePicker *>(w)->SetAsDate(value); break;
    // Writing a value leaves the box as it was; a record's date ticks it, or an
    // unticked box would read back (and save) no date.
    case CtlKind::DateCheck:
    case CtlKind::TimeCheck: {
        auto *p = static_cast<TqnDateTimePicker *>(w);
        item.Def.kind == CtlKind::DateCheck ? p->SetAsDate(value) : p->SetAsTime(value);
        p->SetChecked(!value.isNull());
        break;
    }
    default: break;
    }
}

QVariant TakeValue(const TBuiltForm::Item &item)
{
    QWidget *w = item.Widget;
    // Number and date reads may throw EConvertError on text that does not convert, and
    // UnreadableInput relies on that.
    switch (item.Def.kind) {
    case CtlKind::Edit:
    case CtlKind::ReadOnly: return static_cast<TqnEdit *>(w)->text();
    case CtlKind::IntEdit: return static_cast<TqnEdit *>(w)->AsInteger();
    case CtlKind::NumEdit: return static_cast<TqnEdit *>(w)->AsDouble();
    case CtlKind::ReadOnlyDate: return static_cast<TqnEdit *>(w)->AsDate();
    case CtlKind::Combo: return static_cast<TqnComboBox *>(w)->currentText();
    case CtlKind::Memo: return static_cast<TqnMemo *>(w)->toPlainText();
    case CtlKind::Date:
    case CtlKind::DateCheck: return static_cast<TqnDateTimePicker *>(w)->AsDate();
    case CtlKind::TimeCheck: return static_cast<TqnDateTimePicker *>(w)->AsTime();
    default: return {};
    }
}

QWidget *UnreadableInput(const QList<TBuiltForm::Item> &items)
{
    // Non-inputs are skipped. Only EConvertError is caught, so any other exception from a read
    // passes to the caller.
    for (const TBuiltForm::Item &item : items) {
        if (!item.Def.IsInput())
            continue;
        try {
            TakeValue(item);
        } catch (const EConvertError &) {
            return item.Widget;
        }
    }
    return nullptr;
}
