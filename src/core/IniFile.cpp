#include "IniFile.h"

#include "Cp1251.h"
#include "SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <type_traits>

namespace {

// No setting anyone wrote has a line this long. Such a line keeps its bytes
// but is never read: a lookup steps over it without storing or decoding it.
constexpr qsizetype MaxLineUnits = 64 * 1024;
// A lookup reads the file piece by piece.
constexpr qint64 PieceBytes = 64 * 1024;

// 8-bit text (each line UTF-8 when valid, else Windows-1251), or UTF-16 with
// its byte-order mark, as Windows editors save the file.
enum class Encoding { EightBit, Utf16LE, Utf16BE };

struct Format
{
    Encoding encoding = Encoding::EightBit;
    qsizetype markSize = 0;
};

Format formatOf(QByteArrayView head)
{
    if (head.startsWith("\xFF\xFE"))
        return {Encoding::Utf16LE, 2};
    if (head.startsWith("\xFE\xFF"))
        return {Encoding::Utf16BE, 2};
    if (head.startsWith("\xEF\xBB\xBF"))
        return {Encoding::EightBit, 3};
    return {};
}

// UTF-16 code units as the bytes hold them, unpaired surrogates included, so
// that lines nobody changed go back byte for byte. An odd last byte is left out.
QString unitsOf(QByteArrayView bytes, Encoding encoding)
{
    QString units(bytes.size() / 2, Qt::Uninitialized);
    if (encoding == Encoding::Utf16LE)
        qFromLittleEndian<char16_t>(bytes.data(), units.size(), units.data());
    else
        qFromBigEndian<char16_t>(bytes.data(), units.size(), units.data());
    return units;
}

QByteArray bytesOf(QStringView units, Encoding encoding)
{
    QByteArray bytes(units.size() * 2, Qt::Uninitialized);
    if (encoding == Encoding::Utf16LE)
        qToLittleEndian<char16_t>(units.data(), units.size(), bytes.data());
    else
        qToBigEndian<char16_t>(units.data(), units.size(), bytes.data());
    return bytes;
}

// What the two kinds of text are made of: bytes or UTF-16 code units.
template <class View> struct Units;
template <> struct Units<QByteArrayView>
{
    using Owned = QByteArray;
    static constexpr char Newline = '\n';
    static constexpr char Return = '\r';
    static Owned of(const QString& text) { return text.toUtf8(); }
};
template <> struct Units<QStringView>
{
    using Owned = QString;
    static constexpr char16_t Newline = u'\n';
    static constexpr char16_t Return = u'\r';
    static Owned of(const QString& text) { return text; }
};

// One line: its text is [begin, end), its line break [end, next). Positions
// are counted only where the whole text is at hand.
template <class View> struct Line
{
    View text; // empty when too long
    bool tooLong = false;
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
    bool hasBreak() const { return next > end; }
};

template <class View> Line<View> lineOf(View text, bool hasBreak)
{
    if (hasBreak && text.endsWith(Units<View>::Return))
        text.chop(1);
    Line<View> line;
    line.tooLong = text.size() > MaxLineUnits;
    if (!line.tooLong)
        line.text = text;
    return line;
}

template <class View> Line<View> lineAt(View units, qsizetype at)
{
    const qsizetype newline = units.indexOf(Units<View>::Newline, at);
    Line<View> line;
    line.begin = at;
    line.end = newline < 0 ? units.size() : newline;
    line.next = newline < 0 ? units.size() : newline + 1;
    if (newline > at && units[newline - 1] == Units<View>::Return)
        --line.end;
    line.tooLong = line.end - line.begin > MaxLineUnits;
    if (!line.tooLong)
        line.text = units.sliced(line.begin, line.end - line.begin);
    return line;
}

// Hands each line of `device` to `take` until it returns true. Memory holds
// one piece of the file and one line of at most the limit.
template <class View, class Take> void eachLineOf(QIODevice& device, Encoding encoding, Take take)
{
    using Owned = typename Units<View>::Owned;
    Owned pending;
    bool skipping = false; // within a line too long to keep
    QByteArray odd;        // a UTF-16 unit split between two pieces
    for (;;) {
        const QByteArray bytes = odd + device.read(PieceBytes);
        if (bytes.size() == odd.size())
            break;
        Owned piece;
        if constexpr (std::is_same_v<View, QByteArrayView>) {
            piece = bytes;
        } else {
            piece = unitsOf(bytes, encoding);
            odd = bytes.right(bytes.size() % 2);
        }
        const View units(piece);
        qsizetype at = 0;
        for (qsizetype newline; (newline = units.indexOf(Units<View>::Newline, at)) >= 0; at = newline + 1) {
            Line<View> line;
            if (skipping) {
                line.tooLong = true;
                skipping = false;
            } else if (pending.isEmpty()) {
                line = lineOf(units.sliced(at, newline - at), true);
            } else {
                pending.append(units.sliced(at, newline - at));
                line = lineOf(View(pending), true);
            }
            if (take(line))
                return;
            pending.resize(0);
        }
        if (!skipping) {
            pending.append(units.sliced(at));
            // One unit over the limit may still be the line's carriage return.
            if (pending.size() > MaxLineUnits + 1) {
                pending.resize(0);
                skipping = true;
            }
        }
    }
    if (skipping) {
        Line<View> line;
        line.tooLong = true;
        take(line);
    } else if (!pending.isEmpty()) {
        take(lineOf(View(pending), false));
    }
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Calls `use` with a line's text: ASCII as it stands, other 8-bit text
// decoded (UTF-8 when valid, else Windows-1251), UTF-16 as it stands.
template <class Use> auto withText(QByteArrayView line, Use use)
{
    if (isAscii(line))
        return use(QLatin1StringView(line.data(), line.size()));
    const QString text = Cp1251::decodeUtf8OrCp1251(line.toByteArray());
    return use(QStringView(text));
}

template <class Use> auto withText(QStringView line, Use use)
{
    return use(line);
}

QString toString(QLatin1StringView text)
{
    return QString(text);
}

QString toString(QStringView text)
{
    return text.toString();
}

template <class Text> bool sameName(Text name, const QString& wanted)
{
    return QStringView(wanted).compare(name, Qt::CaseInsensitive) == 0;
}

// A line as the file's reader sees it.
struct Meaning
{
    enum class Kind { Other, Header, Entry };
    Kind kind = Kind::Other;
    // The header names the section, or the entry's key is the key.
    bool named = false;
    // An entry's value, when it is the key's.
    QString value;
    bool blank = false;
};

// "[section]" and "key=value" lines; the key is trimmed, the value keeps
// everything after '=' except surrounding blanks, as the Windows profile
// functions do.
template <class View> Meaning meaningOf(const Line<View>& line, const QString& section, const QString& key)
{
    if (line.tooLong)
        return {};
    return withText(line.text, [&](auto text) {
        Meaning meaning;
        const auto trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            meaning.blank = true;
            return meaning;
        }
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            meaning.kind = Meaning::Kind::Header;
            meaning.named = sameName(trimmed.sliced(1, trimmed.size() - 2).trimmed(), section);
            return meaning;
        }
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        if (eq <= 0)
            return meaning;
        meaning.kind = Meaning::Kind::Entry;
        meaning.named = sameName(text.first(eq).trimmed(), key);
        if (meaning.named)
            meaning.value = toString(text.sliced(eq + 1).trimmed());
        return meaning;
    });
}

