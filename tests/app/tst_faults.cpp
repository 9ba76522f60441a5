// Faults of the disk as the user meets them, on a real small file system
// mounted over the program folder: each gives a box in the interface
// language, loses nothing stored before, and the program goes on working or
// ends cleanly. The other faults of the program's files have their tests
// beside the code that reads them (see tests/app/tst_unreadabledatabase.cpp,
// tst_sharedfiles.cpp, tst_startup.cpp, tests/passbook/tst_groups.cpp,
// tst_entries.cpp, tests/addressbook/tst_contacts.cpp).
#include "BookProbe.h"
#include "PhotoFixtures.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "core/LogScrambler.h"
#include "core/PasswordSideFile.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// The catalogue numbers of the texts these tests expect.
constexpr int DiskRefusedWrite = 357;
// The numbers are used only to look up catalogue texts to compare with.
constexpr int BackupNotWritten = 328;
constexpr int SettingsWriteFailed = 330;
constexpr int LogSaveFailed = 331;
constexpr int FileNotRead = 350;

// One group, one entry with a web address, and one contact with a cell phone. The rows selectRow
// looks for and the group the entry change picks come from here.
const QString SampleData =
    QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4);"
                   "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
                   "(1, 'Gmail', 'l-gmail', 'p-gmail', 'first', '10:00:00', '01.02.2026');"
                   "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://gmail.example', 1);"
                   "INSERT INTO Book (Name, Surname) VALUES ('иван', 'Петров');"
                   "INSERT INTO CellPhone (Cell_Phone, Book_CPhone) VALUES ('79169999999', 1)");

// Used to scramble the earlier log written before the start in the end-of-run test.
const QString LogKey = QStringLiteral("Kelmorlog");

// Gives a marker instead of empty bytes, so an unreadable file never compares equal to an empty
// one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// One change as the user makes it: `open` brings up its page and fills it
// while the disk still has room, `store` presses the button that writes.
struct Change
{
    std::function<void(THome&, ProgramFolder&)> open;
    std::function<void(THome&)> store;
};

template <class T> T* in(THome& home, const char* name)
{
    return childNamed<T>(&home, name);
}

// Selects the row whose first column shows the text. If several match, the last one wins; if none
// does, the selection stays as it was.
void selectRow(QAbstractItemView* list, const QString& shown)
{
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->index(row, 0).data().toString() == shown)
            list->setCurrentIndex(list->model()->index(row, 0));
    }
}

// Shared first steps of the cell phone and photo changes: trigger N9, select the contact row in
// sDBGrid2, then trigger N17.
void openContactEditor(THome& home)
{
    in<QAction>(home, "N9")->trigger();
    selectRow(in<QAbstractItemView>(home, "sDBGrid2"), QStringLiteral("иван"));
    in<QAction>(home, "N17")->trigger();
}

