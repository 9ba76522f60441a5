/*
 * Builds a name-keyed picture of the database and a model to check it against. read loads groups,
 * password entries with their web and mail addresses, and contacts with their eight fields, photo
 * hash and five channel lists. It maps every row id to its owner's name so that states compare
 * without ids, sorts address and channel lists so that row order does not matter, and reports
 * duplicates and orphan rows. apply moves an expected state forward by one named operation, and
 * differences lists every key that is missing, extra or different between an expected and an
 * actual state.
 */
#include "BookState.h"

#include "storage/Database.h"

#include <QCryptographicHash>

#include <algorithm>
#include <map>

namespace {

// Takes the list by value and returns it sorted, so a copy can be sorted in one expression.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// One channel's table, its value column, and the column that links a value to a Book row's
// ID_Book.
struct ChannelTable
{
    const char* table;
    const char* value;
    const char* link;
};
// Indexed like ChannelNames and Contact::channels: the rows of position c are read into
// channels[c] and named ChannelNames[c] in problems.
constexpr std::array<ChannelTable, 5> ChannelTables = {{{"CellPhone", "Cell_Phone", "Book_CPhone"},
                                                        {"HomePhone", "Home_Phone", "Book_HPhone"},
                                                        {"WorkPhone", "Work_Phone", "Book_WPhone"},
                                                        {"Mail_Book", "Name_Mail", "Book_Mail"},
                                                        {"ICQ_Book", "Name_ICQ", "Book_ICQ"}}};

} // namespace

// Position of name in ChannelNames, or -1 when it is not a channel name; apply refuses a channel
// change on -1.
int channelIndex(const QString& name)
{
    for (int i = 0; i < int(ChannelNames.size()); ++i) {
        if (name == QLatin1String(ChannelNames[i]))
            return i;
    }
    return -1;
}

