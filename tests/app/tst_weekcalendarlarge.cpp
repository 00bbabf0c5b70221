#include <QQuickItem>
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

private:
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

void TestWeekCalendarLarge::columnsStayBoundedAcrossAllDays()
{
    KxTest::WeekCalendarWindow window(m_path, QSize(1000, 700));
    QVERIFY(window.view());
    QVERIFY(QTest::qWaitForWindowExposed(window.window()));
    KxCalendarModel *model = window.model();
    QTRY_COMPARE(model->focusedDate(), Today);
    // The view brings the list to the focused date a moment after it was
    // made; the walk below moves the list as a drag would, but by writing
    // its position, which does not overtake that move as a drag does.
    QTRY_VERIFY(!window.view()->findChild<QObject *>(u"delayTimer"_s)->property("running").toBool());
    QVERIFY(model->rowCount() > 700);
    auto *list = window.find(u"listview"_s);
    QVERIFY(list);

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
        QTRY_COMPARE(blocks->property("status").toInt(), 1); // Loader.Ready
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

QTEST_MAIN(TestWeekCalendarLarge)
#include "tst_weekcalendarlarge.moc"
