/*
 * Reads and writes the small text file holding the program password's key-derivation settings: a
 * magic-and-version line, then kdf, ops, mem, salt and hint lines, each ending in '\n'. serialize
 * writes those lines in a fixed order. parse accepts them in any order but demands those five
 * names exactly once each, checks every value, and refuses anything else. read hands parse at most
 * MaxFileSize + 1 bytes, and write passes the serialized bytes to SafeFile.
 */
#include "PasswordSideFile.h"

#include "core/SafeFile.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>

namespace {

constexpr char Magic[] = "KELMORA-PROGRAM-PASSWORD";
constexpr char Kdf[] = "argon2id13";
constexpr qsizetype MaxFileSize = 4096;

// Plain decimal digits only: "0" passes, "007" and "+7" do not, and a value beyond 64 bits fails
// through ok.
std::optional<quint64> number(const QByteArray& text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    // Digits only: no sign, no blanks, no leading zeros.
    if (!ok || text.isEmpty() || (text.size() > 1 && text.startsWith('0')) ||
        std::any_of(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; }))
        return std::nullopt;
    return value;
}

} // namespace

QByteArray PasswordSideFile::serialize() const
{
    QByteArray out;
    out += QByteArray(Magic) + ' ' + QByteArray::number(Version) + '\n';
    out += QByteArray("kdf ") + Kdf + '\n';
    out += "ops " + QByteArray::number(params.opsLimit) + '\n';
    out += "mem " + QByteArray::number(params.memLimit) + '\n';
    // toHex writes lower case; parse accepts hex digits of either case.
    out += "salt " + salt.toHex() + '\n';
    // Base64 of the UTF-8 bytes keeps any hint, blanks and line breaks included, on one line.
    out += "hint " + hint.toUtf8().toBase64() + '\n';
    return out;
}

std::optional<PasswordSideFile> PasswordSideFile::parse(const QByteArray& bytes)
{
    // Requiring the final '\n' and chopping it before the split makes a file cut off mid-line fail
    // here, and a blank line anywhere fail below.
    if (bytes.size() > MaxFileSize || !bytes.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.isEmpty() || lines.takeFirst() != QByteArray(Magic) + ' ' + QByteArray::number(Version))
        return std::nullopt;

    QHash<QByteArray, QByteArray> values;
    for (const QByteArray& line : lines) {
        // Splits at the first blank only; a line with no blank, or starting with one, is refused.
        const qsizetype blank = line.indexOf(' ');
        if (blank <= 0)
            return std::nullopt;
        const QByteArray name = line.left(blank);
        if (values.contains(name))
            return std::nullopt;
        values.insert(name, line.mid(blank + 1));
    }
    const QList<QByteArray> names{"kdf", "ops", "mem", "salt", "hint"};
    // Repeats were refused above, so equal sizes and every name present also rule out any unknown
    // name.
    if (values.size() != names.size() ||
        std::any_of(names.begin(), names.end(), [&](const QByteArray& n) { return !values.contains(n); }))
        return std::nullopt;
    if (values.value("kdf") != Kdf)
        return std::nullopt;

    PasswordSideFile file;
    const std::optional<quint64> ops = number(values.value("ops"));
    const std::optional<quint64> mem = number(values.value("mem"));
    if (!ops || !mem)
        return std::nullopt;
    file.params = {*ops, *mem};
    // Costs are bounded here, before any derivation can run with them.
    if (!file.params.isReasonable())
        return std::nullopt;

    const QByteArray saltHex = values.value("salt");
    // Exactly 2 * SaltSize hex digits, so fromHex never meets a character it would skip and the
    // salt always has SaltSize bytes.
    if (saltHex.size() != 2 * KeyDerivation::SaltSize || std::any_of(saltHex.begin(), saltHex.end(), [](char c) {
            return !std::isxdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    file.salt = QByteArray::fromHex(saltHex);

    // With AbortOnBase64DecodingErrors, malformed Base64 is refused instead of being decoded in
    // part.
    const auto hint = QByteArray::fromBase64Encoding(values.value("hint"), QByteArray::AbortOnBase64DecodingErrors);
    if (!hint)
        return std::nullopt;
    // A stateless decoder flags invalid UTF-8 through hasError rather than passing replacement
    // characters on.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    file.hint = utf8.decode(hint.decoded);
    if (utf8.hasError())
        return std::nullopt;
    return file;
}

std::optional<PasswordSideFile> PasswordSideFile::read(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    // One byte past the limit lets the size check in parse refuse an oversize file.
    std::optional<PasswordSideFile> parsed = parse(file.read(MaxFileSize + 1));
    // `reason` may be null; when given, an open failure reports the system's text and a parse
    // failure a fixed message.
    if (!parsed && reason)
        *reason = QStringLiteral("The file is damaged or of a newer version.");
    return parsed;
}

FileResult PasswordSideFile::write(const QString& path) const
{
    return SafeFile::write(path, serialize());
}
