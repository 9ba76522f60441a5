#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <stdexcept>

// Random passwords drawn from the operating system's cryptographic random
// source, every character independently and uniformly over an alphabet.
namespace PasswordGenerator {

enum class CharacterClass { Digits, LatinLower, LatinUpper, Symbols, CyrillicLower, CyrillicUpper };

struct CharacterClassData
{
    CharacterClass id;
    const char* name;
    QStringView characters;
};

// Every class in the order in which chosen classes are joined.
inline constexpr std::array<CharacterClassData, 6> CharacterClasses{{
    {CharacterClass::Digits, "digits", u"1234567890"},
    {CharacterClass::LatinLower, "Latin lower case", u"abcdefghijklmnopqrstuvwxyz"},
    {CharacterClass::LatinUpper, "Latin upper case", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    // 31 symbols; the blank is one of them.
    {CharacterClass::Symbols, "symbols", u"!@#$%^&*()_+|\\=-<>.,/?'; :\"][}{"},
    {CharacterClass::CyrillicLower, "Cyrillic lower case", u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
    {CharacterClass::CyrillicUpper, "Cyrillic upper case", u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
}};

// The length of the passwords put straight into a password field.
inline constexpr int FieldPasswordLength = 12;

// The random source could not be made ready; nothing was drawn.
class RandomSourceError final : public std::runtime_error
{
public:
    explicit RandomSourceError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The characters of the chosen classes joined in the order of CharacterClasses,
// whatever the order or repetitions of `chosen`; empty when none is chosen.
[[nodiscard]] QString alphabet(const QList<CharacterClass>& chosen);

// `length` characters, each drawn uniformly over the positions of `alphabet`.
// Empty when `length` is not positive or the alphabet is empty.
// Throws RandomSourceError when the random source cannot be initialised.
[[nodiscard]] QString generate(const QString& alphabet, int length);

// A password for a password field: FieldPasswordLength characters over
// digits, Latin lower case and Latin upper case (62 positions).
// Throws RandomSourceError when the random source cannot be initialised.
[[nodiscard]] QString fieldPassword();

} // namespace PasswordGenerator
