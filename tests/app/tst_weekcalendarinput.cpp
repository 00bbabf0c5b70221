#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "CalendarTestSupport.h"
#include "KxScheduleFixture.h"
#include "KxUndo.h"
#include "WeekCalendarWindow.h"

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2024, 5, 15); // a Wednesday

// Real pointer and keyboard input through the X server, as a user gives
// it: xdotool commands, each argument list run as one xdotool call. The
// window goes on handling its events while the tool runs, as it would for
// a user.
bool xdotool(const QStringList &arguments)
{
    QProcess process;
    // The test itself may run with the sanitizer runtime preloaded; the
    // tool runs without it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"LD_PRELOAD"_s);
    process.setProcessEnvironment(environment);
    process.start(u"xdotool"_s, arguments);
    if (!process.waitForStarted(10000))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 10000)
        QTest::qWait(10);
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
        qWarning("xdotool %s: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 process.readAllStandardError().constData());
        return false;
    }
    return true;
}

QStringList moveTo(const QPoint &point)
{
    return {u"mousemove"_s, QString::number(point.x()), QString::number(point.y())};
}

QPoint screenPoint(QQuickItem *item, const QPointF &local)
{
    return item->mapToGlobal(local).toPoint();
}

// The entry block among an item's descendants (a day column makes its
// blocks inside a loader).
QQuickItem *findTimeItem(QQuickItem *item)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->property("itemType").toString() == u"TimeItem"_s)
            return child;
        if (QQuickItem *found = findTimeItem(child))
            return found;
    }
    return nullptr;
}

} // namespace

// The main view under real X input: clicks with buttons and modifiers on a
// day column, a double click, a drag that flicks the list past its last
// column, the horizontal wheel with horizontal flicking switched off and on,
// and an entry block dragged to a later time.
class TestWeekCalendarInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void clicks();
    void doubleClickShowsTheGoverningSlot();
    void dragPastTheEndComesBack();
    void horizontalWheelFollowsTheSetting();
    void entryDragMovesTheEntry();

private:
    void openWindow(const QString &path);
    QDate leftDate() const;
    QQuickItem *columnOf(const QDate &date) const;

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<KxTest::WeekCalendarWindow> m_window;
};

void TestWeekCalendarInput::initTestCase()
{
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        QFAIL("xdotool is missing: scripts/deps.sh installs it");
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_path = m_dir.filePath(u"input.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(
        m_path, {{1, u"2006-07-10"_s, 8, u"monday"_s, 540, 600, 1, QString()},
                 {2, u"2024-05-16"_s, 1, u"thursday"_s, 480, 540, 1, QString()}}));
}

void TestWeekCalendarInput::init()
{
    openWindow(m_path);
}

void TestWeekCalendarInput::openWindow(const QString &path)
{
    m_window.reset();
    m_window = std::make_unique<KxTest::WeekCalendarWindow>(path, QSize(1000, 640));
    QVERIFY(m_window->view());
    m_window->window()->setPosition(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_window->window()));
    m_window->window()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window->window()));
    QTRY_COMPARE(m_window->model()->focusedDate(), Today);
    QTRY_COMPARE(leftDate(), QDate(2024, 5, 12));
    // The view's own alignment, a moment after it was made.
    QTRY_VERIFY(!m_window->view()->findChild<QObject *>(u"delayTimer"_s)->property("running").toBool());
}

void TestWeekCalendarInput::cleanup()
{
    xdotool({u"keyup"_s, u"ctrl"_s, u"shift"_s});
    m_window.reset();
    KxTest::dropConnections();
}

void TestWeekCalendarInput::cleanupTestCase()
{
    KxClock::setFixedDateTime({});
}

QDate TestWeekCalendarInput::leftDate() const
{
    auto *list = m_window->find(u"listview"_s);
    int row = -1;
    QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row),
                              Q_ARG(qreal, list->property("contentX").toReal() + 1), Q_ARG(qreal, 100));
    return m_window->model()->getDate(row);
}

QQuickItem *TestWeekCalendarInput::columnOf(const QDate &date) const
{
    return m_window->columnOf(int(m_window->model()->indexOf(date)));
}

