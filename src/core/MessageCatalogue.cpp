/*
 * Holds every language's message texts, each read once from a compiled-in resource when instance()
 * is first used. The constructor loads one file per entry of LanguageFiles through loadLanguage
 * and parseLanguage, each giving a list of exactly MessageCount texts, so lookup can index any
 * language without a size check. lookup turns the combined number used by the window code, a
 * language base plus a message number, back into a language and an index.
 */
#include "MessageCatalogue.h"

#include "CoreResources.h"

#include <QFile>

namespace {

constexpr std::array<const char*, MessageCatalogue::LanguageCount> LanguageFiles = {"ru", "en", "de", "be", "uk",
                                                                                    "az", "hy", "kk", "tg"};

// A backslash before r, n or t gives that control character, before anything else gives that
// character, so a doubled backslash gives one; a backslash at the very end is kept as it is.
QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        default: out += next; break;
        }
    }
    return out;
}

QStringList loadLanguage(const char* code)
{
    CoreResources::load();
    QFile file(QStringLiteral(":/messages/%1.txt").arg(QLatin1String(code)));
    if (!file.open(QIODevice::ReadOnly))
        return QStringList(MessageCatalogue::MessageCount);
    return MessageCatalogue::parseLanguage(file.readAll());
}

} // namespace

QStringList MessageCatalogue::parseLanguage(const QByteArray& utf8)
{
    QStringList texts(MessageCount);
    const QString all = QString::fromUtf8(utf8);
    for (QStringView line : QStringView(all).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Skips lines with no tab and lines starting with one, which carry no number.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        // A number that appears twice keeps its later text.
        if (ok && number >= 0 && number < MessageCount)
            texts[number] = unescape(line.mid(tab + 1));
    }
    return texts;
}

const MessageCatalogue& MessageCatalogue::instance()
{
    static const MessageCatalogue catalogue;
    return catalogue;
}

MessageCatalogue::MessageCatalogue()
{
    for (int i = 0; i < LanguageCount; ++i)
        m_texts[i] = loadLanguage(LanguageFiles[i]);
}

QString MessageCatalogue::lookup(int languageBase, int number) const
{
    // Example: English is index 1, base 2000, so message 5 gives key 1005, language 1, index 5.
    // With no language (index -1, base 0) the key is negative, and the unsigned cast makes it
    // huge, so the range check refuses it.
    const unsigned key = static_cast<unsigned>(languageBase + number - 1000);
    if (key >= static_cast<unsigned>((LanguageCount - 1) * 1000 + MessageCount))
        return {};
    const unsigned language = key / 1000;
    const unsigned index = key % 1000;
    // Numbers from MessageCount to 999 within a language fall in a gap and give the empty text.
    if (index >= static_cast<unsigned>(MessageCount))
        return {};
    return m_texts[language].at(index);
}

QStringList MessageCatalogue::selfNames()
{
    return {QStringLiteral("Русский"),   QStringLiteral("English"),     QStringLiteral("Deutsch"),
            QStringLiteral("Беларускі"), QStringLiteral("Український"), QStringLiteral("Azərbaycan"),
            QStringLiteral("Հայերեն"),   QStringLiteral("Қазақ"),       QStringLiteral("Тоҷикӣ")};
}

QString MessageCatalogue::languageCode(int languageIndex)
{
    if (languageIndex < 0 || languageIndex >= LanguageCount)
        return {};
    return QLatin1String(LanguageFiles[static_cast<std::size_t>(languageIndex)]);
}