BookState BookState::read(const Database& db, QStringList* problems)
{
    BookState state;
    QStringList found;

    // Group ids map to names so that entries, which store a group id, can be keyed by group name.
    std::map<qint64, QString> groupNames;
    Statement groups = db.prepare(QStringLiteral("SELECT ID_Gruppa, Name_Gruppa, Icon_Gruppa FROM Gruppa"));
    while (groups.next()) {
        const QString name = groups.textAt(1);
        // A second group with the same name is reported, and its icon replaces the first one's.
        if (state.groups.count(name))
            found << QStringLiteral("group %1 twice").arg(name);
        state.groups[name] = int(groups.integerAt(2));
        groupNames[groups.integerAt(0)] = name;
    }

    std::map<qint64, QString> accounts;
    Statement entries =
        db.prepare(QStringLiteral("SELECT ID_Pass, Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy FROM Pass"));
    while (entries.next()) {
        const QString account = entries.textAt(2);
        // Svyz_Gruppa holds the group's id; an unknown id is reported and the entry gets "?" as
        // its group.
        const auto group = groupNames.find(entries.integerAt(1));
        if (group == groupNames.end())
            found
                << QStringLiteral("entry %1 in a group that is not there (%2)").arg(account).arg(entries.integerAt(1));
        // A repeated account is reported, and the later row's fields are written over the same
        // Entry, while accounts keeps both ids pointing at that name.
        if (state.entries.count(account))
            found << QStringLiteral("entry %1 twice").arg(account);
        Entry& entry = state.entries[account];
        entry.group = group == groupNames.end() ? QStringLiteral("?") : group->second;
        entry.login = entries.textAt(3);
        entry.password = entries.textAt(4);
        entry.comment = entries.textAt(5);
        accounts[entries.integerAt(0)] = account;
    }
    // One pass over Web_Pass and one over Mail_Pass; each address points at an entry by ID_Pass,
    // and an address whose entry is gone is reported and skipped.
    for (const bool web : {true, false}) {
        Statement addresses = db.prepare(web ? QStringLiteral("SELECT SvyzW_Pass, Name_Web FROM Web_Pass")
                                             : QStringLiteral("SELECT SvyzM_Pass, Name_Mail FROM Mail_Pass"));
        while (addresses.next()) {
            const auto owner = accounts.find(addresses.integerAt(0));
            if (owner == accounts.end()) {
                found << QStringLiteral("%1 address %2 of an entry that is not there")
                             .arg(web ? QStringLiteral("web") : QStringLiteral("mail"), addresses.textAt(1));
                continue;
            }
            Entry& entry = state.entries[owner->second];
            (web ? entry.webs : entry.mails) << addresses.textAt(1);
        }
    }
    // Sorted only after all rows are in, because the tables give no order and apply sorts in the
    // same way.
    for (auto& [account, entry] : state.entries) {
        entry.webs = sorted(entry.webs);
        entry.mails = sorted(entry.mails);
    }

    std::map<qint64, QString> contactNames;
    Statement contacts = db.prepare(QStringLiteral("SELECT ID_Book, Name, Patronymic, Surname, City, Street, House, "
                                                   "Housing, Apartment, Comments, Photo FROM Book"));
    while (contacts.next()) {
        const QString name = contacts.textAt(1);
        // An empty first name is reported with the row's id, since the name is the contact's key.
        if (name.isEmpty())
            found << QStringLiteral("a contact without a first name (%1)").arg(contacts.integerAt(0));
        if (state.contacts.count(name))
            found << QStringLiteral("contact %1 twice").arg(name);
        Contact& contact = state.contacts[name];
        // Columns 2 to 9, Patronymic through Comments, fill fields 0 to 7 in order.
        for (int i = 0; i < 8; ++i)
            contact.fields[size_t(i)] = contacts.textAt(2 + i);
        const QByteArray photo = contacts.blob("Photo");
        // A null blob leaves photo empty; otherwise photo holds the hex SHA-256 of the bytes, the
        // same form the driver passes with photo.set.
        if (!photo.isNull())
            contact.photo = QCryptographicHash::hash(photo, QCryptographicHash::Sha256).toHex();
        contactNames[contacts.integerAt(0)] = name;
    }
    for (size_t c = 0; c < ChannelTables.size(); ++c) {
        const ChannelTable& t = ChannelTables[c];
        // For channel 0 this gives SELECT Book_CPhone, Cell_Phone FROM CellPhone.
        Statement values = db.prepare(QStringLiteral("SELECT %1, %2 FROM %3")
                                          .arg(QLatin1String(t.link), QLatin1String(t.value), QLatin1String(t.table)));
        while (values.next()) {
            const auto owner = contactNames.find(values.integerAt(0));
            if (owner == contactNames.end()) {
                found << QStringLiteral("%1 value %2 of a contact that is not there")
                             .arg(QLatin1String(ChannelNames[c]), values.textAt(1));
                continue;
            }
            // A contact can hold several values in one channel, repeats included.
            state.contacts[owner->second].channels[c] << values.textAt(1);
        }
    }
    for (auto& [name, contact] : state.contacts) {
        for (QStringList& values : contact.channels)
            values = sorted(values);
    }
    // Found problems are appended to the caller's list; with no list they are dropped.
    if (problems)
        *problems << found;
    return state;
}

