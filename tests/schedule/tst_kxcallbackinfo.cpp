/*
 * Checks the id generator and the callback holder that draws its ids from it. The first two tests
 * call the generator directly, alone and then from many threads, and the rest watch ids go in and
 * out of use as holders are copied, assigned and destroyed. The generator's two lists live as long
 * as the process, so ids released by one test are waiting when the next one starts. Qt Test runs
 * the slots in the order they are declared, which is why that order matters here.
 */
#include <QMutexLocker>
#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "KxCallbackInfo.h"
#include "KxUniqueIdGenerator.h"
#include "KxUniqueIdHandler.h"

// Read-only view of the generator's lists (a friend of the generator).
class KxUniqueIdInspector
{
public:
    // Returns a copy made under the generator's lock. The copy can be out of date once the lock is
    // gone, so the tests read it while no worker threads run.
    static QList<quint64> issued()
    {
        const QMutexLocker locker(&KxUniqueIdGenerator::m_mutex);
        return KxUniqueIdGenerator::m_issuedIds;
    }
    static QList<quint64> released()
    {
        const QMutexLocker locker(&KxUniqueIdGenerator::m_mutex);
        return KxUniqueIdGenerator::m_releasedIds;
    }
};

namespace {

// Dialog button roles, the values of ButtonRole.
enum ButtonRole { AcceptRole = 0, RejectRole = 1, YesRole = 5, NoRole = 6 };

bool isIssued(quint64 id)
{
    return KxUniqueIdInspector::issued().contains(id);
}

// False both for an id in use and for one that was never issued, so it is not simply the opposite
// of isIssued().
bool isReleased(quint64 id)
{
    return KxUniqueIdInspector::released().contains(id);
}

// Runs `work(threadIndex)` on `count` threads that all start at once.
template<typename Work>
void runConcurrently(int count, Work work)
{
    // Starts with no permits, so each thread blocks in acquire() until release(count) below hands
    // out one permit per thread.
    QSemaphore gate;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < count; ++i) {
        // `i` is captured by value because the loop goes on changing it. `work` is one object
        // shared by all the threads, so it has to cope with concurrent calls.
        threads.emplace_back(QThread::create([&gate, &work, i] {
            gate.acquire();
            work(i);
        }));
        threads.back()->start();
    }
    gate.release(count);
    // The threads use `gate` and `work` by reference, and a QThread must not be destroyed while it
    // runs, so all of them have to end before this function returns.
    for (auto &thread : threads)
        thread->wait();
}

} // namespace

class TestKxCallbackInfo : public QObject
{
    Q_OBJECT

private slots:
    // Needs the untouched generator of a fresh process: keep it first.
    void idsCountFromOneAndComeBackOldestFirst();
    void idsFromManyThreads();

    void copiesShareOneId();
    void assignmentReleasesTheTargetsId();
    void copiesKeepParentRules();
    void callbacksPerRole();
    void copiesHaveTheirOwnCallbacks();
    void travelsAsMetaType();
};

void TestKxCallbackInfo::idsCountFromOneAndComeBackOldestFirst()
{
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(1));
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(2));
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(3));

    // Released as 2, 1 and reissued as 2, 1: the order of release counts, not the size of the
    // number. With the queue empty again, the next id is the new number 4.
    KxUniqueIdGenerator::unregisterId(2);
    KxUniqueIdGenerator::unregisterId(1);
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(2));
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(1));
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(4));

    // Released twice, queued once; an id never issued changes nothing.
    KxUniqueIdGenerator::unregisterId(4);
    KxUniqueIdGenerator::unregisterId(4);
    KxUniqueIdGenerator::unregisterId(99);
    QCOMPARE(KxUniqueIdInspector::released(), QList<quint64>{4});
    // Had 4 been queued twice, the call after this one would return 4 again instead of the new
    // number 5.
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(4));
    QCOMPARE(KxUniqueIdGenerator::registerId(), quint64(5));

    for (const quint64 id : {1, 2, 3, 4, 5})
        KxUniqueIdGenerator::unregisterId(id);
    QCOMPARE(KxUniqueIdInspector::issued(), QList<quint64>{});
    QCOMPARE(KxUniqueIdInspector::released(), (QList<quint64>{1, 2, 3, 4, 5}));
}

