/*
 * Tests database backups. It covers archive names, writing the database as one deflated zip
 * member, backing up from an open connection, failures, and the removal of leftovers and old
 * archives. It also checks file modes. BUCKAP_BAZA takes the connection, the program folder,
 * whether to overwrite one fixed archive and the time used for the name, and writes under
 * BACKUP_PASS/ in that folder; the smaller DatabaseBackup functions are also called directly.
 * Archives are read back through BookProbe and, in one helper, directly with libzip.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "core/PrivateFiles.h"
#include "core/SettingsKeys.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <cerrno>
#include <optional>

namespace {

// `size` bytes of lines that deflate well and repeat across blocks, or of noise that does not deflate.
QByteArray content(qsizetype size, bool text)
{
    // Leaves room for one line past size, since the text loop may overshoot before truncate cuts
    // it back.
    QByteArray bytes;
    bytes.reserve(size + 64);
    if (text) {
        // Lines are added until size is reached or passed; the account part repeats every 5000
        // lines.
        for (int line = 0; bytes.size() < size; ++line)
            bytes += "account " + QByteArray::number(line % 5000) + " login user" + QByteArray::number(line) + '\n';
    } else {
        // A fixed seed gives the same noise on every run.
        QRandomGenerator random(7);
        // fillRange writes whole 32-bit words, so the buffer is rounded up to a multiple of 4: for
        // 3145723 bytes it holds 3145724, and truncate then drops the extra byte.
        bytes.resize((size + 3) / 4 * 4);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    }
    bytes.truncate(size);
    return bytes;
}

// The one member read to its end, where the archive library compares
// the check sum it stores with the bytes inflated; empty on any failure.
std::optional<QByteArray> checkedMember(const QString& path)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return std::nullopt;
    std::optional<QByteArray> member;
    zip_stat_t stat;
    // Index 0 is the single member, and its stored size is the length the read must reach.
    if (zip_stat_index(archive, 0, 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen_index(archive, 0, 0)) {
            QByteArray data;
            char buffer[65536];
            zip_int64_t read = 0;
            // zip_fread returns 0 at the end and -1 on a failure; only a clean end with the full
            // size yields the data.
            while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
                data.append(buffer, qsizetype(read));
            if (read == 0 && data.size() == qsizetype(stat.size))
                member = data;
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return member;
}

// An archive-like file whose last change lies `minutesAgo` in the past.
void putAged(const QString& path, int minutesAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("PK");
    QVERIFY(file.flush()); // a later write would give the file the time of now again
    // The time is set after the flush, as whole minutes back from now.
    QVERIFY(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
}

} // namespace

// Qt also reports the current user's rights; the file's own mode is the rest.
const QFileDevice::Permissions UserRights = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

class TestBackup final : public QObject
{
    Q_OBJECT

    static void connect(DatabaseConnection& connection, const ProgramFolder& folder)
    {
        // Opens the folder's database with the default database password from the settings keys.
        connection.bind(folder.databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        connection.connect();
    }

private slots:
    void archiveNamesHaveNoLeadingZeros_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("overwriteOne");
        QTest::addColumn<QString>("expected");
        // Time parts are written without padding, so 9:05:07 gives BACKUP_9_5_7.zip.
        QTest::newRow("morning") << QTime(9, 5, 7) << false << QStringLiteral("BACKUP_9_5_7.zip");
        QTest::newRow("midnight") << QTime(0, 0, 0) << false << QStringLiteral("BACKUP_0_0_0.zip");
        QTest::newRow("evening") << QTime(23, 59, 59) << false << QStringLiteral("BACKUP_23_59_59.zip");
        // With overwriteOne set, the name is the fixed BACKUP_NOT_WRITE.zip instead of the time.
        QTest::newRow("one archive") << QTime(9, 5, 7) << true << QStringLiteral("BACKUP_NOT_WRITE.zip");
    }
    void archiveNamesHaveNoLeadingZeros()
    {
        QFETCH(QTime, time);
        QFETCH(bool, overwriteOne);
        QFETCH(QString, expected);
        QCOMPARE(DatabaseBackup::archiveName(time, overwriteOne), expected);
    }

    void theArchiveHoldsTheDatabaseByteForByte()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        // The Cyrillic group name puts non-ASCII text in the database, which must survive byte for
        // byte.
        folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 1)"));
        DatabaseConnection connection;
        connect(connection, folder);

        const DatabaseBackup::Result result =
            DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(9, 5, 7));
        QVERIFY(result.ok());
        // The result names the backup folder with its trailing slash.
        QCOMPARE(result.folder, folder.file(QStringLiteral("BACKUP_PASS/")));
        const QString archive = folder.file(QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip"));
        const QList<BookProbe::Member> members = BookProbe::archiveMembers(archive);
        QCOMPARE(members.size(), 1);
        QCOMPARE(members[0].name, QStringLiteral("Kelmora.ABS"));
        QCOMPARE(members[0].method, quint16(ZIP_CM_DEFLATE));
        // The member is the database file exactly as it lies on disk after the backup.
        QCOMPARE(members[0].data, fileBytes(folder.databasePath()));

        // The connection is open again and works.
        QVERIFY(connection.isConnected());
        // A write through the same connection after the backup must still work.
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('X', 0)"));
    }

    // The book is deflated in blocks, side by side, into one stream: any
    // file comes back whole and under its check sum, whatever its size
    // against the blocks, and text that repeats across them still shrinks.
    void theDeflatedMemberHoldsAnyFileWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shrinks");
        constexpr qsizetype Block = 1024 * 1024;
        // Sizes lie on either side of the 1 MiB block: empty, one byte, exactly one block, one
        // byte over, and several blocks with a remainder.
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("one byte") << QByteArray("x") << false;
        QTest::newRow("one block of text") << content(Block, true) << true;
        QTest::newRow("a block and a byte of text") << content(Block + 1, true) << true;
        QTest::newRow("text over five blocks") << content(5 * Block + 777, true) << true;
        QTest::newRow("noise over three blocks") << content(3 * Block - 5, false) << false;
    }
    void theDeflatedMemberHoldsAnyFileWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shrinks);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Kelmora.ABS"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The whole buffer must be in the file before the archive is made from it.
        QCOMPARE(out.write(bytes), bytes.size());
        out.close();
        const QString archive = dir.filePath(QStringLiteral("BACKUP_1_2_3.zip"));
        QCOMPARE(DatabaseBackup::writeArchive(file, archive), QString());
        const QList<BookProbe::Member> members = BookProbe::archiveMembers(archive);
        QCOMPARE(members.size(), 1);
        QCOMPARE(members[0].method, quint16(ZIP_CM_DEFLATE));
        const std::optional<QByteArray> member = checkedMember(archive);
        QVERIFY(member.has_value());
        QVERIFY(*member == bytes);
        // Repeating text must shrink below a quarter of its size; other input may grow by at most
        // 1% plus 200 bytes, e.g. under 200 bytes for the empty file.
        if (shrinks)
            QVERIFY(QFileInfo(archive).size() < bytes.size() / 4);
        else
            QVERIFY(QFileInfo(archive).size() < bytes.size() + bytes.size() / 100 + 200);
    }

    // The archive is written from the open connection: nothing of the
    // connection's own state is lost (a temporary table stands for it), and
    // the archive still holds every committed change.
    void theConnectionStaysOpenAcrossABackup()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        DatabaseConnection connection;
        connect(connection, folder);
        // A TEMP table exists only in the connection that created it, so inserting into it after
        // the backup shows the connection was never closed and reopened.
        connection.db().exec(QStringLiteral("CREATE TEMP TABLE Session (X INTEGER)"));
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 1)"));

        QVERIFY(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), true, QTime(9, 5, 7)).ok());
        connection.db().exec(QStringLiteral("INSERT INTO Session (X) VALUES (1)"));
        const QString archive = folder.file(QStringLiteral("BACKUP_PASS/BACKUP_NOT_WRITE.zip"));
        // The archive matches the file on disk, so the committed insert reached the file.
        QCOMPARE(BookProbe::archiveMembers(archive)[0].data, fileBytes(folder.databasePath()));
        ProgramFolder unpacked;
        QFile copy(unpacked.databasePath());
        QVERIFY(copy.open(QIODevice::WriteOnly));
        // The member is written out as a database of its own and opened with the default password,
        // and the inserted group is read back from it.
        copy.write(BookProbe::archiveMembers(archive)[0].data);
        copy.close();
        Database archived;
        archived.open(unpacked.databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        Statement groups = archived.prepare(QStringLiteral("SELECT Name_Gruppa FROM Gruppa"));
        QVERIFY(groups.next());
        QCOMPARE(groups.textAt(0), QStringLiteral("ПОЧТА"));
    }

    void aSecondBackupInTheSameSecondReplacesTheFirst()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        DatabaseConnection connection;
        connect(connection, folder);
        QVERIFY(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(9, 5, 7)).ok());
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('LATER', 0)"));
        // Same time, same name: the second archive takes the first one's place and holds the later
        // row.
        QVERIFY(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(9, 5, 7)).ok());
        QCOMPARE(QDir(folder.file(QStringLiteral("BACKUP_PASS"))).entryList(QDir::Files).size(), 1);
        const QList<BookProbe::Member> members =
            BookProbe::archiveMembers(folder.file(QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip")));
        QCOMPARE(members[0].data, fileBytes(folder.databasePath()));
    }

    void oneOverwrittenArchiveKeepsTheLastState()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        DatabaseConnection connection;
        connect(connection, folder);
        QVERIFY(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), true, QTime(9, 5, 7)).ok());
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('LATER', 0)"));
        // A different time still writes the fixed name when overwriting one archive, so only one
        // file remains.
        QVERIFY(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), true, QTime(10, 0, 0)).ok());
        QCOMPARE(QDir(folder.file(QStringLiteral("BACKUP_PASS"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("BACKUP_NOT_WRITE.zip")});
        QCOMPARE(BookProbe::archiveMembers(folder.file(QStringLiteral("BACKUP_PASS/BACKUP_NOT_WRITE.zip")))[0].data,
                 fileBytes(folder.databasePath()));
    }

    void aFailedArchiveReportsAndLeavesTheDatabaseOpen_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("systemError");
        // Each row makes creating BACKUP_PASS fail in its own way and expects that system error's
        // text.
        QTest::newRow("missing parent folder") << QStringLiteral("no/such/parent/") << ENOENT;
        QTest::newRow("backup folder is a file") << QStringLiteral("blocked/") << ENOTDIR;
        // Nothing can be written below /proc, not even by root (the tests may run as root).
        QTest::newRow("folder that cannot be written") << QStringLiteral("/proc/") << ENOENT;
    }
    void aFailedArchiveReportsAndLeavesTheDatabaseOpen()
    {
        QFETCH(QString, parent);
        QFETCH(int, systemError);
        ProgramFolder folder;
        folder.makeDatabase();
        // blocked/ holds a plain file named BACKUP_PASS, so the backup folder cannot be made
        // there.
        QDir().mkpath(folder.file(QStringLiteral("blocked")));
        QFile blocker(folder.file(QStringLiteral("blocked/BACKUP_PASS")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DatabaseConnection connection;
        connect(connection, folder);
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('KEPT', 0)"));

        // Absolute parents are used as given; relative ones lie inside the program folder.
        const QString where = parent.startsWith(QLatin1Char('/')) ? parent : folder.file(parent);
        const DatabaseBackup::Result result = DatabaseBackup::BUCKAP_BAZA(connection, where, false, QTime(9, 5, 7));
        QVERIFY(!result.ok());
        // The result names the folder it tried, even on failure.
        QCOMPARE(result.folder, where + QStringLiteral("BACKUP_PASS/"));
        // The system's own words, not the archive library's.
        QCOMPARE(result.archiveError, qt_error_string(systemError));
        // The connection needed no reopening, so there is no reopen error, and the row inserted
        // before is still counted.
        QVERIFY(result.reopenError.isEmpty());
        QVERIFY(connection.isConnected());
        Statement kept = connection.db().prepare(QStringLiteral("SELECT COUNT(*) FROM Gruppa"));
        QVERIFY(kept.next());
        QCOMPARE(kept.integerAt(0), 1);
        // Missing parent folders are not created along the way.
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("no"))));
    }

    // A backup cut off by a kill leaves the library's temporary file beside
    // the archive; the next backup removes those of our own names only.
    void leftoversOfCutOffBackupsAreRemoved()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString backups = folder.file(QStringLiteral("BACKUP_PASS/"));
        QVERIFY(QDir().mkpath(backups));
        // Each leftover is a program archive name followed by a dot and exactly six lowercase
        // letters or digits.
        const QStringList leftovers = {"BACKUP_9_5_7.zip.a1b2c3", "BACKUP_23_59_59.zip.zzzzzz",
                                       "BACKUP_0_0_0.zip.000000", "BACKUP_NOT_WRITE.zip.ab9xyz",
                                       "BACKUP_12_30_5.zip.m6h9u7"};
        // Each near miss breaks one rule: five or seven characters, a dash or capitals in the
        // suffix, padded or out-of-range time parts, wrong case or prefix, a missing part, or text
        // after the suffix; finished archives and other files stay too.
        const QStringList others = {"BACKUP_8_0_0.zip",         "BACKUP_9_5_7.zip.a1b2c",
                                    "BACKUP_9_5_7.zip.a1b2c3d", "BACKUP_9_5_7.zip.a1b2c-",
                                    "BACKUP_09_5_7.zip.a1b2c3", "BACKUP_24_0_0.zip.a1b2c3",
                                    "BACKUP_9_60_7.zip.a1b2c3", "backup_9_5_7.zip.a1b2c3",
                                    "BACKUP_9_5.zip.a1b2c3",    "BACKUP_X.zip.a1b2c3",
                                    "xBACKUP_9_5_7.zip.a1b2c3", "BACKUP_9_5_7.zip.a1b2c3.txt",
                                    "BACKUP_9_5_7.zip.A1B2C3",  "notes.txt"};
        for (const QString& name : leftovers + others) {
            QFile file(backups + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("partial");
        }
        // A folder of such a name is not a leftover file.
        QVERIFY(QDir().mkdir(backups + QStringLiteral("BACKUP_1_2_3.zip.abcdef")));

        DatabaseConnection connection;
        connect(connection, folder);
        QVERIFY(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(10, 0, 0)).ok());

        QStringList expected = others;
        expected << QStringLiteral("BACKUP_10_0_0.zip") << QStringLiteral("BACKUP_1_2_3.zip.abcdef");
        expected.sort();
        // Hidden entries and directories are listed too, so no wrong removal and no leftover goes
        // unseen.
        QStringList present = QDir(backups).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        present.sort();
        QCOMPARE(present, expected);
    }

    void removingLeftoversCountsThem()
    {
        QTemporaryDir dir;
        for (const char* name : {"BACKUP_1_1_1.zip.abcdef", "BACKUP_1_1_1.zip"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Only the suffixed file counts, and the archive itself stays; a second run finds nothing,
        // and a missing folder gives 0.
        QCOMPARE(DatabaseBackup::removeLeftovers(dir.path() + QLatin1Char('/')), 1);
        QCOMPARE(DatabaseBackup::removeLeftovers(dir.path() + QLatin1Char('/')), 0);
        QCOMPARE(DatabaseBackup::removeLeftovers(dir.filePath(QStringLiteral("missing/"))), 0);
    }

    // Retention counts by age, not by name: names carry only the time of day.
    void retentionKeepsTheNewestArchives_data()
    {
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("justWritten");
        QTest::addColumn<QStringList>("survivors");
        // Newest first: BACKUP_9_0_0 (just now) .. BACKUP_23_59_59 (yesterday evening).
        const QStringList all = {"BACKUP_9_0_0.zip", "BACKUP_8_30_0.zip", "BACKUP_NOT_WRITE.zip", "BACKUP_0_0_0.zip",
                                 "BACKUP_23_59_59.zip"};
        // A keep of zero or less turns retention off.
        QTest::newRow("0 keeps all") << 0 << QStringLiteral("BACKUP_9_0_0.zip") << all;
        QTest::newRow("negative keeps all") << -3 << QStringLiteral("BACKUP_9_0_0.zip") << all;
        QTest::newRow("2 keeps the newest two") << 2 << QStringLiteral("BACKUP_9_0_0.zip") << all.mid(0, 2);
        QTest::newRow("1 keeps only the one just written") << 1 << QStringLiteral("BACKUP_9_0_0.zip") << all.mid(0, 1);
        // Asking to keep more than exist removes nothing.
        QTest::newRow("more than there are") << 9 << QStringLiteral("BACKUP_9_0_0.zip") << all;
        // The clock was set back: the archive just written looks older than others.
        QTest::newRow("the one just written survives its age")
            << 2 << QStringLiteral("BACKUP_23_59_59.zip") << QStringList{"BACKUP_9_0_0.zip", "BACKUP_23_59_59.zip"};
        // With keep 2, an archive just written is kept even when it is the oldest, and it fills
        // one of the two places; a name that is not present takes no place, so the two newest
        // stay.
        QTest::newRow("a missing one just written takes no place")
            << 2 << QStringLiteral("BACKUP_7_7_7.zip") << all.mid(0, 2);
    }
    void retentionKeepsTheNewestArchives()
    {
        QFETCH(int, keep);
        QFETCH(QString, justWritten);
        QFETCH(QStringList, survivors);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QStringList archives = {"BACKUP_9_0_0.zip", "BACKUP_8_30_0.zip", "BACKUP_NOT_WRITE.zip",
                                      "BACKUP_0_0_0.zip", "BACKUP_23_59_59.zip"};
        // Each archive is 10 minutes older than the one before, 0 to 40 minutes, matching the
        // newest-first order of the data.
        for (qsizetype i = 0; i < archives.size(); ++i)
            putAged(folder + archives[i], 10 * int(i));
        // Older than every archive, and never the program's: near misses and other files.
        const QStringList foreign = {"BACKUP_09_0_0.zip", "BACKUP_24_0_0.zip",   "BACKUP_9_60_0.zip",
                                     "backup_9_0_0.zip",  "BACKUP_9_0_0.ZIP",    "BACKUP_9_0.zip",
                                     "BACKUP_9_0_0.zip~", "xBACKUP_9_0_0.zip",   "BACKUP_9_0_0.zip.abcdef",
                                     "BACKUP_.zip",       "BACKUP_NOT_WRITE.7z", "notes.txt"};
        // Foreign files are 1000 minutes old, older than every archive, so age alone would put
        // them first in line; they must survive because their names are not the program's.
        for (const QString& name : foreign)
            putAged(folder + name, 1000);
        // A directory with an archive name is left alone as well.
        QVERIFY(QDir().mkdir(folder + QStringLiteral("BACKUP_1_1_1.zip")));

        const int removed = DatabaseBackup::removeOldArchives(folder, keep, justWritten);

        QStringList expected = survivors + foreign;
        expected << QStringLiteral("BACKUP_1_1_1.zip");
        expected.sort();
        QStringList present = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        present.sort();
        QCOMPARE(present, expected);
        // The count returned is the number of archives removed, e.g. keeping 2 of 5 removes 3.
        QCOMPARE(removed, int(archives.size() - survivors.size()));
    }

    void onlyTheProgramsArchiveNamesCount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isArchive");
        // Hours run 0 to 23 and minutes and seconds 0 to 59, without leading zeros, beside the
        // fixed name.
        for (const char* name :
             {"BACKUP_0_0_0.zip", "BACKUP_23_59_59.zip", "BACKUP_19_5_50.zip", "BACKUP_NOT_WRITE.zip"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char* name : {"BACKUP_00_0_0.zip", "BACKUP_24_0_0.zip", "BACKUP_1_60_0.zip", "BACKUP_1_0_60.zip",
                                 "BACKUP_1_0_0.zip.abcdef", "BACKUP_1_0_0.zipx", "BACKUP_1_0_0", "Backup_1_0_0.zip",
                                 "BACKUP_1_0_0_0.zip", "BACKUP_NOT_WRITE1.zip", " BACKUP_1_0_0.zip"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void onlyTheProgramsArchiveNamesCount()
    {
        QFETCH(QString, name);
        QFETCH(bool, isArchive);
        QCOMPARE(DatabaseBackup::isArchiveName(name), isArchive);
        // What archiveName writes, here BACKUP_13_7_0.zip, is accepted.
        QCOMPARE(DatabaseBackup::isArchiveName(DatabaseBackup::archiveName(QTime(13, 7, 0), false)), true);
    }

    // Every installation shares one database key: an archive anyone can read gives away every password.
    void archivesAndTheirFolderAreTheOwnersOnly()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        // The database already has the private file mode before any backup.
        QCOMPARE(QFileInfo(folder.databasePath()).permissions() & ~UserRights, PrivateFiles::FileMode);
        DatabaseConnection connection;
        connect(connection, folder);
        QVERIFY(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), true, QTime(9, 5, 7)).ok());
        // After the current user's rights are masked out, the backup folder must have the private
        // folder mode and the archive the private file mode.
        QCOMPARE(QFileInfo(folder.file(QStringLiteral("BACKUP_PASS"))).permissions() & ~UserRights,
                 PrivateFiles::FolderMode);
        QCOMPARE(QFileInfo(folder.file(QStringLiteral("BACKUP_PASS/BACKUP_NOT_WRITE.zip"))).permissions() & ~UserRights,
                 PrivateFiles::FileMode);
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
