/*
 * Checks the group, entry and address stores against a database that init rebuilds before every
 * test with two groups, three entries and four addresses. init fills the program folder through
 * raw SQL and only then opens m_db with the default database password. cleanup closes that
 * connection before deleting the folder, so each test starts from the same rows and ids. Each test
 * builds its stores on m_db and reads back what they wrote, so one test checks both the lookups
 * and the effect of its own changes. The data-driven tests pair a _data method, which lists inputs
 * with expected results, with a method that runs once per row.
 */
#include "TestSupport.h"

#include "core/Alphabet.h"
#include "core/SettingsKeys.h"
#include "storage/AddressStore.h"
#include "storage/Database.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"

#include <QTest>

namespace {

// Collects the account text of each listed row in row order, so that a whole sort result can be
// compared with one QStringList.
QStringList accounts(const EntryList& rows)
{
    QStringList names;
    for (qsizetype row = 0; row < rows.size(); ++row)
        names << rows.accountAt(row).toString();
    return names;
}

} // namespace

class TestStores final : public QObject
{
    Q_OBJECT

    ProgramFolder* m_folder = nullptr;
    // The one connection shared by every test. It is opened in each init and closed in each
    // cleanup, so it never outlives the folder that holds its file.
    Database m_db;

private slots:
    void init()
    {
        m_folder = new ProgramFolder;
        m_folder->makeDatabase();
        // The ids follow insertion order. The groups are 1 ПОЧТА and 2 BANKS, and the entries are
        // 1 b-mail, 2 Abank and 3 a-mail. Entry 1 holds both web addresses and two mail addresses,
        // and entry 2 holds x@y. The CRLF comment checks that line breaks are stored unchanged.
        m_folder->sql(QStringLiteral(
            "INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4), ('BANKS', 9);"
            "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, Data) VALUES "
            "(1, 'b-mail', 'l1', 'p1', 'line1\r\nline2', '10:00:00', '01.02.2026'),"
            "(2, 'Abank', 'l2', 'p2', '', '11:00:00', '02.02.2026'),"
            "(1, 'a-mail', 'l3', 'p3', '', '12:00:00', '03.02.2026');"
            "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://z.example', 1), ('http://a.example', 1);"
            "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('me@b.example', 1), ('me@a.example', 1), ('x@y', "
            "2)"));
        // Opening after the seeding lets the connection see every seeded row.
        m_db.open(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
    }
    void cleanup()
    {
        // Closing first means no connection still holds the database file when the folder is
        // deleted.
        m_db.close();
        delete m_folder;
    }

    void groupsComeInTableOrder()
    {
        // Groups come back in insertion order, not by name: ПОЧТА comes first although BANKS would
        // precede it alphabetically.
        const auto groups = GroupStore(m_db).groups();
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].name, QStringLiteral("ПОЧТА"));
        QCOMPARE(groups[0].icon, 4);
        QCOMPARE(groups[1].id, 2);
    }

    void lookupsByNameAndId()
    {
        const GroupStore groups(m_db);
        // IDGlavGruppa matches the name exactly and returns 0 when nothing matches. ICON_Gruppa
        // likewise returns 0 for an unknown id such as 99.
        QCOMPARE(groups.IDGlavGruppa(QStringLiteral("BANKS")), 2);
        QCOMPARE(groups.IDGlavGruppa(QStringLiteral("banks")), 0); // the name exactly
        QCOMPARE(groups.IDGlavGruppa(QStringLiteral("NOPE")), 0);
        QCOMPARE(groups.ICON_Gruppa(1), 4);
        QCOMPARE(groups.ICON_Gruppa(99), 0);
    }

    void aTakenNameIsFoundInAnyMixOfCases_data()
    {
        // nameTaken folds case in both Latin and Cyrillic. A trailing blank still makes a
        // different name, and a quote in the name must not break the query.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("same") << QStringLiteral("ПОЧТА") << true;
        QTest::newRow("lower cyrillic") << QStringLiteral("почта") << true;
        QTest::newRow("mixed latin") << QStringLiteral("BaNkS") << true;
        QTest::newRow("other") << QStringLiteral("GAMES") << false;
        QTest::newRow("quote") << QStringLiteral("O'BRIEN") << false;
        QTest::newRow("trailing blank") << QStringLiteral("BANKS ") << false;
    }
    void aTakenNameIsFoundInAnyMixOfCases()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QCOMPARE(GroupStore(m_db).nameTaken(name), taken);
    }

    void createUpdateAndRemove()
    {
        GroupStore groups(m_db);
        // The new group gets id 3, the next after the two seeded groups. Its quoted name is then
        // found again in lower case.
        const qint64 id = groups.create(QStringLiteral("O'BRIEN"), 7);
        QCOMPARE(id, 3);
        QVERIFY(groups.nameTaken(QStringLiteral("o'brien")));
        groups.update(id, QStringLiteral("GAMES"), 8);
        QCOMPARE(groups.IDGlavGruppa(QStringLiteral("GAMES")), id);
        QCOMPARE(groups.ICON_Gruppa(id), 8);
        // setIcon changes only the icon, whereas update changed both the name and the icon.
        groups.setIcon(id, 183);
        QCOMPARE(groups.ICON_Gruppa(id), 183);
        // After removal only the two seeded groups remain.
        groups.remove(id);
        QCOMPARE(groups.groups().size(), 2);
    }

    void entriesInEachSortOrder_data()
    {
        // Sort order 0 is ascending and 1 is descending, while 2 and any other value keep table
        // order. Group 0 lists every group, and an unknown group gives an empty list. Ascending
        // ignores case, which is why a-mail, Abank and b-mail come in that order.
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<qint64>("group");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all ascending") << 0 << qint64(0) << QStringList{"a-mail", "Abank", "b-mail"};
        QTest::newRow("all descending") << 1 << qint64(0) << QStringList{"b-mail", "Abank", "a-mail"};
        QTest::newRow("all unsorted") << 2 << qint64(0) << QStringList{"b-mail", "Abank", "a-mail"};
        QTest::newRow("unknown order is table order") << 7 << qint64(0) << QStringList{"b-mail", "Abank", "a-mail"};
        QTest::newRow("group ascending") << 0 << qint64(1) << QStringList{"a-mail", "b-mail"};
        QTest::newRow("group descending") << 1 << qint64(1) << QStringList{"b-mail", "a-mail"};
        QTest::newRow("group unsorted") << 2 << qint64(1) << QStringList{"b-mail", "a-mail"};
        QTest::newRow("no such group") << 0 << qint64(42) << QStringList{};
    }
    void entriesInEachSortOrder()
    {
        QFETCH(int, sortOrder);
        QFETCH(qint64, group);
        QFETCH(QStringList, expected);
        // Alphabet(0) is the alphabet that the next test's rows call Russian.
        QCOMPARE(accounts(EntryStore(m_db).list(sortOrder, Alphabet(0), group)), expected);
    }

    // The engine's NOCASE folds Latin letters only and puts Ё before А.
    void accountsSortInTheAlphabetOfTheLanguage_data()
    {
        // The Russian alphabet puts Cyrillic before Latin, and English puts Latin first. Both fold
        // case within their letters: яблоко precedes Яндекс, and x precedes Zeta.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Russian ascending")
            << 0 << 0 << QStringList{"Банк", "Ёж", "ёлка", "Ель", "яблоко", "Яндекс", "x", "Zeta"};
        QTest::newRow("Russian descending")
            << 0 << 1 << QStringList{"Zeta", "x", "Яндекс", "яблоко", "Ель", "ёлка", "Ёж", "Банк"};
        QTest::newRow("English ascending")
            << 1 << 0 << QStringList{"x", "Zeta", "Банк", "Ёж", "ёлка", "Ель", "яблоко", "Яндекс"};
        QTest::newRow("table order") << 0 << 2
                                     << QStringList{"x", "Zeta", "Ёж", "Банк", "Яндекс", "яблоко", "ёлка", "Ель"};
    }
    void accountsSortInTheAlphabetOfTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, sortOrder);
        QFETCH(QStringList, expected);
        // The seeded entries are replaced by eight accounts, all in group 1. Listing group 1 and
        // listing every group must therefore give the same order, and both are checked.
        m_db.exec(QStringLiteral("DELETE FROM Pass"));
        for (const char* account : {"x", "Zeta", "Ёж", "Банк", "Яндекс", "яблоко", "ёлка", "Ель"})
            m_db.prepare(QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, :A)"))
                .bind("A", QString::fromUtf8(account))
                .run();
        QCOMPARE(accounts(EntryStore(m_db).list(sortOrder, Alphabet(language), 1)), expected);
        QCOMPARE(accounts(EntryStore(m_db).list(sortOrder, Alphabet(language), 0)), expected);
    }

    // The list reads only ids and accounts, which the engine may hand over in
    // its own order (an index's); the list keeps table order wherever the
    // alphabet sees no difference, and leaves no row out, an empty account
    // included. The ids: 1 ёлка, 2 Ёлка, 3 Mail, 4 mail, 5 Ёлка, 6 none, 7 Банк.
    void listKeepsTableOrderAmongLikeAccounts_data()
    {
        // Like accounts keep their id order even when descending. For example, Mail 3 stays before
        // mail 4, and the three ёлка rows stay as 1, 2, 5 in both directions. The row with no
        // account (6) sorts first when ascending and last when descending.
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<qint64>("group");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("all ascending") << 0 << qint64(0) << QList<qint64>{6, 7, 1, 2, 5, 3, 4};
        QTest::newRow("all descending") << 1 << qint64(0) << QList<qint64>{3, 4, 1, 2, 5, 7, 6};
        QTest::newRow("all in table order") << 2 << qint64(0) << QList<qint64>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("group ascending") << 0 << qint64(1) << QList<qint64>{6, 1, 5, 3, 4};
        QTest::newRow("group descending") << 1 << qint64(1) << QList<qint64>{3, 4, 1, 5, 6};
        QTest::newRow("group in table order") << 2 << qint64(1) << QList<qint64>{1, 3, 4, 5, 6};
        QTest::newRow("other group in table order") << 2 << qint64(2) << QList<qint64>{2, 7};
    }
    void listKeepsTableOrderAmongLikeAccounts()
    {
        QFETCH(int, sortOrder);
        QFETCH(qint64, group);
        QFETCH(QList<qint64>, expected);
        m_db.exec(QStringLiteral("DELETE FROM Pass"));
        // Resetting the counter restarts the ids at 1, so the seven rows get the ids 1 to 7 that
        // the data rows name. Without it they would continue after the seeded 3.
        m_db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Pass'"));
        const QList<std::pair<const char*, qint64>> rows = {{"ёлка", 1}, {"Ёлка", 2},  {"Mail", 1}, {"mail", 1},
                                                            {"Ёлка", 1}, {nullptr, 1}, {"Банк", 2}};
        for (const auto& [account, inGroup] : rows) {
            Statement insert =
                m_db.prepare(QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined) VALUES (:G, :A, 'l')"));
            insert.bind("G", inGroup);
            // A null pointer stands for a row whose account is NULL (id 6), which the listing must
            // still include.
            if (account)
                insert.bind("A", QString::fromUtf8(account));
            else
                insert.bindNull("A");
            insert.run();
        }
        QList<qint64> ids;
        const EntryList listed = EntryStore(m_db).list(sortOrder, Alphabet(0), group);
        for (qsizetype row = 0; row < listed.size(); ++row)
            ids << listed.idAt(row);
        QCOMPARE(ids, expected);
    }

    void oneEntryCountsAndMoves()
    {
        EntryStore entries(m_db);
        // entry returns every stored field unchanged, including the CRLF comment.
        const auto entry = entries.entry(1);
        QCOMPARE(entry.akkaunt, QStringLiteral("b-mail"));
        QCOMPARE(entry.kommentariy, QStringLiteral("line1\r\nline2"));
        QCOMPARE(entry.time, QStringLiteral("10:00:00"));
        QCOMPARE(entry.date, QStringLiteral("01.02.2026"));
        // A missing row comes back with id 0.
        QCOMPARE(entries.entry(99).id, 0);
        // Group 1 holds b-mail and a-mail; an unknown group counts 0.
        QCOMPARE(entries.SKOLKO_ZAPISEY_V_GRUPPE(1), 2);
        QCOMPARE(entries.SKOLKO_ZAPISEY_V_GRUPPE(9), 0);
        QCOMPARE(entries.countAll(), 3);
        // Afterwards group 1 is empty and group 2 holds all three entries, so this moves every
        // entry of group 1, not only entry 1.
        entries.moveToGroup(1, 2);
        QCOMPARE(entries.SKOLKO_ZAPISEY_V_GRUPPE(1), 0);
        QCOMPARE(entries.SKOLKO_ZAPISEY_V_GRUPPE(2), 3);
    }

    void addressesInAscendingOrder()
    {
        const AddressStore addresses(m_db);
        QCOMPARE(addresses.webAddresses(1), (QStringList{"http://a.example", "https://z.example"}));
        QCOMPARE(addresses.mailAddresses(1), (QStringList{"me@a.example", "me@b.example"}));
        QCOMPARE(addresses.webAddresses(2), QStringList{});
    }
    void addressLookupsStayWithinTheEntry()
    {
        AddressStore addresses(m_db);
        // The same text is added under entry 2, so the lookups below must tell the two entries
        // apart.
        const qint64 other = addresses.add(AddressStore::Kind::Web, 2, QStringLiteral("https://z.example"));
        QVERIFY(other > 0);
        // IDWebPass and IDMailPass match exact text within one entry only. A change of case, or an
        // address that belongs to another entry, gives 0.
        QVERIFY(addresses.IDWebPass(QStringLiteral("https://z.example"), 1) > 0);
        QCOMPARE(addresses.IDWebPass(QStringLiteral("https://z.example"), 2), other);
        QCOMPARE(addresses.IDWebPass(QStringLiteral("https://Z.example"), 1), 0); // exact text only
        QCOMPARE(addresses.IDMailPass(QStringLiteral("x@y"), 1), 0);
        QVERIFY(addresses.IDMailPass(QStringLiteral("x@y"), 2) > 0);
    }

    void aHeldAddressIsFoundInAnyMixOfCases_data()
    {
        // holds folds case in Latin and Cyrillic, but it looks only within the given entry and
        // kind, and it matches the whole text.
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("entry");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("held");
        const int web = int(AddressStore::Kind::Web);
        const int mail = int(AddressStore::Kind::Mail);
        QTest::newRow("same text") << web << qint64(1) << QStringLiteral("http://a.example") << true;
        QTest::newRow("Latin upper case") << web << qint64(1) << QStringLiteral("HTTP://A.EXAMPLE") << true;
        QTest::newRow("Cyrillic upper case") << mail << qint64(1) << QStringLiteral("ЯЩИК@ПОЧТА.РФ") << true;
        QTest::newRow("another entry's") << mail << qint64(2) << QStringLiteral("me@a.example") << false;
        QTest::newRow("the other list") << mail << qint64(1) << QStringLiteral("http://a.example") << false;
        QTest::newRow("a longer text") << web << qint64(1) << QStringLiteral("http://a.example/") << false;
    }
    void aHeldAddressIsFoundInAnyMixOfCases()
    {
        QFETCH(int, kind);
        QFETCH(qint64, entry);
        QFETCH(QString, address);
        QFETCH(bool, held);
        AddressStore addresses(m_db);
        // Every row first adds a Cyrillic mail address to entry 1, so the Cyrillic upper-case row
        // has something to find.
        addresses.add(AddressStore::Kind::Mail, 1, QStringLiteral("ящик@почта.рф"));
        QCOMPARE(addresses.holds(AddressStore::Kind(kind), entry, address), held);
    }

    void addressesAreAddedRenamedAndRemoved()
    {
        AddressStore addresses(m_db);
        using Kind = AddressStore::Kind;
        addresses.add(Kind::Web, 2, QStringLiteral("http://bank.example"));
        // rename and remove return true only when the old text exists in that entry and kind.
        // Otherwise they change nothing and return false.
        QVERIFY(addresses.rename(Kind::Web, 2, QStringLiteral("http://bank.example"),
                                 QStringLiteral("https://bank.example")));
        QCOMPARE(addresses.webAddresses(2), QStringList{"https://bank.example"});
        QVERIFY(!addresses.rename(Kind::Web, 2, QStringLiteral("http://none.example"), QStringLiteral("http://x")));
        QVERIFY(!addresses.remove(Kind::Mail, 2, QStringLiteral("me@a.example"))); // entry 1's, not 2's
        QVERIFY(addresses.remove(Kind::Mail, 1, QStringLiteral("me@a.example")));
        QCOMPARE(addresses.mailAddresses(1), QStringList{"me@b.example"});

        // removeAllOf clears both lists of entry 1 and leaves entry 2's addresses in place.
        addresses.removeAllOf(1);
        QCOMPARE(addresses.webAddresses(1), QStringList{});
        QCOMPARE(addresses.mailAddresses(1), QStringList{});
        QCOMPARE(addresses.webAddresses(2), QStringList{"https://bank.example"});
        QCOMPARE(addresses.mailAddresses(2), QStringList{"x@y"});
    }
    void entriesAreCreatedEditedAndRemoved()
    {
        EntryStore entries(m_db);
        EntryStore::Entry fresh;
        fresh.group = 2;
        // Quotes, a semicolon and SQL keywords in the fields must come back unchanged.
        fresh.akkaunt = QStringLiteral("Сбербанк \"Онлайн\"");
        fresh.logined = QStringLiteral("O'Brien");
        fresh.password = QStringLiteral("p'; DROP TABLE Pass; --");
        fresh.kommentariy = QStringLiteral("line1\r\nline2");
        fresh.time = QStringLiteral("09:05:07");
        fresh.date = QStringLiteral("13.12.2026");
        const qint64 id = entries.create(fresh);
        // The new id must follow the three seeded ids.
        QVERIFY(id > 3);
        fresh.id = id;
        const EntryStore::Entry stored = entries.entry(id);
        QCOMPARE(stored.akkaunt, fresh.akkaunt);
        QCOMPARE(stored.password, fresh.password);
        QCOMPARE(stored.kommentariy, fresh.kommentariy);
        QCOMPARE(stored.time, fresh.time);
        QCOMPARE(stored.date, fresh.date);
        // Group 2 now holds Abank and the new entry.
        QCOMPARE(entries.SKOLKO_ZAPISEY_V_GRUPPE(2), 2);

        // The checks below show the argument order: account, login, id, group, comment and
        // password. They also show that the stored time and date are kept.
        entries.REDAKT_ZAPIS_PASS(QStringLiteral("Bank"), QStringLiteral("me"), id, 1, QString(), QStringLiteral("x"));
        const EntryStore::Entry edited = entries.entry(id);
        QCOMPARE(edited.group, 1);
        QCOMPARE(edited.akkaunt, QStringLiteral("Bank"));
        QCOMPARE(edited.logined, QStringLiteral("me"));
        QCOMPARE(edited.password, QStringLiteral("x"));
        QCOMPARE(edited.kommentariy, QString());
        QCOMPARE(edited.time, fresh.time); // creation moment kept
        QCOMPARE(edited.date, fresh.date);
        QCOMPARE(entries.entry(1).akkaunt, QStringLiteral("b-mail")); // no other row touched

        // Once the row is removed, entry gives id 0 and the count falls back to the three seeded
        // entries.
        entries.remove(id);
        QCOMPARE(entries.entry(id).id, 0);
        QCOMPARE(entries.countAll(), 3);
    }
};

QTEST_GUILESS_MAIN(TestStores)
#include "tst_stores.moc"
