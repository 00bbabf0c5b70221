/*
 * Runs the holiday editor's facade, for the most part behind a real settings window, against
 * holiday files in a temporary folder and a loopback web server. openEditPage() opens a window,
 * clicks its way to the Edit Holiday page and hands back window, page and facade; a null facade
 * means that this failed. FacadeLog then records the facade's signals in order, while the sqlite3
 * helper looks at the stored rows from outside. Imports and copies end asynchronously, so tests
 * wait for a result and then let deferred deletions run. Locale, server answers and files are set
 * anew before each test.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <functional>

#include "HolidayImportTestSupport.h"
#include "HolidayTestSupport.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxHolidayConfig.h"
#include "KxHolidayCountryListModel.h"
#include "KxHolidayLanguageListModel.h"
#include "KxHolidayListModel.h"
#include "KxHolidayLocaleListModel.h"
#include "KxHolidayManager.h"
#include "SettingsWindow.h"

using namespace HolidayTest;
using namespace Qt::StringLiterals;
using KxHoliday::Manager;
using YelkScheduler::SettingsWindow;

namespace {

// The loopback server answers at these two paths, and initTestCase() points the web sources of
// Japan and the United States at them.
const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
const QByteArray UnitedStatesPath = "/policy-data-oversight/pay-leave/federal-holidays/holidays.ics";
// The number of holidays in the fixture syukujitsu.csv. It has to change together with that file.
constexpr int JapanRows = 1067;
// The federal calendar names one date twice: 256 events, 255 holidays.
constexpr int UnitedStatesDates = 255;

// A fixture that cannot be opened reads as empty, and importsReportInOrder() answers empty web
// content with a 404. A download failing there unexpectedly may thus mean a missing fixture.
QByteArray fixture(const QString &name)
{
    QFile file(KxTest::fixturePath(u"holidays/"_s + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads with the sqlite3 helper and not through the program. Output that is no number becomes 0,
// so a missing table looks like an empty one; tests that care check the file separately.
int rowCount(const QString &territoryCode, const QString &languageCode)
{
    return KxTest::sqlite3(holidayFile(territoryCode), u"SELECT COUNT(*) FROM holidays_%1_tbl;"_s.arg(languageCode))
        .trimmed()
        .toInt();
}

// Gives an empty text when no holiday is stored on that date.
QString titleOn(const QString &territoryCode, const QString &languageCode, const QString &date)
{
    return KxTest::sqlite3(holidayFile(territoryCode),
                           u"SELECT title FROM holidays_%1_tbl WHERE date='%2';"_s.arg(languageCode, date))
        .trimmed();
}

// Searches depth first through the visual children, starting with the item itself, and returns the
// first match. It finds hidden items as well. A null parent gives null, so lookups can be nested
// without a check in between.
QQuickItem *findItem(QQuickItem *parent, const QString &objectName)
{
    if (!parent)
        return nullptr;
    if (parent->objectName() == objectName)
        return parent;
    // Kept in a local list: childItems() returns a copy, and the loop then runs over one fixed set
    // of children.
    const QList<QQuickItem *> children = parent->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// The facade's reports in the order they came, with the holiday list's
// reloads among them: {"started", "completed 3", "reload", "finished"}.
class FacadeLog
{
public:
    // The connections have m_context as their receiver, so they end with the log even if the
    // facade lives on; otherwise the lambdas would write to a log that is gone. The log should be
    // created once the page has settled, or the reloads made while opening it would be among the
    // entries.
    explicit FacadeLog(Manager *manager)
    {
        QObject::connect(manager, &Manager::importingHolidaysStarted, &m_context, [this] { m_entries << u"started"_s; });
        QObject::connect(manager, &Manager::importingHolidaysErrorOccurred, &m_context, [this](const QString &text) {
            m_entries << u"error"_s;
            m_messages << text;
        });
        // The count becomes part of the entry, so one comparison of the list checks both the order
        // and the numbers.
        QObject::connect(manager, &Manager::importingHolidaysCompleted, &m_context,
                         [this](qsizetype count) { m_entries << u"completed %1"_s.arg(count); });
        QObject::connect(manager, &Manager::importingHolidaysFinished, &m_context, [this] { m_entries << u"finished"_s; });
        QObject::connect(manager, &Manager::hideModalSpinnerRequested, &m_context, [this] { m_entries << u"hide"_s; });
        QObject::connect(manager, &Manager::copyHolidaysCompleted, &m_context, [this](qint64 source, qint64 copied) {
            m_entries << u"copied %1 %2"_s.arg(source).arg(copied);
        });
        QObject::connect(manager, &Manager::copyHolidaysErrorOccurred, &m_context, [this](const QString &text) {
            m_entries << u"copy error"_s;
            m_messages << text;
        });
        // A reset of the list model is what counts as a reload. Imports into a table that is not
        // shown are recognised by its absence.
        QObject::connect(manager->holidays(), &QAbstractItemModel::modelReset, &m_context,
                         [this] { m_entries << u"reload"_s; });
    }

    QStringList entries() const { return m_entries; }
    // Gives the first message, or an empty text if no error came.
    QString message() const { return m_messages.value(0); }
    bool has(const QString &entry) const { return m_entries.contains(entry); }

private:
    QObject m_context;
    QStringList m_entries;
    QStringList m_messages;
};

// Counts the language changes the application announces: each installed
// catalogue makes one.
class LanguageChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application sees the events of all objects in its thread. Counting only
        // those addressed to the application itself leaves out the copies that windows and items
        // receive.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Presses and releases that reach a window, with their positions.
class ClickRecorder : public QObject
{
public:
    // Each entry reads like "press 10,10 left", with the position relative to the window.
    QStringList clicks;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            clicks << u"%1 %2,%3 %4"_s.arg(event->type() == QEvent::MouseButtonPress ? u"press"_s : u"release"_s)
                          .arg(mouse->position().x())
                          .arg(mouse->position().y())
                          .arg(mouse->button() == Qt::LeftButton ? u"left"_s : u"other"_s);
        }
        // The base class returns false, so the event is recorded and still goes on to the window.
        return QObject::eventFilter(watched, event);
    }
};


// Whether `item` is something a user reads or presses: a text, a picture,
// a control.
bool isShownPart(const QQuickItem *item)
{
    // The classes are named as text because they belong to Qt Quick's private headers. inherits()
    // also accepts types derived from them, which includes the types that QML files define on top.
    for (const char *type : {"QQuickText", "QQuickTextInput", "QQuickTextEdit", "QQuickImage", "QQuickShaderEffect",
                             "QQuickAbstractButton", "QQuickComboBox"}) {
        if (item->inherits(type))
            return true;
    }
    return false;
}

// Makes one line of a failure report, such as: fromFile "From a file" at 200,40 120x24. An item
// without an object name appears under its class name.
QString describeItem(const QQuickItem *item, const QRectF &rect)
{
    QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                : item->objectName();
    const QString text = item->property("text").toString();
    // Cut to 40 characters so that a long paragraph does not swamp the report.
    if (!text.isEmpty())
        name += u" \""_s + text.left(40) + u'"';
    return u"%1 at %2,%3 %4x%5"_s.arg(name).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The texts, pictures and controls below `item` that do not show whole:
// outside `bounds` (the page, right of the categories; the window for the
// rest), cut by an ancestor that clips, or elided. What is folded away
// whole (a collapsed area) is left out, and so are the holiday list's rows,
// which scroll by design; inside a scroll view only the width counts.
void collectClipped(QQuickItem *item, QQuickItem *page, QRectF bounds, QRectF clip, bool scrolls, QStringList *out)
{
    // Ends the whole branch, not just this item: the children of a hidden item are not shown
    // either, and those of a fully transparent one are not seen.
    if (!item->isVisible() || item->opacity() <= 0 || item->inherits("QQuickListView"))
        return;
    // All rectangles are compared in scene coordinates, since positions relative to different
    // parents cannot be compared.
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // From this item downwards its own rectangle replaces the window as the limit, so a text that
    // runs over into the categories is caught although it is still inside the window.
    if (item == page)
        bounds = rect;
    const auto within = [scrolls](const QRectF &inner, const QRectF &outer) {
        // Layouts give fractional positions. An edge at 680.4 against a limit of 680 passes, one
        // at 680.6 does not.
        constexpr qreal slack = 0.5;
        return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack
               && (scrolls || (inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack));
    };
    // A part without size, or wholly outside the clip, is not being shown at all and so cannot be
    // cut. What remains is at least partly visible and has to be visible whole.
    if (isShownPart(item) && rect.width() > 0 && rect.height() > 0 && clip.intersects(rect)) {
        if (!within(rect, bounds) || !within(rect, clip) || item->property("truncated").toBool())
            out->append(describeItem(item, rect));
    }
    // Comes after the item's own check, because clipping cuts an item's children and not the item
    // itself. Nested clips can only shrink the area further.
    if (item->clip())
        clip = clip.intersected(rect);
    // Once set it holds for everything below: content inside a scroll view may be taller than the
    // view but not wider.
    scrolls = scrolls || item->inherits("QQuickFlickable");
    const QList<QQuickItem *> children = item->childItems();
    // The limits are passed by value, so what one child narrows does not affect its siblings.
    for (QQuickItem *child : children)
        collectClipped(child, page, bounds, clip, scrolls, out);
}

} // namespace

// The holiday editor's facade behind a real settings window, over holiday
// files in a data folder of the test's own; web imports come from a
// loopback server.
class TestHolidayManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catalogueLoadedOncePerLocale();
    void publishesItsModelsOnce();
    void startupImportOfTheDefaultTerritory_data();
    void startupImportOfTheDefaultTerritory();
    void importsReportInOrder_data();
    void importsReportInOrder();
    void webImportOfOtherPairsIsSilent();
    void closingTheWindowMidImportLeavesTheFileWhole();
    void copiesReport_data();
    void copiesReport();
    void copiesNeverRunTogether();
    void titleIsWrittenByItsDate_data();
    void titleIsWrittenByItsDate();
    void yearAndDayNames_data();
    void yearAndDayNames();
    void textsAndModelsForThePages();
    void syntheticClickReachesTheView();
    void pagesCreateNoFileWithoutATerritory();
    void regionNoteOnThePages();
    void pagesFitTheWindow_data();
    void pagesFitTheWindow();
    void screenshots();

private:
    struct Page
    {
        // The pointers turn null when their objects are deleted. Tests can therefore ask after
        // closing a window whether its facade has really gone, without touching freed memory.
        QPointer<SettingsWindow> window;
        QPointer<QQuickItem> page;
        QPointer<Manager> manager;
    };
    // A settings window showing the Edit Holiday page, settled.
    Page openEditPage();
    void showCategory(SettingsWindow *window, int index);
    void closeAndWait(SettingsWindow *window);
    // Lets the deferred deletions of ended imports (importer, thread,
    // runner) run.
    static void settle() { QTest::qWait(200); }

    QTemporaryDir m_dataHome;
    QTemporaryDir m_tempDir;
    // One server serves the whole run and its list of requests keeps growing, so tests note the
    // length first and look only at what was added.
    LoopbackHttpServer m_server;
};

void TestHolidayManager::initTestCase()
{
    QVERIFY(m_dataHome.isValid());
    QVERIFY(m_tempDir.isValid());
    // The program's own font (KxStartup::applyApplicationFont), which the
    // controls take when the first QML engine starts: its 9 points come out
    // as 12.5 pixels, drawn at 13, on the 100-dpi screens of Xvfb and of
    // many desktops, while Qt Test computes fonts at 96 dpi.
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
    useDataHome(m_dataHome);
    // Downloads go to a folder of the test's own, where their temporary
    // files can be watched.
    qputenv("TMPDIR", m_tempDir.path().toLocal8Bit());
    QVERIFY(m_server.isListening());
    // The sources are redirected before the first window opens, since a page may start an import
    // by itself. The server has to be listening by then, as its address is part of the URL.
    KxHoliday::Config::instance()->setWebSourceUrl(QLocale::Japan, m_server.url(JapanPath));
    KxHoliday::Config::instance()->setWebSourceUrl(QLocale::UnitedStates, m_server.url(UnitedStatesPath));
    QVERIFY(KxConfig::instance()->read());
    // Fixes today as 2025-03-01 for the whole run, so results that depend on the current day stay
    // the same.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
}

void TestHolidayManager::init()
{
    // Some tests change the default locale, so it is set back here each time. It decides which
    // territory's file a page opens first.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    clearHolidayDir();
    // The default locale's territory has its file: no import of its own.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    // Set again for each test because some replace an answer with a failure or hold it back.
    m_server.answer(JapanPath, {200, "text/csv", fixture(u"syukujitsu.csv"_s), false});
    m_server.answer(UnitedStatesPath, {200, "text/calendar", fixture(u"opm-federal-holidays.ics"_s), false});
}

void TestHolidayManager::cleanup()
{
    // Closing one window takes the windows of its pop-ups along.
    QList<QPointer<SettingsWindow>> open;
    // The windows are collected before any is closed. Closing one can delete others, and the
    // guarded pointers let the second loop pass over those.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (auto *settings = qobject_cast<SettingsWindow *>(window))
            open.append(settings);
    }
    for (const QPointer<SettingsWindow> &window : open) {
        if (window)
            closeAndWait(window);
    }
    // An import may still be waiting for an answer that its test held back. Letting it go allows
    // the import to end before the next test clears the folder.
    m_server.releaseHeld();
    settle();
}

// Each step depends on the one before: the window must be exposed to take clicks, the category
// must be shown before its page exists, and the page carries the facade. An early return leaves
// the facade null, so callers check page.manager first.
TestHolidayManager::Page TestHolidayManager::openEditPage()
{
    Page result;
    auto *window = new SettingsWindow();
    // The window deletes itself once it is closed; nothing else here owns it.
    window->setDeleteOnClosed(true);
    result.window = window;
    if (!QTest::qWaitForWindowExposed(window))
        return result;
    showCategory(window, 1);
    QQuickItem *stack = findItem(window->rootObject(), u"stack"_s);
    if (!stack)
        return result;
    // The stack view keeps the visible page in this property. It has to be read after
    // showCategory(), which waits for the change of pages to end.
    result.page = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
    if (result.page)
        result.manager = qvariant_cast<Manager *>(result.page->property("manager"));
    // The territory box moves to the default locale's territory 100 ms
    // after the page comes, and the list follows.
    if (result.page) {
        auto *timer = result.page->findChild<QObject *>(u"defaultTerritoryTimer"_s);
        // Without this wait the delayed move would replace a territory that a test has already
        // chosen. If the timer is missing or does not stop, the facade is set to null and the test
        // ends at its first check.
        if (!timer || !QTest::qWaitFor([timer] { return !timer->property("running").toBool(); }))
            result.manager = nullptr;
    }
    return result;
}

void TestHolidayManager::showCategory(SettingsWindow *window, int index)
{
    QQuickItem *row = nullptr;
    // The row may not exist yet right after the window opens, so it is looked up again until it
    // does. A failure here leaves only this function; the calling test goes on with its next line.
    QTRY_VERIFY((row = findItem(window->rootObject(), u"categoryRow%1"_s.arg(index))));
    // The centre is computed in scene coordinates, which are also the window's, so the click lands
    // on the row wherever the layout has put it.
    const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QQuickItem *stack = findItem(window->rootObject(), u"stack"_s);
    // The index alone is not enough: it changes when the transition starts, while the stack stays
    // busy until the new page is in place.
    QTRY_VERIFY(stack && stack->property("currentItemIndex").toInt() == index
                && !stack->property("busy").toBool());
}

void TestHolidayManager::closeAndWait(SettingsWindow *window)
{
    // Watches for the deletion itself. The window goes some time after close() returns, so the
    // event loop has to run until the pointer is null.
    QPointer<SettingsWindow> guard(window);
    // Repeated here for windows that were not opened by openEditPage(); without it the wait below
    // would run into its timeout.
    window->setDeleteOnClosed(true);
    window->close();
    QTRY_VERIFY(guard.isNull());
}

// Every page of a window shares the one facade, and its five models stay
// the objects it published first.
void TestHolidayManager::publishesItsModelsOnce()
{
    const Page first = openEditPage();
    QVERIFY(first.manager);
    QCOMPARE(first.manager->view(), first.window.data());
    QQmlContext *root = first.window->rootContext();
    // Looks a model up by its published name in the window's root context. Each page sees the
    // names there, which is why they must not be replaced when a second page comes.
    const auto published = [root](const char *name) {
        return qvariant_cast<QObject *>(root->contextProperty(QString::fromLatin1(name)));
    };
    QCOMPARE(published("countries"), first.manager->countries());
    QCOMPARE(published("languages"), first.manager->languages());
    QCOMPARE(published("holidays"), first.manager->holidays());
    QCOMPARE(published("holidayCountries"), first.manager->holidayCountries());
    // This one is not a separate object: it is the language model inside the list of countries
    // that have holidays.
    QCOMPARE(published("countryLanguages"), first.manager->holidayCountries()->languageModel());
    QCOMPARE(first.manager->countries()->type(), KxHoliday::LocaleListModel::Countries);
    QCOMPARE(first.manager->languages()->type(), KxHoliday::LocaleListModel::Languages);
    QVERIFY(first.manager->holidays()->matchesLocale(QLocale::Japanese, QLocale::Japan));
    // QML may delete an object without a parent that C++ hands to it unless the ownership is set.
    // Marking it as owned by C++ keeps the garbage collector away from the facade.
    QCOMPARE(QQmlEngine::objectOwnership(first.manager), QQmlEngine::CppOwnership);
    // The system locale of the run (LC_ALL), named from the translatable tables.
    QCOMPARE(first.manager->systemRegionLanguageName(), u"United States / English"_s);
    QCOMPARE(first.manager->defaultRegionLanguageName(), u"Japan / Japanese"_s);

    // Leaving the category and coming back makes a new page object, and the checks below need
    // exactly that: a different page with the same facade and the same models.
    showCategory(first.window, 0);
    showCategory(first.window, 1);
    QQuickItem *stack = findItem(first.window->rootObject(), u"stack"_s);
    auto *secondPage = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
    QVERIFY(secondPage && secondPage != first.page);
    QCOMPARE(qvariant_cast<Manager *>(secondPage->property("manager")), first.manager.data());
    QCOMPARE(published("holidays"), first.manager->holidays());
    QCOMPARE(published("holidayCountries"), first.manager->holidayCountries());

    // The facade goes with its window.
    closeAndWait(first.window);
    QTRY_VERIFY(first.manager.isNull());
}

void TestHolidayManager::startupImportOfTheDefaultTerritory_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("territoryCode");
    QTest::addColumn<QString>("languageCode");
    // An empty path means that no request may be made at all.
    QTest::addColumn<QByteArray>("requestedPath");
    QTest::addColumn<int>("rows");

    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << u"US"_s << u"en"_s
                           << UnitedStatesPath << UnitedStatesDates;
    QTest::newRow("fr_FR: no web source") << QLocale(QLocale::French, QLocale::France) << u"FR"_s << u"fr"_s
                                          << QByteArray() << 0;
}

// The first page of a window finds no file for the default locale's
// territory: the file is made with the locale's language, and the
// territories with a web source fetch their holidays without overwriting.
void TestHolidayManager::startupImportOfTheDefaultTerritory()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, territoryCode);
    QFETCH(QString, languageCode);
    QFETCH(QByteArray, requestedPath);
    QFETCH(int, rows);

    // Must come before the window opens, because the first page decides by the default locale.
    // init() made a file for Japan only, so neither of these territories has one yet.
    QLocale::setDefault(locale);
    const qsizetype requestsBefore = m_server.requests().size();
    const Page page = openEditPage();
    QVERIFY(page.manager);
    // The file has to exist as soon as the page has settled. Its rows come later, when the
    // download is done.
    QVERIFY(QFile::exists(holidayFile(territoryCode)));
    QTRY_COMPARE_WITH_TIMEOUT(rowCount(territoryCode, languageCode), rows, 20000);
    const QList<HttpRequest> requests = m_server.requests().mid(requestsBefore);
    if (requestedPath.isEmpty()) {
        // Nothing signals that a request was not made, so the test gives one some time to appear.
        QTest::qWait(200);
        QVERIFY(requests.isEmpty());
    } else {
        // Exactly one request: the import must neither run twice nor fetch the other territory's
        // holidays too.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, requestedPath);
    }
}

void TestHolidayManager::importsReportInOrder_data()
{
    QTest::addColumn<bool>("fromWeb");
    QTest::addColumn<QString>("territoryCode");
    QTest::addColumn<QString>("languageCode");
    // Empty content makes the source fail: a web source then answers 404, and for a file import no
    // file is written.
    QTest::addColumn<QByteArray>("content"); // the answer of the web source or the file's bytes
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");

    // Three plain lines of date and name, so the import should report 3.
    const QByteArray csv = "2025-01-01,New Year\r\n2025-02-11,Foundation Day\r\n2025-04-29,Showa Day\r\n";
    // The list shows Japan in Japanese: only imports into that table reload it.
    QTest::newRow("web, shown table") << true << u"JP"_s << u"ja"_s << fixture(u"syukujitsu.csv"_s)
                                      << QStringList{u"started"_s, u"completed %1"_s.arg(JapanRows), u"reload"_s,
                                                     u"finished"_s}
                                      << QString();
    // The same import into a table that the list does not show ends without a reload, which would
    // only disturb the visible rows.
    QTest::newRow("web, another table") << true << u"US"_s << u"en"_s << fixture(u"opm-federal-holidays.ics"_s)
                                        << QStringList{u"started"_s, u"completed %1"_s.arg(UnitedStatesDates),
                                                       u"finished"_s}
                                        << QString();
    // Qt reports a 404 answer as error 203, content not found. The sequence still ends with
    // "finished", so whoever waits for the end is released after a failure too.
    QTest::newRow("web, download fails") << true << u"JP"_s << u"ja"_s << QByteArray()
                                         << QStringList{u"started"_s, u"error"_s, u"finished"_s}
                                         << u"Network error occurred. (code: 203)"_s;
    QTest::newRow("file, shown table") << false << u"JP"_s << u"ja"_s << csv
                                       << QStringList{u"started"_s, u"completed 3"_s, u"reload"_s, u"finished"_s}
                                       << QString();
    QTest::newRow("file, another table") << false << u"US"_s << u"en"_s << fixture(u"opm-federal-holidays.ics"_s)
                                         << QStringList{u"started"_s, u"completed %1"_s.arg(UnitedStatesDates),
                                                        u"finished"_s}
                                         << QString();
    // A file is examined before the import begins, so these two failures come without "started". A
    // listener must not count on having seen it.
    QTest::newRow("file, missing") << false << u"JP"_s << u"ja"_s << QByteArray()
                                   << QStringList{u"error"_s, u"finished"_s}
                                   << u"The file you specified does not exist."_s;
    QTest::newRow("file, no known format") << false << u"JP"_s << u"ja"_s << QByteArray("just some words\n")
                                           << QStringList{u"error"_s, u"finished"_s}
                                           << u"Unable to detect the file format."_s;
}

void TestHolidayManager::importsReportInOrder()
{
    QFETCH(bool, fromWeb);
    QFETCH(QString, territoryCode);
    QFETCH(QString, languageCode);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);

    const Page page = openEditPage();
    QVERIFY(page.manager);
    FacadeLog log(page.manager);
    if (fromWeb) {
        // The new answer replaces the one from init() at the same path.
        const QByteArray path = territoryCode == u"JP"_s ? JapanPath : UnitedStatesPath;
        m_server.answer(path, content.isEmpty() ? HttpAnswer{404, "text/html", "<html>gone</html>", false}
                                                : HttpAnswer{200, "text/plain", content, false});
        page.manager->importHolidaysFromWeb(territoryCode, languageCode);
    } else {
        const QString path = m_tempDir.filePath(u"import.txt"_s);
        // Removes the file of the previous data row, without which the "missing" case would find
        // one.
        QFile::remove(path);
        if (!content.isEmpty()) {
            // The file object ends with this block, which flushes and closes it before the import
            // reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        page.manager->importHolidaysFromFile(territoryCode, languageCode, path);
    }
    QTRY_VERIFY_WITH_TIMEOUT(log.has(u"finished"_s), 20000);
    // Waits a little beyond "finished", so that a late or repeated report would still reach the
    // log and fail the comparison.
    settle();
    QCOMPARE(log.entries(), expected);
    // Only the beginning is compared, as details may follow. An empty expectation matches
    // anything; whether an error came is already settled by the entries.
    QVERIFY2(log.message().startsWith(message), qPrintable(log.message()));
    if (log.has(u"reload"_s))
        QCOMPARE(page.manager->holidays()->length(), qlonglong(rowCount(territoryCode, languageCode)));
}

// Only Japan in Japanese and the United States in English have a web
// source; any other pair starts nothing and reports nothing.
void TestHolidayManager::webImportOfOtherPairsIsSilent()
{
    const Page page = openEditPage();
    QVERIFY(page.manager);
    FacadeLog log(page.manager);
    const qsizetype requestsBefore = m_server.requests().size();
    // The first two pairs have the right territory but the wrong language, the third has no source
    // at all. The last argument takes both values, so the silence does not depend on it.
    page.manager->importHolidaysFromWeb(u"JP"_s, u"en"_s, false);
    page.manager->importHolidaysFromWeb(u"US"_s, u"ja"_s, true);
    page.manager->importHolidaysFromWeb(u"DE"_s, u"de"_s, false);
    QTest::qWait(300);
    QVERIFY(log.entries().isEmpty());
    QCOMPARE(m_server.requests().size(), requestsBefore);
}

// Closing the settings window takes its facade away, never the thread of a
// running import: the import runs to its end and stores everything in one
// piece.
void TestHolidayManager::closingTheWindowMidImportLeavesTheFileWhole()
{
    // The last value holds the answer back until releaseHeld(), which keeps the download open for
    // as long as the test needs.
    m_server.answer(JapanPath, {200, "text/csv", fixture(u"syukujitsu.csv"_s), false, true});
    Page page = openEditPage();
    QVERIFY(page.manager);
    const qsizetype requestsBefore = m_server.requests().size();
    page.manager->importHolidaysFromWeb(u"JP"_s, u"ja"_s, false);
    // The request must have reached the server before the window closes, or the import might not
    // have begun and the test would show nothing.
    QTRY_COMPARE(m_server.requests().size(), requestsBefore + 1);

    closeAndWait(page.window);
    // The facade is already gone while the download still waits, so the import cannot rely on it
    // for the rest of its work.
    QVERIFY(page.manager.isNull());

    m_server.releaseHeld();
    // The table was empty, so all 1067 rows must come from the import that outlived its window.
    QTRY_COMPARE_WITH_TIMEOUT(rowCount(u"JP"_s, u"ja"_s), JapanRows, 20000);
    // The importer is gone once its download is removed; its thread and
    // runner follow it.
    QTRY_VERIFY(QDir(m_tempDir.path()).entryList({u"kxholiday_tmp_*"_s}, QDir::Files).isEmpty());
    settle();
    // SQLite answers "ok" when it finds no damage in the file.
    QCOMPARE(KxTest::sqlite3(holidayFile(u"JP"_s), u"PRAGMA integrity_check;"_s).trimmed(), u"ok"_s);
}

void TestHolidayManager::copiesReport_data()
{
    QTest::addColumn<QString>("call"); // evaluated on the page's context
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("keptTitle"); // of 2025-01-01 in the US English table

    // The one argument fills both places: 1067 holidays read and 1067 stored.
    const QString copied = u"copied %1 %1"_s.arg(JapanRows);
    // Four arguments copy with overwrite: the name the destination had
    // gives way to the source's.
    QTest::newRow("four arguments overwrite") << u"manager.copyHolidays('JP', 'ja', 'US', 'en')"_s
                                              << QStringList{u"hide"_s, copied, u"reload"_s} << QString()
                                              << u"元日"_s;
    // 2025-01-01 is in both tables. Without overwriting it is passed over and not counted, so 1067
    // read stand against 1066 copied, and the old name stays.
    QTest::newRow("without overwrite") << u"manager.copyHolidays('JP', 'ja', 'US', 'en', false)"_s
                                       << QStringList{u"hide"_s, u"copied %1 %2"_s.arg(JapanRows).arg(JapanRows - 1),
                                                      u"reload"_s}
                                       << QString() << u"New Year's Day"_s;
    // This refusal comes before any work on the tables, so no reload follows it, unlike the
    // failure in the next case.
    QTest::newRow("same table refused") << u"manager.copyHolidays('JP', 'ja', 'JP', 'ja')"_s
                                        << QStringList{u"hide"_s, u"copy error"_s}
                                        << u"The source and destination are identical, so copying cannot be performed."_s
                                        << u"New Year's Day"_s;
    // The United States file exists but has no French table, so the copy begins and then fails in
    // the database.
    QTest::newRow("no destination table") << u"manager.copyHolidays('JP', 'ja', 'US', 'fr')"_s
                                          << QStringList{u"hide"_s, u"copy error"_s, u"reload"_s}
                                          << u"An error occurred while copying the holidays.\n"_s
                                          << u"New Year's Day"_s;
}

// A copy reports the spinner's end first, then its result; the list reads
// its table anew 100 ms later, after a failure too.
void TestHolidayManager::copiesReport()
{
    QFETCH(QString, call);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    QFETCH(QString, keptTitle);

    // Replaces the empty table from init() with the full list. The destination gets one holiday
    // whose date is also in the source, and its name tells afterwards whether it was overwritten.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, syukujitsuRows()));
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English, {{u"2025-01-01"_s, u"New Year's Day"_s}}));
    const Page page = openEditPage();
    QVERIFY(page.manager);
    FacadeLog log(page.manager);

    // Evaluated in the page's own context, where "manager" is a known name. This tests the calls
    // as QML makes them, including the form that leaves out the last argument.
    QQmlExpression expression(qmlContext(page.page), page.page, call);
    expression.evaluate();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QTRY_VERIFY(log.has(u"hide"_s));
    // The list's reading comes 100 ms later, or later on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(log.entries(), expected, 20000);
    QVERIFY2(log.message().startsWith(message), qPrintable(log.message()));
    QCOMPARE(titleOn(u"US"_s, u"en"_s, u"2025-01-01"_s), keptTitle);
}

// The store copies through two connections of fixed names, so copies must
// run one after the other: also those of a facade whose window has closed
// meanwhile, and those of the next window's facade.
void TestHolidayManager::copiesNeverRunTogether()
{
    // Qt's SQL module only prints a warning when a connection name is used twice. Turning that
    // warning into a failure is what makes two overlapping copies visible.
    QTest::failOnWarning(QRegularExpression(u"connection .* is still in use|duplicate connection name"_s));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, syukujitsuRows()));
    // Japan's file gets a second table here, so one of the copies reads and writes the same file.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::English));
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    QVERIFY(makeHolidayFile(QLocale::Germany, QLocale::German));
    QVERIFY(makeHolidayFile(QLocale::UnitedKingdom, QLocale::English));

    Page first = openEditPage();
    QVERIFY(first.manager);
    // Two copies are requested one after the other and the window closes at once, so at least the
    // second has to outlive its facade or wait its turn.
    first.manager->copyHolidays(u"JP"_s, u"ja"_s, u"US"_s, u"en"_s);
    first.manager->copyHolidays(u"JP"_s, u"ja"_s, u"JP"_s, u"en"_s);
    closeAndWait(first.window);

    const Page second = openEditPage();
    QVERIFY(second.manager);
    // The log listens to the second facade only; the two copies of the first are checked by their
    // rows at the end.
    FacadeLog log(second.manager);
    second.manager->copyHolidays(u"JP"_s, u"ja"_s, u"DE"_s, u"de"_s);
    second.manager->copyHolidays(u"JP"_s, u"ja"_s, u"GB"_s, u"en"_s);
    // Two copies were asked of this facade, so two spinner ends must come. They may have to wait
    // for the copies of the closed window first.
    QTRY_COMPARE_WITH_TIMEOUT(log.entries().count(u"hide"_s), 2, 20000);
    const QString copied = u"copied %1 %1"_s.arg(JapanRows);
    QCOMPARE(log.entries().filter(u"copied"_s), (QStringList{copied, copied}));
    // The destinations were empty, so each must hold the full 1067 rows, including those whose
    // facade was gone before the copy ended.
    for (const QString &territory : {u"US"_s, u"DE"_s, u"GB"_s})
        QTRY_COMPARE(rowCount(territory, territory == u"DE"_s ? u"de"_s : u"en"_s), JapanRows);
    QTRY_COMPARE(rowCount(u"JP"_s, u"en"_s), JapanRows);
}

void TestHolidayManager::titleIsWrittenByItsDate_data()
{
    QTest::addColumn<QString>("date");
    // An empty statement means that the file is left alone.
    QTest::addColumn<QString>("outsideChange"); // run on the file by another program first
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("message");

    // Another holiday arrives before the date: its row number moves on.
    QTest::newRow("rows moved") << u"2025-02-11"_s
                                << u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-13', 'Coming of Age')"_s
                                << true << QString();
    QTest::newRow("holiday gone") << u"2025-02-11"_s
                                  << u"DELETE FROM holidays_ja_tbl WHERE date='2025-02-11'"_s << false
                                  << u"The holiday on 2025年2月11日火曜日 no longer exists."_s;
    QTest::newRow("table gone") << u"2025-02-11"_s << u"DROP TABLE holidays_ja_tbl"_s << false
                                << u"Unable to change the name of the holiday. no such table"_s;
    // The text has no year and cannot be read as a date, so the call fails before it looks for a
    // holiday.
    QTest::newRow("no date") << u"11 February"_s << QString() << false << u"The specified date is not valid."_s;
}

// A renamed holiday is named by its date: a list that moved meanwhile cannot
// carry the name to another holiday, and a write that fails is reported.
void TestHolidayManager::titleIsWrittenByItsDate()
{
    QFETCH(QString, date);
    QFETCH(QString, outsideChange);
    QFETCH(bool, written);
    QFETCH(QString, message);

    const Holidays rows{{u"2025-01-01"_s, u"元日"_s}, {u"2025-02-11"_s, u"建国記念の日"_s},
                        {u"2025-04-29"_s, u"昭和の日"_s}};
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, rows));
    // A null item gives a facade without a page or window, which is enough for calls that only
    // touch the files.
    Manager manager(static_cast<QQuickItem *>(nullptr));
    KxHoliday::HolidayListModel *holidays = manager.holidays();
    QCOMPARE(holidays->length(), 3);
    // The change is made after the model has opened the table, so nothing tells the model about
    // it.
    if (!outsideChange.isEmpty())
        KxTest::sqlite3(holidayFile(u"JP"_s), outsideChange + u";"_s);

    QSignalSpy failed(&manager, &Manager::updatingHolidayTitleFailed);
    QSignalSpy changed(holidays, &QAbstractItemModel::dataChanged);
    QCOMPARE(manager.updateHolidayTitle(date, u"National Foundation Day"_s), written);
    if (written) {
        QCOMPARE(titleOn(u"JP"_s, u"ja"_s, date), u"National Foundation Day"_s);
        // This holiday now sits in row 1, where 11 February was before. A rename by a remembered
        // row number would have hit it instead.
        QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2025-01-13"_s), u"Coming of Age"_s);
        QCOMPARE(changed.size(), 1);
        // With 13 January added, 11 February has moved from row 1 to row 2, and the signal must
        // name the row as it is now.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        QVERIFY(failed.isEmpty());
    } else {
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().startsWith(message), qPrintable(failed.first().first().toString()));
        // A failed write must not tell the views that a row has changed.
        QVERIFY(changed.isEmpty());
    }
}

void TestHolidayManager::yearAndDayNames_data()
{
    QTest::addColumn<QLocale>("locale");
    // The five-digit year shows that no thousands separator is put in: 12345 must not become
    // 12,345.
    QTest::addColumn<QStringList>("names"); // year 2025, year 12345, day 3, day of 2025-01-01

    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan)
                           << QStringList{u"2025年"_s, u"12345年"_s, u"3日"_s, u"水曜日"_s};
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringList{u"2025"_s, u"12345"_s, u"3"_s, u"Wednesday"_s};
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                           << QStringList{u"2025"_s, u"12345"_s, u"3"_s, u"Mittwoch"_s};
}

void TestHolidayManager::yearAndDayNames()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, names);

    // Created while the default locale is still Japanese, so the names have to follow the locale
    // at the time of the call and not the one at creation.
    Manager manager(static_cast<QQuickItem *>(nullptr));
    QLocale::setDefault(locale);
    QCOMPARE((QStringList{manager.yearName(2025), manager.yearName(12345), manager.dateName(3),
                          manager.dayOfWeekName(QDate(2025, 1, 1))}),
             names);
    // An invalid date has no weekday and gives an empty text.
    QCOMPARE(manager.dayOfWeekName(QDate()), QString());
}

void TestHolidayManager::textsAndModelsForThePages()
{
    Manager manager(static_cast<QQuickItem *>(nullptr));
    // A file that cannot be read gives an empty text rather than an error.
    QCOMPARE(manager.readTextFile(m_tempDir.filePath(u"missing.rtf"_s)), QString());
    // These are resources built into the program. In spite of their ending they begin with HTML
    // tags, so the pages have to show them as HTML.
    QVERIFY(manager.readTextFile(u":/KxHoliday/text/fileformat_en.rtf"_s).startsWith(u"<h3>File Format Details</h3>"_s));
    QVERIFY(manager.readTextFile(u":/KxHoliday/text/fileformat_ja.rtf"_s).startsWith(u"<h3>ファイル形式の詳細</h3>"_s));

    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    QPointer<KxHoliday::CountryListModel> model = manager.createHolidayCountryModel();
    QVERIFY(model);
    QCOMPARE(model->parent(), nullptr);
    // Two territories have files now: Japan from init() and the United States from the line above.
    QCOMPARE(model->rowCount(), 2);
    // The new model has no parent and is not left to QML's garbage collector, so neither will
    // delete it. Whoever asked for it has to hand it to destroyObject().
    QCOMPARE(QQmlEngine::objectOwnership(model), QQmlEngine::CppOwnership);
    QCOMPARE(QQmlEngine::objectOwnership(model->languageModel()), QQmlEngine::CppOwnership);
    // A null pointer is accepted, so a page may call this without checking first.
    manager.destroyObject(nullptr);
    manager.destroyObject(model);
    // The model is still there right after the call and goes once the event loop runs. Code that
    // is using it at that moment can finish.
    QVERIFY(model);
    QTRY_VERIFY(model.isNull());
}

// Each page asks for a click into the view a moment after it comes.
void TestHolidayManager::syntheticClickReachesTheView()
{
    const Page page = openEditPage();
    QVERIFY(page.manager);
    ClickRecorder recorder;
    page.window->installEventFilter(&recorder);
    // Started before the request, so the 100 ms are measured from the call and not from when the
    // events arrive.
    QElapsedTimer elapsed;
    elapsed.start();
    page.manager->sendMouseEvent();
    // Two entries make one whole click, the press and the release, both at the same point near the
    // window's corner.
    QTRY_COMPARE(recorder.clicks.size(), 2);
    QVERIFY(elapsed.elapsed() >= 100);
    QCOMPARE(recorder.clicks, (QStringList{u"press 10,10 left"_s, u"release 10,10 left"_s}));
    page.window->removeEventFilter(&recorder);
}

// The facade installs the default locale's catalogues; windows opened
// again do not stack the same catalogues once more. Runs first: the first
// facade of the process installs them.
void TestHolidayManager::catalogueLoadedOncePerLocale()
{
    // The counter goes in before the first window. If another test had already opened one, the
    // catalogues would be installed, the count would stay at 0 and the check below would fail.
    LanguageChangeCounter counter;
    qApp->installEventFilter(&counter);
    Page page = openEditPage();
    QVERIFY(page.manager);
    closeAndWait(page.window);
    const int afterFirst = counter.count;
    QVERIFY(afterFirst > 0);
    // Two more windows with the same default locale follow, and the number of language changes
    // must stay where the first window left it.
    page = openEditPage();
    QVERIFY(page.manager);
    closeAndWait(page.window);
    page = openEditPage();
    QVERIFY(page.manager);
    QCOMPARE(counter.count, afterFirst);
    qApp->removeEventFilter(&counter);
}

// A locale without a territory has no holiday file, and the pages leave
// none behind: the Edit page points its list at a language before the
// territory box has its value.
void TestHolidayManager::pagesCreateNoFileWithoutATerritory()
{
    const Page page = openEditPage();
    QVERIFY(page.manager);
    // Going to the Import page and back builds the Edit page a second time, so its start-up order
    // is run through twice.
    showCategory(page.window, 2);
    showCategory(page.window, 1);
    closeAndWait(page.window);
    // Only the file that init() made may be there; any further name in the list shows which page
    // left it.
    QCOMPARE(QDir(holidayDir()).entryList(QDir::Files), QStringList{u"holidays_JP.db"_s});
}

// Schedules take their holidays from the system locale's territory: where
// it has none, both holiday pages say so; otherwise they say nothing.
void TestHolidayManager::regionNoteOnThePages()
{
    // setDefault() does not change what QLocale::system() returns, so the Japanese default from
    // init() plays no part. The expectation is taken from the environment, and the test holds with
    // a region and without one.
    const bool noRegion = QLocale::system().territory() == QLocale::AnyTerritory;
    const Page page = openEditPage();
    QVERIFY(page.manager);
    QCOMPARE(page.manager->systemRegionNote().isEmpty(), !noRegion);
    const auto checkNote = [&](QQuickItem *onPage) {
        QQuickItem *note = findItem(onPage, u"systemRegionNote"_s);
        // The note exists in both cases and findItem() finds hidden items, so a missing note is an
        // error and not the same as a hidden one. A failure here leaves the lambda only, not the
        // test.
        QVERIFY(note);
        QCOMPARE(note->isVisible(), noRegion);
        if (noRegion) {
            QCOMPARE(note->property("text").toString(),
                     u"Holidays follow the region of the system locale (LANG / LC_ALL). The current system locale "
                     "has no region, so no holidays apply to schedules."_s);
        }
    };
    checkNote(page.page);
    showCategory(page.window, 2);
    QQuickItem *stack = findItem(page.window->rootObject(), u"stack"_s);
    // The Import page has taken the place of the Edit page, so it is fetched from the stack anew.
    checkNote(qvariant_cast<QQuickItem *>(stack->property("currentItem")));
}

void TestHolidayManager::pagesFitTheWindow_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<int>("category");
    // The object name of something to click before measuring, which unfolds an area of the page.
    // Empty means that the page is measured as it opens.
    QTest::addColumn<QString>("click");

    // Five views in each of two languages make ten cases.
    for (const bool japanese : {false, true}) {
        const QString language = japanese ? u"ja"_s : u"en"_s;
        QTest::addRow("%s basic", qPrintable(language)) << japanese << 0 << QString();
        QTest::addRow("%s edit", qPrintable(language)) << japanese << 1 << QString();
        QTest::addRow("%s import", qPrintable(language)) << japanese << 2 << QString();
        QTest::addRow("%s import from a file", qPrintable(language)) << japanese << 2 << u"fromFile"_s;
        QTest::addRow("%s import with details", qPrintable(language)) << japanese << 2
                                                                   << u"formatDetailsExpandButton"_s;
    }
}

// Every text, picture and control of each settings page shows whole at the
// window's default size, in English and in Japanese.
void TestHolidayManager::pagesFitTheWindow()
{
    QFETCH(bool, japanese);
    QFETCH(int, category);
    QFETCH(QString, click);

    // With the English default locale the page would otherwise find no file for the United States
    // and start an import while it is being measured.
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    QTranslator translator;
    if (japanese) {
        QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
        QCoreApplication::installTranslator(&translator);
    } else {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // Runs on every way out, also when a check fails. It is declared after the translator and so
    // runs before the translator is destroyed. Without it a failed case would carry its language
    // into the next.
    const auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    });

    const Page edit = openEditPage();
    QVERIFY(edit.manager);
    // The measurements hold for this size only; a changed default size should fail here first and
    // not as a list of cut texts.
    QCOMPARE(edit.window->size(), QSize(680, 480));
    if (category != 1)
        showCategory(edit.window, category);
    QQuickItem *stack = findItem(edit.window->rootObject(), u"stack"_s);
    auto *page = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
    QVERIFY(page);
    if (!click.isEmpty()) {
        QQuickItem *target = findItem(page, click);
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(edit.window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        // The area that opens grows to its full height.
        QQuickItem *area = findItem(page, click == u"fromFile"_s ? u"importFilePathArea"_s : u"formatDetailsArea"_s);
        QVERIFY(area);
        // The area opens step by step, and its texts would count as cut while it grows. It is done
        // when its height equals the height its content asks for.
        QTRY_VERIFY(area->height() > 0 && area->height() == area->implicitHeight());
    }

    QStringList clipped;
    QQuickItem *content = edit.window->contentItem();
    const QRectF windowRect(QPointF(0, 0), QSizeF(edit.window->size()));
    // Starts at the window's content, so the category list is measured too. The window is the
    // limit at first, and below the stack the page area takes over.
    collectClipped(content, stack, windowRect, windowRect, false, &clipped);
    // All the cut parts are gathered first and printed together, one to a line.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"\n"_s)));
}

// With KX_HOLIDAY_OUTPUT naming a folder, leaves light, dark and Japanese
// pictures of the Edit Holiday page there, to be looked at.
void TestHolidayManager::screenshots()
{
    // Without the variable the test is skipped, so an ordinary run neither spends the time nor
    // writes pictures.
    const QString output = qEnvironmentVariable("KX_HOLIDAY_OUTPUT");
    if (output.isEmpty())
        QSKIP("KX_HOLIDAY_OUTPUT names no folder");
    QDir().mkpath(output);
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, syukujitsuRows()));
    {
        // The database object ends with this block, before the pages open the same file. The one
        // for the United States below is kept as short.
        KxHoliday::Database japan;
        japan.setLanguage(QLocale::Japanese);
        japan.setTerritory(QLocale::Japan);
        QVERIFY(japan.createHolidayTable(QLocale::English, false));
    }
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    // Five holidays, so that rows 1 to 3, which each picture with a chosen territory shows as
    // selected, exist.
    const Holidays us{{u"2025-01-01"_s, u"New Year's Day"_s},
                      {u"2025-01-20"_s, u"Birthday of Martin Luther King, Jr."_s},
                      {u"2025-02-17"_s, u"Washington's Birthday"_s},
                      {u"2025-05-26"_s, u"Memorial Day"_s},
                      {u"2025-07-04"_s, u"Independence Day"_s}};
    {
        KxHoliday::Database database;
        database.setLanguage(QLocale::English);
        database.setTerritory(QLocale::UnitedStates);
        QVERIFY(insertHolidays(database, us));
    }

    // `act` opens what the picture shows (a menu, a dialog, the Import
    // page) on the settled page.
    using Act = std::function<void(const Page &)>;
    const auto shoot = [&](const QString &name, const QString &theme, const QString &territory,
                           const Act &act = {}) {
        // The theme is set before the window is created, so the page is built with it. It belongs
        // to the shared configuration and stays in force until it is set again.
        KxConfig::instance()->setTheme(theme, true);
        const Page page = openEditPage();
        QVERIFY(page.manager);
        if (!territory.isEmpty()) {
            QQuickItem *box = findItem(page.page, u"selectCountryBox"_s);
            // Writes the box's index as a choice by the user would set it. The wait after it gives
            // the list time to change to that territory before rows are selected.
            QQmlProperty::write(box, u"currentIndex"_s,
                                page.manager->holidayCountries()->codeToIndex(territory));
            QTest::qWait(200);
            // Selects row 1 and makes it the anchor, so the Shift call that follows takes rows 1,
            // 2 and 3.
            page.manager->holidays()->setSelected(1, true);
            page.manager->holidays()->toggleSelected(3, Qt::ShiftModifier);
        }
        if (act)
            act(page);
        QTest::qWait(700); // let transitions and animations end before the picture
        QVERIFY(page.window->grabWindow().save(QDir(output).filePath(name + u".png"_s)));
        closeAndWait(page.window);
    };
    const auto click = [](const Page &page, QQuickItem *item) {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(page.window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    };
    // Returns an action to be run later, on a page that does not exist yet. The name is therefore
    // copied into it, while the click helper, which lives as long as this test, is taken by
    // reference.
    const auto clickNamed = [&](const QString &objectName) {
        return [&, objectName](const Page &page) { click(page, findItem(page.page, objectName)); };
    };
    const auto call = [](const char *function, const QVariantList &arguments = {}) {
        return [function, arguments](const Page &page) {
            QVariant ignored;
            // Functions written in QML take and return QVariant, so each argument is passed as
            // one. Places left empty end the argument list. The values stay in the captured list,
            // which outlives the call; the generic arguments hold no copies of them.
            QGenericArgument a[3];
            for (int i = 0; i < arguments.size() && i < 3; ++i)
                a[i] = Q_ARG(QVariant, arguments.at(i));
            QVERIFY(QMetaObject::invokeMethod(page.page, function, Q_RETURN_ARG(QVariant, ignored), a[0], a[1],
                                              a[2]));
        };
    };
    // Changes to the Import page first and then runs the further action, if one was given. That
    // action is copied, since it is used after this call has returned.
    const auto importPage = [&](const Act &then = {}) {
        return [&, then](const Page &page) {
            showCategory(page.window, 2);
            if (then)
                then(page);
        };
    };
    // page.page still refers to the Edit page that openEditPage() found, so items of the Import
    // page have to be looked up from the stack's current item.
    const auto importItem = [](const Page &page, const QString &objectName) {
        QQuickItem *stack = findItem(page.window->rootObject(), u"stack"_s);
        return findItem(qvariant_cast<QQuickItem *>(stack->property("currentItem")), objectName);
    };

    const auto dialogs = [&](const QString &suffix, const QString &theme) {
        shoot(u"new-holiday"_s + suffix, theme, u"US"_s, call("openNewHolidayDialog"));
        shoot(u"delete-holidays"_s + suffix, theme, u"US"_s, call("openDeleteHolidayDialog"));
        shoot(u"add-country"_s + suffix, theme, u"US"_s, call("openAddCountryDialog"));
        shoot(u"delete-language"_s + suffix, theme, u"US"_s, call("openDeleteLanguageDialog"));
        shoot(u"copy-holidays"_s + suffix, theme, u"US"_s, call("openCopyHolidayDialog"));
        // Sends the signal itself with two sample counts. No copy runs and the files stay as they
        // are.
        shoot(u"copy-success"_s + suffix, theme, u"US"_s, [&](const Page &page) {
            emit page.manager->copyHolidaysCompleted(1067, 1062);
        });
        shoot(u"spinner"_s + suffix, theme, u"US"_s, call("openModalSpinner", {u"Copying..."_s}));
        shoot(u"import"_s + suffix, theme, QString(), importPage());
        shoot(u"import-details"_s + suffix, theme, QString(), importPage([&](const Page &page) {
                  click(page, importItem(page, u"formatDetailsExpandButton"_s));
              }));
        shoot(u"import-file"_s + suffix, theme, QString(), importPage([&](const Page &page) {
                  click(page, importItem(page, u"fromFile"_s));
              }));
    };

    // The United States file was made above, so these windows start no import of their own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    shoot(u"edit-holiday-light"_s, u"Light"_s, u"US"_s);
    shoot(u"edit-holiday-dark"_s, u"Dark"_s, u"US"_s);
    shoot(u"edit-holiday-menu"_s, u"Light"_s, u"US"_s, clickNamed(u"languageMenuButton"_s));
    dialogs(u"-light"_s, u"Light"_s);
    dialogs(u"-dark"_s, u"Dark"_s);
    // Germany has no file here and no web source, so opening the page creates a file for it but
    // downloads nothing. The picture itself shows the United States list.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    shoot(u"new-holiday-de"_s, u"Light"_s, u"US"_s, call("openNewHolidayDialog"));

    QTranslator translator;
    QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
    QCoreApplication::installTranslator(&translator);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Without a territory the box stays on the default locale's Japan, and no rows are selected.
    shoot(u"edit-holiday-ja"_s, u"Light"_s, QString());
    dialogs(u"-ja"_s, u"Light"_s);
    QCoreApplication::removeTranslator(&translator);
    // Leaves the shared configuration on the light theme after the dark pictures.
    KxConfig::instance()->setTheme(u"Light"_s, true);
}

// Real windows, mouse clicks and fonts need the full GUI application, so unlike a test without
// windows this one needs a display, real or virtual.
QTEST_MAIN(TestHolidayManager)
#include "tst_holidaymanager.moc"
