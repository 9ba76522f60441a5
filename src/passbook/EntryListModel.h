#pragma once

#include "storage/EntryList.h"

#include <QAbstractListModel>

// The entry list: account names of the shown entries in their present order.
// Locating by the beginning of an account runs on the rows in memory.
class EntryListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(EntryList rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    qint64 idAt(int row) const;
    // The row of an entry; -1 when it is not listed.
    int rowOf(qint64 id) const;
    QString accountAt(int row) const;
    // The first row, in the present order, whose account begins with `text`,
    // without regard to letter case; -1 when none does. An empty text
    // matches the first row.
    int locate(const QString& text) const;

private:
    bool holds(int row) const { return row >= 0 && row < m_rows.size(); }
    EntryList m_rows;
};
