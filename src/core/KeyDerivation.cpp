/*
 * Wraps libsodium's Argon2id for the program password. KdfParams gives the standard and minimal
 * costs and bounds the costs a side file may ask for. KeyDerivation draws salts, derives the
 * 32-byte database key, and makes and checks the stored verifier. Every function here that calls
 * libsodium first calls initialise(), so none depends on another having run first, and nothing is
 * kept between calls.
 */
#include "KeyDerivation.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

namespace {

// Runs before every libsodium use; a failed sodium_init is reported as std::bad_alloc, the same
// exception these functions throw when Argon2id cannot get its memory.
void initialise()
{
    if (sodium_init() < 0)
        throw std::bad_alloc();
}

// A side file asks for at most twice what this program writes in passes and
// in memory: a later version may step up a little, but a file asking for 64
// passes over 1 GiB held the window for minutes at every unlock.
constexpr quint64 MaxOps = 2 * crypto_pwhash_OPSLIMIT_MODERATE;
// Widened to quint64 so the doubled limit has the type of memLimit it is compared with.
constexpr quint64 MaxMem = 2 * quint64(crypto_pwhash_MEMLIMIT_MODERATE);

} // namespace

KdfParams KdfParams::standard()
{
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

KdfParams KdfParams::minimal()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

// Example: standard() passes, since each of its costs lies between the library minimum and twice
// itself; a file asking for three times the standard memory fails.
bool KdfParams::isReasonable() const
{
    return opsLimit >= crypto_pwhash_OPSLIMIT_MIN && opsLimit <= MaxOps && memLimit >= crypto_pwhash_MEMLIMIT_MIN &&
           memLimit <= MaxMem;
}

namespace KeyDerivation {

QByteArray newSalt()
{
    initialise();
    QByteArray salt(SaltSize, '\0');
    randombytes_buf(salt.data(), static_cast<std::size_t>(salt.size()));
    return salt;
}

SecretBytes deriveKey(const QString& password, const QByteArray& salt, const KdfParams& params)
{
    initialise();
    // crypto_pwhash reads exactly crypto_pwhash_SALTBYTES bytes of salt, so any other length is
    // refused before the call.
    if (salt.size() != crypto_pwhash_SALTBYTES)
        throw std::invalid_argument("the salt has 16 bytes");
    // The password is hashed as its UTF-8 bytes, so one text gives one key on every platform.
    const SecretBytes secret = SecretBytes::fromUtf8(password);
    SecretBytes key(32);
    if (crypto_pwhash(key.data(), key.size(), reinterpret_cast<const char*>(secret.data()), secret.size(),
                      reinterpret_cast<const unsigned char*>(salt.constData()), params.opsLimit,
                      static_cast<std::size_t>(params.memLimit), crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    return key;
}

QString hashPassword(const QString& password, const KdfParams& params)
{
    initialise();
    const SecretBytes secret = SecretBytes::fromUtf8(password);
    // Zero-filled and sized crypto_pwhash_STRBYTES, so the NUL-terminated string libsodium writes
    // fits and fromLatin1 stops at its end.
    char out[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str_alg(out, reinterpret_cast<const char*>(secret.data()), secret.size(), params.opsLimit,
                              static_cast<std::size_t>(params.memLimit), crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::bad_alloc();
    return QString::fromLatin1(out);
}

bool isVerifier(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool matches(const QString& stored, const QString& typed)
{
    // An empty stored value never matches, not even an empty entry.
    if (stored.isEmpty())
        return false;
    if (!isVerifier(stored))
        return stored == typed;
    initialise();
    // The verifier string is plain ASCII, so toLatin1 gives back the bytes libsodium wrote;
    // crypto_pwhash_str_verify reads salt and costs from them.
    const QByteArray verifier = stored.toLatin1();
    const SecretBytes secret = SecretBytes::fromUtf8(typed);
    return crypto_pwhash_str_verify(verifier.constData(), reinterpret_cast<const char*>(secret.data()),
                                    secret.size()) == 0;
}

} // namespace KeyDerivation
