#include "FuzzCheck.h"
#include "core/LogScrambler.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// The input as Latin-1 text: every byte is one character, so the decoder sees
// hex digits, other ASCII and characters above 0x7F alike.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString hex = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto bytes = LogScrambler::hexDecodeBytes(hex);
    if (!bytes)
        return 0;
    // Decoding accepted the text, so it is exactly the hex of the bytes in some case.
    FUZZ_CHECK(bytes->size() * 2 == hex.size());
    FUZZ_CHECK(QString::fromLatin1(bytes->toHex()) == hex.toLower());
    return 0;
}
