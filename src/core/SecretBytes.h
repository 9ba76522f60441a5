#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// Bytes of a secret (a derived key, a password's UTF-8 form) in memory that is
// locked against swapping, guarded by libsodium's canaries and wiped when freed.
// Move-only.
class SecretBytes final
{
public:
    SecretBytes() = default;
    // `size` zero bytes, at a valid address even when `size` is 0; throws
    // std::bad_alloc when the memory cannot be had.
    explicit SecretBytes(std::size_t size);
    static SecretBytes fromUtf8(const QString& text);
    ~SecretBytes();

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    unsigned char* data() { return m_data; }
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    SecretBytes copy() const;
    // The secret as text, for the field or the box that shows it.
    QString toText() const;
    // Whether `text` is this secret, compared in time independent of where they differ.
    bool holds(const QString& text) const;

private:
    void release() noexcept;

    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};
