/*
 * Runs KxSearcher against an EditWindow filled with nine fixed rows and checks what it reports and
 * what it changes in the main view. A typical test builds the window, creates the searcher on its
 * manager, applies options, attaches a Recorder and then steps with findNext or findPrevious. The
 * walk runs in a task and its result is handled in the event loop, so a test waits for one more
 * finished signal before it reads the Recorder or takes another step. The later tests step in
 * between walk and result, or destroy the searcher or its controller during a walk.
 */
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "EditTestSupport.h"
#include "KxSearcher.h"

// Declared and not defined here, so initTestCase reads the defaults of the searcher's own
// category.
Q_DECLARE_LOGGING_CATEGORY(lcSearcher)

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::ScheduleRow;

namespace {

// The fixture has rows before, on and after this date, so both directions have something to find.
// It is a Wednesday, which the expected messages spell out.
const QDate Today(2024, 5, 15);

// Three days around today, written with sqlite3. Times in minutes; an
// all-day row has -1 for both.
QList<ScheduleRow> fixtureRows()
{
    // Rows 3 and 7 are triggers and start and end at the same minute. Row 5 is named "beta" but
    // has the folder "/data/Beta", so a search for "Beta" with case can only hit it through the
    // folder. Row 6 has neither name nor folder, row 9 only a folder. Row 8 has markup characters
    // in its name and ends at 1440, the very end of the day.
    return {
        {1, u"2024-05-14"_s, 1, QString(), -1, -1, 1, u"/media/a"_s},
        {2, u"2024-05-14"_s, 1, u"Alpha"_s, 600, 660, 1, u"/data/alpha"_s},
        {3, u"2024-05-14"_s, 1, u"Shut"_s, 700, 700, 2, QString()},
        {4, u"2024-05-15"_s, 1, QString(), -1, -1, 1, u"/media/b"_s},
        {5, u"2024-05-15"_s, 1, u"beta"_s, 540, 600, 1, u"/data/Beta"_s},
        {6, u"2024-05-15"_s, 1, QString(), 720, 780, 1, QString()},
        {7, u"2024-05-15"_s, 1, u"Gamma"_s, 800, 800, 2, QString()},
        {8, u"2024-05-16"_s, 1, u"<Late & co>"_s, 480, 1440, 1, u"/data/late"_s},
        {9, u"2024-05-17"_s, 1, QString(), 600, 660, 1, u"/data/phone"_s},
    };
}

// The option set of one table row: "text=..", "regex", "case", "empty",
// "string" (searchTextEnabled), "-name", "-path", "-allday", "-timed",
// "-trigger", separated by blanks.
void applyOptions(KxSearcher *searcher, const QString &options)
{
    // An empty option string gives no parts and leaves the searcher at its defaults. Since blanks
    // separate the options, a search text cannot contain one.
    for (const QString &option : options.split(u' ', Qt::SkipEmptyParts)) {
        if (option.startsWith(u"text="_s)) {
            // A text switches text search on as well, so a table row need not say both. mid(5)
            // drops the five characters of "text=" and keeps the rest as it is, including
            // characters such as "(" or "^".
            searcher->setSearchTextEnabled(true);
            searcher->setTextForSearch(option.mid(5));
        } else if (option == u"regex"_s) {
            searcher->setRegexEnabled(true);
        } else if (option == u"case"_s) {
            searcher->setCaseSensitiveEnabled(true);
        } else if (option == u"empty"_s) {
            // Looking for empty fields is a mode of the text search, so both switches are set.
            searcher->setSearchTextEnabled(true);
            searcher->setSearchForEmptyString(true);
        } else if (option == u"-name"_s) {
            searcher->setSearchInName(false);
        } else if (option == u"-path"_s) {
            searcher->setSearchInPath(false);
        } else if (option == u"-allday"_s) {
            searcher->setIncludeAllDaySchedule(false);
        } else if (option == u"-timed"_s) {
            searcher->setIncludeTimeSchedule(false);
        } else if (option == u"-trigger"_s) {
            searcher->setIncludeTrigger(false);
        } else {
            // QFAIL returns from this helper only. The calling test goes on, but it is already
            // marked as failed.
            QFAIL(qPrintable(u"unknown option "_s + option));
        }
    }
}

// Records what the find window would show.
class Recorder
{
public:
    // The searcher is the context object, so the connections end with it and not with the
    // Recorder. The lambdas keep a raw pointer to this object, which therefore must not be moved
    // and must live as long as signals can arrive.
    explicit Recorder(KxSearcher *searcher, KxCalendarManager *manager)
        : m_manager(manager)
    {
        // Message and highlights are stored together because the ranges are positions in exactly
        // this message.
        QObject::connect(searcher, &KxSearcher::setMessageRequested, searcher,
                         [this](const QString &message, KxDefs::MessageTypes types, const QVariantList &highLights) {
                             this->message = message;
                             messageTypes = int(types);
                             this->highLights = highLights;
                         });
        // Not-found texts go into the same list as the hits, so one comparison covers a whole
        // sequence such as "Gamma", "End of results.", "End of results.".
        QObject::connect(searcher, &KxSearcher::setNotFoundMessageRequested, searcher,
                         [this](const QString &message, KxDefs::MessageTypes types) {
                             notFound = message;
                             notFoundTypes = int(types);
                             events.append(message);
                         });
        // Only the current text is cleared; events keeps what was already reported.
        QObject::connect(searcher, &KxSearcher::clearNotFoundMessageRequested, searcher,
                         [this] { notFound.clear(); });
        // The label is made while the signal is handled, because a test may remove the entry later
        // and the uuid alone would then lead nowhere.
        QObject::connect(searcher, &KxSearcher::uuidChanged, searcher, [this](const QString &uuid, int type) {
            this->uuid = uuid;
            events.append(label(uuid, KxDefs::DateInfoTypes(type)));
        });
        // Counted and not just flagged, so that a test with several steps can wait for the end of
        // each one.
        QObject::connect(searcher, &KxSearcher::finished, searcher, [this] { ++finishedCount; });
    }

