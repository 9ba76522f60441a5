// The checks of the crash harness bite: each fault a kill could leave is
// reported, and a folder without one passes.

#include "BookState.h"
#include "CrashChecks.h"
#include "TestSupport.h"

#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <zip.h>

namespace {

// A program folder with a group, an entry with its two addresses and a contact with a phone.
const QString Sample = QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('GRP1', 3);"
                                      "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                                      "VALUES (1, 'acct 2', 'l', 'p', '');"
                                      "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://w2.example', 1);"
                                      "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('m2@mail.example', 1);"
                                      "INSERT INTO Book (Name, Surname) VALUES ('Имя3', 'Фамилия3');"
                                      "INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES ('703', 1)");

// The journal's changes that made Sample.
BookState sampleModel()
{
    // The model is built by replaying the change names and argument lists the journal would
    // record. A checked folder is then compared with it through BookState::differences, not with
    // hand-written rows.
    BookState model;
    model.apply(QStringLiteral("group.create"), {QStringLiteral("GRP1"), QStringLiteral("3")});
    // The arguments are the account, its group by name, login, password, comment, web address and
    // mail address, with the values Sample inserts. The group named is the one created just above.
    model.apply(QStringLiteral("entry.create"),
                {QStringLiteral("acct 2"), QStringLiteral("GRP1"), QStringLiteral("l"), QStringLiteral("p"), QString(),
                 QStringLiteral("https://w2.example"), QStringLiteral("m2@mail.example")});
    // A contact takes fourteen fields here: name, an empty field, surname, six empty fields, the
    // phone 703 and four more empty fields.
    QStringList contact{QStringLiteral("Имя3"), QString(), QStringLiteral("Фамилия3")};
    for (int i = 0; i < 6; ++i)
        contact << QString();
    contact << QStringLiteral("703") << QString() << QString() << QString() << QString();
    model.apply(QStringLiteral("contact.create"), contact);
    return model;
}

CrashChecks::Observed observe(const ProgramFolder& folder)
{
    // Every check reads the same database and the side file Kelmora.kdf through this helper, with
    // an empty third argument.
    return CrashChecks::observe(folder.databasePath(), folder.file(QStringLiteral("Kelmora.kdf")), {});
}

} // namespace

