#pragma once

#include <QStringList>

#include <array>

class Database;

// The five lists of a contact's ways to reach them (tables CellPhone,
// HomePhone, WorkPhone, Mail_Book and ICQ_Book), one table a channel. Every
// call throws DatabaseError when the engine refuses.
class ChannelStore final
{
public:
    // Each channel names its own table from the store's fixed statements, never
    // from text.
    enum class Channel { CellPhone, HomePhone, WorkPhone, Mail, Icq };
    // The order in which a contact's channels are shown and filled.
    static constexpr std::array<Channel, 5> All = {Channel::CellPhone, Channel::HomePhone, Channel::WorkPhone,
                                                   Channel::Mail, Channel::Icq};

    explicit ChannelStore(const Database& db) : m_db(db) {}

    // A contact's values of one channel, ascending.
    QStringList values(Channel channel, qint64 contactId) const;
    // The id of the contact's first row of this channel holding exactly this
    // value; 0 when there is none.
    qint64 valueId(Channel channel, qint64 contactId, const QString& value) const;
    // True when the contact already holds this value in any mix of letter
    // case, Cyrillic included (the engine's own NOCASE folds Latin letters only).
    bool holds(Channel channel, qint64 contactId, const QString& value) const;

    // ZAPIS_NOMER_BOOK: adds one value to a contact, as typed, and returns the
    // new row's id. Checks nothing: the caller decides about duplicates.
    qint64 add(Channel channel, qint64 contactId, const QString& value);
    // Removes the contact's row holding exactly `value`; false when there is none.
    bool remove(Channel channel, qint64 contactId, const QString& value);
    // Removes every value of a contact, of all five channels. Writes five
    // tables: run it inside a transaction.
    void removeAllOf(qint64 contactId);

private:
    const Database& m_db;
};