    // A hit as its all-day folder ("all:/media/b") or its name, "?" for an
    // entry without a name.
    QString label(const QString &uuid, KxDefs::DateInfoTypes type) const
    {
        // Tested before the lookup, to tell a searcher that reports no hit from one that reports
        // an entry which no longer exists.
        if (uuid.isEmpty())
            return u"<none>"_s;
        const KxTimeInfo *entry = m_manager->getDateInfoContainer(type)->getTimeInfo(uuid);
        if (!entry)
            return u"<gone>"_s;
        // Has to come before the name test: the all-day rows have no name and would otherwise all
        // read "?".
        if (entry->isDefault())
            return u"all:"_s + entry->url();
        return entry->name().isEmpty() ? u"?"_s : entry->name();
    }

    // Not owned. It has to be alive whenever uuidChanged arrives, since label looks the entry up
    // through it.
    KxCalendarManager *m_manager;
    QString message;
    int messageTypes = 0;
    QVariantList highLights;
    QString notFound;
    int notFoundTypes = 0;
    // The last uuid reported, empty when the searcher withdrew its hit. Tests hand it back to
    // moveToTimeItem.
    QString uuid;
    // Hits and not-found messages in the order they arrived.
    QStringList events;
    int finishedCount = 0;
};

} // namespace

// The find engine over a real controller: the walk's order through slots
// and their selections, the text tests, messages and highlights, and what
// a hit does to the main view.
class TestKxSearcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hitSequence_data();
    void hitSequence();
    void highLights_data();
    void highLights();
    void hitBringsEntryIntoView();
    void removedHit();
    void hitInAnotherViewLeavesTheView();
    void startDateOutsideTheContainer();
    void settersClearMessages_data();
    void settersClearMessages();
    void withoutControllerNothingHappens();
    void destroyedWhileWalking();
};

