/*
 * Drives the folder history model through its operations and compares the results as short texts.
 * A history is written as text such as "/a /b*", turned into items by itemsOf(), loaded by
 * CheckedHistory and read back by shapeOf(), while reports() turns the dataChanged signals in
 * between into text too. init() gives each test fresh settings and a clock standing at Today, and
 * cleanup() lets both go again. The last two tests go through an edit window, whose manager holds
 * the history and whose calendar model creates entries from it.
 */
#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#include "EditTestSupport.h"
#include "KxPaths.h"
#include "KxUrlHistoryModel.h"

using namespace Qt::StringLiterals;
using Item = KxUrlHistoryModel::Item;

namespace {

const QDate Today(2024, 5, 15);

// "a b* c": the paths in row order, "*" after a marked one.
QString shapeOf(const KxUrlHistoryModel &model)
{
    // Reads through data() and the roles, as a view would, and not through urlList(), so a wrong
    // role answer shows up in the shape as well.
    QStringList parts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        parts.append(at.data(KxUrlHistoryModel::NameRole).toString()
                     + (at.data(KxUrlHistoryModel::SelectedRole).toBool() ? u"*"_s : QString()));
    }
    return parts.join(u' ');
}

// The reverse of shapeOf(): "/a /b*" gives an unmarked "/a" and a marked "/b". A path in a shape
// can therefore hold no space and not end in "*".
QList<Item> itemsOf(const QString &shape)
{
    QList<Item> items;
    // Skipping empty parts makes an empty shape an empty list; otherwise it would give one item
    // with an empty path. The loop variable is a copy because chop() changes it.
    for (QString part : shape.split(u' ', Qt::SkipEmptyParts)) {
        const bool selected = part.endsWith(u'*');
        if (selected)
            part.chop(1);
        items.append(Item(part, selected));
    }
    return items;
}

// A history holding `shape`, checked by the model tester through every
// change that follows.
struct CheckedHistory
{
    explicit CheckedHistory(const QString &shape)
    {
        // The list is set before the tester exists, so the tester starts from a filled model and
        // watches only what the test does afterwards.
        model.setUrlList(itemsOf(shape));
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    KxUrlHistoryModel model;
    // Declared after the model so that it is destroyed first, while the model it points to still
    // exists.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The rows a spy of dataChanged saw reported, each with its roles.
QStringList reports(const QSignalSpy &spy)
{
    // A change of role 258 in row 1 reads "1:258", one over rows 0 to 2 would read "0-2:258", and
    // one that names no roles is the row alone. The order of the texts is the order of the
    // signals, so the tests check that too.
    QStringList rows;
    for (const QList<QVariant> &report : spy) {
        const auto from = report.at(0).value<QModelIndex>();
        const auto to = report.at(1).value<QModelIndex>();
        const auto roles = report.at(2).value<QList<int>>();
        QString text = QString::number(from.row());
        if (to.row() != from.row())
            text += u'-' + QString::number(to.row());
        for (const int role : roles)
            text += u':' + QString::number(role);
        rows.append(text);
    }
    return rows;
}

} // namespace

// The history of data folders of one window: the order it keeps, its marks,
// what it refuses, the folder a new window starts with, and the folder a new
// all-day entry of the window's controller takes from it.
class TestKxUrlHistoryModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newHistoryStartsWithTheDefaultFolder_data();
    void newHistoryStartsWithTheDefaultFolder();
    void setAsFirstItem_data();
    void setAsFirstItem();
    void marks_data();
    void marks();
    void refusesWhatDoesNotExist();
    void replacingTheList();
    void itemsCompareByPathAlone();
    void newAllDayEntryTakesTheWindowsLastFolder();
    void storedFoldersReachTheHistory();
};

void TestKxUrlHistoryModel::init()
{
    KxTest::freshSettings(Qt::Sunday);
    // The entry tests look up the row of Today and expect its date in the schedule file, so the
    // real date must not leak in.
    KxTest::pinToday(Today);
}

void TestKxUrlHistoryModel::cleanup()
{
    KxTest::dropConnections();
    // A null date and time sets the clock going with the system again.
    KxClock::setFixedDateTime({});
}

void TestKxUrlHistoryModel::newHistoryStartsWithTheDefaultFolder_data()
{
    QTest::addColumn<bool>("picturesExists");
    QTest::newRow("Pictures folder") << true;
    // Usual on Linux: the folder would be a default that names nothing.
    QTest::newRow("no Pictures folder, the home folder") << false;
}

