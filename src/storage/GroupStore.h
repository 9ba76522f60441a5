#pragma once

#include <QList>
#include <QString>

class Alphabet;
class Database;

// The groups of the password book (table Gruppa). Every call throws
// DatabaseError when the engine refuses.
class GroupStore final
{
public:
    struct Group
    {
        qint64 id = 0;
        QString name;
        int icon = 0;
    };

    explicit GroupStore(const Database& db) : m_db(db) {}

    // All groups in table order.
    QList<Group> groups() const;
    // All groups by name in `alphabet`, as every group selector lists them.
    QList<Group> groups(const Alphabet& alphabet) const;
    // The id of the first group with exactly this name; 0 when there is none.
    qint64 IDGlavGruppa(const QString& name) const;
    // The icon number of a group; 0 when there is no such group.
    int ICON_Gruppa(qint64 id) const;
    // True when a group of this name exists, the name compared without regard
    // to case (names are kept in upper case).
    bool nameTaken(const QString& name) const;

    // Adds a group and returns its new id.
    qint64 create(const QString& name, int icon);
    void update(qint64 id, const QString& name, int icon);
    void setIcon(qint64 id, int icon);
    void remove(qint64 id);

private:
    const Database& m_db;
};
