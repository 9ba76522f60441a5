#pragma once

#include <QString>

class PageHost;
class QWidget;

// Brings the entries of another program's export into the book: the file
// chosen, read and mapped, the preview's counts asked to be confirmed, then
// one change of the book (one transaction, the backup, the log lines) with a
// progress bar and Cancel once it takes longer than half a second.
class BookImport final
{
public:
    BookImport(PageHost& host, QWidget* parent) : m_host(host), m_parent(parent) {}

    // Asks for the file, then imports it.
    void chooseAndRun();
    // Imports `path`. True when the book changed.
    bool run(const QString& path);

private:
    QString text(int number) const;

    PageHost& m_host;
    QWidget* m_parent;
};
