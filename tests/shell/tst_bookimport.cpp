/*
 * Drives the import button on the general tab, sTabSheet9, with fixture files, and checks the
 * preview box, the rows written, the extra archive and the event log lines. start() seeds the
 * database with a sample book and a two-password weak list, then opens the tab. Each file and
 * answer is queued on the fake dialogs before the click. entries() reduces the book to sorted text
 * rows, so book states compare without ids. A last test exports the book and imports the result
 * into an empty one.
 */
#include "BookProbe.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "storage/Database.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Answer = Dialogs::Answer;
using Kind = Dialogs::Kind;

namespace {

// Passed both to startProgram and to message(), so expected texts come from the same catalogue
// language the program runs in.
constexpr int English = 1;

// Two groups and two entries. The password 123456 is also on the weak list written by start(), and
// the link rows use 2, the id the second entry is expected to get.
const char* const SampleBook =
    "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('INTERNET', 4), ('BANKS', 150);"
    "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
    "(1, 'Forum', 'ivan', '123456', '', '10:00:00', '01.02.2026'),"
    "(2, 'Bank', 'ivan@example.org', 'Пароль 2', 'line 1\r\nline 2', '10:00:00', '01.02.2026');"
    "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://bank.example.org', 2);"
    "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('ivan@example.org', 2);";

QString fixture(const char* name)
{
    return QStringLiteral(KELMORA_IMPORT_FIXTURES "/") + QLatin1String(name);
}

} // namespace

// The import button of the general tab, driven as a user would: the file,
// the preview, the change and what it leaves behind; the KeePassXC export
// beside it, read back by the import.
class TestBookImport final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;

    // The callback runs the given SQL on the folder and writes a weak-password list holding 123456
    // and qwerty.
    void start(const char* book = SampleBook)
    {
        QVERIFY(startProgram(m_folder, m_home, English, [book](const ProgramFolder& folder) {
            folder.sql(QString::fromUtf8(book));
            BookProbe::writeWeakList(folder.path(), {QStringLiteral("123456"), QStringLiteral("qwerty")});
        }));
        w<QAction>("N11")->trigger();
        w<QTabWidget>("NASTROIKA_GLAV")->setCurrentWidget(w<QWidget>("sTabSheet9"));
    }
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    FakeDialogs& dialogs() { return m_folder->dialogs; }
    QStringList bookRows() { return BookProbe::rows(m_home->database()); }
    // Every entry by what it holds (group name, account, login, password,
    // comment, web list, mail list), whatever its id, in text order.
    QStringList entries()
    {
        const Database& db = m_home->database();
        Statement select =
            db.prepare(QStringLiteral("SELECT Name_Gruppa, Akkaunt, Logined, Password, Kommentariy, "
                                      "(SELECT group_concat(Name_Web, ' ') FROM Web_Pass WHERE SvyzW_Pass = ID_Pass), "
                                      "(SELECT group_concat(Name_Mail, ' ') FROM Mail_Pass WHERE SvyzM_Pass = ID_Pass) "
                                      "FROM Pass JOIN Gruppa ON Svyz_Gruppa = ID_Gruppa"));
        QStringList all;
        while (select.next()) {
            QStringList values;
            // The seven columns match the select list; an entry without addresses gives empty
            // fields, seen as trailing bars in the expected rows.
            for (int i = 0; i < 7; ++i)
                values << select.textAt(i);
            all << values.join(u'|');
        }
        // Sorting makes the result independent of ids and insertion order.
        all.sort();
        return all;
    }
    // Queues the path for the next open-file dialog and clicks import, so any answers the import
    // needs must be queued beforehand.
    void importFile(const QString& path)
    {
        dialogs().openFiles.push_back(path);
        w<QToolButton>("importButton")->click();
    }

