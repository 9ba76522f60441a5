#include "FuzzCheck.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Parameters.ini with arbitrary content, read and written through the public
// interface only: a written key reads back as written (without the control
// characters of its value), every other key reads as before, and a value with
// a line break adds no key of its own.
namespace {

const QString Section = QStringLiteral("Nastroika");
const QString Key = QStringLiteral("Bekap");

struct Name
{
    QString section;
    QString key;
};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The text of the file as its reader takes it: UTF-16 after a byte-order mark, else UTF-8.
QString textOf(const QByteArray& bytes, bool* isUtf8)
{
    const bool little = bytes.startsWith("\xFF\xFE");
    const bool big = bytes.startsWith("\xFE\xFF");
    QStringDecoder decoder(little ? QStringDecoder::Utf16LE : big ? QStringDecoder::Utf16BE : QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    *isUtf8 = !decoder.hasError() || little || big;
    return text;
}

// The section and key names the text seems to hold, and a few the program uses.
QList<Name> namesIn(const QString& text)
{
    QList<Name> names{{Section, QStringLiteral("Language")}, {Section, QStringLiteral("Form_Width")}};
    QString section = Section;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            names.append({section, line.left(eq).trimmed()});
        if (names.size() >= 24)
            break;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Memory-backed where there is one: every write of the file is synced to disk.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/kelmora-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/kelmora-fuzz-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Parameters.ini"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }

    bool isUtf8 = false;
    const QString text = textOf(bytes, &isUtf8);

    const IniFile ini(path);
    const QList<Name> names = namesIn(text);
    QList<IniFile::Lookup> before;
    for (const Name& name : names)
        before.append(ini.read(name.section, name.key));

    // Text that the file's own encoding can carry: any letters in UTF-8 and
    // UTF-16, ASCII otherwise; with a line break that must not split it.
    const QString value = isUtf8 ? QStringLiteral("/tmp/Резерв 1/") : QStringLiteral("/tmp/backup 1/");
    const QString stray = QStringLiteral("Language=7");
    FUZZ_CHECK(ini.write(Section, Key, value + QStringLiteral("\r\n") + stray).ok());

    const IniFile::Lookup written = ini.read(Section, Key);
    FUZZ_CHECK(written.found && written.value == value + stray);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (sameName(names[i].section, Section) && sameName(names[i].key, Key))
            continue;
        const IniFile::Lookup after = ini.read(names[i].section, names[i].key);
        FUZZ_CHECK(after.found == before[i].found && after.value == before[i].value);
    }
    // The same on the content, without a file: the reader of either is one.
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    FUZZ_CHECK(IniFile::lookupIn(content, Section, Key).value == written.value);
    return 0;
}
