#pragma once

class QListWidget;

// The icon pickers of the group tabs: the 184 group icons at 28 x 28, captioned
// "Icon1" to "Icon184"; the row of an item is its icon number.
namespace GroupIconPicker {
void fill(QListWidget* picker);
// The chosen icon number, 0 when none is chosen.
int chosen(const QListWidget* picker);
} // namespace GroupIconPicker
