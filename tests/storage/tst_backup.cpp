#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <zip.h>

namespace {

struct Member
{
    QString name;
    quint16 method = 0;
    QByteArray data;
};

// Every member of a zip archive, read back with libzip.
QList<Member> readArchive(const QString& path)
{
    QList<Member> members;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        Member member{QString::fromUtf8(stat.name), stat.comp_method, QByteArray(qsizetype(stat.size), '\0')};
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, member.data.data(), stat.size);
        zip_fclose(file);
        members << member;
    }
    zip_close(archive);
    return members;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestBackup final : public QObject
{
    Q_OBJECT

    static void connect(DatabaseConnection& connection, const ProgramFolder& folder)
    {
        connection.bind(folder.databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        connection.connect();
    }

private slots:
    void archiveNamesHaveNoLeadingZeros_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("overwriteOne");
        QTest::addColumn<QString>("expected");
        QTest::newRow("morning") << QTime(9, 5, 7) << false << QStringLiteral("BACKUP_9_5_7.zip");
        QTest::newRow("midnight") << QTime(0, 0, 0) << false << QStringLiteral("BACKUP_0_0_0.zip");
        QTest::newRow("evening") << QTime(23, 59, 59) << false << QStringLiteral("BACKUP_23_59_59.zip");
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
        folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 1)"));
        DatabaseConnection connection;
        connect(connection, folder);

        QCOMPARE(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(9, 5, 7)), QString());
        const QString archive = folder.file(QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip"));
        const QList<Member> members = readArchive(archive);
        QCOMPARE(members.size(), 1);
        QCOMPARE(members[0].name, QStringLiteral("Kelmora.ABS"));
        QCOMPARE(members[0].method, quint16(ZIP_CM_DEFLATE));
        QCOMPARE(members[0].data, fileBytes(folder.databasePath()));

        // The connection is open again and works.
        QVERIFY(connection.isConnected());
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('X', 0)"));
    }

    void aSecondBackupInTheSameSecondReplacesTheFirst()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        DatabaseConnection connection;
        connect(connection, folder);
        DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(9, 5, 7));
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('LATER', 0)"));
        QCOMPARE(DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), false, QTime(9, 5, 7)), QString());
        QCOMPARE(QDir(folder.file(QStringLiteral("BACKUP_PASS"))).entryList(QDir::Files).size(), 1);
        const QList<Member> members = readArchive(folder.file(QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip")));
        QCOMPARE(members[0].data, fileBytes(folder.databasePath()));
    }

    void oneOverwrittenArchiveKeepsTheLastState()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        DatabaseConnection connection;
        connect(connection, folder);
        DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), true, QTime(9, 5, 7));
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('LATER', 0)"));
        DatabaseBackup::BUCKAP_BAZA(connection, folder.path(), true, QTime(10, 0, 0));
        QCOMPARE(QDir(folder.file(QStringLiteral("BACKUP_PASS"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("BACKUP_NOT_WRITE.zip")});
        QCOMPARE(readArchive(folder.file(QStringLiteral("BACKUP_PASS/BACKUP_NOT_WRITE.zip")))[0].data,
                 fileBytes(folder.databasePath()));
    }

    void aFailedArchiveReportsAndLeavesTheDatabaseOpen_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::newRow("missing parent folder") << QStringLiteral("no/such/parent/");
        QTest::newRow("backup folder is a file") << QStringLiteral("blocked/");
        // Nothing can be written below /proc, not even by root (the tests may run as root).
        QTest::newRow("folder that cannot be written") << QStringLiteral("/proc/");
    }
    void aFailedArchiveReportsAndLeavesTheDatabaseOpen()
    {
        QFETCH(QString, parent);
        ProgramFolder folder;
        folder.makeDatabase();
        QDir().mkpath(folder.file(QStringLiteral("blocked")));
        QFile blocker(folder.file(QStringLiteral("blocked/BACKUP_PASS")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DatabaseConnection connection;
        connect(connection, folder);
        connection.db().exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('KEPT', 0)"));

        const QString where = parent.startsWith(QLatin1Char('/')) ? parent : folder.file(parent);
        const QString error = DatabaseBackup::BUCKAP_BAZA(connection, where, false, QTime(9, 5, 7));
        QVERIFY(!error.isEmpty());
        QVERIFY(error.contains(QStringLiteral("BACKUP_9_5_7.zip")));
        QVERIFY(connection.isConnected());
        Statement kept = connection.db().prepare(QStringLiteral("SELECT COUNT(*) FROM Gruppa"));
        QVERIFY(kept.next());
        QCOMPARE(kept.integerAt(0), 1);
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("no"))));
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
