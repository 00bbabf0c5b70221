/*
 * Tests KxDateInfo, the slot of one date, which holds at most one all-day entry and a KxTimeModel
 * with the timed entries. The tests change a slot or its entries and watch the signals that come
 * out of the slot, often by count or exact order, because a signal too many or too early counts as
 * an error. Others cover copying, the way entries and model reach back to their slot, and the
 * deletion of removed entries. That deletion is left to the event loop, so the tests wait for it
 * with QTRY_VERIFY.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxClock.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

using namespace Qt::StringLiterals;

namespace {

// The weekday matters as well as the date: one test looks for "Wed" in the slot's title.
const QDate Wednesday(2024, 5, 15);

// Makes an entry of the URL type. It is only a template for addTimeInfo(); the tests fetch the
// slot's own entry from the model before they change it.
KxTimeInfo timed(double from, double to, const QString &name = QString())
{
    KxTimeInfo entry(Wednesday, from, to, KxDefs::TIT_Url, KxDefs::DIT_Date);
    entry.setName(name);
    return entry;
}

// Records the names of the slot's signals in the order they arrive.
class SignalLog : public QObject
{
public:
    // Connect the log after the set-up steps, or their signals end up in the list too.
    explicit SignalLog(KxDateInfo *slot)
    {
        // The outer lambda produces one handler per signal name. The handler takes no parameters,
        // so it fits signals with any arguments. It keeps only the pointer to the name, which is
        // fine for string literals.
        const auto log = [this](const char *name) { return [this, name] { names.append(QString::fromLatin1(name)); }; };
        connect(slot, &KxDateInfo::defaultTimeInfoChanged, this, log("defaultTimeInfoChanged"));
        connect(slot, &KxDateInfo::defaultTimeInfoEnabledChanged, this, log("defaultTimeInfoEnabledChanged"));
        connect(slot, &KxDateInfo::defaultTimeInfoUrlChanged, this, log("defaultTimeInfoUrlChanged"));
        connect(slot, &KxDateInfo::defaultTimeInfoSelectedChanged, this, log("defaultTimeInfoSelectedChanged"));
        // KxDateInfo raises this request from inside other changes, so its place in the list shows
        // which change caused it.
        connect(slot, &KxDateInfo::requestUpdateScheduleType, this, log("requestUpdateScheduleType"));
        connect(slot, &KxDateInfo::selectionsCleared, this, log("selectionsCleared"));
    }
    // In order of arrival, repeats included. Tests clear it between steps to look at one step
    // alone.
    QStringList names;
};

} // namespace

// Each test builds its own slots, so the fixed clock is the only state that could pass from one
// test to the next.
class TestKxDateInfo : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, also after a failed one, so a test may fix the clock without
    // restoring it.
    void cleanup();

    void blankStateAsksForScheduleTypeOnlyWhenItFlips();
    void allDayEntryLifecycle();
    void removedAllDayEntryIsCutOff();
    void allDayEntryFromQml();
    void isHoliday_data();
    void isHoliday();
    void clearSelections_data();
    void clearSelections();
    void copiesAreDeepAndStartOver();
    void scheduleTypeMatch_data();
    void scheduleTypeMatch();
    void entryModelSignalsCarryTheDate();
    void entryModelAndEntriesSeeTheirSlot();
    void removedEntriesOutliveTheirDelegates();
};

void TestKxDateInfo::cleanup()
{
    KxClock::setFixedDateTime({});
}

// A slot is blank when it has neither timed entries nor an all-day entry. The request is sent when
// that state flips, not with each added or removed entry.
void TestKxDateInfo::blankStateAsksForScheduleTypeOnlyWhenItFlips()
{
    KxDateInfo slot(Wednesday);
    QCOMPARE(slot.type(), KxDefs::DIT_Date);
    QCOMPARE(slot.scheduleType(), KxDefs::SCT_Unknown);
    QVERIFY(slot.isBlankSchedule());
    QSignalSpy requests(&slot, &KxDateInfo::requestUpdateScheduleType);

    // The first entry turns the blank slot into a filled one, which gives the first request. It
    // carries the slot itself as its argument.
    QVERIFY(slot.addTimeInfo(timed(60, 120)));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().first().value<KxDateInfo *>(), &slot);
    // The second timed entry and the all-day entry find the slot already filled, so the count
    // stays at 1.
    QVERIFY(slot.addTimeInfo(timed(180, 240)));
    slot.createDefaultTimeInfo(u"/all"_s, false);
    QCOMPARE(requests.count(), 1);

    slot.removeAllTimeInfo();
    QCOMPARE(requests.count(), 1); // the all-day entry keeps it filled
    // Takes away the last entry of either kind. The slot is blank again and sends its second
    // request.
    slot.removeDefaultTimeInfo();
    QCOMPARE(requests.count(), 2);
    QVERIFY(slot.isBlankSchedule());
}

void TestKxDateInfo::allDayEntryLifecycle()
{
    KxDateInfo slot(Wednesday);
    SignalLog log(&slot);
    // Created with a URL but not selected. The URL is part of the new entry from the start, so no
    // defaultTimeInfoUrlChanged is expected.
    KxTimeInfo *entry = slot.createDefaultTimeInfo(u"/folder"_s, false);
    // The schedule type is asked for while defaultTimeInfoChanged is delivered.
    QCOMPARE(log.names, QStringList({u"requestUpdateScheduleType"_s, u"defaultTimeInfoChanged"_s,
                                     u"defaultTimeInfoEnabledChanged"_s}));
    // The slot is the parent of the entry and so owns it.
    QCOMPARE(entry->parent(), &slot);
    QVERIFY(entry->isDefault());
    // An all-day entry has no times; both ends stay invalid.
    QVERIFY(!entry->from().isValid() && !entry->to().isValid());
    QCOMPARE(entry->date(), Wednesday);
    QVERIFY(slot.defaultTimeInfoEnabled());
    QCOMPARE(slot.defaultTimeInfoUrl(), u"/folder"_s);

    // Drops the signals of the creation, so the next list holds those of the removal only.
    log.names.clear();
    slot.removeDefaultTimeInfo();
    // The URL and the selection are reported first. The selection signal comes even though this
    // entry was not selected.
    QCOMPARE(log.names, QStringList({u"defaultTimeInfoUrlChanged"_s, u"defaultTimeInfoSelectedChanged"_s,
                                     u"requestUpdateScheduleType"_s, u"defaultTimeInfoChanged"_s,
                                     u"defaultTimeInfoEnabledChanged"_s}));
    // Without an entry the getters of the slot fall back to an empty URL and to not selected, so
    // callers need no check of their own.
    QVERIFY(!slot.defaultTimeInfo());
    QCOMPARE(slot.defaultTimeInfoUrl(), QString());
    QVERIFY(!slot.defaultTimeInfoSelected());
}

// The removed entry lives on for a while, and something may still write to it. The slot must no
// longer pass such changes on as its own.
void TestKxDateInfo::removedAllDayEntryIsCutOff()
{
    KxDateInfo slot(Wednesday);
    // A QPointer turns null when the object is deleted, which lets the test see both that the
    // entry is still alive and that it goes later.
    QPointer<KxTimeInfo> entry = slot.createDefaultTimeInfo(u"/a"_s, false);
    slot.removeDefaultTimeInfo();
    // The spies are created after the removal, because the removal itself sends both signals.
    QSignalSpy urls(&slot, &KxDateInfo::defaultTimeInfoUrlChanged);
    QSignalSpy selections(&slot, &KxDateInfo::defaultTimeInfoSelectedChanged);
    QVERIFY(entry); // deleted from the event loop, not at once
    entry->setUrl(u"/b"_s);
    entry->setSelected(true);
    QCOMPARE(urls.count(), 0);
    QCOMPARE(selections.count(), 0);
    // QTRY_VERIFY runs the event loop while it waits, and that is what lets the deferred deletion
    // happen.
    QTRY_VERIFY(!entry);
}

// Calls the method by name and without arguments, the way QML can. This checks that it is
// invokable and what its defaults are: an empty URL and a selected entry.
void TestKxDateInfo::allDayEntryFromQml()
{
    KxDateInfo slot(Wednesday);
    KxTimeInfo *entry = nullptr;
    QVERIFY(QMetaObject::invokeMethod(&slot, "createDefaultTimeInfo", Q_RETURN_ARG(KxTimeInfo *, entry)));
    QVERIFY(entry);
    QVERIFY(entry->selected());
    QCOMPARE(entry->url(), QString());
    QVERIFY(slot.defaultTimeInfoSelected());
}

// The two bool columns are the answers with and without counting Sundays. A Sunday without a name
// is a holiday only in the first sense; a named day is one in both.
void TestKxDateInfo::isHoliday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("holidayName");
    QTest::addColumn<bool>("withSundays");
    QTest::addColumn<bool>("withoutSundays");
    QTest::newRow("plain Sunday") << QDate(2024, 5, 19) << QString() << true << false;
    QTest::newRow("named Monday") << QDate(2024, 5, 20) << u"Holiday"_s << true << true;
    QTest::newRow("plain Monday") << QDate(2024, 5, 20) << QString() << false << false;
}

void TestKxDateInfo::isHoliday()
{
    QFETCH(QDate, date);
    QFETCH(QString, holidayName);
    KxDateInfo slot(date);
    slot.setHolidayName(holidayName);
    // Without an argument Sundays count as holidays.
    QTEST(slot.isHoliday(), "withSundays");
    QTEST(slot.isHoliday(false), "withoutSundays");
}

// The two flags name what to leave alone. With excludeTimeModel set and excludeDefault not set,
// the all-day entry loses its selection and the timed entry keeps it.
void TestKxDateInfo::clearSelections_data()
{
    QTest::addColumn<bool>("excludeTimeModel");
    QTest::addColumn<bool>("excludeDefault");
    QTest::addColumn<bool>("allDaySelected");
    QTest::addColumn<bool>("timedSelected");
    QTest::addColumn<int>("clearedSignals");
    QTest::newRow("everything") << false << false << false << false << 1;
    QTest::newRow("all-day only") << true << false << false << true << 1;
    QTest::newRow("timed only") << false << true << true << false << 1;
    // With both parts excluded nothing is cleared, so selectionsCleared must not be sent.
    QTest::newRow("nothing") << true << true << true << true << 0;
}

void TestKxDateInfo::clearSelections()
{
    QFETCH(bool, excludeTimeModel);
    QFETCH(bool, excludeDefault);
    KxDateInfo slot(Wednesday);
    // Both kinds of entry start out selected, so each flag has something to protect.
    slot.createDefaultTimeInfo(u"/all"_s, true);
    QVERIFY(slot.addTimeInfo(timed(60, 120)));
    slot.timeModel()->getTimeInfo(qsizetype(0))->setSelected(true);
    SignalLog log(&slot);

    slot.clearSelections(excludeTimeModel, excludeDefault);
    QTEST(slot.defaultTimeInfoSelected(), "allDaySelected");
    QTEST(slot.timeModel()->getTimeInfo(qsizetype(0))->selected(), "timedSelected");
    // Clearing both kinds at once is still reported by a single signal.
    QTEST(int(log.names.count(u"selectionsCleared"_s)), "clearedSignals");
}

// A copy takes over the content of a slot, meaning date, type, holiday name and entries. What
// belongs to its place in a view or a container starts afresh: parent, selection, focus, count and
// schedule type.
void TestKxDateInfo::copiesAreDeepAndStartOver()
{
    KxDateInfoContainer container(KxDefs::DIT_DayOfWeek);
    auto *source = new KxDateInfo(QDate(2006, 7, 10), &container);
    // The type and the values below differ from those of a new slot, so that a value that was
    // wrongly copied or wrongly reset shows up.
    source->setType(KxDefs::DIT_DayOfWeek);
    source->setHolidayName(u"name"_s);
    source->setSelected(true);
    source->setFocused(true);
    source->setCount(4);
    source->setScheduleType(KxDefs::SCT_DayOfWeek);
    source->createDefaultTimeInfo(u"/all"_s, true);
    QVERIFY(source->addTimeInfo(timed(60, 120, u"a"_s)));
    // Added second but starting earlier, at 0 instead of 60, so the model sorts it into row 0. The
    // checks below rely on that when they expect the name b there.
    QVERIFY(source->addTimeInfo(timed(0, 30, u"b"_s)));

    const KxDateInfo copy(*source);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.date(), source->date());
    QCOMPARE(copy.type(), KxDefs::DIT_DayOfWeek);
    QCOMPARE(copy.holidayName(), u"name"_s);
    QVERIFY(!copy.selected());
    QVERIFY(!copy.focused());
    QCOMPARE(copy.count(), 0);
    QCOMPARE(copy.scheduleType(), KxDefs::SCT_Unknown);
    // The copy has an all-day entry of its own; a shared one would belong to two slots.
    QVERIFY(copy.defaultTimeInfo() && copy.defaultTimeInfo() != source->defaultTimeInfo());
    QVERIFY(!copy.defaultTimeInfoSelected());
    QCOMPARE(copy.defaultTimeInfoUrl(), u"/all"_s);
    QCOMPARE(copy.timeModel()->timeList().size(), 2);
    for (qsizetype row = 0; row < 2; ++row) {
        const KxTimeInfo *mine = copy.timeModel()->getTimeInfo(row);
        const KxTimeInfo *theirs = source->timeModel()->getTimeInfo(row);
        QVERIFY(mine != theirs);
        // Equal in content though they are different objects, and the copy's entry refers to the
        // copy's model instead of the source's.
        QVERIFY(mine->isMatch(*theirs));
        QCOMPARE(mine->getModel(), copy.timeModel());
    }

    // Changing the source leaves the copy as it was.
    source->timeModel()->getTimeInfo(qsizetype(0))->setName(u"changed"_s);
    // Covers the all-day entry, as the line before covers a timed one: if any entry were shared,
    // the change would show in the copy.
    source->setDefaultTimeInfoUrl(u"/other"_s);
    QCOMPARE(copy.timeModel()->getTimeInfo(qsizetype(0))->name(), u"b"_s);
    QCOMPARE(copy.defaultTimeInfoUrl(), u"/all"_s);

    // Assignment into a slot of a container keeps that slot's parent.
    auto *target = new KxDateInfo(QDate(2006, 7, 11), &container);
    *target = copy;
    QCOMPARE(target->parent(), &container);
    QCOMPARE(target->date(), QDate(2006, 7, 10));
    QCOMPARE(target->timeModel()->timeList().size(), 2);
}

// A slot matches when its schedule type is the one of its own kind. A date governed by its
// weekday's schedule does not match, and neither does a blank slot.
void TestKxDateInfo::scheduleTypeMatch_data()
{
    QTest::addColumn<KxDefs::DateInfoTypes>("kind");
    QTest::addColumn<KxDefs::ScheduleTypes>("scheduleType");
    QTest::addColumn<bool>("match");
    QTest::newRow("date") << KxDefs::DIT_Date << KxDefs::SCT_Date << true;
    QTest::newRow("weekday") << KxDefs::DIT_DayOfWeek << KxDefs::SCT_DayOfWeek << true;
    QTest::newRow("holiday") << KxDefs::DIT_Holiday << KxDefs::SCT_Holiday << true;
    QTest::newRow("default") << KxDefs::DIT_Default << KxDefs::SCT_Default << true;
    QTest::newRow("user defined") << KxDefs::DIT_UserDefined << KxDefs::SCT_UserDefined << true;
    QTest::newRow("both unknown") << KxDefs::DIT_Unknown << KxDefs::SCT_Unknown << true;
    QTest::newRow("date governed by weekday") << KxDefs::DIT_Date << KxDefs::SCT_DayOfWeek << false;
    QTest::newRow("blank default") << KxDefs::DIT_Default << KxDefs::SCT_Blank << false;
}

void TestKxDateInfo::scheduleTypeMatch()
{
    QFETCH(KxDefs::DateInfoTypes, kind);
    QFETCH(KxDefs::ScheduleTypes, scheduleType);
    KxDateInfo slot(Wednesday);
    slot.setType(kind);
    QSignalSpy changes(&slot, &KxDateInfo::scheduleTypeChanged);
    slot.setScheduleType(scheduleType);
    // Sets the same value again, which must not send another signal.
    slot.setScheduleType(scheduleType);
    // A new slot already has SCT_Unknown, so setting that value is no change and sends nothing;
    // the other types are reported once.
    QCOMPARE(changes.count(), scheduleType == KxDefs::SCT_Unknown ? 0 : 1);
    QTEST(slot.isDateScheduleTypeMatch(), "match");
}

// The model's signals know no date. The slot passes them on with its own date, or with itself, so
// a receiver that listens to many slots can tell them apart.
void TestKxDateInfo::entryModelSignalsCarryTheDate()
{
    KxDateInfo slot(Wednesday);
    QSignalSpy counts(&slot, &KxDateInfo::timeInfoCountChanged);
    QSignalSpy urls(&slot, &KxDateInfo::urlsCountChanged);
    QSignalSpy actions(&slot, &KxDateInfo::actionsCountChanged);
    QSignalSpy selections(&slot, &KxDateInfo::timeInfoSelectionCountChanged);
    QSignalSpy focusRequests(&slot, &KxDateInfo::requestFocusDate);
    QSignalSpy data(&slot, &KxDateInfo::dateInfoDataChanged);

    QVERIFY(slot.addTimeInfo(timed(60, 120)));
    // Start and end are the same for this trigger entry. It counts as an action and not as a URL,
    // so the totals are two entries, one URL and one action.
    KxTimeInfo trigger(Wednesday, 300.0, 300.0, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
    QVERIFY(slot.addTimeInfo(trigger));
    // Row 1 is the trigger, because its start of 300 sorts it after the entry that starts at 60.
    slot.timeModel()->getTimeInfo(qsizetype(1))->setSelected(true);
    slot.timeModel()->focusDate();
    slot.timeModel()->setData(slot.timeModel()->index(0), u"n"_s, KxTimeModel::NameRole);

    // Only the last emission is compared; it has to hold the final count.
    QCOMPARE(counts.last(), QVariantList({Wednesday, qsizetype(2)}));
    QCOMPARE(urls.last(), QVariantList({Wednesday, qsizetype(1)}));
    QCOMPARE(actions.last(), QVariantList({Wednesday, qsizetype(1)}));
    QCOMPARE(selections.last().at(0).value<KxDateInfo *>(), &slot);
    QCOMPARE(selections.last().at(1).value<qsizetype>(), qsizetype(1));
    QCOMPARE(focusRequests.count(), 1);
    QCOMPARE(focusRequests.first().first().toDate(), Wednesday);
    QVERIFY(data.count() >= 1);
    QCOMPARE(slot.timeInfoSelectionCount(), 1);
    QCOMPARE(slot.scheduleCount(), 2);
}

// Follows the links from the model and the entries back to the slot and its container. The answers
// must come from the slot as it is now and not from values kept at creation.
void TestKxDateInfo::entryModelAndEntriesSeeTheirSlot()
{
    KxDateInfoContainer container(KxDefs::DIT_Date);
    // Set explicitly so that the weekday reads "Wed" whatever the locale of the machine.
    container.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto *slot = new KxDateInfo(Wednesday, &container);
    KxTimeModel *model = slot->timeModel();
    QCOMPARE(model->dateInfo(), slot);
    QCOMPARE(model->date(), Wednesday);
    QCOMPARE(model->dateType(), KxDefs::DIT_Date);
    // This container has no manager and is not part of a calendar, so the links upwards are null
    // and the index is -1.
    QCOMPARE(model->manager(), nullptr);
    QCOMPARE(slot->getModelIndex(), -1);
    QCOMPARE(slot->getCalendarModel(), nullptr);

    KxTimeInfo *allDay = slot->createDefaultTimeInfo(u"/a"_s, false);
    QCOMPARE(model->defaultTimeInfo(), allDay);
    QVERIFY(slot->addTimeInfo(timed(60, 120)));
    const KxTimeInfo *entry = model->getTimeInfo(qsizetype(0));
    // New entries take the slot's date and kind, whatever they carried.
    QCOMPARE(entry->date(), Wednesday);
    const QString title = slot->yearMonthDayWeekShortName();
    QVERIFY(title.contains(u"2024"_s));
    QVERIFY(title.contains(u"Wed"_s));
    // Timed and all-day entries give the same title as their slot.
    QCOMPARE(entry->yearMonthDayWeekShortName(), title);
    QCOMPARE(allDay->yearMonthDayWeekShortName(), title);
    // An invalid date gives an empty title instead of a made-up one.
    QCOMPARE(slot->getYearMonthDayWeekShortName(QDate()), QString());

    QCOMPARE(model->data(model->index(0), KxTimeModel::DateFocusedRole), QVariant(false));
    // The focus belongs to the slot, yet each row of the model reports it through DateFocusedRole.
    slot->setFocused(true);
    QCOMPARE(model->data(model->index(0), KxTimeModel::DateFocusedRole), QVariant(true));

    KxClock::setFixedDateTime(QDateTime(Wednesday, QTime(12, 0)));
    QVERIFY(slot->isToday());
    // Midnight is the edge: at 00:00 on the 16th the slot of the 15th is no longer today.
    KxClock::setFixedDateTime(QDateTime(Wednesday.addDays(1), QTime(0, 0)));
    QVERIFY(!slot->isToday());
}

// Removing entries empties the model at once but deletes the entries later. The delegates that
// show them must be gone first, because their bindings still read from the entry.
void TestKxDateInfo::removedEntriesOutliveTheirDelegates()
{
    KxDateInfo slot(Wednesday);
    QVERIFY(slot.addTimeInfo(timed(60, 120, u"first"_s)));
    QVERIFY(slot.addTimeInfo(timed(180, 240, u"second"_s)));

    // One delegate per entry, bound to the entry's name as the views bind.
    QQmlEngine engine;
    // An Instantiator makes one object per model row without any visual items, so the test needs
    // no window. The required property timeInfo is filled from the model role of that name.
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        Instantiator {
            delegate: QtObject {
                required property QtObject timeInfo
                property string label: timeInfo.name
            }
        })", QUrl());
    // Declared after the engine and therefore destroyed before it, as objects made by an engine
    // should be.
    const std::unique_ptr<QObject> delegates(component.createWithInitialProperties(
        {{u"model"_s, QVariant::fromValue(slot.timeModel())}}));
    QVERIFY2(delegates, qPrintable(component.errorString()));
    // The Instantiator has already built both delegates, so objectAt() below finds them.
    QCOMPARE(delegates->property("count").toInt(), 2);
    QList<QPointer<QObject>> items;
    for (int row = 0; row < 2; ++row) {
        QObject *item = nullptr;
        QMetaObject::invokeMethod(delegates.get(), "objectAt", Q_RETURN_ARG(QObject *, item), Q_ARG(int, row));
        QVERIFY(item);
        QCOMPARE(item->property("label").toString(), row == 0 ? u"first"_s : u"second"_s);
        // Held by QPointer, so that a deleted delegate can be recognised later.
        items.append(item);
    }

    QList<QPointer<KxTimeInfo>> entries;
    // Gets one number per deleted entry: how many delegates were still alive at that moment.
    QList<int> delegatesLeftAtDeletion;
    for (KxTimeInfo *entry : slot.timeModel()->timeList()) {
        entries.append(entry);
        // The handler refers to local variables, so both entries have to be deleted before this
        // function returns; the wait at the end sees to that.
        connect(entry, &QObject::destroyed, this, [&items, &delegatesLeftAtDeletion] {
            delegatesLeftAtDeletion.append(int(std::count_if(items.cbegin(), items.cend(),
                                                             [](const QPointer<QObject> &item) { return !item.isNull(); })));
        });
    }

    // An entry deleted under a live delegate would leave its binding reading
    // a null object.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // From here on any warning fails the test, including the one QML prints when a binding reads a
    // property of null.
    slot.removeAllTimeInfo();
    QCOMPARE(slot.timeInfoCount(), 0);
    QCOMPARE(delegates->property("count").toInt(), 0);
    // Both entries still exist right after the removal, although the model and the Instantiator
    // are already empty.
    QVERIFY(entries.at(0) && entries.at(1));
    QTRY_VERIFY(!entries.at(0) && !entries.at(1));
    // Two deletions, each at a time when no delegate was left.
    QCOMPARE(delegatesLeftAtDeletion, QList<int>({0, 0}));
}

// QML objects without visual items need no GUI application, so a QCoreApplication is enough here
// too.
QTEST_GUILESS_MAIN(TestKxDateInfo)
#include "tst_kxdateinfo.moc"
