#include "FuzzCheck.h"
#include "protection/PasswordSideFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The program password's side file with arbitrary content: whatever parses has
// sane values and writes back to bytes that parse to the same file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<PasswordSideFile> parsed = PasswordSideFile::parse(bytes);
    if (!parsed)
        return 0;
    FUZZ_CHECK(parsed->salt.size() == KeyDerivation::SaltSize);
    FUZZ_CHECK(parsed->params.isReasonable());
    const std::optional<PasswordSideFile> again = PasswordSideFile::parse(parsed->serialize());
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->salt == parsed->salt && again->params == parsed->params && again->hint == parsed->hint);
    return 0;
}
