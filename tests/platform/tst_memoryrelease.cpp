#include "platform/MemoryRelease.h"

#include <QFile>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KELMORA_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELMORA_SANITIZED_ALLOCATOR 1
#endif
#endif

namespace {

// The resident memory of this process in kB; -1 where the system does not tell.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestMemoryRelease final : public QObject
{
    Q_OBJECT

private slots:
    // A list read once and replaced must not stay in resident memory.
    void freedBlocksLeaveResidentMemory()
    {
#if defined(KELMORA_SANITIZED_ALLOCATOR)
        QSKIP("the sanitizer's allocator keeps freed memory by design");
#endif
        if (residentKb() < 0)
            QSKIP("this system does not tell resident memory");
        MemoryRelease::returnLargeBlocksAtOnce();
        const qint64 before = residentKb();
        {
            // Large blocks and many small ones, as a long list and its sort leave.
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int i = 0; i < 48; ++i) {
                blocks.emplace_back(new char[1 << 20]);
                std::memset(blocks.back().get(), 1, 1 << 20);
            }
            for (int i = 0; i < 200000; ++i) {
                blocks.emplace_back(new char[100]);
                std::memset(blocks.back().get(), 1, 100);
            }
            QVERIFY(residentKb() > before + 48 * 1024);
        }
        MemoryRelease::returnFreedMemory();
        QVERIFY2(residentKb() < before + 16 * 1024,
                 qPrintable(QStringLiteral("%1 kB before, %2 kB after").arg(before).arg(residentKb())));
    }
};

QTEST_GUILESS_MAIN(TestMemoryRelease)
#include "tst_memoryrelease.moc"
