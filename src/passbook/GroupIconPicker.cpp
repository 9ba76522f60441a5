#include "GroupIconPicker.h"

#include "GroupIcons.h"

#include <QListWidget>

namespace GroupIconPicker {

namespace {

// An item that loads its picture only when the view asks for it: a picker
// that is never shown, or shows only some rows, draws nothing else.
class PickerItem final : public QListWidgetItem
{
public:
    explicit PickerItem(int number) : QListWidgetItem(GroupIcons::caption(number)), m_number(number) {}
    QVariant data(int role) const override
    {
        if (role == Qt::DecorationRole)
            return GroupIcons::icon(m_number);
        return QListWidgetItem::data(role);
    }

private:
    int m_number;
};

} // namespace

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
        picker->addItem(new PickerItem(number));
}

int chosen(const QListWidget* picker)
{
    return std::max(0, picker->currentRow());
}

} // namespace GroupIconPicker
