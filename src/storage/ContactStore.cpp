/*
 * Reads and writes the address book's contacts in the Book table through prepared statements on
 * one shared Database connection. Every write of the nine texts goes through bindFields, which
 * stores an empty text as NULL. list() sorts rows in the language's alphabet and fills each with a
 * case-folded first name. locate() matches those names against a prefix folded by the same Folding
 * rules. create() and remove() keep the contact row and its ChannelStore values in one
 * Transaction, and photos are read and written apart from the texts.
 */
#include "ContactStore.h"

#include "ContactPhoto.h"
#include "Database.h"
#include "Transaction.h"
#include "core/Alphabet.h"

#include <QLocale>

namespace {

// The list orders rely on an empty text being no value at all.
void bindText(Statement& statement, const char* name, const QString& text)
{
    // Binding NULL for every empty text keeps a single form of "no value" in the table, whichever
    // screen cleared the field.
    if (text.isEmpty())
        statement.bindNull(name);
    else
        statement.bind(name, text);
}

void bindFields(Statement& statement, const ContactStore::Fields& fields)
{
    bindText(statement, "NAM", fields.name);
    bindText(statement, "OTCH", fields.patronymic);
    bindText(statement, "FAM", fields.surname);
    bindText(statement, "GOR", fields.city);
    bindText(statement, "ULIZ", fields.street);
    bindText(statement, "DOM", fields.house);
    bindText(statement, "KORP", fields.housing);
    bindText(statement, "KVAR", fields.apartment);
    bindText(statement, "Kommen", fields.comments);
}

// Letter case folded in the language's own rules (the Turkic dotted and
// dotless i), so that a prefix matches in any mix of case. Languages whose
// rules are the common ones take the quicker common folding.
class Folding final
{
public:
    explicit Folding(int languageIndex) : m_locale(Alphabet::localeOf(languageIndex))
    {
        const QString probe = QStringLiteral("Ii\u0130\u0131JjÌÍĨĮ");
        // When the locale lowers these letters differently from the common rules, every text is
        // lowered by the locale before case folding; otherwise only the common folding runs.
        m_ownRules = m_locale.toLower(probe) != probe.toLower();
    }
    QString operator()(const QString& text) const
    {
        return (m_ownRules ? m_locale.toLower(text) : text).toCaseFolded();
    }

private:
    QLocale m_locale;
    bool m_ownRules = false;
};

// A stored photo of no bytes is still a photo, unlike a missing one.
QByteArray photoOf(const Statement& row)
{
    if (row.isNull("Photo"))
        return {};
    const QByteArray bytes = row.blob("Photo");
    // The engine hands back no pointer for a zero-length blob, so blob() gives a null array;
    // returning a non-null empty one keeps such a photo apart from a missing one.
    return bytes.isNull() ? QByteArray("") : bytes;
}

} // namespace

QList<ContactStore::ListRow> ContactStore::list(Order order, int languageIndex) const
{
    // Rows come in the order they were added; the engine's own ordering knows
    // no alphabet but the Latin one, so sorting happens here.
    Statement select = m_db.prepare(
        order == Order::BySurname
            ? QStringLiteral("select ID_Book, Name, Surname from Book where Surname is not null and Surname <> '' "
                             "ORDER BY ID_Book ASC")
            : QStringLiteral("select ID_Book, Name from Book where Name is not null and Name <> '' "
                             "ORDER BY ID_Book ASC"));
    // Built once for the whole list, so the locale lookup and probe comparison run once, not once
    // per row.
    const Folding fold(languageIndex);
    QList<ListRow> rows;
    while (select.next()) {
        const QString name = select.textAt(1);
        // For example, by surname, Name "Anna" and Surname "Berg" give shown "Berg" and foldedName
        // fold("Anna"). A contact with no first name gets a null foldedName, which locate() skips.
        rows.append({select.integerAt(0), order == Order::BySurname ? select.textAt(2) : name,
                     name.isEmpty() ? QString() : fold(name)});
    }
    // The select hands rows over by ID_Book, so contacts that collate alike stay in the order they
    // were added only as far as this sort keeps ties where they stand.
    Alphabet(languageIndex).sort(rows, [](const ListRow& row) -> const QString& { return row.shown; });
    return rows;
}

