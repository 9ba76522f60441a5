#include "PasswordStrength.h"

#include <array>
#include <cmath>

namespace {

// Levels by length from 3 characters on; 10 or more characters give the last.
constexpr std::array<int, 8> LevelFromLength3 = {1, 3, 4, 6, 7, 8, 9, 10};

} // namespace

bool PasswordStrength::readsAsNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    text.toLongLong(&ok);
    if (ok)
        return true;
    // Thousands separators would make "1,234" a number in one locale and a
    // word in another; a decimal is read the way a plain number is typed.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::RejectGroupSeparator);
    const double value = plain.toDouble(text, &ok);
    // "inf" and "nan" are words to the user, not numbers.
    return ok && std::isfinite(value);
}

int PasswordStrength::level(const QString& password, int shownLevel, const QLocale& locale)
{
    if (password.isEmpty() || readsAsNumber(password, locale))
        return 0;
    const qsizetype length = password.size();
    if (length < 3)
        return shownLevel;
    const auto index = size_t(std::min<qsizetype>(length, 10) - 3);
    return LevelFromLength3[index];
}
