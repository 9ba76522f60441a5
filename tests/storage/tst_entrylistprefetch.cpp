/*
 * Tests EntryListPrefetch, which takes a database path, a group, a sort order, a language and a
 * key, and later hands the entry list over through take(). init() gives every test a fresh program
 * folder with two groups and six entries, and cleanup() drops it. Each prefetched list is compared
 * row by row with what EntryStore::list returns for the same arguments on an ordinary Database
 * connection. take() must give a value only for the request it was built with, only once, and only
 * when the file opens with the key. A write made meanwhile through another connection must not be
 * lost.
 */
#include "TestSupport.h"
#include "core/Alphabet.h"
#include "core/SettingsKeys.h"
#include "storage/Database.h"
#include "storage/EntryListPrefetch.h"
#include "storage/EntryStore.h"

#include <QTest>

namespace {

QString password()
{
    // The folders here are made under the default database password, so the prefetch and the
    // direct connection both open them with this text.
    return QString::fromUtf8(Keys::DatabasePassword.defaultValue);
}

QList<std::pair<qint64, QString>> rowsOf(const EntryList& list)
{
    // Pairs each row's id with its account text, so QCOMPARE checks both the content and the order
    // of two lists.
    QList<std::pair<qint64, QString>> rows;
    for (qsizetype row = 0; row < list.size(); ++row)
        rows.append({list.idAt(row), list.accountAt(row).toString()});
    return rows;
}

} // namespace

class TestEntryListPrefetch final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;

    EntryListPrefetch::Request request(qint64 group, int sortOrder, int language) const
    {
        // Aggregate order is path, group, sort order, language, the same order take() is later
        // called with.
        return {m_folder->databasePath(), group, sortOrder, language};
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        // The entries refer to groups 1 and 2, the ids the two new groups get in the fresh table;
        // mixed case, Cyrillic and a NULL account give the sort orders and alphabets something to
        // differ on.
        m_folder->sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('ПОЧТА', 4), ('BANKS', 9);"
                                     "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'zeta'), (2, 'Яндекс'), "
                                     "(1, 'Alpha'), (1, 'alpha'), (2, NULL), (1, 'ёлка')"));
    }
    void cleanup() { m_folder.reset(); }

    // The list read beside the window is the one the window would read.
    void givesTheListTheStoreGives_data()
    {
        QTest::addColumn<qint64>("group");
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<int>("language");
        QTest::newRow("all, ascending, Russian") << qint64(0) << 0 << 0;
        QTest::newRow("all, descending, English") << qint64(0) << 1 << 1;
        QTest::newRow("all, table order") << qint64(0) << 2 << 0;
        QTest::newRow("one group, ascending") << qint64(1) << 0 << 7;
        // A group with no entries must still yield a value, equal to whatever the store returns
        // for it.
        QTest::newRow("no such group") << qint64(42) << 0 << 0;
    }
    void givesTheListTheStoreGives()
    {
        QFETCH(qint64, group);
        QFETCH(int, sortOrder);
        QFETCH(int, language);
        Database db;
        db.open(m_folder->databasePath(), password());
        // The expected list comes from a separate connection through the same store code the
        // window uses.
        const EntryList expected = EntryStore(db).list(sortOrder, Alphabet(language), group);

        // Built with the same three choices the row fetches, so take() below asks for exactly what
        // was requested.
        EntryListPrefetch prefetch(request(group, sortOrder, language), DatabaseKey::passphrase(password()));
        const std::optional<EntryList> early = prefetch.take(group, sortOrder, language);
        QVERIFY(early.has_value());
        QCOMPARE(rowsOf(*early), rowsOf(expected));
        // The first take() handed the list over, so asking again with the same arguments finds
        // nothing.
        QVERIFY(!prefetch.take(group, sortOrder, language).has_value()); // once only
    }

    void givesNothingForAnotherGroupOrderOrLanguage()
    {
        // Each tuple differs from the request (1, 0, 0) in exactly one of group, sort order and
        // language.
        for (const auto& [group, sortOrder, language] :
             {std::tuple{qint64(2), 0, 0}, std::tuple{qint64(1), 1, 0}, std::tuple{qint64(1), 0, 1}}) {
            // A fresh prefetch per tuple, so each mismatch is judged on its own and cannot hide
            // behind an earlier take().
            EntryListPrefetch prefetch(request(1, 0, 0), DatabaseKey::passphrase(password()));
            QVERIFY(!prefetch.take(group, sortOrder, language).has_value());
        }
    }

    void givesNothingWhereTheFileCannotBeRead()
    {
        {
            // A wrong key must give an empty result from take(), not an exception, since QVERIFY
            // here expects a plain return.
            EntryListPrefetch wrongKey(request(0, 0, 0), DatabaseKey::passphrase(QStringLiteral("not the password")));
            QVERIFY(!wrongKey.take(0, 0, 0).has_value());
        }
        // The scope above has already destroyed the wrong-key prefetch before the file is removed.
        QFile::remove(m_folder->databasePath());
        EntryListPrefetch missing(request(0, 0, 0), DatabaseKey::passphrase(password()));
        QVERIFY(!missing.take(0, 0, 0).has_value());
        QVERIFY(!QFile::exists(m_folder->databasePath())); // reading never makes the file
    }

    // The window's own connection writes while the list is being read: the
    // write waits for the read instead of failing, and is kept.
    void aWriteMeanwhileWaitsAndIsKept()
    {
        // The recursive CTE adds 20000 rows to group 1, so the prefetch read lasts long enough for
        // the writes below to overlap it.
        m_folder->sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                     "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) SELECT 1, 'account ' || i FROM n"));
        Database db;
        db.open(m_folder->databasePath(), password());
        // Started before the writes; the 20 inserts then run on the window's connection while the
        // read may still be in progress.
        EntryListPrefetch prefetch(request(0, 0, 0), DatabaseKey::passphrase(password()));
        for (int i = 0; i < 20; ++i)
            db.exec(QStringLiteral("INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (2, 'written meanwhile')"));
        const std::optional<EntryList> early = prefetch.take(0, 0, 0);
        QVERIFY(early.has_value());
        // The 6 rows from init() plus 20000 give 20006; whether the read also saw some of the
        // later rows depends on timing, hence at least.
        QVERIFY(early->size() >= 20006);
        // 20006 plus the 20 inserts gives 20026, so every write made meanwhile was kept.
        QCOMPARE(EntryStore(db).countAll(), qint64(20026));
    }
};

QTEST_GUILESS_MAIN(TestEntryListPrefetch)
#include "tst_entrylistprefetch.moc"
