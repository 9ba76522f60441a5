// The program password's settings tab and the request check box of the
// general tab, driven through the main window.

#include "BookProbe.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "core/EventLog.h"
#include "core/KeyDerivation.h"
#include "core/LogFiles.h"
#include "core/PasswordSideFile.h"
#include "storage/BackupArchive.h"
#include "storage/BlockStore.h"
#include "storage/Database.h"
#include "storage/DatabaseBackup.h"
#include "ui/FieldLimit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>
#include <zip.h>

#include <vector>

namespace {

// The members of a zip archive, unpacked.
QList<QByteArray> archiveMembers(const QString& path)
{
    // Keeps only the unpacked bytes of each member that BookProbe returns and drops the rest of
    // each record. An archive that yields no members gives an empty list.
    QList<QByteArray> members;
    for (const BookProbe::Member& member : BookProbe::archiveMembers(path))
        members << member.data;
    return members;
}

// Whether the database inside the archive opens with `key`.
bool archiveOpensWith(const QString& path, const DatabaseKey& key)
{
    const QList<QByteArray> members = archiveMembers(path);
    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("copy.ABS")));
    // The archive must hold exactly one member, and that member must be written whole to the
    // temporary copy. Any other member count, a failed open or a short write answers false instead
    // of stopping the test.
    if (members.size() != 1 || !copy.open(QIODevice::WriteOnly) || copy.write(members[0]) != members[0].size())
        return false;
    copy.close();
    // The member is tested through a file copy because opensWith takes a path. The temporary
    // folder and the copy go away when dir leaves scope, after opensWith has returned.
    return opensWith(copy.fileName(), key);
}

// Every value of every table of an open database (and the schema text), as
// the engine hands it out after decryption.
QByteArray contentOf(const Database& db)
{
    QByteArray all;
    QStringList tables;
    // Table names and their CREATE statements are read first from sqlite_master. So the result
    // also holds the schema text, which the password scan later checks for "CREATE TABLE".
    Statement schema = db.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
    while (schema.next()) {
        tables << schema.textAt(0);
        all += schema.textAt(1).toUtf8();
    }
    for (const QString& table : std::as_const(tables)) {
        sqlite3_stmt* raw = nullptr;
        // Each table name is wrapped in double quotes, so names that match SQL keywords still
        // select.
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(table).toUtf8();
        // Raw sqlite3 calls read the rows, so every column comes out as bytes whatever its
        // declared type. A table that cannot be prepared aborts the whole run.
        if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
            qFatal("cannot read table %s", qPrintable(table));
        while (sqlite3_step(raw) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(raw); ++column) {
                // sqlite3_column_blob hands back text and blobs as stored and numbers in their
                // text form. It is called before sqlite3_column_bytes, as the library requires. A
                // NULL gives no bytes, so only the newline is added.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(raw, column));
                all += QByteArray(bytes, sqlite3_column_bytes(raw, column));
                // The newline after each value keeps the end of one value and the start of the
                // next from joining into a false match.
                all += '\n';
            }
        }
        // Each table's statement is finalized before the next table is prepared.
        sqlite3_finalize(raw);
    }
    return all;
}

// Where a secret string turns up among the files of a folder tree.
class SecretScan final
{
public:
    // The secret is searched for as both UTF-8 and UTF-16. The keys are tried in order on each
    // database met, and logKey decodes the .psg log files.
    SecretScan(QString secret, std::vector<DatabaseKey> keys, QString logKey)
        : m_secret(std::move(secret)), m_keys(std::move(keys)), m_logKey(std::move(logKey))
    {
    }

    // The files (and what was read out of them) that hold the secret.
    QStringList findIn(const QString& folder)
    {
        QStringList found;
        // Hidden and system files are included, and the iterator descends into every subfolder, so
        // each file under the folder is read.
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            // An unreadable file stops the run rather than being skipped unread.
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            const QByteArray bytes = file.readAll();
            // Each path is recorded relative to the scanned folder, so a test can confirm by name
            // which files the scan actually reached.
            scanned << QDir(folder).relativeFilePath(path);
            // Every file's raw bytes are checked first, whatever its kind. The branches below then
            // add checks on what can be read out of it.
            if (holds(bytes))
                found << path;
            if (path.endsWith(QLatin1String(".zip"))) {
                const QList<QByteArray> members = archiveMembers(path);
                // A zip whose members cannot be read counts as a finding. That way an archive the
                // scan could not open fails the test instead of passing unchecked.
                if (members.isEmpty())
                    found << path + QStringLiteral(" (no member read)");
                for (const QByteArray& member : members) {
                    if (holds(member))
                        found << path + QStringLiteral(" (member)");
                    // Each member is also treated as a database file and read out with the keys.
                    // The returned list, holding nothing or one entry, is appended.
                    found << checkDatabase(member, path + QStringLiteral(" (member's tables)"));
                }
            } else if (path.endsWith(QLatin1String(".ABS"))) {
                // A database file found in the tree is opened with the keys and its tables are
                // searched, on top of the raw byte check above.
                found << checkDatabase(bytes, path + QStringLiteral(" (tables)"));
            } else if (path.endsWith(QLatin1String(".psg"))) {
                // A log file is decoded with the log key. Any status other than Read is itself
                // reported, so an undecoded log cannot hide the secret.
                const LogFiles::DayText day = LogFiles::read(path, m_logKey);
                if (day.status != LogFiles::DayText::Status::Read)
                    found << path + QStringLiteral(" (not decoded)");
                // Decoded text is collected whatever the status, so a test can prove the decoder
                // reached known text.
                decodedLogs += day.text;
                if (holds(day.text.toUtf8()))
                    found << path + QStringLiteral(" (decoded)");
            }
        }
        return found;
    }

    // Relative paths of every file read, in the iterator's order. This list and the two below grow
    // across calls to findIn and are never reset.
    QStringList scanned;
    // What the readers reached, to prove they reached something.
    QByteArray decryptedTables;
    // Decoded text of every log file met, in the order the files were reached.
    QString decodedLogs;

