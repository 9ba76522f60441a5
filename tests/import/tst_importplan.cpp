/*
 * Tests ImportMapping and ImportPlan on a fresh database for each test. init seeds one group,
 * MAIL, and one entry, then opens m_db; cleanup closes it and removes the folder. The mapping test
 * turns each source entry into the same pipe-joined line that bookLines makes from the database.
 * The other tests build an ImportedBook, make a plan, which counts against the book as it is then,
 * and write it inside a Transaction. A committed transaction keeps the entries, and a destroyed
 * uncommitted one must leave the lines of the book unchanged.
 */
#include "TestSupport.h"

#include "core/Alphabet.h"
#include "core/SettingsKeys.h"
#include "export/ExportTable.h"
#include "export/ExportWriters.h"
#include "import/ImportMapping.h"
#include "import/ImportPlan.h"
#include "import/ImportReader.h"
#include "storage/AddressStore.h"
#include "storage/Database.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"
#include "storage/Transaction.h"

#include <QTest>

// Needed so that ImportedEntry can be a QTest data column.
Q_DECLARE_METATYPE(ImportedEntry)

namespace {

// The default group and the title for entries without them; the mapped group comes out in
// capitals, so "Imported" is expected as IMPORTED.
const ImportPlan::Texts Texts{QStringLiteral("Imported"), QStringLiteral("(no title)")};

// An entry of the book as one line: group, account, login, password, comment, web list, mail list.
QStringList bookLines(const Database& db)
{
    // Maps group ids to names so each line shows the group's name rather than its id.
    QHash<qint64, QString> groups;
    for (const GroupStore::Group& group : GroupStore(db).groups())
        groups.insert(group.id, group.name);
    QStringList lines;
    // Ordered by ID_Pass, so the lines come in the order of insertion and the comparisons depend
    // on that order.
    Statement ids = db.prepare(QStringLiteral("SELECT ID_Pass FROM Pass ORDER BY ID_Pass"));
    while (ids.next()) {
        const EntryStore::Entry entry = EntryStore(db).entry(ids.integerAt(0));
        const AddressStore addresses(db);
        lines << QStringList{groups.value(entry.group),
                             entry.akkaunt,
                             entry.logined,
                             entry.password,
                             entry.kommentariy,
                             addresses.webAddresses(entry.id).join(u' '),
                             addresses.mailAddresses(entry.id).join(u' ')}
                     .join(u'|');
    }
    return lines;
}

// The parameters put urls before notes, while the braced list passes notes before urls, so rows
// can leave out the trailing urls, notes and fields.
ImportedEntry entry(QString group, QString title, QString username, QString password, QStringList urls = {},
                    QString notes = {}, QList<std::pair<QString, QString>> fields = {})
{
    return {std::move(group), std::move(title), std::move(username), std::move(password),
            std::move(notes), std::move(urls),  std::move(fields)};
}

} // namespace

class TestImportPlan final : public QObject
{
    Q_OBJECT

