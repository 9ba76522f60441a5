/*
 * A flat list model over an EntryList: setRows replaces every row under a model reset, views read
 * account names through data, and callers map between rows and entry ids with idAt and rowOf.
 */
#include "EntryListModel.h"

#include "core/Alphabet.h"

void EntryListModel::setRows(EntryList rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets no rows, which keeps the list flat.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !holds(index.row()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows.accountAt(index.row()).toString();
    return {};
}

qint64 EntryListModel::idAt(int row) const
{
    // A row out of range gives id 0, just as accountAt gives an empty text.
    return holds(row) ? m_rows.idAt(row) : 0;
}

QString EntryListModel::accountAt(int row) const
{
    return holds(row) ? m_rows.accountAt(row).toString() : QString();
}

int EntryListModel::rowOf(qint64 id) const
{
    // A linear scan; if an id were listed twice, its first row would be returned.
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_rows.idAt(row) == id)
            return int(row);
    }
    return -1;
}

int EntryListModel::locate(const QString& text) const
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (Alphabet::beginsWith(m_rows.accountAt(row), text))
            return int(row);
    }
    return -1;
}
