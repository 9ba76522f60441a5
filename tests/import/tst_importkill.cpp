/*
 * Runs the import child as a process of its own, reads its stdout line by line, and sends SIGKILL
 * the moment the line named by the data row appears. It then reopens the database and counts the
 * rows of Pass, Gruppa and Web_Pass. The book starts with one group and one entry, and the CSV
 * adds Entries rows with one address each into one group. So (1, 1, 0) means the book is as it
 * was, and (1 + Entries, 2, Entries) means the import is whole.
 */
#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/Database.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <signal.h>

namespace {

// The progress mark "P 3000" in the data table and the counts of a whole import both follow from
// this number, so they must change with it.
constexpr int Entries = 3000;

// Opens a connection of its own on the path, after the child has died; returns -1 if the count
// query yields no row.
qint64 countOf(const QString& databasePath, const char* table)
{
    Database db;
    db.open(databasePath, QString::fromUtf8(Keys::DatabasePassword.defaultValue));
    Statement count = db.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    return count.next() ? count.integerAt(0) : -1;
}

} // namespace

// An import killed at any moment of its write leaves the book as it was;
// killed once it has begun to commit, the book holds either nothing of the
// import or all of it.
class TestImportKill final : public QObject
{
    Q_OBJECT

private slots:
    void killedImport_data()
    {
        QTest::addColumn<QByteArray>("killAfter"); // the child's line after which it dies
        // True only for the rows at or after "C", where the child has reached the commit, so
        // finding the whole import is allowed as well.
        QTest::addColumn<bool>("mayBeWhole");
        QTest::newRow("before the first entry") << QByteArray("P 0") << false;
        QTest::newRow("after 500 entries") << QByteArray("P 500") << false;
        QTest::newRow("after 1500 entries") << QByteArray("P 1500") << false;
        QTest::newRow("all written, not committed") << QByteArray("P 3000") << false;
        QTest::newRow("while committing") << QByteArray("C") << true;
        QTest::newRow("committed") << QByteArray("D") << true;
    }
    void killedImport()
    {
        QFETCH(QByteArray, killAfter);
        QFETCH(bool, mayBeWhole);
        ProgramFolder folder;
        folder.makeDatabase();
        // One group and one entry with no address: this is the state that "as it was" checks for.
        folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('MAIL', 4);"
                                  "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password) VALUES (1, 'a', 'b', "
                                  "'c');"));
        // Every row has a url and no group, so a whole import adds Entries addresses and a single
        // new group for all of them.
        QByteArray csv = "name,url,username,password\n";
        for (int i = 0; i < Entries; ++i)
            csv += "site" + QByteArray::number(i) + ",https://s" + QByteArray::number(i) + ".example,me@example.org,p" +
                   QByteArray::number(i) + "\n";
        QFile file(folder.file(QStringLiteral("import.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size());
        file.close();

        QProcess child;
        // The child takes exactly these two arguments and exits with 2 on any other count.
        child.start(QStringLiteral(KELMORA_IMPORT_CHILD), {folder.databasePath(), file.fileName()});
        QVERIFY(child.waitForStarted());
        bool reached = false;
        // Polls in 100 ms waits; if the child exits before the line is seen, reached stays false
        // and its stderr becomes the failure message.
        while (!reached && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            while (child.canReadLine()) {
                if (child.readLine().trimmed() == killAfter) {
                    ::kill(pid_t(child.processId()), SIGKILL);
                    reached = true;
                    break;
                }
            }
        }
        QVERIFY2(reached, child.readAllStandardError().constData());
        child.waitForFinished();

        const qint64 entries = countOf(folder.databasePath(), "Pass");
        const qint64 groups = countOf(folder.databasePath(), "Gruppa");
        const qint64 web = countOf(folder.databasePath(), "Web_Pass");
        const bool asItWas = entries == 1 && groups == 1 && web == 0;
        const bool whole = entries == 1 + Entries && groups == 2 && web == Entries;
        QVERIFY2(asItWas || (mayBeWhole && whole),
                 qPrintable(QStringLiteral("%1 entries, %2 groups, %3 addresses").arg(entries).arg(groups).arg(web)));
        // After "D" the commit has returned, so only the whole import may be found.
        if (killAfter == "D")
            QVERIFY(whole);
    }
};

QTEST_GUILESS_MAIN(TestImportKill)
#include "tst_importkill.moc"