void TestKxUrlHistoryModel::newHistoryStartsWithTheDefaultFolder()
{
    QFETCH(bool, picturesExists);
    // Declared before the scope guard, so the variables are put back first and the folder is
    // removed after that.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // On Linux, QStandardPaths looks in the configuration folder for user-dirs.dirs, which may
    // name another Pictures folder. Moving it too keeps the user's own choice out of the test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u".config"_s)));
    // A failing QVERIFY or QCOMPARE returns from the function at once; the guard restores the
    // variables on that way out as well.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Checked before mkpath(), so that no folder is created in the real home if the redirection
    // did not work.
    QVERIFY(pictures.startsWith(home.path()));
    if (picturesExists)
        QVERIFY(QDir().mkpath(pictures));
    const QString expected = picturesExists ? pictures : home.path();

    // Constructed only now, with the environment and the folder in place, because the starting
    // entry depends on both.
    KxUrlHistoryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(shapeOf(model), expected);
    // The starting folder is there but not marked, so no row counts as selected.
    QCOMPARE(model.selectedIndex(), qsizetype(-1));
    QCOMPARE(model.first().path, expected);
    QCOMPARE(model.first().selected, false);
}

void TestKxUrlHistoryModel::setAsFirstItem_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("after");
    // The dataChanged signals expected, in the form reports() gives; 258 is the role named
    // "selected".
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("empty text changes nothing") << u"/a /b* /c"_s << QString() << u"/a /b* /c"_s << QStringList();
    // The old mark is cleared before the new row goes in: "/b" is reported as row 1, where it
    // stood then, and not as row 2, where it ends. The new row 0 is marked last.
    QTest::newRow("new folder goes in front") << u"/a /b*"_s << u"/n"_s << u"/n* /a /b"_s
                                              << QStringList({u"1:258"_s, u"0:258"_s});
    QTest::newRow("first folder only marked") << u"/a /b /c"_s << u"/a"_s << u"/a* /b /c"_s
                                              << QStringList({u"0:258"_s});
    // The move from row 3 to row 0 shows only in the shape. The one dataChanged is for the mark,
    // and no second "/d" stays behind.
    QTest::newRow("fourth folder moves to the front")
        << u"/a /b /c /d /e"_s << u"/d"_s << u"/d* /a /b /c /e"_s << QStringList({u"0:258"_s});
    QTest::newRow("letter case makes another folder") << u"/a /Data"_s << u"/data"_s << u"/data* /a /Data"_s
                                                      << QStringList({u"0:258"_s});
    // Paths are compared as plain text without being normalised, so "/data" and "/data/" stand
    // side by side.
    QTest::newRow("trailing slash makes another folder")
        << u"/a /data"_s << u"/data/"_s << u"/data/* /a /data"_s << QStringList({u"0:258"_s});
    QTest::newRow("into an empty history") << QString() << u"/n"_s << u"/n*"_s << QStringList({u"0:258"_s});
}

void TestKxUrlHistoryModel::setAsFirstItem()
{
    QFETCH(QString, before);
    QFETCH(QString, url);
    QFETCH(QString, after);
    QFETCH(QStringList, reported);
    CheckedHistory history(before);
    // The spy starts after the history is filled, so only the signals of the call under test are
    // counted.
    QSignalSpy changed(&history.model, &KxUrlHistoryModel::dataChanged);
    history.model.setAsFirstItem(url);
    QCOMPARE(shapeOf(history.model), after);
    QCOMPARE(reports(changed), reported);
    // A path that is not empty must end up as the selected row 0. For the empty one, the shape and
    // the empty list of reports show that nothing moved.
    QCOMPARE(history.model.selectedIndex(), url.isEmpty() ? history.model.selectedIndex() : 0);
}

