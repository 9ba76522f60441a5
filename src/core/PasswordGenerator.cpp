/*
 * Builds alphabets from the fixed character classes and draws passwords from them with libsodium's
 * randombytes_uniform. Both generate and fieldPassword pass through ensureRandomSource before
 * drawing, so no random value is taken before libsodium has been initialised, and a failed
 * initialisation throws on every call.
 */
#include "PasswordGenerator.h"

#include <sodium.h>

#include <mutex>

namespace PasswordGenerator {

namespace {

// libsodium must be initialised once before its first draw; a failure is
// kept so that every later call reports it too.
void ensureRandomSource()
{
    // call_once runs sodium_init on one thread only, even when several calls race; every later
    // call reads the kept result.
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready)
        throw RandomSourceError(QStringLiteral("The system's random number source cannot be used (libsodium)."));
}

} // namespace

QString alphabet(const QList<CharacterClass>& chosen)
{
    QString joined;
    // Walking CharacterClasses rather than `chosen` fixes the order and makes repeats in `chosen`
    // add nothing.
    for (const CharacterClassData& data : CharacterClasses) {
        if (chosen.contains(data.id))
            joined += data.characters;
    }
    return joined;
}

QString generate(const QString& alphabet, int length)
{
    if (length <= 0 || alphabet.isEmpty())
        return {};
    ensureRandomSource();
    // randombytes_uniform gives an unbiased value below its bound, so each position is equally
    // likely; the empty check above keeps the bound from being 0.
    const auto positions = static_cast<uint32_t>(alphabet.size());
    QString password;
    password.reserve(length);
    for (int i = 0; i < length; ++i)
        password += alphabet.at(static_cast<qsizetype>(randombytes_uniform(positions)));
    return password;
}

QString fieldPassword()
{
    // Built on the first call only: 10 digits + 26 + 26 letters = 62 characters.
    static const QString fieldAlphabet =
        alphabet({CharacterClass::Digits, CharacterClass::LatinLower, CharacterClass::LatinUpper});
    return generate(fieldAlphabet, FieldPasswordLength);
}

} // namespace PasswordGenerator
