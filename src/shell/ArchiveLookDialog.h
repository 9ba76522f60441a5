#pragma once

#include "storage/ArchiveBook.h"

#include <QDialog>

class PageHost;
class QTreeWidget;

// A look into the book of a backup archive: its groups with their entries
// (account, login, addresses), read from a copy that is gone already. It
// shows no password and changes nothing.
class ArchiveLookDialog final : public QDialog
{
    Q_OBJECT
public:
    ArchiveLookDialog(PageHost& host, const QString& archive, const QList<ArchiveBook::Group>& groups, QWidget* parent);

private:
    QTreeWidget* m_tree;
};
