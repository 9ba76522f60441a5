#include "FuzzCheck.h"
#include "import/CsvLayouts.h"
#include "import/UnicodeTextReader.h"

#include <cstddef>
#include <cstdint>

// Any text as the comma-separated exports of other programs and as the
// program's own Unicode export: both readers end within their limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImportLimits limits;
    limits.valueChars = 4096;
    limits.entries = 1000;
    limits.csvColumns = 64;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const ImportRead& read : {CsvLayouts::read(text, limits), UnicodeTextReader::read(text, limits)}) {
        if (!read.ok()) {
            FUZZ_CHECK(read.book.entries.isEmpty());
            continue;
        }
        FUZZ_CHECK(!read.book.entries.isEmpty() && read.book.entries.size() <= limits.entries);
        for (const ImportedEntry& entry : read.book.entries)
            FUZZ_CHECK(entry.title.size() <= limits.valueChars && entry.password.size() <= limits.valueChars);
    }
    return 0;
}
