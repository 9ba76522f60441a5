#include "ImportReader.h"

#include "BitwardenJsonReader.h"
#include "CsvLayouts.h"
#include "CsvReader.h"
#include "KeePassXmlReader.h"
#include "TextDecoding.h"
#include "UnicodeTextReader.h"

#include <QFile>
#include <QStringDecoder>

namespace {

using ImportReader::Format;
using ImportReader::Result;

constexpr qsizetype SniffBytes = 4096;

// The start of the file as text, for telling the format; a character cut at
// the end of the sample does not matter here.
QString sample(const QByteArray& bytes)
{
    const QByteArray start = bytes.left(SniffBytes);
    if (start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF") || start.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::encodingForData(start).value_or(QStringConverter::Utf8))(start);
    if (TextDecoding::looksLikeBareUtf16(start))
        return QStringDecoder(QStringConverter::Utf16LE)(start);
    return QString::fromUtf8(start);
}

Result failed(ImportFailure why, qint64 line = 0)
{
    return {ImportRead::failed(why, line), Format::None};
}

// A read that found nothing is an empty file; a failed one has no format.
Result finished(Result result)
{
    if (!result.read.ok())
        result.format = Format::None;
    else if (result.read.book.entries.isEmpty() && result.read.book.groups.isEmpty())
        return failed(ImportFailure::Empty);
    return result;
}

// A KeePass database file itself: its key is needed, an export is not.
bool isKeePassDatabase(QByteArrayView start)
{
    return start.startsWith("\x03\xD9\xA2\x9A");
}

Format csvFormat(CsvLayouts::Layout layout);

// Whether the start of a file may be one of the text formats: a file that
// starts as none of them is refused before it is read through.
bool mayBeText(const QString& start)
{
    const ImportLimits limits;
    if (QStringView(start).trimmed().startsWith(u'{') || UnicodeTextReader::recognises(start))
        return true;
    CsvReader titles(start, limits);
    QStringList row;
    // A title row longer than the sample is left to the whole file.
    return !titles.next(row) || csvFormat(CsvLayouts::recognise(row)) != Format::None;
}

Format csvFormat(CsvLayouts::Layout layout)
{
    switch (layout) {
    case CsvLayouts::Layout::KeePassXC: return Format::KeePassXcCsv;
    case CsvLayouts::Layout::Bitwarden: return Format::BitwardenCsv;
    case CsvLayouts::Layout::Chrome: return Format::ChromeCsv;
    case CsvLayouts::Layout::Firefox: return Format::FirefoxCsv;
    case CsvLayouts::Layout::None: break;
    }
    return Format::None;
}

} // namespace

namespace ImportReader {

QString formatName(Format format)
{
    switch (format) {
    case Format::KeePassXml: return QStringLiteral("KeePass 2 XML");
    case Format::KeePassXcCsv: return QStringLiteral("KeePassXC CSV");
    case Format::BitwardenJson: return QStringLiteral("Bitwarden JSON");
    case Format::BitwardenCsv: return QStringLiteral("Bitwarden CSV");
    case Format::ChromeCsv: return QStringLiteral("Chrome / Edge CSV");
    case Format::FirefoxCsv: return QStringLiteral("Firefox CSV");
    case Format::UnicodeText: return QStringLiteral("Kelmora Unicode");
    case Format::None: break;
    }
    return {};
}

Result readBytes(const QByteArray& bytes, const ImportLimits& limits)
{
    if (bytes.trimmed().isEmpty())
        return failed(ImportFailure::Empty);
    if (bytes.size() > limits.fileBytes)
        return failed(ImportFailure::TooLarge);
    if (isKeePassDatabase(bytes))
        return failed(ImportFailure::Encrypted);

    const QString start = sample(bytes);
    const QStringView trimmed = QStringView(start).trimmed();
    Result result;
    if (KeePassXmlReader::recognises(start.toUtf8())) {
        // The XML reader decodes by the document's own declaration and mark.
        result = {KeePassXmlReader::read(bytes, limits), Format::KeePassXml};
    } else if (trimmed.startsWith(u'<')) {
        return failed(ImportFailure::UnknownFormat);
    } else {
        const std::optional<QString> text = TextDecoding::decode(bytes);
        if (!text)
            return failed(ImportFailure::Encoding);
        if (BitwardenJsonReader::recognises(start)) {
            result = {BitwardenJsonReader::read(text->toUtf8(), limits), Format::BitwardenJson};
        } else if (UnicodeTextReader::recognises(*text)) {
            result = {UnicodeTextReader::read(*text, limits), Format::UnicodeText};
        } else {
            CsvReader titles(*text, limits);
            QStringList row;
            if (!titles.next(row))
                return failed(titles.failure() == ImportFailure::None ? ImportFailure::Empty : titles.failure(),
                              titles.line());
            const Format format = csvFormat(CsvLayouts::recognise(row));
            if (format == Format::None)
                return failed(ImportFailure::UnknownFormat);
            result = {CsvLayouts::read(*text, limits), format};
        }
    }
    return finished(std::move(result));
}

Result readFile(const QString& path, const ImportLimits& limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(ImportFailure::Unreadable);
    if (file.size() > limits.fileBytes)
        return failed(ImportFailure::TooLarge);
    const QByteArray start = file.peek(SniffBytes);
    // XML is read from the file as it goes: a book's export is mostly markup,
    // and the whole file as text would take twice its size again.
    if (!isKeePassDatabase(start) && KeePassXmlReader::recognises(sample(start).toUtf8()))
        return finished({KeePassXmlReader::read(file, limits), Format::KeePassXml});
    if (file.size() > SniffBytes && !isKeePassDatabase(start) && !mayBeText(sample(start)))
        return failed(ImportFailure::UnknownFormat);
    const QByteArray bytes = file.read(limits.fileBytes + 1);
    if (file.error() != QFile::NoError)
        return failed(ImportFailure::Unreadable);
    return readBytes(bytes, limits);
}

} // namespace ImportReader
