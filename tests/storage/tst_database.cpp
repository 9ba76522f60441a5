#include "KeyStretching.h"
#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/BlockStore.h"
#include "storage/Database.h"
#include "storage/DatabaseMaintenance.h"
#include "storage/GroupStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

const QString Password = QString::fromUtf8(Keys::DatabasePassword.defaultValue);

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Empties the file, cuts it to its first half or fills it with other bytes.
void damageDatabase(const QString& path, const QString& how)
{
    QFile file(path);
    if (how.isEmpty() || !file.open(QIODevice::ReadWrite))
        return;
    const QByteArray bytes = file.readAll();
    if (how == QLatin1String("empty"))
        file.resize(0);
    else if (how == QLatin1String("half"))
        file.resize(bytes.size() / 2);
    else if (how == QLatin1String("garbage")) {
        file.seek(0);
        file.write(QByteArray(bytes.size(), 'x'));
    }
    file.flush();
    // A time in the past, so that any write by the open would show.
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
}

qint64 count(const Database& db, const char* table)
{
    Statement s = db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    s.next();
    return s.integerAt(0);
}

// The groups of the file as SQLCipher itself reads them when it stretches
// `key` (a password, or x'...' for a raw key); -1 when it cannot read them.
qint64 groupsReadByTheLibrary(const QString& path, const QByteArray& key)
{
    sqlite3* db = nullptr;
    qint64 groups = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        QByteArray quoted = key;
        quoted.replace('\'', "''");
        const QByteArray keying =
            key.startsWith("x'") ? "PRAGMA key = \"" + key + "\"" : "PRAGMA key = '" + quoted + "'";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_exec(db, keying.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM Gruppa", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            groups = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return groups;
}

QByteArray bytesOf(const SecretBytes& secret)
{
    return QByteArray(reinterpret_cast<const char*>(secret.data()), qsizetype(secret.size()));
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

    // The suites stretch the password with one round; a file made with the
    // library's own rounds opens only with them, so the program's files are
    // still what the guard makes.
    void theProgramsOwnRoundsAreKeptWhereAskedFor()
    {
        QCOMPARE(KeyStretching::currentRounds(), KeyStretching::TestRounds);
        ProgramFolder folder;
        {
            const KeyStretching::ProductRounds productRounds;
            QVERIFY(KeyStretching::currentRounds() > KeyStretching::TestRounds);
            folder.makeDatabase();
            Database db;
            db.open(folder.databasePath(), Password);
            QCOMPARE(count(db, "BLOCK"), 0);
        }
        QCOMPARE(KeyStretching::currentRounds(), KeyStretching::TestRounds);
        Database db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(folder.databasePath(), Password));
    }

    // The password is stretched once for the file's salt and handed to the
    // engine raw; the file stays what the engine makes of the password, so
    // any SQLCipher program opens it with the password alone.
    void aStretchedPasswordOpensAsThePasswordDoes()
    {
        const KeyStretching::ProductRounds productRounds;
        ProgramFolder folder;
        folder.makeDatabase();
        const DatabaseKey key = DatabaseKey::passphrase(Password);
        const QByteArray text = bytesOf(key.keyTextFor(folder.databasePath()));
        QVERIFY(text.startsWith("x'") && text.endsWith('\''));
        QCOMPARE(text.size(), 3 + 2 * qsizetype(DatabaseKey::RawKeySize));
        QVERIFY(!text.contains(Password.toUtf8()));
        {
            Database db;
            db.open(folder.databasePath(), key);
            db.exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('A', 1)"));
        }
        QCOMPARE(groupsReadByTheLibrary(folder.databasePath(), Password.toUtf8()), 1);
        QCOMPARE(groupsReadByTheLibrary(folder.databasePath(), text), 1);
        // Without a file to take the salt from, the password goes as it is.
        QCOMPARE(bytesOf(key.keyTextFor(folder.file(QStringLiteral("none.ABS")))), Password.toUtf8());
    }

    // Every book has a salt of its own: a key stretched for one never opens
    // another, and a wrong password stays wrong however often it is tried.
    void eachFileAndPasswordGetsItsOwnStretch()
    {
        ProgramFolder first;
        first.makeDatabase();
        ProgramFolder second;
        second.makeDatabase();
        second.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('B', 1)"));
        const DatabaseKey key = DatabaseKey::passphrase(Password);
        QVERIFY(bytesOf(key.keyTextFor(first.databasePath())) != bytesOf(key.keyTextFor(second.databasePath())));
        for (int round = 0; round < 2; ++round) {
            Database a;
            a.open(first.databasePath(), key);
            QCOMPARE(count(a, "Gruppa"), 0);
            Database b;
            b.open(second.databasePath(), key);
            QCOMPARE(count(b, "Gruppa"), 1);
            Database wrong;
            try {
                wrong.open(first.databasePath(), DatabaseKey::passphrase(Password + QLatin1Char('x')));
                QFAIL("a wrong password opened the file");
            } catch (const DatabaseError& error) {
                QCOMPARE(error.kind(), DatabaseError::Kind::Unreadable);
            }
        }
    }

    // The window and the list's reading thread open the book at the same
    // time: one stretches, the other waits for it, and both get in.
    void connectionsOpenedTogetherAllGetIn()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        ProgramFolder other;
        other.makeDatabase();
        std::atomic<int> opened = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            const QString path = i % 2 ? folder.databasePath() : other.databasePath();
            threads.emplace_back([path, &opened] {
                try {
                    Database db;
                    db.open(path, DatabaseKey::passphrase(Password), Database::Access::ReadOnly);
                    if (count(db, "Gruppa") == 0)
                        ++opened;
                } catch (const DatabaseError&) {
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(opened.load(), 8);
    }

    // Each case leaves a Kelmora.ABS that must not open, be repaired or be
    // turned into a new database; the file keeps its bytes and its time.
    void anUnreadableFileIsRefusedAndLeftAsItWas_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << QString() << QStringLiteral("wrongwrongwrongwrongwrong");
        QTest::newRow("empty file") << QStringLiteral("empty") << Password;
        QTest::newRow("first half of a real file") << QStringLiteral("half") << Password;
        QTest::newRow("not a database") << QStringLiteral("garbage") << Password;
    }
    void anUnreadableFileIsRefusedAndLeftAsItWas()
    {
        QFETCH(QString, damage);
        QFETCH(QString, password);
        ProgramFolder folder;
        folder.makeDatabase();
        folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('A', 1)"));
        damageDatabase(folder.databasePath(), damage);
        const QByteArray before = fileHash(folder.databasePath());
        const QDateTime modified = QFileInfo(folder.databasePath()).lastModified();

        Database db;
        try {
            db.open(folder.databasePath(), password);
            QFAIL("the file opened");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.kind(), DatabaseError::Kind::Unreadable);
            QVERIFY(error.text().contains(QStringLiteral("Kelmora.ABS")));
        }
        QVERIFY(!db.isOpen());
        QCOMPARE(fileHash(folder.databasePath()), before);
        QCOMPARE(QFileInfo(folder.databasePath()).lastModified(), modified);
    }

    // A change cut off before it wrote to the file leaves the engine's journal
    // with a blank header: the engine ignores it, and the next opening removes
    // it. A journal that another connection is still writing stays.
    void aColdJournalIsRemovedAndAWritersJournalStays()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString journal = folder.databasePath() + QStringLiteral("-journal");
        Database writer;
        writer.open(folder.databasePath(), Password);
        writer.exec(QStringLiteral("BEGIN"));
        writer.exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('CUT', 1)"));
        QVERIFY(QFile::exists(journal));

        // What a kill at this moment leaves: the file as it was and the journal.
        ProgramFolder killed;
        QVERIFY(QFile::copy(folder.databasePath(), killed.databasePath()));
        QVERIFY(QFile::copy(journal, killed.databasePath() + QStringLiteral("-journal")));

        Database reader;
        reader.open(folder.databasePath(), Password);
        QVERIFY(QFile::exists(journal));
        writer.exec(QStringLiteral("COMMIT"));
        QCOMPARE(count(reader, "Gruppa"), 1);

        Database reopened;
        reopened.open(killed.databasePath(), Password);
        QVERIFY(!QFile::exists(killed.databasePath() + QStringLiteral("-journal")));
        QCOMPARE(count(reopened, "Gruppa"), 0);
        Statement integrity = reopened.prepare(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(integrity.next());
        QCOMPARE(integrity.textAt(0), QStringLiteral("ok"));
    }

    void aMissingFileIsNeverCreated()
    {
        ProgramFolder folder;
        Database db;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(folder.databasePath(), Password));
        QVERIFY(!QFile::exists(folder.databasePath()));
    }

    // A name that is no file is told apart from a missing file: what it is,
    // with the path. Nothing is made or changed in its place.
    void aNameThatIsNoFileSaysWhatItNames_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<Database::FileKind>("kind");
        QTest::newRow("nothing") << QStringLiteral("nothing") << Database::FileKind::Missing;
        QTest::newRow("a folder") << QStringLiteral("folder") << Database::FileKind::Folder;
        QTest::newRow("a link to a folder") << QStringLiteral("link to folder") << Database::FileKind::Folder;
        QTest::newRow("a link to itself") << QStringLiteral("loop") << Database::FileKind::Unresolvable;
        QTest::newRow("a link that leads nowhere") << QStringLiteral("dangling") << Database::FileKind::Unresolvable;
        QTest::newRow("a pipe") << QStringLiteral("pipe") << Database::FileKind::Other;
    }
    void aNameThatIsNoFileSaysWhatItNames()
    {
        QFETCH(QString, made);
        QFETCH(Database::FileKind, kind);
        ProgramFolder folder;
        const QString path = folder.databasePath();
        if (made == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (made == QLatin1String("link to folder"))
            QVERIFY(QDir().mkdir(folder.file(QStringLiteral("inside"))) &&
                    QFile::link(folder.file(QStringLiteral("inside")), path));
        else if (made == QLatin1String("loop"))
            QVERIFY(QFile::link(path, path));
        else if (made == QLatin1String("dangling"))
            QVERIFY(QFile::link(folder.file(QStringLiteral("gone")), path));
        else if (made == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QCOMPARE(Database::fileKindOf(path), kind);

        Database db;
        try {
            db.open(path, Password);
            QFAIL("a name that is no file opened");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.kind(), DatabaseError::Kind::NotAFile);
            QVERIFY2(error.text().contains(QDir::toNativeSeparators(path)), qPrintable(error.text()));
            QCOMPARE(error.text().contains(QStringLiteral("not found")), kind == Database::FileKind::Missing);
        }
        QCOMPARE(Database::fileKindOf(path), kind);
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("gone"))));
    }

    // The engine refuses an empty key with "not an error"; the text says what it is.
    void anEmptyPasswordIsRefusedInWords()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QByteArray before = fileHash(folder.databasePath());
        Database db;
        try {
            db.open(folder.databasePath(), QString());
            QFAIL("an empty password opened the database");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains(QStringLiteral("password is empty")), qPrintable(error.text()));
        }
        QCOMPARE(fileHash(folder.databasePath()), before);
    }

    // The schema's AUTOINCREMENT: an id is never 0 and never given twice.
    void groupIdsStartAtOneAndAreNeverReused()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        GroupStore groups(db);
        QCOMPARE(groups.create(QStringLiteral("ПОЧТА"), 3), 1);
        groups.remove(1);
        QCOMPARE(groups.create(QStringLiteral("X"), 0), 2);
        QCOMPARE(groups.IDGlavGruppa(QStringLiteral("X")), 2);
    }

    // The wrapper's own behaviour, on a table of the test's own.
    void readingByNameCoversTextIntegerNullAndBlob()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        db.exec(QStringLiteral("CREATE TABLE Sample (Name TEXT, Surname TEXT, Photo BLOB)"));
        const QByteArray jpeg("\xFF\xD8\xFF\x00\x01", 5);
        db.prepare(QStringLiteral("INSERT INTO Sample (Name, Photo) VALUES (:NAM, :PH)"))
            .bind("NAM", QStringLiteral("Ann"))
            .bind("PH", jpeg)
            .run();
        Statement read = db.prepare(QStringLiteral("select * from Sample"));
        QVERIFY(read.next());
        QCOMPARE(read.text("name"), QStringLiteral("Ann")); // columns by name without regard to case
        QCOMPARE(read.blob("Photo"), jpeg);
        QVERIFY(read.isNull("Surname"));
        QCOMPARE(read.text("Surname"), QString());
        QCOMPARE(read.integer("Surname"), 0);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, read.text("NoSuchColumn"));
        QVERIFY(!read.next());

        db.prepare(QStringLiteral("UPDATE Sample SET Photo = :PH")).bindNull("PH").run();
        Statement cleared = db.prepare(QStringLiteral("select * from Sample"));
        QVERIFY(cleared.next());
        QVERIFY(cleared.isNull("Photo"));
        QCOMPARE(cleared.blob("Photo"), QByteArray());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.prepare(QStringLiteral("select * from Sample")).bindNull("NOPE"));
    }

    void aStatementRunsAgainAfterAReset()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        db.exec(QStringLiteral("CREATE TABLE Sample (Name TEXT)"));
        Statement insert = db.prepare(QStringLiteral("INSERT INTO Sample (Name) VALUES (:N)"));
        for (const char* name : {"A", "B", "C"}) {
            insert.bind("N", QLatin1String(name)).run();
            QCOMPARE(db.lastInsertId(), qint64(name[0] - 'A' + 1));
            insert.reset();
        }
        QCOMPARE(count(db, "Sample"), 3);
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

    void aSecondStatementIsRefusedRatherThanDropped()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        db.exec(QStringLiteral("CREATE TABLE Sample (Name TEXT);  \n"));
        try {
            db.exec(QStringLiteral("INSERT INTO Sample VALUES ('a'); DELETE FROM Gruppa"));
            QFAIL("no error");
        } catch (const DatabaseError& error) {
            QVERIFY(error.text().contains(QStringLiteral("DELETE FROM Gruppa")));
        }
        QCOMPARE(count(db, "Sample"), 0);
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

    void anOlderFileGainsTheSchemasIndexes()
    {
        const QByteArray schema = schemaSql();
        QStringList expected;
        QByteArray withoutIndexes;
        for (const QByteArray& line : schema.split('\n')) {
            if (line.startsWith("CREATE INDEX "))
                expected << QString::fromLatin1(line.split(' ')[2]);
            else
                withoutIndexes += line + '\n';
        }
        QVERIFY(expected.size() >= 8);
        ProgramFolder folder;
        folder.makeDatabase([&](const QByteArray&) { return withoutIndexes; });
        Database db;
        db.open(folder.databasePath(), Password);
        const auto indexes = [&] {
            QStringList names;
            Statement s = db.prepare(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
            while (s.next())
                names << s.textAt(0);
            return names;
        };
        QCOMPARE(indexes(), QStringList());
        QVERIFY(DatabaseMaintenance::addMissingIndexes(db));
        expected.sort();
        QCOMPARE(indexes(), expected);
        QVERIFY(DatabaseMaintenance::addMissingIndexes(db)); // nothing left to add
    }

    void theNarrowIndexesOfThePreviousVersionGiveWayToTheWideOne()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Database db;
        db.open(folder.databasePath(), Password);
        db.exec(QStringLiteral("DROP INDEX Pass_Gruppa_Akkaunt"));
        db.exec(QStringLiteral("CREATE INDEX Pass_Svyz_Gruppa ON Pass (Svyz_Gruppa)"));
        db.exec(QStringLiteral("CREATE INDEX Pass_Akkaunt ON Pass (Akkaunt)"));
        db.exec(QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'mail')"));
        const auto passIndexes = [&] {
            QStringList names;
            Statement s = db.prepare(QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Pass' ORDER BY name"));
            while (s.next())
                names << s.textAt(0);
            return names;
        };
        QVERIFY(DatabaseMaintenance::addMissingIndexes(db));
        QCOMPARE(passIndexes(), QStringList{QStringLiteral("Pass_Gruppa_Akkaunt")});
        Statement check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.next());
        QCOMPARE(check.textAt(0), QStringLiteral("ok"));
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
