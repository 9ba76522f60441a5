#include "DatabaseKey.h"

#include <QByteArray>
#include <QFile>

#include <openssl/evp.h>
#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace {

SecretBytes rawKeyText(const unsigned char* key)
{
    // x' + 64 hex digits + ' ; sodium_bin2hex writes a terminating zero too.
    SecretBytes text(3 + 2 * DatabaseKey::RawKeySize + 1);
    char* out = reinterpret_cast<char*>(text.data());
    out[0] = 'x';
    out[1] = '\'';
    sodium_bin2hex(out + 2, 2 * DatabaseKey::RawKeySize + 1, key, DatabaseKey::RawKeySize);
    out[2 + 2 * DatabaseKey::RawKeySize] = '\'';
    SecretBytes exact(3 + 2 * DatabaseKey::RawKeySize);
    std::copy_n(text.data(), exact.size(), exact.data());
    return exact;
}

// The rounds SQLCipher gives a password on a new connection; a process may
// change them (the test suites lower them), so they are asked each time.
int libraryRounds()
{
    sqlite3* db = nullptr;
    int rounds = 0;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_default_kdf_iter", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rounds = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rounds;
}

bool sameBytes(const SecretBytes& a, const unsigned char* b, std::size_t size)
{
    return a.size() == size && (size == 0 || sodium_memcmp(a.data(), b, size) == 0);
}

// The last password stretched, for the salt and rounds it was stretched
// with. The window's connection, the list's reading thread, the damage check
// and each archive's proof all open the same book: the first to ask stretches,
// one that asks meanwhile waits for it instead of stretching again.
class StretchedKeys
{
public:
    static StretchedKeys& instance()
    {
        static StretchedKeys keys;
        return keys;
    }

    // The 32 bytes of the key, or empty when the rounds cannot be learnt.
    SecretBytes stretch(const SecretBytes& password, const QByteArray& salt)
    {
        const int rounds = libraryRounds();
        if (rounds <= 0)
            return {};
        {
            std::unique_lock lock(m_mutex);
            m_idle.wait(lock, [this] { return !m_busy; });
            if (m_rounds == rounds && m_salt == salt && sameBytes(m_password, password.data(), password.size()))
                return m_key.copy();
            m_busy = true;
        }
        // Whatever throws below, the threads waiting are woken.
        struct Done
        {
            StretchedKeys& keys;
            ~Done()
            {
                {
                    const std::lock_guard lock(keys.m_mutex);
                    keys.m_busy = false;
                }
                keys.m_idle.notify_all();
            }
        } done{*this};
        SecretBytes key(DatabaseKey::RawKeySize);
        if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), int(password.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), rounds,
                                   int(key.size()), key.data()) != 1)
            return {};
        SecretBytes kept = password.copy();
        SecretBytes keptKey = key.copy();
        const std::lock_guard lock(m_mutex);
        m_password = std::move(kept);
        m_salt = salt;
        m_rounds = rounds;
        m_key = std::move(keptKey);
        return key;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_idle;
    bool m_busy = false;
    SecretBytes m_password;
    QByteArray m_salt;
    int m_rounds = 0;
    SecretBytes m_key;
};

} // namespace

DatabaseKey DatabaseKey::passphrase(const QString& password)
{
    DatabaseKey key;
    key.m_bytes = SecretBytes::fromUtf8(password);
    return key;
}

DatabaseKey DatabaseKey::raw(SecretBytes bytes)
{
    if (bytes.size() != RawKeySize)
        throw std::invalid_argument("a raw database key has 32 bytes");
    DatabaseKey key;
    key.m_raw = true;
    key.m_bytes = std::move(bytes);
    return key;
}

DatabaseKey DatabaseKey::copy() const
{
    DatabaseKey duplicate;
    duplicate.m_raw = m_raw;
    duplicate.m_bytes = m_bytes.copy();
    return duplicate;
}

SecretBytes DatabaseKey::keyText() const
{
    if (!m_raw)
        return m_bytes.copy();
    return rawKeyText(m_bytes.data());
}

SecretBytes DatabaseKey::keyTextFor(const QString& path) const
{
    // An empty password is refused by the caller in the engine's place.
    if (m_raw || m_bytes.isEmpty())
        return keyText();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keyText();
    const QByteArray salt = file.read(FileSaltSize);
    if (salt.size() != qsizetype(FileSaltSize))
        return keyText(); // an empty or cut-short file: the engine says what it is
    const SecretBytes key = StretchedKeys::instance().stretch(m_bytes, salt);
    if (key.isEmpty())
        return keyText();
    return rawKeyText(key.data());
}
