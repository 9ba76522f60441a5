#include "GroupIconPicker.h"

#include "GroupIcons.h"

#include <QListWidget>

namespace GroupIconPicker {

void fill(QListWidget* picker)
{
    picker->clear();
    picker->setViewMode(QListView::IconMode);
    picker->setIconSize(QSize(GroupIcons::PickerSize, GroupIcons::PickerSize));
    picker->setResizeMode(QListView::Adjust);
    picker->setMovement(QListView::Static);
    picker->setUniformItemSizes(true);
    picker->setGridSize(QSize(64, 56));
    for (int number = 0; number < GroupIcons::Count; ++number)
        picker->addItem(new QListWidgetItem(GroupIcons::icon(number), GroupIcons::caption(number)));
}

int chosen(const QListWidget* picker)
{
    return std::max(0, picker->currentRow());
}

} // namespace GroupIconPicker