void TestKxSearcher::initTestCase()
{
    // Each regular-expression test logs its captures: developer output,
    // shown only when asked for with QT_LOGGING_RULES.
    QVERIFY(!lcSearcher().isDebugEnabled());
    // Info must stay on, which shows that only the debug level is held back and not the whole
    // category.
    QVERIFY(lcSearcher().isInfoEnabled());
}

// Qt Test calls this before each data row too. The date has to be pinned before a window is built,
// because hitSequence sets no focus and relies on the walk starting at Today.
void TestKxSearcher::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

// Also runs after a failed row, so the state set up by init does not reach the next one.
void TestKxSearcher::cleanup()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestKxSearcher::hitSequence_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("steps"); // n: Find Next, p: Find Previous
    // One event per step: a step reports either a hit or a not-found message.
    QTest::addColumn<QStringList>("expected");

    const QString end = u"End of results."_s;
    const QString top = u"Top of results."_s;
    // Within a day the all-day entry comes first, then the others by start time: on May 15 the
    // folder /media/b, then 540, 720 and 800. The walk then goes on to May 16 and 17, and the
    // seventh step finds nothing more.
    QTest::newRow("next through every kind")
        << QString() << u"nnnnnnn"_s
        << QStringList{u"all:/media/b"_s, u"beta"_s, u"?"_s, u"Gamma"_s, u"<Late & co>"_s, u"?"_s, end};
    // The first step back gives Gamma, the last entry of today. With nothing selected, today
    // itself is searched in both directions, forward from its start and backward from its end.
    QTest::newRow("previous back to the top")
        << QString() << u"pppppppp"_s
        << QStringList{u"Gamma"_s, u"?"_s, u"beta"_s, u"all:/media/b"_s, u"Shut"_s, u"Alpha"_s, u"all:/media/a"_s,
                       top};
    // Each step starts from the entry the last hit selected: after beta, one step back is the
    // all-day entry and the next step forward is beta again.
    QTest::newRow("direction turns around a hit")
        << QString() << u"nnpnp"_s
        << QStringList{u"all:/media/b"_s, u"beta"_s, u"all:/media/b"_s, u"beta"_s, u"all:/media/b"_s};
    // The third step reports the end again; the walk does not wrap around to the first day.
    QTest::newRow("past the end stays there") << u"-allday -timed"_s << u"nnn"_s
                                              << QStringList{u"Gamma"_s, end, end};
    QTest::newRow("all kinds off") << u"-allday -timed -trigger"_s << u"np"_s << QStringList{end, top};
    QTest::newRow("no all-day entries") << u"-allday"_s << u"pppp"_s
                                        << QStringList{u"Gamma"_s, u"?"_s, u"beta"_s, u"Shut"_s};
    QTest::newRow("name, any case") << u"text=ALPHA"_s << u"pp"_s << QStringList{u"Alpha"_s, top};
    // The name "beta" does not match with case, the folder "/data/Beta" does. The expected label
    // is still the name, since a label shows the folder for all-day entries alone.
    QTest::newRow("case counts: folder /data/Beta only") << u"text=Beta case"_s << u"nn"_s
                                                         << QStringList{u"beta"_s, end};
    QTest::newRow("case counts: nothing") << u"text=ALPHA case"_s << u"p"_s << QStringList{top};
    // The other rows have folders under /data or none, so only the two all-day entries match: b
    // going forward, then a going back.
    QTest::newRow("all-day entries by their folder") << u"text=media"_s << u"npp"_s
                                                     << QStringList{u"all:/media/b"_s, u"all:/media/a"_s, top};
    QTest::newRow("folder off") << u"text=data -path"_s << u"n"_s << QStringList{end};
    QTest::newRow("name off") << u"text=Gamma -name"_s << u"p"_s << QStringList{top};
    // Without "case" the pattern also matches capitals, hence Gamma and then Shut. The folders
    // begin with a slash, so the anchored pattern cannot match there.
    QTest::newRow("regex on names") << u"text=^(g|s) regex"_s << u"pp"_s << QStringList{u"Gamma"_s, u"Shut"_s};
    QTest::newRow("regex with case") << u"text=^s regex case"_s << u"p"_s << QStringList{top};
    // The unclosed bracket makes the pattern invalid. The walk still finishes and reports its end
    // in the usual way.
    QTest::newRow("invalid regex matches nothing") << u"text=( regex"_s << u"np"_s << QStringList{end, top};
    QTest::newRow("markup in a name is plain text") << u"text=<Late"_s << u"n"_s << QStringList{u"<Late & co>"_s};
    // Hits rows 6 and 9. The all-day row 4 has no name and the trigger row 7 no folder, yet
    // neither is a hit: only a field that the kind of entry shows can count as empty.
    QTest::newRow("empty name or folder") << u"empty"_s << u"nnn"_s << QStringList{u"?"_s, u"?"_s, end};
    // The pattern is the invalid one used above, yet row 6 is found, so it was not consulted.
    QTest::newRow("empty mode ignores the text and regex") << u"text=( regex empty"_s << u"p"_s
                                                           << QStringList{u"?"_s};
}

