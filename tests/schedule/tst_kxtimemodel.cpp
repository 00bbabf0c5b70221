/*
 * Checks KxTimeModel, a list model of timed entries and triggers within one day, from the outside:
 * each test builds entries from short texts, puts them into a fresh model and compares rows, role
 * values and emitted signals with fixed expectations. A QAbstractItemModelTester watches that
 * model in the background, so an inconsistent row or index report also fails the running test.
 * Tests with many cases take their rows from the function of the same name ending in _data. The
 * fixed time in KxClock outlives a test's model, so it is put back after every run together with
 * the model and its watcher.
 */
#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxClock.h"
#include "KxTimeModel.h"

namespace {

// The last millisecond a QTime can hold stands in for 24:00, which QTime itself cannot represent.
// The model's range text shows it as 24:00 again, so expected texts and expected times use
// different forms.
const QTime EndOfDay(23, 59, 59, 999);

// Picks the format by length: up to five characters is HH:mm, anything longer, such as "09:00:30",
// is HH:mm:ss. "24:00" has to be caught first because fromString would return an invalid time for
// it.
QTime parseTime(const QString &text)
{
    if (text == QStringLiteral("24:00"))
        return EndOfDay;
    return QTime::fromString(text, text.size() > 5 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

// "08:00-09:00" is a timed entry, "T09:30" a trigger at that minute.
KxTimeInfo entryFrom(const QString &shape)
{
    // A trigger has no duration, so the same time is passed as start and end. Its date matches
    // that of the timed entries, which keeps the time of day as the only thing that differs.
    if (shape.startsWith(QLatin1Char('T'))) {
        const QTime at = parseTime(shape.mid(1));
        return KxTimeInfo(QDate(2024, 5, 3), at, at, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
    }
    // A timed shape must contain a dash. Without one the split gives a single part and reading the
    // second would be out of range.
    const QStringList ends = shape.split(QLatin1Char('-'));
    return KxTimeInfo(QDate(2024, 5, 3), parseTime(ends.at(0)), parseTime(ends.at(1)), KxDefs::TIT_Url,
                      KxDefs::DIT_Date);
}

// The list as range texts, to compare orders at a glance.
QStringList ranges(const KxTimeModel &model)
{
    // The model's text drops the leading zero of the hour and puts spaces around the dash:
    // "08:00-09:00" goes in and "8:00 - 9:00" comes out. Expected lists must be written in the
    // second form.
    QStringList texts;
    for (const KxTimeInfo *entry : model.timeList())
        texts.append(entry->timeRangeText());
    return texts;
}

// The common starting list. In minutes the two entries span 480 to 540 and 600 to 660, which
// leaves free room before, between and after them.
const QStringList AB = {QStringLiteral("08:00-09:00"), QStringLiteral("10:00-11:00")};

} // namespace

class TestKxTimeModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, and cleanup
    // after it, so no row sees entries left by an earlier one.
    void init();
    void cleanup();

    void roleNames();
    void data_data();
    void data();
    void dataGivesEntryForOtherRoles();
    void setData_data();
    void setData();
    void correctFromMinutes_data();
    void correctFromMinutes();
    void correctToMinutes_data();
    void correctToMinutes();
    void resizingAnEntryFollowsTheRules();
    void isCreationAvailable_data();
    void isCreationAvailable();
    void getCreatableTimeRange_data();
    void getCreatableTimeRange();
    void getCreatableTimeRangeAtNowAndWithoutOutputs();
    void compareTimeRange_data();
    void compareTimeRange();
    void createNewTimeInfo_data();
    void createNewTimeInfo();
    void createNewTrigger();
    void addTimeInfo_data();
    void addTimeInfo();
    void addTimeInfoAtATime_data();
    void addTimeInfoAtATime();
    void clearSelectionsExceptOne();
    void selectionCountAndFlags();
    void kindCounts();
    void removeRowDeletesLater();
    void clearAndDestroyDeleteEntries();
    void entryDeletedBehindTheModelLeavesItsRow();
    void lookUps();

private:
    // Kept outside the slots section because Qt Test would otherwise run it as a test of its own.
    void fill(const QStringList &shapes);

    std::unique_ptr<KxTimeModel> m_model;
    // Declared after the model so that it is also destroyed before the model it watches.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestKxTimeModel::init()
{
    m_model = std::make_unique<KxTimeModel>();
    // In this mode a broken model rule is reported as a failure of the current test, instead of a
    // warning or an abort.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestKxTimeModel::cleanup()
{
    // The watcher goes first, so it is not attached to a model that is being torn down.
    m_tester.reset();
    m_model.reset();
    // The clock is set through a static function and does not go away with the model. Without
    // this, the time fixed in getCreatableTimeRangeAtNowAndWithoutOutputs would carry over to
    // later tests.
    KxClock::setFixedDateTime(QDateTime());
}

void TestKxTimeModel::fill(const QStringList &shapes)
{
    // Passing true appends in the given order, without sorting and without refusing overlaps, so
    // row numbers in a test equal positions in its list. A failing QVERIFY here returns from this
    // helper only; the calling test is marked as failed but continues.
    for (const QString &shape : shapes)
        QVERIFY(m_model->addTimeInfo(entryFrom(shape), true));
}

void TestKxTimeModel::roleNames()
{
    const QHash<int, QByteArray> names = m_model->roleNames();
    // The order is part of the check: position i must carry role number 257 + i, one above
    // Qt::UserRole for the first. "from" at position 3 is role 260, so a role inserted in the
    // middle shifts all that follow and fails here.
    const QByteArrayList expected = {"timeModel", "timeInfo", "date", "from", "to", "name", "url",
                                     "minTime", "maxTime", "fromTimeMinutes", "toTimeMinutes",
                                     "fromTimeSeconds", "toTimeSeconds", "timeRangeText", "selected",
                                     "type", "execNames", "dateFocused", "nativePath"};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(names.value(257 + i), expected.at(i));
    // The names Qt gives its built-in roles must survive next to the model's own.
    QCOMPARE(names.value(Qt::DisplayRole), QByteArray("display"));
    // Nineteen names starting at 257 end at 275, which ties the enum to the last name in the list.
    QCOMPARE(int(KxTimeModel::NativePathRole), 275);
}

void TestKxTimeModel::data_data()
{
    // Rows refer to the list built in data(): 0 is 08:00-09:00, 1 is the trigger at 09:30 and 2 is
    // 10:00-11:00.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("from") << 0 << int(KxTimeModel::FromRole) << QVariant(QTime(8, 0));
    QTest::newRow("to") << 2 << int(KxTimeModel::ToRole) << QVariant(QTime(11, 0));
    QTest::newRow("name") << 0 << int(KxTimeModel::NameRole) << QVariant(QStringLiteral("Morning"));
    QTest::newRow("url") << 0 << int(KxTimeModel::UrlRole) << QVariant(QStringLiteral("/data/morning"));
    // With no entry before it, the first row may reach back to the start of the day. The last
    // row's maximum is likewise the end of the day.
    QTest::newRow("minTime first row") << 0 << int(KxTimeModel::MinTimeRole) << QVariant(QTime(0, 0));
    QTest::newRow("minTime middle") << 1 << int(KxTimeModel::MinTimeRole) << QVariant(QTime(9, 0));
    // Here the trigger counts as a neighbour, so row 2 starts from 9:30 and not from the 9:00 end
    // of row 0. correctFromMinutes treats the same layout differently and skips triggers.
    QTest::newRow("minTime last") << 2 << int(KxTimeModel::MinTimeRole) << QVariant(QTime(9, 30));
    QTest::newRow("maxTime first row") << 0 << int(KxTimeModel::MaxTimeRole) << QVariant(QTime(9, 30));
    QTest::newRow("maxTime last row") << 2 << int(KxTimeModel::MaxTimeRole) << QVariant(EndOfDay);
    // Minutes and seconds count from midnight: 8:00 is 8 * 60 = 480, and the 9:30 trigger below is
    // 9 * 3600 + 30 * 60 = 34200 seconds.
    QTest::newRow("fromTimeMinutes") << 0 << int(KxTimeModel::FromTimeMinutesRole) << QVariant(480.0);
    QTest::newRow("toTimeMinutes") << 2 << int(KxTimeModel::ToTimeMinutesRole) << QVariant(660.0);
    QTest::newRow("fromTimeSeconds") << 1 << int(KxTimeModel::FromTimeSecondsRole) << QVariant(34200.0);
    QTest::newRow("toTimeSeconds") << 0 << int(KxTimeModel::ToTimeSecondsRole) << QVariant(32400.0);
    QTest::newRow("timeRangeText") << 1 << int(KxTimeModel::TimeRangeTextRole)
                                   << QVariant(QStringLiteral("9:30 - 9:30"));
    // The flag is set on the source entry before it is added, so this also shows that selection is
    // carried into the model's copy.
    QTest::newRow("selected") << 2 << int(KxTimeModel::SelectedRole) << QVariant(true);
    QTest::newRow("type") << 1 << int(KxTimeModel::TypeRole) << QVariant::fromValue(KxDefs::TIT_Trigger);
    QTest::newRow("execNames") << 1 << int(KxTimeModel::ExecNamesRole) << QVariant(QStringLiteral("[Backup]"));
    // This model is not attached to a date slot, so there is no focus to report and the role falls
    // back to false.
    QTest::newRow("dateFocused without a slot") << 0 << int(KxTimeModel::DateFocusedRole) << QVariant(false);
    QTest::newRow("nativePath") << 0 << int(KxTimeModel::NativePathRole)
                                << QVariant(QStringLiteral("/data/morning"));
}

void TestKxTimeModel::data()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QVariant, expected);

    KxTimeInfo morning = entryFrom(QStringLiteral("08:00-09:00"));
    morning.setName(QStringLiteral("Morning"));
    morning.setUrl(QStringLiteral("/data/morning"));
    KxTimeInfo trigger = entryFrom(QStringLiteral("T09:30"));
    KxExecutableInfo backup = KxExecutableInfo::getUserDefinedInfo();
    backup.setName(QStringLiteral("Backup"));
    trigger.setExecutableInfo({backup});
    KxTimeInfo late = entryFrom(QStringLiteral("10:00-11:00"));
    late.setSelected(true);
    // Passing false places each entry by its start. They already come in ascending order, so they
    // land on rows 0, 1 and 2. Going through pointers keeps the loop from copying the entries.
    for (const KxTimeInfo *entry : {&morning, &trigger, &late})
        QVERIFY(m_model->addTimeInfo(*entry, false));

    QCOMPARE(m_model->data(m_model->index(row), role), expected);
}

void TestKxTimeModel::dataGivesEntryForOtherRoles()
{
    fill(AB);
    const QModelIndex second = m_model->index(1);
    // The explicit type selects the lookup by row. Another overload takes a double and looks up by
    // minute of the day, as in lookUps(), and a plain int would fit both equally well.
    KxTimeInfo *entry = m_model->getTimeInfo(qsizetype(1));
    // Role numbers without data of their own give the entry itself. The samples are the dedicated
    // role, Qt::UserRole just below the model's own range, and a number far above it.
    for (const int role : {int(KxTimeModel::TimeInfoRole), int(Qt::UserRole), 9999})
        QCOMPARE(m_model->data(second, role).value<KxTimeInfo *>(), entry);
    QCOMPARE(m_model->data(second, KxTimeModel::TimeModelRole).value<const KxTimeModel *>(), m_model.get());
    // QML sees the model role as an object.
    QCOMPARE(m_model->data(second, KxTimeModel::TimeModelRole).value<QObject *>(), m_model.get());
    // Qt's own roles keep the types generic views expect.
    for (const int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::SizeHintRole)})
        QVERIFY(!m_model->data(second, role).isValid());

