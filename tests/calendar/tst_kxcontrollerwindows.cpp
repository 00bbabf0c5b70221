/*
 * Opens the find and checker windows through a real controller and checks when they appear, where
 * they are placed and when they are freed. Windows are held by QPointer, so one that the program
 * deletes reads as null instead of dangling. newMainWindow enters each main window in
 * m_mainWindows; cleanup closes the floating windows found through that list, then deletes the
 * main windows and last the directory of their schedule paths. Whatever happens from the event
 * loop is waited for with QTRY macros.
 */
#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxFloatingWindow.h"
#include "KxSearcher.h"

using namespace Qt::StringLiterals;
using QuilvaneControl::KxFloatingWindow;

namespace {

// A main window as the controller sees one: its parent, a QMainWindow that
// announces with closed() that it has accepted its close.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(const QString &schedulePath, const QRect &geometry)
    {
        // The manager is a child of the window and goes with it, unless a test deletes it first.
        manager = new KxCalendarManager(nullptr, schedulePath, this);
        setGeometry(geometry);
        show();
    }

    KxCalendarManager *manager = nullptr;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QMainWindow::closeEvent(event);
        // Closing does not delete the main window here, so its manager can still be asked about
        // its windows afterwards.
        emit closed();
    }
};

enum Kind { Find, Checker };

// The result is null before the window is first made and again once it has been closed and freed.
KxFloatingWindow *windowOf(const KxCalendarManager *manager, Kind kind)
{
    return kind == Find ? manager->findWindow() : manager->checkerWindow();
}

// The find window exists when this returns, the checker only after a delay, so code that handles
// both kinds has to wait.
void open(KxCalendarManager *manager, Kind kind)
{
    if (kind == Find)
        manager->openFindDialog();
    else
        manager->openScheduleChecker();
}

} // namespace

// The find and checker windows of one main window: made on first use, slid
// back to the middle of the main window on the next, closed and freed with
// the main window.
class TestKxControllerWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensOnceAndSlidesToTheMiddle_data();
    void opensOnceAndSlidesToTheMiddle();
    void openingWaitsAMoment_data();
    void openingWaitsAMoment();
    void searcherOutlivesItsWindow();
    void closingTheMainWindowClosesOnlyItsOwn();
    void deletingTheControllerFreesOpenWindows();

private:
    MainWindow *newMainWindow(const QString &name, const QRect &geometry);
    // Closes every floating window left open and waits until it is gone.
    void closeFloatingWindows();

    // Made anew for each test, so no schedule file carries over.
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<QPointer<MainWindow>> m_mainWindows;
};

void TestKxControllerWindows::init()
{
    KxTest::freshSettings(Qt::Sunday);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestKxControllerWindows::cleanup()
{
    // This comes first because the floating windows are found through the managers, which are
    // deleted with the main windows.
    closeFloatingWindows();
    qDeleteAll(m_mainWindows);
    m_mainWindows.clear();
    KxTest::dropConnections();
    m_dir.reset();
}

MainWindow *TestKxControllerWindows::newMainWindow(const QString &name, const QRect &geometry)
{
    auto *window = new MainWindow(m_dir->filePath(name), geometry);
    m_mainWindows.append(window);
    return window;
}

void TestKxControllerWindows::closeFloatingWindows()
{
    QList<QPointer<KxFloatingWindow>> open;
    for (const auto &main : std::as_const(m_mainWindows)) {
        // A test may have deleted the manager and set the pointer to null.
        if (!main || !main->manager)
            continue;
        for (Kind kind : {Find, Checker}) {
            if (KxFloatingWindow *window = windowOf(main->manager, kind)) {
                // A closed window is freed from the event loop, not within close(), so the pointer
                // can still be stored here and is waited for below.
                window->close();
                open.append(window);
            }
        }
    }
    for (auto &window : open)
        QTRY_VERIFY(window.isNull());
}

void TestKxControllerWindows::opensOnceAndSlidesToTheMiddle_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("contextName");

    QTest::newRow("find") << Find << u"Search Current View"_s << QSize(480, 352) << u"searcher"_s;
    QTest::newRow("checker") << Checker << u"Check Stored Schedule"_s << QSize(480, 420) << u"kxcmgr"_s;
}

void TestKxControllerWindows::opensOnceAndSlidesToTheMiddle()
{
    QFETCH(Kind, kind);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QString, contextName);

    // The odd width and height leave a remainder when the window is centred, so the rounding is
    // tested as well.
    MainWindow *main = newMainWindow(u"a.lvkep"_s, QRect(100, 120, 1001, 801));
    KxCalendarManager *manager = main->manager;
    open(manager, kind);
    QTRY_VERIFY(windowOf(manager, kind));
    QPointer<KxFloatingWindow> window = windowOf(manager, kind);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->title(), title);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), QSize(240, 240));
    // Without a parent the object tree does not free this window; the controller has to.
    QCOMPARE(window->parent(), nullptr);
    QObject *published = window->rootContext()->contextProperty(contextName).value<QObject *>();
    QVERIFY(published);
    // The cast gives both branches one pointer type. The find window is given the searcher, the
    // checker the manager itself.
    QCOMPARE(published, kind == Find ? static_cast<QObject *>(manager->searcher()) : manager);

    // A second request moves the open window, in whole pixels truncated
    // towards the top left, and makes no other.
    window->setPosition(3, 5);
    QTRY_COMPARE(window->position(), QPoint(3, 5));
    open(manager, kind);
    // Read back from the window, since the platform may not have given it the rectangle asked for.
    const QRect mainRect = main->geometry();
    // For a main window at (100, 120) of 1001 by 801 the find window goes to x = 100 + 521 / 2 =
    // 360 and y = 120 + 449 / 2 = 344.
    const QPoint middle(mainRect.x() + (mainRect.width() - size.width()) / 2,
                        mainRect.y() + (mainRect.height() - size.height()) / 2);
    QTRY_COMPARE(window->position(), middle);
    QCOMPARE(windowOf(manager, kind), window.data());
    // Counting among all windows of the application also finds a second window that the manager
    // does not report.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                           [](QWindow *w) { return qobject_cast<KxFloatingWindow *>(w) != nullptr; }),
             1);
}

