#pragma once

#include "ImportedBook.h"

#include <QByteArray>
#include <QString>

// Reads an export of another program (or of this one) whatever its name:
// the format is told from the content.
namespace ImportReader {

enum class Format { None, KeePassXml, KeePassXcCsv, BitwardenJson, BitwardenCsv, ChromeCsv, FirefoxCsv, UnicodeText };

struct [[nodiscard]] Result
{
    ImportRead read;
    Format format = Format::None;
};

// The format's name as its program calls it (the same in every language).
QString formatName(Format format);

Result readBytes(const QByteArray& bytes, const ImportLimits& limits = {});
// Reads the file at `path`; a file beyond the size limit is refused unread.
Result readFile(const QString& path, const ImportLimits& limits = {});

} // namespace ImportReader
