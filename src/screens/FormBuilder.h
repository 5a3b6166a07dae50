#pragma once
// The one form builder: turns rows of "label: control (field)" (FormRows.h) into a
// laid-out panel whose controls carry their field as object name, their label as
// accessible name, and follow the rows in tab order. Criteria panels, edit screens and
// edit panels all use it.
#include "screens/FormRows.h"
#include <QList>
#include <QString>
#include <span>

class QGridLayout;
class QWidget;
struct KindDef;

struct TBuiltForm {
    QGridLayout *Grid = nullptr;
    // Every control made from a row entry, in row order, with its entry.
    struct Item {
        FormCtl Def;
        QWidget *Widget;
    };
    QList<Item> Items;
    // The controls the user can reach (inputs and buttons), in tab order.
    QList<QWidget *> TabOrder;
    int RowCount = 0;

    QWidget *Control(const QString &field) const;
    template <class T>
    T *Get(const char *field) const { return static_cast<T *>(Control(QLatin1String(field))); }
};

// Lays the rows out on panel (which gets a grid layout). Combo lists written "@Column"
// are filled from the distinct values of that column of listKind.
TBuiltForm BuildForm(QWidget *panel, std::span<const FormRow> rows, const KindDef *listKind);

// Puts a value into an input's control, or reads it, by the control's kind (the kinds of
// edit screens and panels; other controls are left alone and read as nothing).
void PutValue(const TBuiltForm::Item &item, const QVariant &value);
QVariant TakeValue(const TBuiltForm::Item &item);
// The first input whose text is not the number or date it must be; null when none.
QWidget *UnreadableInput(const QList<TBuiltForm::Item> &items);

// The lines of a distinct-value list ("a\r\nb\r\n" gives a, b; an empty line stays).
QStringList DistinctItems(const QString &list);
