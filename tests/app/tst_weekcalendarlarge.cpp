#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "CalendarTestSupport.h"
#include "KxScheduleGenerator.h"
#include "WeekCalendarWindow.h"

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2024, 5, 15);

// Lays the list out at once instead of at the next frame.
void layOut(QQuickItem *list)
{
    QMetaObject::invokeMethod(list, "forceLayout");
}

} // namespace

// The main view on a busy window's schedule: two years of dates holding
// 20,000 entries. The list pools its columns: walking it across every day
// keeps the number of columns bounded, and what a column shows (selection,
// focus, entry selections) follows its row through every reuse.
class TestWeekCalendarLarge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void columnsStayBoundedAcrossAllDays();
    void columnsHandedOverWhileTheirBlocksAreMade();

private:
    // Shows the view at today's week and waits until it has settled there;
    // the list, or null when it never got there.
    static QQuickItem *openView(KxTest::WeekCalendarWindow &window);

    QTemporaryDir m_dir;
    QString m_path;
};

void TestWeekCalendarLarge::initTestCase()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_path = m_dir.filePath(u"large.lvkep"_s);
    QString error;
    QVERIFY2(KxBench::generateSchedule(m_path, Today.addYears(-1), Today.addYears(1), 20000, &error),
             qPrintable(error));
    KxTest::dropConnections();
}

void TestWeekCalendarLarge::cleanupTestCase()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

QQuickItem *TestWeekCalendarLarge::openView(KxTest::WeekCalendarWindow &window)
{
    if (!window.view() || !QTest::qWaitForWindowExposed(window.window()))
        return nullptr;
    KxCalendarModel *model = window.model();
    // The view brings the list to the focused date a moment after it was
    // made; the walks below move the list as a drag would, but by writing
    // its position, which does not overtake that move as a drag does.
    const auto settled = [&] {
        return model->focusedDate() == Today
               && !window.view()->findChild<QObject *>(u"delayTimer"_s)->property("running").toBool();
    };
    if (!QTest::qWaitFor(settled, 60000) || model->rowCount() <= 700)
        return nullptr;
    return window.find(u"listview"_s);
}

void TestWeekCalendarLarge::columnsStayBoundedAcrossAllDays()
{
    KxTest::WeekCalendarWindow window(m_path, QSize(1000, 700));
    QQuickItem *list = openView(window);
    QVERIFY(list);
    KxCalendarModel *model = window.model();

    // A focused date with a selected entry and a selected all-day entry, and
    // a second selected date.
    const QDate marked(2024, 5, 16);
    model->select(marked);
    model->focus(marked);
    model->selectRange(marked.addDays(1));
    KxDateInfo *slot = window.manager()->getDateInfo(marked, KxDefs::DIT_Date);
    QVERIFY(slot && slot->timeModel()->rowCount() > 2);
    QVERIFY(slot->createDefaultTimeInfo(u"/media/all-day"_s, false));
    slot->timeModel()->getTimeInfo(qsizetype(1))->setSelected(true);
    slot->setDefaultTimeInfoSelected(true);
    QTRY_VERIFY(window.columnOf(int(model->indexOf(marked))));
    // The focus asked the view to show the marked date, which it does at
    // the end of the current event: a walk begun before that is taken back.
    QCoreApplication::sendPostedEvents();

    // Across every day, one column at a time as a drag moves it, and back.
    const double columnWidth = window.columnOf(int(model->indexOf(marked)))->width();
    const int rows = model->rowCount();
    int mostLive = 0;
    int mostMade = 0;
    const auto walk = [&](int from, int to) {
        const int step = from < to ? 1 : -1;
        for (int row = from; row != to; row += step) {
            list->setProperty("contentX", row * columnWidth + list->property("originX").toDouble());
            layOut(list);
            mostLive = qMax(mostLive, int(window.liveColumns().size()));
            mostMade = qMax(mostMade, int(window.columns().size()));
        }
    };
    walk(int(model->indexOf(marked)), rows - 7);
    walk(rows - 7, 0);
    QTest::qWait(50);

    // Seven shown, and the list's cache on either side; the pool keeps a
    // few more for reuse.
    QVERIFY2(mostLive <= 16, qPrintable(QString::number(mostLive)));
    QVERIFY2(mostMade <= 24, qPrintable(QString::number(mostMade)));

    // Every column shows its own row's marks, however often it was reused.
    for (QQuickItem *column : window.liveColumns()) {
        const int row = column->property("index").toInt();
        const QDate date = model->getDate(row);
        const bool selected = date == marked || date == marked.addDays(1);
        QCOMPARE(column->property("selected").toBool(), selected);
        QCOMPARE(column->property("focused").toBool(), date == marked);
    }

    // Back at the marked date: nothing was lost on the way. The list keeps
    // its current column at the left edge and slides back to it once left
    // alone, so the walk ends with the controller's request to show the
    // date (which leaves its selections as they are).
    walk(0, int(model->indexOf(marked)) + 1);
    emit window.manager()->moveToDate(marked);
    const auto markedWeekShown = [&] {
        const int current = list->property("currentIndex").toInt();
        const int row = int(model->indexOf(marked));
        return current <= row && row < current + 7 && !list->property("moving").toBool()
               && window.columnOf(row);
    };
    QTRY_VERIFY(markedWeekShown());
    QVERIFY(slot->timeModel()->getTimeInfo(qsizetype(1))->selected());
    QVERIFY(slot->defaultTimeInfoSelected());
    QQuickItem *column = window.columnOf(int(model->indexOf(marked)));
    QTRY_COMPARE(column->findChild<QQuickItem *>(u"selectionOverlay"_s)->opacity(), 1.0);
    QTRY_COMPARE(column->findChild<QQuickItem *>(u"focusBand"_s)->opacity(), 1.0);
    QCOMPARE(column->property("defaultTimeInfo").value<QObject *>(), slot->defaultTimeInfo());

    // Each column holds the blocks of its own row, made anew after every
    // reuse; the marked entry's block shows it selected.
    for (QQuickItem *shown : window.liveColumns()) {
        const QDate date = model->getDate(shown->property("index").toInt());
        const auto *blocks = shown->findChild<QQuickItem *>(u"entryBlocks"_s);
        QVERIFY(blocks);
        // Loaded, and for this row; made in short slices between frames,
        // slow on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(blocks->property("status").toInt() == 1 && blocks->isVisible(), 30000);
        QList<QQuickItem *> entries;
        for (QQuickItem *child : blocks->childItems()) {
            if (child->property("itemType").toString() == u"TimeItem"_s)
                entries.append(child);
        }
        QCOMPARE(entries.size(), window.manager()->getDateInfo(date, KxDefs::DIT_Date)->timeModel()->rowCount());
        for (const QQuickItem *entry : std::as_const(entries)) {
            QCOMPARE(entry->property("dateProp").toDate(), date);
            if (date == marked)
                QCOMPARE(entry->property("isSelected").toBool(), entry->property("indexProp").toInt() == 1);
        }
    }
}

