/*
 * Checks that KxClock follows the system clock while its fixed time is null and stands still at a
 * valid one; each test first sets the state it needs.
 */
#include <QTest>

#include "KxClock.h"

class TestKxClock : public QObject
{
    Q_OBJECT

private slots:
    void followsSystemClockUntilPinned();
    void pinnedClockAnswersTheFixedDate();
};

void TestKxClock::followsSystemClockUntilPinned()
{
    KxClock::setFixedDateTime({});
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = KxClock::currentDateTime();
    QVERIFY(now >= before);
    // Allows for time passing between the two readings, so equal values are not required.
    QVERIFY(now.secsTo(QDateTime::currentDateTime()) < 5);
}

void TestKxClock::pinnedClockAnswersTheFixedDate()
{
    const QDateTime leapDay(QDate(2024, 2, 29), QTime(23, 59, 30));
    KxClock::setFixedDateTime(leapDay);
    QCOMPARE(KxClock::currentDateTime(), leapDay);
    QCOMPARE(KxClock::currentDate(), QDate(2024, 2, 29));
    KxClock::setFixedDateTime({});
    QCOMPARE(KxClock::currentDate(), QDate::currentDate());
}

QTEST_GUILESS_MAIN(TestKxClock)
#include "tst_kxclock.moc"