void TestKxCallbackInfo::idsFromManyThreads()
{
    constexpr int threadCount = 8;
    constexpr int idsPerThread = 400;

    // Every thread takes its ids at the same time: all distinct, none 0.
    std::vector<QList<quint64>> held(threadCount);
    // Each thread appends to its own list, and the vector already has its full size, so `held`
    // needs no lock.
    runConcurrently(threadCount, [&held](int thread) {
        for (int i = 0; i < idsPerThread; ++i)
            held[thread].append(KxUniqueIdGenerator::registerId());
    });
    QSet<quint64> distinct;
    QList<quint64> releaseOrder;
    // Goes round by round: the first id of threads 0 to 7, then the second id of each, and so on.
    for (int i = 0; i < idsPerThread; ++i) {
        for (int thread = 0; thread < threadCount; ++thread)
            releaseOrder.append(held[thread].at(i));
    }
    for (const quint64 id : releaseOrder)
        distinct.insert(id);
    // The set drops duplicates, so it reaches 8 * 400 = 3200 entries only if all ids differ.
    QCOMPARE(distinct.size(), threadCount * idsPerThread);
    QVERIFY(!distinct.contains(0));
    // Taking 3200 ids also used up the five released by the previous test. The order check below
    // needs this empty queue, since older entries would come out first.
    QCOMPARE(KxUniqueIdInspector::released(), QList<quint64>{});

    // Given back in one order, they come back in that order.
    for (const quint64 id : releaseOrder)
        KxUniqueIdGenerator::unregisterId(id);
    QList<quint64> reissued;
    for (int i = 0; i < releaseOrder.size(); ++i)
        reissued.append(KxUniqueIdGenerator::registerId());
    QCOMPARE(reissued, releaseOrder);
    // Fills the queue with 3200 ids for the next step. Eight threads hold at most eight at a time,
    // so there is always one waiting.
    for (const quint64 id : releaseOrder)
        KxUniqueIdGenerator::unregisterId(id);

    // Threads take and give back ids as fast as they can. No id is ever held
    // by two threads at once, and with released ids waiting no new number is
    // made.
    const quint64 largest = *std::max_element(releaseOrder.cbegin(), releaseOrder.cend());
    // One flag per id, indexed by the id itself, hence the extra element for `largest`. The vector
    // value-initializes them, so all start as false.
    std::vector<std::atomic<bool>> inUse(largest + 1);
    std::atomic<int> duplicates = 0;
    std::atomic<int> newNumbers = 0;
    runConcurrently(threadCount, [&](int) {
        for (int round = 0; round < 2000; ++round) {
            const quint64 id = KxUniqueIdGenerator::registerId();
            // The range check also guards the index into `inUse`. The threads may share `distinct`
            // without a lock because none of them changes it any more.
            if (id > largest || !distinct.contains(id)) {
                ++newNumbers;
                KxUniqueIdGenerator::unregisterId(id);
                continue;
            }
            // exchange() returns the previous flag, so true means another thread still holds this
            // id.
            if (inUse[id].exchange(true))
                ++duplicates;
            // Gives other threads a chance to run while the id is held, which makes a double issue
            // more likely to show.
            QThread::yieldCurrentThread();
            // The flag must be cleared before the id goes back. Otherwise the next thread to get
            // the id could still see true and count a false duplicate.
            inUse[id] = false;
            KxUniqueIdGenerator::unregisterId(id);
        }
    });
    QCOMPARE(duplicates.load(), 0);
    QCOMPARE(newNumbers.load(), 0);
    QCOMPARE(KxUniqueIdInspector::issued(), QList<quint64>{});
    QCOMPARE(KxUniqueIdInspector::released().size(), releaseOrder.size());
}

void TestKxCallbackInfo::copiesShareOneId()
{
    quint64 id = 0;
    // Held by pointer so that the test decides when each object is destroyed.
    auto source = std::make_unique<KxCallbackInfo>();
    id = source->id();
    QVERIFY(id != 0);
    QVERIFY(isIssued(id));

    auto copy = std::make_unique<KxCallbackInfo>(*source);
    QCOMPARE(copy->id(), id);
    KxCallbackInfo assigned;
    // Noted now because the assignment replaces it. No other object shares this id, so it must be
    // released at once.
    const quint64 assignedOwnId = assigned.id();
    assigned = *copy;
    QCOMPARE(assigned.id(), id);

    source.reset();
    QVERIFY(isIssued(id));
    copy.reset();
    QVERIFY(isIssued(id)); // `assigned` still holds it
    QVERIFY(isReleased(assignedOwnId));

    { KxCallbackInfo last(assigned); }
    QVERIFY(isIssued(id));
    // The temporary takes its id while `id` is still in use, so the two must differ.
    assigned = KxCallbackInfo();
    QVERIFY(isReleased(id));
    QVERIFY(assigned.id() != id);
}