// Built anew on each call. QMap orders the keys, so the data rows below come in alphabetical order
// of change. Each open only types and selects, leaving store as the single step that writes, so
// the disk can be filled between the two.
QMap<QString, Change> changes()
{
    QMap<QString, Change> all;
    all[QStringLiteral("group")] = {[](THome& home, ProgramFolder&) {
                                        in<QAction>(home, "N5")->trigger();
                                        // Typed in lower case. The later checks look for "GAMES"
                                        // among the rows, so the group is stored in upper case.
                                        QTest::keyClicks(in<QLineEdit>(home, "sEdit1"), "games");
                                    },
                                    [](THome& home) { in<QToolButton>(home, "sSpeedButton13")->click(); }};
    all[QStringLiteral("entry")] = {[](THome& home, ProgramFolder&) {
                                        in<QAction>(home, "N1")->trigger();
                                        in<QLineEdit>(home, "sEdit6")->setText(QStringLiteral("new account"));
                                        in<QLineEdit>(home, "sEdit5")->setText(QStringLiteral("login"));
                                        in<QLineEdit>(home, "sEdit4")->setText(QStringLiteral("Zq81-long-pass"));
                                        auto* groups = in<QComboBox>(home, "sComboBox2");
                                        groups->setCurrentIndex(groups->findText(QStringLiteral("ПОЧТА")));
                                    },
                                    [](THome& home) { in<QToolButton>(home, "sSpeedButton20")->click(); }};
    all[QStringLiteral("web address")] = {
        [](THome& home, ProgramFolder&) {
            selectRow(in<QAbstractItemView>(home, "sDBGrid1"), QStringLiteral("Gmail"));
            in<QAction>(home, "N2")->trigger();
            in<QToolButton>(home, "sSpeedButton49")->click();
            in<QLineEdit>(home, "sEdit15")->setText(QStringLiteral("http://kept.example"));
        },
        [](THome& home) { in<QToolButton>(home, "sSpeedButton46")->click(); }};
    all[QStringLiteral("contact")] = {[](THome& home, ProgramFolder&) {
                                          in<QAction>(home, "N9")->trigger();
                                          in<QAction>(home, "N16")->trigger();
                                          typeText(in<QLineEdit>(home, "sEdit30"), QStringLiteral("Мария"));
                                          typeText(in<QLineEdit>(home, "sEdit28"), QStringLiteral("Соколова"));
                                      },
                                      [](THome& home) { in<QToolButton>(home, "sSpeedButton92")->click(); }};
    all[QStringLiteral("cell phone")] = {[](THome& home, ProgramFolder&) {
                                             openContactEditor(home);
                                             in<QToolButton>(home, "sSpeedButton91")->click();
                                             in<QAction>(home, "N13")->trigger();
                                             in<QMenu>(home, "REDAKT_BOOKS")->close();
                                             in<QToolButton>(home, "sSpeedButton88")->click();
                                             in<QLineEdit>(home, "sEdit59")->setText(QStringLiteral("123"));
                                         },
                                         [](THome& home) { in<QToolButton>(home, "sSpeedButton90")->click(); }};
    all[QStringLiteral("photo")] = {[](THome& home, ProgramFolder& folder) {
                                        openContactEditor(home);
                                        // The chosen file lies outside the full disk.
                                        static QTemporaryDir elsewhere;
                                        const QString chosen = elsewhere.filePath(QStringLiteral("chosen.jpg"));
                                        QFile file(chosen);
                                        QVERIFY(file.open(QIODevice::WriteOnly));
                                        file.write(PhotoFixtures::jpegOfSize(4000));
                                        folder.dialogs.openFiles.push_back(chosen);
                                    },
                                    [](THome& home) { in<QToolButton>(home, "sSpeedButton135")->click(); }};
    // Triggers N11, switches NASTROIKA_GLAV to sTabSheet4, then types into sEdit53, sEdit49 and
    // sEdit57 before store presses sSpeedButton106.
    all[QStringLiteral("program password")] = {
        [](THome& home, ProgramFolder&) {
            in<QAction>(home, "N11")->trigger();
            in<QTabWidget>(home, "NASTROIKA_GLAV")->setCurrentWidget(in<QWidget>(home, "sTabSheet4"));
            typeText(in<QLineEdit>(home, "sEdit53"), QStringLiteral("secret"));
            typeText(in<QLineEdit>(home, "sEdit49"), QStringLiteral("secret"));
            typeText(in<QLineEdit>(home, "sEdit57"), QStringLiteral("cat"));
        },
        [](THome& home) { in<QToolButton>(home, "sSpeedButton106")->click(); }};
    return all;
}

} // namespace