    // index() returns an invalid index for a row outside the list, so -1, 2 and the default index
    // all reach data() as invalid ones.
    QVERIFY(!m_model->data(m_model->index(-1), KxTimeModel::TimeInfoRole).isValid());
    QVERIFY(!m_model->data(m_model->index(2), KxTimeModel::TimeInfoRole).isValid());
    QVERIFY(!m_model->data(QModelIndex(), KxTimeModel::TimeInfoRole).isValid());
    // These two functions take a bare row and have no index to protect them, so they must check
    // the range on their own. With two entries, 2 is the first row outside.
    QVERIFY(!m_model->getMinTime(2).isValid());
    QVERIFY(!m_model->getMaxTime(-1).isValid());
}

void TestKxTimeModel::setData_data()
{
    // "written" is the expected return value of setData. "property" names the entry property that
    // is read back afterwards, also after a refusal to show that the old value stayed; an empty
    // name skips that step.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("name") << 0 << int(KxTimeModel::NameRole) << QVariant(QStringLiteral("Renamed")) << true
                          << QByteArray("name") << QVariant(QStringLiteral("Renamed"));
    QTest::newRow("url") << 0 << int(KxTimeModel::UrlRole) << QVariant(QStringLiteral("/data/b")) << true
                         << QByteArray("url") << QVariant(QStringLiteral("/data/b"));
    QTest::newRow("selected") << 1 << int(KxTimeModel::SelectedRole) << QVariant(true) << true
                              << QByteArray("selected") << QVariant(true);
    // 500 minutes is 8:20, inside the first entry, so the start is held at that entry's end, 540
    // minutes or 9:00. The call still counts as written although the stored value differs from the
    // requested one.
    QTest::newRow("start, corrected at the neighbour") << 1 << int(KxTimeModel::FromTimeMinutesRole)
                                                       << QVariant(500.0) << true << QByteArray("from")
                                                       << QVariant(QTime(9, 0));
    // 700 minutes is 11:40, past the start of the second entry at 600, so the end is held at
    // 10:00.
    QTest::newRow("end, corrected at the neighbour") << 0 << int(KxTimeModel::ToTimeMinutesRole)
                                                     << QVariant(700.0) << true << QByteArray("to")
                                                     << QVariant(QTime(10, 0));
    QTest::newRow("type is read-only") << 0 << int(KxTimeModel::TypeRole)
                                       << QVariant::fromValue(KxDefs::TIT_Trigger) << false << QByteArray("type")
                                       << QVariant::fromValue(KxDefs::TIT_Url);
    // Times can be edited through the minutes roles, which apply the corrections, while the plain
    // time role refuses a write.
    QTest::newRow("from is read-only") << 0 << int(KxTimeModel::FromRole) << QVariant(QTime(7, 0)) << false
                                       << QByteArray("from") << QVariant(QTime(8, 0));
    QTest::newRow("range text is read-only") << 0 << int(KxTimeModel::TimeRangeTextRole)
                                             << QVariant(QStringLiteral("x")) << false
                                             << QByteArray("timeRangeText") << QVariant(QStringLiteral("8:00 - 9:00"));
    QTest::newRow("row past the end") << 2 << int(KxTimeModel::NameRole) << QVariant(QStringLiteral("x")) << false
                                      << QByteArray() << QVariant();
    QTest::newRow("negative row") << -1 << int(KxTimeModel::SelectedRole) << QVariant(true) << false
                                  << QByteArray() << QVariant();
}

