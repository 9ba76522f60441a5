#pragma once

#include <QString>

#include <functional>

class Clock;
class DatabaseConnection;
class Dialogs;
class QWidget;
class Settings;

// The archive after every change: written into the backup folder the
// settings name, the oldest beyond the number kept removed, and a failure
// said in the interface language. Every archive is kept unless the user
// says otherwise: when the folder's disk has room for fewer than ten more,
// the user is told once a run, with the setting that limits them.
class BackupService final
{
public:
    // The bytes free for files in a folder; -1 where the system cannot tell.
    using FreeSpace = std::function<qint64(const QString& folder)>;
    static constexpr int ArchivesOfRoom = 10;

    // An empty `freeSpace` asks the system.
    BackupService(const Settings& settings, DatabaseConnection& database, QString programFolder, Dialogs& dialogs,
                  const Clock& clock, FreeSpace freeSpace = {});

    // The folder chosen for backups, ending with a separator.
    QString parentFolder() const;
    // The folder of the archives under it, ending with a separator.
    QString folder() const;

    // Writes the archive of the book. False when it was not written; the user
    // has been told why.
    [[nodiscard]] bool BUCKAP_BAZA(QWidget* parent, int language);

private:
    void warnOfSpace(QWidget* parent, int language, const QString& folder, const QString& archive, int keep);

    const Settings& m_settings;
    DatabaseConnection& m_database;
    const QString m_programFolder;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    const FreeSpace m_freeSpace;
    bool m_spaceWarned = false;
};
