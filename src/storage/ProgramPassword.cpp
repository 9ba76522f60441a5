#include "ProgramPassword.h"

#include "core/DamagedFile.h"
#include "storage/BlockStore.h"
#include "storage/DatabaseConnection.h"
#include "storage/Transaction.h"

#include <QFile>
#include <QFileInfo>

ProgramPassword::ProgramPassword(DatabaseConnection& database, QString sideFilePath, QString databasePassword,
                                 KdfParams params)
    : m_database(database), m_sideFilePath(std::move(sideFilePath)), m_databasePassword(std::move(databasePassword)),
      m_params(params)
{
}

ProgramPassword::Start ProgramPassword::start()
{
    m_verifier.clear();
    m_hint.clear();
    m_locked = false;
    m_damagedSideFile.reset();
    const bool sideFile = QFileInfo::exists(m_sideFilePath);

    try {
        m_database.connectWith(DatabaseKey::passphrase(m_databasePassword));
    } catch (const DatabaseError& error) {
        if (!sideFile || error.kind() != DatabaseError::Kind::Unreadable)
            throw;
        QString reason;
        std::optional<PasswordSideFile> side = PasswordSideFile::read(m_sideFilePath, &reason);
        if (!side)
            throw ProtectionFileError(m_sideFilePath, reason);
        m_side = *side;
        m_hint = m_side.hint;
        m_lockedFile = LockedFile::Derived;
        m_locked = true;
        return Start::Locked;
    }

    // Under the database password: the file has no program password, or keeps
    // it as the older program did, or a change of it was cut off.
    m_verifier = BlockStore(m_database.db()).programPassword();
    if (m_verifier.isEmpty()) {
        if (sideFile)
            clearSideFileLeftover();
        return Start::Open;
    }
    m_hint = readHintColumn();
    m_database.close();
    m_lockedFile = LockedFile::UnderDatabasePassword;
    m_locked = true;
    return Start::Locked;
}

ProgramPassword::Unlocked ProgramPassword::unlock(const QString& typed)
{
    Unlocked result;
    if (!m_locked)
        return result;

    if (m_lockedFile == LockedFile::Derived) {
        try {
            m_database.connectWith(DatabaseKey::raw(KeyDerivation::deriveKey(typed, m_side.salt, m_side.params)));
        } catch (const DatabaseError& error) {
            if (error.kind() == DatabaseError::Kind::Unreadable)
                return result;
            throw;
        }
        m_locked = false;
        result.ok = true;
        m_verifier = BlockStore(m_database.db()).programPassword();
        if (!KeyDerivation::isVerifier(m_verifier)) {
            // The key proved the password: keep a verifier of it, never the password.
            try {
                const QString verifier = KeyDerivation::hashPassword(typed, m_params);
                Transaction transaction(m_database.db());
                BlockStore(m_database.db()).storePassword(verifier, std::nullopt);
                transaction.commit();
                m_verifier = verifier;
            } catch (const std::exception& error) {
                result.conversionError = QString::fromUtf8(error.what());
            }
        }
        return result;
    }

    if (!KeyDerivation::matches(m_verifier, typed))
        return result;
    m_database.connectWith(DatabaseKey::passphrase(m_databasePassword));
    m_locked = false;
    result.ok = true;
    try {
        set(typed, std::nullopt);
    } catch (const std::exception& error) {
        result.conversionError = QString::fromUtf8(error.what());
    }
    return result;
}

bool ProgramPassword::matches(const QString& typed)
{
    m_verifier = BlockStore(m_database.db()).programPassword();
    // Without a program password the empty text is the right one, so that a
    // window hidden with the request on can always be brought back.
    if (m_verifier.isEmpty())
        return typed.isEmpty();
    return KeyDerivation::matches(m_verifier, typed);
}

