/*
 * Tests for finding damage in a book, restoring from the backup folder, and rekeying the archives
 * in that folder. The helpers build a book of generated entries and write archives of it with
 * backdated modification times. The tests then drive BackupRestore::newestSound to choose an
 * archive and extract it to a scratch file, and BackupRestore::putInPlace to swap that file in for
 * the damaged book. ArchiveRekeying::bringUnder moves archives to a new key, and BackupArchive
 * reads the book and comment back out of an archive. Each test works in its own ProgramFolder.
 */
#include "TestSupport.h"

#include "core/SecretBytes.h"
#include "storage/ArchiveRekeying.h"
#include "storage/BackupArchive.h"
#include "storage/BackupRestore.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKey.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Twenty bytes changed in the middle of the file, among the pages of the
// entries' comments, which the entry list never reads.
void damageTheMiddle(const QString& path)
{
    // The whole file is read, patched and written back, so the size stays the same. For example, a
    // 100,000-byte file gets 'X' at offsets 60,000 to 60,019.
    QByteArray bytes = fileBytes(path);
    bytes.replace(bytes.size() * 3 / 5, 20, QByteArray(20, 'X'));
    writeFileBytes(path, bytes);
}

// A book of `entries` entries with long comments, so that most of its pages are the table's.
void fillBook(const ProgramFolder& folder, int entries, const QString& account)
{
    // Every entry inserted below names group 1 in Svyz_Gruppa.
    folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('Mail', 1)"));
    // The recursive CTE yields i = 1..entries, so with "acc" the accounts are acc1, acc2, … in ID
    // order. Each comment is hex(randomblob(100)), 200 characters, which is what makes the table's
    // pages most of the file.
    folder.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                              "SELECT 1, '%2' || i, 'login' || i, 'pw' || i, hex(randomblob(100)) FROM n")
                   .arg(entries)
                   .arg(account));
}

// Writes an archive of `book` and sets its modification time `minutesAgo` minutes back. For
// example, 50 gives 3,000 seconds before now. A QVERIFY failure here returns from this helper
// only, and records the failure for the calling test.
void archiveAged(const QString& book, const QString& archive, int minutesAgo)
{
    QVERIFY(DatabaseBackup::writeArchive(book, archive).isEmpty());
    // setFileTime works only on an open file, hence the ReadWrite open.
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
}

DatabaseKey programKey()
{
    // The key every book in these tests is made under, unless a test rekeys it.
    return DatabaseKey::passphrase(databasePassword());
}

QString firstAccount(const QString& book)
{
    Database db;
    // The book is opened read-only so that reading it cannot change the file. An empty table
    // yields an empty string.
    db.open(book, programKey(), Database::Access::ReadOnly);
    Statement first = db.prepare(QStringLiteral("SELECT Akkaunt FROM Pass ORDER BY ID_Pass LIMIT 1"));
    return first.next() ? first.text("Akkaunt") : QString();
}

} // namespace

// Finding damage in a book, and going back to the newest archive whose book
// is sound.
class TestBackupRestore final : public QObject
{
    Q_OBJECT

private slots:
    void damageInsideTheDataIsFoundAndNamedAsSuch()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        fillBook(folder, 2000, QStringLiteral("acc"));
        {
            Database db;
            db.open(folder.databasePath(), programKey());
            // The scope closes this connection before damageTheMiddle rewrites the file under it.
            QVERIFY(db.firstDamage().isEmpty());
        }
        damageTheMiddle(folder.databasePath());