void TestKxTimeModel::setData()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, written);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, stored);

    fill(AB);
    // The spies are created after the entries are in, so they record only what the write itself
    // causes.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy relayed(m_model.get(), &KxTimeModel::timeModelDataChanged);

    const QModelIndex index = m_model->index(row);
    QCOMPARE(m_model->setData(index, value, role), written);
    if (written) {
        QVERIFY(!changed.isEmpty());
        // The entry's own setter can report first, with other roles: setting an end reports both
        // the minutes and the range text. The report that names exactly the written role is
        // therefore looked for at the end of the list and not at a fixed position.
        const QList<QVariant> last = changed.constLast();
        QCOMPARE(last.at(0).toModelIndex(), index);
        QCOMPARE(last.at(1).toModelIndex(), index);
        QCOMPARE(last.at(2).value<QList<int>>(), QList<int>{role});
    } else {
        // A refused write must be silent, or views would refresh for nothing.
        QCOMPARE(changed.size(), 0);
    }
    // The model's own signal has to follow dataChanged one for one, on success and on refusal
    // alike.
    QCOMPARE(relayed.size(), changed.size());
    if (!property.isEmpty())
        QCOMPARE(m_model->getTimeInfo(qsizetype(row))->property(property.constData()), stored);
}

void TestKxTimeModel::correctFromMinutes_data()
{
    // Expected values come from two limits applied in turn: the start may come no closer than 3
    // minutes to the entry's own end, and it is then raised to the end of the timed entry before
    // it. Negative requests become 0.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("corrected");

    QTest::newRow("stops at the previous end") << AB << 1 << 500.0 << 540.0;
    QTest::newRow("touching the previous end") << AB << 1 << 540.0 << 540.0;
    QTest::newRow("free move") << AB << 1 << 560.5 << 560.5;
    // The second entry ends at 660, so 660 - 3 = 657 is the latest start.
    QTest::newRow("3 minutes before own end") << AB << 1 << 700.0 << 657.0;
    QTest::newRow("first row keeps 3 minutes too") << AB << 0 << 600.0 << 537.0;
    QTest::newRow("first row goes down to 0") << AB << 0 << 0.0 << 0.0;
    QTest::newRow("negative is 0") << AB << 0 << -5.0 << 0.0;
    // The negative check comes before the row check: row 7 does not exist, yet -5 still becomes 0.
    // The next case shows that a non-negative value for a missing row is handed back unchanged.
    QTest::newRow("negative is 0 for any row") << AB << 7 << -5.0 << 0.0;
    QTest::newRow("row outside") << AB << 2 << 123.0 << 123.0;
    // The trigger lies at 570, between both timed entries. The limit is still 540, the end of row
    // 0, so a start may be dragged across a trigger.
    QTest::newRow("trigger between is skipped")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("T09:30"), QStringLiteral("10:00-11:00")} << 2
        << 500.0 << 540.0;
    // The entry ends at 602, so the 3-minute rule alone allows a start up to 599. The previous
    // entry ends at 600 and that limit has the last word, leaving the entry 2 minutes long.
    QTest::newRow("neighbour wins over the minimum")
        << QStringList{QStringLiteral("08:00-10:00"), QStringLiteral("10:00-10:02")} << 1 << 590.0 << 600.0;
    // The trigger sits at 570, so its own limit would be 567; the request of 530 is below that and
    // is raised to the 540 at which row 0 ends.
    QTest::newRow("a trigger row is clamped too")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("T09:30")} << 1 << 530.0 << 540.0;
}

void TestKxTimeModel::correctFromMinutes()
{
    QFETCH(QStringList, entries);
    QFETCH(int, row);
    QFETCH(double, minutes);
    QFETCH(double, corrected);

    fill(entries);
    QCOMPARE(m_model->correctFromMinutes(row, minutes), corrected);
    // The entry offers the same correction and must agree with the model. Rows outside the list
    // have no entry to ask, so they check only the model's answer.
    if (KxTimeInfo *entry = m_model->getTimeInfo(qsizetype(row)))
        QCOMPARE(entry->correctFromTimeMinutes(minutes), corrected);
}

void TestKxTimeModel::correctToMinutes_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("corrected");

    // The entry starts at 480, so 480 + 3 = 483 is the earliest end.
    QTest::newRow("3 minutes after own start") << AB << 0 << 481.0 << 483.0;
    QTest::newRow("stops at the next start") << AB << 0 << 700.0 << 600.0;
    QTest::newRow("touching the next start") << AB << 0 << 600.0 << 600.0;
    // 1440 is 24:00 as a number of minutes. It passes unchanged here and becomes a QTime only when
    // the entry stores it.
    QTest::newRow("last row up to the end of day") << AB << 1 << 1440.0 << 1440.0;
    QTest::newRow("row outside") << AB << -1 << 2.0 << 2.0;
    // 590 is beyond the trigger at 570 but short of the next timed start at 600, so nothing is
    // corrected.
    QTest::newRow("trigger between is skipped")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("T09:30"), QStringLiteral("10:00-11:00")} << 0
        << 590.0 << 590.0;
    // The order of the limits is the reverse of that for starts. The next entry begins at 482, but
    // the minimum length asks for 483 and is applied last, so the end goes one minute past the
    // neighbour's start.
    QTest::newRow("minimum wins over the neighbour")
        << QStringList{QStringLiteral("08:00-08:02"), QStringLiteral("08:02-09:00")} << 0 << 481.0 << 483.0;
}

void TestKxTimeModel::correctToMinutes()
{
    QFETCH(QStringList, entries);
    QFETCH(int, row);
    QFETCH(double, minutes);
    QFETCH(double, corrected);

    fill(entries);
    QCOMPARE(m_model->correctToMinutes(row, minutes), corrected);
    if (KxTimeInfo *entry = m_model->getTimeInfo(qsizetype(row)))
        QCOMPARE(entry->correctToTimeMinutes(minutes), corrected);
}

void TestKxTimeModel::resizingAnEntryFollowsTheRules()
{
    // The middle trigger is there to be crossed: both drags below are limited by timed entries or
    // by the entry's own length, not by it.
    fill({QStringLiteral("08:00-09:00"), QStringLiteral("T09:30"), QStringLiteral("10:00-11:00")});
    KxTimeInfo *first = m_model->getTimeInfo(qsizetype(0));
    KxTimeInfo *last = m_model->getTimeInfo(qsizetype(2));
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    // Dragging the lower edge of the first block past the trigger stops at
    // the next timed entry, and the row reports the new end.
    first->setToTimeFromMinutes(700);
    QCOMPARE(first->to(), QTime(10, 0));
    // One drag gives one report, which names both roles that depend on the end. Splitting it in
    // two would make views redraw the row twice.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(),
             QList<int>({KxTimeModel::ToTimeMinutesRole, KxTimeModel::TimeRangeTextRole}));

    // A request that corrects to the current value changes and reports nothing.
    changed.clear();
    // 640 is 10:40 and is limited to 600 once more, the value already stored.
    first->setToTimeFromMinutes(640);
    QCOMPARE(first->to(), QTime(10, 0));
    QCOMPARE(changed.size(), 0);

    last->setFromTimeFromMinutes(659);
    // The entry ends at 660, so a start of 659 is pulled back to 657, which is 10:57. The previous
    // end at 600 is too far away to matter.
    QCOMPARE(last->from(), QTime(10, 57));
    QCOMPARE(last->timeRangeText(), QStringLiteral("10:57 - 11:00"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);

    last->setToTimeFromMinutes(1440);
    // 1440 minutes cannot be held as a QTime and is stored as the last millisecond of the day. The
    // text read through the model then shows 24:00.
    QCOMPARE(last->to(), EndOfDay);
    QCOMPARE(m_model->data(m_model->index(2), KxTimeModel::TimeRangeTextRole).toString(),
             QStringLiteral("10:57 - 24:00"));
}

