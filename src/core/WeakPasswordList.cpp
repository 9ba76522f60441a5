/*
 * Reads and searches the weak-password list, whose text is kept with each UTF-16 unit shifted. A
 * file is decoded by its byte-order mark or through Cp1251, its lines are rejoined with CR LF, and
 * the whole text is shifted up by Offset and split into lines again. load keeps every line, while
 * check stops at the first match found without regard to case. encode makes the stored form by
 * shifting the other way.
 */
#include "WeakPasswordList.h"

#include "core/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace WeakPasswordList {

QString Decrypt_baza_pass(const QString& text, char16_t offset)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(static_cast<char16_t>(c.unicode() + offset));
    return out;
}

QString encode(const QStringList& passwords)
{
    QString plain;
    for (const QString& password : passwords)
        plain += password + QStringLiteral("\r\n");
    // Example: with Offset 5, each unit of "abc\r\n" is lowered by 5, so CR (13) is stored as 8
    // and LF (10) as 5.
    return Decrypt_baza_pass(plain, static_cast<char16_t>(-Offset));
}

namespace {

// A byte-order mark chooses UTF-8 or UTF-16; otherwise the ANSI code page.
QString decodeFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto encoding = QStringConverter::encodingForData(bytes);
        // ConvertInitialBom makes the decoder keep the mark as U+FEFF instead of dropping it, so
        // the next step removes it explicitly.
        QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return Cp1251::decode(bytes);
}

// Calls `visit` with each line of `text`, split at CR LF, CR or LF as the
// platform's text reading does; stops when `visit` returns true.
template <class Visit> bool anyLine(QStringView text, Visit visit)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        // The line ends before its break, and a CR directly followed by LF counts as one break, so
        // no empty line appears between them.
        if (visit(text.sliced(start, i - start)))
            return true;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The text after the last break is visited too, so a text ending in a break yields a final
    // empty line.
    return visit(text.sliced(start));
}

// The list file's lines, each followed by CR LF, shifted back as one text.
// Returns the error text when the file cannot be read.
QString readDecoded(const QString& path, QString& decoded)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    const QString text = decodeFile(bytes);
    QString joined;
    joined.reserve(text.size() + 2);
    anyLine(text, [&joined](QStringView line) {
        joined += line;
        joined += QLatin1String("\r\n");
        return false;
    });
    // After the shift, the stored units that were CR and LF lowered by Offset are real line breaks
    // again, and the next split finds the entries.
    decoded = Decrypt_baza_pass(joined, Offset);
    return {};
}

} // namespace

Loaded load(const QString& path)
{
    QString decoded;
    if (QString error = readDecoded(path, decoded); !error.isEmpty())
        return {{}, error};
    Loaded loaded;
    // Every line is kept, empty ones included, such as the one after the final break.
    anyLine(decoded, [&loaded](QStringView line) {
        loaded.passwords.append(line.toString());
        return false;
    });
    return loaded;
}

bool contains(const QStringList& passwords, const QString& password)
{
    for (const QString& candidate : passwords) {
        // Example: "Qwerty" matches a list entry "qwerty".
        if (candidate.compare(password, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString pathIn(const QString& programFolder)
{
    return QDir(programFolder).filePath(QLatin1String(FileName));
}

Verdict check(const QString& path, const QString& password)
{
    QString decoded;
    if (QString error = readDecoded(path, decoded); !error.isEmpty())
        return Verdict::failure(error);
    const bool weak =
        anyLine(decoded, [&password](QStringView line) { return line.compare(password, Qt::CaseInsensitive) == 0; });
    return weak ? Verdict::weak() : Verdict::notWeak();
}

} // namespace WeakPasswordList
