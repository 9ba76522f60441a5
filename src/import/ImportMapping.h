#pragma once

#include "ImportedBook.h"

#include <QString>
#include <QStringList>

// One entry of another program as the book holds it.
struct MappedEntry
{
    QString group; // upper case, as the book keeps group names
    QString akkaunt;
    QString logined;
    QString password;
    QString kommentariy; // lines separated by CR LF, as the comment box stores them
    QStringList webAddresses;
    QStringList mailAddresses;
};

// How a source's values land in the book's fields: the title is the account
// (else the host of the first address, else the user name, else
// `untitled`); the user name is the login, and also the mail list's address
// when it is one; the notes open the comment, followed by one "name: value"
// line per custom field and TOTP secret and per address the web list cannot
// take; every http(s) address, and every bare host given "http://", goes to
// the web list. Groups keep their path; an entry without one goes to
// `defaultGroup`. Nothing is cut to the typing limits.
namespace ImportMapping {

MappedEntry map(const ImportedEntry& entry, const QString& defaultGroup, const QString& untitled);

// The form of a group name the book keeps.
QString groupName(const QString& path, const QString& defaultGroup);

bool isMailAddress(const QString& text);

} // namespace ImportMapping
