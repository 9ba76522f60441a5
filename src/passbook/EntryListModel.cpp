#include "EntryListModel.h"

void EntryListModel::setRows(QList<EntryStore::ListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_folded.clear();
    m_folded.reserve(m_rows.size());
    for (const EntryStore::ListRow& row : std::as_const(m_rows))
        m_folded << row.akkaunt.toCaseFolded();
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows[index.row()].akkaunt;
    return {};
}

qint64 EntryListModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

QString EntryListModel::accountAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].akkaunt : QString();
}

int EntryListModel::locate(const QString& text) const
{
    const QString folded = text.toCaseFolded();
    for (qsizetype row = 0; row < m_folded.size(); ++row) {
        if (m_folded[row].startsWith(folded))
            return int(row);
    }
    return -1;
}
