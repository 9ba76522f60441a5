#pragma once

#include "ChannelStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class Database;

// The contacts of the address book (table Book). Their channel values belong
// to ChannelStore; deleting a contact removes them too. Every call throws
// DatabaseError when the engine refuses.
class ContactStore final
{
public:
    // The two orders of the contact list, as the setting Filtr_Book keeps them.
    enum class Order { ByName = 0, BySurname = 1 };

    // What the contact list holds of each contact.
    struct ListRow
    {
        qint64 id = 0;
        QString shown;      // the first name by name, the surname by surname
        QString foldedName; // the first name with letter case folded away; null when it has none
    };
    // The nine texts of a contact; an empty text is stored as no value (NULL).
    struct Fields
    {
        QString name;
        QString patronymic;
        QString surname;
        QString city;
        QString street;
        QString house;
        QString housing;
        QString apartment;
        QString comments;
    };
    struct Contact
    {
        qint64 id = 0; // 0 when there is no such contact
        Fields fields;
        QByteArray photo; // null when the contact has none
    };
    // One text per channel, in the order of ChannelStore::All; empty ones add nothing.
    using FirstValues = std::array<QString, ChannelStore::All.size()>;

    explicit ContactStore(const Database& db) : m_db(db) {}

    // The contacts that have a first name (ByName) or a surname (BySurname),
    // by that name in the alphabet of the interface language without regard
    // to case; contacts whose names collate alike keep the order they were
    // added in.
    QList<ListRow> list(Order order, int languageIndex) const;
    // The position in `rows` of the first contact whose first name begins with
    // `text` without regard to case in the interface language; -1 when none
    // does. Contacts without a first name never match.
    static qsizetype locate(const QList<ListRow>& rows, const QString& text, int languageIndex);
    // A text with its letter case folded as locate() compares it.
    static QString folded(const QString& text, int languageIndex);

    // One contact with its photo.
    Contact contact(qint64 id) const;
    // The number of contacts, with or without names.
    qint64 count() const;

    // Adds a contact with one value of each channel whose text is not empty,
    // all or nothing, and returns the new contact's id.
    qint64 create(const Fields& fields, const FirstValues& firstValues = {});
    // Gives a contact these nine texts; its channel values and photo stay.
    void update(qint64 id, const Fields& fields);
    // Removes a contact with all its channel values and its photo, all or nothing.
    void remove(qint64 id);

    // The photo's bytes as stored; null when the contact has none.
    QByteArray photo(qint64 id) const;
    // Stores the bytes of a photo file unchanged; false, with nothing written,
    // when they exceed ContactPhoto::MaxBytes.
    [[nodiscard]] bool setPhoto(qint64 id, const QByteArray& bytes);
    void clearPhoto(qint64 id);

private:
    const Database& m_db;
};
