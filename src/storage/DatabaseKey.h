#pragma once

#include "core/SecretBytes.h"

#include <QString>

// What opens the database: the program's database password, which SQLCipher
// stretches itself, or a 32-byte key already derived from the program password,
// given to SQLCipher raw. Move-only; a raw key stays in wiped memory.
class DatabaseKey final
{
public:
    static constexpr std::size_t RawKeySize = 32;
    // SQLCipher keeps a file's salt in its first bytes, in the clear.
    static constexpr std::size_t FileSaltSize = 16;

    DatabaseKey() = default;
    static DatabaseKey passphrase(const QString& password);
    // `key` holds RawKeySize bytes.
    static DatabaseKey raw(SecretBytes key);

    DatabaseKey(DatabaseKey&&) noexcept = default;
    DatabaseKey& operator=(DatabaseKey&&) noexcept = default;

    bool isRaw() const { return m_raw; }
    DatabaseKey copy() const;
    // The text SQLCipher takes as the key: the password's UTF-8 form, or
    // x'<64 hex digits>' for a raw key.
    SecretBytes keyText() const;
    // The key text for opening the file at `path`. A password is stretched
    // here, as SQLCipher would (PBKDF2-HMAC-SHA1 over the file's salt, with
    // the library's rounds), and given raw: the process stretches it once for
    // all its connections to that file and its archives, instead of once per
    // connection. Where the file has no salt to read, the password's own text.
    SecretBytes keyTextFor(const QString& path) const;

private:
    bool m_raw = false;
    SecretBytes m_bytes;
};
