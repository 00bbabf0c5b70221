// Lets Quick Tests pin "now" for the controls that take today from the
// program's clock: the context property `testClock` in every engine of the
// run.

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

#include "KxClock.h"
#include "KxQuickTest.h"

namespace {

class TestClock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Local date and time; the month is counted from 1.
    Q_INVOKABLE void pin(int year, int month, int day, int hour, int minute)
    {
        KxClock::setFixedDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
    }

    Q_INVOKABLE void release() { KxClock::setFixedDateTime({}); }
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("testClock"), new TestClock(engine));
});

} // namespace

#include "ClockHook.moc"
