// A window's controller over a temporary schedule file for the Quick Tests
// of the month side view and its month grids, published as a main window
// publishes it (`kxcmgr`, `kxcmodel`, `kxcmonth`, `config`, `menuHandler`
// over an action map of the actions the month pane reaches), "today"
// pinned to Wednesday 2024-05-15, and `fixture` for what a test changes or
// reads around the documents.
//
// The schedule: the Monday slot holds an entry, so empty Mondays are
// governed by it; Monday 2024-05-20 holds one timed entry and three
// triggers, Tuesday 2024-05-21 an all-day entry, Wednesday 2024-05-22 two
// timed entries. Holidays: Friday 2024-05-03, Saturday 2024-05-04 and
// today.

#include <QAction>
#include <QQmlEngine>

#include "KxCalendarFixture.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxMenuHandler.h"
#include "KxQuickTest.h"

namespace {

class Fixture : public KxTest::CalendarFixture
{
    Q_OBJECT

public:
    explicit Fixture(QQmlEngine *engine) : CalendarFixture(engine)
    {
        KxConfig::instance()->setAutoImportHolidays(false, false);
        const auto date = [](const char *text) { return QString::fromLatin1(text); };
        open(QString::fromLatin1(MonthFile),
             {{1, date("2006-07-10"), 8, date("monday"), 540, 600, 1, QString()},
              {2, date("2024-05-20"), 1, date("timed"), 540, 600, 1, QString()},
              {3, date("2024-05-20"), 1, date("trigger 1"), 700, 700, 2, QString()},
              {4, date("2024-05-20"), 1, date("trigger 2"), 710, 710, 2, QString()},
              {5, date("2024-05-20"), 1, date("trigger 3"), 720, 720, 2, QString()},
              {6, date("2024-05-21"), 1, date("all day"), -1, -1, 1, date("/tmp")},
              {7, date("2024-05-22"), 1, date("first"), 540, 600, 1, QString()},
              {8, date("2024-05-22"), 1, date("second"), 660, 720, 1, QString()}});
        setHolidays();

        // The actions whose state and effect the month pane reaches. As the
        // main window does, the menu's month steps call the controller.
        for (const KxDefs::Actions id :
             {KxDefs::Act_Undo, KxDefs::Act_Redo, KxDefs::Act_Cut, KxDefs::Act_Copy, KxDefs::Act_Paste,
              KxDefs::Act_Remove, KxDefs::Act_SelectAll, KxDefs::Act_DeselectAll, KxDefs::Act_MoveMonthViewToPrevious,
              KxDefs::Act_MoveMonthViewToNext, KxDefs::Act_MoveMonthViewToStart, KxDefs::Act_MoveMonthViewToEnd}) {
            auto *action = new QAction(QString::fromLatin1(QMetaEnum::fromType<KxDefs::Actions>().valueToKey(id)), this);
            m_actions.insert(id, action);
        }
        const auto step = [this](KxDefs::Actions id, void (KxCalendarManager::*slot)()) {
            connect(m_actions.value(id), &QAction::triggered, m_manager, slot);
        };
        step(KxDefs::Act_MoveMonthViewToPrevious, &KxCalendarManager::moveMonthViewToPrevious);
        step(KxDefs::Act_MoveMonthViewToNext, &KxCalendarManager::moveMonthViewToNext);
        step(KxDefs::Act_MoveMonthViewToStart, &KxCalendarManager::jumpToStartOfMonthView);
        step(KxDefs::Act_MoveMonthViewToEnd, &KxCalendarManager::jumpToEndOfMonthView);
        m_manager->setMenuActions(&m_actions);
        m_menuHandler.setMenuActions(&m_actions);

        QQmlContext *context = engine->rootContext();
        publishCalendar(context);
        KxTest::publish(context, QStringLiteral("menuHandler"), &m_menuHandler);
        KxTest::publish(context, QStringLiteral("fixture"), this);
    }

    ~Fixture() override { m_manager->setMenuActions(nullptr); }

    // Opens another schedule file into the controller as "Open..." does: one
    // with a single timed entry on Thursday 2024-05-23, and then the month
    // file again with its holidays.
    Q_INVOKABLE bool openOther()
    {
        const QString path = filePath(QStringLiteral("other.lvkep"));
        return KxTest::writeScheduleFile(
                   path, {{1, QStringLiteral("2024-05-23"), 1, QStringLiteral("theirs"), 540, 600, 1, QString()}})
               && m_manager->changeScheduleUrlForOpen(path);
    }
    Q_INVOKABLE bool openMonthAgain()
    {
        if (!m_manager->changeScheduleUrlForOpen(filePath(QString::fromLatin1(MonthFile))))
            return false;
        setHolidays();
        return true;
    }

    // What the controller recorded of the last activated item: its type,
    // date and object; empty without one.
    Q_INVOKABLE QVariantMap activatedItem() const { return m_manager->lastActivatedItemRecord(); }

    Q_INVOKABLE void forgetActivatedItem() { m_manager->onItemInactivated(); }

    // The date container's selection, oldest date first, and its focused
    // date, as "yyyy-MM-dd" texts.
    Q_INVOKABLE QStringList selectedDates() const
    {
        QStringList dates;
        const auto selected = m_manager->getDateInfoContainer(KxDefs::DIT_Date)->selectedDateInfoObjects();
        for (const KxDateInfo *slot : selected)
            dates.append(slot->date().toString(Qt::ISODate));
        dates.sort();
        return dates;
    }
    Q_INVOKABLE QString focusedDate() const
    {
        return m_manager->getDateInfoContainer(KxDefs::DIT_Date)->focusedDate().toString(Qt::ISODate);
    }

private:
    static constexpr char MonthFile[] = "month.lvkep";

    void setHolidays()
    {
        m_manager->getDateInfoContainer(KxDefs::DIT_Date)
            ->setHolidayNames({{QDate(2024, 5, 3), QStringLiteral("Constitution Day")},
                               {QDate(2024, 5, 4), QStringLiteral("Greenery Day")},
                               {m_today, QStringLiteral("Founding Day")}});
    }

    QMap<KxDefs::Actions, QAction *> m_actions;
    KxMenuHandler m_menuHandler;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) { new Fixture(engine); });

} // namespace

#include "MonthCalendarHook.moc"
