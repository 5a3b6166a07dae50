#pragma once
// A combo box whose items are read when first needed (its drop-down, or a key or the
// wheel that steps through them) rather than when its screen is built: some item lists
// group a whole table, and a screen must open without waiting for them.
#include <QStringList>
#include <functional>

class QComboBox;

void SetItemSource(QComboBox *combo, std::function<QStringList()> source);
// Reads the items now if a source still waits. The text shown stays and no change is
// reported; a source that fails is kept, to be tried again.
void LoadItems(QComboBox *combo);
