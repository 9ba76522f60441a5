/*
 * Tests reading backup archives without the program window. It covers the counts line kept as an
 * archive comment, the summary of an archive, proving a password-protected archive, and putting a
 * restored book in place. Archives are written by DatabaseBackup::writeArchive into a
 * ProgramFolder holding a fresh database, then read back through ArchiveBook and BookCounts.
 */
#include "TestSupport.h"

#include "core/PasswordSideFile.h"
#include "storage/ArchiveBook.h"
#include "storage/BackupArchive.h"
#include "storage/BackupRestore.h"
#include "storage/BookCounts.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The counts an archive carries and the book it holds, read without the window.
class TestArchiveBook final : public QObject
{
    Q_OBJECT

private slots:
    void countsCommentsAreReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<bool>("read");
        // Only the exact form is read and round-trips: version 1, three fields in this order,
        // plain digits with no leading zero or sign, single blanks and nothing after the last
        // field.
        QTest::newRow("as written") << QByteArray("KELMORA-COUNTS 1 groups=3 entries=120 contacts=0") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("newer version") << QByteArray("KELMORA-COUNTS 2 groups=3 entries=120 contacts=0") << false;
        QTest::newRow("leading zero") << QByteArray("KELMORA-COUNTS 1 groups=03 entries=120 contacts=0") << false;
        QTest::newRow("negative") << QByteArray("KELMORA-COUNTS 1 groups=-3 entries=120 contacts=0") << false;
        QTest::newRow("plus sign") << QByteArray("KELMORA-COUNTS 1 groups=+3 entries=120 contacts=0") << false;
        QTest::newRow("no digits") << QByteArray("KELMORA-COUNTS 1 groups= entries=120 contacts=0") << false;
        QTest::newRow("reordered") << QByteArray("KELMORA-COUNTS 1 entries=120 groups=3 contacts=0") << false;
        QTest::newRow("a field missing") << QByteArray("KELMORA-COUNTS 1 groups=3 entries=120") << false;
        QTest::newRow("a field more") << QByteArray("KELMORA-COUNTS 1 groups=3 entries=120 contacts=0 x=1") << false;
        QTest::newRow("trailing blank") << QByteArray("KELMORA-COUNTS 1 groups=3 entries=120 contacts=0 ") << false;
        // A value of 19 digits is refused, even one that fits in 64 bits.
        QTest::newRow("19 digits") << QByteArray("KELMORA-COUNTS 1 groups=1000000000000000000 entries=1 contacts=0")
                                   << false;
        // A password side file's header is not a counts comment.
        QTest::newRow("a side file") << QByteArray("KELMORA-PROGRAM-PASSWORD 1\n") << false;
    }
    void countsCommentsAreReadStrictly()
    {
        QFETCH(QByteArray, comment);
        QFETCH(bool, read);
        const std::optional<BookCounts> counts = BookCounts::fromComment(comment);
        QCOMPARE(counts.has_value(), read);
        if (read)
            QCOMPARE(counts->toComment(), comment);
    }

    void storedCountsAreTakenWithoutUnpacking()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString archive = folder.file(QStringLiteral("BACKUP_1_2_3.zip"));
        // Counts the book does not hold: only the comment can have given them.
        const BookCounts stored{7, 8, 9};
        // The side file is empty and the counts go in as the archive comment; an empty string back
        // means success.
        QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(), archive, {}, stored.toComment()).isEmpty());
        const QString scratch = folder.file(QStringLiteral("scratch"));
        const ArchiveBook::Summary summary = ArchiveBook::summaryOf(archive, scratch, databasePassword());
        QCOMPARE(summary.counts, std::optional<BookCounts>(stored));
        QVERIFY(!summary.isProtected);
        // The scratch path was never created, so the summary came from the comment alone.
        QVERIFY(!QFile::exists(scratch));
    }

    void aProtectedArchiveWithoutCountsIsNotOpened()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString side = folder.file(QLatin1String(PasswordSideFile::FileName));
        // Setting a program password writes the side file, whose bytes are packed into the archive
        // without a counts comment.
        setProgramPassword(folder, QStringLiteral("pw"));
        const QString archive = folder.file(QStringLiteral("BACKUP_1_2_3.zip"));
        QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(), archive, fileBytes(side)).isEmpty());
        const ArchiveBook::Summary summary =
            ArchiveBook::summaryOf(archive, folder.file(QStringLiteral("scratch")), databasePassword());
        // Protected and without counts, the archive is not opened and counts stay unset.
        QVERIFY(summary.isProtected);
        QVERIFY(!summary.counts);

        // The right password proves it; the key is the one the password gives.
        const QString scratch = folder.file(QStringLiteral("scratch"));
        // The password is compared case-sensitively: PW fails, and no scratch copy is left behind.
        QCOMPARE(ArchiveBook::prove(archive, scratch, databasePassword(), QStringLiteral("PW")).failure,
                 ArchiveBook::Failure::WrongPassword);
        QVERIFY(!QFile::exists(scratch));
        const ArchiveBook::Proved proved =
            ArchiveBook::prove(archive, scratch, databasePassword(), QStringLiteral("pw"));
        QVERIFY(proved.ok());
        QVERIFY(proved.needsPassword);
        QCOMPARE(proved.sideFile, fileBytes(side));
        // The unpacked book is readable and writable by its owner only.
        QCOMPARE(modeOf(scratch), QStringLiteral("rw-------"));
        QVERIFY(opensWith(scratch, proved.key));
    }

    void putInPlaceWithoutACopyLeavesNoCopy()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString restored = folder.file(QStringLiteral("restored"));
        QVERIFY(QFile::copy(folder.databasePath(), restored));
        // The row is added after the copy was taken, so putting the copy back must drop it.
        folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('later', 1)"));
        const QByteArray expected = fileBytes(restored);
        const BackupRestore::Placed placed = BackupRestore::putInPlace(folder.databasePath(), restored, false);
        QVERIFY(placed.ok());
        // With keeping a copy turned off, no copy is reported and no file matching *.bad* is left
        // in the folder.
        QVERIFY(placed.keptCopy.isEmpty());
        QCOMPARE(fileBytes(folder.databasePath()), expected);
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("*.bad*")}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestArchiveBook)
#include "tst_archivebook.moc"
