#pragma once

// The base of the `fixture` objects that Quick Test hooks publish beside a
// window's controller over a temporary schedule file: "today" pinned to
// Wednesday 2024-05-15 and fresh settings with Sunday first, the controller
// and the calendar models published as a main window publishes them, and
// the setting of the first day of the week for the tests to change.

#include <QDate>
#include <QObject>
#include <QQmlContext>
#include <QTemporaryDir>

#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxControllerSupport.h"
#include "KxScheduleFixture.h"

namespace KxTest {

class CalendarFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate today MEMBER m_today CONSTANT)
    Q_PROPERTY(bool ready MEMBER m_ready CONSTANT)

public:
    explicit CalendarFixture(QObject *parent)
        : QObject(parent)
    {
        freshSettings(Qt::Sunday);
        pinToday(m_today);
    }

    ~CalendarFixture() override
    {
        delete m_manager;
        KxClock::setFixedDateTime({});
    }

    // Changes the setting; the controller takes it over a moment later and
    // then emits its own firstDayOfWeekChanged.
    Q_INVOKABLE void setFirstDayOfWeek(int day) { KxConfig::instance()->setFirstDayOfWeek(Qt::DayOfWeek(day), false); }

protected:
    // Writes the schedule file `name` with `rows` and loads a controller
    // over it; ready says whether the file was written.
    void open(const QString &name, const QList<ScheduleRow> &rows)
    {
        const QString path = m_dir.filePath(name);
        m_ready = writeScheduleFile(path, rows);
        m_manager = new KxCalendarManager(nullptr, path, this);
        m_manager->reset();
    }

    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    void publishCalendar(QQmlContext *context)
    {
        publish(context, QStringLiteral("kxcmgr"), m_manager);
        publish(context, QStringLiteral("kxcmodel"), m_manager->getCalendarModel());
        publish(context, QStringLiteral("kxcmonth"), m_manager->monthModel());
        publish(context, QStringLiteral("config"), KxConfig::instance());
    }

    const QDate m_today{2024, 5, 15};
    KxCalendarManager *m_manager = nullptr;

private:
    bool m_ready = false;
    QTemporaryDir m_dir;
};

} // namespace KxTest
