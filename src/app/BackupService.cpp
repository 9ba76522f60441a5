/*
 * Writes the book's archive after a change and tells the user about failures and shrinking disk
 * room. BUCKAP_BAZA reads the side file when the connection uses a raw key and passes it to
 * DatabaseBackup::BUCKAP_BAZA. On success it prunes old archives and then checks room. warnOfSpace
 * warns at most once per object, guarded by m_spaceWarned; the free-space query can be replaced
 * through the constructor.
 */
#include "BackupService.h"

#include "core/BackupSpaceMessages.h"
#include "core/Clock.h"
#include "core/MessageCatalogue.h"
#include "core/PasswordSideFile.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "storage/BackupArchive.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "ui/FailureTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

qint64 systemFreeSpace(const QString& folder)
{
    const QStorageInfo storage(folder);
    // -1 tells warnOfSpace that the room is unknown, and it then stays silent.
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// Whole megabytes, never 0 for a file that has any bytes.
QString megabytes(qint64 bytes)
{
    constexpr qint64 MB = 1024 * 1024;
    // Rounded to the nearest megabyte: 1,572,864 bytes gives (1,572,864 + 524,288) / 1,048,576 =
    // 2; 100 bytes gives 0, raised to 1.
    return QString::number(std::max<qint64>(1, (bytes + MB / 2) / MB));
}

} // namespace

BackupService::BackupService(const Settings& settings, DatabaseConnection& database, QString programFolder,
                             Dialogs& dialogs, const Clock& clock, FreeSpace freeSpace)
    : m_settings(settings), m_database(database), m_programFolder(std::move(programFolder)), m_dialogs(dialogs),
      m_clock(clock), m_freeSpace(freeSpace ? std::move(freeSpace) : FreeSpace(systemFreeSpace))
{
}

QString BackupService::parentFolder() const
{
    // The settings' folder, or the program folder by default. Either separator counts as a
    // trailing one, and '/' is added when there is none.
    QString parent = m_settings.value(Keys::Bekap, m_programFolder);
    if (!parent.endsWith(QLatin1Char('/')) && !parent.endsWith(QLatin1Char('\\')))
        parent += QLatin1Char('/');
    return parent;
}

QString BackupService::folder() const
{
    return DatabaseBackup::folderUnder(parentFolder());
}

bool BackupService::BUCKAP_BAZA(QWidget* parent, int language)
{
    // An archive of a database under a program password carries the side file
    // as its comment: the salt it needs travels with it.
    QByteArray sideFile;
    if (m_database.usesRawKey()) {
        QFile side(m_programFolder + QLatin1String(PasswordSideFile::FileName));
        if (side.open(QIODevice::ReadOnly))
            sideFile = side.read(4096);
    }
    const bool overwriteOne = m_settings.value(Keys::BekapSave);
    const QTime now = m_clock.now().time();
    const DatabaseBackup::Result result =
        DatabaseBackup::BUCKAP_BAZA(m_database, parentFolder(), overwriteOne, now, sideFile);
    if (result.archiveError.isEmpty()) {
        const int keep = m_settings.value(Keys::BekapKeep);
        // The same time gives the name just written, which removeOldArchives is told about.
        const QString written = DatabaseBackup::archiveName(now, overwriteOne);
        DatabaseBackup::removeOldArchives(result.folder, keep, written);
        // One archive overwritten takes no more room.
        if (!overwriteOne)
            warnOfSpace(parent, language, result.folder, written, keep);
    } else
        m_dialogs.warning(parent, FailureTexts::backupNotWritten(language, result.folder, result.archiveError));
    // A reopen error is reported on its own, even when the archive was written.
    if (!result.reopenError.isEmpty())
        m_dialogs.error(parent, result.reopenError);
    return result.ok();
}

void BackupService::warnOfSpace(QWidget* parent, int language, const QString& folder, const QString& archive, int keep)
{
    if (m_spaceWarned)
        return;
    const qint64 archiveSize = QFileInfo(folder + archive).size();
    if (archiveSize <= 0)
        return;
    // With a number kept, only the archives still missing from it take new room.
    qint64 toCome = ArchivesOfRoom;
    // Example: keep 5 with 3 archives present gives 2; keep 0 gives 10. When the kept number is
    // already reached, toCome is 0 or less, free space is not asked, and nothing is said.
    if (keep > 0)
        toCome = std::min<qint64>(toCome, keep - BackupArchive::newestFirst(folder).size());
    const qint64 free = toCome > 0 ? m_freeSpace(folder) : -1;
    // Example: a 3 MB archive with toCome 10 warns only when less than 30 MB is free.
    if (free < 0 || free >= toCome * archiveSize)
        return;
    m_spaceWarned = true;
    using namespace BackupSpaceMessages;
    // The setting's caption loses its trailing colon so that it reads inside the sentence.
    QString setting = message(language, KeepArchivesCaption).trimmed();
    if (setting.endsWith(QLatin1Char(':')))
        setting.chop(1);
    m_dialogs.warning(parent, message(language, RoomForFewArchives)
                                  .arg(QDir::toNativeSeparators(folder), megabytes(free), megabytes(archiveSize),
                                       setting, message(language, BackupTabCaption).trimmed()));
}