void TestKxSearcher::hitSequence()
{
    QFETCH(QString, options);
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);

    // Window, searcher and recorder are declared in this order so that they are destroyed in
    // reverse, each before the object it points to.
    EditWindow window(fixtureRows());
    QVERIFY(window.isValid());
    KxSearcher searcher(window.manager());
    applyOptions(&searcher, options);
    Recorder recorder(&searcher, window.manager());

    for (const QChar step : steps) {
        // The count is read before the step and awaited after it. The next step must not start
        // earlier, because it begins at the selection that handling this result makes.
        const int before = recorder.finishedCount;
        step == u'n' ? searcher.findNext() : searcher.findPrevious();
        QTRY_COMPARE(recorder.finishedCount, before + 1);
    }
    QCOMPARE(recorder.events, expected);
}

void TestKxSearcher::highLights_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QDate>("from"); // Find Next from this focused date
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("highlighted");

    const QDate yesterday = Today.addDays(-1);
    // "Alpha" gives two ranges and "/data/alpha" four. The letters "a" in the labels "Name" and
    // "Data Folder" are not marked. All-day entries are off because /media/a would be the first
    // hit.
    QTest::newRow("plain, every occurrence in name and folder")
        << u"text=a -allday"_s << yesterday
        << u"Timed Schedule | Tuesday, May 14, 2024 | 10:00 - 11:00\n《Name》 Alpha | 《Data Folder》 /data/alpha"_s
        << QStringList{u"A"_s, u"a"_s, u"a"_s, u"a"_s, u"a"_s, u"a"_s};
    // The capital A drops out, which leaves five of the six ranges. An empty message means that
    // the text is not compared.
    QTest::newRow("case counts") << u"text=a case -allday"_s << yesterday << QString()
                                 << QStringList{u"a"_s, u"a"_s, u"a"_s, u"a"_s, u"a"_s};
    QTest::newRow("regex, global") << u"text=l.h regex"_s << yesterday << QString()
                                   << QStringList{u"lph"_s, u"lph"_s};
    QTest::newRow("empty mode marks the placeholders")
        << u"empty -allday"_s << Today
        << u"Timed Schedule | Wednesday, May 15, 2024 | 12:00 - 13:00\n《Name》 - None - | 《Data Folder》 - None -"_s
        << QStringList{u"- None -"_s, u"- None -"_s};
    // The folder "/data/phone" contains the text. The placeholder "- None -" contains it too and
    // is marked as well, since the ranges are taken from the text as displayed.
    QTest::newRow("text inside a placeholder")
        << u"text=one"_s << Today.addDays(2)
        << u"Timed Schedule | Friday, May 17, 2024 | 10:00 - 11:00\n《Name》 - None - | 《Data Folder》 /data/phone"_s
        << QStringList{u"one"_s, u"one"_s};
    // Minute 800 is 13:20. A trigger shows this single time and no folder part.
    QTest::newRow("trigger without programs: name only")
        << u"text=Gamm"_s << Today << u"Trigger | Wednesday, May 15, 2024 | 13:20\n《Name》 Gamma"_s
        << QStringList{u"Gamm"_s};
    QTest::newRow("all-day entry: folder only, no highlight without text")
        << u"-timed -trigger"_s << Today
        << u"All Day Schedule | Wednesday, May 15, 2024 | All Day\n《Data Folder》 /media/b"_s << QStringList();
    // Minute 1440 is shown as 23:59. The "&" is one range of one character, so message and ranges
    // are both in plain text, without escapes.
    QTest::newRow("markup and the end of the day")
        << u"text=&"_s << Today.addDays(1)
        << u"Timed Schedule | Thursday, May 16, 2024 | 8:00 - 23:59\n《Name》 <Late & co> | 《Data Folder》 /data/late"_s
        << QStringList{u"&"_s};
}