        Database db;
        // Opening still succeeds here, while firstDamage then reports the damage.
        db.open(folder.databasePath(), programKey(), Database::Access::ReadOnly); // the first pages are whole
        QVERIFY(!db.firstDamage().isEmpty());
        try {
            // The length of every comment forces a read of every comment page, including the
            // damaged one.
            Statement all = db.prepare(QStringLiteral("SELECT max(length(Kommentariy)) FROM Pass"));
            all.run();
            QFAIL("a damaged page was read without a word");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.kind(), DatabaseError::Kind::Damaged);
        }
    }

    // Newest first, the archive is taken whose book opens under the key and
    // passes the check: a damaged archive, a damaged book, a book under
    // another key and a file that is no zip are passed over.
    void theNewestSoundArchiveIsFound()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        fillBook(folder, 1500, QStringLiteral("old"));
        const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
        QVERIFY(QDir().mkpath(backups));
        // This archive holds accounts old1, old2, …; the rename below makes the newer archives
        // hold new1, new2, ….
        archiveAged(folder.databasePath(), backups + QStringLiteral("BACKUP_9_0_0.zip"), 50); // sound, older

        // This changes the first account, so firstAccount on the extracted book shows which
        // archive was chosen.
        folder.sql(QStringLiteral("UPDATE Pass SET Akkaunt = 'new' || ID_Pass"));
        archiveAged(folder.databasePath(), backups + QStringLiteral("BACKUP_10_0_0.zip"), 40); // sound, newer

        const QString damagedCopy = folder.file(QStringLiteral("damaged.abs"));
        QVERIFY(QFile::copy(folder.databasePath(), damagedCopy));
        damageTheMiddle(damagedCopy);
        archiveAged(damagedCopy, backups + QStringLiteral("BACKUP_11_0_0.zip"), 30); // a damaged book

        ProgramFolder other;
        other.makeDatabase();
        // The other folder's book is rekeyed through SQL, so its archive does not open under
        // programKey().
        other.sql(QStringLiteral("PRAGMA rekey = 'anotherKey'"));
        archiveAged(other.databasePath(), backups + QStringLiteral("BACKUP_12_0_0.zip"), 20); // another key

        // The halving below leaves BACKUP_13 as the newest backup-named archive, but an unreadable
        // one.
        archiveAged(folder.databasePath(), backups + QStringLiteral("BACKUP_13_0_0.zip"), 10);
        QByteArray cut = fileBytes(backups + QStringLiteral("BACKUP_13_0_0.zip"));
        cut.truncate(cut.size() / 2);
        writeFileBytes(backups + QStringLiteral("BACKUP_13_0_0.zip"), cut);           // a damaged archive
        // This file is the newest of all, but only archives named like the others are considered.
        archiveAged(folder.databasePath(), backups + QStringLiteral("notes.zip"), 0); // not a backup's name

        // newestSound extracts the chosen archive's book into this file, which the next checks
        // read.
        const QString scratch = folder.file(QStringLiteral("Kelmora.ABS.restoring"));
        const std::optional<QString> found = BackupRestore::newestSound(backups, programKey(), scratch);
        QVERIFY(found);
        QCOMPARE(QFileInfo(*found).fileName(), QStringLiteral("BACKUP_10_0_0.zip"));
        // The value "new1" proves the scratch file holds BACKUP_10's book rather than BACKUP_9's.
        QCOMPARE(firstAccount(scratch), QStringLiteral("new1"));

        // With a fourth argument of 2 no archive is returned, and the scratch file is not left
        // behind.
        QVERIFY(!BackupRestore::newestSound(backups, programKey(), scratch, 2));
        QVERIFY(!QFile::exists(scratch));
    }

    void theRestoredBookTakesThePlaceAndTheOldOneIsKept()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        fillBook(folder, 300, QStringLiteral("kept"));
        const QString restored = folder.file(QStringLiteral("restored.abs"));
        // The copy is taken before the damage, so it is the sound book that must end up in place.
        QVERIFY(QFile::copy(folder.databasePath(), restored));
        damageTheMiddle(folder.databasePath());
        const QByteArray damaged = fileBytes(folder.databasePath());
        // An existing ".bad" makes putInPlace keep the damaged book under ".bad2" and leave ".bad"
        // untouched.
        writeFileBytes(folder.databasePath() + QStringLiteral(".bad"), "an earlier one");

        const BackupRestore::Placed placed = BackupRestore::putInPlace(folder.databasePath(), restored);
        QVERIFY2(placed.ok(), qPrintable(placed.error));
        QCOMPARE(placed.keptCopy, folder.databasePath() + QStringLiteral(".bad2"));
        // The kept copy must match the damaged book exactly, and be readable by its owner only.
        QCOMPARE(fileBytes(placed.keptCopy), damaged);
        QCOMPARE(modeOf(placed.keptCopy), QStringLiteral("rw-------"));
        QCOMPARE(fileBytes(folder.databasePath() + QStringLiteral(".bad")), QByteArray("an earlier one"));
        // The restored file is moved, not copied: it no longer exists under its own name.
        QVERIFY(!QFile::exists(restored));
        QCOMPARE(firstAccount(folder.databasePath()), QStringLiteral("kept1"));
    }

    // Archives under the built-in key are brought under the new one; an
    // archive that carries a comment, one that is damaged and one that is no
    // book of ours are left byte for byte; a second pass has nothing to do.
    void archivesUnderTheOldKeyAreBroughtUnderTheNewOne()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        fillBook(folder, 50, QStringLiteral("acc"));
        const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
        QVERIFY(QDir().mkpath(backups));
        archiveAged(folder.databasePath(), backups + QStringLiteral("BACKUP_1_0_0.zip"), 30);
        archiveAged(folder.databasePath(), backups + QStringLiteral("BACKUP_2_0_0.zip"), 20);
        // This archive carries a comment, so the rekeying leaves it byte for byte.
        QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(), backups + QStringLiteral("BACKUP_3_0_0.zip"),
                                             "carries a side file")
                    .isEmpty());
        // The damaged archive and the commented one are absent from both `rekeyed` and `failures`.
        writeFileBytes(backups + QStringLiteral("BACKUP_4_0_0.zip"), "PK damaged");
        const QByteArray commented = fileBytes(backups + QStringLiteral("BACKUP_3_0_0.zip"));
        // The rekeying must keep this modification time, which is checked after the pass.
        const QDateTime written = QFileInfo(backups + QStringLiteral("BACKUP_1_0_0.zip")).lastModified();

        SecretBytes raw(DatabaseKey::RawKeySize);
        raw.data()[0] = 7;
        const DatabaseKey newKey = DatabaseKey::raw(std::move(raw));
        const QString scratch = folder.file(QStringLiteral("Kelmora.ABS.rekeying"));
        // Only archives whose book opens under programKey() are rekeyed; each of them also gets
        // the comment "side file".
        const ArchiveRekeying::Outcome outcome =
            ArchiveRekeying::bringUnder(backups, programKey(), newKey, "side file", scratch);
        QCOMPARE(outcome.rekeyed, 2);
        QCOMPARE(outcome.failures, QStringList{});
        QVERIFY(!QFile::exists(scratch));
        for (const char* name : {"BACKUP_1_0_0.zip", "BACKUP_2_0_0.zip"}) {
            const QString archive = backups + QLatin1String(name);
            QCOMPARE(BackupArchive::comment(archive), QByteArray("side file"));
            // Each rekeyed archive is extracted into the scratch file to prove it opens under
            // newKey only.
            QVERIFY(BackupArchive::extractBook(archive, scratch).isEmpty());
            QVERIFY(!opensWith(scratch, programKey()));
            QVERIFY(opensWith(scratch, newKey));
        }
        QCOMPARE(QFileInfo(backups + QStringLiteral("BACKUP_1_0_0.zip")).lastModified(), written);
        QCOMPARE(fileBytes(backups + QStringLiteral("BACKUP_3_0_0.zip")), commented);
        QCOMPARE(fileBytes(backups + QStringLiteral("BACKUP_4_0_0.zip")), QByteArray("PK damaged"));

        // After the first pass no archive opens under the old key, so nothing is left to rekey.
        QCOMPARE(ArchiveRekeying::bringUnder(backups, programKey(), newKey, "side file", scratch).rekeyed, 0);
    }

    // Three inputs that hold no book: an empty file, plain text, and a file that stops after its
    // first eight bytes.
    void anArchiveWithoutABookIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a zip") << QByteArray("Kelmora.ABS is not in here");
        QTest::newRow("zip head only") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8);
    }
    void anArchiveWithoutABookIsRefused()
    {
        QFETCH(QByteArray, content);
        ProgramFolder folder;
        const QString archive = folder.file(QStringLiteral("BACKUP_1_2_3.zip"));
        writeFileBytes(archive, content);
        const QString out = folder.file(QStringLiteral("out.abs"));
        // A refusal comes back as a non-empty error text, and no output file is created.
        QVERIFY(!BackupArchive::extractBook(archive, out).isEmpty());
        QVERIFY(!QFile::exists(out));
        QVERIFY(BackupArchive::comment(archive).isEmpty());
    }

    void theCommentIsReadBack()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString archive = folder.file(QStringLiteral("BACKUP_1_2_3.zip"));
        // The comment may hold a newline; it is read back unchanged.
        QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(), archive, "side file\nsalt 00").isEmpty());
        QCOMPARE(BackupArchive::comment(archive), QByteArray("side file\nsalt 00"));
        const QString out = folder.file(QStringLiteral("out.abs"));
        QVERIFY(BackupArchive::extractBook(archive, out).isEmpty());
        // The extracted book must equal the archived book byte for byte, and be readable by its
        // owner only.
        QCOMPARE(fileBytes(out), fileBytes(folder.databasePath()));
        QCOMPARE(modeOf(out), QStringLiteral("rw-------"));
    }
};

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
