#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The program's messages in nine languages, compiled in as resources.
class MessageCatalogue final
{
public:
    static constexpr int LanguageCount = 9;
    static constexpr int MessageCount = 464;

    static const MessageCatalogue& instance();

    // The catalogue lookup: base is language index * 1000 + 1000. Any key
    // outside the table (no language selected, numbers from MessageCount to 999, beyond the last
    // language) gives the empty text.
    QString lookup(int languageBase, int number) const;

    // Message `number` in the language with the given index (-1 = none).
    QString message(int languageIndex, int number) const { return lookup(languageIndex * 1000 + 1000, number); }

    // The fixed self-names, in language index order (the language selector's items).
    static QStringList selfNames();
    // The ISO 639-1 code of a language ("ru", "en" …); empty outside the table.
    static QString languageCode(int languageIndex);

    // One language file's texts by number: "<number>\t<text>" per line of
    // UTF-8, with \r \n \t \\ escaped. Numbers outside the table and lines
    // without a number are skipped; missing numbers give the empty text.
    static QStringList parseLanguage(const QByteArray& utf8);

private:
    MessageCatalogue();
    std::array<QStringList, LanguageCount> m_texts;
};

// Shorthand used throughout the window code.
inline QString message(int languageIndex, int number)
{
    return MessageCatalogue::instance().message(languageIndex, number);
}