qsizetype ContactStore::locate(const QList<ListRow>& rows, const QString& text, int languageIndex)
{
    // Folded exactly as foldedName was, so both sides compare alike. An empty text gives an empty
    // prefix, which the first row with a first name matches.
    const QString prefix = folded(text, languageIndex);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (!rows[row].foldedName.isNull() && rows[row].foldedName.startsWith(prefix))
            return row;
    }
    return -1;
}

QString ContactStore::folded(const QString& text, int languageIndex)
{
    return Folding(languageIndex)(text);
}

ContactStore::Contact ContactStore::contact(qint64 id) const
{
    Statement select = m_db.prepare(QStringLiteral("select * from Book WHERE ID_Book = :ID"));
    select.bind("ID", id);
    if (!select.next())
        return {};
    Contact contact;
    contact.id = select.integer("ID_Book");
    contact.fields = {select.text("Name"),    select.text("Patronymic"), select.text("Surname"),
                      select.text("City"),    select.text("Street"),     select.text("House"),
                      select.text("Housing"), select.text("Apartment"),  select.text("Comments")};
    contact.photo = photoOf(select);
    return contact;
}

qint64 ContactStore::count() const
{
    Statement count = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM Book"));
    return count.next() ? count.integerAt(0) : 0;
}

qint64 ContactStore::create(const Fields& fields, const FirstValues& firstValues)
{
    Transaction transaction(m_db);
    Statement insert =
        m_db.prepare(QStringLiteral("INSERT INTO Book (Name, Patronymic, Surname, City, Street, House, Housing, "
                                    "Apartment, Comments) VALUES (:NAM, :OTCH, :FAM, :GOR, :ULIZ, :DOM, :KORP, "
                                    ":KVAR, :Kommen)"));
    bindFields(insert, fields);
    insert.run();
    // Read at once: each channel value added below moves the connection's last insert id to its
    // own row.
    const qint64 id = m_db.lastInsertId();
    ChannelStore channels(m_db);
    // FirstValues holds one text per ChannelStore::All entry, so i indexes both arrays.
    for (size_t i = 0; i < ChannelStore::All.size(); ++i) {
        if (!firstValues[i].isEmpty())
            channels.add(ChannelStore::All[i], id, firstValues[i]);
    }
    // Reached only when the insert and every add have returned. A throw before it leaves the
    // transaction uncommitted.
    transaction.commit();
    return id;
}

void ContactStore::update(qint64 id, const Fields& fields)
{
    Statement update = m_db.prepare(
        QStringLiteral("UPDATE Book SET Name = :NAM,Patronymic = :OTCH,Surname = :FAM,City = :GOR,Street = "
                       ":ULIZ,House = :DOM,housing = :KORP,Apartment = :KVAR,Comments = :Kommen WHERE ID_Book=:IDGR"));
    bindFields(update, fields);
    update.bind("IDGR", id).run();
}

void ContactStore::remove(qint64 id)
{
    Transaction transaction(m_db);
    // The channel values go first, inside the same transaction as the delete of the contact's row.
    ChannelStore(m_db).removeAllOf(id);
    m_db.prepare(QStringLiteral("DELETE FROM Book WHERE ID_Book = :NAME")).bind("NAME", id).run();
    transaction.commit();
}

QByteArray ContactStore::photo(qint64 id) const
{
    Statement select = m_db.prepare(QStringLiteral("SELECT Photo FROM Book WHERE ID_Book = :ID"));
    select.bind("ID", id);
    return select.next() ? photoOf(select) : QByteArray();
}

bool ContactStore::setPhoto(qint64 id, const QByteArray& bytes)
{
    // Checked before any statement is prepared: 30,001 bytes, for example, returns false and
    // leaves the stored photo as it was.
    if (!ContactPhoto::fitsLimit(bytes.size()))
        return false;
    m_db.prepare(QStringLiteral("UPDATE Book SET Photo = :PHOTO WHERE ID_Book = :ID"))
        .bind("PHOTO", bytes)
        .bind("ID", id)
        .run();
    return true;
}

void ContactStore::clearPhoto(qint64 id)
{
    // Stores NULL rather than an empty blob, so photoOf() then reports no photo at all.
    m_db.prepare(QStringLiteral("UPDATE Book SET Photo = NULL WHERE ID_Book = :ID")).bind("ID", id).run();
}