private:
    bool holds(const QByteArray& bytes) const
    {
        // The UTF-16 form is the string's own code units taken as raw bytes in the machine's byte
        // order, two bytes per unit. For example, "ab" on a little-endian machine is searched for
        // as 61 00 62 00.
        const QByteArray utf16(reinterpret_cast<const char*>(m_secret.utf16()), m_secret.size() * 2);
        // A match in either encoding counts as holding the secret.
        return bytes.contains(m_secret.toUtf8()) || bytes.contains(utf16);
    }

    // A database file (the program's, or an archived copy) opened with each
    // key in turn, its tables read out.
    QStringList checkDatabase(const QByteArray& bytes, const QString& what)
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.ABS"));
        QFile file(copy);
        // The bytes are written to a temporary file because Database::open takes a path. A failed
        // copy aborts the run.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot copy the database");
        file.close();
        // Keys are tried in order, and the first key that opens the copy decides the result. Later
        // keys are not tried once content has been read.
        for (const DatabaseKey& key : m_keys) {
            try {
                // A DatabaseError from this key means it does not fit, and the loop moves on to
                // the next key.
                Database db;
                db.open(copy, key);
                const QByteArray content = contentOf(db);
                decryptedTables += content;
                // The decrypted text is kept in decryptedTables before the check, so a test can
                // show that tables were read. The result is one entry when the content holds the
                // secret, otherwise none.
                return holds(content) ? QStringList{what} : QStringList{};
            } catch (const DatabaseError&) {
            }
        }
        // When no key opens the database, that is reported as a finding, so an unreadable database
        // fails the test instead of passing unread.
        return {what + QStringLiteral(" (opens with no key)")};
    }

    QString m_secret;
    // The order here is the order checkDatabase tries the keys, which decides whose tables land in
    // decryptedTables.
    std::vector<DatabaseKey> m_keys;
    QString m_logKey;
};

} // namespace

