/*
 * Tests the archive list on the backup tab: archives in the BACKUP_PASS folder are listed newest
 * first by file time, with group, entry and contact counts read from the archive comment or
 * counted from an unpacked copy. A chosen archive can be looked into or restored, with or without
 * the archive's own program password. Each test shapes the folder before the program starts
 * through start's callback, built from fill, archive and direct SQL, so the book on disk differs
 * from the archived one. Checks compare the fake dialogs' texts, file bytes before and after, the
 * archive count and the event log. Every test ends by making sure no unpacked scratch copy is left
 * behind.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/BackupMessages.h"
#include "core/BookMessages.h"
#include "core/MessageCatalogue.h"
#include "core/PasswordSideFile.h"
#include "core/Settings.h"
#include "shell/ArchivesDialog.h"
#include "storage/ArchiveBook.h"
#include "storage/BackupArchive.h"
#include "storage/BookCounts.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "storage/ProgramPassword.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Column indexes of the archive list; the WrittenAt cell also holds each archive's full path under
// Qt::UserRole, which row and choose read.
enum Column { WrittenAt, Size, Groups, Entries, Contacts, Protected };

// Ends with a slash, so archive names can be appended straight onto it.
QString backupFolder(const ProgramFolder& folder)
{
    return folder.file(QStringLiteral("BACKUP_PASS/"));
}

// The book as it stands, archived under `name`, written `minutesAgo`; with
// its counts stored as the backup stores them, or without as older archives.
void archive(const ProgramFolder& folder, const QString& name, int minutesAgo, bool storeCounts,
             const QByteArray& comment = {})
{
    // The folder is made first because writeArchive is given a path inside it.
    QVERIFY(QDir().mkpath(backupFolder(folder)));
    QByteArray counts;
    // Counts come from the book as it stands now, opened with the database password and turned
    // into comment text; without them the list has to count the archive itself.
    if (storeCounts) {
        Database db;
        db.open(folder.databasePath(), databasePassword());
        counts = BookCounts::of(db).toComment();
    }
    const QString path = backupFolder(folder) + name;
    // An empty result means the archive was written.
    QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(), path, comment, counts).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Backdating the file sets the list order: archives written 10, 20 and 30 minutes ago appear
    // in that order from the top.
    QVERIFY(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
}

// Group names of an open book in name order, so comparisons do not depend on the order of
// insertion.
QStringList groupsOf(const Database& db)
{
    QStringList names;
    Statement name = db.prepare(QStringLiteral("SELECT Name_Gruppa FROM Gruppa ORDER BY Name_Gruppa"));
    while (name.next())
        names << name.text("Name_Gruppa");
    return names;
}

// A book with two groups, three entries with their addresses, one contact.
void fill(const ProgramFolder& folder)
{
    // The links use ids 1 and 2, so these groups and entries must be the first rows the book gets:
    // both addresses belong to github, and the last entry to the second group. Every password
    // contains "Secret", so a look can be checked for showing any of them.
    folder.sql(QStringLiteral(
        "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('Mail', 1), ('Почта', 2);"
        "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password) VALUES (1, 'github', 'octo', 'Secret-1'),"
        " (1, 'gitlab', 'fox', 'Secret-2'), (2, 'яндекс', 'иван', 'Secret-3');"
        "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://github.com', 1);"
        "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('octo@example.org', 1);"
        "INSERT INTO Book (Surname, Name) VALUES ('Smith', 'Anna')"));
}

} // namespace

// The archives of the backup folder on the backup tab: listed newest first
// with what each book holds, looked into without a change, and restored.
class TestArchiveList final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;

    // Prepares the folder through the callback, starts the program, opens sTabSheet7 of the
    // settings page and clicks archivesButton, so the archive dialog is open and listing when this
    // returns true. nodiscard makes each caller check that.
    [[nodiscard]] bool start(const std::function<void(const ProgramFolder&)>& prepare, int language = 0)
    {
        if (!startProgram(m_folder, m_home, language, prepare))
            return false;
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        auto* tabs = childNamed<QTabWidget>(m_home.get(), "NASTROIKA_GLAV");
        tabs->setCurrentWidget(childNamed<QWidget>(m_home.get(), "sTabSheet7"));
        childNamed<QToolButton>(m_home.get(), "archivesButton")->click();
        return true;
    }
    QTreeWidget* list() const { return childNamed<QTreeWidget>(m_home.get(), "archiveList"); }
    // Blocks until the dialog has finished counting, then processes pending events so the rows
    // show the counts before they are read.
    void waitForCounts()
    {
        m_home->findChild<ArchivesDialog*>()->waitForCounts();
        QCoreApplication::processEvents();
    }
    // Renders a row as file name, groups/entries/contacts and protected mark, for example
    // "BACKUP_9_0_0.zip 2/3/0 " for an unprotected archive, whose empty mark leaves the trailing
    // space.
    QString row(int index) const
    {
        const QTreeWidgetItem* item = list()->topLevelItem(index);
        return QFileInfo(item->data(WrittenAt, Qt::UserRole).toString()).fileName() + QLatin1Char(' ') +
               item->text(Groups) + QLatin1Char('/') + item->text(Entries) + QLatin1Char('/') + item->text(Contacts) +
               QLatin1Char(' ') + item->text(Protected);
    }
    // Makes current the row whose stored path ends with name; with no match it records a failure,
    // but QFAIL returns only from this helper.
    void choose(const QString& name)
    {
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            if (list()->topLevelItem(i)->data(WrittenAt, Qt::UserRole).toString().endsWith(name)) {
                list()->setCurrentItem(list()->topLevelItem(i));
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no row of ") + name));
    }
    // Clears the archive password field and types the given password, so an empty one leaves it
    // blank, then clicks restoreButton.
    void restore(const QString& password = {})
    {
        auto* field = childNamed<QLineEdit>(m_home.get(), "archivePasswordEdit");
        field->clear();
        typeText(field, password);
        childNamed<QToolButton>(m_home.get(), "restoreButton")->click();
    }
    // The copies unpacked for counting, looking or restoring, once the counting is done.
    QStringList scratchFiles()
    {
        // The counting must be finished first, or the copies it is still working on would be
        // listed.
        waitForCounts();
        // Copies may lie in the backup folder or in the program folder, so both are searched.
        return QDir(backupFolder(*m_folder)).entryList({QStringLiteral("Kelmora.ABS.*")}, QDir::Files) +
               QDir(m_folder->path()).entryList({QStringLiteral("Kelmora.ABS.*")}, QDir::Files);
    }

private slots:
    // Resets the window before the folder it was started in.
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    void theArchivesAreListedNewestFirstWithWhatTheyHold()
    {
        QVERIFY(start([](const ProgramFolder& folder) {
            // Archive 7 holds the empty book with counts, 8 the filled book without counts, and 9
            // the filled book minus its contact with counts, written 30, 20 and 10 minutes ago.
            archive(folder, QStringLiteral("BACKUP_7_0_0.zip"), 30, true);
            fill(folder);
            archive(folder, QStringLiteral("BACKUP_8_0_0.zip"), 20, false);
            folder.sql(QStringLiteral("DELETE FROM Book"));
            archive(folder, QStringLiteral("BACKUP_9_0_0.zip"), 10, true);
            // Cut short: listed, but nothing can be counted in it.
            QFile cut(backupFolder(folder) + QStringLiteral("BACKUP_6_0_0.zip"));
            QVERIFY(cut.open(QIODevice::WriteOnly));
            // The first 900 bytes of archive 8, dated an hour back so it sorts last.
            cut.write(fileBytes(backupFolder(folder) + QStringLiteral("BACKUP_8_0_0.zip")).left(900));
            QVERIFY(cut.flush());
            QVERIFY(cut.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }));
        // All four files are listed, the cut one included, before any counting is awaited.
        QCOMPARE(list()->topLevelItemCount(), 4);
        waitForCounts();
        QCOMPARE(row(0), QStringLiteral("BACKUP_9_0_0.zip 2/3/0 "));
        // Written before counts were stored: counted from a copy unpacked beside the archives.
        QCOMPARE(row(1), QStringLiteral("BACKUP_8_0_0.zip 2/3/1 "));
        // The book archived before fill was empty: 0/0/0.
        QCOMPARE(row(2), QStringLiteral("BACKUP_7_0_0.zip 0/0/0 "));
        // Question marks show where nothing could be counted.
        QCOMPARE(row(3), QStringLiteral("BACKUP_6_0_0.zip ?/?/? "));
        QCOMPARE(list()->headerItem()->text(Entries), message(0, BackupMessages::EntriesColumn));
        // The list is read twice: once to test it and once for the failure text.
        QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(u' ')));
        // Nothing is chosen yet: nothing to look into or restore.
        QVERIFY(!childNamed<QToolButton>(m_home.get(), "restoreButton")->isEnabled());
        choose(QStringLiteral("BACKUP_8_0_0.zip"));
        QVERIFY(childNamed<QToolButton>(m_home.get(), "restoreButton")->isEnabled());
    }

    void theListIsWorkedByKeyboardAlone()
    {
        QVERIFY(start([](const ProgramFolder& folder) {
            archive(folder, QStringLiteral("BACKUP_7_0_0.zip"), 30, true);
            archive(folder, QStringLiteral("BACKUP_8_0_0.zip"), 20, true);
        }));
        auto* archives = m_home->findChild<ArchivesDialog*>();
        QVERIFY(archives->isVisible());
        // The dialog must be the active window before key clicks and the Tab walk reach it.
        QApplication::setActiveWindow(archives);
        QVERIFY(QTest::qWaitForWindowActive(archives));
        // The list takes the focus on its first row; Down chooses the next: the
        // buttons come alive, and Tab reaches them.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Down);
        // Down moves from the first row to the second, and choosing a row enables lookButton.
        QVERIFY(childNamed<QToolButton>(m_home.get(), "lookButton")->isEnabled());
        QCOMPARE(list()->currentItem(), list()->topLevelItem(1));
        const QStringList unreached = unreachedByTab(archives);
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(u' ')));
        QCOMPARE(childNamed<QLineEdit>(m_home.get(), "archivePasswordEdit")->accessibleName(),
                 message(0, BackupMessages::PasswordCaption));
        // Its hints reach the main window's status bar.
        QStatusTipEvent tip(message(0, BackupMessages::RestoreHint));
        // The tip event is sent straight to the button; the dialog must pass it on to the main
        // window's statusText label.
        QApplication::sendEvent(childNamed<QToolButton>(m_home.get(), "restoreButton"), &tip);
        QCOMPARE(childNamed<QLabel>(m_home.get(), "statusText")->text(), message(0, BackupMessages::RestoreHint));
    }

    void theBackupStoresTheCountsWithTheArchive()
    {
        QVERIFY(start([](const ProgramFolder& folder) { fill(folder); }));
        // N5 opens the backup page; the archive is written with "games" typed into sEdit1 when
        // sSpeedButton13 is clicked.
        m_home->findChild<QAction*>(QStringLiteral("N5"))->trigger();
        QTest::keyClicks(childNamed<QLineEdit>(m_home.get(), "sEdit1"), "games");
        childNamed<QToolButton>(m_home.get(), "sSpeedButton13")->click();
        // In these tests the backup names its archive BACKUP_9_5_7.zip, the same name the book
        // kept by a restore gets below.
        const QString written = backupFolder(*m_folder) + QStringLiteral("BACKUP_9_5_7.zip");
        // The counts are read back from the comment the backup put on the archive.
        QCOMPARE(BookCounts::fromComment(BackupArchive::bookComment(written)), (BookCounts{3, 3, 1}));
        // The archive is otherwise as before: one member, deflated.
        const QList<BookProbe::Member> members = BookProbe::archiveMembers(written);
        QCOMPARE(members.size(), 1);
        QCOMPARE(members[0].name, QStringLiteral("Kelmora.ABS"));
        QCOMPARE(members[0].method, quint16(8));
    }

    void aLookShowsGroupsAndEntriesWithoutPasswordsAndChangesNothing()
    {
        QVERIFY(start([](const ProgramFolder& folder) {
            fill(folder);
            archive(folder, QStringLiteral("BACKUP_8_0_0.zip"), 20, false);
            // The entries are deleted only after archiving, so whatever the look shows comes from
            // the archive.
            folder.sql(QStringLiteral("DELETE FROM Pass"));
        }));
        // Book and archive bytes are kept to prove afterwards that looking changed neither file.
        const QByteArray book = fileBytes(m_folder->databasePath());
        const QString archived = backupFolder(*m_folder) + QStringLiteral("BACKUP_8_0_0.zip");
        const QByteArray archiveBytes = fileBytes(archived);
        choose(QStringLiteral("BACKUP_8_0_0.zip"));
        childNamed<QToolButton>(m_home.get(), "lookButton")->click();

        auto* look = m_home->findChild<QDialog*>(QStringLiteral("ArchiveLookDialog"));
        QVERIFY(look);
        QVERIFY(look->isVisible());
        auto* tree = childNamed<QTreeWidget>(look, "archiveLookTree");
        QStringList shown;
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = tree->topLevelItem(g);
            shown << group->text(0);
            for (int e = 0; e < group->childCount(); ++e)
                shown << QStringLiteral("  ") + group->child(e)->text(0) + QLatin1Char('|') + group->child(e)->text(1) +
                             QLatin1Char('|') + group->child(e)->text(2);
        }
        // Each entry shows account, login and its web and mail addresses joined by ", "; entries
        // without addresses leave the third column empty.
        QCOMPARE(
            shown,
            (QStringList{QStringLiteral("Mail"), QStringLiteral("  github|octo|https://github.com, octo@example.org"),
                         QStringLiteral("  gitlab|fox|"), QStringLiteral("Почта"), QStringLiteral("  яндекс|иван|")}));
        // No shown line may carry a password.
        for (const QString& line : shown)
            QVERIFY2(!line.contains(QStringLiteral("Secret")), qPrintable(line));
        look->close();

        QCOMPARE(fileBytes(m_folder->databasePath()), book);
        QCOMPARE(fileBytes(archived), archiveBytes);
        // A look adds no archive to the folder.
        QCOMPARE(BackupArchive::newestFirst(backupFolder(*m_folder)).size(), 1);
        QVERIFY(m_folder->dialogs.shown.isEmpty());
        QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(u' ')));
    }

    void aRestoreKeepsTheCurrentBookThenPutsTheArchivesInPlace_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void aRestoreKeepsTheCurrentBookThenPutsTheArchivesInPlace()
    {
        QFETCH(int, language);
        QVERIFY(start(
            [](const ProgramFolder& folder) {
                fill(folder);
                archive(folder, QStringLiteral("BACKUP_8_0_0.zip"), 20, true);
                // After archiving, the current book loses its entries and groups and gets one new
                // group, so only the restore can bring back Mail and Почта.
                folder.sql(QStringLiteral("DELETE FROM Pass; DELETE FROM Gruppa;"
                                          "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('Later', 1)"));
                // The window opens on that group, which the archive's book does not have.
                QVERIFY(Settings(folder.path())
                            .setValues(
                                Settings::Changes().set(Keys::Gruppa, 3).set(Keys::NameGruppa, QStringLiteral("Later")))
                            .ok());
            },
            language));
        const QString chosen = backupFolder(*m_folder) + QStringLiteral("BACKUP_8_0_0.zip");
        choose(QStringLiteral("BACKUP_8_0_0.zip"));
        // Yes answers the confirmation box that comes before anything is restored.
        m_folder->dialogs.answers.push_back(Dialogs::Answer::Yes);
        restore();

        // The window reads the restored book, and its list shows every entry of it.
        QCOMPARE(groupsOf(m_home->database()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Почта")}));
        const QAbstractItemModel* entries = childNamed<QTableView>(m_home.get(), "sDBGrid1")->model();
        QStringList accounts;
        for (int r = 0; r < entries->rowCount(); ++r)
            accounts << entries->index(r, 0).data().toString();
        accounts.sort();
        QCOMPARE(accounts, (QStringList{QStringLiteral("github"), QStringLiteral("gitlab"), QStringLiteral("яндекс")}));
        // The book before is an archive of its own, written by the backup.
        const QString kept = backupFolder(*m_folder) + QStringLiteral("BACKUP_9_5_7.zip");
        QVERIFY(QFile::exists(kept));
        // The kept book had one group, no entries and one contact.
        QCOMPARE(BookCounts::fromComment(BackupArchive::bookComment(kept)), (BookCounts{1, 0, 1}));
        QVERIFY(QFile::exists(chosen));

        // The confirmation names the archive's modification time as short date and long time, so
        // the expected text is built from the file itself.
        const QDateTime modified = QFileInfo(chosen).lastModified();
        const QString written =
            TimeText::shortDate(modified.date()) + QLatin1Char(' ') + TimeText::longTime(modified.time());
        QCOMPARE(m_folder->dialogs.texts(),
                 (QStringList{
                     message(language, BackupMessages::ConfirmRestore).arg(QDir::toNativeSeparators(chosen), written),
                     message(language, BackupMessages::Restored)
                         .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(kept))}));
        // Two boxes in all: the confirmation, then the information that the restore is done.
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Confirmation);
        QCOMPARE(m_folder->dialogs.shown[1].kind, Dialogs::Kind::Information);
        // The event log gets the restored-event message followed by the archive's file name.
        QVERIFY(BookProbe::events(m_home->eventLog())
                    .contains(message(language, BookMessages::RestoredEvent) + QStringLiteral("BACKUP_8_0_0.zip")));
        // The list shows the kept archive on top.
        QTRY_COMPARE(QFileInfo(list()->topLevelItem(0)->data(WrittenAt, Qt::UserRole).toString()).fileName(),
                     QStringLiteral("BACKUP_9_5_7.zip"));
        QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(u' ')));
    }

    void aDeclinedRestoreChangesNothing()
    {
        QVERIFY(start([](const ProgramFolder& folder) {
            fill(folder);
            archive(folder, QStringLiteral("BACKUP_8_0_0.zip"), 20, true);
            folder.sql(QStringLiteral("DELETE FROM Pass"));
        }));
        const QByteArray book = fileBytes(m_folder->databasePath());
        choose(QStringLiteral("BACKUP_8_0_0.zip"));
        // No to the confirmation: only that box is shown, the book bytes stay the same, no kept
        // archive appears and nothing is logged.
        m_folder->dialogs.answers.push_back(Dialogs::Answer::No);
        restore();
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(fileBytes(m_folder->databasePath()), book);
        QCOMPARE(BackupArchive::newestFirst(backupFolder(*m_folder)).size(), 1);
        QVERIFY(BookProbe::events(m_home->eventLog()).isEmpty());
        QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(u' ')));
    }

    void aProtectedArchiveAsksForItsPasswordAndBringsItBack()
    {
        const QString password = QStringLiteral("Архив 7!");
        QVERIFY(start([&](const ProgramFolder& folder) {
            fill(folder);
            // The side file written while the password is set becomes the archive's comment; the
            // password is then removed, so the current book has none and no side file.
            setProgramPassword(folder, password);
            archive(folder, QStringLiteral("BACKUP_8_0_0.zip"), 20, false,
                    fileBytes(folder.file(QLatin1String(PasswordSideFile::FileName))));
            removeProgramPassword(folder, password);
            folder.sql(QStringLiteral("DELETE FROM Pass"));
        }));
        const QString side = m_folder->file(QLatin1String(PasswordSideFile::FileName));
        const QString chosen = backupFolder(*m_folder) + QStringLiteral("BACKUP_8_0_0.zip");
        const QByteArray book = fileBytes(m_folder->databasePath());
        waitForCounts();
        // With no stored counts and no password given, the entries column shows "?" and the row
        // carries the protected mark.
        QCOMPARE(list()->topLevelItem(0)->text(Protected), message(0, BackupMessages::ProtectedMark));
        QCOMPARE(list()->topLevelItem(0)->text(Entries), QStringLiteral("?"));
        choose(QStringLiteral("BACKUP_8_0_0.zip"));

        // No password, then a wrong one: refused before anything is asked or changed.
        for (const QString& typed : {QString(), QStringLiteral("архив 7!")}) {
            m_folder->dialogs.shown.clear();
            restore(typed);
            const QString refusal =
                message(0, BackupMessages::WrongArchivePassword).arg(QDir::toNativeSeparators(chosen));
            QCOMPARE(m_folder->dialogs.texts(), QStringList{refusal});
            QCOMPARE(fileBytes(m_folder->databasePath()), book);
            // A refusal must not leave a side file behind.
            QVERIFY(!QFile::exists(side));
            QCOMPARE(BackupArchive::newestFirst(backupFolder(*m_folder)).size(), 1);
        }

        m_folder->dialogs.shown.clear();
        m_folder->dialogs.answers.push_back(Dialogs::Answer::Yes);
        restore(password);
        QCOMPARE(m_folder->dialogs.shown.size(), 2);
        QCOMPARE(m_folder->dialogs.shown[1].kind, Dialogs::Kind::Information);
        // The archive's program password is the one in force, with its own side file.
        QCOMPARE(fileBytes(side), BackupArchive::comment(chosen));
        QVERIFY(m_home->programPassword().isSet());
        QVERIFY(m_home->programPassword().matches(password));
        // The restored book no longer opens with databasePassword().
        QVERIFY(!opensWithDatabasePassword(m_folder->databasePath()));
        QCOMPARE(BookProbe::rows(m_home->database()).filter(QStringLiteral("яндекс")).size(), 1);
        QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(u' ')));
    }

    void anArchiveUnderAnotherPasswordReplacesBookAndPasswordTogether()
    {
        const QString archived = QStringLiteral("Архив 7!");
        const QString current = QStringLiteral("Now 8?");
        const QString side = QLatin1String(PasswordSideFile::FileName);
        // start is not used here: the program must be given the current password before the
        // settings page is opened.
        QVERIFY(startProgram(m_folder, m_home, 0, [&](const ProgramFolder& folder) {
            fill(folder);
            setProgramPassword(folder, archived);
            // As the backup writes it: the side file and the counts.
            QVERIFY(QDir().mkpath(backupFolder(folder)));
            QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(),
                                                 backupFolder(folder) + QStringLiteral("BACKUP_8_0_0.zip"),
                                                 fileBytes(folder.file(side)), BookCounts{2, 3, 1}.toComment())
                        .isEmpty());
            removeProgramPassword(folder, archived);
            folder.sql(QStringLiteral("DELETE FROM Pass"));
            setProgramPassword(folder, current);
        }));
        // The current password is typed into sEdit55 and confirmed with Return, and must match
        // before the archive page is reached.
        auto* lockField = childNamed<QLineEdit>(m_home.get(), "sEdit55");
        lockField->setFocus();
        typeText(lockField, current);
        QTest::keyClick(lockField, Qt::Key_Return);
        QVERIFY(m_home->programPassword().matches(current));
        // Kept to compare with the comment of the archive the restore writes for the book it
        // replaces.
        const QByteArray currentSide = fileBytes(m_folder->file(side));
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        childNamed<QTabWidget>(m_home.get(), "NASTROIKA_GLAV")
            ->setCurrentWidget(childNamed<QWidget>(m_home.get(), "sTabSheet7"));
        childNamed<QToolButton>(m_home.get(), "archivesButton")->click();
        waitForCounts();
        // Stored counts are shown for a protected archive without its password.
        QCOMPARE(row(0), QStringLiteral("BACKUP_8_0_0.zip 2/3/1 ") + message(0, BackupMessages::ProtectedMark));

        choose(QStringLiteral("BACKUP_8_0_0.zip"));
        m_folder->dialogs.shown.clear();
        m_folder->dialogs.answers.push_back(Dialogs::Answer::Yes);
        // The archive's own password is given, not the one in force.
        restore(archived);
        QCOMPARE(m_folder->dialogs.shown.size(), 2);
        QCOMPARE(m_folder->dialogs.shown[1].kind, Dialogs::Kind::Information);
        const QString chosen = backupFolder(*m_folder) + QStringLiteral("BACKUP_8_0_0.zip");
        QCOMPARE(fileBytes(m_folder->file(side)), BackupArchive::comment(chosen));
        QVERIFY(m_home->programPassword().matches(archived));
        QVERIFY(!m_home->programPassword().matches(current));
        QCOMPARE(BookProbe::rows(m_home->database()).filter(QStringLiteral("яндекс")).size(), 1);
        // The book before keeps its own password in the archive it was kept as.
        QCOMPARE(BackupArchive::comment(backupFolder(*m_folder) + QStringLiteral("BACKUP_9_5_7.zip")), currentSide);
        QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(u' ')));
    }

    void aDamagedOrForeignArchiveIsRefused_data()
    {
        // kind picks how the callback spoils the archive; text is the catalogue message the error
        // box must follow.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("text");
        QTest::newRow("cut short") << QStringLiteral("cut") << BackupMessages::DamagedArchive;
        QTest::newRow("a member changed") << QStringLiteral("flipped") << BackupMessages::DamagedArchive;
        QTest::newRow("no zip at all") << QStringLiteral("text") << BackupMessages::DamagedArchive;
        QTest::newRow("another database password") << QStringLiteral("foreign") << BackupMessages::ForeignArchive;
        QTest::newRow("a database of another program") << QStringLiteral("other") << BackupMessages::ForeignArchive;
        QTest::newRow("a comment that is no side file") << QStringLiteral("comment") << BackupMessages::DamagedArchive;
    }
    void aDamagedOrForeignArchiveIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(int, text);
        QVERIFY(start([&](const ProgramFolder& folder) {
            fill(folder);
            const QString name = QStringLiteral("BACKUP_8_0_0.zip");
            const QString path = backupFolder(folder) + name;
            // A second program folder supplies the book: one made with a different schema, or a
            // normal one rekeyed to another passphrase. Its archive is written without a comment
            // or counts.
            if (kind == QLatin1String("foreign") || kind == QLatin1String("other")) {
                ProgramFolder stranger;
                if (kind == QLatin1String("other"))
                    stranger.makeDatabase([](const QByteArray&) { return QByteArray("CREATE TABLE t (x);"); });
                else
                    stranger.makeDatabase();
                if (kind == QLatin1String("foreign")) {
                    Database db;
                    db.open(stranger.databasePath(), databasePassword());
                    db.rekey(DatabaseKey::passphrase(QStringLiteral("another installation")));
                }
                QVERIFY(QDir().mkpath(backupFolder(folder)));
                QVERIFY(DatabaseBackup::writeArchive(stranger.databasePath(), path).isEmpty());
                return;
            }
            // The comment row stores a plain word as the archive comment, which a restore must
            // reject as a side file.
            archive(folder, name, 20, true, kind == QLatin1String("comment") ? QByteArray("hello") : QByteArray());
            QByteArray bytes = fileBytes(path);
            // cut keeps the first half, flipped XORs one byte in the middle, and text replaces the
            // whole file.
            if (kind == QLatin1String("cut"))
                bytes = bytes.left(bytes.size() / 2);
            else if (kind == QLatin1String("flipped"))
                bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
            else if (kind == QLatin1String("text"))
                bytes = "not an archive";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }));
        const QString chosen = backupFolder(*m_folder) + QStringLiteral("BACKUP_8_0_0.zip");
        const QByteArray book = fileBytes(m_folder->databasePath());
        choose(QStringLiteral("BACKUP_8_0_0.zip"));
        m_folder->dialogs.answers.push_back(Dialogs::Answer::Yes);
        restore();
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Error);
        const QString shown = m_folder->dialogs.shown[0].text;
        // The box must start with the message's text before %1, contain the archive's native path,
        // and end with the message's last line.
        QVERIFY2(shown.startsWith(message(0, text).section(QStringLiteral("%1"), 0, 0)), qPrintable(shown));
        QVERIFY2(shown.contains(QDir::toNativeSeparators(chosen)), qPrintable(shown));
        QVERIFY2(shown.endsWith(message(0, text).section(QStringLiteral("\r\n"), -1)), qPrintable(shown));
        // A refused restore leaves the book, the archive count, the event log and the scratch
        // folders as they were.
        QCOMPARE(fileBytes(m_folder->databasePath()), book);
        QCOMPARE(BackupArchive::newestFirst(backupFolder(*m_folder)).size(), 1);
        QVERIFY(BookProbe::events(m_home->eventLog()).isEmpty());
        QVERIFY2(scratchFiles().isEmpty(), qPrintable(scratchFiles().join(u' ')));

        // A look into it is refused the same way.
        m_folder->dialogs.shown.clear();
        // lookButton stays usable on the same chosen row; it must show one error box and open no
        // look dialog.
        childNamed<QToolButton>(m_home.get(), "lookButton")->click();
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QVERIFY(!m_home->findChild<QDialog*>(QStringLiteral("ArchiveLookDialog")));
    }
};

QTEST_MAIN(TestArchiveList)
#include "tst_archivelist.moc"