void TestKxCallbackInfo::assignmentReleasesTheTargetsId()
{
    KxCallbackInfo first;
    KxCallbackInfo second;
    KxCallbackInfo secondsCopy(second);
    const quint64 secondId = second.id();

    // The target's id stays while another copy holds it...
    second = first;
    QVERIFY(isIssued(secondId));
    // ...and goes back with the last one; self-assignment changes nothing.
    secondsCopy = secondsCopy;
    // `secondsCopy` is the last holder here, so an assignment that released the old id before
    // taking the new one would lose it.
    QVERIFY(isIssued(secondId));
    secondsCopy = first;
    QVERIFY(isReleased(secondId));
    QCOMPARE(secondsCopy.id(), first.id());
}

void TestKxCallbackInfo::copiesKeepParentRules()
{
    QObject owner;
    KxCallbackInfo child(&owner);
    QCOMPARE(child.parent(), &owner);

    // A copy takes the id but starts without a parent, while an assignment, further down, changes
    // the id and leaves the target's parent alone.
    const KxCallbackInfo copy(child);
    QCOMPARE(copy.parent(), nullptr);

    KxCallbackInfo free;
    child = free;
    QCOMPARE(child.parent(), &owner);
    QCOMPARE(child.id(), free.id());
}

void TestKxCallbackInfo::callbacksPerRole()
{
    KxCallbackInfo info;
    QStringList calls;
    info.add(YesRole, [&calls] { calls << QStringLiteral("first"); });
    info.add(YesRole, [&calls] { calls << QStringLiteral("second"); });
    info.add(RejectRole, [&calls] { calls << QStringLiteral("reject"); });
    // Three calls to add() but two roles: the second callback for YesRole replaced the first.
    QCOMPARE(info.count(), 2);

    const std::function<void()> yes = info.getFunction(YesRole);
    QVERIFY(info.contains(YesRole));
    yes();
    QCOMPARE(calls, QStringList{QStringLiteral("second")});

    const std::function<void()> reject = info.takeFunction(RejectRole);
    QVERIFY(!info.contains(RejectRole));
    reject();
    QCOMPARE(calls.last(), QStringLiteral("reject"));

    // An unknown role gives an empty std::function, which tests as false. Neither lookup may add
    // an entry, so the count stays at 1.
    QVERIFY(!info.getFunction(AcceptRole));
    QVERIFY(!info.takeFunction(AcceptRole));
    QCOMPARE(info.count(), 1);

    info.remove(YesRole);
    info.remove(YesRole);
    QCOMPARE(info.count(), 0);
    QVERIFY(info.callbackFunctions().isEmpty());
}

void TestKxCallbackInfo::copiesHaveTheirOwnCallbacks()
{
    int shared = 0;
    KxCallbackInfo source;
    source.add(AcceptRole, [&shared] { ++shared; });
    KxCallbackInfo copy(source);
    copy.add(YesRole, [] {});
    source.add(NoRole, [] {});
    // Takes the callback out of the copy alone and runs it. The lambda holds a reference, so the
    // copied callback still raises the same `shared`.
    copy.takeFunction(AcceptRole)();

    QCOMPARE(shared, 1);
    QCOMPARE(source.callbackFunctions().keys(),
             (QList<int>{AcceptRole, NoRole}));
    QCOMPARE(copy.callbackFunctions().keys(), QList<int>{YesRole});
}

void TestKxCallbackInfo::travelsAsMetaType()
{
    // The lookup by name works only for a registered type, and this test registers nothing itself
    // before it.
    const QMetaType type = QMetaType::fromName("KxCallbackInfo");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<KxCallbackInfo>());

    bool ran = false;
    KxCallbackInfo info;
    info.add(YesRole, [&ran] { ran = true; });
    const QVariant value = QVariant::fromValue(info);
    const KxCallbackInfo back = value.value<KxCallbackInfo>();
    QCOMPARE(back.id(), info.id());
    back.getFunction(YesRole)();
    QVERIFY(ran);

    // A default-constructed value has an id of its own.
    const QVariant made(type);
    // value() hands out a copy, which shares the id of the object inside the variant.
    const quint64 madeId = made.value<KxCallbackInfo>().id();
    QVERIFY(madeId != 0);
    QVERIFY(madeId != info.id());
}

QTEST_GUILESS_MAIN(TestKxCallbackInfo)
#include "tst_kxcallbackinfo.moc"