// Each test starts a fresh program folder and main window through start, and QTest calls cleanup
// after every test function to drop both.
class TestPasswordTab final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The main window under test. cleanup destroys it before the folder it works in.
    std::unique_ptr<THome> m_home;

    void start(std::optional<int> language = std::nullopt,
               const std::function<void(const ProgramFolder&)>& prepare = {})
    {
        // startProgram fills both members. language selects the message language, and the rows
        // below use 0 and 1. prepare is handed on so a test can alter the folder when the program
        // is started.
        QVERIFY(startProgram(m_folder, m_home, language, prepare));
        // Every test begins with action N11 triggered and tab sTabSheet4 shown, which puts the
        // password sub-pages on screen.
        w<QAction>("N11")->trigger();
        showTab("sTabSheet4");
    }
    // Tabs are switched by making a page current in NASTROIKA_GLAV. Several tests rely on this to
    // make a page show fresh state.
    void showTab(const char* tab) { w<QTabWidget>("NASTROIKA_GLAV")->setCurrentWidget(w<QWidget>(tab)); }

    // Finds a child of the main window by object name and type. All the accessors below go through
    // it.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    // sEdit53 and sEdit49 take the new password and its repeat, sEdit57 the hint, and sEdit51 the
    // current password typed for removal.
    QLineEdit* first() { return w<QLineEdit>("sEdit53"); }
    QLineEdit* second() { return w<QLineEdit>("sEdit49"); }
    QLineEdit* hint() { return w<QLineEdit>("sEdit57"); }
    QLineEdit* current() { return w<QLineEdit>("sEdit51"); }
    QToolButton* setButton() { return w<QToolButton>("sSpeedButton106"); }
    QToolButton* deleteButton() { return w<QToolButton>("sSpeedButton108"); }
    QCheckBox* requestBox() { return w<QCheckBox>("sCheckBox11"); }
    // Object name of the page shown in passwordPages. The tests expect sTabSheet11 while no
    // password is set, sTabSheet13 once one is set, and sTabSheet12 while removal is under way.
    QString subPage() { return w<QStackedWidget>("passwordPages")->currentWidget()->objectName(); }

    // Entries of the window's event log, in the form BookProbe gives them, compared against
    // catalogue messages.
    QStringList events() { return BookProbe::events(m_home->eventLog()); }
    QStringList backups() { return BookProbe::backups(m_folder->path()); }
    QStringList texts() const { return m_folder->dialogs.texts(); }
    // A new Settings for the folder on each call.
    Settings settings() const { return Settings(m_folder->path()); }
    // Verifier and hint are read from the open database through BlockStore. The tests expect both
    // to be empty while no password is set.
    QString storedVerifier() { return BlockStore(m_home->database()).programPassword(); }
    QString storedHint() { return BlockStore(m_home->database()).passwordHint(); }
    // The single archive that setting or removing a password is expected to write in BACKUP_PASS.
    QString archive() const { return m_folder->file(QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip")); }
    QString sideFile() const { return m_folder->file(QString::fromLatin1(PasswordSideFile::FileName)); }
    bool opensWithDatabasePassword()
    {
        // True while the database still opens with the built-in passphrase. The tests expect false
        // after a password is set and true again after it is removed.
        return opensWith(m_folder->databasePath(), DatabaseKey::passphrase(databasePassword()));
    }

    // Types the password into both fields and the hint, then presses the set button.
    void fillAndSet(const QString& password, const QString& hintText = {})
    {
        // With an empty hint, pressing the button raises a confirmation. It is answered from
        // m_folder->dialogs.answers, so callers set the answers first.
        typeText(first(), password);
        typeText(second(), password);
        typeText(hint(), hintText);
        setButton()->click();
    }
    void setPassword(const QString& password, const QString& hintText)
    {
        fillAndSet(password, hintText);
        // The set-password page must follow; otherwise the setting did not succeed and the test
        // fails here.
        QCOMPARE(subPage(), QStringLiteral("sTabSheet13"));
    }
    void removeWith(const QString& typed)
    {
        // sSpeedButton111 opens the removal page before the current password is typed and the
        // delete button pressed.
        w<QToolButton>("sSpeedButton111")->click();
        typeText(current(), typed);
        deleteButton()->click();
    }

private slots:
    void cleanup()
    {
        // The window goes first, while the folder it works in still exists.
        m_home.reset();
        m_folder.reset();
    }

    void settingWithAHint_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::newRow("Russian") << 0 << QStringLiteral("пароль Кота 7") << QStringLiteral("пароль Кота 7");
        QTest::newRow("English") << 1 << QStringLiteral("Zq8!secret") << QStringLiteral("Zq8!secret");
        // Blanks typed around the password are dropped, so the stored verifier must match the
        // trimmed text.
        QTest::newRow("outer blanks typed") << 1 << QStringLiteral("  Cat 2024  ") << QStringLiteral("Cat 2024");
    }
    void settingWithAHint()
    {
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(QString, password);
        start(language);
        // With no password set, the page for setting one is shown.
        QCOMPARE(subPage(), QStringLiteral("sTabSheet11"));
        // Typed key by key, as a user does: a blank inside must survive.
        for (QLineEdit* field : {first(), second()})
            typeText(field, typed);
        typeText(hint(), QStringLiteral("мой кот"));
        setButton()->click();

        // With a hint given, no dialog is shown at all.
        QCOMPARE(texts(), QStringList{});
        // Both log entries appear in the row's language, 270 before 271.
        QCOMPARE(events(), (QStringList{message(language, 270), message(language, 271)}));
        QVERIFY(KeyDerivation::isVerifier(storedVerifier()));
        // The verifier matches the expected password, which is the trimmed form in the third row:
        // "  Cat 2024  " typed, "Cat 2024" checked.
        QVERIFY(KeyDerivation::matches(storedVerifier(), password));
        QCOMPARE(storedHint(), QStringLiteral("мой кот"));
        // Setting a password moves the database away from the built-in passphrase.
        QVERIFY(!opensWithDatabasePassword());
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        // The fresh archive no longer opens with the built-in passphrase. It opens only with a key
        // derived from the password and the salt and parameters kept in the side file, so the side
        // file must exist to read it.
        QVERIFY(!archiveOpensWith(archive(), DatabaseKey::passphrase(databasePassword())));
        const std::optional<PasswordSideFile> side = PasswordSideFile::read(sideFile());
        QVERIFY(side);
        QVERIFY(archiveOpensWith(archive(),
                                 DatabaseKey::raw(KeyDerivation::deriveKey(password, side->salt, side->params))));

        // Done: the fields are empty and locked again, the hint stays.
        QCOMPARE(subPage(), QStringLiteral("sTabSheet13"));
        QCOMPARE(first()->text(), QString());
        QCOMPARE(second()->text(), QString());
        QVERIFY(!second()->isEnabled());
        QVERIFY(!hint()->isEnabled());
        QVERIFY(!setButton()->isEnabled());
        QCOMPARE(hint()->text(), QStringLiteral("мой кот"));
        QVERIFY(requestBox()->isEnabled());
    }

    // Archives written before the password was set open with the built-in
    // key of every installation: they are brought under the password's key,
    // each with the side file as its comment and its time of writing kept.
    void archivesFromBeforeThePasswordAreBroughtUnderItsKey()
    {
        // Three archives are written before the program starts, each under the built-in
        // passphrase.
        const QStringList older{QStringLiteral("BACKUP_8_0_1.zip"), QStringLiteral("BACKUP_8_0_2.zip"),
                                QStringLiteral("BACKUP_NOT_WRITE.zip")};
        QHash<QString, QDateTime> written;
        start(std::nullopt, [&](const ProgramFolder& folder) {
            // A group and an account are inserted so the archived database holds rows.
            folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('Mail', 1);"
                                      "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'account')"));
            QVERIFY(QDir().mkpath(folder.file(QStringLiteral("BACKUP_PASS"))));
            // The times count down: the first archive is dated 30 minutes back, the next 29 and
            // the last 28. Each archive gets a distinct time that re-keying must keep.
            int minutes = 30;
            for (const QString& name : older) {
                const QString path = folder.file(QStringLiteral("BACKUP_PASS/") + name);
                QVERIFY(DatabaseBackup::writeArchive(folder.databasePath(), path).isEmpty());
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                // The post-decrement takes the current value, then lowers it for the next name.
                // The time is stored in UTC for the comparison.
                written[name] = QDateTime::currentDateTime().addSecs(-60 * minutes--).toUTC();
                QVERIFY(file.setFileTime(written[name], QFileDevice::FileModificationTime));
            }
        });
        // The hint stays empty, so the confirmation is answered No and setting goes ahead.
        m_folder->dialogs.answers = {Dialogs::Answer::No};
        setPassword(QStringLiteral("Пароль 7!"), QString());
        QCOMPARE(texts(), QStringList{message(0, 197)});

        const std::optional<PasswordSideFile> side = PasswordSideFile::read(sideFile());
        QVERIFY(side);
        const DatabaseKey key =
            DatabaseKey::raw(KeyDerivation::deriveKey(QStringLiteral("Пароль 7!"), side->salt, side->params));
        // The archive written by this setting is checked together with the older ones.
        for (const QString& name : older + QStringList{QStringLiteral("BACKUP_9_5_7.zip")}) {
            const QString path = m_folder->file(QStringLiteral("BACKUP_PASS/") + name);
            QVERIFY2(!archiveOpensWith(path, DatabaseKey::passphrase(databasePassword())), qPrintable(name));
            QVERIFY2(archiveOpensWith(path, key), qPrintable(name));
            // Each archive carries the serialized side file as its comment.
            QCOMPARE(BackupArchive::comment(path), side->serialize());
            if (written.contains(name))
                QCOMPARE(QFileInfo(path).lastModified().toUTC().toSecsSinceEpoch(), written[name].toSecsSinceEpoch());
        }
        // No re-keying leftover may remain beside the database.
        QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("Kelmora.ABS.rekeying"))));
    }

    void settingWithoutAHintAfterAnsweringNo()
    {
        start();
        m_folder->dialogs.answers = {Dialogs::Answer::No};
        fillAndSet(QStringLiteral("secret"));
        // Exactly one dialog is shown, and it is a confirmation.
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Confirmation);
        QCOMPARE(m_folder->dialogs.shown[0].text, message(0, 197));
        // Only entry 270 is logged, not 271 as when a hint is given.
        QCOMPARE(events(), QStringList{message(0, 270)});
        QVERIFY(KeyDerivation::matches(storedVerifier(), QStringLiteral("secret")));
        QCOMPARE(storedHint(), QString());
        QVERIFY(!opensWithDatabasePassword());
        QCOMPARE(backups().size(), 1);
        QCOMPARE(subPage(), QStringLiteral("sTabSheet13"));
        QVERIFY(requestBox()->isEnabled());
    }

    void answeringYesAsksForTheHintAndStoresNothing()
    {
        start();
        m_folder->dialogs.answers = {Dialogs::Answer::Yes};
        fillAndSet(QStringLiteral("secret"));
        QCOMPARE(texts(), QStringList{message(0, 197)});
        // A Yes answer sends focus to the hint field and keeps both password fields.
        QCOMPARE(QApplication::focusWidget(), hint());
        QVERIFY(hint()->text().isEmpty());
        QCOMPARE(first()->text(), QStringLiteral("secret"));
        QCOMPARE(second()->text(), QStringLiteral("secret"));
        QCOMPARE(subPage(), QStringLiteral("sTabSheet11"));
        QCOMPARE(storedVerifier(), QString());
        QVERIFY(opensWithDatabasePassword());
        QVERIFY(events().isEmpty());
        QVERIFY(backups().isEmpty());
        // The request box stays disabled, because nothing was stored.
        QVERIFY(!requestBox()->isEnabled());

        // The hint typed now, the next press stores both.
        typeText(hint(), QStringLiteral("cat"));
        setButton()->click();
        // The second press needs no confirmation, since a hint is now filled in.
        QCOMPARE(events(), (QStringList{message(0, 270), message(0, 271)}));
    }

    void aFailedSettingLeavesEverythingAsItWas()
    {
        // A folder where the side file belongs: it cannot be written.
        start(std::nullopt, [](const ProgramFolder& folder) {
            // A folder at the side file's path makes writing the side file fail.
            QVERIFY(QDir().mkdir(folder.file(QString::fromLatin1(PasswordSideFile::FileName))));
        });
        fillAndSet(QStringLiteral("secret"), QStringLiteral("cat"));
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Error);
        // The error names the side file.
        QVERIFY(m_folder->dialogs.shown[0].text.contains(PasswordSideFile::FileName));
        QCOMPARE(storedVerifier(), QString());
        QVERIFY(opensWithDatabasePassword());
        QVERIFY(events().isEmpty());
        QVERIFY(backups().isEmpty());
        QCOMPARE(subPage(), QStringLiteral("sTabSheet11"));
        QCOMPARE(first()->text(), QStringLiteral("secret"));
        QVERIFY(!requestBox()->isEnabled());
        // No override cursor is left behind after the failure.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void fieldsThatDifferStoreNothing_data()
    {
        QTest::addColumn<QString>("hintText");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QStringList>("boxes");
        // With a hint, the mismatch is refused at once with 198. Without one, the confirmation 197
        // answered No comes first, then refusal 196.
        QTest::newRow("with a hint") << QStringLiteral("cat") << 198 << QStringList{message(0, 198)};
        QTest::newRow("without, after No") << QString() << 196 << QStringList{message(0, 197), message(0, 196)};
    }
    void fieldsThatDifferStoreNothing()
    {
        QFETCH(QString, hintText);
        QFETCH(int, refusal);
        QFETCH(QStringList, boxes);
        start();
        m_folder->dialogs.answers = {Dialogs::Answer::No};
        typeText(first(), QStringLiteral("secret"));
        typeText(second(), QStringLiteral("secret"));
        typeText(hint(), hintText);
        // The first field edited after the button was enabled: the button stays
        // enabled, and pressing it compares again.
        typeText(first(), QStringLiteral("2"));
        QVERIFY(setButton()->isEnabled());
        setButton()->click();

        QCOMPARE(texts(), boxes);
        QCOMPARE(m_folder->dialogs.shown.last().kind, Dialogs::Kind::Error);
        QCOMPARE(m_folder->dialogs.shown.last().text, message(0, refusal));
        // After the refusal both fields are emptied and focus returns to the first field.
        QCOMPARE(first()->text(), QString());
        QCOMPARE(second()->text(), QString());
        QCOMPARE(QApplication::focusWidget(), first());
        QVERIFY(!setButton()->isEnabled());
        QCOMPARE(storedVerifier(), QString());
        QVERIFY(opensWithDatabasePassword());
        QVERIFY(events().isEmpty());
        QVERIFY(backups().isEmpty());
        QCOMPARE(subPage(), QStringLiteral("sTabSheet11"));
    }

    void theSecondFieldAloneDecidesTheEnabling()
    {
        start();
        QVERIFY(!second()->isEnabled());
        QVERIFY(!hint()->isEnabled());
        QVERIFY(!setButton()->isEnabled());

        // The second field opens as soon as the first holds text.
        typeText(first(), QStringLiteral("abc"));
        QVERIFY(second()->isEnabled());
        QVERIFY(!setButton()->isEnabled()); // the first field does not decide it
        // "ab" against "abc": the hint and the button stay locked.
        typeText(second(), QStringLiteral("ab"));
        QVERIFY(!hint()->isEnabled());
        QVERIFY(!setButton()->isEnabled());
        // "abc" equals the first field, so the hint and the button unlock.
        typeText(second(), QStringLiteral("c"));
        QVERIFY(hint()->isEnabled());
        QVERIFY(setButton()->isEnabled());
        // "abcd" no longer matches, and Backspace back to "abc" unlocks the button again.
        typeText(second(), QStringLiteral("d"));
        QVERIFY(!setButton()->isEnabled());
        QTest::keyClick(second(), Qt::Key_Backspace);
        QVERIFY(setButton()->isEnabled());

        // Emptying the first locks the second, but leaves the button as it was.
        first()->clear();
        QVERIFY(!second()->isEnabled());
        QVERIFY(setButton()->isEnabled());
        QVERIFY(hint()->isEnabled());

        // Cancel empties both; an empty pair never enables the button.
        w<QToolButton>("sSpeedButton107")->click();
        QCOMPARE(first()->text(), QString());
        QCOMPARE(second()->text(), QString());
        QVERIFY(!second()->isEnabled());
        QVERIFY(!hint()->isEnabled());
        QVERIFY(!setButton()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), first());
        QVERIFY(texts().isEmpty());
    }

    void passwordFieldsDropOuterBlanksAsTyped_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("first") << QByteArray("sEdit53");
        QTest::newRow("second") << QByteArray("sEdit49");
        QTest::newRow("current") << QByteArray("sEdit51");
    }
    void passwordFieldsDropOuterBlanksAsTyped()
    {
        QFETCH(QByteArray, field);
        start();
        // Text in the first field opens the second, so each field in the rows can be typed into.
        typeText(first(), QStringLiteral("x")); // the second field opens
        auto* edit = w<QLineEdit>(field.constData());
        edit->clear();
        // Leading blanks and the tab are dropped as typed.
        typeText(edit, QStringLiteral(" \t пар"));
        QCOMPARE(edit->text(), QStringLiteral("пар"));
        // A blank typed at the end stays while it may become one inside; leaving the field drops it.
        typeText(edit, QStringLiteral(" "));
        QCOMPARE(edit->text(), QStringLiteral("пар "));
        emit edit->editingFinished();
        QCOMPARE(edit->text(), QStringLiteral("пар"));
        // The trailing CR LF is dropped from the insert, and blanks inside are kept.
        edit->insert(QStringLiteral(" о ль\r\n"));
        QCOMPARE(edit->text(), QStringLiteral("пар о ль"));
        // With the cursor after "пар", two blanks are inserted before " о ль", giving three blanks
        // in a row.
        edit->setCursorPosition(3);
        edit->insert(QStringLiteral("  "));
        QCOMPARE(edit->text(), QStringLiteral("пар   о ль")); // blanks inside stay
        edit->clear();
        typeText(edit, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        // 26 letters are typed and only the first 20 are kept.
        QCOMPARE(edit->text(), QStringLiteral("abcdefghijklmnopqrst"));
        // The hint field is limited to 200 characters.
        QCOMPARE(FieldLimit::of(hint())->limit(), 200);
    }

    void hideMarksMasksTheFieldsWithHashes()
    {
        start();
        // sCheckBox2 masks only the two new-password fields; the current-password field keeps its
        // mode.
        auto* hideSet = w<QCheckBox>("sCheckBox2");
        QVERIFY(!hideSet->isChecked());
        QCOMPARE(first()->echoMode(), QLineEdit::Normal);
        hideSet->click();
        QCOMPARE(first()->echoMode(), QLineEdit::Password);
        QCOMPARE(second()->echoMode(), QLineEdit::Password);
        QCOMPARE(current()->echoMode(), QLineEdit::Normal);
        // Masked characters show as '#'.
        QCOMPARE(first()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, first()), int('#'));
        hideSet->click();
        QCOMPARE(second()->echoMode(), QLineEdit::Normal);

        // sCheckBox3 masks only the current-password field.
        auto* hideRemove = w<QCheckBox>("sCheckBox3");
        QVERIFY(!hideRemove->isChecked());
        hideRemove->click();
        QCOMPARE(current()->echoMode(), QLineEdit::Password);
        QCOMPARE(first()->echoMode(), QLineEdit::Normal);
    }

    void removalWithAWrongPasswordChangesNothing()
    {
        start();
        setPassword(QStringLiteral("secret"), QStringLiteral("cat"));
        const QString verifier = storedVerifier();
        w<QToolButton>("sSpeedButton111")->click();
        QCOMPARE(subPage(), QStringLiteral("sTabSheet12"));
        QCOMPARE(QApplication::focusWidget(), current());
        QVERIFY(!deleteButton()->isEnabled());
        // "Secret" differs from the password only in its first letter's case, and it is refused.
        typeText(current(), QStringLiteral("Secret"));
        QVERIFY(deleteButton()->isEnabled());
        deleteButton()->click();

        QCOMPARE(texts(), QStringList{message(0, 195)});
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Error);
        // After the refusal, the field is emptied and the delete button relocks, but the removal
        // page stays.
        QCOMPARE(current()->text(), QString());
        QVERIFY(!deleteButton()->isEnabled());
        QCOMPARE(subPage(), QStringLiteral("sTabSheet12"));
        // Verifier, hint, log and database key all stay as they were.
        QCOMPARE(storedVerifier(), verifier);
        QCOMPARE(storedHint(), QStringLiteral("cat"));
        QCOMPARE(events(), (QStringList{message(0, 270), message(0, 271)}));
        QVERIFY(!opensWithDatabasePassword());
        QVERIFY(requestBox()->isEnabled());

        // Cancel returns to the page of a set password.
        typeText(current(), QStringLiteral("x"));
        // sSpeedButton109 cancels the removal, empties the field and returns to sTabSheet13.
        w<QToolButton>("sSpeedButton109")->click();
        QCOMPARE(current()->text(), QString());
        QCOMPARE(subPage(), QStringLiteral("sTabSheet13"));
    }

    void removalWithTheRightPassword()
    {
        start();
        setPassword(QStringLiteral("секрет"), QStringLiteral("cat"));
        // The request box lives on tab sTabSheet9. Checking it stores QueryPass.
        showTab("sTabSheet9");
        requestBox()->click();
        QVERIFY(settings().value(Keys::QueryPass));
        showTab("sTabSheet4");
        QCOMPARE(subPage(), QStringLiteral("sTabSheet13"));
        // The archive is deleted first, so the archive found after removal must be one that the
        // removal wrote.
        QVERIFY(QFile::remove(archive()));

        removeWith(QStringLiteral("секрет"));
        QVERIFY(texts().isEmpty());
        // Removal adds entries 272 and 273 after the two written by setting.
        QCOMPARE(events(), (QStringList{message(0, 270), message(0, 271), message(0, 272), message(0, 273)}));
        QCOMPARE(storedVerifier(), QString());
        QCOMPARE(storedHint(), QString());
        QVERIFY(opensWithDatabasePassword());
        QVERIFY(!QFile::exists(sideFile()));
        QCOMPARE(backups(), QStringList{QStringLiteral("BACKUP_9_5_7.zip")});
        // The new archive opens with the built-in passphrase again.
        QVERIFY(archiveOpensWith(archive(), DatabaseKey::passphrase(databasePassword())));
        // Removal also clears QueryPass and unchecks and disables the request box.
        QVERIFY(!settings().value(Keys::QueryPass));
        QVERIFY(!requestBox()->isChecked());
        QVERIFY(!requestBox()->isEnabled());
        QCOMPARE(subPage(), QStringLiteral("sTabSheet11"));
        QCOMPARE(current()->text(), QString());

        // Shown again, the general tab agrees.
        showTab("sTabSheet9");
        QVERIFY(!requestBox()->isChecked());
        QVERIFY(!requestBox()->isEnabled());
    }

    void theShownPageFollowsWhetherAPasswordIsSet()
    {
        start();
        setPassword(QStringLiteral("secret"), QStringLiteral("cat"));
        // With the removal page open, switching tabs away and back shows the set-password page
        // again.
        w<QToolButton>("sSpeedButton111")->click();
        QCOMPARE(subPage(), QStringLiteral("sTabSheet12"));
        showTab("sTabSheet9");
        showTab("sTabSheet4");
        QCOMPARE(subPage(), QStringLiteral("sTabSheet13"));
    }

    void theRequestBoxIsEnabledExactlyWhileAPasswordIsSet()
    {
        start(std::nullopt, [](const ProgramFolder& folder) {
            // QueryPass is stored as true before the program starts, while no password exists.
            QVERIFY(Settings(folder.path()).setValue(Keys::QueryPass, true).ok());
        });
        showTab("sTabSheet9");
        // The box shows the stored value but stays disabled, so clicking it leaves the setting
        // untouched.
        QVERIFY(requestBox()->isChecked());
        QVERIFY(!requestBox()->isEnabled());
        requestBox()->click();
        QVERIFY(settings().value(Keys::QueryPass));

        showTab("sTabSheet4");
        setPassword(QStringLiteral("secret"), QStringLiteral("cat"));
        // Setting a password enables the box at once, before the general tab is shown again.
        QVERIFY(requestBox()->isEnabled());
        showTab("sTabSheet9");
        QVERIFY(requestBox()->isEnabled());
        // Each click writes the new state straight to the settings.
        requestBox()->click();
        QVERIFY(!requestBox()->isChecked());
        QVERIFY(!settings().value(Keys::QueryPass));
        requestBox()->click();
        QVERIFY(settings().value(Keys::QueryPass));

        // Written elsewhere, read again when the tab is shown.
        QVERIFY(settings().setValue(Keys::QueryPass, false).ok());
        showTab("sTabSheet4");
        showTab("sTabSheet9");
        QVERIFY(!requestBox()->isChecked());
    }

    void helpOpensTheHelpPage()
    {
        start();
        auto* help = w<QToolButton>("sSpeedButton105");
        QCOMPARE(help->statusTip(), message(0, 101));
        help->click();
        QCOMPARE(m_folder->desktop.opened, QStringList{QStringLiteral("https://www.kelmora.org/help/password/")});
    }

    void everyControlIsReachedByTabAndNamed()
    {
        start(1);
        // The window must be active for the tab-order walk to move focus.
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        QCOMPARE(w<QToolButton>("sSpeedButton106")->accessibleName(), message(1, 119));
        QCOMPARE(w<QCheckBox>("sCheckBox2")->accessibleName(), message(1, 117));
        QCOMPARE(current()->accessibleName(), message(1, 116));
        // Both password fields share one accessible name; the second is told apart by its
        // description.
        QCOMPARE(second()->accessibleName(), first()->accessibleName());
        QCOMPARE(second()->accessibleDescription(), QStringLiteral("Repeat the password"));
        QCOMPARE(w<QGroupBox>("sGroupBox99")->title(), message(1, 325));

        // Each sub-page with all its controls enabled.
        typeText(first(), QStringLiteral("abc"));
        typeText(second(), QStringLiteral("abc"));
        QCOMPARE(unreachedByTab(w<QWidget>("sTabSheet11")), QStringList{});
        m_folder->dialogs.answers = {Dialogs::Answer::No};
        // No hint is given, so answering No lets the setting go through to the next page.
        setButton()->click();
        QCOMPARE(unreachedByTab(w<QWidget>("sTabSheet13")), QStringList{});
        w<QToolButton>("sSpeedButton111")->click();
        typeText(current(), QStringLiteral("x"));
        QCOMPARE(unreachedByTab(w<QWidget>("sTabSheet12")), QStringList{});
        // Every control on the three pages that takes tab focus must have an accessible name.
        for (const char* page : {"sTabSheet11", "sTabSheet12", "sTabSheet13"}) {
            for (QWidget* control : w<QWidget>(page)->findChildren<QWidget*>()) {
                if (control->focusPolicy() & Qt::TabFocus)
                    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        }
        showTab("sTabSheet9");
        QCOMPARE(requestBox()->accessibleName(), message(1, 160));
        QCOMPARE(requestBox()->statusTip(), message(1, 310));
    }

    // No file the program writes holds the program password: not the
    // database (read out with its key too), the side file, the archives (and
    // the database inside them), the log (decoded) or the settings file.
    void noFileHoldsThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("removeAgain");
        // Both passwords are unusual enough that a chance match elsewhere is unlikely. The second
        // row also removes the password again.
        QTest::newRow("Latin, set") << QStringLiteral("Zq8!UniqKelmoraSecr") << false;
        QTest::newRow("Cyrillic, set and removed") << QStringLiteral("ЖёлтыйКит7Секрет") << true;
    }
    void noFileHoldsThePassword()
    {
        QFETCH(QString, password);
        QFETCH(bool, removeAgain);
        start();
        const QString hintText = QStringLiteral("a hint of mine");
        typeText(first(), password);
        typeText(second(), password);
        typeText(hint(), hintText);
        setButton()->click();
        QCOMPARE(subPage(), QStringLiteral("sTabSheet13"));
        showTab("sTabSheet9");
        requestBox()->click();
        showTab("sTabSheet4");
        const std::optional<PasswordSideFile> side = PasswordSideFile::read(sideFile());
        QVERIFY(side);
        if (removeAgain) {
            // A wrong password, missing its last character, is tried first, then the right one.
            // Only the right one adds entries 272 and 273.
            removeWith(password.chopped(1));
            removeWith(password);
            QCOMPARE(events().mid(2), (QStringList{message(0, 272), message(0, 273)}));
        }
        // The log key is taken before closing, while the window still exists.
        const QString logKey = m_home->eventLog().key();
        // Closing writes the log and the settings, so the files are complete before the scan.
        m_home->close(); // the log and the settings are written at the end

        std::vector<DatabaseKey> keys;
        // Both keys are passed: the derived key for a database under the password, and the
        // passphrase for one under the built-in key, as after removal.
        keys.push_back(DatabaseKey::raw(KeyDerivation::deriveKey(password, side->salt, side->params)));
        keys.push_back(DatabaseKey::passphrase(databasePassword()));
        SecretScan scan(password, std::move(keys), logKey);
        // Nothing in the program folder may hold the password, in either encoding.
        QCOMPARE(scan.findIn(m_folder->path()), QStringList{});

        // The scan read what it claims to: the files, the tables behind both
        // keys, the decoded log.
        QStringList expected{QStringLiteral("Kelmora.ABS"), QStringLiteral("Parameters.ini"),
                             QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip"), QStringLiteral("LOGS/5_3_2024.psg")};
        // The side file is expected only while the password is still set; removal deletes it.
        if (!removeAgain)
            expected << QString::fromLatin1(PasswordSideFile::FileName);
        for (const QString& file : std::as_const(expected))
            QVERIFY2(scan.scanned.contains(file), qPrintable(scan.scanned.join(QLatin1Char(' '))));
        // Schema text proves that at least one database was actually decrypted.
        QVERIFY(scan.decryptedTables.contains("CREATE TABLE"));
        // While the password is set, the hint must turn up in the decrypted tables.
        if (!removeAgain)
            QVERIFY(scan.decryptedTables.contains(hintText.toUtf8()));
        QVERIFY(scan.decodedLogs.contains(message(0, 270)));

        // And it finds the password where it is, in either encoding.
        QTemporaryDir planted;
        // A nested folder checks that the scan descends into subfolders.
        QDir(planted.path()).mkpath(QStringLiteral("deep/er"));
        QFile file(planted.filePath(QStringLiteral("deep/er/note")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("..");
        // Only the UTF-16 bytes are written, after two dots. So the UTF-16 branch of the check
        // must find them, since no UTF-8 copy exists.
        file.write(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
        file.close();
        // The note has no known extension, so only its raw bytes are checked. That gives exactly
        // one finding.
        QCOMPARE(scan.findIn(planted.path()).size(), 1);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, calling cleanup after
// each test function.
QTEST_MAIN(TestPasswordTab)
#include "tst_passwordtab.moc"
