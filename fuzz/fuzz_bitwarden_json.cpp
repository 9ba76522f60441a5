/*
 * Any bytes are fed to the Bitwarden JSON reader under small limits, and FUZZ_CHECK aborts if a
 * property breaks: a failed read holds no entries, and a successful one has at most 1000 entries,
 * each title and password within 4096 characters.
 */
#include "FuzzCheck.h"
#include "import/BitwardenJsonReader.h"

#include <cstddef>
#include <cstdint>

// Any bytes as a Bitwarden JSON export: the reader ends within its limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImportLimits limits;
    limits.valueChars = 4096;
    limits.entries = 1000;
    const ImportRead read =
        BitwardenJsonReader::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), limits);
    if (!read.ok()) {
        FUZZ_CHECK(read.book.entries.isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.book.entries.size() <= limits.entries);
    for (const ImportedEntry& entry : read.book.entries)
        FUZZ_CHECK(entry.title.size() <= limits.valueChars && entry.password.size() <= limits.valueChars);
    return 0;
}