void TestKxSearcher::highLights()
{
    QFETCH(QString, options);
    QFETCH(QDate, from);
    QFETCH(QString, message);
    QFETCH(QStringList, highlighted);

    EditWindow window(fixtureRows());
    // The walk starts at the focused date, so this has to come before findNext.
    window.model()->focus(from);
    KxSearcher searcher(window.manager());
    applyOptions(&searcher, options);
    Recorder recorder(&searcher, window.manager());
    searcher.findNext();
    QTRY_COMPARE(recorder.finishedCount, 1);
    QVERIFY2(!recorder.uuid.isEmpty(), qPrintable(recorder.notFound));
    // Table rows that are only about the ranges leave the message empty.
    if (!message.isEmpty())
        QCOMPARE(recorder.message, message);
    QCOMPARE(recorder.messageTypes, int(KxDefs::MSG_Info));

    // Every range lies in the second line, in order and without overlap.
    const qsizetype secondLine = recorder.message.indexOf(u'\n') + 1;
    QStringList texts;
    // Starting at the second line makes a range in the first one fail. A range may begin exactly
    // where the last one ended, but not before.
    qint64 lastEnd = secondLine;
    for (const QVariant &value : std::as_const(recorder.highLights)) {
        const QVariantMap range = value.toMap();
        // toLongLong would quietly convert other number types, so the stored type is checked
        // first.
        QCOMPARE(range.value(u"index"_s).typeId(), QMetaType::LongLong);
        const qint64 index = range.value(u"index"_s).toLongLong();
        const qint64 length = range.value(u"length"_s).toLongLong();
        QVERIFY(index >= lastEnd);
        QVERIFY(index + length <= recorder.message.size());
        lastEnd = index + length;
        texts.append(recorder.message.mid(index, length));
    }
    QCOMPARE(texts, highlighted);
}

void TestKxSearcher::hitBringsEntryIntoView()
{
    EditWindow window(fixtureRows());
    KxSearcher searcher(window.manager());
    Recorder recorder(&searcher, window.manager());
    QSignalSpy scrolled(window.manager(), &KxCalendarManager::requestMoveToVerticalCenter);

    // Today's all-day entry: focused and selected, the time axis stays.
    searcher.findNext();
    QTRY_COMPARE(recorder.finishedCount, 1);
    KxDateInfo *today = window.slot(Today);
    QVERIFY(today->defaultTimeInfo()->selected());
    // An all-day entry has no time to scroll to.
    QCOMPARE(scrolled.count(), 0);

    // Tomorrow's entry after selecting beta by hand: focus and selection
    // move, the earlier selection goes, and the axis scrolls to 8:00.
    searcher.setIncludeAllDaySchedule(false);
    searcher.setSearchTextEnabled(true);
    searcher.setTextForSearch(u"late"_s);
    searcher.findNext();
    QTRY_COMPARE(recorder.finishedCount, 2);
    const QDate tomorrow = Today.addDays(1);
    QCOMPARE(window.model()->currentFocusedDate(), tomorrow);
    // The container keeps its selected slots as indexes, so the date is translated first.
    QVERIFY(window.container(KxDefs::DIT_Date)->selectedDateInfoObjects().contains(
        window.container(KxDefs::DIT_Date)->indexOf(tomorrow)));
    // The pointer is kept and read again further down, after the selection was cleared and
    // restored.
    const KxTimeInfo *late = window.slot(tomorrow)->timeModel()->getTimeInfoByIndex(0);
    QVERIFY(late->selected());
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.first().first().toTime(), QTime(8, 0));

    // Activating the message later brings it back after another selection.
    window.model()->focus(Today);
    window.model()->select(Today);
    // Clears the entry's selection, so that only moveToTimeItem can be what selects it again.
    window.slot(tomorrow)->clearTimeInfoSelections(false, false);
    searcher.moveToTimeItem(recorder.uuid, KxDefs::DIT_Date);
    QTRY_COMPARE(window.model()->currentFocusedDate(), tomorrow);
    QVERIFY(late->selected());
    // The comparison is case-sensitive: the name has "Late", and it is the folder "/data/late"
    // that matches.
    QCOMPARE(recorder.message.contains(u"late"_s), true);
}