void TestWeekCalendarInput::clicks()
{
    KxCalendarModel *model = m_window->model();
    KxCalendarManager *manager = m_window->manager();
    const QDate thursday(2024, 5, 16);
    const QDate saturday(2024, 5, 18);
    QQuickItem *column = columnOf(thursday);
    QVERIFY(column);
    const QPoint point = screenPoint(column, QPointF(column->width() / 2, 400));

    // A plain click selects and focuses the date and records the column.
    QVERIFY(xdotool(moveTo(point) << u"click"_s << u"1"_s));
    QTRY_COMPARE(model->focusedDate(), thursday);
    QTRY_COMPARE(manager->lastActivatedItemRecord().value(u"type"_s).toString(), u"WeekCalendarItem"_s);
    QCOMPARE(manager->lastActivatedItemRecord().value(u"date"_s).toDate(), thursday);
    QCOMPARE(manager->lastActivatedItemRecord().value(u"minutesAtPressed"_s).toDouble(), 400.0 - 64);

    // Ctrl adds a date to the selection; Shift selects the range from the
    // focused date.
    QQuickItem *saturdayColumn = columnOf(saturday);
    QVERIFY(xdotool(moveTo(screenPoint(saturdayColumn, QPointF(20, 300)))
                    << u"keydown"_s << u"ctrl"_s << u"click"_s << u"1"_s << u"keyup"_s << u"ctrl"_s));
    QTRY_VERIFY(manager->getDateInfo(saturday, KxDefs::DIT_Date)->selected());
    QVERIFY(manager->getDateInfo(thursday, KxDefs::DIT_Date)->selected());
    QCOMPARE(model->focusedDate(), saturday);
    QVERIFY(xdotool(moveTo(point) << u"keydown"_s << u"shift"_s << u"click"_s << u"1"_s << u"keyup"_s
                                  << u"shift"_s));
    QTRY_VERIFY(manager->getDateInfo(QDate(2024, 5, 17), KxDefs::DIT_Date)->selected());
    QCOMPARE(model->focusedDate(), saturday);

    // The right button asks for the context menu; on a day outside the
    // selection it first selects and focuses that day alone, as the left
    // button does, so that the menu acts on the day pressed.
    manager->setContextMenuRequesting(false);
    QVERIFY(xdotool(moveTo(screenPoint(columnOf(Today), QPointF(20, 300))) << u"click"_s << u"3"_s));
    QTRY_VERIFY(manager->contextMenuRequesting());
    QCOMPARE(model->focusedDate(), Today);
    QVERIFY(manager->getDateInfo(Today, KxDefs::DIT_Date)->selected());
    QVERIFY(!manager->getDateInfo(saturday, KxDefs::DIT_Date)->selected());
}

void TestWeekCalendarInput::doubleClickShowsTheGoverningSlot()
{
    // Monday 2024-05-13 has no entries: the Monday slot governs it.
    QQuickItem *monday = columnOf(QDate(2024, 5, 13));
    QVERIFY(monday);
    QVERIFY(xdotool(moveTo(screenPoint(monday, QPointF(30, 500))) << u"click"_s << u"--repeat"_s << u"2"_s
                                                                   << u"--delay"_s << u"60"_s << u"1"_s));
    QTRY_COMPARE(m_window->model()->dateType(), KxDefs::DIT_DayOfWeek);
    QTRY_COMPARE(m_window->find(u"headerText"_s)->property("text").toString(), u"Day of Week"_s);
}

// A drag to the left at the end of the list carries it past its last column;
// the list comes back so that the last column ends at the right edge.
void TestWeekCalendarInput::dragPastTheEndComesBack()
{
    KxCalendarModel *model = m_window->model();
    m_window->manager()->jumpToEndOfMainView();
    const QDate last = model->getDate(model->rowCount() - 1);
    // The jump builds the columns at the far end first: beside a busy loop
    // on every core that took the sanitizer build longer than 15 s.
    QTRY_COMPARE_WITH_TIMEOUT(leftDate(), last.addDays(-6), 60000);
    auto *list = m_window->find(u"listview"_s);
    QTRY_VERIFY(list->property("interactive").toBool());

    const QPoint from = screenPoint(list, QPointF(list->width() - 60, 500));
    QStringList drag = moveTo(from) << u"mousedown"_s << u"1"_s;
    for (int step = 1; step <= 12; ++step)
        drag << u"mousemove"_s << QString::number(from.x() - step * 40) << QString::number(from.y()) << u"sleep"_s
             << u"0.02"_s;
    drag << u"mouseup"_s << u"1"_s;
    QVERIFY(xdotool(drag));
    QTRY_VERIFY_WITH_TIMEOUT(list->property("interactive").toBool() && !list->property("contentXChanging").toBool(),
                             5000);
    QTRY_COMPARE(leftDate(), last.addDays(-6));
    QQuickItem *lastColumn = columnOf(last);
    QVERIFY(lastColumn);
    QCOMPARE(qRound(lastColumn->x() + lastColumn->width() - list->width() - list->property("contentX").toReal()), 0);
}

// Buttons 6 and 7 of the X server are the horizontal wheel.
void TestWeekCalendarInput::horizontalWheelFollowsTheSetting()
{
    auto *list = m_window->find(u"listview"_s);
    const QPoint point = screenPoint(list, QPointF(list->width() / 2, 400));
    const QDate start = leftDate();

    // With flicking off the wheel moves nothing; the click after it shows
    // that the wheel's events have been handled.
    m_window->windowConfig()->setMainViewHorizontalFlickEnabled(false);
    const QDate clicked = start.addDays(2);
    QQuickItem *column = columnOf(clicked);
    QVERIFY(column);
    QVERIFY(xdotool(moveTo(point) << u"click"_s << u"--repeat"_s << u"6"_s << u"--delay"_s << u"30"_s << u"7"_s
                                  << u"sleep"_s << u"0.6"_s
                                  << u"mousemove"_s << QString::number(screenPoint(column, QPointF(10, 300)).x())
                                  << QString::number(screenPoint(column, QPointF(10, 300)).y()) << u"click"_s << u"1"_s));
    QTRY_COMPARE(m_window->model()->focusedDate(), clicked);
    QCOMPARE(leftDate(), start);

    m_window->windowConfig()->setMainViewHorizontalFlickEnabled(true);
    QVERIFY(xdotool(moveTo(point) << u"click"_s << u"--repeat"_s << u"6"_s << u"--delay"_s << u"30"_s << u"7"_s));
    QTRY_VERIFY(leftDate() > start);
}

