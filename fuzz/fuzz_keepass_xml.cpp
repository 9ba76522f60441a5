#include "FuzzCheck.h"
#include "import/KeePassXmlReader.h"

#include <cstddef>
#include <cstdint>

// Any bytes as KeePass XML: the reader ends within its limits; a document
// type declaration is never read past.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImportLimits limits;
    limits.valueChars = 4096;
    limits.entries = 1000;
    limits.groupDepth = 8;
    limits.elementDepth = 32;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ImportRead read = KeePassXmlReader::read(bytes, limits);
    if (!read.ok()) {
        FUZZ_CHECK(read.book.entries.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!bytes.contains("<!DOCTYPE"));
    FUZZ_CHECK(read.book.entries.size() <= limits.entries);
    for (const ImportedEntry& entry : read.book.entries) {
        FUZZ_CHECK(entry.group.count(u'/') < limits.groupDepth);
        FUZZ_CHECK(entry.notes.size() <= limits.valueChars);
    }
    return 0;
}
