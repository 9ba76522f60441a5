#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The day files of the log folder as the log viewer sees them: the names of
// the days, one day's text, and deleting chosen days.
namespace LogFiles {

// "<folder><name>.psg"
QString pathOf(const QString& folder, const QString& dateName);

// The part before the first "." of every "*.psg" file in `folder` (hidden ones
// too), sorted as text, once each, without `todayName`. nullopt when the folder
// does not exist.
std::optional<QStringList> otherDays(const QString& folder, const QString& todayName);

struct DayText
{
    enum class Status { Read, Missing, Undecodable };
    Status status = Status::Missing;
    // The decoded text, lines separated by CR LF; empty unless read.
    QString text;
};
// One log file decoded with `key`; unreadable content counts as undecodable.
DayText read(const QString& path, const QString& key);

// Deletes the file of every name, from the last to the first; a file that
// cannot be deleted stays.
void remove(const QString& folder, const QStringList& dateNames);

} // namespace LogFiles
