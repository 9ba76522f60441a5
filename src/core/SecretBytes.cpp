/*
 * Manages one libsodium guarded allocation per object. The constructor allocates and zeroes it,
 * the move operations hand the pointer over and leave the source empty, and release frees it
 * through sodium_free. fromUtf8 and holds convert text to UTF-8 in a temporary buffer that is
 * zeroed before it goes out of scope.
 */
#include "SecretBytes.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

SecretBytes::SecretBytes(std::size_t size)
{
    // sodium_init must succeed before sodium_malloc can be used, and its failure is reported as an
    // allocation failure.
    if (sodium_init() < 0)
        throw std::bad_alloc();
    // Never a null pointer, not even for an empty secret (an empty password):
    // the libraries it is handed to take none.
    const std::size_t allocated = std::max<std::size_t>(size, 1);
    m_data = static_cast<unsigned char*>(sodium_malloc(allocated));
    if (!m_data)
        throw std::bad_alloc();
    std::memset(m_data, 0, allocated);
    m_size = size;
}

SecretBytes SecretBytes::fromUtf8(const QString& text)
{
    // The conversion's own buffer is wiped before it is freed.
    QByteArray utf8 = text.toUtf8();
    SecretBytes secret(static_cast<std::size_t>(utf8.size()));
    if (!utf8.isEmpty())
        std::memcpy(secret.data(), utf8.constData(), secret.size());
    // sodium_memzero is used because the compiler may not drop it as a dead store on a buffer
    // about to be freed.
    sodium_memzero(utf8.data(), static_cast<std::size_t>(utf8.size()));
    return secret;
}

SecretBytes::~SecretBytes()
{
    release();
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    if (this != &other) {
        // The old allocation is released before the other's is taken, so nothing leaks, and the
        // self check keeps a self-move from freeing the data it would keep.
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

SecretBytes SecretBytes::copy() const
{
    // A moved-from or default object copies to an empty one without allocating.
    if (!m_data)
        return {};
    SecretBytes duplicate(m_size);
    if (m_size)
        std::memcpy(duplicate.data(), m_data, m_size);
    return duplicate;
}

QString SecretBytes::toText() const
{
    return m_size ? QString::fromUtf8(reinterpret_cast<const char*>(m_data), static_cast<qsizetype>(m_size))
                  : QString();
}

bool SecretBytes::holds(const QString& text) const
{
    QByteArray utf8 = text.toUtf8();
    // A length mismatch decides at once, and for two empty texts sodium_memcmp is skipped because
    // they are already equal.
    const bool same = static_cast<std::size_t>(utf8.size()) == m_size &&
                      (m_size == 0 || sodium_memcmp(utf8.constData(), m_data, m_size) == 0);
    sodium_memzero(utf8.data(), static_cast<std::size_t>(utf8.size()));
    return same;
}

void SecretBytes::release() noexcept
{
    if (m_data)
        sodium_free(m_data); // wipes before freeing
    m_data = nullptr;
    m_size = 0;
}
