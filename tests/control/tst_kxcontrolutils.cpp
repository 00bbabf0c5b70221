/*
 * Exercises the utilities singleton in four areas: path checks with their error text, localized
 * date names, window geometry, and a registry that reports when an item enters another window. The
 * name lists are made of heap objects that the caller owns, so a helper copies their contents and
 * frees them before anything is compared. The registry tests reparent items and read the spy
 * directly afterwards, since the signal comes within the reparenting call. The time stamp test
 * pins the shared clock, which is reset after each test function.
 */
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "KxClock.h"
#include "KxControlUtils.h"

using QuilvaneControl::KxNameWithValue;
using QuilvaneControl::KxUtils;
using namespace Qt::StringLiterals;

namespace {

// Two parallel lists: the name and the value at one index come from the same entry. They are
// copies and stay valid after the entries are freed.
struct Names
{
    QStringList names;
    QVariantList values;
};

// Reads and frees a list made by KxUtils, as the date selector does.
Names take(const KxUtils &utils, const QList<KxNameWithValue *> &list)
{
    Names result;
    for (const KxNameWithValue *entry : list) {
        result.names.append(entry->name());
        result.values.append(entry->value());
        // The receiver of the list frees the entries, so a QObject parent would be a second owner
        // that deletes them too.
        if (entry->parent())
            qWarning("a listed entry has a parent");
    }
    // Runs after the copying, because the pointers in the list must not be used once the entries
    // are gone.
    utils.removeAll(list);
    return result;
}

// Both ends are included: range(2024, 2026) gives 2024, 2025 and 2026. It is empty when from is
// greater than to.
QVariantList range(int from, int to)
{
    QVariantList values;
    for (int i = from; i <= to; ++i)
        values.append(i);
    return values;
}

} // namespace

// The control library's utilities singleton.
class TestKxControlUtils : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void pathChecks_data();
    void pathChecks();
    void separatorsAndUrls();

    void monthNames_data();
    void monthNames();
    void namesWithoutLocaleFollowTheSystemLocale();
    void yearNames_data();
    void yearNames();
    void dayOfMonthNames_data();
    void dayOfMonthNames();
    void datePartsOrder_data();
    void datePartsOrder();
    void datePartsOrderSkipsEmptyParts_data();
    void datePartsOrderSkipsEmptyParts();

    void geometryAndPointer();
    void registryFollowsTheItemsWindow();
    void registryForAnItemWithoutWindow();
    void focusedItemPosition();
    void timeStampFollowsTheClock();

private:
    // One folder serves all rows and test functions of a run, and it is deleted together with the
    // test object.
    QTemporaryDir m_dir;
};

void TestKxControlUtils::cleanup()
{
    // The fixed time is static and would outlast the test that set it, so a null date-time
    // replaces it.
    KxClock::setFixedDateTime({});
}

void TestKxControlUtils::pathChecks_data()
{
    QTest::addColumn<QString>("path"); // relative to a temporary folder
    QTest::addColumn<bool>("isDirectory");
    QTest::addColumn<QString>("directoryError");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<QString>("fileError");
    // Both checks give this same reason for a path that is not there, unlike the two "is not a
    // ..." texts, which need an existing path of the other kind.
    const QString missing = QStringLiteral("The path specified does not exist.");
    QTest::newRow("folder") << QStringLiteral("folder") << true << QString() << false
                            << QStringLiteral("The path specified is not a file.");
    QTest::newRow("file") << QStringLiteral("file.txt") << false
                          << QStringLiteral("The path specified is not a directory.") << true << QString();
    QTest::newRow("missing") << QStringLiteral("gone") << false << missing << false << missing;
    QTest::newRow("empty path") << QStringLiteral("<empty>") << false << missing << false << missing;
}