void ProgramPassword::set(const QString& password, const std::optional<QString>& hint)
{
    const BlockStore block(m_database.db());
    const QString oldVerifier = block.programPassword();
    const QString oldHint = readHintColumn();

    PasswordSideFile side{KeyDerivation::newSalt(), m_params, hint.value_or(oldHint)};
    DatabaseKey key = DatabaseKey::raw(KeyDerivation::deriveKey(password, side.salt, side.params));
    const QString verifier = KeyDerivation::hashPassword(password, m_params);

    if (m_damagedSideFile && m_damagedSideFile->setAsidePath.isEmpty()) {
        QString reason;
        if (DamagedFile::setAside(m_sideFilePath, &reason).isEmpty())
            throw ProtectionFileError(m_sideFilePath, reason);
        m_damagedSideFile.reset();
    }
    // 1. The side file first: a file under a derived key is never without it.
    if (const FileResult written = side.write(m_sideFilePath); !written.ok())
        throw ProtectionFileError(written.path(), written.reason());
    try {
        // 2. The verifier, under the database password still.
        Transaction transaction(m_database.db());
        block.storePassword(verifier, hint);
        transaction.commit();
    } catch (...) {
        removeSideFile();
        throw;
    }
    try {
        // 3. The whole file under the derived key, in one transaction of the engine.
        m_database.rekey(std::move(key));
    } catch (...) {
        try {
            Transaction transaction(m_database.db());
            block.storePassword(oldVerifier, hint ? std::optional<QString>(oldHint) : std::nullopt);
            transaction.commit();
            removeSideFile();
        } catch (...) {
            // The verifier stays under the database password: the next start
            // asks for the password and finishes the change.
        }
        throw;
    }
    m_verifier = verifier;
    m_hint = side.hint;
    m_side = std::move(side);
}

void ProgramPassword::remove()
{
    // 1. The whole file back under the database password.
    m_database.rekey(DatabaseKey::passphrase(m_databasePassword));
    // 2. The verifier and the hint. Should this fail, the verifier is still
    // there: the next start asks for the password and brings the file back
    // under a derived key.
    const BlockStore block(m_database.db());
    Transaction transaction(m_database.db());
    block.clearPassword();
    block.clearHint();
    transaction.commit();
    // 3. The side file; one left behind is removed by the next start.
    removeSideFile();
    m_verifier.clear();
    m_hint.clear();
}

QString ProgramPassword::readHintColumn() const
{
    return BlockStore(m_database.db()).passwordHint();
}

void ProgramPassword::removeSideFile() const
{
    // A whole side file beside a book under the database password is a
    // leftover the next start removes (clearSideFileLeftover).
    QFile side(m_sideFilePath);
    if (side.exists() && !side.remove())
        qWarning("The program password file %s stays until the next start: %s", qUtf8Printable(m_sideFilePath),
                 qUtf8Printable(side.errorString()));
}

void ProgramPassword::clearSideFileLeftover()
{
    if (!QFileInfo(m_sideFilePath).isFile())
        return; // a folder or the like is no side file: setting a password will say so
    // A whole one was left by a setting cut off before it stored anything, or by a finished removal.
    if (PasswordSideFile::read(m_sideFilePath)) {
        removeSideFile();
        return;
    }
    DamagedSideFile damaged;
    damaged.setAsidePath = DamagedFile::setAside(m_sideFilePath, &damaged.reason);
    m_damagedSideFile = damaged;
}

ArchiveRekeying::Outcome ProgramPassword::secureOlderArchives(const QString& backupFolder, const QString& scratchFile)
{
    if (m_locked || !m_database.isConnected() || !m_database.usesRawKey())
        return {};
    QFile side(m_sideFilePath);
    if (!side.open(QIODevice::ReadOnly))
        return {};
    const QByteArray sideFile = side.read(4096);
    if (!PasswordSideFile::parse(sideFile))
        return {};
    return ArchiveRekeying::bringUnder(backupFolder, DatabaseKey::passphrase(m_databasePassword), m_database.key(),
                                       sideFile, scratchFile);
}
