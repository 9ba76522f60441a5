#pragma once

#include "core/SecretBytes.h"

#include <QByteArray>
#include <QString>

// How costly one Argon2id run is: passes over the memory and the memory in bytes.
struct KdfParams
{
    quint64 opsLimit = 0;
    quint64 memLimit = 0;

    // About 0.7 s and 256 MiB on a current desktop: the product's setting.
    static KdfParams standard();
    // The cheapest the library allows, for tests that derive many keys.
    static KdfParams minimal();
    // Within what a file from us can ask: at least the library's minimum, at
    // most twice the standard passes and memory.
    bool isReasonable() const;
    bool operator==(const KdfParams&) const = default;
};

// The program password turned into what is kept and what opens the database,
// with Argon2id through libsodium.
namespace KeyDerivation {

inline constexpr int SaltSize = 16;

QByteArray newSalt();

// The 32-byte database key for `password` and `salt`. Throws std::bad_alloc
// when the memory the parameters ask for cannot be had.
SecretBytes deriveKey(const QString& password, const QByteArray& salt, const KdfParams& params);

// The verifier kept in BLOCK_PASS: libsodium's "$argon2id$..." string, which
// carries its own salt and parameters. Throws std::bad_alloc like deriveKey.
QString hashPassword(const QString& password, const KdfParams& params);

// Whether BLOCK_PASS holds a verifier rather than a password in the clear, as
// the older program kept it.
bool isVerifier(const QString& stored);

// Whether `typed` is the password `stored` keeps: verified against a verifier,
// or compared exactly (case-sensitive) with a password kept in the clear.
// An empty `stored` matches nothing.
bool matches(const QString& stored, const QString& typed);

} // namespace KeyDerivation
