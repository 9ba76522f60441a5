#include "EntryListModel.h"

#include "core/Alphabet.h"

void EntryListModel::setRows(QList<EntryStore::ListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_folded.clear();
    m_folded.reserve(m_rows.size());
    for (const EntryStore::ListRow& row : std::as_const(m_rows))
        m_folded << Alphabet::folded(row.akkaunt);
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

int EntryListModel::rowOf(qint64 id) const
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == id)
            return int(row);
    }
    return -1;
}

int EntryListModel::locate(const QString& text) const
{
    const QString folded = Alphabet::folded(text);
    for (qsizetype row = 0; row < m_folded.size(); ++row) {
        if (Alphabet::beginsWith(m_folded[row], folded))
            return int(row);
    }
    return -1;
}
