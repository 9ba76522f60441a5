#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <map>

class Database;

// What the user sees of the database, with the row ids replaced by the names
// that the harness makes unique: groups by name, entries by account, contacts
// by first name. Two databases that differ only in ids, creation times or
// unused id counters compare equal.
struct BookState
{
    struct Entry
    {
        QString group;
        QString login;
        QString password;
        QString comment;
        QStringList webs;  // sorted
        QStringList mails; // sorted
        bool operator==(const Entry&) const = default;
    };
    struct Contact
    {
        // patronymic, surname, city, street, house, housing, apartment, comments
        std::array<QString, 8> fields;
        QByteArray photo;                    // SHA-256 in hex; empty for none
        std::array<QStringList, 5> channels; // cell, home, work, mail, ICQ; each sorted
        bool operator==(const Contact&) const = default;
    };

    std::map<QString, int> groups;
    std::map<QString, Entry> entries;
    std::map<QString, Contact> contacts;
    QString password; // the program password in effect; empty for none

    bool operator==(const BookState&) const = default;

    // Reads every table. `problems` gets what no sequence of whole changes
    // can leave: rows whose owner is missing, names twice, a contact without a name.
    static BookState read(const Database& db, QStringList* problems);

    // Applies one change as the journal names it. False for an unknown change
    // or one that does not fit the state (then the state is unchanged).
    bool apply(const QString& op, const QStringList& args, QString* why = nullptr);

    // Where two states differ, briefly.
    static QStringList differences(const BookState& expected, const BookState& actual);
};

// The channel names in the journal, in ChannelStore::All's order.
inline constexpr std::array<const char*, 5> ChannelNames = {"cell", "home", "work", "mail", "icq"};
int channelIndex(const QString& name);
