#include "DatabaseKey.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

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
    // x' + 64 hex digits + ' ; sodium_bin2hex writes a terminating zero too.
    SecretBytes text(3 + 2 * RawKeySize + 1);
    char* out = reinterpret_cast<char*>(text.data());
    out[0] = 'x';
    out[1] = '\'';
    sodium_bin2hex(out + 2, 2 * RawKeySize + 1, m_bytes.data(), m_bytes.size());
    out[2 + 2 * RawKeySize] = '\'';
    SecretBytes exact(3 + 2 * RawKeySize);
    std::copy_n(text.data(), exact.size(), exact.data());
    return exact;
}
