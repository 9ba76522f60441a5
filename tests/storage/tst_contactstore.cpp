/*
 * Tests for ContactStore and ChannelStore against a fresh address book, created in init and
 * removed in cleanup. They cover the two list orders for an interface language and creating,
 * updating and removing contacts with their channel values. They also check that a change failing
 * midway is rolled back entirely, and that duplicate checks ignore letter case. Further tests
 * cover binding values as parameters, the photo size limit, and locate, which finds a list row by
 * the start of its first name. Direct SQL through the test's own connection sets up rows, forces
 * failures with triggers, and counts the table rows afterwards.
 */
#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/ChannelStore.h"
#include "storage/ContactPhoto.h"
#include "storage/ContactStore.h"
#include "storage/Database.h"

#include <QTest>

using Channel = ChannelStore::Channel;
using Order = ContactStore::Order;

// These declarations let both enums travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(ChannelStore::Channel)
Q_DECLARE_METATYPE(ContactStore::Order)

namespace {

// The language values the tests pass to list and locate.
constexpr int Russian = 0;
constexpr int English = 1;
constexpr int Azerbaijani = 5;

// Gives the shown text of each row, in list order, so that a whole list can be compared with one
// QStringList.
QStringList shown(const QList<ContactStore::ListRow>& rows)
{
    QStringList texts;
    for (const auto& row : rows)
        texts << row.shown;
    return texts;
}

// Fields with only the name and surname set; every other text is left default-constructed, which
// the store writes as no value.
ContactStore::Fields named(const QString& name, const QString& surname)
{
    ContactStore::Fields fields;
    fields.name = name;
    fields.surname = surname;
    return fields;
}

} // namespace