// Applies op with its arguments a. On success the state becomes the result and true is returned;
// otherwise the state is unchanged, false is returned, and why, when given, holds the reason. A
// known op with too few arguments falls through to the last branch and is refused as unknown.
bool BookState::apply(const QString& op, const QStringList& a, QString* why)
{
    const auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // need(n) holds when at least n arguments were given; extra arguments are ignored.
    const auto need = [&](qsizetype count) { return a.size() >= count; };
    // Every edit goes to next, so a refusal partway through, as in group.delete, leaves this state
    // untouched.
    BookState next = *this;

    // Arguments are the name and the icon number; toInt turns a non-numeric icon into 0.
    if (op == QLatin1String("group.create") && need(2)) {
        if (next.groups.count(a[0]))
            return refuse(QStringLiteral("group exists"));
        next.groups[a[0]] = a[1].toInt();
    } else if (op == QLatin1String("group.edit") && need(3)) {
        // Arguments are the old name, the new name and the icon. Keeping the same name is allowed,
        // and every entry in the old group follows the rename.
        if (!next.groups.count(a[0]) || (a[0] != a[1] && next.groups.count(a[1])))
            return refuse(QStringLiteral("no such group, or the new name is taken"));
        next.groups.erase(a[0]);
        next.groups[a[1]] = a[2].toInt();
        for (auto& [account, entry] : next.entries) {
            if (entry.group == a[0])
                entry.group = a[1];
        }
    } else if (op == QLatin1String("group.delete") && need(2)) {
        // Arguments are the group and the target for its entries. The group is erased first, so a
        // target equal to it is refused once any entry has to move; a group with no entries
        // accepts any target.
        if (!next.groups.count(a[0]))
            return refuse(QStringLiteral("no such group"));
        next.groups.erase(a[0]);
        for (auto& [account, entry] : next.entries) {
            if (entry.group == a[0]) {
                if (!next.groups.count(a[1]))
                    return refuse(QStringLiteral("no target group"));
                entry.group = a[1];
            }
        }
    } else if (op == QLatin1String("book.clear")) {
        // Only groups and entries are cleared; contacts and the program password stay.
        next.groups.clear();
        next.entries.clear();
    } else if (op == QLatin1String("entry.create") && need(7)) {
        // Arguments are account, group, login, password, comment, then two addresses: the sixth
        // argument is kept as a one-item list even when empty, the seventh only when it is
        // non-empty.
        if (next.entries.count(a[0]) || !next.groups.count(a[1]))
            return refuse(QStringLiteral("entry exists or no group"));
        Entry entry{a[1], a[2], a[3], a[4], {a[5]}, {}};
        if (!a[6].isEmpty())
            entry.mails << a[6];
        next.entries[a[0]] = entry;
    } else if (op == QLatin1String("entry.edit") && need(6)) {
        const auto found = next.entries.find(a[0]);
        // Arguments are the old account, the new account, group, login, password and comment. The
        // edit is refused when the entry is missing, the group is absent, or the new account
        // belongs to another entry; addresses carry over.
        if (found == next.entries.end() || !next.groups.count(a[2]) || (a[0] != a[1] && next.entries.count(a[1])))
            return refuse(QStringLiteral("no such entry or group"));
        Entry entry = found->second;
        next.entries.erase(found);
        entry.group = a[2];
        entry.login = a[3];
        entry.password = a[4];
        entry.comment = a[5];
        next.entries[a[1]] = entry;
    } else if (op == QLatin1String("entry.delete") && need(1)) {
        // erase returns the number of items removed, so 0 means there was no such entry.
        if (!next.entries.erase(a[0]))
            return refuse(QStringLiteral("no such entry"));
    } else if (op.startsWith(QLatin1String("address.")) && need(3)) {
        const auto found = next.entries.find(a[0]);
        if (found == next.entries.end())
            return refuse(QStringLiteral("no such entry"));
        // "web" selects the web list and any other value the mail list; a[2] is the address and,
        // for address.edit, a[3] is its replacement.
        QStringList& list = a[1] == QLatin1String("web") ? found->second.webs : found->second.mails;
        if (op == QLatin1String("address.add")) {
            list << a[2];
        } else if (op == QLatin1String("address.edit") && need(4)) {
            const qsizetype at = list.indexOf(a[2]);
            if (at < 0)
                return refuse(QStringLiteral("no such address"));
            list[at] = a[3];
        } else if (op == QLatin1String("address.delete")) {
            if (!list.removeOne(a[2]))
                return refuse(QStringLiteral("no such address"));
        } else {
            return refuse(QStringLiteral("unknown change"));
        }
        // Re-sorted so the list compares equal to what read builds.
        list = sorted(list);
    } else if (op == QLatin1String("contact.create") && need(14)) {
        // Arguments are the name, the eight fields and the five channel values; an empty channel
        // value adds nothing.
        if (next.contacts.count(a[0]))
            return refuse(QStringLiteral("contact exists"));
        Contact contact;
        for (int i = 0; i < 8; ++i)
            contact.fields[size_t(i)] = a[1 + i];
        for (int c = 0; c < 5; ++c) {
            if (!a[9 + c].isEmpty())
                contact.channels[size_t(c)] << a[9 + c];
        }
        next.contacts[a[0]] = contact;
    } else if (op == QLatin1String("contact.edit") && need(10)) {
        const auto found = next.contacts.find(a[0]);
        if (found == next.contacts.end() || (a[0] != a[1] && next.contacts.count(a[1])))
            return refuse(QStringLiteral("no such contact, or the new name is taken"));
        // Only the fields change; channels and photo stay with the contact under its new name.
        Contact contact = found->second;
        next.contacts.erase(found);
        for (int i = 0; i < 8; ++i)
            contact.fields[size_t(i)] = a[2 + i];
        next.contacts[a[1]] = contact;
    } else if (op == QLatin1String("contact.delete") && need(1)) {
        if (!next.contacts.erase(a[0]))
            return refuse(QStringLiteral("no such contact"));
    } else if ((op == QLatin1String("channel.add") || op == QLatin1String("channel.delete")) && need(3)) {
        const auto found = next.contacts.find(a[0]);
        const int channel = channelIndex(a[1]);
        if (found == next.contacts.end() || channel < 0)
            return refuse(QStringLiteral("no such contact or channel"));
        QStringList& values = found->second.channels[size_t(channel)];
        // Adding accepts a value already present, and deleting removes one occurrence, so deleting
        // 7042 from [7042, 7042] leaves [7042].
        if (op == QLatin1String("channel.add"))
            values = sorted(values << a[2]);
        else if (!values.removeOne(a[2]))
            return refuse(QStringLiteral("no such value"));
    } else if (op == QLatin1String("photo.set") && need(2)) {
        const auto found = next.contacts.find(a[0]);
        if (found == next.contacts.end())
            return refuse(QStringLiteral("no such contact"));
        // a[1] is the photo's hex hash, stored as Latin-1 bytes to match what read computes.
        found->second.photo = a[1].toLatin1();
    } else if (op == QLatin1String("photo.delete") && need(1)) {
        const auto found = next.contacts.find(a[0]);
        if (found == next.contacts.end())
            return refuse(QStringLiteral("no such contact"));
        found->second.photo.clear();
    } else if (op == QLatin1String("password.set") && need(1)) {
        next.password = a[0];
    } else if (op == QLatin1String("password.remove")) {
        next.password.clear();
    } else if (op == QLatin1String("session.end") || op == QLatin1String("contact.leave") ||
               op == QLatin1String("group.leave")) {
        // Nothing of the data changes: the log, the settings or an archive are written.
    } else {
        // The message carries the argument count, so an op with too few arguments can be told
        // apart from an unknown name.
        return refuse(QStringLiteral("unknown change %1 with %2 fields").arg(op).arg(a.size()));
    }
    *this = std::move(next);
    return true;
}