void TestKxTimeModel::isCreationAvailable_data()
{
    // On success the outputs give the whole free window around the time: from the end of the entry
    // before it to the start of the entry after it, or to the edges of the day.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");

    QTest::newRow("empty: the whole day") << QStringList() << QTime(12, 0) << true << QTime(0, 0) << EndOfDay;
    // The 60 seconds demanded before a following entry are not demanded before the end of the day.
    // The limit there is 23:59:59 itself, and the next case shows that half a second later is
    // refused.
    QTest::newRow("empty: 23:59:59 is still the day") << QStringList() << QTime(23, 59, 59) << true << QTime(0, 0)
                                                      << EndOfDay;
    QTest::newRow("after 23:59:59") << QStringList() << QTime(23, 59, 59, 500) << false << QTime() << QTime();
    QTest::newRow("between A and B") << AB << QTime(9, 30) << true << QTime(9, 0) << QTime(10, 0);
    QTest::newRow("30 seconds before B") << AB << QTime(9, 59, 30) << false << QTime() << QTime();
    // Exactly 60 seconds are enough; the comparison includes the limit.
    QTest::newRow("60 seconds before B") << AB << QTime(9, 59) << true << QTime(9, 0) << QTime(10, 0);
    QTest::newRow("inside A") << AB << QTime(8, 30) << false << QTime() << QTime();
    // An entry covers its start but not its end: 8:00 is taken, while 9:00 in the next case is
    // already free.
    QTest::newRow("at A's start") << AB << QTime(8, 0) << false << QTime() << QTime();
    QTest::newRow("at A's end") << AB << QTime(9, 0) << true << QTime(9, 0) << QTime(10, 0);
    QTest::newRow("after the last entry") << AB << QTime(11, 30) << true << QTime(11, 0) << EndOfDay;
    QTest::newRow("before the first entry") << AB << QTime(7, 0) << true << QTime(0, 0) << QTime(8, 0);
    // From 7:59:01 to 8:00 there are 59 seconds, one too few.
    QTest::newRow("too close before the first") << AB << QTime(7, 59, 1) << false << QTime() << QTime();
    // The entry with the latest start before 9:30 is the trigger, and it ended at 9:00. Looking
    // only at that one would call 9:30 free, so the longer entry around both has to be found too.
    QTest::newRow("inside A past a trigger in it")
        << QStringList{QStringLiteral("08:00-10:00"), QStringLiteral("T09:00")} << QTime(9, 30) << false << QTime()
        << QTime();
    // A trigger bounds the window although it takes no time: the window opens at 9:30, not at the
    // 9:00 end of the first entry.
    QTest::newRow("after a trigger")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("T09:30"), QStringLiteral("10:00-11:00")}
        << QTime(9, 45) << true << QTime(9, 30) << QTime(10, 0);
    // With zero length a trigger does not occupy its own minute, so a new entry may start right on
    // it.
    QTest::newRow("at a trigger")
        << QStringList{QStringLiteral("T09:30")} << QTime(9, 30) << true << QTime(9, 30) << EndOfDay;
}

void TestKxTimeModel::isCreationAvailable()
{
    QFETCH(QStringList, entries);
    QFETCH(QTime, time);
    QFETCH(bool, available);
    QFETCH(QTime, start);
    QFETCH(QTime, end);

    fill(entries);
    // Outputs are written only on success.
    const QTime untouched(1, 2, 3);
    // 1:02:03 is not an expected result in any case, so a write that should not have happened
    // cannot go unnoticed.
    QTime from = untouched;
    QTime to = untouched;
    QCOMPARE(m_model->isCreationAvailable(time, &from, &to), available);
    QCOMPARE(from, available ? start : untouched);
    QCOMPARE(to, available ? end : untouched);
    // Both outputs are optional here and leaving them out must not change the answer.
    // getCreatableTimeRange, in contrast, fails without them.
    QCOMPARE(m_model->isCreationAvailable(time, nullptr, nullptr), available);
}

void TestKxTimeModel::getCreatableTimeRange_data()
{
    // The function looks for a range of up to one hour near the requested time and may move it,
    // whereas isCreationAvailable only judges the time as given.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");

    const QStringList onlyB = {QStringLiteral("10:00-11:00")};
    QTest::newRow("empty: one hour") << QStringList() << QTime(10, 0) << true << QTime(10, 0) << QTime(11, 0);
    // 23:30 plus an hour would pass midnight, so the hour is moved back to begin at 23:00.
    QTest::newRow("empty: last hour of the day") << QStringList() << QTime(23, 30) << true << QTime(23, 0)
                                                 << EndOfDay;
    // 23:58 is the last time accepted in an empty day; half a minute later nothing is offered.
    QTest::newRow("empty: 23:58 still fits") << QStringList() << QTime(23, 58) << true << QTime(23, 0) << EndOfDay;
    QTest::newRow("empty: after 23:58") << QStringList() << QTime(23, 58, 30) << false << QTime() << QTime();
    // 9:30 to 10:30 would run into the entry at 10:00. Ahead of the first entry the whole hour is
    // moved back, to 9:00, instead of being cut.
    QTest::newRow("B only: hour before the first entry") << onlyB << QTime(9, 30) << true << QTime(9, 0)
                                                         << QTime(10, 0);
    QTest::newRow("B only: inside B moves behind it") << onlyB << QTime(10, 30) << true << QTime(11, 0)
                                                      << QTime(12, 0);
    QTest::newRow("B only: well before B") << onlyB << QTime(8, 0) << true << QTime(8, 0) << QTime(9, 0);
    // Between two entries the same request is cut and not moved: the start stays at 9:30 and the
    // range ends at 10:00.
    QTest::newRow("A and B: cut at B, start kept") << AB << QTime(9, 30) << true << QTime(9, 30) << QTime(10, 0);
    // 8:30 falls into the first entry, so the search continues at its end. From 9:00 a full hour
    // just fits before the next start.
    QTest::newRow("A and B: inside A, behind it up to B") << AB << QTime(8, 30) << true << QTime(9, 0)
                                                          << QTime(10, 0);
    QTest::newRow("A and B: equal to A") << AB << QTime(8, 0) << true << QTime(9, 0) << QTime(10, 0);
    // In an empty day this request would give 23:00 to 24:00. With an entry present, an hour that
    // passes the end of the day goes to the gap behind that entry instead.
    QTest::newRow("late request goes behind the first entry")
        << QStringList{QStringLiteral("08:00-09:00")} << QTime(23, 30) << true << QTime(9, 0) << QTime(10, 0);
    // Only 30 seconds lie between the two entries, below the 60-second minimum, so the search goes
    // on behind the second one.
    QTest::newRow("cut under 60 seconds moves on")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("09:00:30-10:00")} << QTime(9, 0) << true
        << QTime(10, 0) << QTime(11, 0);
    QTest::newRow("a trigger takes part as a zero-length range")
        << QStringList{QStringLiteral("T10:00")} << QTime(9, 30) << true << QTime(9, 0) << QTime(10, 0);
    // Nothing is free behind an entry that ends with the day, so the last resort is the room in
    // front of the first entry. Just 30 minutes are there, and the range is shortened to them.
    QTest::newRow("last entry reaching midnight: hour before the first")
        << QStringList{QStringLiteral("00:30-24:00")} << QTime(12, 0) << true << QTime(0, 0) << QTime(0, 30);
    QTest::newRow("whole day taken") << QStringList{QStringLiteral("00:00-24:00")} << QTime(12, 0) << false
                                     << QTime() << QTime();
    // Half an hour remains after 23:30 and is offered as it is; the one-hour length is an upper
    // bound.
    QTest::newRow("end of the day after the last entry")
        << QStringList{QStringLiteral("08:00-23:30")} << QTime(12, 0) << true << QTime(23, 30) << EndOfDay;
}

void TestKxTimeModel::getCreatableTimeRange()
{
    QFETCH(QStringList, entries);
    QFETCH(QTime, time);
    QFETCH(bool, found);
    QFETCH(QTime, start);
    QFETCH(QTime, end);

    fill(entries);
    const QTime untouched(1, 2, 3);
    QTime from = untouched;
    QTime to = untouched;
    QCOMPARE(m_model->getCreatableTimeRange(time, &from, &to), found);
    QCOMPARE(from, found ? start : untouched);
    QCOMPARE(to, found ? end : untouched);
}