    ProgramFolder* m_folder = nullptr;
    // Opened in init and closed in cleanup before the folder is deleted.
    Database m_db;

private slots:
    void init()
    {
        m_folder = new ProgramFolder;
        m_folder->makeDatabase();
        m_folder->sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('MAIL', 4);"
                                     "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, "
                                     "Data) VALUES (1, 'Box', 'me', 'pw', '', '10:00:00', '01.02.2026');"));
        m_db.open(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
    }
    void cleanup()
    {
        m_db.close();
        delete m_folder;
    }

    // Where each value of a source lands in the book.
    void mapping_data()
    {
        QTest::addColumn<ImportedEntry>("source");
        QTest::addColumn<QString>("expected"); // group|account|login|password|comment|web|mail

        // The group is put in capitals, the note's LF becomes CR LF, extra fields follow as "name:
        // value" lines in the comment, and a login holding '@' is also listed as a mail address.
        QTest::newRow("every field") << entry("Internet/Social", "Forum", "ivan@example.org", "pw",
                                              {"https://forum.example.org/a"}, "line 1\nline 2",
                                              {{"TOTP", "otpauth://x"}, {"PIN", "42"}})
                                     << "INTERNET/SOCIAL|Forum|ivan@example.org|pw|line 1\r\nline 2\r\nTOTP: "
                                        "otpauth://x\r\nPIN: 42|https://forum.example.org/a|ivan@example.org";
        // Without a title, the account is the host of the address in lower case, while the web
        // address is kept exactly as given.
        QTest::newRow("no title: the address's host") << entry("", "", "ivan", "pw", {"HTTPS://Shop.Example.NET/x"})
                                                      << "IMPORTED|shop.example.net|ivan|pw||https://Shop.Example.NET/"
                                                         "x|";
        // Without a title or an address, the login becomes the account.
        QTest::newRow("no title, no address: the login") << entry("", "", "ivan", "pw") << "IMPORTED|ivan|ivan|pw|||";
        QTest::newRow("nothing at all") << entry("", "", "", "") << "IMPORTED|(no title)|||||";
        QTest::newRow("bare host, host and port, other schemes")
            << entry("g", "t", "l", "p", {"example.com", "intra:8080/x", "ftp://files.example.com", "androidapp://a.b"})
            << "G|t|l|p|URL: ftp://files.example.com\r\nURL: androidapp://a.b|http://example.com "
               "http://intra:8080/x|";
        QTest::newRow("the same address twice, blank ones")
            << entry("g", "t", "l", "p", {"a.org", "http://a.org", " "}) << "G|t|l|p||http://a.org|";
        QTest::newRow("long values stay whole") << entry("g", QString(300, u'a'), QString(300, u'b'), "p")
                                                << "G|" + QString(300, u'a') + "|" + QString(300, u'b') + "|p|||";
    }
    void mapping()
    {
        QFETCH(ImportedEntry, source);
        QFETCH(QString, expected);
        // Only the two texts are passed, so mapping never sees the database.
        const MappedEntry mapped = ImportMapping::map(source, Texts.defaultGroup, Texts.untitled);
        QCOMPARE(QStringList({mapped.group, mapped.akkaunt, mapped.logined, mapped.password, mapped.kommentariy,
                              mapped.webAddresses.join(u' '), mapped.mailAddresses.join(u' ')})
                     .join(u'|'),
                 expected);
    }

    // The plan counts before anything is written; writing adds what it
    // counted, in new groups where the book has none of that name, and
    // leaves out what the book already holds.
    void planThenWrite()
    {
        // Traced: MAIL already holds Box/me/pw, so the first entry and the repeated VPN entry are
        // the 2 duplicates, leaving 3 added. "Mail" matches MAIL despite the case, so only WORK
        // and IMPORTED are new; 3 groups are found counting the empty one.
        ImportedBook book;
        book.entries = {entry("Mail", "Box", "me", "pw"),              // already in the book
                        entry("Mail", "Box", "me", "other"),           // another password: new
                        entry("Work", "VPN", "ivan", "123456"),        // weak, new group
                        entry("Work", "VPN", "ivan", "123456"),        // twice in the file
                        entry("", "Site", "a@b.org", "x", {"b.org"})}; // no group
        // These counts are passed through to the plan's counts unchanged.
        book.attachments = 2;
        book.historyItems = 3;
        book.icons = 1;
        // The last argument lists the passwords taken as weak; "123456" is counted once because
        // the second VPN entry is a duplicate.
        const ImportPlan plan = ImportPlan::make(m_db, book, Texts, {QStringLiteral("123456")});
        const ImportPlan::Counts& c = plan.counts();
        QCOMPARE((QList<qint64>{c.entriesFound, c.groupsFound, c.entriesAdded, c.duplicates, c.newGroups, c.attachments,
                                c.historyItems, c.icons, c.weakPasswords}),
                 (QList<qint64>{5, 3, 3, 2, 2, 2, 3, 1, 1}));
        QCOMPARE(plan.newGroups(), (QStringList{"WORK", "IMPORTED"}));

        {
            Transaction transaction(m_db);
            // The time and date strings are stamped on each added entry; entry 2 is the first one
            // added after the seeded entry 1.
            QVERIFY(plan.write(m_db, QStringLiteral("12:00:00"), QStringLiteral("14.12.2026")));
            transaction.commit();
        }
        QCOMPARE(bookLines(m_db), (QStringList{"MAIL|Box|me|pw|||", "MAIL|Box|me|other|||", "WORK|VPN|ivan|123456|||",
                                               "IMPORTED|Site|a@b.org|x||http://b.org|a@b.org"}));
        QCOMPARE(EntryStore(m_db).entry(2).time, QStringLiteral("12:00:00"));
        QCOMPARE(EntryStore(m_db).entry(2).date, QStringLiteral("14.12.2026"));

        // The same file again adds nothing.
        const ImportPlan again = ImportPlan::make(m_db, book, Texts, {});
        QCOMPARE(again.counts().entriesAdded, 0);
        QCOMPARE(again.counts().duplicates, 5);
        QCOMPARE(again.counts().newGroups, 0);
    }

    // Stopped by its progress at any point, the write keeps nothing once the
    // transaction rolls back; the progress is told every step and at the end.
    void stoppedWriteKeepsNothing()
    {
        ImportedBook book;
        // 1200 entries spread over three groups, G0 to G2, so a kept write would also leave new
        // groups behind.
        for (int i = 0; i < 1200; ++i)
            book.entries.append(entry(QStringLiteral("G%1").arg(i % 3), QStringLiteral("t%1").arg(i), "l", "p"));
        const ImportPlan plan = ImportPlan::make(m_db, book, Texts, {});
        const QStringList before = bookLines(m_db);
        // The callback returns false as soon as done reaches stopAt: 0 stops at the first call,
        // and 1200 refuses only the final report, which shows the end is reported too and still
        // fails the write.
        for (const qint64 stopAt : {0, 500, 1000, 1200}) {
            QList<qint64> told;
            {
                Transaction transaction(m_db);
                const bool written = plan.write(m_db, {}, {}, [&](qint64 done, qint64 total) {
                    told.append(done);
                    return done < stopAt && total == 1200;
                });
                // The Transaction goes out of scope without commit, which rolls back what the
                // stopped write had done.
                QVERIFY(!written);
            }
            // The last value reported equals stopAt, so the write stops at the first false.
            QCOMPARE(told.last(), stopAt);
            QCOMPARE(bookLines(m_db), before);
            // The new groups are rolled back with the entries, leaving only MAIL.
            QCOMPARE(GroupStore(m_db).groups().size(), 1);
        }
    }

    // The program's own Unicode export, read into an empty book, gives the same entries.
    void unicodeTextRoundTrip()
    {
        // These values hold a tab, CR LF, a comma, quotes, Cyrillic and an emoji, all of which the
        // export has to carry through.
        m_folder->sql(QStringLiteral(
            "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
            "(1, 'Почта', 'ivan', 'p\tw\r\nx', '', '', ''), (1, 'a,\"b\"', '', '😀', '', '', '')"));
        const auto rows = EntryStore(m_db).book(2, Alphabet(0), 0);
        ExportTable table;
        for (const EntryStore::BookRow& row : rows)
            table.rows.append({row.akkaunt, row.logined, row.password});
        const ImportReader::Result read = ImportReader::readBytes(ExportWriters::unicodeText(table));
        QVERIFY(read.read.ok());

        // A second, empty database, so the comparison sees only the imported rows and none is
        // dropped as a duplicate of the source book.
        ProgramFolder empty;
        empty.makeDatabase();
        Database db;
        db.open(empty.databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        const ImportPlan plan = ImportPlan::make(db, read.read.book, Texts, {});
        {
            Transaction transaction(db);
            QVERIFY(plan.write(db, {}, {}));
            transaction.commit();
        }
        // The same store call on both databases, compared index by index, so order as well as
        // values must survive.
        const auto imported = EntryStore(db).book(2, Alphabet(0), 0);
        QCOMPARE(imported.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(imported[i].akkaunt, rows[i].akkaunt);
            QCOMPARE(imported[i].logined, rows[i].logined);
            QCOMPARE(imported[i].password, rows[i].password);
        }
    }
};

QTEST_MAIN(TestImportPlan)
#include "tst_importplan.moc"