void TestKxSearcher::removedHit()
{
    EditWindow window(fixtureRows());
    KxSearcher searcher(window.manager());
    // Leaves two hits for today, beta at 540 and the unnamed entry at 720.
    applyOptions(&searcher, u"-allday -trigger"_s);
    Recorder recorder(&searcher, window.manager());

    // The hit is removed between the walk and the handling of its result.
    searcher.findNext();
    // waitForFinished blocks without running the event loop. The walk is over afterwards, but its
    // result still waits to be handled, which leaves room for the removal.
    for (QFuture<void> task : searcher.runningTasks())
        task.waitForFinished();
    // Index 0 is beta, the earliest timed entry; the all-day entry is not part of this model.
    QVERIFY(window.timeModel(Today)->removeTimeInfoAt(0));
    QTRY_COMPARE(recorder.finishedCount, 1);
    // The message still names beta, but the uuid comes out empty, so there is nothing to activate,
    // and the focus stays where it was.
    QVERIFY(recorder.message.contains(u"beta"_s));
    QCOMPARE(recorder.events, QStringList{u"<none>"_s});
    QCOMPARE(window.model()->currentFocusedDate(), Today);

    // A hit removed later: activating the message says so.
    searcher.findNext();
    QTRY_COMPARE(recorder.finishedCount, 2);
    // Copied, because the searcher reports an empty uuid below and the Recorder then overwrites
    // its own.
    const QString uuid = recorder.uuid;
    QCOMPARE(recorder.events.last(), u"?"_s);
    // With beta gone, index 0 is the entry that was just hit.
    QVERIFY(window.timeModel(Today)->removeTimeInfoAt(0));
    searcher.moveToTimeItem(uuid, KxDefs::DIT_Date);
    QTRY_COMPARE(recorder.message, u"The item has been removed."_s);
    QCOMPARE(recorder.messageTypes, int(KxDefs::MSG_Notice));
    QVERIFY(recorder.highLights.isEmpty());
    QCOMPARE(recorder.uuid, QString());
}

void TestKxSearcher::hitInAnotherViewLeavesTheView()
{
    EditWindow window(fixtureRows());
    KxSearcher searcher(window.manager());
    Recorder recorder(&searcher, window.manager());
    searcher.findNext();
    for (QFuture<void> task : searcher.runningTasks())
        task.waitForFinished();
    // Changed after the walk ended and before its result is handled. The hit is still reported,
    // but the view is not switched back and the entry is not selected.
    window.model()->changeMainViewModelToDefault();
    QTRY_COMPARE(recorder.finishedCount, 1);
    QCOMPARE(recorder.events, QStringList{u"all:/media/b"_s});
    QCOMPARE(window.model()->dateType(), KxDefs::DIT_Default);
    QVERIFY(!window.slot(Today)->defaultTimeInfo()->selected());
}