void TestKxTimeModel::getCreatableTimeRangeAtNowAndWithoutOutputs()
{
    // Fixing the clock makes the current time known in advance. cleanup() releases it again.
    KxClock::setFixedDateTime(QDateTime(QDate(2024, 5, 15), QTime(14, 20)));
    QTime from;
    QTime to;
    // A null time asks for the current one, so the hour starts at the fixed 14:20.
    QVERIFY(m_model->getCreatableTimeRange(QTime(), &from, &to));
    QCOMPARE(from, QTime(14, 20));
    QCOMPARE(to, QTime(15, 20));

    QTime only;
    // With either output missing the call fails and must leave the other one alone, which the null
    // check at the end confirms for both calls.
    QVERIFY(!m_model->getCreatableTimeRange(QTime(10, 0), &only, nullptr));
    QVERIFY(!m_model->getCreatableTimeRange(QTime(10, 0), nullptr, &only));
    QVERIFY(only.isNull());
}

void TestKxTimeModel::compareTimeRange_data()
{
    // The result is a plain number that describes how the first range lies relative to the second.
    // 0 is kept for input in which a range ends before it starts.
    QTest::addColumn<QTime>("aFrom");
    QTest::addColumn<QTime>("aTo");
    QTest::addColumn<int>("code");

    // B is 10:00 to 11:00 throughout.
    QTest::newRow("A reversed") << QTime(12, 0) << QTime(11, 0) << 0;
    // Equal ranges also lie within each other, so this case has to be decided before codes 2 and
    // 3.
    QTest::newRow("equal") << QTime(10, 0) << QTime(11, 0) << 1;
    QTest::newRow("within B") << QTime(10, 15) << QTime(10, 45) << 2;
    QTest::newRow("within B, same start") << QTime(10, 0) << QTime(10, 45) << 2;
    QTest::newRow("B within A") << QTime(9, 0) << QTime(12, 0) << 3;
    // One minute short of the start is needed to count as before, since ranges that touch are
    // classed as overlapping. The case after B likewise starts at 11:01.
    QTest::newRow("before B") << QTime(8, 0) << QTime(9, 59) << 4;
    QTest::newRow("after B") << QTime(11, 1) << QTime(12, 0) << 5;
    QTest::newRow("into B") << QTime(9, 0) << QTime(10, 30) << 6;
    // Sharing only the edge at 10:00 gives the same code as reaching into B. Callers that allow
    // touching entries have to handle this themselves.
    QTest::newRow("touching B's start") << QTime(9, 0) << QTime(10, 0) << 6;
    QTest::newRow("out of B") << QTime(10, 30) << QTime(11, 30) << 7;
    QTest::newRow("touching B's end") << QTime(11, 0) << QTime(12, 0) << 7;
}

void TestKxTimeModel::compareTimeRange()
{
    QFETCH(QTime, aFrom);
    QFETCH(QTime, aTo);
    QFETCH(int, code);
    QCOMPARE(KxTimeModel::compareTimeRange(aFrom, aTo, QTime(10, 0), QTime(11, 0)), code);
    // Here the first range is valid and the second is reversed, so both arguments are shown to be
    // checked.
    QCOMPARE(KxTimeModel::compareTimeRange(QTime(10, 0), QTime(11, 0), QTime(12, 0), QTime(11, 0)), 0);
}

void TestKxTimeModel::createNewTimeInfo_data()
{
    // A new timed entry keeps the requested start and runs for an hour, or up to the next entry or
    // the end of the day if that comes first. A start with too little room or inside a timed entry
    // makes nothing.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("row"); // -1: nothing made
    QTest::addColumn<QString>("range");

    const QStringList onlyB = {QStringLiteral("10:00-11:00")};
    const QStringList abc = {QStringLiteral("08:00-09:00"), QStringLiteral("10:00-11:00"),
                             QStringLiteral("11:20-13:00")};
    // The start stays at 23:30 and the entry becomes shorter. getCreatableTimeRange answers the
    // same request with 23:00 to 24:00.
    QTest::newRow("empty, late: up to 24:00") << QStringList() << QTime(23, 30) << 0 << QStringLiteral("23:30 - 24:00");
    // 23:59 is the latest start, stricter than isCreationAvailable, which accepts 23:59:59 in an
    // empty day.
    QTest::newRow("empty, at 23:59") << QStringList() << QTime(23, 59) << 0 << QStringLiteral("23:59 - 24:00");
    QTest::newRow("empty, after 23:59") << QStringList() << QTime(23, 59, 30) << -1 << QString();
    // The entry is cut to 10 minutes and not moved to 9:00, so it begins where it was asked for.
    QTest::newRow("before B, cut at B") << onlyB << QTime(9, 50) << 0 << QStringLiteral("9:50 - 10:00");
    QTest::newRow("before B, a full hour") << onlyB << QTime(9, 0) << 0 << QStringLiteral("9:00 - 10:00");
    QTest::newRow("before B, well before") << onlyB << QTime(7, 0) << 0 << QStringLiteral("7:00 - 8:00");
    QTest::newRow("30 seconds before B") << onlyB << QTime(9, 59, 30) << -1 << QString();
    QTest::newRow("inside the only entry") << onlyB << QTime(10, 30) << -1 << QString();
    // 11:00 is the end of the existing entry and counts as free, so the new one may touch it.
    QTest::newRow("after B") << onlyB << QTime(11, 0) << 1 << QStringLiteral("11:00 - 12:00");
    QTest::newRow("between A and B") << AB << QTime(9, 30) << 1 << QStringLiteral("9:30 - 10:00");
    QTest::newRow("too close to B") << AB << QTime(9, 59, 30) << -1 << QString();
    // The gap runs from 11:00 to 11:20, so the hour from 11:05 is cut to 15 minutes.
    QTest::newRow("between B and C") << abc << QTime(11, 5) << 2 << QStringLiteral("11:05 - 11:20");
    QTest::newRow("inside the last entry") << abc << QTime(12, 0) << -1 << QString();
    // The row search alone would put 10:30-11:20 over B.
    QTest::newRow("inside an earlier entry") << abc << QTime(10, 30) << -1 << QString();
    // A trigger appended out of order hides the timed entry before it.
    QTest::newRow("inside an entry before an appended trigger")
        << QStringList{QStringLiteral("08:00-12:00"), QStringLiteral("T07:00")} << QTime(10, 0) << -1 << QString();
    // A trigger limits a new entry at 9:30, although resizing an existing one may pass it.
    QTest::newRow("a trigger ends the new entry")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("T09:30"), QStringLiteral("10:00-11:00")}
        << QTime(9, 10) << 1 << QStringLiteral("9:10 - 9:30");
}

