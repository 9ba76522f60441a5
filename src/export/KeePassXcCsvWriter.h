#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The password book in KeePassXC's CSV column layout (Group, Title, Username,
// Password, URL, Notes, TOTP, Icon, Last Modified, Created), which KeePassXC,
// Bitwarden and the browsers import. Every value is quoted, quotes doubled;
// UTF-8 without a mark, LF between rows as KeePassXC writes them.
namespace KeePassXcCsvWriter {

struct Row
{
    QString group;
    QString akkaunt;
    QString logined;
    QString password;
    QString kommentariy;
    QStringList webAddresses;
    QStringList mailAddresses;
};

// Each group goes under KeePassXC's root ("Root/NAME"). The first web address
// fills the URL column; the others, and every mail address other than the
// login, follow the comment in the notes as "URL: " and "E-mail: " lines, so
// that nothing is left behind.
QByteArray write(const QList<Row>& rows);

} // namespace KeePassXcCsvWriter
