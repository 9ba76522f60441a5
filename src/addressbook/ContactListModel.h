#pragma once

#include "storage/ContactStore.h"

#include <QAbstractListModel>

// The contact list: the first names or the surnames of the listed contacts,
// in the present order.
class ContactListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<ContactStore::ListRow> rows);
    const QList<ContactStore::ListRow>& rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    qint64 idAt(int row) const;
    // The row of a contact; -1 when it is not listed.
    int rowOf(qint64 id) const;

private:
    QList<ContactStore::ListRow> m_rows;
};
