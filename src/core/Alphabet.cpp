#include "Alphabet.h"

#include <array>

Alphabet::Alphabet(int languageIndex) : m_collator(localeOf(languageIndex))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QLocale Alphabet::localeOf(int languageIndex)
{
    static const std::array<QLocale::Language, 9> languages = {
        QLocale::Russian,     QLocale::English,  QLocale::German, QLocale::Belarusian, QLocale::Ukrainian,
        QLocale::Azerbaijani, QLocale::Armenian, QLocale::Kazakh, QLocale::Tajik};
    if (languageIndex < 0 || languageIndex >= int(languages.size()))
        return QLocale(QLocale::Russian);
    return QLocale(languages[size_t(languageIndex)]);
}
