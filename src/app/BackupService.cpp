#include "BackupService.h"

#include "core/Clock.h"
#include "core/PasswordSideFile.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"
#include "ui/FailureTexts.h"

#include <QFile>

BackupService::BackupService(const Settings& settings, DatabaseConnection& database, QString programFolder,
                             Dialogs& dialogs, const Clock& clock)
    : m_settings(settings), m_database(database), m_programFolder(std::move(programFolder)), m_dialogs(dialogs),
      m_clock(clock)
{
}

QString BackupService::parentFolder() const
{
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
    if (result.archiveError.isEmpty())
        DatabaseBackup::removeOldArchives(result.folder, m_settings.value(Keys::BekapKeep),
                                          DatabaseBackup::archiveName(now, overwriteOne));
    else
        m_dialogs.warning(parent, FailureTexts::backupNotWritten(language, result.folder, result.archiveError));
    if (!result.reopenError.isEmpty())
        m_dialogs.error(parent, result.reopenError);
    return result.ok();
}
