#include "FuzzCheck.h"
#include "core/LogScrambler.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// A log file's content as EventLog reads it (each byte one character), decoded
// under the default key and under a key taken from the input's first line.
namespace {

void check(QStringView fileText, const QString& key)
{
    const auto text = LogScrambler::decodeLogFile(fileText, key);
    if (!text)
        return;
    // Whatever decodes must survive the program's own encoding unchanged.
    const auto again = LogScrambler::decodeLogFile(LogScrambler::encodeLogFile(*text, key), key);
    FUZZ_CHECK(again.has_value() && *again == *text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString all = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(QStringView(all).trimmed(), QStringLiteral("Kelmorlog"));

    const qsizetype newline = all.indexOf(QLatin1Char('\n'));
    if (newline >= 0) {
        const QString key = QString::fromUtf8(all.left(newline).toLatin1());
        check(QStringView(all).mid(newline + 1).trimmed(), key);
        // The scrambled text itself, as the log holds it inside the hex.
        const auto text = LogScrambler::unscramble(all.mid(newline + 1), key);
        if (text)
            FUZZ_CHECK(LogScrambler::unscramble(LogScrambler::scramble(*text, key), key) == text);
    }
    return 0;
}
