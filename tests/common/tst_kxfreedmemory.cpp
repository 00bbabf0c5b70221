#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <memory>
#include <unistd.h>
#include <vector>

#include "KxFreedMemory.h"

namespace {

[[maybe_unused]] long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

// Memory the program freed goes back to the system a moment after windows
// close, also when a block still in use keeps the allocator from giving
// back the top of its heap by itself (what a window's scene leaves).
class TestKxFreedMemory : public QObject
{
    Q_OBJECT

private slots:
    void freedMemoryGoesBack();
};

void TestKxFreedMemory::freedMemoryGoesBack()
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("the release is glibc's; the sanitizers bring an allocator of their own");
#else
    // 96 MiB in small blocks, touched, then all freed but the last one.
    constexpr int Blocks = 96 * 1024 * 4;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(Blocks);
    for (int k = 0; k < Blocks; ++k) {
        blocks.emplace_back(new char[256]);
        std::fill_n(blocks.back().get(), 256, char(k));
    }
    std::unique_ptr<char[]> kept = std::move(blocks.back());
    const long before = residentKiB();
    blocks.clear();
    blocks.shrink_to_fit();
    QTest::qWait(100);
    const long freed = residentKiB();
    // What the allocator keeps by itself: most of it.
    QVERIFY2(before - freed < 48 * 1024, qPrintable(QStringLiteral("%1 -> %2 KiB").arg(before).arg(freed)));

    KxFreedMemory::releaseSoon();
    // Nothing before the quiet second has passed.
    QTest::qWait(300);
    QVERIFY(before - residentKiB() < 48 * 1024);
    QTRY_VERIFY2_WITH_TIMEOUT(before - residentKiB() > 64 * 1024,
                              qPrintable(QStringLiteral("%1 -> %2 KiB").arg(before).arg(residentKiB())), 10000);
    QVERIFY(kept[0] == char(Blocks - 1));
#endif
}

QTEST_GUILESS_MAIN(TestKxFreedMemory)
#include "tst_kxfreedmemory.moc"