void TestKxControlUtils::pathChecks()
{
    QFETCH(QString, path);
    QFETCH(bool, isDirectory);
    QFETCH(QString, directoryError);
    QFETCH(bool, isFile);
    QFETCH(QString, fileError);
    QVERIFY(m_dir.isValid());
    // mkpath() also succeeds for a folder that already exists, so this setup can run again for
    // each row. Opening the file for writing creates it or truncates it in the same way.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    QFile file(m_dir.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The marker is needed because joining an empty name to the temporary folder would give the
    // folder itself, which exists. The row wants a truly empty path.
    const QString fullPath = path == QLatin1String("<empty>") ? QString() : m_dir.filePath(path);

    KxUtils utils;
    QCOMPARE(utils.isDirectory(fullPath), isDirectory);
    // The error belongs to the latest check, so it has to be read before isFile() replaces it.
    QCOMPARE(utils.lastError(), directoryError);
    QCOMPARE(utils.isFile(fullPath), isFile);
    QCOMPARE(utils.lastError(), fileError);
    // A successful check right after a failed one leaves no stale reason.
    QVERIFY(!utils.isDirectory(m_dir.filePath(QStringLiteral("gone"))));
    QVERIFY(utils.isDirectory(m_dir.path()));
    QCOMPARE(utils.lastError(), QString());
}

void TestKxControlUtils::separatorsAndUrls()
{
    KxUtils utils;
    // These results hold where the native separator is a forward slash, as on Linux: both
    // conversions then return the text as given.
    QCOMPARE(utils.toNativeSepalators(QStringLiteral("/a/b")), QStringLiteral("/a/b"));
    QCOMPARE(utils.fromNativeSepalators(QStringLiteral("/a/b")), QStringLiteral("/a/b"));
    // For a file URL the scheme is dropped and %20 is decoded into a space.
    QCOMPARE(utils.urlToLocalPath(QStringLiteral("file:///tmp/a%20b")), QStringLiteral("/tmp/a b"));
    // Text without a scheme is already a path, and %20 may be part of a real file name, so nothing
    // is decoded.
    QCOMPARE(utils.urlToLocalPath(QStringLiteral("/tmp/a%20b")), QStringLiteral("/tmp/a%20b"));
    // A URL that is not local comes back whole, where QUrl::toLocalFile() would give an empty
    // string.
    QCOMPARE(utils.urlToLocalPath(QStringLiteral("https://example.invalid/a")),
             QStringLiteral("https://example.invalid/a"));
}

void TestKxControlUtils::monthNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("full");
    QTest::addColumn<QStringList>("shortNames");
    QTest::newRow("ja_JP")
        << QStringLiteral("ja_JP")
        << QStringList{u"1月"_s, u"2月"_s, u"3月"_s, u"4月"_s, u"5月"_s, u"6月"_s,
                       u"7月"_s, u"8月"_s, u"9月"_s, u"10月"_s, u"11月"_s, u"12月"_s}
        << QStringList{u"1月"_s, u"2月"_s, u"3月"_s, u"4月"_s, u"5月"_s, u"6月"_s,
                       u"7月"_s, u"8月"_s, u"9月"_s, u"10月"_s, u"11月"_s, u"12月"_s};
    QTest::newRow("en_US")
        << QStringLiteral("en_US")
        << QStringList{u"January"_s, u"February"_s, u"March"_s, u"April"_s, u"May"_s, u"June"_s,
                       u"July"_s, u"August"_s, u"September"_s, u"October"_s, u"November"_s, u"December"_s}
        << QStringList{u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s,
                       u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Oct"_s, u"Nov"_s, u"Dec"_s};
    // The German short forms are uneven: März, Mai, Juni and Juli stay whole, and Sept. keeps four
    // letters. Cutting the full names to three letters would not match.
    QTest::newRow("de_DE")
        << QStringLiteral("de_DE")
        << QStringList{u"Januar"_s, u"Februar"_s, u"März"_s, u"April"_s, u"Mai"_s, u"Juni"_s,
                       u"Juli"_s, u"August"_s, u"September"_s, u"Oktober"_s, u"November"_s, u"Dezember"_s}
        << QStringList{u"Jan."_s, u"Feb."_s, u"März"_s, u"Apr."_s, u"Mai"_s, u"Juni"_s,
                       u"Juli"_s, u"Aug."_s, u"Sept."_s, u"Okt."_s, u"Nov."_s, u"Dez."_s};
}

