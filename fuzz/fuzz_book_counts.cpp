#include "FuzzCheck.h"
#include "storage/BookCounts.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The counts an archive's member comment carries: parsed strictly, and what
// is accepted is exactly what the writer would write for those counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray comment(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<BookCounts> counts = BookCounts::fromComment(comment)) {
        FUZZ_CHECK(counts->groups >= 0 && counts->entries >= 0 && counts->contacts >= 0);
        FUZZ_CHECK(counts->toComment() == comment);
    }
    return 0;
}