void TestKxUrlHistoryModel::marks_data()
{
    QTest::addColumn<QString>("before");
    // The method to call and its argument, separated by one space; marks() splits the text there.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<qsizetype>("selectedIndex");

    // Several rows can be marked at once. selectedIndex() gives the first of them, so it stays 0
    // although row 2 was marked last.
    QTest::newRow("select keeps other marks") << u"/a* /b /c"_s << u"select 2"_s << u"/a* /b /c*"_s
                                              << QStringList({u"2:258"_s}) << qsizetype(0);
    QTest::newRow("select a marked row") << u"/a /b* /c"_s << u"select 1"_s << u"/a /b* /c"_s << QStringList()
                                         << qsizetype(1);
    QTest::newRow("select -1") << u"/a /b"_s << u"select -1"_s << u"/a /b"_s << QStringList() << qsizetype(-1);
    // With two rows the valid ones are 0 and 1, so 2 is just past the end and, like -1, is ignored
    // without a signal.
    QTest::newRow("select count") << u"/a /b"_s << u"select 2"_s << u"/a /b"_s << QStringList() << qsizetype(-1);
    // Rows 0 and 2 are cleared first and row 1 is marked after that, which gives three reports in
    // this order.
    QTest::newRow("selectItem clears, then marks the first equal")
        << u"/a* /b /c*"_s << u"selectItem /b"_s << u"/a /b* /c"_s
        << QStringList({u"0:258"_s, u"2:258"_s, u"1:258"_s}) << qsizetype(1);
    // "/B" is not "/b", so nothing gets marked, but the old marks are gone all the same and
    // selectedIndex() falls to -1.
    QTest::newRow("selectItem without a match") << u"/a* /b"_s << u"selectItem /B"_s << u"/a /b"_s
                                                << QStringList({u"0:258"_s}) << qsizetype(-1);
    // Rows 2 and 3 are neighbours and still get a report each, not a joined "2-3:258". Row 1 had
    // no mark and gets none.
    QTest::newRow("clearSelections, one report a row in order")
        << u"/a* /b /c* /d*"_s << u"clear"_s << u"/a /b /c /d"_s
        << QStringList({u"0:258"_s, u"2:258"_s, u"3:258"_s}) << qsizetype(-1);
}

void TestKxUrlHistoryModel::marks()
{
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(QString, after);
    QFETCH(QStringList, reported);
    QFETCH(qsizetype, selectedIndex);
    CheckedHistory history(before);
    QSignalSpy changed(&history.model, &KxUrlHistoryModel::dataChanged);
    const QStringList words = operation.split(u' ');
    if (words.at(0) == "select"_L1)
        history.model.select(words.at(1).toLongLong());
    else if (words.at(0) == "selectItem"_L1)
        history.model.selectItem(words.at(1));
    else
        history.model.clearSelections();
    QCOMPARE(shapeOf(history.model), after);
    QCOMPARE(reports(changed), reported);
    QCOMPARE(history.model.selectedIndex(), selectedIndex);
}

