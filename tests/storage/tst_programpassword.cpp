// The program password and the database key it guards, without windows.

#include "OwnerPermissions.h"
#include "TestSupport.h"
#include "core/PrivateFiles.h"
#include "core/SettingsKeys.h"
#include "storage/BlockStore.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether the file opens with the key the side file and `password` give.
bool opensWithDerivedKey(const QString& path, const QString& sidePath, const QString& password)
{
    const std::optional<PasswordSideFile> side = PasswordSideFile::read(sidePath);
    // A missing or unparsable side file gives false before any key is derived; otherwise its salt
    // and parameters turn the password into the raw key tried on the file.
    return side && opensWith(path, DatabaseKey::raw(KeyDerivation::deriveKey(password, side->salt, side->params)));
}

// 3000 entries: a file of about a megabyte, so that a re-key takes a while.
void fillBook(const QString& path)
{
    Database db;
    db.open(path, databasePassword());
    // One transaction around all 3000 inserts, so each row is not committed on its own.
    db.exec(QStringLiteral("BEGIN"));
    db.exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('g', 0)"));
    // Every row goes to group 1, the group inserted just above, with a 200-character comment to
    // make the file large.
    for (int i = 0; i < 3000; ++i)
        db.prepare(QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                                  "VALUES (1, :A, 'login', 'password', :C)"))
            .bind("A", QStringLiteral("account %1").arg(i))
            .bind("C", QString(200, QLatin1Char('c')))
            .run();
    db.exec(QStringLiteral("COMMIT"));
}

// A program folder with its database, connection and password object.
struct Fixture
{
    // Members are built in this order and destroyed in reverse, so the password object goes before
    // the connection it holds, and the folder outlives both.
    ProgramFolder folder;
    DatabaseConnection connection;
    std::unique_ptr<ProgramPassword> password;

    Fixture()
    {
        folder.makeDatabase();
        connection.bind(folder.databasePath(), databasePassword());
        // restart() builds its object with the same KdfParams::minimal(), so keys derived before
        // and after a restart agree.
        password = std::make_unique<ProgramPassword>(connection, sidePath(), databasePassword(), KdfParams::minimal());
    }
    QString sidePath() const { return folder.file(QString::fromLatin1(PasswordSideFile::FileName)); }
    // A fresh start of the program on the same folder.
    ProgramPassword::Start restart()
    {
        // Closing first lets the new object begin from a disconnected connection, as a fresh
        // program run would.
        connection.close();
        password = std::make_unique<ProgramPassword>(connection, sidePath(), databasePassword(), KdfParams::minimal());
        return password->start();
    }
    // Both read the BLOCK table through the current connection, so they need it connected.
    QString verifier() const { return BlockStore(connection.db()).programPassword(); }
    QString hintColumn() const { return BlockStore(connection.db()).passwordHint(); }
};

} // namespace

class TestProgramPassword final : public QObject
{
    Q_OBJECT
private slots:
    void theSideFileRoundTrips()
    {
        // The hint holds a quote, a newline and a leading space, all of which must survive the
        // line-based format intact.
        const PasswordSideFile file{KeyDerivation::newSalt(), KdfParams::standard(),
                                    QStringLiteral("кот \"Мурзик\"\n 2")};
        const std::optional<PasswordSideFile> back = PasswordSideFile::parse(file.serialize());
        QVERIFY(back);
        QCOMPARE(back->salt, file.salt);
        QVERIFY(back->params == file.params);
        QCOMPARE(back->hint, file.hint);
        QVERIFY(file.serialize().startsWith("KELMORA-PROGRAM-PASSWORD 1\n"));
    }

    void theSideFileReadsOnlyWholeSaneFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The accepted sample: a versioned header, the derivation name, passes, memory, a 16-byte
        // salt as 32 hex digits and the hint in base64, each line ending in LF.
        const QByteArray good = "KELMORA-PROGRAM-PASSWORD 1\nkdf argon2id13\nops 3\nmem 268435456\n"
                                "salt 00112233445566778899aabbccddeeff\nhint aGludA==\n";
        QVERIFY(PasswordSideFile::parse(good));
        // A bounded step above the standard still reads.
        QVERIFY(PasswordSideFile::parse(
            QByteArray(good).replace("ops 3", "ops 6").replace("mem 268435456", "mem 536870912")));
        // Each row copies the accepted sample and changes one substring, so a refusal can be
        // traced to that one change.
        const auto with = [&](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
        QTest::newRow("newer version") << with("PASSWORD 1", "PASSWORD 2");
        QTest::newRow("another format") << with("KELMORA-PROGRAM-PASSWORD", "KELMORA-LOG");
        QTest::newRow("another derivation") << with("argon2id13", "scrypt");
        QTest::newRow("a line missing") << with("ops 3\n", "");
        QTest::newRow("a line twice") << with("ops 3\n", "ops 3\nops 3\n");
        QTest::newRow("an unknown line") << with("ops 3\n", "ops 3\nkey 1\n");
        // Turns 32 hex digits into 30, one byte short.
        QTest::newRow("salt too short") << with("eeff\n", "ee\n");
        QTest::newRow("salt not hex") << with("00112233", "0011zz33");
        QTest::newRow("no passes") << with("ops 3", "ops 0");
        // The value is still a number, but only plain digits are accepted.
        QTest::newRow("passes with a sign") << with("ops 3", "ops +3");
        QTest::newRow("a terabyte of memory") << with("mem 268435456", "mem 1099511627776");
        // Far beyond what this program writes: the unlock would take minutes.
        QTest::newRow("64 passes") << with("ops 3", "ops 64");
        // Together with the accepted step above, these fix the limits between 6 and 7 passes and
        // between twice and four times the sample's memory.
        QTest::newRow("a gibibyte of memory") << with("mem 268435456", "mem 1073741824");
        QTest::newRow("one pass too many") << with("ops 3", "ops 7");
        // Same value as the sample, yet refused, so the parser accepts only the exact digits.
        QTest::newRow("memory with a leading zero") << with("mem 268435456", "mem 0268435456");
        QTest::newRow("hint not base64") << with("aGludA==", "a*b");
        QTest::newRow("hint not UTF-8") << with("aGludA==", "/w==");
        // Line ends other than LF alone are refused.
        QTest::newRow("CR LF endings") << QByteArray(good).replace("\n", "\r\n");
        QTest::newRow("cut short") << good.left(good.size() - 5);
        QTest::newRow("empty") << QByteArray();
        // The parser has a size limit below the sample plus 5000 bytes.
        QTest::newRow("too long") << good + QByteArray(5000, '#');
    }
    void theSideFileReadsOnlyWholeSaneFiles()
    {
        QFETCH(QByteArray, bytes);
        // Every row must be refused: parse() returns an empty optional.
        QVERIFY(!PasswordSideFile::parse(bytes));
    }

    void noPasswordStartsOpenUnderTheDatabasePassword()
    {
        Fixture f;
        QCOMPARE(f.password->start(), ProgramPassword::Start::Open);
        QVERIFY(f.connection.isConnected());
        QVERIFY(!f.password->isSet());
        // Starting without a program password creates no side file.
        QVERIFY(!QFile::exists(f.sidePath()));
    }

