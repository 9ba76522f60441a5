#include "FuzzCheck.h"
#include "import/ImportReader.h"

#include <cstddef>
#include <cstdint>

// Any bytes as a file to import, through the detection and whichever reader
// it chooses (each reader also has its own target): the reader ends, keeps
// its limits, and either fails with nothing read or reads within them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImportLimits limits;
    limits.valueChars = 4096;
    limits.entries = 1000;
    limits.groupDepth = 8;
    limits.elementDepth = 32;
    const ImportReader::Result result =
        ImportReader::readBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), limits);
    if (!result.read.ok()) {
        FUZZ_CHECK(result.format == ImportReader::Format::None);
        FUZZ_CHECK(result.read.book.entries.isEmpty());
        return 0;
    }
    FUZZ_CHECK(result.format != ImportReader::Format::None);
    FUZZ_CHECK(result.read.book.entries.size() <= limits.entries);
    for (const ImportedEntry& entry : result.read.book.entries)
        FUZZ_CHECK(entry.title.size() <= limits.valueChars && entry.password.size() <= limits.valueChars);
    return 0;
}