class TestContactStore final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The connection is opened in init on the folder's book and closed in cleanup, so every test
    // starts from a new, empty book.
    Database m_db;

    // Returns the first column of the first row, or -1 when the query gives no row.
    qint64 count(const QString& sql)
    {
        Statement select = m_db.prepare(sql);
        return select.next() ? select.integerAt(0) : -1;
    }
    // The rows of the whole address book, table by table, to see that a
    // failed change left nothing behind.
    QList<qint64> rowCounts()
    {
        QList<qint64> counts;
        // The counts come in a fixed order: Book, then the five channel tables. For example, {2,
        // 1, 0, 0, 1, 0} means two contacts, one cell phone and one mail.
        for (const char* table : {"Book", "CellPhone", "HomePhone", "WorkPhone", "Mail_Book", "ICQ_Book"})
            counts << count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        return counts;
    }
    // One value of every channel for a contact.
    void addOneOfEach(qint64 contactId)
    {
        ChannelStore channels(m_db);
        // Each value is 100 plus the channel's number, for example "102" for channel 2. QVERIFY
        // inside the loop returns from this helper on the first refused add.
        for (Channel channel : ChannelStore::All)
            QVERIFY(channels.add(channel, contactId, QStringLiteral("%1").arg(100 + int(channel))) > 0);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        // The book is opened with the default database password from the settings keys, the one
        // makeDatabase is expected to use.
        m_db.open(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
    }
    void cleanup()
    {
        // The connection is closed before the folder that holds the file is removed.
        m_db.close();
        m_folder.reset();
    }

    void bothOrdersFollowTheInterfaceAlphabetWithoutCase_data()
    {
        QTest::addColumn<Order>("order");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected");
        // Cyrillic comes first in the Russian alphabet, Latin in the English
        // one; "Анна" and "анна" collate alike and keep the order they were added in.
        QTest::newRow("by name, Russian")
            << Order::ByName << Russian << QStringList{"Анна", "анна", "борис", "Ёлка", "Яна", "Alice", "bob"};
        QTest::newRow("by name, English")
            << Order::ByName << English << QStringList{"Alice", "bob", "Анна", "анна", "борис", "Ёлка", "Яна"};
        QTest::newRow("by surname, Russian")
            << Order::BySurname << Russian << QStringList{"антонов", "ежов", "зайцев", "Яковлев", "Bell", "Smith"};
        QTest::newRow("by surname, English")
            << Order::BySurname << English << QStringList{"Bell", "Smith", "антонов", "ежов", "зайцев", "Яковлев"};
    }
    void bothOrdersFollowTheInterfaceAlphabetWithoutCase()
    {
        QFETCH(Order, order);
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        // Empty texts as an older file may hold them count as no name at all.
        m_db.exec(QStringLiteral("INSERT INTO Book (Name, Surname) VALUES "
                                 "('борис', 'Яковлев'), ('Анна', NULL), (NULL, 'антонов'), ('bob', 'Smith'), "
                                 "('Alice', 'зайцев'), ('', ''), ('Ёлка', 'ежов'), ('анна', 'Bell'), "
                                 "('Яна', NULL), (NULL, NULL)"));
        QCOMPARE(shown(ContactStore(m_db).list(order, language)), expected);
    }

    void listRowsCarryTheContactsIds()
    {
        // Яна is created first, but Анна sorts ahead of it, so the ids show that each row keeps
        // its own contact's id rather than its position.
        const qint64 first = ContactStore(m_db).create(named(QStringLiteral("Яна"), QString()));
        const qint64 second = ContactStore(m_db).create(named(QStringLiteral("Анна"), QString()));
        const auto rows = ContactStore(m_db).list(Order::ByName, Russian);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, second);
        QCOMPARE(rows[1].id, first);
    }

    void createStoresEmptyTextsAsNoValue()
    {
        // An empty QString and an empty QLatin1String must both be stored as NULL.
        const ContactStore::Fields fields{.name = QString(),
                                          .patronymic = QString(),
                                          .surname = QStringLiteral("Петров"),
                                          .city = QStringLiteral("Тверь"),
                                          .street = QLatin1String(""),
                                          .house = QStringLiteral("12"),
                                          .housing = QString(),
                                          .apartment = QString(),
                                          .comments = QStringLiteral("line 1\r\nline 2")};
        const qint64 id = ContactStore(m_db).create(fields);
        QVERIFY(id > 0);
        // Five text columns must be NULL, while the filled city is stored as given.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Book WHERE Name IS NULL AND Patronymic IS NULL AND "
                                      "Street IS NULL AND Housing IS NULL AND Apartment IS NULL AND City = 'Тверь'")),
                 1);
        const ContactStore::Contact stored = ContactStore(m_db).contact(id);
        QCOMPARE(stored.id, id);
        QCOMPARE(stored.fields.surname, fields.surname);
        QCOMPARE(stored.fields.house, fields.house);
        // The comment keeps its "\r\n" line break unchanged.
        QCOMPARE(stored.fields.comments, fields.comments);
        QVERIFY(stored.fields.name.isEmpty());
        QVERIFY(stored.photo.isNull());
        // A contact with only a surname is absent from the by-name list and is shown by its
        // surname in the other order.
        QVERIFY(ContactStore(m_db).list(Order::ByName, Russian).isEmpty());
        QCOMPARE(shown(ContactStore(m_db).list(Order::BySurname, Russian)), QStringList{"Петров"});
    }

    // An unknown id gives a Contact whose id is 0 rather than throwing.
    void aMissingContactReadsAsIdZero() { QCOMPARE(ContactStore(m_db).contact(42).id, 0); }

    void createAddsOneValueOfEachFilledChannel()
    {
        // FirstValues is indexed by the channel's number. Only the two filled channels get a row;
        // the empty ones get none.
        ContactStore::FirstValues first;
        first[size_t(Channel::CellPhone)] = QStringLiteral("89001234567");
        first[size_t(Channel::Mail)] = QStringLiteral("Ivan@Example.org");
        const qint64 other = ContactStore(m_db).create(named(QStringLiteral("Other"), QString()));
        const qint64 id = ContactStore(m_db).create(named(QStringLiteral("Иван"), QString()), first);
        QVERIFY(id > other);
        const ChannelStore channels(m_db);
        QCOMPARE(channels.values(Channel::CellPhone, id), QStringList{"89001234567"});
        QCOMPARE(channels.values(Channel::Mail, id), QStringList{"Ivan@Example.org"});
        // The counts cover both contacts: two Book rows, and only the second contact's cell phone
        // and mail.
        QCOMPARE(rowCounts(), (QList<qint64>{2, 1, 0, 0, 1, 0}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CellPhone WHERE Book_CPhone = %1").arg(id)), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Mail_Book WHERE Book_Mail = %1").arg(id)), 1);
    }

    void updateWritesTheNineTextsAndKeepsChannelsAndPhoto()
    {
        ContactStore contacts(m_db);
        const qint64 id = contacts.create(named(QStringLiteral("Олег"), QStringLiteral("Сидоров")));
        addOneOfEach(id);
        // The photo is set before the update, so the update must leave it as it was.
        QVERIFY(contacts.setPhoto(id, QByteArray("\xff\xd8\xff", 3)));
        const ContactStore::Fields changed{.name = QString(),
                                           .patronymic = QStringLiteral("Ильич"),
                                           .surname = QStringLiteral("  Сидоров"),
                                           .city = QStringLiteral("Омск"),
                                           .street = QStringLiteral("Ленина"),
                                           .house = QStringLiteral("1"),
                                           .housing = QStringLiteral("2"),
                                           .apartment = QStringLiteral("3"),
                                           .comments = QStringLiteral("c")};
        contacts.update(id, changed);
        const ContactStore::Contact stored = contacts.contact(id);
        QCOMPARE(stored.fields.patronymic, changed.patronymic);
        // Texts are stored as given, without trimming.
        QCOMPARE(stored.fields.surname, changed.surname); // leading blanks stay
        QCOMPARE(stored.fields.city, changed.city);
        QCOMPARE(stored.fields.street, changed.street);
        QCOMPARE(stored.fields.house, changed.house);
        QCOMPARE(stored.fields.housing, changed.housing);
        QCOMPARE(stored.fields.apartment, changed.apartment);
        QCOMPARE(stored.fields.comments, changed.comments);
        // A cleared first name is no name: the contact leaves that order.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Book WHERE Name IS NULL")), 1);
        QVERIFY(contacts.list(Order::ByName, Russian).isEmpty());
        QCOMPARE(stored.photo, QByteArray("\xff\xd8\xff", 3));
        // After the update each channel table still holds its one value, so the update touches
        // Book only.
        QCOMPARE(rowCounts(), (QList<qint64>{1, 1, 1, 1, 1, 1}));
    }

    void removeTakesEveryChannelValueOfTheContactOnly()
    {
        ContactStore contacts(m_db);
        const qint64 kept = contacts.create(named(QStringLiteral("Kept"), QString()));
        const qint64 gone = contacts.create(named(QStringLiteral("Gone"), QString()));
        addOneOfEach(kept);
        addOneOfEach(gone);
        // The removed contact holds two values per channel, so removal must take every one of
        // them, not just the first.
        addOneOfEach(gone);
        QVERIFY(contacts.setPhoto(gone, QByteArray("photo")));
        contacts.remove(gone);
        QCOMPARE(rowCounts(), (QList<qint64>{1, 1, 1, 1, 1, 1}));
        QCOMPARE(contacts.contact(gone).id, 0);
        for (Channel channel : ChannelStore::All) {
            QCOMPARE(ChannelStore(m_db).values(channel, gone), QStringList());
            QCOMPARE(ChannelStore(m_db).values(channel, kept).size(), 1);
        }
        // The remaining count of one confirms that only the removed contact is gone.
        QCOMPARE(contacts.count(), 1);
    }

    // Each row makes one table reject one kind of change. For removal, the failure comes at a
    // channel table or at the contact's own row; for creation, at a channel table.
    void aFailureMidwayLeavesTheBookUnchanged_data()
    {
        QTest::addColumn<QString>("failingTable");
        QTest::addColumn<QString>("failingChange");
        QTest::newRow("delete, first channel") << "CellPhone"
                                               << "DELETE";
        QTest::newRow("delete, middle channel") << "Mail_Book"
                                                << "DELETE";
        QTest::newRow("delete, last channel") << "ICQ_Book"
                                              << "DELETE";
        QTest::newRow("delete, contact row") << "Book"
                                             << "DELETE";
        QTest::newRow("create, last channel") << "ICQ_Book"
                                              << "INSERT";
        QTest::newRow("create, middle channel") << "WorkPhone"
                                                << "INSERT";
    }
    void aFailureMidwayLeavesTheBookUnchanged()
    {
        QFETCH(QString, failingTable);
        QFETCH(QString, failingChange);
        ContactStore contacts(m_db);
        const qint64 id = contacts.create(named(QStringLiteral("Мария"), QStringLiteral("Иванова")));
        addOneOfEach(id);
        const QList<qint64> before = rowCounts();
        // The trigger aborts every statement of the chosen kind on the chosen table. Whatever
        // steps ran before the failing one must be undone, so the counts below equal `before`.
        m_db.exec(QStringLiteral("CREATE TRIGGER injected BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'injected "
                                 "failure'); END")
                      .arg(failingChange, failingTable));
        ContactStore::FirstValues all;
        // Filling every channel makes create write to each channel table, so the failing table is
        // always reached.
        all.fill(QStringLiteral("555"));
        try {
            if (failingChange == QLatin1String("DELETE"))
                contacts.remove(id);
            else
                (void)contacts.create(named(QStringLiteral("Пётр"), QString()), all);
            QFAIL("the injected failure was not reported");
        } catch (const DatabaseError& error) {
            // The trigger's message must come through in the error text.
            QVERIFY2(error.text().contains(QStringLiteral("injected failure")), qPrintable(error.text()));
        }
        QCOMPARE(rowCounts(), before);
        for (Channel channel : ChannelStore::All)
            QCOMPARE(ChannelStore(m_db).values(channel, id).size(), 1);
        // The connection is left without an open transaction.
        m_db.exec(QStringLiteral("DROP TRIGGER injected"));
        // With the trigger dropped, the same removal has to succeed on this connection and empty
        // every table.
        contacts.remove(id);
        QCOMPARE(rowCounts(), (QList<qint64>{0, 0, 0, 0, 0, 0}));
    }

    // Duplicates ignore letter case in both Latin and Cyrillic. Е and Ё count as different
    // letters, a trailing blank is not trimmed, and a longer value is not a duplicate of a shorter
    // one.
    void aDuplicateIsFoundInAnyLetterCase_data()
    {
        QTest::addColumn<Channel>("channel");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("mail, Latin") << Channel::Mail << "Ivan@Example.COM"
                                     << "ivan@example.com" << true;
        QTest::newRow("mail, Cyrillic") << Channel::Mail << "Почта@Пример.РФ"
                                        << "пОЧТА@пример.рф" << true;
        QTest::newRow("ICQ, Cyrillic") << Channel::Icq << "Ёж"
                                       << "ёЖ" << true;
        QTest::newRow("ICQ, Latin") << Channel::Icq << "abc"
                                    << "ABC" << true;
        QTest::newRow("cell, same") << Channel::CellPhone << "123"
                                    << "123" << true;
        QTest::newRow("cell, longer") << Channel::CellPhone << "123"
                                      << "1234" << false;
        QTest::newRow("work, other letter") << Channel::WorkPhone << "Е1"
                                            << "Ё1" << false;
        QTest::newRow("home, trailing blank") << Channel::HomePhone << "5"
                                              << "5 " << false;
    }
    void aDuplicateIsFoundInAnyLetterCase()
    {
        QFETCH(Channel, channel);
        QFETCH(QString, held);
        QFETCH(QString, candidate);
        QFETCH(bool, duplicate);
        ContactStore contacts(m_db);
        const qint64 id = contacts.create(named(QStringLiteral("Holder"), QString()));
        const qint64 other = contacts.create(named(QStringLiteral("Other"), QString()));
        ChannelStore channels(m_db);
        (void)channels.add(channel, id, held);
        QCOMPARE(channels.holds(channel, id, candidate), duplicate);
        // Only the same contact and the same channel count.
        QVERIFY(!channels.holds(channel, other, candidate));
        for (Channel another : ChannelStore::All) {
            if (another != channel)
                QVERIFY(!channels.holds(another, id, candidate));
        }
    }

    void valuesComeAscendingAndOneIsRemovedByItsText_data()
    {
        QTest::addColumn<Channel>("channel");
        // One data row per channel, named by its number.
        for (Channel channel : ChannelStore::All)
            QTest::addRow("channel %d", int(channel)) << channel;
    }
    void valuesComeAscendingAndOneIsRemovedByItsText()
    {
        QFETCH(Channel, channel);
        ContactStore contacts(m_db);
        const qint64 id = contacts.create(named(QStringLiteral("Holder"), QString()));
        const qint64 other = contacts.create(named(QStringLiteral("Other"), QString()));
        ChannelStore channels(m_db);
        const qint64 second = channels.add(channel, id, QStringLiteral("300"));
        // "100" is added after "300" and gets a larger id, but values() still returns "100",
        // "200", "300".
        QVERIFY(channels.add(channel, id, QStringLiteral("100")) > second);
        (void)channels.add(channel, id, QStringLiteral("200"));
        (void)channels.add(channel, other, QStringLiteral("200"));
        QCOMPARE(channels.values(channel, id), (QStringList{"100", "200", "300"}));
        QCOMPARE(channels.valueId(channel, id, QStringLiteral("300")), second);
        // valueId matches the whole text only, so "30" does not find "300", and a miss gives 0.
        QCOMPARE(channels.valueId(channel, id, QStringLiteral("30")), 0);
        // Removing by text returns true only when a value was taken. A second removal of "200" and
        // an unknown value both give false.
        QVERIFY(channels.remove(channel, id, QStringLiteral("200")));
        QVERIFY(!channels.remove(channel, id, QStringLiteral("200")));
        QVERIFY(!channels.remove(channel, id, QStringLiteral("999")));
        QCOMPARE(channels.values(channel, id), (QStringList{"100", "300"}));
        // The other contact's "200" is left untouched by removing this contact's value of the same
        // text.
        QCOMPARE(channels.values(channel, other), QStringList{"200"});
    }

    void aValueIsAQuotedParameterNeverSql()
    {
        // The text contains a quote and a statement. It must come back verbatim, and the count of
        // one contact shows that no DELETE ran.
        const QString hostile = QStringLiteral("x'); DELETE FROM Book; --");
        const qint64 id = ContactStore(m_db).create(named(QStringLiteral("Holder"), QString()));
        ChannelStore channels(m_db);
        (void)channels.add(Channel::Icq, id, hostile);
        QCOMPARE(channels.values(Channel::Icq, id), QStringList{hostile});
        QVERIFY(channels.holds(Channel::Icq, id, hostile.toUpper()));
        QCOMPARE(ContactStore(m_db).count(), 1);
    }

    void thePhotoLimitIsThirtyThousandBytes_data()
    {
        // The rows sit on both sides of the limit: 30,000 bytes fit, 30,001 do not.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("fits");
        QTest::newRow("empty") << qint64(0) << true;
        QTest::newRow("29,999") << qint64(29999) << true;
        QTest::newRow("30,000") << qint64(30000) << true;
        QTest::newRow("30,001") << qint64(30001) << false;
        QTest::newRow("60,000") << qint64(60000) << false;
    }
    void thePhotoLimitIsThirtyThousandBytes()
    {
        QFETCH(qint64, size);
        QFETCH(bool, fits);
        QCOMPARE(ContactPhoto::fitsLimit(size), fits);
        ContactStore contacts(m_db);
        const qint64 id = contacts.create(named(QStringLiteral("Фото"), QString()));
        const QByteArray earlier("earlier photo");
        // The earlier photo is stored first, so a refused photo can be seen to leave it in place.
        QVERIFY(contacts.setPhoto(id, earlier));
        const QByteArray bytes(size, '\x5a');
        QCOMPARE(contacts.setPhoto(id, bytes), fits);
        QCOMPARE(contacts.photo(id), fits ? bytes : earlier);
        // Even a zero-byte photo reads back as an empty but non-null array.
        QVERIFY(!contacts.photo(id).isNull());
    }

    void aPhotoComesBackByteForByte()
    {
        QByteArray bytes;
        for (int i = 0; i < 30000; ++i)
            bytes.append(char((i * 7 + i / 256) & 0xff)); // every byte value, zeros included
        ContactStore contacts(m_db);
        const qint64 id = contacts.create(named(QStringLiteral("Фото"), QString()));
        const qint64 other = contacts.create(named(QStringLiteral("Другой"), QString()));
        QVERIFY(contacts.photo(id).isNull());
        QVERIFY(contacts.setPhoto(id, bytes));
        QCOMPARE(contacts.photo(id), bytes);
        QCOMPARE(contacts.contact(id).photo, bytes);
        QVERIFY(contacts.photo(other).isNull());
        contacts.clearPhoto(id);
        QVERIFY(contacts.photo(id).isNull());
        // Two rows have no photo: the cleared one, and the other contact, which never had one.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Book WHERE Photo IS NULL")), 2);
    }

    void locateFindsTheFirstFirstNameBeginningWithTheText_data()
    {
        QTest::addColumn<Order>("order");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        // An empty text makes locate find the first row that has a first name.
        QTest::addColumn<QString>("found"); // the shown text of the found row; empty for none
        QTest::newRow("Cyrillic, other case") << Order::ByName << Russian << "АН"
                                              << "андрей";
        QTest::newRow("Cyrillic, longer") << Order::ByName << Russian << "анна"
                                          << "Анна";
        QTest::newRow("ё") << Order::ByName << Russian << "Ё"
                           << "Ёлка";
        QTest::newRow("Latin, other case") << Order::ByName << Russian << "o'N"
                                           << "O'Neil";
        QTest::newRow("empty text finds the first row") << Order::ByName << Russian << ""
                                                        << "андрей";
        QTest::newRow("no match") << Order::ByName << Russian << "zz"
                                  << "";
        // "боб " is longer than "Боб", so no first name begins with it.
        QTest::newRow("whole name and more") << Order::ByName << Russian << "боб "
                                             << "";
        // By surname the first row has no first name: it is passed over.
        QTest::newRow("by surname, empty text") << Order::BySurname << Russian << ""
                                                << "Ананьев";
        // The match is on first names even in the surname order. Андрей does not begin with "анн"
        // but Анна does, so the row found shows Анна's surname, Cohen.
        QTest::newRow("by surname, prefix") << Order::BySurname << Russian << "анн"
                                            << "Cohen";
        QTest::newRow("by surname, Latin") << Order::BySurname << Russian << "O'"
                                           << "Зуев";
        // The capital of the dotless ı is I in Azerbaijani only.
        QTest::newRow("Azerbaijani dotless i") << Order::ByName << Azerbaijani << "ı"
                                               << "Işıq";
        QTest::newRow("English has no dotless capital") << Order::ByName << English << "ı"
                                                        << "";
    }
    void locateFindsTheFirstFirstNameBeginningWithTheText()
    {
        QFETCH(Order, order);
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, found);
        // Ёлка and Işıq have no surname, so they appear only in the by-name order.
        m_db.exec(QStringLiteral("INSERT INTO Book (Name, Surname) VALUES "
                                 "('Анна', 'Cohen'), ('андрей', 'Ананьев'), ('Ёлка', NULL), "
                                 "('O''Neil', 'Зуев'), ('Боб', 'Borisov'), (NULL, 'Абрамов'), ('Işıq', NULL)"));
        const auto rows = ContactStore(m_db).list(order, language);
        const qsizetype index = ContactStore::locate(rows, text, language);
        // A negative index means nothing was found, and is compared as an empty text.
        QCOMPARE(index < 0 ? QString() : rows[index].shown, found);
    }
};

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestContactStore)
#include "tst_contactstore.moc"
