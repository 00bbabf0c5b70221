/*
 * Pins down how KxTimeInfo converts times, guards changes to its range, emits signals, copies
 * itself, handles program lists and reads database rows. Most tests build free entries with
 * timed(), outside any model, so limits that a model might impose play no part. Data-driven tests
 * feed one table to both a static conversion and an entry's own methods, so that the two cannot
 * drift apart. recordSignals writes signal names into one list, which makes order and silence as
 * testable as values. Apart from the uuid registry, which is shared by the whole process, the
 * tests keep their state local.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "KxDataInfo.h"
#include "KxTimeInfo.h"

namespace {

// The last moment a QTime can hold. QTime has no 24:00, so this value stands for the end of the
// day, 1440 minutes or 86400 seconds.
const QTime EndOfDay(23, 59, 59, 999);

KxTimeInfo timed(const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type = KxDefs::TIT_Url)
{
    return KxTimeInfo(QDate(2024, 5, 3), from, to, type, KxDefs::DIT_Date);
}

KxExecutableInfo program(const QString &name, KxDefs::TriggerTypes type = KxDefs::TRG_UserDefined)
{
    // Starts from the defaults of the given type, so the name is the one field the caller changes.
    KxExecutableInfo info = KxExecutableInfo::getInfo(type);
    info.setName(name);
    return info;
}

// Collects the names of the signals an entry emits, in order.
QStringList *recordSignals(KxTimeInfo *entry, QObject *context)
{
    // The list belongs to the context object and is deleted with it. The returned pointer is
    // therefore good for as long as the context lives.
    auto *log = new QStringList;
    QObject::connect(context, &QObject::destroyed, [log] { delete log; });
    // The inner lambda takes no arguments, which lets Qt connect it to signals with different
    // parameter lists.
    const auto add = [log](const char *name) { return [log, name] { log->append(QString::fromLatin1(name)); }; };
    QObject::connect(entry, &KxTimeInfo::fromChanged, context, add("from"));
    QObject::connect(entry, &KxTimeInfo::toChanged, context, add("to"));
    QObject::connect(entry, &KxTimeInfo::fromTimeMinutesChanged, context, add("fromTimeMinutes"));
    QObject::connect(entry, &KxTimeInfo::toTimeMinutesChanged, context, add("toTimeMinutes"));
    QObject::connect(entry, &KxTimeInfo::timeRangeTextChanged, context, add("timeRangeText"));
    QObject::connect(entry, &KxTimeInfo::nameChanged, context, add("name"));
    QObject::connect(entry, &KxTimeInfo::urlChanged, context, add("url"));
    QObject::connect(entry, &KxTimeInfo::nativePathChanged, context, add("nativePath"));
    QObject::connect(entry, &KxTimeInfo::selectedChanged, context, add("selected"));
    QObject::connect(entry, &KxTimeInfo::dateChanged, context, add("date"));
    QObject::connect(entry, &KxTimeInfo::isDefaultChanged, context, add("isDefault"));
    QObject::connect(entry, &KxTimeInfo::typeChanged, context, add("type"));
    QObject::connect(entry, &KxTimeInfo::executableInfoChanged, context, add("executableInfo"));
    QObject::connect(entry, &KxTimeInfo::dateTypeChanged, context, add("dateType"));
    return log;
}

} // namespace

// QtTest runs each slot once per row of the table filled by the slot of the same name ending in
// _data, or once if there is no such slot.
class TestKxTimeInfo : public QObject
{
    Q_OBJECT

private slots:
    void minutesToTime_data();
    void minutesToTime();
    void everySecondSurvivesTheStoredForm();
    void secondsToTime_data();
    void secondsToTime();
    void timeToNumbers_data();
    void timeToNumbers();
    void rangeText_data();
    void rangeText();
    void sixtySecondRule_data();
    void sixtySecondRule();
    void acceptedChangeSignalsInOrder();
    void rangeTextFollowsTimesChangedUnwatched();
    void setRangeNeedsSixtySeconds();
    void uuidRegistry();
    void assignmentKeepsIdentityAndEmitsOnlyRangeText();
    void orderingAndMatching();
    void urlAndNativePath();
    void execNames();
    void extraJson_data();
    void extraJson();
    void programsFromVariants();
    void createTimeInfoByQuery_data();
    void createTimeInfoByQuery();
    void deferredDeleteAnnouncesFirst();
    void freeEntryHasNoSlotText();
};

void TestKxTimeInfo::minutesToTime_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<QTime>("time");

    QTest::newRow("midnight") << 0.0 << QTime(0, 0);
    // 612.5 is 10 hours, 12 minutes and half a minute, hence 10:12:30.
    QTest::newRow("half minute") << 612.5 << QTime(10, 12, 30);
    // 10.123 minutes are 607.38 seconds, that is 10 minutes and 7.380 seconds.
    QTest::newRow("fraction truncated to ms") << 10.123 << QTime(0, 10, 7, 380);
    // 50/60 has no exact binary form, so the product may land a hair beside 50 seconds and must
    // still give the full second.
    QTest::newRow("seconds as sixtieths") << 1048.0 + 50.0 / 60.0 << QTime(17, 28, 50);
    QTest::newRow("last minute") << 1439.0 << QTime(23, 59);
    QTest::newRow("1440 is the end of the day") << 1440.0 << EndOfDay;
    QTest::newRow("beyond the day") << 5000.0 << EndOfDay;
    // This is -0.6 milliseconds, close enough to zero to count as midnight. A whole minute below
    // zero gives an invalid time instead.
    QTest::newRow("under a millisecond below zero") << -0.00001 << QTime(0, 0);
    QTest::newRow("negative") << -1.0 << QTime();
    // NaN fails every ordered comparison, so it needs an answer of its own besides the limits at
    // both ends of the day.
    QTest::newRow("not a number") << qQNaN() << QTime();
}

void TestKxTimeInfo::everySecondSurvivesTheStoredForm()
{
    // Files hold minutes with the seconds as a fraction; one time in fifty
    // used to come back a second early, and moved again on every save.
    for (int second = 0; second < 86400; ++second) {
        // Twenty seconds, for instance, are stored as 0.333... minutes. If the way back came out
        // just under 20000 ms and were cut off there, the time would read 00:00:19.999.
        const QTime time = QTime(0, 0).addSecs(second);
        // Stops at the first mismatch and names the time, without running a QCOMPARE for each of
        // the 86400 seconds.
        if (KxTimeInfo::getTimeFromMinutes(KxTimeInfo::timeToMinutes(time)) != time)
            QFAIL(qPrintable(time.toString(QStringLiteral("HH:mm:ss"))));
    }
}

void TestKxTimeInfo::minutesToTime()
{
    QFETCH(double, minutes);
    QFETCH(QTime, time);
    QCOMPARE(KxTimeInfo::getTimeFromMinutes(minutes), time);

    // The same conversion behind the minute setter of an entry without a model.
    KxTimeInfo entry(QTime(), QTime(), KxDefs::TIT_Trigger);
    entry.setFromTimeFromMinutes(minutes);
    QCOMPARE(entry.from(), time);
}

void TestKxTimeInfo::secondsToTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QTime>("time");

    QTest::newRow("one hour") << 3600.0 << QTime(1, 0);
    // Cut to 59999 ms, not rounded to 60000, which would already be the next minute.
    QTest::newRow("fraction") << 59.9996 << QTime(0, 0, 59, 999);
    QTest::newRow("86400 is the end of the day") << 86400.0 << EndOfDay;
    QTest::newRow("negative") << -2.0 << QTime();
}

void TestKxTimeInfo::secondsToTime()
{
    QFETCH(double, seconds);
    QFETCH(QTime, time);
    QCOMPARE(KxTimeInfo::getTimeFromSeconds(seconds), time);

    KxTimeInfo entry(QTime(), QTime(), KxDefs::TIT_Trigger);
    entry.setFromTimeToSeconds(seconds);
    QCOMPARE(entry.from(), time);
}

void TestKxTimeInfo::timeToNumbers_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("seconds");

    // The milliseconds are dropped on the way to numbers: 10 minutes and 7 seconds give 10 + 7/60
    // minutes or 607 seconds.
    QTest::newRow("10.123 reads back without ms") << QTime(0, 10, 7, 380) << 10.0 + 7.0 / 60.0 << 607.0;
    QTest::newRow("half minute") << QTime(10, 12, 30) << 612.5 << 36750.0;
    QTest::newRow("23:59:59.999 reads as 24:00") << EndOfDay << 1440.0 << 86400.0;
    // One millisecond short of the end of the day is an ordinary time again and loses its
    // milliseconds: 1439 + 59/60 minutes.
    QTest::newRow("23:59:59.998 does not") << QTime(23, 59, 59, 998) << 1439.0 + 59.0 / 60.0 << 86399.0;
    // An invalid QTime reports -1 for hour, minute and second. In minutes that is -60 - 1 - 1/60,
    // in seconds -3600 - 60 - 1 = -3661.
    QTest::newRow("invalid reads with -1 parts") << QTime() << -61.0 - 1.0 / 60.0 << -3661.0;
}

void TestKxTimeInfo::timeToNumbers()
{
    QFETCH(QTime, time);
    QFETCH(double, minutes);
    QFETCH(double, seconds);

    QCOMPARE(KxTimeInfo::timeToMinutes(time), minutes);
    QCOMPARE(KxTimeInfo::timeToSeconds(time), seconds);
    // Equal times are fine for a trigger, so one entry can check the start in minutes and the end
    // in seconds.
    const KxTimeInfo entry = timed(time, time, KxDefs::TIT_Trigger);
    QCOMPARE(entry.fromTimeToMinutes(), minutes);
    QCOMPARE(entry.toTimeToSeconds(), seconds);
}

void TestKxTimeInfo::rangeText_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QTime(9, 5) << QTime(10, 30) << QStringLiteral("9:05 - 10:30");
    // The text cuts seconds off, so 23:59:30 shows as 23:59.
    QTest::newRow("end 23:59:30") << QTime(23, 0) << QTime(23, 59, 30) << QStringLiteral("23:00 - 23:59");
    // The text turns to 24:00 from the last second on, even at .000, whereas the numeric
    // conversions above need .999 for that.
    QTest::newRow("end 23:59:59.000") << QTime(23, 0) << QTime(23, 59, 59) << QStringLiteral("23:00 - 24:00");
    QTest::newRow("end of day") << QTime(0, 0) << EndOfDay << QStringLiteral("0:00 - 24:00");
    // Invalid times leave both sides empty and the separator alone remains.
    QTest::newRow("invalid times") << QTime() << QTime() << QStringLiteral(" - ");
}

void TestKxTimeInfo::rangeText()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, text);

    QCOMPARE(timed(from, to).timeRangeText(), text);

    // Kept in step when the times change afterwards.
    KxTimeInfo entry = timed(QTime(1, 0), QTime(2, 0), KxDefs::TIT_Trigger);
    entry.setTo(to);
    entry.setFrom(from);
    QCOMPARE(entry.timeRangeText(), text);
}

void TestKxTimeInfo::sixtySecondRule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("changeStart");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("accepted");

    const int url = KxDefs::TIT_Url;
    const int trigger = KxDefs::TIT_Trigger;
    // The entry runs from 10:00 to 11:00. A start at 10:59:01 leaves 59 seconds, one at 10:59:00
    // exactly the 60 that are needed.
    QTest::newRow("url start 59s before end") << url << true << QTime(10, 59, 1) << false;
    QTest::newRow("url start 60s before end") << url << true << QTime(10, 59) << true;
    // The true gap is 59.001 seconds, but milliseconds are left out, so it counts as 60 and
    // passes.
    QTest::newRow("url start ms not counted") << url << true << QTime(10, 59, 0, 999) << true;
    QTest::newRow("url start after end") << url << true << QTime(11, 30) << false;
    QTest::newRow("url end 59s after start") << url << false << QTime(10, 0, 59) << false;
    QTest::newRow("url end 60s after start") << url << false << QTime(10, 1) << true;
    // An invalid end is refused like one that is too early, so a url entry keeps its valid 11:00.
    QTest::newRow("url end invalid") << url << false << QTime() << false;
    QTest::newRow("trigger start near end") << trigger << true << QTime(10, 59, 1) << true;
    // Triggers are exempt from the rule altogether: their start may even lie after their end.
    QTest::newRow("trigger start after end") << trigger << true << QTime(11, 30) << true;
    QTest::newRow("trigger end at start") << trigger << false << QTime(10, 0) << true;
}

void TestKxTimeInfo::sixtySecondRule()
{
    QFETCH(int, type);
    QFETCH(bool, changeStart);
    QFETCH(QTime, time);
    QFETCH(bool, accepted);

    KxTimeInfo entry = timed(QTime(10, 0), QTime(11, 0), static_cast<KxDefs::TimeInfoTypes>(type));
    const QString textBefore = entry.timeRangeText();
    QSignalSpy fromSpy(&entry, &KxTimeInfo::fromChanged);
    QSignalSpy toSpy(&entry, &KxTimeInfo::toChanged);
    QSignalSpy textSpy(&entry, &KxTimeInfo::timeRangeTextChanged);

    if (changeStart)
        entry.setFrom(time);
    else
        entry.setTo(time);

    QCOMPARE(changeStart ? entry.from() : entry.to(), accepted ? time : (changeStart ? QTime(10, 0) : QTime(11, 0)));
    // The sum also shows that changing one end does not signal the other.
    QCOMPARE(fromSpy.size() + toSpy.size(), accepted ? 1 : 0);
    if (!accepted) {
        QCOMPARE(entry.timeRangeText(), textBefore);
        QCOMPARE(textSpy.size(), 0);
    }
}

void TestKxTimeInfo::rangeTextFollowsTimesChangedUnwatched()
{
    // Times changed while nobody watched the text: it still reads right, and
    // a listener that comes later hears only real changes of it.
    KxTimeInfo entry = timed(QTime(10, 0), QTime(11, 0));
    entry.setFrom(QTime(9, 30));
    entry.setTo(QTime(23, 59, 59, 999));
    QCOMPARE(entry.timeRangeText(), QStringLiteral("9:30 - 24:00"));
    // Changed again before the spy exists. The comparison value for the text must follow even so,
    // or the next change would be measured against "9:30 - 24:00" and announce a text that did not
    // change.
    entry.setTo(QTime(12, 0));

    QSignalSpy textSpy(&entry, &KxTimeInfo::timeRangeTextChanged);
    entry.setFrom(QTime(9, 30, 40)); // the same minute: the text stays
    QCOMPARE(textSpy.size(), 0);
    entry.setFrom(QTime(9, 45));
    QCOMPARE(textSpy.size(), 1);
    // The signal carries the new text as its first argument.
    QCOMPARE(textSpy.takeFirst().value(0).toString(), QStringLiteral("9:45 - 12:00"));

    // Ten seconds more in the start leave the text at "9:45 - 12:00", so copying is silent too.
    entry.copyFrom(timed(QTime(9, 45, 10), QTime(12, 0)));
    QCOMPARE(textSpy.size(), 0);
    entry.copyFrom(timed(QTime(8, 0), QTime(12, 0)));
    QCOMPARE(textSpy.size(), 1);
    QCOMPARE(entry.timeRangeText(), QStringLiteral("8:00 - 12:00"));
}

void TestKxTimeInfo::acceptedChangeSignalsInOrder()
{
    KxTimeInfo entry = timed(QTime(10, 0), QTime(11, 0));
    // Declared after the entry and therefore destroyed before it, which ends the recording before
    // the entry goes away.
    QObject context;
    QStringList *log = recordSignals(&entry, &context);

    entry.setFrom(QTime(9, 30));
    entry.setFrom(QTime(9, 30)); // unchanged: silent
    entry.setTo(QTime(11, 15));
    // Three calls give two groups of three: the time itself, its value in minutes, then the
    // derived text. A handler for the last signal thus runs after the other two have been
    // announced.
    QCOMPARE(*log, QStringList({QStringLiteral("from"), QStringLiteral("fromTimeMinutes"),
                                QStringLiteral("timeRangeText"), QStringLiteral("to"),
                                QStringLiteral("toTimeMinutes"), QStringLiteral("timeRangeText")}));
    QCOMPARE(entry.timeRangeText(), QStringLiteral("9:30 - 11:15"));

    // Without a model, a minute value is taken as it is: 1440 is the end of day.
    log->clear();
    entry.setToTimeFromMinutes(1440);
    QCOMPARE(entry.to(), EndOfDay);
    QCOMPARE(entry.toTimeToMinutes(), 1440.0);
    QCOMPARE(entry.timeRangeText(), QStringLiteral("9:30 - 24:00"));
    // No model is there to limit the value, so even 2000, which lies beyond the 1440 minutes of a
    // day, comes back as given.
    QCOMPARE(entry.correctToTimeMinutes(2000), 2000.0);
}

void TestKxTimeInfo::setRangeNeedsSixtySeconds()
{
    // Both types are tried because setRange demands sixty seconds from triggers as well, unlike
    // setFrom and setTo.
    for (const auto type : {KxDefs::TIT_Url, KxDefs::TIT_Trigger}) {
        KxTimeInfo entry = timed(QTime(10, 0), QTime(11, 0), type);
        QSignalSpy fromSpy(&entry, &KxTimeInfo::fromChanged);
        entry.setRange(QTime(12, 0), QTime(12, 0));
        entry.setRange(QTime(12, 0), QTime(12, 0, 59));
        QCOMPARE(entry.from(), QTime(10, 0));
        QCOMPARE(fromSpy.size(), 0);

        // Both ends move together, so a range far from the old one is fine.
        entry.setRange(13 * 60.0, 14 * 60.0 + 30);
        QCOMPARE(entry.from(), QTime(13, 0));
        QCOMPARE(entry.to(), QTime(14, 30));
        QCOMPARE(entry.timeRangeText(), QStringLiteral("13:00 - 14:30"));
    }
}

void TestKxTimeInfo::uuidRegistry()
{
    KxTimeInfo::Uuid *registry = KxTimeInfo::Uuid::instance();

    // Entries built without arguments have an empty uuid, and the registry must not list that as
    // one in use.
    const KxTimeInfo plainA;
    const KxTimeInfo plainB;
    QVERIFY(plainA.uuid().isEmpty());
    QVERIFY(plainB.uuid().isEmpty());
    QVERIFY(!registry->contains(QString()));

    QString released;
    {
        const KxTimeInfo original = timed(QTime(8, 0), QTime(9, 0));
        const KxTimeInfo copy(original);
        // The usual text form without braces: 32 hex digits and 4 hyphens.
        QCOMPARE(original.uuid().size(), 36);
        QVERIFY(!copy.uuid().isEmpty());
        QCOMPARE_NE(copy.uuid(), original.uuid());
        QVERIFY(registry->contains(original.uuid()));
        QVERIFY(registry->contains(copy.uuid()));
        // Kept as a string because the copy is gone after this block, and its destructor is what
        // must release the uuid.
        released = copy.uuid();

        KxTimeInfo target = timed(QTime(1, 0), QTime(2, 0));
        const QString own = target.uuid();
        // Assignment carries over content but not identity. Construction from another entry, as
        // with copy above, draws a fresh uuid.
        target = original;
        QCOMPARE(target.uuid(), own);
    }
    QVERIFY(!registry->contains(released));

    // A uuid given up by hand is free even while its entry lives; the
    // destructor's second release is harmless.
    auto *entry = new KxTimeInfo(timed(QTime(3, 0), QTime(4, 0)));
    KxTimeInfo::unregisterUuid(entry->uuid());
    QVERIFY(!registry->contains(entry->uuid()));
    delete entry;
}

void TestKxTimeInfo::assignmentKeepsIdentityAndEmitsOnlyRangeText()
{
    // Declared before target so that target is destroyed first and leaves its parent. The other
    // way round the parent would delete an object that lives on the stack.
    QObject owner;
    KxTimeInfo target(QDate(2024, 5, 3), QTime(8, 0), QTime(9, 0), KxDefs::TIT_Url, KxDefs::DIT_Date, &owner);
    // The same name and start as the source, so these two are the fields that do not change in the
    // assignment.
    target.setName(QStringLiteral("Same"));
    target.setId(4);

    KxTimeInfo source = timed(QTime(8, 0), QTime(10, 0));
    source.setName(QStringLiteral("Same"));
    source.setUrl(QStringLiteral("/data/spring"));
    source.setSelected(true);
    source.setExecutableInfo({program(QStringLiteral("A"))});
    source.setId(17);

    QObject context;
    // Connected after the setup calls, so the list holds nothing but what the assignment emits.
    QStringList *log = recordSignals(&target, &context);
    const QString uuid = target.uuid();
    target = source;

    QCOMPARE(target.parent(), &owner);
    QCOMPARE(target.uuid(), uuid);
    // The row id is copied, unlike the uuid and the parent.
    QCOMPARE(target.id(), qint64(17));
    QVERIFY(target.isMatch(source));
    QCOMPARE(target.selected(), true);
    QCOMPARE(target.timeRangeText(), QStringLiteral("8:00 - 10:00"));
    // Every field changed but the start and the name; only the derived range
    // text speaks.
    QCOMPARE(*log, QStringList{QStringLiteral("timeRangeText")});

    log->clear();
    target.copyFrom(source);
    QCOMPARE(*log, QStringList());

    // A copy whose range text stays the same is silent altogether.
    KxTimeInfo other = timed(QTime(8, 0), QTime(10, 0), KxDefs::TIT_Trigger);
    other.setDate(QDate(2030, 1, 1));
    other.setIsDefault(true);
    other.setDateType(KxDefs::DIT_Holiday);
    target.copyFrom(other);
    QCOMPARE(*log, QStringList());
    QCOMPARE(target.type(), KxDefs::TIT_Trigger);
    QCOMPARE(target.date(), QDate(2030, 1, 1));
    QVERIFY(target.isDefault());
    QCOMPARE(target.dateType(), KxDefs::DIT_Holiday);
}

void TestKxTimeInfo::orderingAndMatching()
{
    // Comparison looks at the start alone: both begin at 10:00 and count as equal although one
    // lasts 30 minutes and the other two hours. Use isMatch to compare content.
    const KxTimeInfo shortOne = timed(QTime(10, 0), QTime(10, 30));
    const KxTimeInfo longOne = timed(QTime(10, 0), QTime(12, 0));
    QVERIFY(shortOne == longOne);
    QVERIFY(!(shortOne < longOne));
    QVERIFY(!(shortOne > longOne));
    QCOMPARE(shortOne.compare(longOne), 0);
    QVERIFY(!shortOne.isMatch(longOne));
    // Values held in variants compare the same way.
    QVERIFY(QVariant::fromValue(shortOne) == QVariant::fromValue(longOne));

    // A single millisecond is enough to order two entries, whereas the sixty second rule ignores
    // milliseconds.
    const KxTimeInfo later = timed(QTime(10, 0, 0, 1), QTime(12, 0));
    QVERIFY(shortOne < later);
    QCOMPARE(later.compare(shortOne), 1);

    // An invalid start sorts before midnight.
    const KxTimeInfo invalid;
    QVERIFY(invalid < timed(QTime(0, 0), QTime(1, 0)));

    // Identity, date, selection and all-day flag are not content.
    KxTimeInfo copy(longOne);
    copy.setId(99);
    copy.setSelected(true);
    copy.setDate(QDate(2000, 1, 1));
    copy.setIsDefault(true);
    QVERIFY(copy.isMatch(longOne));
    // The program list is content, so a match ends here, after four changes that did not disturb
    // it.
    copy.setExecutableInfo({program(QStringLiteral("x"))});
    QVERIFY(!copy.isMatch(longOne));
}

void TestKxTimeInfo::urlAndNativePath()
{
    KxTimeInfo entry;
    QObject context;
    QStringList *log = recordSignals(&entry, &context);
    entry.setUrl(QStringLiteral("/Volumes/Signage/spring"));
    entry.setUrl(QStringLiteral("/Volumes/Signage/spring"));
    // Setting the url twice gives one pair of signals. The native path is derived from the url and
    // is announced right after it.
    QCOMPARE(*log, QStringList({QStringLiteral("url"), QStringLiteral("nativePath")}));
    QCOMPARE(entry.nativePath(), QStringLiteral("/Volumes/Signage/spring"));
}

void TestKxTimeInfo::execNames()
{
    KxTimeInfo entry;
    QCOMPARE(entry.execNamesString(), QString());
    // With its name removed, the entry falls back to the name of its type. Angle brackets mark
    // such a name, square brackets a given one, and " ,": stands between them.
    KxExecutableInfo unnamed = KxExecutableInfo::getShutdownInfo();
    unnamed.setName(QString());
    entry.setExecutableInfo({program(QStringLiteral("A")), unnamed});
    QCOMPARE(entry.execNamesString(), QStringLiteral("[A] ,<Shutdown>"));
}

void TestKxTimeInfo::extraJson_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("null") << QByteArray() << false;
    QTest::newRow("not JSON") << QByteArray("shutdown") << false;
    QTest::newRow("no key") << QByteArray(R"({"programs":[]})") << false;
    QTest::newRow("key not an array") << QByteArray(R"({"executableInfo":{"type":1}})") << false;
    // An empty array is a valid answer and clears the list. In the rows above there is no usable
    // array, and the programs already set must stay.
    QTest::newRow("empty array clears") << QByteArray(R"({"executableInfo":[]})") << true;
}

void TestKxTimeInfo::extraJson()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, replaced);

    KxTimeInfo entry = timed(QTime(7, 0), QTime(7, 0), KxDefs::TIT_Trigger);
    // Without programs the result is a null byte array, not an empty JSON document.
    QVERIFY(entry.extraData().isNull());

    // One built-in program and one with a non-ASCII name, so that the round trip below also covers
    // the UTF-8 encoding.
    const QList<KxExecutableInfo> programs{KxExecutableInfo::getRestartInfo(), program(QStringLiteral("朝の再生"))};
    entry.setExecutableInfo(programs);
    QSignalSpy spy(&entry, &KxTimeInfo::executableInfoChanged);
    entry.setExtra(extra);
    QCOMPARE(entry.executableInfo().isEmpty(), replaced);
    QCOMPARE(spy.size(), replaced ? 1 : 0);

    // The stored text reads back into an equal list, also through the text
    // form with non-ASCII names.
    KxTimeInfo stored = timed(QTime(7, 0), QTime(7, 0), KxDefs::TIT_Trigger);
    stored.setExecutableInfo(programs);
    const QByteArray json = stored.extraData();
    QCOMPARE(json, KxExecutableInfo::listToJsonString(programs).toUtf8());
    // Left with default values on purpose of the check: the programs must be read whatever type
    // the receiving entry has.
    KxTimeInfo fromBytes;
    fromBytes.setExtra(json);
    QCOMPARE(fromBytes.executableInfo(), programs);
    KxTimeInfo fromText;
    fromText.setExtra(QString::fromUtf8(json));
    QCOMPARE(fromText.executableInfo(), programs);
}

void TestKxTimeInfo::programsFromVariants()
{
    KxTimeInfo entry;
    // Four maps give three programs because the empty one is skipped. The later ones move up, so
    // the report program is at index 1 and the unknown kind at index 2.
    entry.setExecutableInfoFromVariant({
        QVariantMap{{QStringLiteral("type"), 1}, {QStringLiteral("innerFunction"), true}},
        QVariantMap(),
        QVariantMap{{QStringLiteral("name"), QStringLiteral("Report")},
                    {QStringLiteral("path"), QStringLiteral("/usr/local/bin/report")},
                    {QStringLiteral("multiple"), true}},
        // A kind no enumerator names, as another program may put it there.
        QVariantMap{{QStringLiteral("type"), 135}},
    });
    QCOMPARE(entry.executableInfo().size(), 3);
    const KxExecutableInfo first = entry.executableInfo().at(0);
    QCOMPARE(first.type(), KxDefs::TRG_Shutdown);
    QVERIFY(first.innerFunction());
    // Given texts, absent ones included, replace the type's defaults.
    QCOMPARE(first.path(), QString());
    QCOMPARE(first.arguments(), QString());
    const KxExecutableInfo second = entry.executableInfo().at(1);
    // A map without a type is still accepted and counts as undefined.
    QCOMPARE(second.type(), KxDefs::TRG_Undefined);
    QCOMPARE(second.path(), QStringLiteral("/usr/local/bin/report"));
    QVERIFY(second.multiple());
    const KxExecutableInfo unknown = entry.executableInfo().at(2);
    // The number is kept as it came, although the names below show it as undefined and it has no
    // default path.
    QCOMPARE(int(unknown.type()), 135);
    QCOMPARE(unknown.defaultPath(), QString());
    QCOMPARE(entry.execNamesString(), QStringLiteral("<Shutdown> ,[Report] ,<Undefined>"));

    entry.setExecutableInfoFromVariant({});
    QVERIFY(entry.executableInfo().isEmpty());
}

void TestKxTimeInfo::createTimeInfoByQuery_data()
{
    // The text is pasted into the INSERT as SQL literals, so each row also chooses the storage
    // type: number, quoted text or NULL.
    QTest::addColumn<QString>("values"); // date, date_type, start_time, end_time, type, name, url, extra
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<int>("programs");

    // 600 minutes are 10:00, and 660.5 are 11:00:30.
    QTest::newRow("timed") << QStringLiteral("'2024-05-03', 1, 600, 660.5, 1, '朝', '/data/朝', NULL") << true
                           << false << QTime(10, 0) << QTime(11, 0, 30) << 0;
    QTest::newRow("trigger with programs")
        << QStringLiteral("'2006-07-10', 8, 420, 420, 2, 'Night', '', "
                          "'{\"executableInfo\":[{\"type\":1},{\"type\":127,\"name\":\"再起動\"}]}'")
        << true << false << QTime(7, 0) << QTime(7, 0) << 2;
    QTest::newRow("end of day") << QStringLiteral("'2024-05-03', 1, 1380, 1440, 1, '', '', NULL") << true << false
                                << QTime(23, 0) << EndOfDay << 0;
    // Times of -1 mark the all-day entry. It is not valid as a timed entry but is flagged as
    // default and keeps its id and date.
    QTest::newRow("all-day row") << QStringLiteral("'2006-07-01', 32, -1, -1, 1, '', '/data/all', NULL") << false
                                 << true << QTime() << QTime() << 0;
    // Unreadable JSON costs the entry its programs and nothing else; the times still make it
    // valid.
    QTest::newRow("broken extra") << QStringLiteral("'2024-05-03', 1, 60, 120, 1, '', '', '{oops'") << true << false
                                  << QTime(1, 0) << QTime(2, 0) << 0;
    // SQLite stores the word as text even in a numeric column. A start that is no number discards
    // the whole row instead of being read as 0, midnight.
    QTest::newRow("start not a number") << QStringLiteral("'2024-05-03', 1, 'soon', 660, 1, 'x', '', NULL") << false
                                        << false << QTime() << QTime() << 0;
    QTest::newRow("invalid date") << QStringLiteral("'someday', 1, 600, 660, 1, 'x', '', NULL") << false << false
                                  << QTime() << QTime() << 0;
    // Kinds no enumerator names, as another program may have stored them,
    // stay what the row says.
    QTest::newRow("unknown kinds") << QStringLiteral("'2024-05-03', 300, 600, 660, 7, 'x', '', NULL") << true
                                   << false << QTime(10, 0) << QTime(11, 0) << 0;
}

void TestKxTimeInfo::createTimeInfoByQuery()
{
    QFETCH(QString, values);
    QFETCH(bool, valid);
    QFETCH(bool, isDefault);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(int, programs);

    QTemporaryDir dir;
    // The path also serves as the connection name, which is how removeDatabase finds it at the
    // end.
    const QString path = dir.filePath(QStringLiteral("rows.lvkep"));
    {
        QSqlDatabase db = KxDataInfo::database(path);
        QVERIFY(KxDataInfo::checkTable(db));
        QSqlQuery insert(db);
        QVERIFY2(insert.exec(QStringLiteral("INSERT INTO schedule_tbl (id, version, updatetime, date, date_type, "
                                            "start_time, end_time, type, name, url, extra) VALUES (42, '3.0.0.0', "
                                            "'2024-05-01 00:00:00', %1)")
                                 .arg(values)),
                 qPrintable(insert.lastError().text()));
        QSqlQuery select(db);
        QVERIFY(select.exec(QStringLiteral("SELECT id, date, date_type, start_time, end_time, type, name, url, extra "
                                           "FROM schedule_tbl")));
        // The query has to stand on a row before it is passed on; createTimeInfoByQuery reads the
        // current row.
        QVERIFY(select.next());

        const KxTimeInfo entry = KxTimeInfo::createTimeInfoByQuery(select);
        QCOMPARE(entry.isValid(), valid);
        QCOMPARE(entry.isDefault(), isDefault);
        QCOMPARE(entry.from(), from);
        QCOMPARE(entry.to(), to);
        QCOMPARE(entry.executableInfo().size(), programs);
        // A refused row must leave no trace: the id stays -1 and the name empty, although the row
        // held 42 and "x". An all-day row counts as accepted even though isValid() is false.
        if (valid || isDefault) {
            QCOMPARE(entry.id(), qint64(42));
            QVERIFY(entry.date().isValid());
        } else {
            QCOMPARE(entry.id(), qint64(-1));
            QVERIFY(entry.name().isEmpty());
        }
        // The two type numbers in the stored JSON become a shutdown shown by its type name and a
        // program shown by its own.
        if (programs == 2)
            QCOMPARE(entry.execNamesString(), QStringLiteral("<Shutdown> ,[再起動]"));
        if (QTest::currentDataTag() == QByteArrayLiteral("timed")) {
            QCOMPARE(entry.name(), QStringLiteral("朝"));
            QCOMPARE(entry.url(), QStringLiteral("/data/朝"));
            QCOMPARE(entry.type(), KxDefs::TIT_Url);
            QCOMPARE(entry.dateType(), KxDefs::DIT_Date);
        }
        if (QTest::currentDataTag() == QByteArrayLiteral("unknown kinds")) {
            QCOMPARE(int(entry.type()), 7);
            QCOMPARE(int(entry.dateType()), 300);
        }
    }
    // Called after the block so that the database handle and both queries are gone; Qt warns about
    // connections still in use otherwise.
    QSqlDatabase::removeDatabase(path);
}

void TestKxTimeInfo::deferredDeleteAnnouncesFirst()
{
    // On the heap because deleteLater will delete it; the entry must not be touched once the event
    // loop has run.
    auto *entry = new KxTimeInfo(timed(QTime(8, 0), QTime(9, 0)));
    const QString uuid = entry->uuid();
    QPointer<KxTimeInfo> guard(entry);
    QSignalSpy spy(entry, &KxTimeInfo::aboutToDelete);

    entry->deleteLatorWithPreSignal();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<QObject *>(), entry);
    // The signal was emitted during the call while the deletion is still pending, so receivers get
    // an entry that is alive.
    QVERIFY(guard);

    // Runs the event loop while waiting, and the deferred deletion needs that loop to happen at
    // all.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(spy.size(), 2); // once more from the destructor
    QVERIFY(!KxTimeInfo::Uuid::instance()->contains(uuid));
}

void TestKxTimeInfo::freeEntryHasNoSlotText()
{
    // The date text comes from the slot an entry belongs to. This one has a date of its own but no
    // slot, so the text is empty.
    QCOMPARE(timed(QTime(8, 0), QTime(9, 0)).yearMonthDayWeekShortName(), QString());
}

QTEST_GUILESS_MAIN(TestKxTimeInfo)
#include "tst_kxtimeinfo.moc"