void TestKxControlUtils::monthNames()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, full);
    QFETCH(QStringList, shortNames);
    KxUtils utils;
    QCOMPARE(utils.monthFullNames(QLocale(locale)), full);
    QCOMPARE(utils.monthShortNames(QLocale(locale)), shortNames);
}

void TestKxControlUtils::namesWithoutLocaleFollowTheSystemLocale()
{
    // The program's default locale (set from the command line) does not
    // change these lists; the operating system's region settings do.
    const QLocale previous;
    // Japanese is chosen because it puts a suffix on years and days: a list built from the default
    // locale would read 2024年 instead of 2024.
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    KxUtils utils;
    const QLocale system = QLocale::system();
    QCOMPARE(utils.monthFullNames(), utils.monthFullNames(system));
    QCOMPARE(utils.monthShortNames(), utils.monthShortNames(system));
    QCOMPARE(utils.datePartsOrder(), utils.datePartsOrder(system));
    const Names years = take(utils, utils.yearFullNames(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    const Names days = take(utils, utils.dayOfMonthFullNames(QDate(2024, 2, 1)));
    // The default locale holds for the whole process, so it is put back before the remaining
    // checks can end the function.
    QLocale::setDefault(previous);
    // On a Japanese system both locales give the suffixed names, so the plain digits can be
    // expected only elsewhere.
    if (system.language() != QLocale::Japanese) {
        QCOMPARE(years.names, QStringList{QStringLiteral("2024")});
        QCOMPARE(days.names.first(), QStringLiteral("1"));
    }
}

void TestKxControlUtils::yearNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVariantList>("values");
    // Only the years of the two dates count. The range starts and ends in mid-June, yet 2024 and
    // 2026 are both listed.
    QTest::newRow("ja_JP around 2025") << QStringLiteral("ja_JP") << QDate(2024, 6, 15) << QDate(2026, 6, 15)
                                       << QStringList{u"2024年"_s, u"2025年"_s, u"2026年"_s} << range(2024, 2026);
    // The dates lie 367 days apart but touch three calendar years, so three entries are due. Digit
    // grouping would turn the first name into 1,999.
    QTest::newRow("en_US, no grouping") << QStringLiteral("en_US") << QDate(1999, 12, 31) << QDate(2001, 1, 1)
                                        << QStringList{u"1999"_s, u"2000"_s, u"2001"_s} << range(1999, 2001);
    QTest::newRow("de_DE single year") << QStringLiteral("de_DE") << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                                       << QStringList{u"2025"_s} << range(2025, 2025);
    // An end before the start gives an empty list, not an error or a list counting down.
    QTest::newRow("reversed range") << QStringLiteral("ja_JP") << QDate(2026, 1, 1) << QDate(2025, 1, 1)
                                    << QStringList{} << QVariantList{};
}

void TestKxControlUtils::yearNames()
{
    QFETCH(QString, locale);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, names);
    QFETCH(QVariantList, values);
    KxUtils utils;
    const Names years = take(utils, utils.yearFullNames(from, to, QLocale(locale)));
    QCOMPARE(years.names, names);
    QCOMPARE(years.values, values);
}

void TestKxControlUtils::dayOfMonthNames_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastName");
    // The day within the date is ignored: 10 February 2024 yields all 29 days of that month.
    QTest::newRow("ja_JP leap February") << QStringLiteral("ja_JP") << QDate(2024, 2, 10) << 29 << u"29日"_s;
    QTest::newRow("en_US February") << QStringLiteral("en_US") << QDate(2025, 2, 28) << 28 << u"28"_s;
    QTest::newRow("de_DE April") << QStringLiteral("de_DE") << QDate(2025, 4, 1) << 30 << u"30"_s;
    QTest::newRow("en_US December") << QStringLiteral("en_US") << QDate(2025, 12, 31) << 31 << u"31"_s;
    // A null date has no month to measure, so the list falls back to 31 days.
    QTest::newRow("invalid date") << QStringLiteral("en_US") << QDate() << 31 << u"31"_s;
}