class TestFaults final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Torn down in cleanup after the window and before the folder, so the window lets go of its
    // files before the disk is unmounted.
    std::unique_ptr<SmallDisk> m_disk;
    std::unique_ptr<THome> m_home;

    // The program in a folder on a small disk of its own, with a group, an
    // entry and a contact; `prepare` adds to the folder before the start.
    bool start(int language, qint64 diskSize = 4 << 20, const std::function<void(ProgramFolder&)>& prepare = {})
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_disk = std::make_unique<SmallDisk>(m_folder->path(), diskSize);
        if (!m_disk->mounted())
            return false;
        m_folder->makeDatabase();
        m_folder->sql(SampleData);
        // The weak-password list with one word. It must exist for an entry to be saved, as the
        // last test shows.
        BookProbe::writeWeakList(m_folder->path(), {QStringLiteral("qwerty")});
        if (!Settings(m_folder->path()).setValue(Keys::Language, language).ok())
            qFatal("the settings could not be written");
        if (prepare)
            prepare(*m_folder);
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
        return QTest::qWaitForWindowActive(m_home.get());
    }

    // The last box is the error that leads with the disk's refusal in the language.
    bool lastBoxIsTheDiskRefusal(int language) const
    {
        const auto& shown = m_folder->dialogs.shown;
        // Requires an error box whose text starts with the refusal followed by "\r\n". On a
        // mismatch all box texts are printed to help diagnosis.
        const bool refused = !shown.isEmpty() && shown.last().kind == Dialogs::Kind::Error &&
                             shown.last().text.startsWith(message(language, DiskRefusedWrite) + QStringLiteral("\r\n"));
        if (!refused)
            qWarning("boxes: %s", qPrintable(m_folder->dialogs.texts().join(QStringLiteral(" | "))));
        return refused;
    }

    QStringList rows() const
    {
        // Entries and contacts together, so any change to either shows up in one comparison.
        return BookProbe::rows(m_home->database()) + BookProbe::contactRows(m_home->database());
    }
    QStringList backups() const { return BookProbe::backups(m_folder->path()); }
    QStringList events() const { return BookProbe::events(m_home->eventLog()); }
    // Every file under the program folder that no step of the program should leave behind.
    QStringList leftovers() const
    {
        // Looks in the program folder and BACKUP_PASS, hidden files included, for journal files,
        // names containing ".zip." or "Parameters.ini.", and the password side file.
        QStringList found;
        for (const QString& folder : {m_folder->path(), m_folder->file(QStringLiteral("BACKUP_PASS/"))}) {
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
                if (name.contains(QLatin1String("-journal")) || name.contains(QLatin1String(".zip.")) ||
                    name.contains(QLatin1String("Parameters.ini.")) ||
                    name == QLatin1String(PasswordSideFile::FileName))
                    found << name;
            }
        }
        return found;
    }
    // Creates a group once the disk has room again: the program still works.
    void verifyStillWorking()
    {
        // Frees the disk, then requires every box from creating the group to be Information, the
        // group to be present, and at least one archive to exist.
        QVERIFY(m_disk->release());
        m_folder->dialogs.shown.clear();
        changes()[QStringLiteral("group")].open(*m_home, *m_folder);
        changes()[QStringLiteral("group")].store(*m_home);
        for (const FakeDialogs::Shown& box : m_folder->dialogs.shown)
            QVERIFY2(box.kind == Dialogs::Kind::Information, qPrintable(box.text));
        QVERIFY(rows().join(u'\n').contains(QStringLiteral("GAMES")));
        QVERIFY(!backups().isEmpty());
    }