IniFile::Lookup lookupOn(QIODevice& device, const QString& section, const QString& key)
{
    const Format format = formatOf(device.peek(3));
    if (device.skip(format.markSize) != format.markSize)
        return {};
    IniFile::Lookup found;
    bool inSection = false;
    const auto take = [&](const auto& line) {
        const Meaning meaning = meaningOf(line, section, key);
        if (meaning.kind == Meaning::Kind::Header) {
            inSection = meaning.named;
        } else if (inSection && meaning.kind == Meaning::Kind::Entry && meaning.named) {
            found = {true, meaning.value};
            return true;
        }
        return false;
    };
    if (format.encoding == Encoding::EightBit)
        eachLineOf<QByteArrayView>(device, format.encoding, take);
    else
        eachLineOf<QStringView>(device, format.encoding, take);
    return found;
}

// The file's own line break, so that added lines match it; CR LF for a new file.
template <class View> typename Units<View>::Owned lineBreakOf(View units)
{
    using U = Units<View>;
    const qsizetype newline = units.indexOf(U::Newline);
    return U::of(newline > 0 && units[newline - 1] == U::Return ? QStringLiteral("\r\n")
                 : newline >= 0                                 ? QStringLiteral("\n")
                                                                : QStringLiteral("\r\n"));
}