void TestKxTimeModel::createNewTimeInfo()
{
    QFETCH(QStringList, entries);
    QFETCH(QTime, time);
    QFETCH(int, row);
    QFETCH(QString, range);

    fill(entries);
    // Taken before the call so that a refusal can be shown to leave the list exactly as it was.
    const QStringList before = ranges(*m_model);
    QSignalSpy countSpy(m_model.get(), &KxTimeModel::timeInfoCountChanged);
    QSignalSpy selectionSpy(m_model.get(), &KxTimeModel::timeInfoSelectionCountChanged);

    // 99 is not a possible result here, so comparing afterwards proves that the index is written
    // on failure as well, as -1.
    qsizetype index = 99;
    KxTimeInfo *entry = m_model->createNewTimeInfo(QDateTime(QDate(2024, 5, 3), time), KxDefs::TIT_Url,
                                                   QStringLiteral("New"), QStringLiteral("/data/new"),
                                                   {KxExecutableInfo::getShutdownInfo()}, &index);
    QCOMPARE(index, qsizetype(row));
    if (row < 0) {
        QCOMPARE(entry, nullptr);
        QCOMPARE(ranges(*m_model), before);
        QCOMPARE(countSpy.size(), 0);
        QCOMPARE(selectionSpy.size(), 0);
        return;
    }

    QVERIFY(entry);
    // The reported index and the returned pointer must describe the same row.
    QCOMPARE(m_model->getTimeInfo(index), entry);
    QCOMPARE(entry->timeRangeText(), range);
    QCOMPARE(entry->type(), KxDefs::TIT_Url);
    QCOMPARE(entry->name(), QStringLiteral("New"));
    QCOMPARE(entry->url(), QStringLiteral("/data/new"));
    // A program was passed in, but this kind of entry has no use for it and must not keep it.
    QVERIFY(entry->executableInfo().isEmpty());
    // A fresh entry arrives selected, which is why exactly one selection count signal is expected
    // below.
    QVERIFY(entry->selected());
    QCOMPARE(entry->date(), QDate(2024, 5, 3));
    QCOMPARE(entry->getModel(), m_model.get());
    QCOMPARE(entry->parent(), m_model.get());
    QCOMPARE(countSpy.size(), 1);
    // The signal carries the new total: all the filled entries plus this one.
    QCOMPARE(countSpy.at(0).at(0).value<qsizetype>(), qsizetype(entries.size() + 1));
    QCOMPARE(selectionSpy.size(), 1);
    // Only timed shapes contain a dash, so the filter counts them and leaves triggers out; the new
    // entry adds one.
    QCOMPARE(m_model->urlsCount(), qsizetype(entries.filter(QStringLiteral("-")).size() + 1));
}

void TestKxTimeModel::createNewTrigger()
{
    fill({QStringLiteral("08:00-09:00")});
    // Creating a trigger is expected to reset the model once. After a reset, indexes that views or
    // callers kept are no longer valid.
    QSignalSpy resetSpy(m_model.get(), &QAbstractItemModel::modelReset);
    qsizetype index = 99;
    const QList<KxExecutableInfo> programs{KxExecutableInfo::getRestartInfo()};

    KxTimeInfo *trigger = m_model->createNewTimeInfo(QDateTime(QDate(2024, 5, 3), QTime(7, 0)),
                                                     KxDefs::TIT_Trigger, QStringLiteral("Reboot"),
                                                     QStringLiteral("/ignored"), programs, &index);
    QVERIFY(trigger);
    // Appended after A although it starts earlier; the next sort moves it.
    QCOMPARE(index, qsizetype(1));
    QCOMPARE(ranges(*m_model), QStringList({QStringLiteral("8:00 - 9:00"), QStringLiteral("7:00 - 7:00")}));
    QCOMPARE(resetSpy.size(), 1);
    QCOMPARE(trigger->type(), KxDefs::TIT_Trigger);
    QCOMPARE(trigger->name(), QStringLiteral("Reboot"));
    // The reverse of the timed case: a trigger keeps the programs and drops the URL it was given.
    QCOMPARE(trigger->url(), QString());
    QCOMPARE(trigger->executableInfo(), programs);
    QVERIFY(trigger->selected());
    QCOMPARE(m_model->actionsCount(), qsizetype(1));
    // The filled timed entry was never selected, so the trigger is the whole selection.
    QVERIFY(m_model->actionOnlySelected());

    // Set back to 99 so that the -1 after an invalid date and time is known to come from the call.
    // Both creation functions must refuse it and leave the two rows in place.
    index = 99;
    QCOMPARE(m_model->createNewTimeInfoAsTrigger(QDateTime(), QString(), {}, &index),
             nullptr);
    QCOMPARE(index, qsizetype(-1));
    QCOMPARE(m_model->createNewTimeInfo(QDateTime(), KxDefs::TIT_Url, QString(), QString(), {}, &index), nullptr);
    QCOMPARE(index, qsizetype(-1));
    QCOMPARE(m_model->rowCount(), 2);
}

void TestKxTimeModel::addTimeInfo_data()
{
    QTest::addColumn<QStringList>("entries"); // added in this order, placed by start
    QTest::addColumn<QList<bool>>("accepted");
    QTest::addColumn<QStringList>("order");

    // A trigger may lie inside a timed entry; only two timed entries exclude each other, as the
    // next case shows.
    QTest::newRow("A, then a trigger inside it")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("T08:30")} << QList<bool>{true, true}
        << QStringList{QStringLiteral("8:00 - 9:00"), QStringLiteral("8:30 - 8:30")};
    QTest::newRow("A, then an overlapping row")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("08:30-10:00")} << QList<bool>{true, false}
        << QStringList{QStringLiteral("8:00 - 9:00")};
    QTest::newRow("A, then B") << AB << QList<bool>{true, true}
                               << QStringList{QStringLiteral("8:00 - 9:00"), QStringLiteral("10:00 - 11:00")};
    QTest::newRow("B, then A goes first")
        << QStringList{QStringLiteral("10:00-11:00"), QStringLiteral("08:00-09:00")} << QList<bool>{true, true}
        << QStringList{QStringLiteral("8:00 - 9:00"), QStringLiteral("10:00 - 11:00")};
    // The trigger is sorted to the front at once. createNewTimeInfo with a trigger would have
    // appended it instead.
    QTest::newRow("A, then an earlier trigger")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("T07:00")} << QList<bool>{true, true}
        << QStringList{QStringLiteral("7:00 - 7:00"), QStringLiteral("8:00 - 9:00")};
    // A shared edge is no conflict here, although compareTimeRange reports it with an overlap
    // code.
    QTest::newRow("touching entries")
        << QStringList{QStringLiteral("08:00-09:00"), QStringLiteral("09:00-10:00")} << QList<bool>{true, true}
        << QStringList{QStringLiteral("8:00 - 9:00"), QStringLiteral("9:00 - 10:00")};
}

void TestKxTimeModel::addTimeInfo()
{
    QFETCH(QStringList, entries);
    QFETCH(QList<bool>, accepted);
    QFETCH(QStringList, order);

    QSignalSpy countSpy(m_model.get(), &KxTimeModel::timeInfoCountChanged);
    // Remembered to show that the model's copies do not reuse the identity of the entry they were
    // made from.
    QStringList sourceUuids;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const KxTimeInfo source = entryFrom(entries.at(i));
        sourceUuids.append(source.uuid());
        const int before = m_model->rowCount();
        QCOMPARE(m_model->addTimeInfo(source, false), accepted.at(i));
        QCOMPARE(m_model->rowCount(), accepted.at(i) ? before + 1 : before);
        // The model starts empty and each accepted entry reports once, so signals and rows stay
        // equal. A signal on a refused entry would break the balance.
        QCOMPARE(countSpy.size(), m_model->rowCount());
    }
    // The model keeps bound copies with identities of their own.
    for (const KxTimeInfo *entry : m_model->timeList()) {
        QVERIFY(!sourceUuids.contains(entry->uuid()));
        QCOMPARE(entry->getModel(), m_model.get());
        QCOMPARE(entry->parent(), m_model.get());
    }
    QCOMPARE(ranges(*m_model), order);

    // The appending form takes anything, in the order given.
    QVERIFY(m_model->addTimeInfo(entryFrom(QStringLiteral("00:00-24:00")), true));
    // This entry covers the whole day and so overlaps everything before it, yet it is taken and
    // stays last.
    QCOMPARE(ranges(*m_model).constLast(), QStringLiteral("0:00 - 24:00"));
}