void TestKxControlUtils::dayOfMonthNames()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(int, count);
    QFETCH(QString, lastName);
    KxUtils utils;
    const Names days = take(utils, utils.dayOfMonthFullNames(date, QLocale(locale)));
    // Compared before last() is called below: a failed comparison returns, so last() is never
    // reached with an empty list.
    QCOMPARE(days.names.size(), count);
    QCOMPARE(days.names.last(), lastName);
    QCOMPARE(days.values, range(1, count));
}

void TestKxControlUtils::datePartsOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortFormat"); // pinned so a changed locale database shows up here
    QTest::addColumn<QStringList>("order");
    QTest::newRow("ja_JP") << QStringLiteral("ja_JP") << QStringLiteral("yyyy/MM/dd")
                           << QStringList{u"Y"_s, u"M"_s, u"D"_s};
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("M/d/yy")
                           << QStringList{u"M"_s, u"D"_s, u"Y"_s};
    // The parts are split at slashes. This format has none, so it forms one piece, and its first
    // letter gives D alone.
    QTest::newRow("de_DE, dots") << QStringLiteral("de_DE") << QStringLiteral("dd.MM.yy")
                                 << QStringList{u"D"_s};
}

void TestKxControlUtils::datePartsOrder()
{
    QFETCH(QString, locale);
    QFETCH(QString, shortFormat);
    QFETCH(QStringList, order);
    QCOMPARE(QLocale(locale).dateFormat(QLocale::ShortFormat), shortFormat);
    KxUtils utils;
    QCOMPARE(utils.datePartsOrder(QLocale(locale)), order);
}

void TestKxControlUtils::datePartsOrderSkipsEmptyParts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("order");
    // Splitting gives M, an empty piece, d and yy. The empty piece has no first letter to read and
    // must be passed over.
    QTest::newRow("two slashes in a row") << QStringLiteral("M//d/yy") << QStringList{u"M"_s, u"D"_s, u"Y"_s};
    QTest::newRow("slashes at both ends") << QStringLiteral("/d/M/yyyy/") << QStringList{u"D"_s, u"M"_s, u"Y"_s};
    QTest::newRow("only a slash") << QStringLiteral("/") << QStringList{};
    QTest::newRow("empty format") << QString() << QStringList{};
}

void TestKxControlUtils::datePartsOrderSkipsEmptyParts()
{
    QFETCH(QString, format);
    QFETCH(QStringList, order);
    // The static function takes the format text itself, which allows formats that no locale need
    // have.
    QCOMPARE(KxUtils::datePartsOrderOf(format), order);
}

void TestKxControlUtils::geometryAndPointer()
{
    KxUtils utils;
    QQuickWindow window;
    window.setGeometry(120, 80, 320, 240);
    // The content item is also the QObject parent, so the item is deleted with the window. The
    // geometry expected is the window's, not that of the item, which has no size.
    auto *item = new QQuickItem(window.contentItem());
    QCOMPARE(utils.windowGeometry(item), QRect(120, 80, 320, 240));
    QQuickItem loose;
    // An item in no window and a null item both give a null rectangle.
    QCOMPARE(utils.windowGeometry(&loose), QRect());
    QCOMPARE(utils.windowGeometry(nullptr), QRect());

    const QRect desktop = utils.desktopGeometry();
    QVERIFY(desktop.contains(QPoint(0, 0)));
    // The desktop is the area around all screens together, so each screen has to fit inside it,
    // not just the primary one.
    for (const QScreen *screen : QGuiApplication::screens())
        QVERIFY(desktop.contains(screen->geometry()));

    QCursor::setPos(123, 45);
    QCOMPARE(utils.mousePos(), QPointF(123, 45));
}