void TestKxControllerWindows::openingWaitsAMoment_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("openScheduleChecker") << u"openScheduleChecker"_s << Checker;
    QTest::newRow("test") << u"test"_s << Checker;
    QTest::newRow("find action") << u"Act_Find"_s << Find;
}

// The checker, and the find window from the menu, open a moment after the
// request, once the menu has closed.
void TestKxControllerWindows::openingWaitsAMoment()
{
    QFETCH(QString, request);
    QFETCH(Kind, kind);

    KxCalendarManager *manager = newMainWindow(u"a.lvkep"_s, QRect(0, 0, 800, 600))->manager;
    QAction find;
    QMap<KxDefs::Actions, QAction *> actions{{KxDefs::Act_Find, &find}};
    manager->setMenuActions(&actions);

    QElapsedTimer clock;
    // Started before the request, so the measured time covers the whole delay.
    clock.start();
    if (request == u"Act_Find"_s)
        find.trigger();
    else
        QVERIFY(QMetaObject::invokeMethod(manager, request.toLatin1().constData()));
    // No event has been handled since the request, so a window here would have been opened
    // directly.
    QVERIFY(!windowOf(manager, kind));
    QTRY_VERIFY(windowOf(manager, kind));
    // Only a lower bound is checked, as a slow machine may take any time longer.
    QVERIFY(clock.elapsed() >= 195);
    closeFloatingWindows();
    // The action and the map are local, but the manager lives until cleanup, so it must let go of
    // them here.
    manager->setMenuActions(nullptr);
}

void TestKxControllerWindows::searcherOutlivesItsWindow()
{
    KxCalendarManager *manager = newMainWindow(u"a.lvkep"_s, QRect(0, 0, 800, 600))->manager;
    manager->openFindDialog();
    QPointer<KxFloatingWindow> first = manager->findWindow();
    QPointer<KxSearcher> searcher = manager->searcher();
    QVERIFY(first && searcher);
    QCOMPARE(searcher->manager(), manager);

    first->close();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(manager->findWindow(), nullptr);

    manager->openFindDialog();
    QVERIFY(manager->findWindow());
    // The searcher belongs to the manager and not to the window: the second window is given the
    // same object.
    QCOMPARE(manager->searcher(), searcher.data());
    QCOMPARE(manager->findWindow()->rootContext()->contextProperty(u"searcher"_s).value<QObject *>(),
             searcher.data());
}

void TestKxControllerWindows::closingTheMainWindowClosesOnlyItsOwn()
{
    MainWindow *first = newMainWindow(u"a.lvkep"_s, QRect(0, 0, 800, 600));
    MainWindow *second = newMainWindow(u"b.lvkep"_s, QRect(200, 200, 800, 600));
    QList<QPointer<KxFloatingWindow>> firstWindows, secondWindows;
    for (MainWindow *main : {first, second}) {
        main->manager->openFindDialog();
        main->manager->openScheduleChecker();
        // Both windows must exist before they are stored below; a null pointer would meet the
        // later isNull check without proving anything.
        QTRY_VERIFY(main->manager->checkerWindow());
    }
    for (Kind kind : {Find, Checker}) {
        firstWindows.append(windowOf(first->manager, kind));
        secondWindows.append(windowOf(second->manager, kind));
    }

    QVERIFY(first->close());
    for (const auto &window : std::as_const(firstWindows))
        QTRY_VERIFY(window.isNull());
    // The manager has to forget the freed windows too, or the next request would use a dead one.
    QCOMPARE(first->manager->findWindow(), nullptr);
    QCOMPARE(first->manager->checkerWindow(), nullptr);
    for (const auto &window : std::as_const(secondWindows)) {
        QVERIFY(window);
        QVERIFY(window->isVisible());
    }
}

void TestKxControllerWindows::deletingTheControllerFreesOpenWindows()
{
    MainWindow *main = newMainWindow(u"a.lvkep"_s, QRect(0, 0, 800, 600));
    main->manager->openFindDialog();
    main->manager->openScheduleChecker();
    QTRY_VERIFY(main->manager->checkerWindow());
    QPointer<KxFloatingWindow> find = main->manager->findWindow();
    QPointer<KxFloatingWindow> checker = main->manager->checkerWindow();

    // A plain delete with no event loop after it: both windows must be gone when it returns, hence
    // QVERIFY without waiting.
    delete main->manager;
    // cleanup looks at this pointer when it searches for open windows.
    main->manager = nullptr;
    QVERIFY(find.isNull());
    QVERIFY(checker.isNull());
}

QTEST_MAIN(TestKxControllerWindows)
#include "tst_kxcontrollerwindows.moc"
