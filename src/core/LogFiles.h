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

// A day's file beyond this size is no real day's log (a day of 10,000 events,
// far more than anyone makes, takes about 2.3 MB): it is never read, so that
// such a file cannot hold up the start or fill the memory.
inline constexpr qint64 MaxDayBytes = 16 * 1024 * 1024;

struct DayText
{
    enum class Status { Read, Missing, Undecodable, TooLarge };
    Status status = Status::Missing;
    // The decoded text, lines separated by CR LF; empty unless read.
    QString text;
};
// One log file decoded with `key`; unreadable content counts as undecodable.
// A file over MaxDayBytes is too large and is not read.
DayText read(const QString& path, const QString& key);

// Deletes the file of every name, from the last to the first; a file that
// cannot be deleted stays. Returns the paths of the files that stayed, each
// followed by the system's reason.
[[nodiscard]] QStringList remove(const QString& folder, const QStringList& dateNames);

} // namespace LogFiles
