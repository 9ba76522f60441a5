#pragma once

#include <QString>

class Clock;
class DatabaseConnection;
class Dialogs;
class QWidget;
class Settings;

// The archive after every change: written into the backup folder the
// settings name, the oldest beyond the number kept removed, and a failure
// said in the interface language.
class BackupService final
{
public:
    BackupService(const Settings& settings, DatabaseConnection& database, QString programFolder, Dialogs& dialogs,
                  const Clock& clock);

    // The folder chosen for backups, ending with a separator.
    QString parentFolder() const;
    // The folder of the archives under it, ending with a separator.
    QString folder() const;

    // Writes the archive of the book. False when it was not written; the user
    // has been told why.
    [[nodiscard]] bool BUCKAP_BAZA(QWidget* parent, int language);

private:
    const Settings& m_settings;
    DatabaseConnection& m_database;
    const QString m_programFolder;
    Dialogs& m_dialogs;
    const Clock& m_clock;
};
