#include "FuzzCheck.h"
#include "core/PasswordSideFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The program password's side file with arbitrary content: whatever parses has
// sane values and writes back to bytes that parse to the same file; reading
// the file from disk agrees with parsing its bytes, and what is refused comes
// with a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<PasswordSideFile> parsed = PasswordSideFile::parse(bytes);

    static QTemporaryDir folder;
    const QString path = folder.filePath(QLatin1String(PasswordSideFile::FileName));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    QString reason;
    const std::optional<PasswordSideFile> read = PasswordSideFile::read(path, &reason);
    FUZZ_CHECK(read.has_value() == parsed.has_value());
    FUZZ_CHECK(read.has_value() == reason.isEmpty());
    if (!parsed)
        return 0;
    FUZZ_CHECK(read->salt == parsed->salt && read->params == parsed->params && read->hint == parsed->hint);
    FUZZ_CHECK(parsed->salt.size() == KeyDerivation::SaltSize);
    FUZZ_CHECK(parsed->params.isReasonable());
    const std::optional<PasswordSideFile> again = PasswordSideFile::parse(parsed->serialize());
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->salt == parsed->salt && again->params == parsed->params && again->hint == parsed->hint);
    return 0;
}
