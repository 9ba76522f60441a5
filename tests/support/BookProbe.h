#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
class EventLog;

// What a change leaves behind, read for the checks of a test.
namespace BookProbe {

// Every row of the password book's tables and their id counters, as text.
QStringList rows(const Database& db);
// Every row of the address book's tables and their id counters, as text
// (a photo counts by its size).
QStringList contactRows(const Database& db);
// The event texts of today's log, without their time stamps.
QStringList events(const EventLog& log);
// The archive names in the backup folder under `programFolder`.
QStringList backups(const QString& programFolder);
// One member of a zip archive, unpacked.
struct Member
{
    QString name;
    quint16 method = 0;
    QByteArray data;
};
QList<Member> archiveMembers(const QString& path);

// The one member of a backup archive and the archive's comment.
struct Archive
{
    QByteArray member;
    QByteArray comment;
};
Archive readArchive(const QString& path);
// Pass.bd in `programFolder`, listing `passwords`.
void writeWeakList(const QString& programFolder, const QStringList& passwords);

} // namespace BookProbe
