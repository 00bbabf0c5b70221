/*
 * Checks the position of each date cell in a vertical month list against week layouts computed by
 * a python3 process. One set-up pins today, builds a manager, a QML engine and a shown window, and
 * all seven data rows share them. Each row switches the manager's first day of the week if needed,
 * sends the model's months to Python, then scrolls to each month's page and compares its cells. A
 * row therefore starts from whatever first day the previous one left.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxQmlEngine.h"

using namespace Qt::StringLiterals;

namespace {

// Python's own calendar lays out each month: for every month, its weeks as
// lists of seven "yyyy-MM-dd" dates, the week beginning on `firstDay` (Qt
// numbering). An oracle that shares no code with the program.
QJsonArray pythonMonths(int firstDay, const QList<QDate> &months)
{
    QJsonArray wanted;
    for (const QDate &month : months)
        wanted.append(QJsonArray{month.year(), month.month()});
    // monthdatescalendar gives whole weeks, so days of the neighbouring months are included: with
    // Sunday first, May 2024 has five weeks, from 2024-04-28 to 2024-06-01.
    const QString script = uR"(import calendar, json, sys
first = int(sys.argv[1])
months = json.loads(sys.argv[2])
cal = calendar.Calendar(first)
print(json.dumps([[[day.isoformat() for day in week] for week in cal.monthdatescalendar(year, month)]
                  for year, month in months]))
)"_s;
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty()) {
        qWarning("python3 not found");
        return {};
    }
    QProcess process;
    // Python counts the days of the week from Monday = 0.
    process.start(python, {u"-c"_s, script, QString::number(firstDay - 1),
                           QString::fromUtf8(QJsonDocument(wanted).toJson(QJsonDocument::Compact))});
    // A failed start, a timeout and a non-zero exit all end in an empty array, which the caller's
    // size comparison turns into a test failure.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("python3 failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

QQuickItem *findItem(QObject *root, const QString &objectName)
{
    return root->findChild<QQuickItem *>(objectName);
}

} // namespace

// Where every date of the whole container lands in the month grids, for
// every first day of the week, against Python's calendar: the cell of a
// date stands in the column of its weekday as the user's week orders them
// and in the row of its week within the month.
class TestMonthCalendarPositions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cellsStandWherePythonPutsThem_data();
    void cellsStandWherePythonPutsThem();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<KxCalendarManager> m_manager;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_grid;
};

void TestMonthCalendarPositions::initTestCase()
{
    KxTest::freshSettings(Qt::Sunday);
    // The model's range depends on today, so the pin has to precede the manager for the first and
    // last months compared later to be fixed dates.
    KxTest::pinToday(QDate(2024, 5, 15));
    m_manager = std::make_unique<KxCalendarManager>(nullptr, m_dir.filePath(u"positions.lvkep"_s));
    m_manager->reset();
    QVERIFY(m_manager->monthModel()->rowCount() > 0);

    // Set only after the manager is ready, so warnings from the steps above don't count, while
    // those from loading the QML do.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    m_engine = std::make_unique<QQmlEngine>();
    KxQmlEngine::prepare(m_engine.get());
    QQmlContext *context = m_engine->rootContext();
    // The names must exist before the component is created, because its bindings look them up
    // then. The context doesn't own these objects.
    context->setContextProperty(u"kxcmgr"_s, m_manager.get());
    context->setContextProperty(u"kxcmonth"_s, m_manager->monthModel());
    context->setContextProperty(u"config"_s, KxConfig::instance());
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick\nimport Main\n"
                      "KxMonthCalendar2 { width: 280; height: 600; orientation: ListView.Vertical }",
                      QUrl(u"qrc:/positions.qml"_s));
    m_grid.reset(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(m_grid, qPrintable(component.errorString()));

    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(300, 620);
    // This sets the visual parent only; m_grid still owns the item and has to be destroyed before
    // the window.
    m_grid->setParentItem(m_window->contentItem());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestMonthCalendarPositions::cleanupTestCase()
{
    // Qt 6.4's scene graph frees the textures of removed items when it
    // renders the next frame; pages of rebuilt months go by deferred
    // deletion, which has to come before that frame.
    QSignalSpy frames(m_window.get(), &QQuickWindow::frameSwapped);
    m_grid.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_window->releaseResources();
    // A frame is drawn only on request, so each wait for frameSwapped needs its own update()
    // first.
    m_window->update();
    QVERIFY(frames.wait(60000));
    m_window->update();
    QVERIFY(frames.wait(60000));
    m_window.reset();
    // The engine's context holds plain pointers to the manager and its month model, so the engine
    // goes first.
    m_engine.reset();
    m_manager.reset();
    KxClock::setFixedDateTime({});
}

void TestMonthCalendarPositions::cellsStandWherePythonPutsThem_data()
{
    QTest::addColumn<int>("firstDay");
    const QStringList names = {u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s, u"Thursday"_s,
                               u"Friday"_s, u"Saturday"_s, u"Sunday"_s};
    for (int day = 1; day <= 7; ++day)
        QTest::newRow(qPrintable(names.at(day - 1))) << day;
}

void TestMonthCalendarPositions::cellsStandWherePythonPutsThem()
{
    QFETCH(int, firstDay);
    // Without a change there would be no signal and the wait would time out, as when the Sunday
    // row runs alone after the set-up.
    if (m_manager->firstDayOfWeek() != firstDay) {
        QSignalSpy applied(m_manager.get(), &KxCalendarManagerBase::firstDayOfWeekChanged);
        KxConfig::instance()->setFirstDayOfWeek(Qt::DayOfWeek(firstDay), false);
        // wait() counts only signals that arrive while it runs, so this relies on the change being
        // applied later, from the event loop.
        QVERIFY(applied.wait(5000));
    }

    KxCalendarMonthModel *months = m_manager->monthModel();
    QList<QDate> origins;
    for (int row = 0; row < months->rowCount(); ++row) {
        const QModelIndex index = months->index(row, 0);
        origins.append(QDate(months->data(index, 259).toInt(), months->data(index, 260).toInt(), 1));
    }
    // The container spans the grids of a year before today to a year after.
    QCOMPARE(origins.first(), QDate(2023, 5, 1));
    QCOMPARE(origins.last(), QDate(2025, 5, 1));
    const QJsonArray expected = pythonMonths(firstDay, origins);
    // Also makes indexing expected by row safe in the loop below.
    QCOMPARE(expected.size(), origins.size());

    auto *view = m_grid->property("view").value<QQuickItem *>();
    QVERIFY(view);
    for (int row = 0; row < origins.size(); ++row) {
        // A list view creates pages only around its visible part, so each month is scrolled into
        // view before its page is requested.
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1 /* Beginning */));
        QQuickItem *page = nullptr;
        // The comma expression asks for the page again on every retry, then tests it; the outer
        // parentheses keep the macro from splitting it into arguments.
        QTRY_VERIFY((QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, page),
                                               Q_ARG(int, row)),
                     page));
        QQuickItem *dates = findItem(page, u"datesArea"_s);
        QVERIFY(dates);
        const QJsonArray weeks = expected.at(row).toArray();
        // Maps a date to its column and week row. For May 2024, 2024-05-05 is at (0, 1) with
        // Sunday first, but at (6, 0) with Monday first.
        QMap<QString, QPoint> place;
        for (int week = 0; week < weeks.size(); ++week) {
            const QJsonArray days = weeks.at(week).toArray();
            for (int column = 0; column < days.size(); ++column)
                place.insert(days.at(column).toString(), QPoint(column, week));
        }
        const qreal cellWidth = dates->width() / 7;
        // A row is a seventh of the height however many weeks the month has, so a shorter month
        // leaves space below instead of stretching its cells.
        const qreal cellHeight = dates->height() / 7;
        QVERIFY(cellWidth > 0 && cellHeight > 0);
        const auto cellsOf = [dates] {
            QList<QQuickItem *> found;
            for (QQuickItem *child : dates->childItems()) {
                if (child->property("itemType").toString() == u"MonthCellItem"_s)
                    found.append(child);
            }
            return found;
        };
        int cells = 0;
        // The children are listed afresh on each retry, since the page may still be filling; five
        // weeks need 35 cells.
        QTRY_COMPARE(cellsOf().size(), weeks.size() * 7);
        for (QQuickItem *cell : cellsOf()) {
            const QString date = cell->property("dateProp").toDate().toString(Qt::ISODate);
            // Checked before the lookup, because value() would return (0, 0) for an unknown date
            // and so pass for the top left cell.
            QVERIFY2(place.contains(date), qPrintable(origins.at(row).toString() + u": "_s + date));
            const QPoint at = place.value(date);
            const QString where = origins.at(row).toString(u"yyyy-MM"_s) + u" "_s + date;
            // The tolerance absorbs floating-point rounding when the width doesn't divide evenly
            // by seven.
            QVERIFY2(qAbs(cell->x() - at.x() * cellWidth) < 0.01, qPrintable(where));
            QVERIFY2(qAbs(cell->y() - at.y() * cellHeight) < 0.01, qPrintable(where));
            ++cells;
        }
        QCOMPARE(cells, weeks.size() * 7);
    }
}

QTEST_MAIN(TestMonthCalendarPositions)
#include "tst_monthcalendarpositions.moc"