void TestKxTimeModel::addTimeInfoAtATime_data()
{
    // "clip" decides what happens when the range runs into a following entry: cut it there, or
    // refuse. A refusal returns -1 where otherwise the new row is returned.
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("clip");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("range");

    QTest::newRow("free hour") << QTime(9, 0) << QTime(9, 30) << false << 1 << QStringLiteral("9:00 - 9:30");
    QTest::newRow("clipped at B") << QTime(9, 0) << QTime(10, 30) << true << 1 << QStringLiteral("9:00 - 10:00");
    QTest::newRow("past B without clipping") << QTime(9, 0) << QTime(10, 30) << false << -1 << QString();
    // A null end means the end of the day. Nothing follows 11:00 in the list, so no clipping is
    // needed.
    QTest::newRow("open end") << QTime(11, 0) << QTime() << false << 2 << QStringLiteral("11:00 - 24:00");
    // An end of 0:00 is read as the coming midnight, not as a time before the start. The range to
    // 24:00 is then clipped at 8:00.
    QTest::newRow("midnight end") << QTime(7, 0) << QTime(0, 0) << true << 0 << QStringLiteral("7:00 - 8:00");
    // Clipping shortens the end only; it cannot help a start that is already inside an entry.
    QTest::newRow("inside A") << QTime(8, 30) << QTime(8, 45) << true << -1 << QString();
    QTest::newRow("under a minute") << QTime(9, 0) << QTime(9, 0, 30) << true << -1 << QString();
}

void TestKxTimeModel::addTimeInfoAtATime()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, clip);
    QFETCH(int, row);
    QFETCH(QString, range);

    fill(AB);
    QCOMPARE(m_model->addTimeInfo(from, to, clip, QStringLiteral("n"), QStringLiteral("/u")), qsizetype(row));
    // A refusal must leave just the two original entries.
    QCOMPARE(m_model->rowCount(), row < 0 ? 2 : 3);
    if (row >= 0) {
        const KxTimeInfo *entry = m_model->getTimeInfo(qsizetype(row));
        QCOMPARE(entry->timeRangeText(), range);
        QCOMPARE(entry->name(), QStringLiteral("n"));
        QCOMPARE(entry->url(), QStringLiteral("/u"));
    }
}

void TestKxTimeModel::clearSelectionsExceptOne()
{
    fill({QStringLiteral("01:00-02:00"), QStringLiteral("03:00-04:00"), QStringLiteral("05:00-06:00"),
          QStringLiteral("T07:00"), QStringLiteral("08:00-09:00")});
    m_model->selectAllTimeItem();
    // The row to be kept is deliberately the unselected one, so keeping it must not turn it on.
    m_model->getTimeInfo(qsizetype(2))->setSelected(false);

    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy relayed(m_model.get(), &KxTimeModel::timeModelDataChanged);
    QSignalSpy clearSpy(m_model.get(), &KxTimeModel::requestClearSelections);
    m_model->clearTimeInfoSelections(2);

    for (qsizetype row = 0; row < 5; ++row)
        QCOMPARE(m_model->getTimeInfo(row)->selected(), false);
    // One report covers the span from the first to the last row, including the kept one, instead
    // of a signal for each row.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 4);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{KxTimeModel::SelectedRole});
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(clearSpy.size(), 1);
    // The second value repeats the second argument of the call, which was left out and is false.
    // The later call passes true and sees true.
    QCOMPARE(clearSpy.at(0), QList<QVariant>({true, false}));

    // The kept row keeps its state, whichever it is.
    m_model->getTimeInfo(qsizetype(2))->setSelected(true);
    m_model->clearTimeInfoSelections(2, true);
    QVERIFY(m_model->getTimeInfo(qsizetype(2))->selected());
    QCOMPARE(clearSpy.at(1), QList<QVariant>({true, true}));
    // With row 2 selected beforehand and named as the row to keep, it is the only one left in the
    // selection.
    QCOMPARE(m_model->selectedTimeInfoList(), QList<KxTimeInfo *>{m_model->getTimeInfo(qsizetype(2))});

    // An empty model reports no rows but still asks its slot to clear.
    KxTimeModel empty;
    QSignalSpy emptyChanged(&empty, &QAbstractItemModel::dataChanged);
    QSignalSpy emptyClear(&empty, &KxTimeModel::requestClearSelections);
    empty.clearTimeInfoSelections();
    QCOMPARE(emptyChanged.size(), 0);
    QCOMPARE(emptyClear.size(), 1);
}

void TestKxTimeModel::selectionCountAndFlags()
{
    // Two triggers around a timed entry, to tell apart "some trigger is selected" from "nothing
    // but triggers is selected".
    fill({QStringLiteral("T07:00"), QStringLiteral("08:00-09:00"), QStringLiteral("T09:30")});
    QSignalSpy countSpy(m_model.get(), &KxTimeModel::timeInfoSelectionCountChanged);

    QVERIFY(m_model->setData(m_model->index(0), true, KxTimeModel::SelectedRole));
    QVERIFY(m_model->setData(m_model->index(2), true, KxTimeModel::SelectedRole));
    QVERIFY(m_model->actionSelected());
    QVERIFY(m_model->actionOnlySelected());
    // Each of the two writes changed the number, so each reported once; the last report carries
    // the new total of 2.
    QCOMPARE(countSpy.size(), 2);
    QCOMPARE(countSpy.constLast().at(0).value<qsizetype>(), qsizetype(2));

    // Writing the same selection again changes no number.
    QVERIFY(m_model->setData(m_model->index(2), true, KxTimeModel::SelectedRole));
    QCOMPARE(countSpy.size(), 2);

    // Adding the timed row leaves the first flag true and turns the second one false.
    QVERIFY(m_model->setData(m_model->index(1), true, KxTimeModel::SelectedRole));
    QVERIFY(m_model->actionSelected());
    QVERIFY(!m_model->actionOnlySelected());
    QCOMPARE(m_model->selectedTimeInfoCount(), qsizetype(3));
    QVERIFY(m_model->hasSelections());

    m_model->deselectAllTimeItem();
    QVERIFY(!m_model->hasSelections());
    QVERIFY(!m_model->actionSelected());
    QVERIFY(m_model->actionOnlySelected()); // vacuously: no selected entry is timed
    // Only the final number is fixed here; how many signals lead down to 0 is left open.
    QCOMPARE(countSpy.constLast().at(0).value<qsizetype>(), qsizetype(0));
}

void TestKxTimeModel::kindCounts()
{
    QSignalSpy urlsSpy(m_model.get(), &KxTimeModel::urlsCountChanged);
    QSignalSpy actionsSpy(m_model.get(), &KxTimeModel::actionsCountChanged);

    fill(AB);
    QCOMPARE(m_model->urlsCount(), qsizetype(2));
    QCOMPARE(m_model->actionsCount(), qsizetype(0));
    // The signal follows its own count, once for each timed entry added, and the trigger count
    // stays silent.
    QCOMPARE(urlsSpy.size(), 2);
    QCOMPARE(actionsSpy.size(), 0);

    KxTimeInfo info = entryFrom(QStringLiteral("T12:00"));
    // The shape helper makes only timed entries and triggers, so the third kind is set afterwards.
    info.setType(KxDefs::TIT_Info);
    QVERIFY(m_model->addTimeInfo(info, true));
    QVERIFY(m_model->addTimeInfo(entryFrom(QStringLiteral("T13:00")), true));
    QCOMPARE(m_model->actionsCount(), qsizetype(1)); // other kinds count in neither
    QCOMPARE(m_model->urlsCount(), qsizetype(2));
    QCOMPARE(urlsSpy.size(), 2);
    QCOMPARE(actionsSpy.size(), 1);

    // Row 0 is timed, so taking it out lowers that count at once, without waiting for the entry to
    // be deleted.
    QVERIFY(m_model->removeTimeInfoAt(0));
    QCOMPARE(m_model->urlsCount(), qsizetype(1));
    QCOMPARE(urlsSpy.constLast().at(0).value<qsizetype>(), qsizetype(1));
}

