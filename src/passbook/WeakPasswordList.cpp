/*
 * Reads the weak-password file, undoes the character shift and tells whether a password is on the
 * list, without regard to case. load decodes the bytes, splits them into lines and shifts them
 * back. check reports a read error as a failure verdict and otherwise asks contains.
 */
#include "WeakPasswordList.h"

#include "core/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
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
    // Shifting by minus Offset is undone by Decrypt_baza_pass with Offset: 'a' (0x61) is stored as
    // 0x5C and read back as 0x61.
    return Decrypt_baza_pass(plain, static_cast<char16_t>(-Offset));
}

namespace {

// A byte-order mark chooses UTF-8 or UTF-16; otherwise the ANSI code page.
QString decodeFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto encoding = QStringConverter::encodingForData(bytes);
        // ConvertInitialBom keeps the mark as U+FEFF, which is then removed by hand. Without a
        // detected encoding, UTF-8 is used.
        QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return Cp1251::decode(bytes);
}

} // namespace

Loaded load(const QString& path)
{
    QFile file(path);
    // Open and read errors both come back as the path and the error text, with no passwords.
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString joined;
    for (const QString& line : decodeFile(bytes).split(lineBreak))
        joined += line + QStringLiteral("\r\n");
    return {Decrypt_baza_pass(joined, Offset).split(lineBreak), {}};
}

bool contains(const QStringList& passwords, const QString& password)
{
    // A linear scan; an empty list never matches.
    for (const QString& candidate : passwords) {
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
    const Loaded loaded = load(path);
    if (!loaded.error.isEmpty())
        return Verdict::failure(loaded.error);
    return contains(loaded.passwords, password) ? Verdict::weak() : Verdict::notWeak();
}

} // namespace WeakPasswordList
