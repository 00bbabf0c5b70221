// A main window's context for the Quick Tests of the main view: a real
// controller on a temporary schedule, published as the window publishes it
// (`kxcmgr`, `kxcmodel`, `kxcmonth`, `config`), window settings `wincfg`, the
// action bridge `menuHandler` over the window actions the view mirrors, and
// `fixture` for what a test sets up and reads back around the view.
//
// "Today" is Wednesday 2024-05-15 at 12:00. The schedule holds an entry in
// the Monday slot (so empty Mondays are governed by it), two entries on
// Thursday 2024-05-16 and one on Tuesday 2024-05-14.

#include <QAction>
#include <QDate>
#include <QQmlContext>
#include <QQmlIncubationController>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QCoreApplication>

#include <atomic>
#include <memory>

#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxProgramOutput.h"
#include "KxMenuHandler.h"
#include "KxQuickTest.h"
#include "KxScheduleFixture.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUndo.h"
#include "KxWindowConfig.h"

namespace {

QtMessageHandler testLogHandler = nullptr;
int cancelCount = 0;

// Qt 6.4's warning of a column cancelled after a reset to no rows
// (KxTest::isCancelAfterReset names its cause) is kept out of the test log
// and counted: "slot switch while a column is being made" makes it on
// purpose and checks the columns shown afterwards, and a loaded machine
// makes it in any test that switches slot kinds. Every other message,
// that warning with rows left among them, reaches the test log.
//
// Qt 6.4 reports an object that background making lost (its context gone
// under it) as information only; the real program's checks take it for the
// QML warning it is (KxTest::isQmlWarning), and so does this log.
void screenTestLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && KxTest::isCancelAfterReset(message)) {
        ++cancelCount;
        return;
    }
    if (type == QtInfoMsg && KxTest::isQmlWarning(message.toUtf8()))
        type = QtWarningMsg;
    if (testLogHandler)
        testLogHandler(type, context, message);
}

// An incubation controller that makes objects only when told to: the list
// makes the columns of its cache in the background through it, so a test
// can keep one half made.
class HeldIncubation : public QQmlIncubationController
{
public:
    void finish()
    {
        while (incubatingObjectCount() > 0)
            incubateFor(100);
    }
};

// The test log installs its own handler when the first test starts, after
// the engine and this fixture were made: the filter goes in front of it
// from the first test's set-up on.
void filterTestLog()
{
    const QtMessageHandler previous = qInstallMessageHandler(&screenTestLog);
    if (previous != &screenTestLog)
        testLogHandler = previous;
}

class Fixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate today MEMBER m_today CONSTANT)

