/*
 * Puts three fixed entries into an editor window, opens the find and check windows together and
 * drives their pages by key press, property and invoked method. Each test slot starts from fresh
 * settings with the clock pinned to the entries' own date, and reaches the pages through the
 * manager's two windows, which openBoth() must have shown first. One slot checks what the pages
 * answer; the other goes through similar steps to take pictures.
 */
#include <QDir>
#include <QQuickItem>
#include <QTest>
#include <QTranslator>

#include "EditTestSupport.h"
#include "KxFloatingWindow.h"
#include "KxSearcher.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using QuilvaneControl::KxFloatingWindow;

namespace {

const QDate Today(2024, 5, 15);

QList<KxTest::ScheduleRow> rows()
{
    // Start and end count minutes of the day: 540 to 600 is 9:00 to 10:00, and the last row starts
    // and ends at 1320, which is 22:00. The all-day row has -1 for both.
    return {
        {1, u"2024-05-15"_s, 1, QString(), -1, -1, 1, u"/media/signage/day"_s},
        {2, u"2024-05-15"_s, 1, u"Morning loop"_s, 540, 600, 1, u"/media/signage/morning"_s},
        {3, u"2024-05-15"_s, 1, u"Shut down"_s, 1320, 1320, 2, QString(),
         u"{\"executableInfo\":[{\"type\":1,\"name\":\"Shut Down\",\"path\":\"\",\"arguments\":\"\","
         "\"workingDirectory\":\"\",\"description\":\"\",\"innerFunction\":true,\"multiple\":false}]}"_s},
    };
}

QQuickItem *contentOf(KxFloatingWindow *window)
{
    // A null window and a content that is no QQuickItem both give null, so one check of the result
    // covers both.
    return window ? qobject_cast<QQuickItem *>(window->content()) : nullptr;
}

} // namespace

// The find and check pages in the floating windows the controller opens,
// on a real display: the pages load, F3 reaches the find page through its
// window, a check fills the grid. With KX_GALLERY_OUTPUT naming a folder,
// light, dark and Japanese pictures of both windows are left there.
class TestFindCheckerWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesInTheirWindows();
    void screenshots();

private:
    void openBoth(KxCalendarManager *manager);
    void closeBoth(KxCalendarManager *manager);
};

void TestFindCheckerWindows::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    KxConfig::instance()->setTheme(u"Light"_s, true);
}

void TestFindCheckerWindows::cleanup()
{
    // Qt Test calls this after a failed or skipped slot too, so the early returns of the check
    // macros do not bypass it.
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestFindCheckerWindows::openBoth(KxCalendarManager *manager)
{
    manager->openFindDialog();
    manager->openScheduleChecker();
    QTRY_VERIFY(manager->checkerWindow());
    QVERIFY(QTest::qWaitForWindowExposed(manager->findWindow()));
    QVERIFY(QTest::qWaitForWindowExposed(manager->checkerWindow()));
    QVERIFY(contentOf(manager->findWindow()));
    QVERIFY(contentOf(manager->checkerWindow()));
}

void TestFindCheckerWindows::closeBoth(KxCalendarManager *manager)
{
    manager->closeFindDialog();
    manager->closeScheduleChecker();
    QTRY_VERIFY(!manager->findWindow() && !manager->checkerWindow());
}

void TestFindCheckerWindows::pagesInTheirWindows()
{
    EditWindow window(rows());
    KxCalendarManager *manager = window.manager();
    openBoth(manager);

    KxFloatingWindow *find = manager->findWindow();
    QQuickItem *page = contentOf(find);
    QVERIFY(find->semiTransparentEnabled());
    QCOMPARE(page->width(), page->parentItem()->width()); // fills the frame's content area
    // Activation is only a request to the window system, so the key waits until the window is
    // active.
    find->requestActivate();
    QTRY_VERIFY(find->isActive());
    QTest::keyClick(find, Qt::Key_F3);
    auto *messageArea = page->findChild<QQuickItem *>(u"messageArea"_s);
    QVERIFY(messageArea);
    // The all-day row is the first hit. Its name is empty, so this text cannot come from the row's
    // name.
    QTRY_VERIFY(messageArea->property("message").toString().startsWith(u"All Day Schedule"_s));

    QQuickItem *checker = contentOf(manager->checkerWindow());
    const QObject *dateSelector = checker->findChild<QObject *>(u"dateSelector"_s);
    // The check must run on the pinned day, the only one with entries, so the page has to hold
    // that date first.
    QTRY_COMPARE(dateSelector->property("selectedDate").toDateTime().date(), Today);
    // The method is looked up by name at run time; a renamed one makes this return false.
    QVERIFY(QMetaObject::invokeMethod(checker, "checkSchedule"));
    QTRY_VERIFY(!checker->property("timeInfoModel").isNull());
    QCOMPARE(checker->property("timeInfoModel").toList().size(), 4); // the all-day entry at 12:00
    closeBoth(manager);
}

void TestFindCheckerWindows::screenshots()
{
    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (output.isEmpty())
        QSKIP("KX_GALLERY_OUTPUT names no folder");
    QDir().mkpath(output);

    // Each picture gets an EditWindow of its own, built after the theme and any translator are in
    // place and destroyed when the lambda returns.
    const auto shoot = [&](const QString &name, const QString &theme, const QLocale &locale) {
        KxConfig::instance()->setTheme(theme, true);
        EditWindow window(rows());
        KxCalendarManager *manager = window.manager();
        manager->setLocale(locale);
        manager->getCalendarModel()->setLocale(locale);
        openBoth(manager);
        KxSearcher *searcher = manager->searcher();
        searcher->setSearchTextEnabled(true);
        // With the all-day row left out, the letter occurs in both remaining names, "Morning loop"
        // and "Shut down".
        searcher->setTextForSearch(u"o"_s);
        searcher->setIncludeAllDaySchedule(false);
        searcher->findNext();
        QQuickItem *checker = contentOf(manager->checkerWindow());
        const QObject *dateSelector = checker->findChild<QObject *>(u"dateSelector"_s);
        QTRY_COMPARE(dateSelector->property("selectedDate").toDateTime().date(), Today);
        // 1320 / 60 = 22, the minute at which the third row starts, so the check is made at that
        // entry.
        checker->findChild<QObject *>(u"timeSelector"_s)->setProperty("timeMinutes", 1320);
        QVERIFY(QMetaObject::invokeMethod(checker, "checkSchedule"));
        QTest::qWait(1200); // the slides end before the pictures
        QVERIFY(manager->findWindow()->grabWindow().save(QDir(output).filePath(u"find-"_s + name + u".png"_s)));
        QVERIFY(manager->checkerWindow()->grabWindow().save(
            QDir(output).filePath(u"checker-"_s + name + u".png"_s)));
        closeBoth(manager);
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    shoot(u"light"_s, u"Light"_s, english);
    shoot(u"dark"_s, u"Dark"_s, english);

    QTranslator translator;
    QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
    // The translator and the default locale apply to the whole process, so both are set before
    // shoot() builds its windows.
    QCoreApplication::installTranslator(&translator);
    QLocale::setDefault(QLocale(u"ja_JP"_s));
    shoot(u"ja"_s, u"Light"_s, QLocale(u"ja_JP"_s));
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(TestFindCheckerWindows)
#include "tst_findcheckerwindows.moc"