    void settingRekeysTheDatabaseWithTheDerivedKey_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<std::optional<QString>>("hint");
        QTest::newRow("with a hint") << QStringLiteral("Zq8 kelmora!") << std::optional<QString>(QStringLiteral("кот"));
        QTest::newRow("without a hint") << QStringLiteral("пароль") << std::optional<QString>();
    }
    void settingRekeysTheDatabaseWithTheDerivedKey()
    {
        QFETCH(QString, password);
        QFETCH(std::optional<QString>, hint);
        Fixture f;
        // A BLOCK row with a NULL verifier and an old hint: with no hint given, set() is expected
        // to keep 'old hint'.
        f.folder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS, PODSKAZ) VALUES (NULL, 'old hint')"));
        QCOMPARE(f.password->start(), ProgramPassword::Start::Open);

        f.password->set(password, hint);
        QVERIFY(f.password->isSet());
        QVERIFY(f.connection.isConnected());
        // The stored value has the verifier format and does not hold the password as plain text.
        QVERIFY(KeyDerivation::isVerifier(f.verifier()));
        QVERIFY(!f.verifier().contains(password));
        QCOMPARE(f.hintColumn(), hint.value_or(QStringLiteral("old hint")));
        QCOMPARE(f.password->hint(), hint.value_or(QStringLiteral("old hint")));

        // After set() the file opens only with the key from the side file's salt and this exact
        // password.
        QVERIFY(!opensWithDatabasePassword(f.folder.databasePath()));
        QVERIFY(opensWithDerivedKey(f.folder.databasePath(), f.sidePath(), password));
        QVERIFY(!opensWithDerivedKey(f.folder.databasePath(), f.sidePath(), password + QLatin1Char('x')));

        // The next start is locked and shows the hint from the side file.
        QCOMPARE(f.restart(), ProgramPassword::Start::Locked);
        // A locked start leaves the connection closed, and a wrong unlock keeps it so.
        QVERIFY(!f.connection.isConnected());
        QCOMPARE(f.password->hint(), hint.value_or(QStringLiteral("old hint")));
        QVERIFY(!f.password->unlock(password.toUpper() + QLatin1Char('1')).ok);
        QVERIFY(!f.connection.isConnected());
        const ProgramPassword::Unlocked unlocked = f.password->unlock(password);
        QVERIFY(unlocked.ok);
        QCOMPARE(unlocked.conversionError, QString());
        QVERIFY(f.connection.isConnected());
        // After unlock the connection uses the derived raw key rather than the database
        // passphrase.
        QVERIFY(f.connection.usesRawKey());
        QVERIFY(f.password->matches(password));
        // An empty string does not match a set password.
        QVERIFY(!f.password->matches(QString()));
    }

    void removalBringsBackTheDatabasePassword()
    {
        Fixture f;
        QCOMPARE(f.password->start(), ProgramPassword::Start::Open);
        f.password->set(QStringLiteral("secret"), QStringLiteral("hint"));
        f.password->remove();

        QVERIFY(!f.password->isSet());
        QVERIFY(!QFile::exists(f.sidePath()));
        QVERIFY(f.connection.isConnected());
        QVERIFY(!f.connection.usesRawKey());
        QCOMPARE(f.verifier(), QString());
        Statement row =
            f.connection.db().prepare(QStringLiteral("SELECT BLOCK_PASS IS NULL AS gone, PODSKAZ FROM BLOCK"));
        QVERIFY(row.next());
        QCOMPARE(row.integer("gone"), 1);
        QCOMPARE(row.text("PODSKAZ"), QString());
        // The database is back under the database password, so the next start is open.
        QVERIFY(opensWithDatabasePassword(f.folder.databasePath()));
        QCOMPARE(f.restart(), ProgramPassword::Start::Open);
    }

    void aPlainPasswordOfTheOlderProgramIsConvertedAtTheFirstUnlock()
    {
        Fixture f;
        // A plain-text password in BLOCK_PASS: start() is locked even though the file still opens
        // with the database password.
        f.folder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS, PODSKAZ) VALUES ('секрет', 'cat')"));
        QCOMPARE(f.password->start(), ProgramPassword::Start::Locked);
        QCOMPARE(f.password->hint(), QStringLiteral("cat"));
        QVERIFY(!f.connection.isConnected());
        // The plain-text comparison is case-sensitive.
        QVERIFY(!f.password->unlock(QStringLiteral("СЕКРЕТ")).ok);

        // The right password unlocks and also converts: a verifier replaces the text, the file is
        // re-keyed and the side file carries the hint.
        const ProgramPassword::Unlocked unlocked = f.password->unlock(QStringLiteral("секрет"));
        QVERIFY(unlocked.ok);
        QCOMPARE(unlocked.conversionError, QString());
        QVERIFY(KeyDerivation::isVerifier(f.verifier()));
        QCOMPARE(f.hintColumn(), QStringLiteral("cat"));
        QVERIFY(!opensWithDatabasePassword(f.folder.databasePath()));
        QVERIFY(opensWithDerivedKey(f.folder.databasePath(), f.sidePath(), QStringLiteral("секрет")));
        QCOMPARE(PasswordSideFile::read(f.sidePath())->hint, QStringLiteral("cat"));
    }

    void aConversionThatCannotWriteItsFileStillUnlocks()
    {
        Fixture f;
        f.folder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS) VALUES ('secret')"));
        QCOMPARE(f.password->start(), ProgramPassword::Start::Locked);
        // A folder at the side file's path makes writing it fail.
        QVERIFY(QDir().mkdir(f.sidePath())); // a folder where the side file goes
        const ProgramPassword::Unlocked unlocked = f.password->unlock(QStringLiteral("secret"));
        QVERIFY(unlocked.ok);
        // The unlock still succeeds; the failed conversion is only reported.
        QVERIFY(!unlocked.conversionError.isEmpty());
        QVERIFY(f.connection.isConnected());
        QCOMPARE(f.verifier(), QStringLiteral("secret")); // nothing half-done
        // The plain verifier and the database password both remain, so the conversion either
        // finishes or changes nothing.
        QVERIFY(opensWithDatabasePassword(f.folder.databasePath()));
    }

    void aSettingThatCannotWriteItsFileChangesNothing()
    {
        Fixture f;
        QCOMPARE(f.password->start(), ProgramPassword::Start::Open);
        // The side file cannot be written, so set() throws before storing a verifier or re-keying.
        QVERIFY(QDir().mkdir(f.sidePath()));
        QVERIFY_THROWS_EXCEPTION(ProtectionFileError, f.password->set(QStringLiteral("secret"), std::nullopt));
        QVERIFY(!f.password->isSet());
        QCOMPARE(f.verifier(), QString());
        QVERIFY(opensWithDatabasePassword(f.folder.databasePath()));
    }

    // Beside a database without a program password the side file is not
    // needed. A whole one is a leftover and goes; a damaged one is set aside,
    // never deleted, and start() says where it went.
    void aDamagedSideFileOfAnOpenDatabaseIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A well-formed file with an empty hint, from which the damaged rows are made.
        const QByteArray good = PasswordSideFile{KeyDerivation::newSalt(), KdfParams::minimal(), {}}.serialize();
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("newer version") << QByteArray(good).replace("PASSWORD 1", "PASSWORD 2");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not text") << QByteArray("\x00\xFF\xFE\x01", 4);
    }
    void aDamagedSideFileOfAnOpenDatabaseIsSetAside()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        {
            QFile side(f.sidePath());
            QVERIFY(side.open(QIODevice::WriteOnly));
            QCOMPARE(side.write(bytes), bytes.size());
        }
        // A damaged side file beside an unprotected database does not stop the start.
        QCOMPARE(f.password->start(), ProgramPassword::Start::Open);
        QVERIFY(f.connection.isConnected());
        QVERIFY(!QFile::exists(f.sidePath()));
        const std::optional<ProgramPassword::DamagedSideFile>& damaged = f.password->damagedSideFile();
        QVERIFY(damaged);
        // Set aside under the same name plus ".bad", its bytes unchanged.
        QCOMPARE(damaged->setAsidePath, f.sidePath() + QStringLiteral(".bad"));
        QFile aside(damaged->setAsidePath);
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), bytes);

        // The next start finds nothing to say; a password set now writes a side file of its own.
        QCOMPARE(f.restart(), ProgramPassword::Start::Open);
        // The ".bad" file is not reported again.
        QVERIFY(!f.password->damagedSideFile());
        f.password->set(QStringLiteral("secret"), std::nullopt);
        QVERIFY(opensWithDerivedKey(f.folder.databasePath(), f.sidePath(), QStringLiteral("secret")));
    }

    // In a folder that refuses new names the damaged file cannot be moved: it
    // is kept as it is, and setting a password refuses rather than write over it.
    void aDamagedSideFileThatCannotBeMovedIsNeverWrittenOver()
    {
        Fixture f;
        {
            QFile side(f.sidePath());
            QVERIFY(side.open(QIODevice::WriteOnly));
            // Only the header and the start of the next line: a damaged file.
            side.write("KELMORA-PROGRAM-PASSWORD 1\nkdf");
        }
        const QString program = f.folder.path();
        // Owner read and execute only, so no new names can be created in the folder.
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            ScopedOwnerPermissions asOwner;
            // If a file can still be created here, the case cannot be produced and the test skips.
            if (QFile(f.folder.file(QStringLiteral("probe"))).open(QIODevice::WriteOnly))
                QSKIP("the folder cannot be made read-only here");
            QCOMPARE(f.password->start(), ProgramPassword::Start::Open);
            const std::optional<ProgramPassword::DamagedSideFile>& damaged = f.password->damagedSideFile();
            QVERIFY(damaged);
            // The move failed, so there is no set-aside path, only a reason.
            QCOMPARE(damaged->setAsidePath, QString());
            QVERIFY(!damaged->reason.isEmpty());
            // set() throws rather than replace the damaged file.
            QVERIFY_THROWS_EXCEPTION(ProtectionFileError, f.password->set(QStringLiteral("secret"), std::nullopt));
            QVERIFY(!f.password->isSet());
        }
        // Restores the folder's usual mode so the file can be moved and the folder cleaned up.
        QVERIFY(QFile::setPermissions(program, PrivateFiles::FolderMode));
        QFile kept(f.sidePath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("KELMORA-PROGRAM-PASSWORD 1\nkdf"));
        // The refused set() left the database under the database password.
        QVERIFY(opensWithDatabasePassword(f.folder.databasePath()));

        // Once the folder lets it be moved, setting the password moves it first.
        f.password->set(QStringLiteral("secret"), std::nullopt);
        // The damaged file now sits at the ".bad" path, and a new side file holds the salt for the
        // password.
        QFile aside(f.sidePath() + QStringLiteral(".bad"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("KELMORA-PROGRAM-PASSWORD 1\nkdf"));
        QVERIFY(opensWithDerivedKey(f.folder.databasePath(), f.sidePath(), QStringLiteral("secret")));
    }

    // What a change cut off at each step leaves, and how the next start reads it.
    void theNextStartRepairsACutOffChange()
    {
        {
            // Setting cut off after the side file: nothing was stored.
            Fixture f;
            // A side file with no verifier in the database is a leftover, so start() removes it.
            PasswordSideFile{KeyDerivation::newSalt(), KdfParams::minimal(), QStringLiteral("h")}
                .write(f.sidePath())
                .ok();
            QCOMPARE(f.password->start(), ProgramPassword::Start::Open);
            QVERIFY(!QFile::exists(f.sidePath()));
        }
        {
            // Setting cut off after the verifier, or removal after its re-key:
            // the password opens it and finishes the setting.
            Fixture f;
            // A verifier for "pw" while the file is still under the database password, with a side
            // file of its own fresh salt.
            const QString verifier = KeyDerivation::hashPassword(QStringLiteral("pw"), KdfParams::minimal());
            f.folder.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS) VALUES ('%1')").arg(verifier));
            PasswordSideFile{KeyDerivation::newSalt(), KdfParams::minimal(), {}}.write(f.sidePath()).ok();
            QCOMPARE(f.password->start(), ProgramPassword::Start::Locked);
            QVERIFY(!f.password->unlock(QStringLiteral("PW")).ok);
            QVERIFY(f.password->unlock(QStringLiteral("pw")).ok);
            // The unlock finished the change by re-keying with the salt from the side file as
            // found.
            QVERIFY(opensWithDerivedKey(f.folder.databasePath(), f.sidePath(), QStringLiteral("pw")));
        }
    }

    void aLockedDatabaseNeedsItsSideFile()
    {
        Fixture f;
        QCOMPARE(f.password->start(), ProgramPassword::Start::Open);
        f.password->set(QStringLiteral("secret"), std::nullopt);

        QFile side(f.sidePath());
        // The set password's side file is replaced by two lines of it, which cannot give a key.
        QVERIFY(side.open(QIODevice::WriteOnly | QIODevice::Truncate));
        side.write("KELMORA-PROGRAM-PASSWORD 1\nkdf argon2id13\n");
        side.close();
        // For a locked database a damaged side file throws ProtectionFileError instead of being
        // set aside.
        QVERIFY_THROWS_EXCEPTION(ProtectionFileError, f.restart());

        // With no side file at all, start() throws DatabaseError of kind Unreadable.
        QVERIFY(QFile::remove(f.sidePath()));
        try {
            f.restart();
            QFAIL("a locked database without its side file opened");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.kind(), DatabaseError::Kind::Unreadable);
        }
    }

    // A change killed at a random moment, again and again: the database always
    // opens, with the old key or the new one, and holds every row.
    void aChangeKilledAtAnyMomentLeavesADatabaseThatOpens()
    {
        Fixture f;
        fillBook(f.folder.databasePath());
        const QString password = QStringLiteral("kill-test");
        // How long the child takes to start and one change takes, so that the
        // kills fall across several changes.
        QElapsedTimer timing;
        timing.start();
        QCOMPARE(f.restart(), ProgramPassword::Start::Open);
        // One start, then a set and a remove; half of their total counts as one change.
        const qint64 startMs = timing.restart();
        f.password->set(password, QStringLiteral("hint"));
        f.password->remove();
        // At least 1 ms, so the bounded() ranges below are never empty.
        const qint64 changeMs = std::max<qint64>(timing.elapsed() / 2, 1);
        qInfo("start %lld ms, one change %lld ms", startMs, changeMs);
        int killedProtected = 0;
        int killedOpen = 0;
        for (int round = 0; round < 60; ++round) {
            // The child runs on a copy of this process; it leaves only by SIGKILL or _exit, so it
            // never goes on into the rest of the test.
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // Sets and removes the password until killed.
                try {
                    DatabaseConnection connection;
                    connection.bind(f.folder.databasePath(), databasePassword());
                    ProgramPassword programPassword(connection, f.sidePath(), databasePassword(), KdfParams::minimal());
                    // The child starts from whatever the previous round left, unlocking first if
                    // it is protected; exit code 3 means the unlock failed.
                    if (programPassword.start() == ProgramPassword::Start::Locked &&
                        !programPassword.unlock(password).ok)
                        _exit(3);
                    for (;;) {
                        if (programPassword.isSet())
                            programPassword.remove();
                        else
                            programPassword.set(password, QStringLiteral("hint"));
                    }
                } catch (...) {
                    // _exit skips destructors and exit handlers, so the child does not tear down
                    // the parent's folder copy.
                    _exit(2);
                }
            }
            // For example, start 40 ms and change 100 ms give a sleep of 40 to 439 ms, spread over
            // about four changes.
            QTest::qSleep(int(startMs + QRandomGenerator::global()->bounded(4 * changeMs)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            // Only a kill counts; exit codes 2 and 3 mean the child failed by itself.
            QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("the child ended with %1").arg(status)));

            // The parent's own restart must repair whatever the kill left.
            const ProgramPassword::Start start = f.restart();
            if (start == ProgramPassword::Start::Locked) {
                ++killedProtected;
                QVERIFY2(f.password->unlock(password).ok, qPrintable(QStringLiteral("round %1").arg(round)));
            } else {
                ++killedOpen;
            }
            Statement check = f.connection.db().prepare(QStringLiteral("PRAGMA integrity_check"));
            QVERIFY(check.next());
            QCOMPARE(check.textAt(0), QStringLiteral("ok"));
            Statement count = f.connection.db().prepare(QStringLiteral("SELECT count(*) FROM Pass"));
            QVERIFY(count.next());
            QCOMPARE(count.integerAt(0), 3000);
            // A password is in effect exactly when the side file exists.
            QCOMPARE(f.password->isSet(), QFile::exists(f.sidePath()));
        }
        qInfo("killed %d times with a password in effect afterwards, %d without", killedProtected, killedOpen);
    }

    // The engine's re-key alone, killed at random moments: the file always
    // opens with the old key or the new one.
    void aRekeyKilledAtAnyMomentLeavesTheOldKeyOrTheNew()
    {
        Fixture f;
        fillBook(f.folder.databasePath());
        // A raw key from a fresh salt, never written to a side file.
        const DatabaseKey derived = DatabaseKey::raw(
            KeyDerivation::deriveKey(QStringLiteral("pw"), KeyDerivation::newSalt(), KdfParams::minimal()));
        // True only if the key opens the file and all 3000 rows read; any DatabaseError gives
        // false.
        const auto opensWith = [&](const DatabaseKey& key) {
            try {
                Database db;
                db.open(f.folder.databasePath(), key);
                Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM Pass"));
                return count.next() && count.integerAt(0) == 3000;
            } catch (const DatabaseError&) {
                return false;
            }
        };
        QElapsedTimer timing;
        timing.start();
        {
            Database db;
            db.open(f.folder.databasePath(), databasePassword());
            db.rekey(derived);
            // Two re-keys leave the file under the database password again; half their time counts
            // as one.
            db.rekey(DatabaseKey::passphrase(databasePassword()));
        }
        const qint64 rekeyMs = std::max<qint64>(timing.elapsed() / 2, 1);
        int underPassword = 0;
        int underDerived = 0;
        int cutMidway = 0; // kills that left a journal of a re-key behind
        for (int round = 0; round < 40; ++round) {
            // The state left by the last round decides which key the child must open with.
            const bool startsDerived = opensWith(derived);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                try {
                    Database db;
                    if (startsDerived)
                        db.open(f.folder.databasePath(), derived);
                    else
                        db.open(f.folder.databasePath(), databasePassword());
                    // Flips to the other key on each pass, starting with the key the file is not
                    // under.
                    for (bool toDerived = !startsDerived;; toDerived = !toDerived)
                        db.rekey(toDerived ? derived.copy() : DatabaseKey::passphrase(databasePassword()));
                } catch (...) {
                    _exit(2);
                }
            }
            // Between 0 and three re-key times, so kills land at different points of a re-key.
            QTest::qSleep(int(QRandomGenerator::global()->bounded(3 * rekeyMs)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            QVERIFY(WIFSIGNALED(status));
            // A non-empty journal left behind means the kill came during a re-key.
            if (QFileInfo(f.folder.databasePath() + QStringLiteral("-journal")).size() > 0)
                ++cutMidway;
            // A hot journal left by the kill is rolled back by whichever key opens first.
            const bool derivedOpens = opensWith(derived);
            const bool passwordOpens = opensWith(DatabaseKey::passphrase(databasePassword()));
            // Exactly one of the two keys must open the file with all its rows.
            QVERIFY2(derivedOpens != passwordOpens, qPrintable(QStringLiteral("round %1").arg(round)));
            (derivedOpens ? underDerived : underPassword)++;
        }
        qInfo("one re-key takes %lld ms; killed 40 times, %d of them in the middle of a re-key: %d under the "
              "database password afterwards, %d under the derived key",
              rekeyMs, cutMidway, underPassword, underDerived);
    }
};

QTEST_GUILESS_MAIN(TestProgramPassword)
#include "tst_programpassword.moc"