private slots:
    void cleanup()
    {
        // The window goes first, then the disk, then the folder.
        m_home.reset();
        m_disk.reset();
        m_folder.reset();
    }

    void aFullDiskRefusesEachChangeAndKeepsTheBook_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("language");
        // Two rows per change, one for each language: seven changes give fourteen rows.
        for (const QString& change : changes().keys()) {
            QTest::newRow(qPrintable(change + QStringLiteral(", Russian"))) << change << 0;
            QTest::newRow(qPrintable(change + QStringLiteral(", English"))) << change << 1;
        }
    }
    void aFullDiskRefusesEachChangeAndKeepsTheBook()
    {
        QFETCH(QString, change);
        QFETCH(int, language);
        if (!start(language))
            QSKIP("a small file system cannot be mounted here");
        const Change step = changes().value(change);
        // open runs while the disk still has room, and the rows are taken after it, so only the
        // write done by store can change them.
        step.open(*m_home, *m_folder);
        const QStringList before = rows();
        m_folder->dialogs.shown.clear();

        QVERIFY(m_disk->fill());
        step.store(*m_home);

        QVERIFY(lastBoxIsTheDiskRefusal(language));
        QCOMPARE(rows(), before);
        // No archive, no logged event and no leftover file, so the refused change left nothing
        // behind.
        QCOMPARE(backups(), QStringList{});
        QCOMPARE(events(), QStringList{});
        QCOMPARE(leftovers(), QStringList{});
        QVERIFY(m_home->connection().isConnected());
        // The book file on the full disk still opens with the database password.
        QVERIFY(opensWithDatabasePassword(m_folder->databasePath()));
        verifyStillWorking();
    }

    // The change is stored; only its archive is missing, and the user is told.
    void aFullDiskDuringTheBackupKeepsTheChange_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void aFullDiskDuringTheBackupKeepsTheChange()
    {
        QFETCH(int, language);
        // A database far larger than the room left, which still takes the change itself.
        const bool started = start(language, 4 << 20, [](ProgramFolder& folder) {
            // 300 rows, each with 1000 hex characters of comment, make an archive far larger than
            // the room left, while the group insert itself still fits.
            folder.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                      "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy) "
                                      "SELECT 1, 'filler ' || i, 'l', 'p', hex(randomblob(500)) FROM n"));
        });
        if (!started)
            QSKIP("a small file system cannot be mounted here");
        changes()[QStringLiteral("group")].open(*m_home, *m_folder);
        m_folder->dialogs.shown.clear();

        // Called with 64 * 1024 = 65,536 bytes, the room the group insert still needs.
        QVERIFY(m_disk->fill(64 * 1024));
        changes()[QStringLiteral("group")].store(*m_home);

        QVERIFY(!m_folder->dialogs.shown.isEmpty());
        // A warning, not an error: the group is kept even though its archive could not be written.
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Warning);
        QVERIFY2(m_folder->dialogs.shown[0].text.startsWith(message(language, BackupNotWritten)),
                 qPrintable(m_folder->dialogs.shown[0].text));
        QVERIFY(rows().join(u'\n').contains(QStringLiteral("GAMES")));
        QCOMPARE(backups(), QStringList{});
        QCOMPARE(leftovers(), QStringList{});
        QVERIFY(m_home->connection().isConnected());

        // The next change, with room again, writes its archive.
        QVERIFY(m_disk->release());
        m_folder->dialogs.shown.clear();
        changes()[QStringLiteral("entry")].open(*m_home, *m_folder);
        changes()[QStringLiteral("entry")].store(*m_home);
        QCOMPARE(backups().size(), 1);
        QVERIFY(rows().join(u'\n').contains(QStringLiteral("new account")));
    }

    // At the end the day's log and the settings cannot be saved: the files
    // keep what they held, the user learns it in one box, the program ends.
    void aFullDiskAtTheEndKeepsTheLogAndTheSettings_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void aFullDiskAtTheEndKeepsTheLogAndTheSettings()
    {
        QFETCH(int, language);
        const QString log = QStringLiteral("LOGS/5_3_2024.psg");
        const bool started = start(language, 4 << 20, [&log](ProgramFolder& folder) {
            QVERIFY(QDir().mkpath(folder.file(QStringLiteral("LOGS"))));
            QFile earlier(folder.file(log));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            // Written before the start, so the run has earlier log content that the failed save at
            // the end must keep.
            earlier.write(LogScrambler::encodeLogFile(QStringLiteral("an earlier run"), LogKey).toLatin1());
        });
        if (!started)
            QSKIP("a small file system cannot be mounted here");
        const QString ini = m_folder->file(QStringLiteral("Parameters.ini"));
        const QByteArray iniBefore = contentOf(ini);
        const QByteArray logBefore = contentOf(m_folder->file(log));
        m_folder->dialogs.shown.clear();

        // The disk is filled just before close, so both saves at the end meet the full disk.
        QVERIFY(m_disk->fill());
        m_home->close();

        QCOMPARE(contentOf(ini), iniBefore);
        QCOMPARE(contentOf(m_folder->file(log)), logBefore);
        // One box carries both failures: it leads with the log text and contains the settings
        // text.
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Error);
        const QString text = m_folder->dialogs.shown[0].text;
        QVERIFY2(text.startsWith(message(language, LogSaveFailed)), qPrintable(text));
        QVERIFY2(text.contains(message(language, SettingsWriteFailed)), qPrintable(text));
        QCOMPARE(leftovers(), QStringList{});
        // Frees the disk before checking that the book still opens.
        QVERIFY(m_disk->release());
        QVERIFY(opensWithDatabasePassword(m_folder->databasePath()));
    }

    // A setting changed on a full disk: the file keeps its value, the user is
    // told once in the interface language, and the next change with room is stored.
    void aFullDiskRefusesASettingOnceAndKeepsTheFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void aFullDiskRefusesASettingOnceAndKeepsTheFile()
    {
        QFETCH(int, language);
        if (!start(language))
            QSKIP("a small file system cannot be mounted here");
        in<QAction>(*m_home, "N11")->trigger();
        in<QTabWidget>(*m_home, "NASTROIKA_GLAV")->setCurrentWidget(in<QWidget>(*m_home, "sTabSheet7"));
        auto* keep = in<QSpinBox>(*m_home, "sSpinEditKeep");
        const QString ini = m_folder->file(QStringLiteral("Parameters.ini"));
        const QByteArray before = contentOf(ini);
        m_folder->dialogs.shown.clear();

        QVERIFY(m_disk->fill());
        // Two changes while the disk is full give a single box: the refusal is told once.
        keep->setValue(3);
        keep->setValue(4);
        QCOMPARE(contentOf(ini), before);
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Error);
        QVERIFY2(m_folder->dialogs.shown[0].text.startsWith(message(language, SettingsWriteFailed) +
                                                            QStringLiteral("\r\n") + QDir::toNativeSeparators(ini)),
                 qPrintable(m_folder->dialogs.shown[0].text));

        QVERIFY(m_disk->release());
        // After release, the value 5 reaches the settings file and no further box is added.
        keep->setValue(5);
        QCOMPARE(Settings(m_folder->path()).value(Keys::BekapKeep), 5);
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
    }

    // A folder on a write-protected medium: the book opens and can be read;
    // a change is refused with the reason, the end says what was not saved.
    void aReadOnlyProgramFolderIsReadAndRefusesChanges_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void aReadOnlyProgramFolderIsReadAndRefusesChanges()
    {
        QFETCH(int, language);
        SmallDisk* disk = nullptr;
        // prepare runs after the sample data is written, so the disk turns read-only only then.
        // disk stays null if start stops before prepare, and that case is skipped.
        const bool started = start(language, 4 << 20, [&](ProgramFolder&) {
            disk = m_disk.get();
            QVERIFY(disk->setReadOnly(true));
        });
        if (!started || !disk)
            QSKIP("a small file system cannot be mounted here");
        const QByteArray databaseBefore = contentOf(m_folder->databasePath());
        // The single group row is read from the read-only book.
        QCOMPARE(m_home->findChild<QAbstractItemView*>(QStringLiteral("sDBGrid1"))->model()->rowCount(), 1);
        const QStringList before = rows();

        changes()[QStringLiteral("group")].open(*m_home, *m_folder);
        changes()[QStringLiteral("group")].store(*m_home);
        QVERIFY(lastBoxIsTheDiskRefusal(language));
        QCOMPARE(rows(), before);

        m_folder->dialogs.shown.clear();
        // On close, the single box leads with the log-save failure.
        m_home->close();
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QVERIFY2(m_folder->dialogs.shown[0].text.startsWith(message(language, LogSaveFailed)),
                 qPrintable(m_folder->dialogs.shown[0].text));
        // The window is destroyed before the database bytes are compared.
        m_home.reset();
        QCOMPARE(contentOf(m_folder->databasePath()), databaseBefore);
    }

    // Damaged files read at the start, whose every value has a default: the
    // program starts in its default look and settings and keeps what it can read.
    void damagedSettingsAndSkinFilesStartWithTheDefaults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        // Fixed noise with byte i = (i*131 + 7) mod 256: byte 0 is 7, byte 1 is 138, byte 2 is 269
        // mod 256 = 13.
        QByteArray noise(3000, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 131 + 7) % 256);
        QTest::newRow("settings: noise") << QStringLiteral("Parameters.ini") << noise;
        // Values that are negative, not numbers or too large, plus a broken section header and an
        // empty key.
        QTest::newRow("settings: values out of range")
            << QStringLiteral("Parameters.ini")
            << QByteArray("[Nastroika]\r\nSortirovka=-4\r\nForm_Width=abc\r\nSplit_Pass=99999999999\r\n"
                          "size_text=-1\r\nSkins_color1=x\r\n[Nastroika\r\n=\r\n");
        QTest::newRow("skin: noise") << QStringLiteral("Skins/GrayPlastic.kskin") << noise;
        QTest::newRow("skin: no colours") << QStringLiteral("Skins/GrayPlastic.kskin")
                                          << QByteArray("[Skin]\nWindow=#12345\nBase=notacolour\n[Skin\n");
    }
    void damagedSettingsAndSkinFilesStartWithTheDefaults()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        // startProgram is given no language and uses an ordinary folder, not a small disk; m_disk
        // stays null, which cleanup accepts.
        QVERIFY(startProgram(m_folder, m_home, std::nullopt, [&](const ProgramFolder& folder) {
            folder.sql(SampleData);
            QVERIFY(QDir().mkpath(folder.file(QStringLiteral("Skins"))));
            QFile damaged(folder.file(file));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(content);
        }));
        // No box at all, and the interface starts in language 0.
        QCOMPARE(m_folder->dialogs.texts(), QStringList{});
        QCOMPARE(m_home->state().languageIndex, 0);
        auto* list = m_home->findChild<QAbstractItemView*>(QStringLiteral("sDBGrid1"));
        QCOMPARE(list->model()->rowCount(), 1);
        // The program goes on working: a change is stored and archived.
        changes()[QStringLiteral("group")].open(*m_home, *m_folder);
        changes()[QStringLiteral("group")].store(*m_home);
        QVERIFY(BookProbe::rows(m_home->database()).join(u'\n').contains(QStringLiteral("GAMES")));
        QCOMPARE(BookProbe::backups(m_folder->path()).size(), 1);
        m_home->close();
        // A skin file is only read; the settings file keeps its lines beside those written.
        if (file.startsWith(QLatin1String("Skins")))
            QCOMPARE(contentOf(m_folder->file(file)), content);
    }

    // Pass.bd missing or unreadable: the entry is not saved, and the box says
    // in the interface language which file could not be read.
    void anUnreadableWeakListStopsTheSaveInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("missing");
        QTest::newRow("missing, Russian") << 0 << true;
        QTest::newRow("missing, English") << 1 << true;
        // A folder named Pass.bd makes the list unreadable without it being missing.
        QTest::newRow("a folder in its place, English") << 1 << false;
    }
    void anUnreadableWeakListStopsTheSaveInTheInterfaceLanguage()
    {
        QFETCH(int, language);
        QFETCH(bool, missing);
        QVERIFY(startProgram(m_folder, m_home, language, [missing](const ProgramFolder& folder) {
            folder.sql(SampleData);
            if (!missing)
                QVERIFY(QDir().mkdir(folder.file(QStringLiteral("Pass.bd"))));
        }));
        const QStringList before = BookProbe::rows(m_home->database());
        changes()[QStringLiteral("entry")].open(*m_home, *m_folder);
        changes()[QStringLiteral("entry")].store(*m_home);
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown[0].kind, Dialogs::Kind::Error);
        const QString text = m_folder->dialogs.shown[0].text;
        // Here the path is compared as the folder gives it, without toNativeSeparators.
        QVERIFY2(text.startsWith(message(language, FileNotRead) + QStringLiteral("\r\n") +
                                 m_folder->file(QStringLiteral("Pass.bd"))),
                 qPrintable(text));
        QCOMPARE(BookProbe::rows(m_home->database()), before);
    }
};

// The tests show and drive widgets, so they need the full application.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
