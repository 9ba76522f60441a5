#pragma once

#include "core/KeyDerivation.h"
#include "core/PasswordSideFile.h"
#include "storage/ArchiveRekeying.h"

#include <QString>

#include <optional>
#include <stdexcept>

class DatabaseConnection;

// A file of the program password that cannot be written or read, with the
// file and the system's reason.
class ProtectionFileError final : public std::runtime_error
{
public:
    ProtectionFileError(QString path, QString reason)
        : std::runtime_error(QString(path + QStringLiteral(": ") + reason).toStdString()), m_path(std::move(path)),
          m_reason(std::move(reason))
    {
    }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// The program password and the key of the database it guards.
//
// Without a program password the database is under the program's database
// password, as delivered. Setting one writes the side file (salt, parameters,
// hint), stores an Argon2id verifier in BLOCK_PASS and re-keys the database
// with a key derived from the password; removing it re-keys the database back
// and clears both. Each step is ordered so that a crash at any point leaves a
// state that start() recognises: the database opens with the old key or the
// new one, and the side file is repaired to match.
class ProgramPassword final
{
public:
    ProgramPassword(DatabaseConnection& database, QString sideFilePath, QString databasePassword, KdfParams params);
    Q_DISABLE_COPY_MOVE(ProgramPassword)

    enum class Start {
        Open,   // no program password: the database is connected
        Locked, // the password must be given first: the database is closed
    };
    // Decides how the program starts. Throws DatabaseError when the database
    // cannot be read at all, ProtectionFileError when the side file of a
    // locked database is damaged.
    Start start();

    // A side file found damaged beside a database without a program password:
    // the database does not need it, and it is set aside, never deleted.
    struct DamagedSideFile
    {
        // Where it was moved; empty when it could not be moved.
        QString setAsidePath;
        // Why it could not be moved.
        QString reason;
    };
    // What start() found; none when the side file was whole or missing.
    const std::optional<DamagedSideFile>& damagedSideFile() const { return m_damagedSideFile; }

    bool isSet() const { return !m_verifier.isEmpty(); }
    bool isLocked() const { return m_locked; }
    // The hint the lock panel shows.
    const QString& hint() const { return m_hint; }

    struct Unlocked
    {
        bool ok = false;
        // Set when the password was right but a file of the older program could
        // not be brought to the derived key; the database is open all the same.
        QString conversionError;
    };
    // Opens the locked database with `typed`. A file still kept under the
    // database password (the older program's, or one whose last change was cut
    // off) is brought to a key derived from the password.
    Unlocked unlock(const QString& typed);

    // Whether `typed` is the program password, checked against BLOCK_PASS as
    // the open database holds it.
    bool matches(const QString& typed);

    // Sets the password; without a hint, PODSKAZ keeps what it holds. Throws
    // DatabaseError or ProtectionFileError, and then nothing has changed. A
    // damaged side file that could not be set aside is never written over:
    // the setting tries once more to move it, and otherwise refuses.
    void set(const QString& password, const std::optional<QString>& hint);
    // Removes the password and its hint. Throws like set().
    void remove();
    // Brings the archives of `backupFolder` still under the database password
    // (those written before the password was set) under the password's key,
    // with the side file as their comment. Nothing to do unless a password is
    // set and the database is open under its key. `scratchFile` holds one book
    // at a time.
    ArchiveRekeying::Outcome secureOlderArchives(const QString& backupFolder, const QString& scratchFile);

private:
    enum class LockedFile { Derived, UnderDatabasePassword };

    QString readHintColumn() const;
    void removeSideFile() const;
    // A side file left beside a database without a program password: a whole
    // one is a leftover of a cut-off change and goes, a damaged one is set aside.
    void clearSideFileLeftover();

    DatabaseConnection& m_database;
    const QString m_sideFilePath;
    const QString m_databasePassword;
    const KdfParams m_params;

    QString m_verifier;
    QString m_hint;
    bool m_locked = false;
    LockedFile m_lockedFile = LockedFile::Derived;
    PasswordSideFile m_side;
    std::optional<DamagedSideFile> m_damagedSideFile;
};
