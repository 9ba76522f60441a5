#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The program's messages in nine languages, compiled in as resources.
class MessageCatalogue final
{
public:
    static constexpr int LanguageCount = 9;
    static constexpr int MessageCount = 330;

    static const MessageCatalogue& instance();

    // The catalogue lookup: base is language index * 1000 + 1000. Any key
    // outside the table (no language selected, numbers past the last message up to 999, beyond the last
    // language) gives the empty text.
    QString lookup(int languageBase, int number) const;

    // Message `number` in the language with the given index (-1 = none).
    QString message(int languageIndex, int number) const { return lookup(languageIndex * 1000 + 1000, number); }

    // The fixed self-names, in language index order (the language selector's items).
    static QStringList selfNames();

private:
    MessageCatalogue();
    std::array<QStringList, LanguageCount> m_texts;
};

// Shorthand used throughout the window code.
inline QString message(int languageIndex, int number)
{
    return MessageCatalogue::instance().message(languageIndex, number);
}
