#pragma once

#include <QStringList>

class Database;
class EventLog;

// What a change leaves behind, read for the checks of a test.
namespace BookProbe {

// Every row of the password book's tables and their id counters, as text.
QStringList rows(const Database& db);
// The event texts of today's log, without their time stamps.
QStringList events(const EventLog& log);
// The archive names in the backup folder under `programFolder`.
QStringList backups(const QString& programFolder);
// Pass.bd in `programFolder`, listing `passwords`.
void writeWeakList(const QString& programFolder, const QStringList& passwords);

} // namespace BookProbe