void TestKxTimeModel::removeRowDeletesLater()
{
    fill({QStringLiteral("08:00-09:00"), QStringLiteral("10:00-11:00"), QStringLiteral("11:20-13:00")});
    // A QPointer turns null when the object is destroyed, which lets the test see the moment
    // without touching freed memory.
    QPointer<KxTimeInfo> removed = m_model->getTimeInfo(qsizetype(1));
    QSignalSpy countSpy(m_model.get(), &KxTimeModel::timeInfoCountChanged);
    QSignalSpy removedSpy(m_model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy aboutToDeleteSpy(m_model.get(), &KxTimeModel::timeInfoAboutToDelete);
    QSignalSpy destroyedSpy(m_model.get(), &KxTimeModel::timeInfoDestroyed);

    QVERIFY(m_model->removeTimeInfoAt(1));
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(countSpy.at(0).at(0).value<qsizetype>(), qsizetype(2));
    QCOMPARE(removedSpy.size(), 1);
    QCOMPARE(removedSpy.at(0).at(1).toInt(), 1);
    // The row is gone but the object still lives: deletion waits for the event loop, so code still
    // holding the pointer in the current call can finish.
    QVERIFY(removed);
    QCOMPARE(m_model->getIndex(removed), qsizetype(-1));
    QCOMPARE(ranges(*m_model), QStringList({QStringLiteral("8:00 - 9:00"), QStringLiteral("11:20 - 13:00")}));

    // QTRY_VERIFY keeps processing events until the condition holds, and that is what lets the
    // delayed deletion happen.
    QTRY_VERIFY(removed.isNull());
    // Announcement and destruction come once each, although the entry had already left the list by
    // then.
    QCOMPARE(aboutToDeleteSpy.size(), 1);
    QCOMPARE(destroyedSpy.size(), 1);

    // Nothing at a row outside the list, and nothing is reported.
    QVERIFY(!m_model->removeTimeInfoAt(2));
    QVERIFY(!m_model->removeTimeInfoAt(-1));
    QCOMPARE(countSpy.size(), 1);
}

void TestKxTimeModel::clearAndDestroyDeleteEntries()
{
    fill(AB);
    QList<QPointer<KxTimeInfo>> cleared;
    for (KxTimeInfo *entry : m_model->timeList())
        cleared.append(entry);
    // Copied as text beforehand, since the entries can no longer be asked once they are deleted.
    QStringList uuids;
    for (KxTimeInfo *entry : m_model->timeList())
        uuids.append(entry->uuid());
    QSignalSpy countSpy(m_model.get(), &KxTimeModel::timeInfoCountChanged);

    m_model->clearTimeInfo();
    QCOMPARE(m_model->rowCount(), 0);
    // Clearing reports once with the final count, not once for every entry.
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(countSpy.at(0).at(0).value<qsizetype>(), qsizetype(0));
    m_model->clearTimeInfo(); // empty: nothing at all
    QCOMPARE(countSpy.size(), 1);
    QTRY_VERIFY(std::all_of(cleared.cbegin(), cleared.cend(), [](const auto &p) { return p.isNull(); }));
    // A destroyed entry must also give up its place in the shared registry of identities, or that
    // would keep growing.
    for (const QString &uuid : uuids)
        QVERIFY(!KxTimeInfo::Uuid::instance()->contains(uuid));

    // A model takes its entries with it, announcing each.
    fill(AB);
    QList<QPointer<KxTimeInfo>> owned;
    for (KxTimeInfo *entry : m_model->timeList())
        owned.append(entry);
    // The spy lives longer than the model and keeps what it recorded, so it can be read after the
    // model is gone.
    QSignalSpy aboutToDelete(m_model.get(), &KxTimeModel::timeInfoAboutToDelete);
    m_tester.reset();
    m_model.reset();
    // QObject's own destructor drops its connections before it deletes children. For these signals
    // to arrive, the entries have to go while the model can still announce them.
    QCOMPARE(aboutToDelete.size(), 2);
    // No waiting this time: a dying model deletes its entries directly, not through the event
    // loop.
    QVERIFY(std::all_of(owned.cbegin(), owned.cend(), [](const auto &p) { return p.isNull(); }));
}

void TestKxTimeModel::entryDeletedBehindTheModelLeavesItsRow()
{
    fill(AB);
    KxTimeInfo *first = m_model->getTimeInfo(qsizetype(0));
    QSignalSpy countSpy(m_model.get(), &KxTimeModel::timeInfoCountChanged);

    // The entry is told to delete itself without the model being asked to remove it. The row must
    // stay until the object is really destroyed and then disappear, so that the list never keeps a
    // dead pointer.
    first->deleteLatorWithPreSignal();
    QCOMPARE(m_model->rowCount(), 2);
    QTRY_COMPARE(m_model->rowCount(), 1);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(ranges(*m_model), QStringList{QStringLiteral("10:00 - 11:00")});
    // The remaining entry is now the first row, so its lower bound falls from 9:00 to the start of
    // the day.
    QCOMPARE(m_model->data(m_model->index(0), KxTimeModel::MinTimeRole), QVariant(QTime(0, 0)));
}

void TestKxTimeModel::lookUps()
{
    fill({QStringLiteral("08:00-09:00"), QStringLiteral("T09:30"), QStringLiteral("10:00-11:00")});
    KxTimeInfo *trigger = m_model->getTimeInfo(qsizetype(1));

    // 570 minutes is 9:30. A trigger is found only at its exact minute, since its start and end
    // coincide.
    QCOMPARE(m_model->getTimeInfo(570.0), trigger);
    // Lookup includes the end of an entry, unlike isCreationAvailable, which treats the same 9:00
    // as free.
    QCOMPARE(m_model->getTimeInfo(540.0), m_model->getTimeInfo(qsizetype(0))); // an end counts
    QCOMPARE(m_model->getTimeInfo(560.0), nullptr);
    QVERIFY(m_model->timeItemExists(600.0));
    // The last entry ends at 660, so 661 is just outside.
    QVERIFY(!m_model->timeItemExists(661.0));
    QCOMPARE(m_model->getTimeInfoByUuid(trigger->uuid()), trigger);
    QCOMPARE(m_model->getTimeInfoByUuid(QStringLiteral("nope")), nullptr);
    QCOMPARE(m_model->getIndex(trigger), qsizetype(1));
    QCOMPARE(m_model->getIndex(nullptr), qsizetype(-1));
    QCOMPARE(m_model->getTimeInfoByIndex(3), nullptr);

    // The request is sent by the entry found at that time, so the spy sits on the trigger. 9:31 is
    // minute 571, which lies in a gap, and nothing is asked to open.
    QSignalSpy editorSpy(trigger, &KxTimeInfo::requestShowTimeItemEditor);
    m_model->showTimeItemEditor(QTime(9, 30));
    m_model->showTimeItemEditor(QTime(9, 31));
    QCOMPARE(editorSpy.size(), 1);

    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->updateModelData(trigger, KxTimeModel::ExecNamesRole);
    // An entry that is not in this model has no row, so both calls below must pass without a
    // report. The single signal counted is the one for the trigger.
    const KxTimeInfo outsider;
    m_model->updateModelData(&outsider, KxTimeModel::NameRole);
    m_model->onTimeInfoFromMinutesChanged(&outsider);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{KxTimeModel::ExecNamesRole});

    // Without a slot the model stands alone.
    QCOMPARE(m_model->dateInfo(), nullptr);
    QCOMPARE(m_model->manager(), nullptr);
    QCOMPARE(m_model->defaultTimeInfo(), nullptr);
    QCOMPARE(m_model->dateType(), KxDefs::DIT_Unknown);
    QVERIFY(m_model->date().isNull());
    // The weekday text depends on the date slot, so an entry in a model without one returns an
    // empty string.
    QCOMPARE(trigger->yearMonthDayWeekShortName(), QString());
}

// Starts a core application without a window system. Its event loop is still needed for the
// delayed deletions checked above. The moc include below supplies the meta-object code for a
// Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestKxTimeModel)
#include "tst_kxtimemodel.moc"