template <class View>
typename Units<View>::Owned withEntry(View units, const QString& section, const QString& key, const QString& entryText)
{
    using U = Units<View>;
    typename U::Owned out;
    const typename U::Owned entry = U::of(entryText);
    const typename U::Owned lineBreak = lineBreakOf(units);

    bool inSection = false;
    Line<View> last; // the section's header, or its last line that is not blank
    for (qsizetype at = 0; at < units.size();) {
        const Line<View> line = lineAt(units, at);
        at = line.next;
        const Meaning meaning = meaningOf(line, section, key);
        if (meaning.kind == Meaning::Kind::Header) {
            if (inSection)
                break;
            inSection = meaning.named;
            last = line;
            continue;
        }
        if (!inSection)
            continue;
        if (meaning.kind == Meaning::Kind::Entry && meaning.named)
            return out.append(units.first(line.begin)).append(entry).append(units.sliced(line.end));
        if (!meaning.blank)
            last = line;
    }

    if (!inSection) {
        out.append(units);
        if (!units.isEmpty() && !units.endsWith(U::Newline))
            out.append(lineBreak);
        return out.append(U::of(QLatin1Char('[') + section + QLatin1Char(']')))
            .append(lineBreak)
            .append(entry)
            .append(lineBreak);
    }
    // The new key goes after the section's last entry, before the blank lines that close it.
    if (!last.hasBreak())
        return out.append(units).append(lineBreak).append(entry).append(lineBreak);
    return out.append(units.first(last.next)).append(entry).append(lineBreak).append(units.sliced(last.next));
}

// A value is written on one line: a line break in it would split it into a
// stray line, and no other control character belongs in a setting either.
QString oneLine(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        if (c.category() != QChar::Other_Control)
            text.append(c);
    }
    return text;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniFile::Lookup IniFile::lookupIn(const QByteArray& content, const QString& section, const QString& key)
{
    QBuffer buffer;
    buffer.setData(content);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return lookupOn(buffer, section, key);
}

QByteArray IniFile::withValue(const QByteArray& content, const QString& section, const QString& key,
                              const QString& value)
{
    const Format format = formatOf(content);
    const QByteArrayView body = QByteArrayView(content).sliced(format.markSize);
    const QString entry = key + QLatin1Char('=') + oneLine(value);
    QByteArray out = content.first(format.markSize);
    if (format.encoding == Encoding::EightBit)
        return out.append(withEntry(body, section, key, entry));
    const QString units = unitsOf(body, format.encoding);
    return out.append(bytesOf(withEntry(QStringView(units), section, key, entry), format.encoding))
        .append(body.sliced(units.size() * 2));
}

IniFile::Lookup IniFile::read(const QString& section, const QString& key) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return lookupOn(file, section, key);
}

FileResult IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    return write(section, QList<Value>{{key, value}});
}

FileResult IniFile::write(const QString& section, const QList<Value>& values) const
{
    QByteArray content;
    QFile file(m_path);
    if (file.exists()) {
        // Writing over a file that could not be read would lose every other key.
        if (!file.open(QIODevice::ReadOnly))
            return FileResult::failure(QDir::toNativeSeparators(m_path), file.errorString());
        content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return FileResult::failure(QDir::toNativeSeparators(m_path), file.errorString());
        file.close();
    }
    QByteArray changed = content;
    for (const Value& value : values)
        changed = withValue(changed, section, value.key, value.value);
    // Values written again as they stand leave the file alone: nothing to
    // fail on a full or read-only disk.
    if (file.exists() && changed == content)
        return {};
    return SafeFile::write(m_path, changed);
}