class TestCrashChecks final : public QObject
{
    Q_OBJECT
private slots:
    // The undamaged sample must pass every view at once: it opens, integrity holds, no row refers
    // to a missing owner, the state matches the model, and no stray file is listed.
    void aWholeFolderPasses()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        folder.sql(Sample);
        const CrashChecks::Observed seen = observe(folder);
        QVERIFY(seen.opened);
        QVERIFY(seen.integrityOk);
        QCOMPARE(seen.problems, QStringList());
        QCOMPARE(BookState::differences(sampleModel(), seen.state), QStringList());
        QCOMPARE(CrashChecks::leftovers(folder.path(), false), QStringList());
    }

    // What a change applied in part leaves: the state is neither the one before
    // nor the one after, or rows point at owners that are not there.
    void aHalfAppliedChangeIsSeen_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("problem");
        // Deleting the web address leaves no row pointing at a missing owner, so no problem is
        // reported. The fault must then show as a difference from the model.
        QTest::newRow("entry without its web address") << QStringLiteral("DELETE FROM Web_Pass") << false;
        // The entry's Svyz_Gruppa now points at a group that no longer exists.
        QTest::newRow("group deleted, its entry not moved") << QStringLiteral("DELETE FROM Gruppa") << true;
        QTest::newRow("contact deleted, its phone kept") << QStringLiteral("DELETE FROM Book") << true;
        // Sample has one entry, so owner 9 points at nothing.
        QTest::newRow("entry renamed, address of another")
            << QStringLiteral("UPDATE Mail_Pass SET SvyzM_Pass = 9") << true;
        // A second 'GRP1' group is a duplicate name, which must be reported as a problem.
        QTest::newRow("change applied twice")
            << QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('GRP1', 3)") << true;
    }
    void aHalfAppliedChangeIsSeen()
    {
        QFETCH(QString, damage);
        QFETCH(bool, problem);
        ProgramFolder folder;
        folder.makeDatabase();
        folder.sql(Sample);
        folder.sql(damage);
        const CrashChecks::Observed seen = observe(folder);
        QVERIFY(seen.opened);
        // Problems must appear exactly when the row expects them, no more and no less.
        QCOMPARE(!seen.problems.isEmpty(), problem);
        // A row without a reference problem must still differ from the model; a row with one may
        // or may not.
        QVERIFY(problem || !BookState::differences(sampleModel(), seen.state).isEmpty());
    }

    void aDamagedDatabaseIsSeen()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        folder.sql(Sample);
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Halving the file cuts away pages, so any one sign is enough: it fails to open, fails the
        // integrity check, or opens with problems.
        QVERIFY(file.resize(file.size() / 2));
        file.close();
        const CrashChecks::Observed seen = observe(folder);
        QVERIFY(!seen.opened || !seen.integrityOk || !seen.problems.isEmpty());
    }

    void archivesAreOpenedAndChecked()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        folder.sql(Sample);
        const QString archive = folder.file(QStringLiteral("BACKUP_1_2_3.zip"));
        // The archive is built with libzip alone, holding the database file under the name
        // Kelmora.ABS; a whole archive must yield an empty report.
        zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        QVERIFY(zip);
        zip_source_t* source = zip_source_file(zip, QFile::encodeName(folder.databasePath()).constData(), 0, -1);
        QVERIFY(zip_file_add(zip, "Kelmora.ABS", source, 0) >= 0);
        QCOMPARE(zip_close(zip), 0);
        QCOMPARE(CrashChecks::checkArchive(archive, {}), QString());

        QFile cut(archive);
        QVERIFY(cut.open(QIODevice::ReadWrite));
        // A zip ends with its end-of-central-directory record of at least 22 bytes, so cutting 30
        // bytes from the end damages it, and the check must report something.
        QVERIFY(cut.resize(cut.size() - 30));
        cut.close();
        QVERIFY(!CrashChecks::checkArchive(archive, {}).isEmpty());
    }

    void leftoversAreListed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("rollback journal") << QStringLiteral("Kelmora.ABS-journal");
        QTest::newRow("settings temporary") << QStringLiteral("Parameters.ini.Ab12Cd");
        QTest::newRow("archive temporary") << QStringLiteral("BACKUP_PASS/BACKUP_1_2_3.zip.a1b2c3");
        QTest::newRow("log temporary") << QStringLiteral("LOGS/5_3_2024.psg.x1");
        // No program password is set in this folder, so a Kelmora.kdf found there is a leftover.
        QTest::newRow("side file without a password") << QStringLiteral("Kelmora.kdf");
        QTest::newRow("lock") << QStringLiteral(".Kelmora_v_3_0.lock");
    }
    void leftoversAreListed()
    {
        QFETCH(QString, file);
        ProgramFolder folder;
        folder.makeDatabase();
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("LOGS"))));
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("BACKUP_PASS"))));
        // The log, the archive and BACKUP_NOT_WRITE.zip are files that belong in the folder and
        // must not be listed. Only the row's file must be, hence exactly one entry.
        for (const QString& kept : {QStringLiteral("LOGS/5_3_2024.psg"), QStringLiteral("BACKUP_PASS/BACKUP_1_2_3.zip"),
                                    QStringLiteral("BACKUP_PASS/BACKUP_NOT_WRITE.zip"), file}) {
            QFile touch(folder.file(kept));
            QVERIFY(touch.open(QIODevice::WriteOnly));
        }
        const QStringList left = CrashChecks::leftovers(folder.path(), false);
        QCOMPARE(left.size(), 1);
        // The check uses startsWith because the listed entry may carry more text after the file
        // name.
        QVERIFY2(left[0].startsWith(file), qPrintable(left[0]));
    }

    void theModelRefusesAChangeThatDoesNotFit()
    {
        BookState model = sampleModel();
        const BookState before = model;
        // A change that does not fit returns false: deleting an account that is not there,
        // creating a group that already exists, or an unknown change name.
        QVERIFY(!model.apply(QStringLiteral("entry.delete"), {QStringLiteral("acct 9")}));
        QVERIFY(!model.apply(QStringLiteral("group.create"), {QStringLiteral("GRP1"), QStringLiteral("1")}));
        QVERIFY(!model.apply(QStringLiteral("no.such"), {}));
        // The refused calls must leave the model exactly as it was.
        QVERIFY(model == before);
    }
};

QTEST_MAIN(TestCrashChecks)
#include "tst_crashchecks.moc"