private slots:
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    // Of the fixture's 3 entries, one matches the seeded Forum entry and is skipped, and the other
    // 2 go into the new groups ROOT and INTERNET/SOCIAL. Because 123456 belongs to the skipped
    // entry, the weak count is 0. The single Ok answers the preview, and the information box then
    // carries 2, 2 and 1.
    void previewThenOneChange()
    {
        start();
        const QStringList archivesBefore = BookProbe::backups(m_folder->path());
        dialogs().answers = {Answer::Ok};
        importFile(fixture("keepassxc-export.xml"));

        QCOMPARE(dialogs().shown.size(), 2);
        QCOMPARE(dialogs().shown[0].kind, Kind::Confirmation);
        const QStringList preview = dialogs().shown[0].text.split(QStringLiteral("\r\n"));
        for (const QString& line :
             {QStringLiteral("Format: KeePass 2 XML"), QStringLiteral("Entries found: 3"),
              QStringLiteral("Groups found: 3"), QStringLiteral("Entries already in the book (skipped): 1"),
              QStringLiteral("New groups: 2 (ROOT, INTERNET/SOCIAL)"), QStringLiteral("Entries to add: 2"),
              QStringLiteral("Attachments (not kept): 1"), QStringLiteral("History versions (not kept): 2"),
              QStringLiteral("Icons (not kept): 1"), QStringLiteral("Weak passwords among those added: 0"),
              message(English, 409)})
            QVERIFY2(preview.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + preview.join(u'\n')));
        QCOMPARE(dialogs().shown[1].kind, Kind::Information);
        QCOMPARE(dialogs().shown[1].text, message(English, 412).arg(2).arg(2).arg(1));

        QCOMPARE(entries(),
                 (QStringList{"BANKS|Bank|ivan@example.org|Пароль 2|line 1\r\nline 2|https://bank.example.org|"
                              "ivan@example.org",
                              "INTERNET/SOCIAL|files.example.org|ivan.p|tab\tand, comma|URL: "
                              "ftp://files.example.org||",
                              "INTERNET|Forum|ivan|123456|||",
                              "ROOT|Почта|ivan@example.org|Пароль&\"1\"|first line\r\nsecond "
                              "line|http://mail.example.org|ivan@example.org"}));
        // The change leaves exactly one archive more than before the import.
        QCOMPARE(BookProbe::backups(m_folder->path()).size(), archivesBefore.size() + 1);
        const QStringList events = BookProbe::events(m_home->eventLog());
        // Only the last three events are checked; earlier entries in the log are ignored.
        QCOMPARE(events.mid(events.size() - 3),
                 (QStringList{message(English, 413),
                              message(English, 414) + QDir::toNativeSeparators(fixture("keepassxc-export.xml")),
                              message(English, 415).arg(2).arg(2)}));
    }

    // Cancel on the preview, or a file that cannot be read, writes nothing.
    void nothingWritten_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // written to `file` first when not empty
        // Holds the expected sequence of box kinds as ints; lastText, when not empty, is the last
        // box's text, with %1 standing for the native path.
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("preview cancelled")
            << fixture("bitwarden.json") << QByteArray() << QList<int>{int(Kind::Confirmation)} << QString();
        // The quote opened on the second line is never closed, so reading stops with a single
        // error box whose text ends in 2.
        QTest::newRow("cut short") << QStringLiteral("cut.csv") << QByteArray("name,url,username,password\n\"a,b")
                                   << QList<int>{int(Kind::Error)}
                                   << message(English, 422) + QStringLiteral("\r\n%1\r\n") + message(English, 428) +
                                          QStringLiteral("2");
        // A DOCTYPE that declares an entity is refused with a single error box whose text ends in
        // 1.
        QTest::newRow("billion laughs") << QStringLiteral("laughs.xml")
                                        << QByteArray("<!DOCTYPE KeePassFile [<!ENTITY a \"a\">]><KeePassFile/>")
                                        << QList<int>{int(Kind::Error)}
                                        << message(English, 423) + QStringLiteral("\r\n%1\r\n") +
                                               message(English, 428) + QStringLiteral("1");
        // The only row repeats the seeded Forum entry under Root/INTERNET, and the expected lone
        // information box shows that it counts as already present, leaving nothing to confirm.
        QTest::newRow("all already there")
            << QStringLiteral("same.csv")
            << QByteArray(
                   "\"Group\",\"Title\",\"Username\",\"Password\"\n\"Root/INTERNET\",\"Forum\",\"ivan\",\"123456\"\n")
            << QList<int>{int(Kind::Information)} << QString();
    }
    // Rows with bytes are first written into a temporary folder, while others use the fixture path
    // as given. The Cancel answer is meant for the preview row. Afterwards, book rows and the
    // archive list must match their snapshots.
    void nothingWritten()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, kinds);
        QFETCH(QString, lastText);
        start();
        QTemporaryDir dir;
        QString path = file;
        if (!bytes.isEmpty()) {
            path = dir.filePath(file);
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }
        const QStringList before = bookRows();
        const QStringList archives = BookProbe::backups(m_folder->path());
        dialogs().answers = {Answer::Cancel};
        importFile(path);
        QList<int> shownKinds;
        for (const FakeDialogs::Shown& shown : dialogs().shown)
            shownKinds << int(shown.kind);
        QCOMPARE(shownKinds, kinds);
        if (!lastText.isEmpty())
            QCOMPARE(dialogs().shown.last().text, lastText.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(bookRows(), before);
        QCOMPARE(BookProbe::backups(m_folder->path()), archives);
    }

    // The KeePassXC export, imported into an empty book, gives the same
    // groups and entries with their comments and addresses.
    void keePassXcExportReadsBack()
    {
        start();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book"));
        // The save path has no extension, and the import below opens it with .csv added, the name
        // the export is expected to write.
        dialogs().saveFiles.push_back(path);
        w<QToolButton>("exportKeePassXcButton")->click();
        QVERIFY(dialogs().shown.isEmpty());
        const QStringList original = entries();
        // Drops the window and folder so the second start() builds a fresh folder with no seeded
        // entries.
        cleanup();

        start("");
        dialogs().answers = {Answer::Ok};
        importFile(path + QStringLiteral(".csv"));
        QCOMPARE(dialogs().shown.first().kind, Kind::Confirmation);
        QVERIFY(dialogs().shown.first().text.contains(QStringLiteral("Format: KeePassXC CSV")));
        // The round trip must reproduce every group, entry, comment and address, compared without
        // ids.
        QCOMPARE(entries(), original);
    }
};

QTEST_MAIN(TestBookImport)
#include "tst_bookimport.moc"