void TestKxSearcher::startDateOutsideTheContainer()
{
    // The default container has one slot; its walk starts where the model
    // says, and the default entry's message names its slot kind.
    QList<ScheduleRow> rows = fixtureRows();
    EditWindow window(rows);
    window.model()->changeMainViewModelToDefault();
    // The slot has a date of its own, which the test asks for and does not assume. The message
    // shows "Default" in its place.
    const QDate slotDate = window.container(KxDefs::DIT_Default)->firstDate();
    window.add(slotDate, u"60-120:night:/n"_s, KxDefs::DIT_Default);
    KxSearcher searcher(window.manager());
    Recorder recorder(&searcher, window.manager());
    searcher.findNext();
    QTRY_COMPARE(recorder.finishedCount, 1);
    QCOMPARE(recorder.events, QStringList{u"night"_s});
    QVERIFY(recorder.message.startsWith(u"Timed Schedule | Default | 1:00 - 2:00"_s));

    // A start date the container does not hold: forward from the first
    // slot, backward nothing.
    const auto snapshot = [&](KxSearcher::FindDirection direction) {
        // Takes the snapshot in the normal way and then replaces the start index with -1, the
        // value for a date that is not held. search runs directly in this thread, so there is no
        // result to wait for.
        auto taken = searcher.takeSnapshot(direction);
        taken->startIndex = -1;
        return KxSearcher::search(*taken);
    };
    // The earlier hit left the entry selected, and a walk starts from the selection. Without this,
    // the forward search would begin behind the only entry.
    window.slot(slotDate, KxDefs::DIT_Default)->clearTimeInfoSelections(false, false);
    QCOMPARE(snapshot(KxSearcher::Next).found, true);
    QCOMPARE(snapshot(KxSearcher::Previous).found, false);
}

void TestKxSearcher::settersClearMessages_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Whether the setter also clears the two messages. Each value differs from the property's
    // default, or the single change signal expected later would not come.
    QTest::addColumn<bool>("clears");
    QTest::newRow("includeAllDaySchedule") << "includeAllDaySchedule"_ba << QVariant(false) << true;
    QTest::newRow("includeTimeSchedule") << "includeTimeSchedule"_ba << QVariant(false) << true;
    QTest::newRow("includeTrigger") << "includeTrigger"_ba << QVariant(false) << true;
    QTest::newRow("searchTextEnabled") << "searchTextEnabled"_ba << QVariant(true) << true;
    QTest::newRow("searchInName") << "searchInName"_ba << QVariant(false) << true;
    QTest::newRow("searchInPath") << "searchInPath"_ba << QVariant(false) << true;
    QTest::newRow("regexEnabled") << "regexEnabled"_ba << QVariant(true) << true;
    QTest::newRow("caseSensitiveEnabled") << "caseSensitiveEnabled"_ba << QVariant(true) << true;
    QTest::newRow("textForSearch") << "textForSearch"_ba << QVariant(u"x"_s) << true;
    // The one setter in the table that leaves the messages alone.
    QTest::newRow("searchForEmptyString") << "searchForEmptyString"_ba << QVariant(true) << false;
}

void TestKxSearcher::settersClearMessages()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, clears);

    KxSearcher searcher;
    // The property is found by name, so one body serves the whole table. A misspelt name gives an
    // invalid QMetaProperty, whose write returns false and fails the test.
    const QMetaProperty meta = searcher.metaObject()->property(searcher.metaObject()->indexOfProperty(property));
    QStringList seen;
    connect(&searcher, &KxSearcher::clearMessageRequested, this, [&] { seen.append(u"message"_s); });
    connect(&searcher, &KxSearcher::clearNotFoundMessageRequested, this, [&] { seen.append(u"notFound"_s); });
    QSignalSpy notify(&searcher, meta.notifySignal());
    const QVariant initial = meta.read(&searcher);
    const QStringList both{u"message"_s, u"notFound"_s};

    QVERIFY(meta.write(&searcher, initial)); // unchanged
    // Writing the same value clears the messages too, but sends no change signal.
    QCOMPARE(seen, clears ? both : QStringList());
    QCOMPARE(notify.count(), 0);
    QVERIFY(meta.write(&searcher, value));
    // The list is not emptied between the writes, so it now holds both rounds.
    QCOMPARE(seen, clears ? both + both : QStringList());
    QCOMPARE(notify.count(), 1);
    QCOMPARE(meta.read(&searcher), value);
}

