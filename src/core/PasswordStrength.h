#pragma once

#include <QLocale>
#include <QString>

// How strong a password looks by its length: the number of gold padlocks of
// the strength meter, 0 to 10.
class PasswordStrength final
{
public:
    static constexpr int MaxLevel = 10;

    // The level for `password`. A text of one or two characters keeps
    // `shownLevel`, the level shown before; a text that reads as a number (an
    // integer, or a decimal in `locale`'s format) is worth none, whatever its
    // length, as digits alone make the weakest passwords.
    static int level(const QString& password, int shownLevel, const QLocale& locale);

    // True when `text` as a whole reads as a number: a signed integer, or a
    // finite floating-point number written in `locale`'s format.
    static bool readsAsNumber(const QString& text, const QLocale& locale);
};
