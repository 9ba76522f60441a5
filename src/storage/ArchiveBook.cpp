/*
 * Works on a backup archive's book through a scratch file that ScratchGuard deletes unless it is
 * released, so only a book that prove accepts stays on disk. prove reads the archive comment as an
 * optional password side file, extracts the book and picks its key. It then opens the book
 * read-only and checks its tables, its pages and any stored program password, turning each failure
 * into a Failure with a reason. summaryOf unpacks the book only when the archive stores no counts
 * and is unprotected. contentsOf reads an open book into groups.
 */
#include "ArchiveBook.h"

#include "BackupArchive.h"
#include "BlockStore.h"
#include "Database.h"
#include "core/KeyDerivation.h"
#include "core/PasswordSideFile.h"

#include <QFile>
#include <QHash>

#include <new>

namespace ArchiveBook {

namespace {

// Removes the unpacked book whatever way the reading ends.
class ScratchGuard final
{
public:
    explicit ScratchGuard(QString path) : m_path(std::move(path)) {}
    ~ScratchGuard()
    {
        if (m_armed)
            QFile::remove(m_path);
    }
    Q_DISABLE_COPY_MOVE(ScratchGuard)
    void release() { m_armed = false; }

private:
    QString m_path;
    bool m_armed = true;
};

// A book counts as ours when each of four tables has one expected column; nothing else in its
// content is checked here.
bool isOurBook(const Database& db)
{
    return db.hasColumn(QStringLiteral("Gruppa"), QStringLiteral("Name_Gruppa")) &&
           db.hasColumn(QStringLiteral("Pass"), QStringLiteral("Akkaunt")) &&
           db.hasColumn(QStringLiteral("Book"), QStringLiteral("Surname")) &&
           db.hasColumn(QStringLiteral("BLOCK"), QStringLiteral("BLOCK_PASS"));
}

Proved failed(Failure failure, QString reason = {})
{
    Proved proved;
    proved.failure = failure;
    proved.reason = std::move(reason);
    return proved;
}

} // namespace

bool isProtected(const QString& archivePath)
{
    return PasswordSideFile::parse(BackupArchive::comment(archivePath)).has_value();
}

Proved prove(const QString& archivePath, const QString& scratchFile, const QString& databasePassword,
             const QString& password)
{
    ScratchGuard scratch(scratchFile);
    Proved proved;
    proved.sideFile = BackupArchive::comment(archivePath);
    std::optional<PasswordSideFile> side;
    // An archive without a comment is unprotected; a comment that does not parse is reported as
    // damage rather than read as having no password.
    if (!proved.sideFile.isEmpty()) {
        side = PasswordSideFile::parse(proved.sideFile);
        if (!side)
            return failed(Failure::Damaged, QStringLiteral("The archive's comment is no program password file."));
    }
    if (const QString reason = BackupArchive::extractBook(archivePath, scratchFile); !reason.isEmpty())
        return failed(Failure::Damaged, reason);

    if (side) {
        proved.needsPassword = true;
        try {
            // A failed allocation during derivation becomes a Damaged result, and the scratch
            // guard still removes the unpacked book.
            proved.key = DatabaseKey::raw(KeyDerivation::deriveKey(password, side->salt, side->params));
        } catch (const std::bad_alloc&) {
            return failed(Failure::Damaged, QStringLiteral("Not enough memory to derive the archive's key."));
        }
    } else {
        proved.key = DatabaseKey::passphrase(databasePassword);
    }

    try {
        Database db;
        db.open(scratchFile, proved.key, Database::Access::ReadOnly);
        if (!isOurBook(db))
            return failed(Failure::Foreign, QStringLiteral("The archive's database has not the tables of ours."));
        // Only a book with our tables is searched for damage, so a foreign database is reported as
        // Foreign even if it is also damaged.
        if (const QString damage = db.firstDamage(); !damage.isEmpty())
            return failed(Failure::Damaged, damage);
        // A password the book keeps under the database password (the older
        // program's way, or a change of it cut off) is asked for at the next
        // start: it must be known now.
        const QString stored = BlockStore(db).programPassword();
        // A protected archive's password has already been tested by opening the book under its
        // derived key, so the stored password is checked only for unprotected archives.
        if (!side && !stored.isEmpty()) {
            proved.needsPassword = true;
            if (!KeyDerivation::matches(stored, password))
                return failed(Failure::WrongPassword);
        }
    } catch (const DatabaseError& error) {
        if (error.kind() == DatabaseError::Kind::Damaged)
            return failed(Failure::Damaged, error.text());
        if (error.kind() == DatabaseError::Kind::Unreadable)
            return failed(side ? Failure::WrongPassword : Failure::Foreign, error.text());
        return failed(Failure::Foreign, error.text());
    }
    scratch.release();
    return proved;
}

Summary summaryOf(const QString& archivePath, const QString& scratchFile, const QString& databasePassword)
{
    Summary summary;
    summary.isProtected = isProtected(archivePath);
    summary.counts = BookCounts::fromComment(BackupArchive::bookComment(archivePath));
    // Stored counts make unpacking needless, and a protected book would open only under its
    // password, so in either case nothing is unpacked.
    if (summary.counts || summary.isProtected)
        return summary;
    const ScratchGuard scratch(scratchFile);
    if (!BackupArchive::extractBook(archivePath, scratchFile).isEmpty())
        return summary;
    try {
        Database db;
        db.open(scratchFile, DatabaseKey::passphrase(databasePassword), Database::Access::ReadOnly);
        if (isOurBook(db))
            summary.counts = BookCounts::of(db);
    } catch (const DatabaseError&) {
        // Nothing to count in it: the list says so, and a restore would say why.
    }
    return summary;
}

QList<Group> contentsOf(const Database& db)
{
    // Addresses are gathered first into hashes keyed by entry id, so each entry is filled with one
    // lookup instead of one query per entry; within an entry they keep row-id order.
    QHash<qint64, QStringList> webs;
    Statement web = db.prepare(QStringLiteral("SELECT SvyzW_Pass, Name_Web FROM Web_Pass ORDER BY ID_Web"));
    while (web.next())
        webs[web.integerAt(0)] << web.textAt(1);
    QHash<qint64, QStringList> mails;
    Statement mail = db.prepare(QStringLiteral("SELECT SvyzM_Pass, Name_Mail FROM Mail_Pass ORDER BY ID_Mail"));
    while (mail.next())
        mails[mail.integerAt(0)] << mail.textAt(1);

    QList<Group> groups;
    QHash<qint64, qsizetype> groupAt;
    Statement group = db.prepare(QStringLiteral("SELECT ID_Gruppa, Name_Gruppa FROM Gruppa ORDER BY Name_Gruppa"));
    while (group.next()) {
        groupAt.insert(group.integerAt(0), groups.size());
        groups.append({group.textAt(1), {}});
    }
    Statement entry =
        db.prepare(QStringLiteral("SELECT ID_Pass, Svyz_Gruppa, Akkaunt, Logined FROM Pass ORDER BY Akkaunt, ID_Pass"));
    while (entry.next()) {
        const auto at = groupAt.constFind(entry.integerAt(1));
        if (at == groupAt.constEnd())
            continue; // an entry of no group is shown nowhere in the program either
        const qint64 id = entry.integerAt(0);
        // Entries reach their groups in account order, with ties broken by ID_Pass; an entry
        // without addresses gets empty lists from value().
        groups[*at].entries.append({entry.textAt(2), entry.textAt(3), webs.value(id), mails.value(id)});
    }
    return groups;
}

} // namespace ArchiveBook