public:
    explicit Fixture(QQmlEngine *engine)
        : QObject(engine)
        , m_engine(engine)
    {
        QStandardPaths::setTestModeEnabled(true);
        for (const KxDefs::Actions id : {KxDefs::Act_ShowEffectiveSchedule, KxDefs::Act_ReturnToOriginalSchedule,
                                         KxDefs::Act_MoveMainViewToPrevious, KxDefs::Act_MoveMainViewToNext})
            m_actions.insert(id, new QAction(QStringLiteral("action %1").arg(int(id)), this));
        m_menuHandler.setMenuActions(&m_actions);
        renew();
    }

    ~Fixture() override
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        releaseIncubation();
        delete m_manager;
        KxClock::setFixedDateTime({});
    }

    // A fresh controller on a fresh copy of the schedule, fresh window
    // settings, Sunday as the first day of the week and the clock at noon
    // of "today"; the view made after this call sees only these.
    Q_INVOKABLE bool renew()
    {
        filterTestLog();
        if (m_translator)
            setLanguage(QStringLiteral("en_US"));
        releaseIncubation();
        delete m_manager;
        m_manager = nullptr;
        m_windowConfig.reset();
        KxClock::setFixedDateTime(QDateTime(m_today, QTime(12, 0)));
        KxConfig::destroyInstance();
        KxConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);

        m_dir = std::make_unique<QTemporaryDir>();
        const QString path = m_dir->filePath(QStringLiteral("week.lvkep"));
        const bool written = KxTest::writeScheduleFile(
            path, {{1, QStringLiteral("2006-07-10"), 8, QStringLiteral("monday"), 540, 600, 1, QString()},
                   {2, QStringLiteral("2024-05-16"), 1, QStringLiteral("early"), 480, 540, 1, QStringLiteral("/a")},
                   {3, QStringLiteral("2024-05-16"), 1, QStringLiteral("late"), 600, 660, 1, QString()},
                   {4, QStringLiteral("2024-05-14"), 1, QStringLiteral("tuesday"), 540, 600, 1, QString()}});
        m_manager = new KxCalendarManager(nullptr, path);
        m_manager->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_manager->getCalendarModel()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_manager->setMenuActions(&m_actions);
        m_manager->reset();
        m_windowConfig = std::make_unique<KxWindowConfig>();

        QQmlContext *context = m_engine->rootContext();
        const auto publish = [context](const QString &name, QObject *object) {
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            context->setContextProperty(name, object);
        };
        publish(QStringLiteral("kxcmgr"), m_manager);
        publish(QStringLiteral("kxcmodel"), m_manager->getCalendarModel());
        publish(QStringLiteral("kxcmonth"), m_manager->monthModel());
        publish(QStringLiteral("config"), KxConfig::instance());
        publish(QStringLiteral("wincfg"), m_windowConfig.get());
        publish(QStringLiteral("menuHandler"), &m_menuHandler);
        publish(QStringLiteral("fixture"), this);
        return written;
    }

    // The program's texts and the controller's dates in English or, for
    // "ja_JP", in Japanese; renew() goes back to English.
    Q_INVOKABLE bool setLanguage(const QString &name)
    {
        const QLocale locale(name);
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
            m_translator.reset();
        }
        if (locale.language() == QLocale::Japanese) {
            m_translator = std::make_unique<QTranslator>();
            if (!m_translator->load(QStringLiteral(":/LumivartaKep_ja.qm"))
                || !QCoreApplication::installTranslator(m_translator.get()))
                return false;
        }
        if (m_manager) {
            m_manager->setLocale(locale);
            m_manager->getCalendarModel()->setLocale(locale);
        }
        m_engine->retranslate();
        return true;
    }

    // Holds the making of objects in the background until released; how
    // many are waiting; and how often Qt's warning of a column cancelled
    // after a reset to no rows came.
    Q_INVOKABLE void holdIncubation()
    {
        if (m_heldIncubation)
            return;
        m_windowIncubation = m_engine->incubationController();
        m_heldIncubation = std::make_unique<HeldIncubation>();
        m_engine->setIncubationController(m_heldIncubation.get());
    }
    Q_INVOKABLE int incubating() const
    {
        return m_heldIncubation ? m_heldIncubation->incubatingObjectCount() : 0;
    }
    // Makes held objects `steps` steps further: each step creates the
    // first waiting object's tree or runs one step of its completion
    // (bindings, completion handlers), whatever the build's speed.
    Q_INVOKABLE void incubateSteps(int steps)
    {
        static std::atomic<bool> stop{false};
        for (int i = 0; m_heldIncubation && i < steps; ++i)
            m_heldIncubation->incubateWhile(&stop);
    }
    // Makes what waits, then gives the making back to the window.
    Q_INVOKABLE void releaseIncubation()
    {
        if (!m_heldIncubation)
            return;
        m_heldIncubation->finish();
        m_engine->setIncubationController(m_windowIncubation);
        m_heldIncubation.reset();
    }
    Q_INVOKABLE int cancelsAfterReset() const { return cancelCount; }

    // The main window sets its settings after the document has loaded.
    Q_INVOKABLE void dropWindowConfig() { m_engine->rootContext()->setContextProperty(QStringLiteral("wincfg"), nullptr); }
    Q_INVOKABLE void restoreWindowConfig()
    {
        m_engine->rootContext()->setContextProperty(QStringLiteral("wincfg"), m_windowConfig.get());
    }

    Q_INVOKABLE void setFirstDayOfWeek(int day) { KxConfig::instance()->setFirstDayOfWeek(Qt::DayOfWeek(day), false); }
    Q_INVOKABLE void setNow(const QDate &date, int hour, int minute)
    {
        KxClock::setFixedDateTime(QDateTime(date, QTime(hour, minute)));
    }
    Q_INVOKABLE QTime currentTime() const { return KxClock::currentDateTime().time(); }

    // What the controller recorded of the last activated item, and whether
    // a context menu was asked for since the last call.
    Q_INVOKABLE QVariantMap record() const { return m_manager->lastActivatedItemRecord(); }
    Q_INVOKABLE bool takeContextMenuRequest()
    {
        const bool requested = m_manager->contextMenuRequesting();
        m_manager->setContextMenuRequesting(false);
        return requested;
    }

    // The selected and the focused dates of the shown container, as
    // "yyyy-MM-dd" texts, so that tests compare dates without time zones.
    Q_INVOKABLE QStringList selectedDates() const
    {
        QStringList dates;
        for (const KxDateInfo *slot : *m_manager->getDateInfoContainer(KxDefs::DIT_Date)) {
            if (slot->selected())
                dates.append(slot->date().toString(Qt::ISODate));
        }
        return dates;
    }
    Q_INVOKABLE QString focusedDate() const
    {
        return m_manager->getCalendarModel()->focusedDate().toString(Qt::ISODate);
    }
    Q_INVOKABLE QString isoDate(const QDate &date) const { return date.toString(Qt::ISODate); }
    Q_INVOKABLE QDate date(const QString &iso) const { return QDate::fromString(iso, Qt::ISODate); }
    // The first day of the week that holds `iso`, found by walking back.
    Q_INVOKABLE QString weekStart(const QString &iso, int firstDay) const
    {
        QDate date = QDate::fromString(iso, Qt::ISODate);
        while (date.isValid() && date.dayOfWeek() != firstDay)
            date = date.addDays(-1);
        return date.toString(Qt::ISODate);
    }
    Q_INVOKABLE QString addDays(const QString &iso, int days) const
    {
        return QDate::fromString(iso, Qt::ISODate).addDays(days).toString(Qt::ISODate);
    }
    Q_INVOKABLE int row(const QString &iso) const
    {
        return int(m_manager->getCalendarModel()->indexOf(QDate::fromString(iso, Qt::ISODate)));
    }

    // Entry selections of a date slot: "selected" flags in row order, and
    // the all-day entry's selection.
    Q_INVOKABLE void selectEntry(const QString &iso, int row)
    {
        if (KxTimeModel *model = timeModel(iso))
            model->getTimeInfo(qsizetype(row))->setSelected(true);
    }
    Q_INVOKABLE QList<bool> entrySelections(const QString &iso) const
    {
        QList<bool> selections;
        if (KxTimeModel *model = timeModel(iso)) {
            for (const KxTimeInfo *entry : model->timeList())
                selections.append(entry->selected());
        }
        return selections;
    }
    Q_INVOKABLE bool addAllDayEntry(const QString &iso, const QString &url)
    {
        KxDateInfo *slot = m_manager->getDateInfo(QDate::fromString(iso, Qt::ISODate), KxDefs::DIT_Date);
        return slot && slot->createDefaultTimeInfo(url, false);
    }
    Q_INVOKABLE void selectAllDay(const QString &iso)
    {
        if (KxDateInfo *slot = m_manager->getDateInfo(QDate::fromString(iso, Qt::ISODate), KxDefs::DIT_Date))
            slot->setDefaultTimeInfoSelected(true);
    }
    Q_INVOKABLE bool allDaySelected(const QString &iso) const
    {
        KxDateInfo *slot = m_manager->getDateInfo(QDate::fromString(iso, Qt::ISODate), KxDefs::DIT_Date);
        return slot && slot->defaultTimeInfoSelected();
    }
    Q_INVOKABLE QString firstUrlInHistory() const { return m_manager->firstUrlInHistory(); }
    Q_INVOKABLE int undoCount() const { return int(m_manager->undoStack()->count()); }

    Q_INVOKABLE bool actionEnabled(int id) const
    {
        const QAction *action = m_actions.value(KxDefs::Actions(id));
        return action && action->isEnabled();
    }

    // The controller's requests to open the entry editor: the entry and
    // whether in its all-day form.
    Q_INVOKABLE void watchEditorRequests()
    {
        m_editorRequests.clear();
        connect(m_manager, &KxCalendarManager::showTimeItemEditorRequested, this,
                [this](KxTimeInfo *entry, QPoint, bool allDay) {
                    m_editorRequests.append(QVariantMap{{QStringLiteral("entry"), QVariant::fromValue<QObject *>(entry)},
                                                        {QStringLiteral("allDay"), allDay},
                                                        {QStringLiteral("url"), entry ? entry->url() : QString()}});
                });
    }
    Q_INVOKABLE QVariantList editorRequests() const { return m_editorRequests; }

private:
    KxTimeModel *timeModel(const QString &iso) const
    {
        KxDateInfo *slot = m_manager->getDateInfo(QDate::fromString(iso, Qt::ISODate), KxDefs::DIT_Date);
        return slot ? slot->timeModel() : nullptr;
    }

    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<HeldIncubation> m_heldIncubation;
    QQmlIncubationController *m_windowIncubation = nullptr;
    QQmlEngine *m_engine = nullptr;
    const QDate m_today{2024, 5, 15};
    std::unique_ptr<QTemporaryDir> m_dir;
    KxCalendarManager *m_manager = nullptr;
    std::unique_ptr<KxWindowConfig> m_windowConfig;
    QMap<KxDefs::Actions, QAction *> m_actions;
    KxMenuHandler m_menuHandler;
    QVariantList m_editorRequests;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) { new Fixture(engine); });

} // namespace

#include "WeekCalendarHook.moc"