void TestKxControlUtils::registryFollowsTheItemsWindow()
{
    KxUtils utils;
    QSignalSpy moved(&utils, &KxUtils::itemWindowGeometryChanged);
    QQuickWindow first;
    QQuickWindow second;
    second.setGeometry(300, 200, 150, 100);
    // Deleted by hand at the end of the test, while the windows still exist.
    auto *item = new QQuickItem(first.contentItem());

    QVERIFY(!utils.registerItemForWindow(nullptr));
    QVERIFY(utils.registerItemForWindow(item));
    // A repeated registration still answers true; the single signal after the move below shows
    // that nothing was connected twice.
    QVERIFY(utils.registerItemForWindow(item)); // no second set of connections

    // The item passes directly from one window to the other, and the signal carries the geometry
    // of the window it enters.
    item->setParentItem(second.contentItem());
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).value<QQuickItem *>(), item);
    QCOMPARE(moved.at(0).at(1).toRect(), QRect(300, 200, 150, 100));

    // Moving or resizing the window itself is no change of window.
    second.setGeometry(310, 210, 150, 100);
    item->setParentItem(nullptr); // into no window: nothing to report
    QCOMPARE(moved.count(), 1);

    // After this call the item can change windows without a report, so the count stays at 1.
    utils.unregisterItermForWindow(item);
    item->setParentItem(first.contentItem());
    QCOMPARE(moved.count(), 1);

    // A destroyed item leaves the registry.
    auto *other = new QQuickItem(first.contentItem());
    QVERIFY(utils.registerItemForWindow(other));
    delete other;
    item->setParentItem(second.contentItem());
    QCOMPARE(moved.count(), 1);
    delete item;
}

void TestKxControlUtils::registryForAnItemWithoutWindow()
{
    KxUtils utils;
    QSignalSpy moved(&utils, &KxUtils::itemWindowGeometryChanged);
    QQuickWindow window;
    window.setGeometry(10, 20, 30, 40);
    QQuickItem item;

    // An item without a window is accepted as well. Its report is due when it first enters one.
    QVERIFY(utils.registerItemForWindow(&item));
    QVERIFY(utils.registerItemForWindow(&item));
    item.setParentItem(window.contentItem());
    QCOMPARE(moved.count(), 1); // once, although registered twice
    QCOMPARE(moved.at(0).at(1).toRect(), QRect(10, 20, 30, 40));
    // Leaving the window reports nothing, so the count is still 1 when the second half of the test
    // reads it.
    item.setParentItem(nullptr);

    // Registered while in no window, then unregistered: no later report.
    QQuickItem other;
    QVERIFY(utils.registerItemForWindow(&other));
    utils.unregisterItermForWindow(&other);
    other.setParentItem(window.contentItem());
    QCOMPARE(moved.count(), 1);
    other.setParentItem(nullptr);
}

void TestKxControlUtils::focusedItemPosition()
{
    KxUtils utils;
    QQuickWindow window;
    window.resize(200, 200);
    window.show();
    // An item can hold active focus only in an active window, so the test waits before it moves
    // the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *panel = new QQuickItem(window.contentItem());
    panel->setPosition(QPointF(5, 5));
    auto *field = new QQuickItem(panel);
    // Relative to the panel at (5, 5), so the field lies at (15, 25) in the scene. Adding its own
    // offset a second time would give (25, 45).
    field->setPosition(QPointF(10, 20));
    field->setFlag(QQuickItem::ItemIsFocusScope);
    field->forceActiveFocus();
    QCOMPARE(window.activeFocusItem(), field);

    QCOMPARE(utils.focusedItemPosition(panel), QPointF(0, 0)); // not registered
    QVERIFY(utils.registerItemForWindow(panel));
    // Where the field is in the scene, its offset in the panel counted once.
    QCOMPARE(utils.focusedItemPosition(panel), QPointF(15, 25));
}

void TestKxControlUtils::timeStampFollowsTheClock()
{
    // The 890 milliseconds are there on purpose: a time stamp cut to whole seconds would not
    // match.
    const QDateTime moment(QDate(2025, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    // The clock is given local time, but the stamp counts milliseconds since the epoch in UTC, so
    // the result does not depend on the machine's time zone.
    KxClock::setFixedDateTime(moment.toLocalTime());
    KxUtils utils;
    QCOMPARE(utils.timeStamp(), moment.toMSecsSinceEpoch());
}

QTEST_MAIN(TestKxControlUtils)
#include "tst_kxcontrolutils.moc"
