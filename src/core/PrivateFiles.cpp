/*
 * Brings the program's files and folders down to owner-only rights. makeFolder creates one folder
 * level with the owner-only folder mode. restrict strips group and other rights from one path and
 * leaves the owner's as they are. restrictProgramFiles runs restrict over the database, the
 * settings file, and the log and backup folders with their matching files. It gathers every path
 * that could not be changed instead of stopping at the first.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace PrivateFiles {

FileResult makeFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return {};
    // errno is cleared so that the reason reported after a failed mkdir belongs to that call and
    // not to an earlier one.
    errno = 0;
    // A folder that appears between the first check and mkdir, made by someone else, still counts
    // as success.
    if (QDir().mkdir(path, FolderMode) || QFileInfo(path).isDir())
        return {};
    return FileResult::failure(QDir::toNativeSeparators(path), qt_error_string(errno));
}

bool restrict(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isSymLink())
        return true; // a link is the user's own arrangement; its target is not ours to change
    // Only rights of others are taken away: a folder the user made read-only stays so.
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // When no group or other bit is set, nothing is written, so a file that is already owner-only
    // counts as done even if its mode could not be changed.
    if (!(info.permissions() & others))
        return true;
    // Example: mode 0644 becomes 0600 and mode 0755 becomes 0700, while the owner bits are kept as
    // found.
    return QFile::setPermissions(path, info.permissions() & owner);
}

namespace {

void restrictFolderAndFiles(const QString& folder, const QStringList& patterns, QStringList* failed)
{
    if (!QFileInfo(folder).isDir())
        return;
    if (!restrict(folder))
        *failed << folder;
    // Hidden and System are included so that dot-files matching the pattern are restricted too;
    // subfolders are not visited.
    const QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        if (!restrict(file.filePath()))
            *failed << file.filePath();
    }
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QStringList restrictProgramFiles(const QString& programFolder, const QString& backupParent)
{
    const QString program = withSlash(programFolder);
    QStringList failed;
    for (const char* name : {"Kelmora.ABS", "Parameters.ini"}) {
        const QString path = program + QLatin1String(name);
        if (!restrict(path))
            failed << path;
    }
    restrictFolderAndFiles(program + QStringLiteral("LOGS"), {QStringLiteral("*.psg*")}, &failed);
    const QStringList archives{QStringLiteral("BACKUP_*.zip*")};
    restrictFolderAndFiles(program + QStringLiteral("BACKUP_PASS"), archives, &failed);
    // The second backup folder is handled only when it differs from the program folder, so the
    // same folder is not processed twice.
    if (!backupParent.isEmpty() && QDir(withSlash(backupParent)) != QDir(program))
        restrictFolderAndFiles(withSlash(backupParent) + QStringLiteral("BACKUP_PASS"), archives, &failed);
    return failed;
}

} // namespace PrivateFiles
