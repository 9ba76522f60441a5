/*
 * Starts THome over a book damaged on purpose and checks the boxes shown through fake dialogs, the
 * bytes left in the book file and the files beside it. fillAndArchive fills the book and writes
 * one archive whose time is set ten minutes back. damageAt then overwrites twenty bytes of the
 * book, or of the archive, and a queued Yes or No answers the restore offer. A declined offer, or
 * no sound archive, must leave the damaged book byte for byte as it was. An accepted offer keeps
 * the damaged file under a .bad name and reconnects to the restored book. Two more tests check
 * that a wrong database password and a missing password side file each get their own text instead
 * of the damage one.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/BookMessages.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The trailing slash lets archive names be appended directly.
QString backupFolder(const ProgramFolder& folder)
{
    return folder.file(QStringLiteral("BACKUP_PASS/"));
}

// A book with one group and many entries with long comments, archived as
// it stands; the entries' accounts start with `account`.
void fillAndArchive(const ProgramFolder& folder, const QString& account)
{
    folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('Mail', 1)"));
    // 1500 rows, each comment being hex of 100 random bytes, 200 characters, make the file large
    // enough that a point at 0.6 of its size falls among the comments' pages.
    folder.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                              "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                              "SELECT 1, '%1' || i, 'login', 'pw', hex(randomblob(100)) FROM n")
                   .arg(account));
    QVERIFY(QDir().mkpath(backupFolder(folder)));
    const QString archive = backupFolder(folder) + QStringLiteral("BACKUP_8_0_0.zip");
    // writeArchive reports success with an empty string.
    QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(), archive).isEmpty());
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
}

// Twenty bytes changed at `share` of the file: in the middle among the
// comments' pages, which the entry list never reads, or in the first page.
void damageAt(const QString& path, double share)
{
    QByteArray bytes = fileBytes(path);
    // Same-size replacement at share × size + 30. For a 1,000,000-byte file and share 0.6, bytes
    // 600,030 to 600,049 become 'X'; share 0.0 hits bytes 30 to 49, inside the first page.
    bytes.replace(qsizetype(double(bytes.size()) * share) + 30, 20, QByteArray(20, 'X'));
    writeFileBytes(path, bytes);
}

QString firstAccount(const QString& book)
{
    Database db;
    // Read-only access, so checking which copy is in place never writes to the book.
    db.open(book, DatabaseKey::passphrase(databasePassword()), Database::Access::ReadOnly);
    Statement first = db.prepare(QStringLiteral("SELECT Akkaunt FROM Pass ORDER BY ID_Pass LIMIT 1"));
    // An empty string when Pass has no rows.
    return first.next() ? first.text("Akkaunt") : QString();
}

QString damagedText(int language, const ProgramFolder& folder)
{
    // The engine's own account of the damage follows the last placeholder.
    return message(language, BookMessages::DamagedBook)
        .arg(QDir::toNativeSeparators(folder.databasePath()), QString())
        .trimmed();
}

} // namespace

// A book damaged inside its data is found at the start, never written to,
// named in the interface language, and the newest sound backup is offered.
class TestDamagedBook final : public QObject
{
    Q_OBJECT

private slots:
    void aDamagedBookIsNamedAndLeftAsItWasWhenTheOfferIsDeclined_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("where");
        QTest::newRow("inside the data, Russian") << 0 << 0.6;
        QTest::newRow("inside the data, English") << 1 << 0.6;
        // Language 2 runs only with damage in the first page.
        QTest::newRow("first page, German") << 2 << 0.0;
    }
    void aDamagedBookIsNamedAndLeftAsItWasWhenTheOfferIsDeclined()
    {
        QFETCH(int, language);
        QFETCH(double, where);
        ProgramFolder folder;
        folder.makeDatabase();
        fillAndArchive(folder, QStringLiteral("acc"));
        // Stored before the damage and before the start, so the box comes in this language.
        QVERIFY(Settings(folder.path()).setValue(Keys::Language, language).ok());
        damageAt(folder.databasePath(), where);
        const QByteArray damaged = fileBytes(folder.databasePath());

        // The single queued answer declines the offer.
        folder.dialogs.answers.push_back(Dialogs::Answer::No);
        THome home(folder.context());
        home.show();
        QTRY_VERIFY(home.hasEnded());
        QCOMPARE(folder.dialogs.shown.size(), 1);
        const QString box = folder.dialogs.shown[0].text;
        QVERIFY2(box.startsWith(damagedText(language, folder)), qPrintable(box));
        QVERIFY2(box.contains(QDir::toNativeSeparators(backupFolder(folder) + QStringLiteral("BACKUP_8_0_0.zip"))),
                 qPrintable(box));
        // The book is byte for byte as damaged, and no .restoring or .bad file exists, so nothing
        // was written beside it.
        QCOMPARE(fileBytes(folder.databasePath()), damaged);
        QVERIFY(!QFile::exists(folder.databasePath() + QStringLiteral(".restoring")));
        QVERIFY(!QFile::exists(folder.databasePath() + QStringLiteral(".bad")));
    }

    void anAcceptedOfferPutsTheBackupInPlaceAndKeepsTheDamagedFile_data()
    {
        QTest::addColumn<double>("where");
        QTest::newRow("inside the data") << 0.6;
        QTest::newRow("first page") << 0.0;
    }
    void anAcceptedOfferPutsTheBackupInPlaceAndKeepsTheDamagedFile()
    {
        QFETCH(double, where);
        ProgramFolder folder;
        folder.makeDatabase();
        fillAndArchive(folder, QStringLiteral("archived"));
        // After the archive every account becomes 'later' + id. 'archived1' found below proves the
        // archive's copy replaced the book, not a repaired one.
        folder.sql(QStringLiteral("UPDATE Pass SET Akkaunt = 'later' || ID_Pass"));
        damageAt(folder.databasePath(), where);
        const QByteArray damaged = fileBytes(folder.databasePath());

        folder.dialogs.answers.push_back(Dialogs::Answer::Yes);
        THome home(folder.context());
        home.show();
        // Waits for both boxes: the warning that offers the archive, then the information that it
        // was restored.
        QTRY_COMPARE(folder.dialogs.shown.size(), 2);
        QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Warning);
        QCOMPARE(folder.dialogs.shown[1].kind, Dialogs::Kind::Information);
        const QString kept = folder.databasePath() + QStringLiteral(".bad");
        QCOMPARE(folder.dialogs.shown[1].text,
                 message(0, BookMessages::Restored)
                     .arg(QDir::toNativeSeparators(backupFolder(folder) + QStringLiteral("BACKUP_8_0_0.zip")),
                          QDir::toNativeSeparators(kept)));
        // The damaged file is kept unchanged under the .bad name.
        QCOMPARE(fileBytes(kept), damaged);
        QVERIFY(home.connection().isConnected());
        QVERIFY(home.connection().db().firstDamage().isEmpty());
        QCOMPARE(firstAccount(folder.databasePath()), QStringLiteral("archived1"));
        QVERIFY(!home.hasEnded());
        home.close();
    }

    void withoutASoundBackupTheProgramEndsAndTheFileIsKept()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        fillAndArchive(folder, QStringLiteral("acc"));
        // The only archive is damaged as well, so there is nothing sound to offer.
        damageAt(backupFolder(folder) + QStringLiteral("BACKUP_8_0_0.zip"), 0.5);
        damageAt(folder.databasePath(), 0.6);
        const QByteArray damaged = fileBytes(folder.databasePath());

        THome home(folder.context());
        home.show();
        QTRY_VERIFY(home.hasEnded());
        QCOMPARE(folder.dialogs.shown.size(), 1);
        // An error with no offer, so no answer needs queuing and the program ends.
        QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Error);
        QVERIFY(folder.dialogs.shown[0].text.startsWith(damagedText(0, folder)));
        QVERIFY(folder.dialogs.shown[0].text.endsWith(
            message(0, BookMessages::NoSoundBackup).arg(QDir::toNativeSeparators(backupFolder(folder)))));
        QCOMPARE(fileBytes(folder.databasePath()), damaged);
    }

    // A wrong database password is not mistaken for damage: its backups do
    // not open under it either.
    void aWrongKeyIsNotTakenForDamage()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        fillAndArchive(folder, QStringLiteral("acc"));
        // The stored password no longer opens the book, nor the archive made under the real one.
        QVERIFY(Settings(folder.path()).setValue(Keys::DatabasePassword, QStringLiteral("notTheRightOne")).ok());
        THome home(folder.context());
        home.show();
        // A single box with text 339 and the book's path, and no restore offer.
        QCOMPARE(folder.dialogs.shown.size(), 1);
        QCOMPARE(folder.dialogs.shown[0].text, message(0, 339).arg(QDir::toNativeSeparators(folder.databasePath())));
        home.close();
    }

    // A book under a program password whose side file is gone: the box says
    // that the file is missing and that the archives carry it.
    void aMissingSideFileIsToldAsSuch()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        const QString side = folder.file(QLatin1String(PasswordSideFile::FileName));
        {
            DatabaseConnection connection;
            connection.bind(folder.databasePath(), databasePassword());
            ProgramPassword password(connection, side, databasePassword(), KdfParams::minimal());
            QCOMPARE(password.start(), ProgramPassword::Start::Open);
            password.set(QStringLiteral("Пароль 7!"), std::nullopt);
        }
        QVERIFY(QDir().mkpath(backupFolder(folder)));
        // The side file's bytes go into the archive before the side file is removed below.
        QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(),
                                             backupFolder(folder) + QStringLiteral("BACKUP_8_0_0.zip"), fileBytes(side))
                    .isEmpty());
        QVERIFY(QFile::remove(side));
        const QByteArray book = fileBytes(folder.databasePath());

        THome home(folder.context());
        home.show();
        QCOMPARE(folder.dialogs.shown.size(), 1);
        QCOMPARE(folder.dialogs.shown[0].text,
                 message(0, BookMessages::MissingSideFile).arg(QDir::toNativeSeparators(side)));
        // The book is left untouched while its side file is missing.
        QCOMPARE(fileBytes(folder.databasePath()), book);
        home.close();
    }
};

QTEST_MAIN(TestDamagedBook)
#include "tst_damagedbook.moc"
