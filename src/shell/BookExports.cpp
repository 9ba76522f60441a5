/*
 * Turns the entry list into export files or a printout. readShownList pulls the rows the book
 * currently shows from EntryStore inside guarded, so a database refusal is reported and ends the
 * action; exportAs and print build an ExportTable from those rows. exportKeePassXc instead gathers
 * each entry with its group name, comment and addresses. Every export asks for the file first and
 * returns quietly when no file is chosen, then hands the finished bytes to save.
 */
#include "BookExports.h"

#include "core/SafeFile.h"
#include "core/SessionState.h"
#include "export/BookPrintout.h"
#include "export/ExportFormat.h"
#include "export/ExportTable.h"
#include "export/KeePassXcCsvWriter.h"
#include "platform/Dialogs.h"
#include "storage/AddressStore.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"
#include "ui/Guarded.h"
#include "ui/PageHost.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// The export file could not be written: this, then the file and the system's reason.
constexpr int ExportNotSavedMessage = 354;
// The format holds fewer rows than the list: %1 entries, %2 rows at most.
constexpr int TooManyRowsMessage = 463;

} // namespace

BookExports::BookExports(PageHost& host, QWidget& parent) : m_host(host), m_parent(parent) {}

// Clears the table before filling it, so a reused table keeps no rows from an earlier read; each
// row carries only the name, login and password, in the order and group the session state gives.
bool BookExports::readShownList(ExportTable& table)
{
    return guarded(m_host, &m_parent, [&] {
        const SessionState& state = m_host.state();
        const QList<EntryStore::BookRow> rows =
            EntryStore(m_host.database()).book(state.sortOrder, m_host.alphabet(), state.shownGroupId);
        table.rows.clear();
        table.rows.reserve(rows.size());
        for (const EntryStore::BookRow& row : rows)
            table.rows.append({row.akkaunt, row.logined, row.password});
    });
}

void BookExports::exportAs(const ExportFormat& format, const QString& caption)
{
    const QString chosen =
        m_host.dialogs().chooseSaveFile(&m_parent, caption, QStringLiteral("Kelmora"), QLatin1String(format.filter));
    // An empty choice ends the export before the database is read or anything is written.
    if (chosen.isEmpty())
        return;
    ExportTable table;
    if (!readShownList(table))
        return;
    // A format that cannot hold every row says so before a cut file is written.
    if (format.maxRows > 0 && table.rows.size() > format.maxRows &&
        m_host.dialogs().askOkCancel(
            &m_parent, Dialogs::Kind::Warning,
            m_host.text(TooManyRowsMessage).arg(QString::number(table.rows.size()), QString::number(format.maxRows))) !=
            Dialogs::Answer::Ok)
        return;
    // Reached when maxRows is 0 (no check), when the list fits, or when the user pressed Ok: with
    // maxRows 100 and 150 rows the warning shows 150 and 100, and Cancel returns without a file.
    // The whole file is built by format.write before save sees it.
    save(format.withExtension(chosen), format.write(table));
}

void BookExports::exportKeePassXc(const QString& caption)
{
    const QString chosen = m_host.dialogs().chooseSaveFile(&m_parent, caption, QStringLiteral("Kelmora"),
                                                           QStringLiteral("KeePassXC CSV (*.csv)"));
    if (chosen.isEmpty())
        return;
    QList<KeePassXcCsvWriter::Row> rows;
    const bool read = guarded(m_host, &m_parent, [&] {
        const Database& db = m_host.database();
        // Group ids are mapped to names once, so each entry costs one hash read; an id with no
        // group gets an empty name from value().
        QHash<qint64, QString> groups;
        for (const GroupStore::Group& group : GroupStore(db).groups())
            groups.insert(group.id, group.name);
        const EntryStore entries(db);
        const AddressStore addresses(db);
        // Passes 0 where readShownList passes the shown group id; every id in the list is then
        // read again in full for the comment and group the list lacks.
        const EntryList list = entries.list(m_host.state().sortOrder, m_host.alphabet(), 0);
        rows.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const EntryStore::Entry entry = entries.entry(list.idAt(i));
            rows.append({groups.value(entry.group), entry.akkaunt, entry.logined, entry.password, entry.kommentariy,
                         addresses.webAddresses(entry.id), addresses.mailAddresses(entry.id)});
        }
    });
    // A refused read stops before any file is created; guarded has already shown the reason.
    if (!read)
        return;
    // Adds .csv only when the chosen name has no suffix: "book" becomes "book.csv", while
    // "book.txt" is kept as it is.
    const QString path = QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".csv") : chosen;
    save(path, KeePassXcCsvWriter::write(rows));
}

void BookExports::save(const QString& path, const QByteArray& bytes)
{
    // Success shows nothing; a failure shows three lines joined by CR LF: the fixed text, the path
    // in the platform's separators, and the reason from FileResult.
    const FileResult written = SafeFile::write(path, bytes);
    if (!written.ok())
        m_host.dialogs().error(&m_parent, m_host.text(ExportNotSavedMessage) + QStringLiteral("\r\n") +
                                              QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                                              written.reason());
}

void BookExports::print()
{
    // Prints the same rows as the table export, handed by move to a printout shown in a preview
    // dialog.
    ExportTable table;
    if (!readShownList(table))
        return;
    m_host.dialogs().printPreview(&m_parent, BookPrintout(std::move(table)));
}