// A drag as a hand makes it: pressed on the block of 10:00 to 11:00 of the
// focused date, held past the drag delay, moved down 30 pixels and let go.
// The entry keeps its length, the window shows it at its new place, one
// undo step is made and the saved file holds the new times.
void TestWeekCalendarInput::entryDragMovesTheEntry()
{
    const QString path = m_dir.filePath(u"drag.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(
        path, {{1, Today.toString(Qt::ISODate), 1, u"drag"_s, 600, 660, 1, u"/data/drag"_s}}));
    openWindow(path);
    if (QTest::currentTestFailed())
        return;
    // 10:00 a little below the pinned strips.
    constexpr int TenOClockInView = 64 + 600 - 120;
    QQuickItem *flickable = m_window->find(u"flickable"_s);
    flickable->setProperty("contentY", TenOClockInView);
    QQuickItem *column = columnOf(Today);
    QVERIFY(column);
    QPointer<QQuickItem> block;
    // Blocks are made between frames: complete once it spans its hour.
    QTRY_VERIFY((block = findTimeItem(column)) && block->isVisible() && block->height() == 60);
    KxTimeInfo *entry = m_window->manager()->getDateInfo(Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0));
    QVERIFY(entry);

    auto *mouseArea = block->findChild<QQuickItem *>(u"mouseArea"_s);
    QVERIFY(mouseArea);
    // The pointer comes to the block once the view holds still at 10:00,
    // from a pixel away: a move to where the pointer is already goes
    // nowhere.
    QTRY_VERIFY(flickable->property("contentY").toReal() == TenOClockInView
                && !flickable->property("moving").toBool());
    const QPoint start = screenPoint(block, QPointF(block->width() / 2, 30));
    QVERIFY(xdotool(moveTo(start + QPoint(0, 1))));
    QVERIFY(xdotool(moveTo(start)));
    QTRY_VERIFY2_WITH_TIMEOUT(mouseArea->property("containsMouse").toBool(),
                              qPrintable(u"the block does not show the pointer over it; the view is at %1"_s.arg(
                                  flickable->property("contentY").toReal())),
                              60000);
    QVERIFY(xdotool({u"mousedown"_s, u"1"_s}));
    QTRY_VERIFY(mouseArea->property("pressed").toBool());
    const qint64 pressedAt = qint64(mouseArea->property("pressedTime").toDouble());
    // A move within the drag delay (300 ms) leaves the entry where it is. A
    // loaded machine may hand the move over only after the delay, when it
    // rightly drags: what the move did is judged only when it was seen in
    // time. The drags below measure from the press either way.
    QVERIFY(xdotool(moveTo(start + QPoint(0, 5))));
    QTRY_COMPARE(mouseArea->property("mouseY").toReal(), 35.0);
    if (QDateTime::currentMSecsSinceEpoch() - pressedAt < 300)
        QCOMPARE(entry->fromTimeToMinutes(), 600.0);
    QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() - pressedAt > 350);
    for (int travel = 10; travel <= 30; travel += 10) {
        QVERIFY(xdotool(moveTo(start + QPoint(0, travel))));
        QTRY_COMPARE(entry->fromTimeToMinutes(), 600.0 + travel);
        QCOMPARE(entry->toTimeToMinutes(), 660.0 + travel);
    }
    QVERIFY(xdotool({u"mouseup"_s, u"1"_s}));
    QTRY_VERIFY(!mouseArea->property("pressed").toBool());
    QCOMPARE(m_window->manager()->undoStack()->count(), 1);
    QTRY_COMPARE(block->y(), 64.0 + 630);

    // On the screen: the vacated minutes show the day's ground again, the
    // block covers its new last minutes.
    m_window->renderFrame();
    const QImage shot = m_window->window()->grabWindow();
    if (const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT"); !output.isEmpty())
        shot.save(output + u"/entry-drag.png"_s);
    const auto pixelAt = [&](double minute) {
        return shot.pixelColor(column->mapToScene(QPointF(column->width() * 3 / 4, 64 + minute)).toPoint());
    };
    QCOMPARE(pixelAt(610), pixelAt(580));
    QVERIFY(pixelAt(685) != pixelAt(580));

    QVERIFY(m_window->manager()->saveAll());
    QCOMPARE(KxTest::sqlite3Lines(path, u"SELECT date, name, start_time, end_time, url FROM schedule_tbl"_s),
             QStringList{u"2024-05-15|drag|630.0|690.0|/data/drag"_s});
}

QTEST_MAIN(TestWeekCalendarInput)
#include "tst_weekcalendarinput.moc"