void TestKxSearcher::withoutControllerNothingHappens()
{
    KxSearcher searcher;
    QSignalSpy notFoundCleared(&searcher, &KxSearcher::clearNotFoundMessageRequested);
    QSignalSpy finished(&searcher, &KxSearcher::finished);
    QSignalSpy message(&searcher, &KxSearcher::setMessageRequested);
    searcher.findNext();
    searcher.findPrevious();
    searcher.moveToTimeItem(u"x"_s, KxDefs::DIT_Date);
    // One for each of the two find calls; moveToTimeItem adds none.
    QCOMPARE(notFoundCleared.count(), 2);
    QVERIFY(searcher.runningTasks().isEmpty());
    // That something does not happen cannot be polled for, so the test gives late signals a fixed
    // time to arrive.
    QTest::qWait(150);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(message.count(), 0);
}

void TestKxSearcher::destroyedWhileWalking()
{
    // A long walk that finds nothing: thousands of entries, each tested
    // against a pattern. The searcher, then a whole controller, go while
    // walks run; under the sanitizers nothing may touch freed memory.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.lvkep"_s);
    // Creates the schedule file without rows; the statement below fills its table.
    QVERIFY(KxTest::writeScheduleFile(path, {}));
    // Entry i falls on day i / 20 and starts at hour i % 20, which makes 300 days of 20 half-hour
    // entries. Neither the names nor the folder contain a "z", so the pattern used below never
    // matches and the walk has to visit them all.
    KxTest::sqlite3(path, u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5999) "
                          "INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, name, start_time, "
                          "end_time, type, url) SELECT '3.0.0.0', '2020-01-01 00:00:00', '', "
                          "date('2024-05-15', '+' || (i / 20) || ' days'), 1, 'entry ' || i, (i % 20) * 60, "
                          "(i % 20) * 60 + 30, 1, '/data/x' FROM n;"_s);
    // If the insert had failed, the walks would end at once and the test would pass without
    // testing anything.
    QCOMPARE(KxTest::sqlite3(path, u"SELECT count(*) FROM schedule_tbl;"_s).trimmed(), u"6000"_s);

    auto owner = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, path, owner.get());
    manager->reset();
    // Waits until the container has focused the pinned date, where the generated entries begin.
    QTRY_VERIFY(manager->getDateInfoContainer(KxDefs::DIT_Date)->focusedDate() == Today);

    auto searcher = std::make_unique<KxSearcher>();
    searcher->setManager(manager);
    applyOptions(searcher.get(), u"text=(a|b)+z$ regex"_s);
    searcher->findNext();
    searcher->findNext();
    // Copied before the reset, since the list can only be asked for while the searcher exists. The
    // futures stay usable without it.
    const QList<QFuture<void>> tasks = searcher->runningTasks();
    QVERIFY(!tasks.isEmpty());
    searcher.reset();
    // Checked right after the reset and without waiting: the destructor may not return while one
    // of its tasks still runs.
    for (const QFuture<void> &task : tasks)
        QVERIFY(task.isFinished());
    QTest::qWait(5); // queued results of the deleted searcher are dropped

    // Belongs to the controller and goes with it, so it must not be deleted here.
    auto *own = new KxSearcher(manager);
    applyOptions(own, u"text=(a|b)+z$ regex"_s);
    own->findPrevious();
    own->findNext();
    owner.reset(); // the controller, and its searcher with it
    QTest::qWait(5);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestKxSearcher)
#include "tst_kxsearcher.moc"
