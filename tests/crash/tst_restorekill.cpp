/*
 * Runs the restore child once for each kill point from 1 upward, each time on a fresh copy of a
 * folder whose book holds the group 'old' and whose archive holds a book with the group
 * 'restored', then starts the program on whatever the child left. nextStart opens the book through
 * ProgramPassword, tries the candidate passwords when the start reports Locked, and tells which
 * group the book holds. The loop ends at the first run that finishes without a kill. Every earlier
 * kill point must leave a book that opens under the password belonging to that book.
 */
#include "TestSupport.h"

#include "core/KeyDerivation.h"
#include "core/PasswordSideFile.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

QString groupOf(const Database& db)
{
    // Only the first Gruppa row is read; each book in this test holds exactly one group, so its
    // name tells which book survived.
    Statement name = db.prepare(QStringLiteral("SELECT Name_Gruppa FROM Gruppa"));
    return name.next() ? name.text("Name_Gruppa") : QString();
}

// What the next start finds: the book opens (asking for one of the two
// passwords where it is locked), and which book it is.
struct Found
{
    bool opens = false;
    QString group;
    QString passwordInForce; // empty: none
};

Found nextStart(const QString& folder, const QStringList& passwords)
{
    Found found;
    DatabaseConnection connection;
    connection.bind(folder + QStringLiteral("Kelmora.ABS"), databasePassword());
    ProgramPassword protection(connection, folder + QLatin1String(PasswordSideFile::FileName), databasePassword(),
                               KdfParams::minimal());
    try {
        // Passwords are tried only on a Locked start; an unlocked start leaves passwordInForce
        // empty, which the test reads as "no program password".
        if (protection.start() == ProgramPassword::Start::Locked) {
            for (const QString& password : passwords) {
                if (protection.unlock(password).ok) {
                    found.passwordInForce = password;
                    break;
                }
            }
            // Locked and no candidate unlocks it: the function returns with opens still false,
            // which fails the test.
            if (found.passwordInForce.isEmpty())
                return found;
        }
        found.group = groupOf(connection.db());
        found.opens = true;
    } catch (const std::exception& error) {
        qWarning("the next start failed: %s", error.what());
    }
    return found;
}

} // namespace

// A restore killed at any call that writes leaves a folder the next start
// opens: the old book with its program password, or the archive's book with
// the archive's, never neither and never a book beside a side file of another.
class TestRestoreKill final : public QObject
{
    Q_OBJECT

private slots:
    void aKillAtAnyMomentLeavesOneWholeBook_data()
    {
        QTest::addColumn<QString>("archivePassword");
        QTest::addColumn<QString>("currentPassword");
        QTest::newRow("no password either side") << QString() << QString();
        QTest::newRow("to a protected archive") << QStringLiteral("Архив 1!") << QString();
        QTest::newRow("from a protected book") << QString() << QStringLiteral("Now 2?");
        QTest::newRow("between two passwords") << QStringLiteral("Архив 1!") << QStringLiteral("Now 2?");
        QTest::newRow("the same password") << QStringLiteral("Same 3") << QStringLiteral("Same 3");
    }
    void aKillAtAnyMomentLeavesOneWholeBook()
    {
        QFETCH(QString, archivePassword);
        QFETCH(QString, currentPassword);
        const QString side = QLatin1String(PasswordSideFile::FileName);

        ProgramFolder made;
        made.makeDatabase();
        // The archive is written while the book holds 'restored' and, if asked for, the archive's
        // password. That password is then removed so the current book's password can be set on its
        // own, and the group is renamed to 'old'.
        made.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('restored', 1)"));
        if (!archivePassword.isEmpty())
            setProgramPassword(made, archivePassword);
        const QString archive = made.file(QStringLiteral("BACKUP_1_2_3.zip"));
        QVERIFY(DatabaseBackup::writeArchive(made.databasePath(), archive, fileBytes(made.file(side))).isEmpty());
        if (!archivePassword.isEmpty())
            removeProgramPassword(made, archivePassword);
        made.sql(QStringLiteral("UPDATE Gruppa SET Name_Gruppa = 'old'"));
        if (!currentPassword.isEmpty())
            setProgramPassword(made, currentPassword);

        const QStringList passwords{currentPassword, archivePassword};
        bool finished = false;
        int kills = 0;
        // The bound of 400 only stops a run that never finishes; the loop normally ends at the
        // first run the child completes.
        for (int killAt = 1; !finished && killAt < 400; ++killAt) {
            QTemporaryDir work;
            const QString folder = work.path() + QLatin1Char('/');
            // Only files that exist are copied; the side file is missing when neither book has a
            // password.
            for (const QString& name : {QStringLiteral("Kelmora.ABS"), side, QStringLiteral("BACKUP_1_2_3.zip")}) {
                if (QFile::exists(made.file(name)))
                    QVERIFY(QFile::copy(made.file(name), folder + name));
            }
            QProcess child;
            child.start(QStringLiteral(KELMORA_RESTORE_CHILD),
                        {folder + QStringLiteral("Kelmora.ABS"), folder + side,
                         folder + QStringLiteral("BACKUP_1_2_3.zip"), databasePassword(), archivePassword,
                         QString::number(killAt)});
            QVERIFY(child.waitForFinished(30000));
            // The child's error output is printed before the exit-code comparison fails, so the
            // reason is visible.
            if (child.exitStatus() != QProcess::CrashExit && child.exitCode() != 0)
                qWarning("%s", child.readAllStandardError().constData());
            // A SIGKILL raised in the child shows as CrashExit; a child that runs to the end exits
            // normally.
            const bool killed = child.exitStatus() == QProcess::CrashExit;
            if (!killed) {
                QCOMPARE(child.exitCode(), 0);
                finished = true;
            } else {
                ++kills;
            }
            const Found found = nextStart(folder, passwords);
            const QString where = QStringLiteral("killed at call %1").arg(killAt);
            QVERIFY2(found.opens, qPrintable(where));
            QVERIFY2(found.group == QLatin1String("old") || found.group == QLatin1String("restored"),
                     qPrintable(where + QStringLiteral(": ") + found.group));
            // Each book keeps its own program password.
            QCOMPARE(found.passwordInForce, found.group == QLatin1String("old") ? currentPassword : archivePassword);
            // Once the restore has completed, the archive's book must be the one in place, not the
            // old one.
            if (finished)
                QCOMPARE(found.group, QStringLiteral("restored"));
        }
        QVERIFY(finished);
        // At least one kill must have landed inside the placing, or the loop proved nothing about
        // crashes.
        QVERIFY(kills > 0);
        qInfo("killed at each of %d calls in turn", kills);
    }
};

QTEST_GUILESS_MAIN(TestRestoreKill)
#include "tst_restorekill.moc"
