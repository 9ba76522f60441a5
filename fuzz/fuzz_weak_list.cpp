#include "FuzzCheck.h"
#include "core/WeakPasswordList.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Pass.bd with arbitrary content, read through the program's own file path:
// every file reads, and the per-save check agrees with the loaded list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = WeakPasswordList::pathIn(folder.path());
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }
    const WeakPasswordList::Loaded loaded = WeakPasswordList::load(path);
    FUZZ_CHECK(loaded.error.isEmpty());
    // A line break never survives inside one password.
    for (const QString& password : loaded.passwords)
        FUZZ_CHECK(!password.contains(QLatin1Char('\r')) && !password.contains(QLatin1Char('\n')));

    // Whatever was listed is found again, and the list's encoding reads back to itself.
    const QString probe = loaded.passwords.isEmpty() ? QStringLiteral("x") : loaded.passwords.constFirst();
    const WeakPasswordList::Verdict verdict = WeakPasswordList::check(path, probe);
    FUZZ_CHECK(!verdict.failed());
    FUZZ_CHECK(verdict.isWeak() == WeakPasswordList::contains(loaded.passwords, probe));
    const QString decoded =
        WeakPasswordList::Decrypt_baza_pass(WeakPasswordList::encode(loaded.passwords), WeakPasswordList::Offset);
    QString expected;
    for (const QString& password : loaded.passwords)
        expected += password + QStringLiteral("\r\n");
    FUZZ_CHECK(decoded == expected);
    return 0;
}
