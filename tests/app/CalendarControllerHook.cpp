// A window's controller over a temporary schedule file for the Quick Tests
// of the calendar documents: `kxcmgr`, `kxcmodel`, `kxcmonth` and `config`
// published as a main window publishes them, "today" pinned to Wednesday
// 2024-05-15, and `fixture` for what a test changes around the documents.
//
// The schedule holds an entry in the Monday slot and one on Thursday
// 2024-05-16, so empty Mondays are governed by the Monday schedule, that
// Thursday by its own entries and every other date by nothing.

#include <QDate>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxQuickTest.h"
#include "KxScheduleFixture.h"

namespace {

class Fixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate today MEMBER m_today CONSTANT)
    Q_PROPERTY(bool ready MEMBER m_ready CONSTANT)

public:
    explicit Fixture(QQmlEngine *engine) : QObject(engine)
    {
        QStandardPaths::setTestModeEnabled(true);
        KxClock::setFixedDateTime(QDateTime(m_today, QTime(12, 0)));
        KxConfig::destroyInstance();
        KxConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);

        const QString path = m_dir.filePath(QStringLiteral("calendar.lvkep"));
        m_ready = KxTest::writeScheduleFile(
            path, {{1, QStringLiteral("2006-07-10"), 8, QStringLiteral("monday"), 540, 600, 1, QString()},
                   {2, QStringLiteral("2024-05-16"), 1, QStringLiteral("thursday"), 540, 600, 1, QString()}});
        m_manager = new KxCalendarManager(nullptr, path, this);
        m_manager->reset();

        QQmlContext *context = engine->rootContext();
        const auto publish = [context](const QString &name, QObject *object) {
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            context->setContextProperty(name, object);
        };
        publish(QStringLiteral("kxcmgr"), m_manager);
        publish(QStringLiteral("kxcmodel"), m_manager->getCalendarModel());
        publish(QStringLiteral("kxcmonth"), m_manager->monthModel());
        publish(QStringLiteral("config"), KxConfig::instance());
        publish(QStringLiteral("fixture"), this);
    }

    ~Fixture() override
    {
        delete m_manager;
        KxClock::setFixedDateTime({});
    }

    // Changes the setting; the controller takes it over a moment later and
    // then emits its own firstDayOfWeekChanged.
    Q_INVOKABLE void setFirstDayOfWeek(int day)
    {
        KxConfig::instance()->setFirstDayOfWeek(Qt::DayOfWeek(day), false);
    }

private:
    const QDate m_today{2024, 5, 15};
    bool m_ready = false;
    QTemporaryDir m_dir;
    KxCalendarManager *m_manager = nullptr;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) { new Fixture(engine); });

} // namespace

#include "CalendarControllerHook.moc"
