#include "FuzzCheck.h"
#include "core/LanguageTable.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const LanguageTable::Row& row : LanguageTable::parse(bytes)) {
        // A row always names a control, and only an item row carries an index.
        FUZZ_CHECK(!row.control.isEmpty() && !row.control.contains(QLatin1Char(' ')));
        FUZZ_CHECK(row.property == LanguageTable::Property::Item || row.item == 0);
    }
    return 0;
}
