#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/BlockStore.h"
#include "storage/Database.h"
#include "storage/DatabaseMaintenance.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace {

const QString Password = QString::fromUtf8(Keys::DatabasePassword.defaultValue);

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

qint64 count(const Database& db, const char* table)
{
    Statement s = db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    s.next();
    return s.integerAt(0);
}

const char* const AllTables[] = {"Gruppa",    "Pass",      "Web_Pass",  "Mail_Pass", "BLOCK",   "Book",
                                 "HomePhone", "WorkPhone", "CellPhone", "Mail_Book", "ICQ_Book"};

} // namespace

class TestDatabase final : public QObject
{
    Q_OBJECT

private slots:
    void theFileIsEncryptedAndHoldsTheTables()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.read(16).startsWith("SQLite format 3"));
        file.close();

        Database db;
        db.open(folder.databasePath(), Password);
        for (const char* table : AllTables)
            QCOMPARE(count(db, table), 0);
        QVERIFY(db.hasColumn(QStringLiteral("Book"), QStringLiteral("photo")));
        QVERIFY(db.hasColumn(QStringLiteral("BLOCK"), QStringLiteral("PODSKAZ")));
    }

    void aWrongPasswordIsRefusedClearlyAndTheFileIsUntouched()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QByteArray before = fileHash(folder.databasePath());
        Database db;
        try {
            db.open(folder.databasePath(), QStringLiteral("wrongwrongwrongwrongwrong"));
            QFAIL("a wrong password opened the database");
        } catch (const DatabaseError& error) {
            QVERIFY(error.text().contains(QStringLiteral("password")));
        }
        QVERIFY(!db.isOpen());
        QCOMPARE(fileHash(folder.databasePath()), before);
    }

    void aFileThatIsNotADatabaseIsRefused()
    {
        ProgramFolder folder;
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        const QByteArray before = fileHash(folder.databasePath());
        Database db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(folder.databasePath(), Password));
        QCOMPARE(fileHash(folder.databasePath()), before);
    }

    void aMissingFileIsNeverCreated()
    {
        ProgramFolder folder;
        Database db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(folder.databasePath(), Password));
        QVERIFY(!QFile::exists(folder.databasePath()));
    }

    void idsAreAssignedFromOneAndNeverZero()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        db.prepare(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES (:N, :I)"))
            .bind("N", QStringLiteral("ПОЧТА"))
            .bind("I", 3)
            .run();
        QCOMPARE(db.lastInsertId(), 1);
        db.exec(QStringLiteral("DELETE FROM Gruppa"));
        db.prepare(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('X', 0)")).run();
        QCOMPARE(db.lastInsertId(), 2); // not reused
        Statement read = db.prepare(QStringLiteral("select * from Gruppa WHERE Name_Gruppa = :NAMES  "));
        read.bind("NAMES", QStringLiteral("X"));
        QVERIFY(read.next());
        QCOMPARE(read.integer("id_gruppa"), 2);
        QCOMPARE(read.text("Name_Gruppa"), QStringLiteral("X"));
        QVERIFY(!read.next());
    }

    void readingByNameCoversTextIntegerNullAndBlob()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        const QByteArray jpeg("\xFF\xD8\xFF\x00\x01", 5);
        db.prepare(QStringLiteral("INSERT INTO Book (Name, Photo) VALUES (:NAM, :PH)"))
            .bind("NAM", QStringLiteral("Ann"))
            .bind("PH", jpeg)
            .run();
        Statement read = db.prepare(QStringLiteral("select * from Book"));
        QVERIFY(read.next());
        QCOMPARE(read.blob("Photo"), jpeg);
        QVERIFY(read.isNull("Surname"));
        QCOMPARE(read.text("Surname"), QString());
        QCOMPARE(read.integer("Surname"), 0);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, read.text("NoSuchColumn"));

        db.prepare(QStringLiteral("UPDATE Book SET Photo = :PH")).bindNull("PH").run();
        Statement cleared = db.prepare(QStringLiteral("select * from Book"));
        QVERIFY(cleared.next());
        QVERIFY(cleared.isNull("Photo"));
        QCOMPARE(cleared.blob("Photo"), QByteArray());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.prepare(QStringLiteral("select * from Book")).bindNull("NOPE"));
    }

    void aStatementRunsAgainAfterAReset()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        Statement insert = db.prepare(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES (:N, 0)"));
        for (const char* name : {"A", "B", "C"}) {
            insert.bind("N", QLatin1String(name)).run();
            insert.reset();
        }
        QCOMPARE(count(db, "Gruppa"), 3);
    }

    void anUnmatchedGroupGivesNoRowsAndNoError()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        Statement s = db.prepare(QStringLiteral("select * from Pass WHERE Svyz_Gruppa=:NAME"));
        s.bind("NAME", 4711);
        QVERIFY(!s.next());
    }

    void aRefusedStatementReportsTheEnginesText()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        try {
            db.exec(QStringLiteral("select * from NoSuchTable"));
            QFAIL("no error");
        } catch (const DatabaseError& error) {
            QVERIFY(error.text().contains(QStringLiteral("no such table")));
        }
    }

    void anOlderFileGainsPhotoAndHint()
    {
        ProgramFolder folder;
        folder.makeDatabase(olderSchema);
        folder.sql(
            QStringLiteral("INSERT INTO Book (Name) VALUES ('Ann'); INSERT INTO BLOCK (BLOCK_PASS) VALUES ('')"));
        Database db;
        db.open(folder.databasePath(), Password);
        QVERIFY(!db.hasColumn(QStringLiteral("Book"), QStringLiteral("Photo")));
        QVERIFY(!db.hasColumn(QStringLiteral("BLOCK"), QStringLiteral("PODSKAZ")));

        DatabaseMaintenance::PROVERKA_STOLBZA(db);
        QCOMPARE(DatabaseMaintenance::SOZDANIE_NOVIH_POLEY(db), QString());
        QVERIFY(db.hasColumn(QStringLiteral("Book"), QStringLiteral("Photo")));
        QVERIFY(db.hasColumn(QStringLiteral("BLOCK"), QStringLiteral("PODSKAZ")));
        QCOMPARE(count(db, "Book"), 1);

        // A second start finds nothing to repair.
        DatabaseMaintenance::PROVERKA_STOLBZA(db);
        QCOMPARE(DatabaseMaintenance::SOZDANIE_NOVIH_POLEY(db), QString());
    }

    void theHintAndProgramPasswordAreReadFromTheFirstRow()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        QCOMPARE(BlockStore(db).programPassword(), QString());
        QCOMPARE(DatabaseMaintenance::SOZDANIE_NOVIH_POLEY(db), QString());
        db.exec(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS, PODSKAZ) VALUES ('секрет', 'кот')"));
        QCOMPARE(BlockStore(db).programPassword(), QStringLiteral("секрет"));
        QCOMPARE(DatabaseMaintenance::SOZDANIE_NOVIH_POLEY(db), QStringLiteral("кот"));
        db.exec(QStringLiteral("update BLOCK set BLOCK_PASS = null"));
        QCOMPARE(BlockStore(db).programPassword(), QString());
    }

    void clearingThePasswordBookLeavesEverythingElse()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('A', 1);"
                                  "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'acc');"
                                  "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('http://a', 1);"
                                  "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('a@b', 1);"
                                  "INSERT INTO BLOCK (BLOCK_PASS) VALUES ('pw');"
                                  "INSERT INTO Book (Name) VALUES ('Ann');"
                                  "INSERT INTO HomePhone (Home_Phone, Book_HPhone) VALUES ('1', 1);"
                                  "INSERT INTO WorkPhone (Work_Phone, Book_WPhone) VALUES ('2', 1);"
                                  "INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES ('3', 1);"
                                  "INSERT INTO Mail_Book (Name_Mail, Book_Mail) VALUES ('m', 1);"
                                  "INSERT INTO ICQ_Book (Name_ICQ, Book_ICQ) VALUES ('4', 1)"));
        Database db;
        db.open(folder.databasePath(), Password);
        DatabaseMaintenance::DELETE_BAZA_PAROLEY(db);
        for (const char* table : AllTables) {
            const bool passwordBook = QByteArray(table) == "Gruppa" || QByteArray(table) == "Pass" ||
                                      QByteArray(table) == "Web_Pass" || QByteArray(table) == "Mail_Pass";
            QCOMPARE(count(db, table), passwordBook ? 0 : 1);
        }
        db.exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('B', 0)"));
        QCOMPARE(db.lastInsertId(), 1); // ids start afresh, as after emptying a table
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
