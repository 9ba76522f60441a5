/*
 * A flat list model over ContactStore::ListRow values: the view shows each row's shown text, and
 * the page moves between rows and contact ids with idAt and rowOf.
 */
#include "ContactListModel.h"

void ContactListModel::setRows(QList<ContactStore::ListRow> rows)
{
    // A full reset, because the whole list is replaced; attached views drop their current index
    // and selection.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ContactListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows[index.row()].shown;
    return {};
}

qint64 ContactListModel::idAt(int row) const
{
    // Rows out of range, such as -1 from an invalid current index, give 0, which callers take as
    // no contact.
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

int ContactListModel::rowOf(qint64 id) const
{
    // A linear search that returns the first row holding the id.
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == id)
            return int(row);
    }
    return -1;
}