void TestKxUrlHistoryModel::refusesWhatDoesNotExist()
{
    CheckedHistory history(u"/a /b"_s);
    const KxUrlHistoryModel &model = history.model;
    // An index is only ever made for a row that exists.
    QVERIFY(!model.index(-1).isValid());
    QVERIFY(!model.index(2).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    // The model is a flat list: a row has no children, so asking for an index below one gives an
    // invalid index, and rowCount() of a row is 0.
    QVERIFY(!model.index(0, 0, model.index(1)).isValid());
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QCOMPARE(model.columnCount(), 1);
    QVERIFY(!model.parent(model.index(1)).isValid());

    QVERIFY(!model.data(model.index(-1), KxUrlHistoryModel::NameRole).isValid());
    QVERIFY(!model.data(QModelIndex(), KxUrlHistoryModel::NameRole).isValid());
    // Qt::UserRole is 256, one below the first role of the model's own, and has no data.
    QVERIFY(!model.data(model.index(1), Qt::UserRole).isValid());
    QCOMPARE(model.data(model.index(1), KxUrlHistoryModel::NativePathRole), QVariant(QDir::toNativeSeparators(u"/b"_s)));
    const QHash<int, QByteArray> roles = model.roleNames();
    // The numbers are written out on purpose, since the expected reports above use 258 for
    // "selected".
    QCOMPARE(roles.value(257), "name");
    QCOMPARE(roles.value(258), "selected");
    QCOMPARE(roles.value(259), "nativePath");
    // The roles of the base class stay in the table beside the three added ones.
    QCOMPARE(roles.value(Qt::DisplayRole), "display");
}

void TestKxUrlHistoryModel::replacingTheList()
{
    CheckedHistory history(u"/a*"_s);
    QSignalSpy reset(&history.model, &KxUrlHistoryModel::modelReset);
    // The marks come with the new list, and the whole exchange is one reset, not a series of row
    // changes.
    history.model.setUrlList(itemsOf(u"/x /y*"_s));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(shapeOf(history.model), u"/x /y*"_s);
    history.model.setUrlList({});
    // first() on an empty history gives an item with an empty path and no mark, so a caller needs
    // no check of the count before it.
    QCOMPARE(history.model.first().path, QString());
    QCOMPARE(history.model.first().selected, false);
    QCOMPARE(history.model.selectedIndex(), qsizetype(-1));
}

void TestKxUrlHistoryModel::itemsCompareByPathAlone()
{
    // The mark takes no part in the comparison. Comparing two lists of items, as
    // storedFoldersReachTheHistory() does, therefore compares paths and their order only.
    QVERIFY(Item(u"/a"_s, true) == Item(u"/a"_s, false));
    QVERIFY(Item(u"/a"_s) < Item(u"/b"_s));
    QVERIFY(Item(u"/B"_s) < Item(u"/a"_s)); // case-sensitive text order
    QVERIFY(Item(u"/b"_s) >= Item(u"/b"_s, true));
    QCOMPARE(Item().path, QString());
    QCOMPARE(Item().selected, false);
}

void TestKxUrlHistoryModel::newAllDayEntryTakesTheWindowsLastFolder()
{
    KxTest::EditWindow window;
    QVERIFY(window.isValid());
    KxCalendarManager *manager = window.manager();
    QAbstractItemModelTester tester(manager->urlHistoryModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(manager->firstUrlInHistory(), KxPaths::defaultDataFolder());

    // The editor closed on a folder typed with the platform's separators.
    manager->urlHistoryModel()->setAsFirstItem(QDir::toNativeSeparators(u"/media/show/spring"_s));
    // Puts the spring folder in second place, so the entry below must take the latest folder and
    // not just any from the history.
    manager->urlHistoryModel()->setAsFirstItem(u"/media/show/summer"_s);
    QCOMPARE(manager->firstUrlInHistory(), u"/media/show/summer"_s);

    const qsizetype row = window.model()->indexOf(Today);
    // Called without a folder, so the url of the entry has to come from the front of the window's
    // history.
    KxTimeInfo *entry = window.model()->createDefaultTimeInfoWithUndo(row);
    QVERIFY(entry);
    QCOMPARE(entry->url(), u"/media/show/summer"_s);
    QCOMPARE(window.slot(Today)->defaultTimeInfoUrl(), u"/media/show/summer"_s);
    // A folder given by the caller wins.
    KxTimeInfo *given = window.model()->createDefaultTimeInfoWithUndo(row + 1, u"/given"_s, KxDefs::DIT_Date);
    QCOMPARE(given->url(), u"/given"_s);

    // Each creation is one undo step, whether the folder came from the history or from the caller.
    QCOMPARE(window.undo()->count(), 2);
    window.undoAll();
    // After undo and redo the slot is asked again by its date and not through `entry`, so the
    // checks do not depend on which object redo puts in place.
    QCOMPARE(window.slot(Today)->defaultTimeInfo(), nullptr);
    window.redoAll();
    QCOMPARE(window.slot(Today)->defaultTimeInfoUrl(), u"/media/show/summer"_s);

    // It is stored as a plain entry of the schedule file.
    QVERIFY(manager->saveAll());
    const QString path = manager->scheduleUrl();
    // An all-day entry is stored with a start_time of -1. Both were brought back by redoAll()
    // before saving, and ordering by date makes the comparison independent of the order of
    // writing.
    QCOMPARE(KxTest::sqlite3Lines(path, u"SELECT date, url FROM schedule_tbl WHERE start_time = -1 ORDER BY date"_s),
             QStringList({u"2024-05-15|/media/show/summer"_s, u"2024-05-16|/given"_s}));

    // With an empty history the entry has no folder.
    manager->setUrlHistoryList({});
    QCOMPARE(manager->firstUrlInHistory(), QString());
    // The day already has an entry with the summer folder, but the new one takes the history as it
    // is now, which is empty.
    QCOMPARE(window.model()->createDefaultTimeInfoWithUndo(row)->url(), QString());
}

void TestKxUrlHistoryModel::storedFoldersReachTheHistory()
{
    KxTest::EditWindow window({{1, u"2024-05-15"_s, 1, u"a"_s, 540, 600, 1, u"/stored/one"_s},
                               {2, u"2024-05-16"_s, 1, u"b"_s, 540, 600, 1, u"/stored/two"_s}});
    QVERIFY(window.isValid());
    KxCalendarManager *manager = window.manager();
    QAbstractItemModelTester tester(manager->urlHistoryModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy replaced(window.model(), &KxCalendarModel::urlHistoryListChanged);
    QSqlQuery query(KxDataInfo::database(manager->scheduleUrl()));
    window.model()->createUrlHistoryList(query);
    QCOMPARE(replaced.count(), 1);
    const QList<Item> items = replaced.first().at(0).value<QList<Item>>();
    // The default folder comes first, followed by the two folders of the stored entries.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.first().path, KxPaths::defaultDataFolder());
    // The signal's list becomes the window's history.
    QCOMPARE(manager->urlHistoryModel()->urlList(), items);
    QCOMPARE(manager->urlHistoryModel()->rowCount(), 3);
}

// The Q_OBJECT class is defined in a .cpp file, so the code moc generates for it is included after
// it.
QTEST_MAIN(TestKxUrlHistoryModel)
#include "tst_kxurlhistorymodel.moc"
