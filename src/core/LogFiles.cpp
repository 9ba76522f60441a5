/*
 * Works on the log folder by day name. pathOf builds a day's path, otherDays lists the days
 * present, read loads one day and decodes it through LogScrambler, and remove deletes chosen days.
 * The names otherDays returns are the ones pathOf and remove take back. The folder is joined to
 * the name as given, so it must already end with a separator.
 */
#include "LogFiles.h"

#include "LogScrambler.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace LogFiles {

QString pathOf(const QString& folder, const QString& dateName)
{
    return folder + dateName + QStringLiteral(".psg");
}

std::optional<QStringList> otherDays(const QString& folder, const QString& todayName)
{
    const QDir dir(folder);
    if (!dir.exists())
        return std::nullopt;
    QStringList names;
    const QStringList files =
        dir.entryList({QStringLiteral("*.psg")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& file : files) {
        // Takes the text before the first dot: "a.b.psg" gives "a", so two files differing only
        // after the first dot give one name.
        const QString name = file.section(QLatin1Char('.'), 0, 0);
        if (name != todayName)
            names << name;
    }
    // std::unique drops only adjacent repeats, so the sort must come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

DayText read(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.exists())
        return {};
    // A file that exists but cannot be opened counts as undecodable, not missing.
    if (!file.open(QIODevice::ReadOnly))
        return {DayText::Status::Undecodable, {}};
    if (file.size() > MaxDayBytes)
        return {DayText::Status::TooLarge, {}};
    // The size told may be no size at all (a device, a file still growing).
    const QByteArray bytes = file.read(MaxDayBytes + 1);
    // Reading one byte past the limit catches a file whose reported size was below it.
    if (bytes.size() > MaxDayBytes)
        return {DayText::Status::TooLarge, {}};
    // fromLatin1 turns each byte into one character, so hex digits pass unchanged; trimming drops
    // a trailing line break or blanks that would break the even-length hex.
    const std::optional<QString> text = LogScrambler::decodeLogFile(QString::fromLatin1(bytes).trimmed(), key);
    if (!text)
        return {DayText::Status::Undecodable, {}};
    return {DayText::Status::Read, *text};
}

QStringList remove(const QString& folder, const QStringList& dateNames)
{
    QStringList stayed;
    // Walks the names from last to first, and the failures are listed in that order.
    for (auto name = dateNames.crbegin(); name != dateNames.crend(); ++name) {
        QFile file(pathOf(folder, *name));
        if (!file.remove())
            stayed << QDir::toNativeSeparators(file.fileName()) + QStringLiteral(": ") + file.errorString();
    }
    return stayed;
}

} // namespace LogFiles
