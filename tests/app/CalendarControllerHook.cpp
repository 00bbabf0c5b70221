// A window's controller over a temporary schedule file for the Quick Tests
// of the calendar documents: `kxcmgr`, `kxcmodel`, `kxcmonth` and `config`
// published as a main window publishes them, "today" pinned to Wednesday
// 2024-05-15, and `fixture` for what a test changes around the documents.
//
// The schedule holds an entry in the Monday slot and one on Thursday
// 2024-05-16, so empty Mondays are governed by the Monday schedule, that
// Thursday by its own entries and every other date by nothing.

#include <QQmlEngine>

#include "KxCalendarFixture.h"
#include "KxQuickTest.h"

namespace {

class Fixture : public KxTest::CalendarFixture
{
    Q_OBJECT

public:
    explicit Fixture(QQmlEngine *engine) : CalendarFixture(engine)
    {
        open(QStringLiteral("calendar.lvkep"),
             {{1, QStringLiteral("2006-07-10"), 8, QStringLiteral("monday"), 540, 600, 1, QString()},
              {2, QStringLiteral("2024-05-16"), 1, QStringLiteral("thursday"), 540, 600, 1, QString()}});
        publishCalendar(engine->rootContext());
        KxTest::publish(engine->rootContext(), QStringLiteral("fixture"), this);
    }
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) { new Fixture(engine); });

} // namespace

#include "CalendarControllerHook.moc"
