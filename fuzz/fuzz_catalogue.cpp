#include "FuzzCheck.h"
#include "core/MessageCatalogue.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList texts = MessageCatalogue::parseLanguage(bytes);
    // One slot for every number, whatever the file holds.
    FUZZ_CHECK(texts.size() == MessageCatalogue::MessageCount);
    // Unescaping never makes a text longer than its line.
    for (const QString& text : texts)
        FUZZ_CHECK(text.size() <= bytes.size());
    return 0;
}