// The list hands columns to other rows while their entry blocks are still
// being made between frames. Each jump below is followed by a few steps of
// that making, a different number each time, so that columns are handed
// over at every stage of it; the walk never returns to the event loop, as a
// busy machine's frames may not. A jump itself makes no block, a column
// never holds the blocks of two days nor more blocks than its day has
// entries, the blocks it shows are its own row's, and once the list is left
// alone every column shows all of them.
void TestWeekCalendarLarge::columnsHandedOverWhileTheirBlocksAreMade()
{
    KxTest::WeekCalendarWindow window(m_path, QSize(1000, 700));
    QQuickItem *list = openView(window);
    QVERIFY(list);
    KxCalendarModel *model = window.model();
    QQmlIncubationController *incubation = window.engine()->incubationController();
    QVERIFY(incubation);
    const int today = int(model->indexOf(Today));
    QTRY_VERIFY(window.columnOf(today));
    const double columnWidth = window.columnOf(today)->width();

    const auto entriesOf = [&](QDate date) {
        const KxDateInfo *slot = window.manager()->getDateInfo(date, KxDefs::DIT_Date);
        return slot && slot->timeModel() ? int(slot->timeModel()->rowCount()) : -1;
    };
    const auto blocksOf = [](const QQuickItem *column) {
        QList<QQuickItem *> entries;
        if (const auto *blocks = column->findChild<QQuickItem *>(u"entryBlocks"_s)) {
            for (QQuickItem *child : blocks->childItems()) {
                if (child->property("itemType").toString() == u"TimeItem"_s)
                    entries.append(child);
            }
        }
        return entries;
    };
    const auto allBlocks = [&] {
        qsizetype count = 0;
        for (const QQuickItem *column : window.columns())
            count += blocksOf(column).size();
        return count;
    };

    const int rows = model->rowCount();
    for (int jump = 0; jump < 90; ++jump) {
        const qsizetype before = allBlocks();
        const int row = (today + 23 * jump) % (rows - 7);
        list->setProperty("contentX", row * columnWidth + list->property("originX").toDouble());
        layOut(list);
        QVERIFY2(allBlocks() <= before, qPrintable(u"jump %1: %2 blocks, %3 before"_s.arg(jump)
                                                       .arg(allBlocks()).arg(before)));
        // The columns begin to load their rows' blocks once the move's event
        // is over; the steps make some of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        for (int step = 0; step < jump % 11; ++step)
            incubation->incubateFor(0);

        for (const QQuickItem *column : window.liveColumns()) {
            // A block still being made has no date yet.
            QSet<QDate> days;
            qsizetype made = 0;
            for (const QQuickItem *entry : blocksOf(column)) {
                const QDate day = entry->property("dateProp").toDate();
                if (day.isValid()) {
                    days.insert(day);
                    ++made;
                }
            }
            if (days.isEmpty())
                continue;
            QCOMPARE(days.size(), 1);
            const QDate day = *days.cbegin();
            QVERIFY2(made <= entriesOf(day), qPrintable(u"%1: %2 blocks"_s.arg(day.toString(Qt::ISODate)).arg(made)));
            if (column->findChild<QQuickItem *>(u"entryBlocks"_s)->isVisible())
                QCOMPARE(day, model->getDate(column->property("index").toInt()));
        }
    }

    // The list slides back to its current column once left alone, and hands
    // columns over on the way: the columns are read afresh each time.
    const auto allShown = [&] {
        if (list->property("moving").toBool())
            return false;
        for (const QQuickItem *column : window.liveColumns()) {
            const QDate date = model->getDate(column->property("index").toInt());
            const auto *blocks = column->findChild<QQuickItem *>(u"entryBlocks"_s);
            if (blocks->property("status").toInt() != 1 || !blocks->isVisible()) // Loader.Ready, for this row
                return false;
            const QList<QQuickItem *> entries = blocksOf(column);
            if (entries.size() != entriesOf(date))
                return false;
            for (const QQuickItem *entry : entries) {
                if (entry->property("dateProp").toDate() != date)
                    return false;
            }
        }
        return true;
    };
    // The blocks are made in short slices between frames: slow on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(allShown(), 30000);
}

QTEST_MAIN(TestWeekCalendarLarge)
#include "tst_weekcalendarlarge.moc"
