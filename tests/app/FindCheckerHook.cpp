// A window's controller over a schedule file written with sqlite3, for the
// Quick Tests of the find and check pages: `kxcmgr`, `searcher` (the
// controller's find engine) and `window` (a stand-in of the floating window
// that records what the pages ask of it) are published as the controller
// publishes them on a floating window's engine; `fixture` makes schedules
// and looks behind the pages' backs. "Today" is Wednesday 2024-05-15, the
// locale en_US.

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxQuickTest.h"
#include "KxScheduleFixture.h"
#include "KxSearcher.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

const QDate Today(2024, 5, 15);

// What a page asks of its floating window.
class WindowStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool semiTransparentEnabled MEMBER m_semiTransparentEnabled NOTIFY semiTransparentEnabledChanged)
    Q_PROPERTY(int closeCount MEMBER m_closeCount NOTIFY closeCountChanged)

public:
    using QObject::QObject;

    Q_INVOKABLE void closeWithAnimation()
    {
        ++m_closeCount;
        emit closeCountChanged();
    }

signals:
    void keyPressed(int key, int modifirs);
    void semiTransparentEnabledChanged();
    void closeCountChanged();

private:
    bool m_semiTransparentEnabled = false;
    int m_closeCount = 0;
};

class Fixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString schedulePath READ schedulePath NOTIFY started)

public:
    explicit Fixture(QQmlEngine *engine)
        : QObject(engine)
        , m_engine(engine)
        , m_window(new WindowStandIn(this))
    {
        QStandardPaths::setTestModeEnabled(true);
        KxClock::setFixedDateTime(QDateTime(Today, QTime(12, 0)));
        KxConfig::destroyInstance();
        KxConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);
        QQmlEngine::setObjectOwnership(m_window, QQmlEngine::CppOwnership);
        m_engine->rootContext()->setContextProperty(QStringLiteral("window"), m_window);
        start({}, {});
    }

    ~Fixture() override
    {
        m_manager.reset();
        KxClock::setFixedDateTime({});
    }

    QString schedulePath() const { return m_path; }

    // A new schedule file with `rows` (maps with id, date, dateType, name,
    // start, end, type, url and extra, times in minutes) and US holidays on
    // the dates of `holidays`, and a new controller over it.
    Q_INVOKABLE bool start(const QVariantList &rows, const QStringList &holidays)
    {
        m_path = m_dir.filePath(QStringLiteral("schedule%1.lvkep").arg(++m_files));
        QList<KxTest::ScheduleRow> scheduleRows;
        for (const QVariant &value : rows) {
            const QVariantMap row = value.toMap();
            scheduleRows.append({row.value(QStringLiteral("id")).toLongLong(), row.value(QStringLiteral("date")).toString(),
                                 row.value(QStringLiteral("dateType"), 1).toInt(),
                                 row.value(QStringLiteral("name")).toString(),
                                 row.value(QStringLiteral("start")).toDouble(),
                                 row.value(QStringLiteral("end")).toDouble(), row.value(QStringLiteral("type"), 1).toInt(),
                                 row.value(QStringLiteral("url")).toString(),
                                 row.value(QStringLiteral("extra")).toString()});
        }
        if (!KxTest::writeScheduleFile(m_path, scheduleRows))
            return false;
        for (const QString &date : holidays) {
            KxTest::sqlite3(m_path, QStringLiteral("INSERT INTO holidays_tbl (updatetime, user, date, name, "
                                                   "territory_code, language_code) VALUES ('2020-01-01 00:00:00', "
                                                   "'', '%1', 'Holiday', 'US', 'en');")
                                        .arg(date));
        }

        // The pages of the last test are gone; nothing may reach the old
        // controller through the context.
        QQmlContext *context = m_engine->rootContext();
        context->setContextProperty(QStringLiteral("kxcmgr"), static_cast<QObject *>(nullptr));
        context->setContextProperty(QStringLiteral("searcher"), static_cast<QObject *>(nullptr));
        context->setContextProperty(QStringLiteral("kxcblanktimeinfo"), static_cast<QObject *>(nullptr));
        m_manager.reset();
        m_manager = std::make_unique<KxCalendarManager>(nullptr, m_path);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        m_manager->setLocale(english);
        m_manager->getCalendarModel()->setLocale(english);
        m_manager->reset();
        const KxDateInfoContainer *dates = m_manager->getDateInfoContainer(KxDefs::DIT_Date);
        const bool focused = QTest::qWaitFor([dates] { return dates && dates->focusedDate() == Today; });
        auto *searcher = new KxSearcher(m_manager.get());

        QQmlEngine::setObjectOwnership(m_manager.get(), QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(searcher, QQmlEngine::CppOwnership);
        context->setContextProperty(QStringLiteral("kxcmgr"), m_manager.get());
        context->setContextProperty(QStringLiteral("searcher"), searcher);
        QQmlEngine::setObjectOwnership(m_manager->blankTimeInfo(), QQmlEngine::CppOwnership);
        context->setContextProperty(QStringLiteral("kxcblanktimeinfo"), m_manager->blankTimeInfo());
        emit started();
        return focused;
    }

    Q_INVOKABLE void pressKey(int key, int modifiers) { emit m_window->keyPressed(key, modifiers); }

    Q_INVOKABLE QString focusedDate() const
    {
        return m_manager->getCalendarModel()->currentFocusedDate().toString(Qt::ISODate);
    }

    Q_INVOKABLE void focus(const QString &date) const
    {
        m_manager->getCalendarModel()->focus(QDate::fromString(date, Qt::ISODate));
    }

    // The names of the selected timed entries of a date slot.
    Q_INVOKABLE QStringList selectedNames(const QString &date) const
    {
        QStringList names;
        const KxDateInfo *slot = m_manager->getDateInfo(QDate::fromString(date, Qt::ISODate), KxDefs::DIT_Date);
        for (const KxTimeInfo *entry : slot->timeModel()->timeList()) {
            if (entry->selected())
                names.append(entry->name());
        }
        return names;
    }

    Q_INVOKABLE bool removeEntry(const QString &date, int row) const
    {
        const KxDateInfo *slot = m_manager->getDateInfo(QDate::fromString(date, Qt::ISODate), KxDefs::DIT_Date);
        return slot->timeModel()->removeTimeInfoAt(row);
    }

    Q_INVOKABLE void removeFile() const { QFile::remove(m_path); }

signals:
    void started();

private:
    QQmlEngine *m_engine;
    WindowStandIn *m_window;
    QTemporaryDir m_dir;
    QString m_path;
    int m_files = 0;
    std::unique_ptr<KxCalendarManager> m_manager;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    auto *fixture = new Fixture(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("fixture"), fixture);
});

} // namespace

#include "FindCheckerHook.moc"