// Lists in words how actual departs from expected; the list is empty when they match.
QStringList BookState::differences(const BookState& expected, const BookState& actual)
{
    QStringList out;
    // compare first walks want for keys that are missing or different, then walks have for keys
    // want lacks; describe turns a value into text, so a wanted group Work with icon 2 found with
    // icon 3 gives "group Work differs: want 2, have 3".
    const auto compare = [&out](const char* what, const auto& want, const auto& have, auto describe) {
        for (const auto& [key, value] : want) {
            const auto found = have.find(key);
            if (found == have.end())
                out << QStringLiteral("%1 %2 missing").arg(QLatin1String(what), key);
            else if (!(found->second == value))
                out << QStringLiteral("%1 %2 differs: want %3, have %4")
                           .arg(QLatin1String(what), key, describe(value), describe(found->second));
        }
        for (const auto& [key, value] : have) {
            if (!want.count(key))
                out << QStringLiteral("%1 %2 should not be there").arg(QLatin1String(what), key);
        }
    };
    compare("group", expected.groups, actual.groups, [](int icon) { return QString::number(icon); });
    // An entry is shown as group|login|password|comment|webs|mails, with each address list joined
    // by commas.
    compare("entry", expected.entries, actual.entries, [](const Entry& e) {
        return QStringList{e.group, e.login, e.password, e.comment, e.webs.join(u','), e.mails.join(u',')}.join(u'|');
    });
    compare("contact", expected.contacts, actual.contacts, [](const Contact& c) {
        QStringList parts(c.fields.begin(), c.fields.end());
        // Only the first 8 characters of the photo hash are shown, followed by each channel's
        // values joined by commas.
        parts << QString::fromLatin1(c.photo.left(8));
        for (const QStringList& values : c.channels)
            parts << values.join(u',');
        return parts.join(u'|');
    });
    // The program password is not part of any map, so it is compared on its own.
    if (expected.password != actual.password)
        out << QStringLiteral("program password: want \"%1\", have \"%2\"").arg(expected.password, actual.password);
    return out;
}
