/*
 * Copies days of a slot container and pastes them elsewhere, checking the CBOR bytes, the slots
 * that receive them, the question before an overwrite and the undo steps. The bytes are read
 * twice, by a small decoder here and by the program's helper, and both results are compared with
 * one expected map. Many tests name days by their offset from Sunday and compare two weeks at
 * once, so a change to the wrong day shows too. The selection serves both ends: it names the
 * source when copying and the target when pasting, so it is set anew between the two.
 */
#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <optional>

#include "EditTestSupport.h"
#include "KxCommand.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::shapeOf;

using DayShapes = QMap<int, QString>;

namespace {

const QDate Today(2024, 5, 15);
// Offset 0 of the day numbers used below; Today is offset 3.
const QDate Sunday(2024, 5, 12);
const QString Mime = u"application/yelk-dateinfo"_s;

// A CBOR reader of our own, written from RFC 8949 for this test alone, so
// that the bytes are checked by something other than Qt's reader. It keeps
// how each item was written: what the format fixes is the encoding, not only
// the values.
class CborDecoder
{
public:
    explicit CborDecoder(const QByteArray &bytes) : m_bytes(bytes) {}

    // The item at the start; every fault of the encoding fails with a message.
    std::optional<QVariant> decode(QString *fault)
    {
        const std::optional<QVariant> value = item();
        // Bytes left over are a fault only after a complete item; after a failure the earlier
        // message explains more.
        if (value && m_position != m_bytes.size())
            m_fault = u"%1 bytes after the item"_s.arg(m_bytes.size() - m_position);
        *fault = m_fault;
        return m_fault.isEmpty() ? value : std::nullopt;
    }
    // The keys of every map in the order written.
    const QList<QStringList> &keyOrders() const { return m_keyOrders; }

private:
    bool fail(const QString &message)
    {
        // The first message is kept because it lies nearest to the cause. Callers further out may
        // report again while the failure passes through them.
        if (m_fault.isEmpty())
            m_fault = u"%1 at byte %2"_s.arg(message).arg(m_position);
        return false;
    }
    std::optional<quint8> byte()
    {
        if (m_position >= m_bytes.size()) {
            fail(u"the bytes end early"_s);
            return std::nullopt;
        }
        return quint8(m_bytes.at(m_position++));
    }
    // The argument of an initial byte, refusing any that is not written in
    // its shortest form.
    std::optional<quint64> argument(quint8 info)
    {
        // Values below 24 sit in the initial byte itself. Codes 24 to 27 announce 1, 2, 4 or 8
        // more bytes; the rest carry no argument, and the length 0 marks them.
        if (info < 24)
            return info;
        const int length = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : info == 27 ? 8 : 0;
        if (length == 0) {
            fail(u"an argument of length code %1"_s.arg(info));
            return std::nullopt;
        }
        quint64 value = 0;
        for (int k = 0; k < length; ++k) {
            const std::optional<quint8> next = byte();
            if (!next)
                return std::nullopt;
            // The most significant byte comes first: 0x02 0x58 gives 2 * 256 + 88 = 600.
            value = value << 8 | *next;
        }
        // The smallest value that needs each length. 23 in an extra byte is refused because it
        // fits the initial byte, and 200 in two bytes because one is enough.
        const quint64 shortest = length == 1 ? 24 : length == 2 ? 0x100 : length == 4 ? 0x10000 : 0x100000000ull;
        if (value < shortest) {
            fail(u"an integer not in its shortest form"_s);
            return std::nullopt;
        }
        return value;
    }
    // Looks without moving on. At the end of the bytes it is false, so a container that is never
    // closed goes on to item(), which reports the missing bytes and ends the loop.
    bool atBreak() const { return m_position < m_bytes.size() && quint8(m_bytes.at(m_position)) == 0xff; }

    // Reads one item at the position, nested ones by recursion, and leaves the position behind it.
    // An empty result means that m_fault is set.
    std::optional<QVariant> item()
    {
        const std::optional<quint8> initial = byte();
        if (!initial)
            return std::nullopt;
        // The top three bits give the major type and the lower five the length code: 0xbf splits
        // into 5 and 31, a map of indefinite length.
        const int major = *initial >> 5;
        const quint8 info = *initial & 0x1f;
        switch (major) {
        case 0: {
            const std::optional<quint64> value = argument(info);
            return value ? std::optional<QVariant>(qint64(*value)) : std::nullopt;
        }
        case 1: {
            const std::optional<quint64> value = argument(info);
            // CBOR stores a negative number n as -1 - n, so the argument 3 stands for -4.
            return value ? std::optional<QVariant>(-1 - qint64(*value)) : std::nullopt;
        }
        case 3: {
            if (info == 31) {
                fail(u"a text string of indefinite length"_s);
                return std::nullopt;
            }
            const std::optional<quint64> length = argument(info);
            // The length counts bytes, not characters, and is checked against what is left before
            // anything is taken. If the argument had already failed, its own message stays.
            if (!length || qint64(*length) > m_bytes.size() - m_position) {
                fail(u"a text string longer than the bytes"_s);
                return std::nullopt;
            }
            const QByteArray utf8 = m_bytes.mid(m_position, qsizetype(*length));
            m_position += qsizetype(*length);
            return QVariant(QString::fromUtf8(utf8));
        }
        case 4:
        case 5: {
            // Definite lengths are valid CBOR but refused here, because the test fixes the form in
            // which the program writes its containers.
            if (info != 31) {
                fail(u"a map or array of definite length"_s);
                return std::nullopt;
            }
            QVariantList list;
            QVariantMap map;
            QStringList keys;
            // An array takes one item in each round, a map a key and its value.
            while (!atBreak()) {
                const std::optional<QVariant> first = item();
                if (!first)
                    return std::nullopt;
                if (major == 4) {
                    list.append(*first);
                    continue;
                }
                if (first->typeId() != QMetaType::QString) {
                    fail(u"a map key that is no text"_s);
                    return std::nullopt;
                }
                const std::optional<QVariant> second = item();
                if (!second)
                    return std::nullopt;
                // QVariantMap sorts its keys and keeps one value for each, so the written order,
                // repeats included, has to be noted separately.
                keys.append(first->toString());
                map.insert(first->toString(), *second);
            }
            ++m_position; // the break
            if (major == 4)
                return QVariant(list);
            // A map is noted when it closes, so inner maps come before the one that holds them.
            m_keyOrders.append(keys);
            return QVariant(map);
        }
        case 7: {
            if (info == 20 || info == 21)
                return QVariant(info == 21);
            // Only doubles of 8 bytes are accepted; the shorter floats and null end in the failure
            // below.
            if (info == 27) {
                quint64 bits = 0;
                for (int k = 0; k < 8; ++k) {
                    const std::optional<quint8> next = byte();
                    if (!next)
                        return std::nullopt;
                    bits = bits << 8 | *next;
                }
                double value = 0;
                // The bits were put together by value, so copying them gives the right double
                // whatever the byte order of the machine.
                std::memcpy(&value, &bits, sizeof value);
                return QVariant(value);
            }
            fail(u"simple value or float of code %1"_s.arg(info));
            return std::nullopt;
        }
        default:
            // Byte strings and tags end here, as the format uses neither.
            fail(u"major type %1"_s.arg(major));
            return std::nullopt;
        }
    }

    QByteArray m_bytes;
    qsizetype m_position = 0;
    QString m_fault;
    QList<QStringList> m_keyOrders;
};

QVariantMap entryMap(bool allDay, double from, double to, const QString &name, const QString &url, int type)
{
    // The value types are those the decoder yields: minutes as double, the type as qint64.
    return {{u"IsDefault"_s, allDay}, {u"FromMinutes"_s, from}, {u"ToMinutes"_s, to},
            {u"Name"_s, name},        {u"Url"_s, url},          {u"Type"_s, qint64(type)}};
}

// Days of two weeks from Sunday 2024-05-12, as offset to shape; blank days left out.
DayShapes daysOf(const EditWindow &window)
{
    // Leaving blank days out makes an equal map also prove that no other day of the two weeks was
    // filled.
    DayShapes days;
    for (int offset = 0; offset < 14; ++offset) {
        const QString shape = shapeOf(window.slot(Sunday.addDays(offset)));
        if (!shape.isEmpty())
            days.insert(offset, shape);
    }
    return days;
}

void selectDays(KxDateInfoContainer *dates, const QList<int> &offsets)
{
    // The list must not be empty. The other days are toggled, so naming one twice would take it
    // out again, and each toggle moves the focus: {6, 5} ends with Friday focused.
    dates->select(Sunday.addDays(offsets.first()));
    dates->focus(Sunday.addDays(offsets.first()));
    for (qsizetype k = 1; k < offsets.size(); ++k)
        dates->toggleSelection(Sunday.addDays(offsets.at(k)));
}

} // namespace

// The date clipboard of a slot container: its bytes, where copied days land,
// the question before anything is overwritten, and the removal and
// replacement of whole slots.
class TestKxDateClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clipboardBytes();
    void copyWithNothingToCopy();
    void pasteTargets_data();
    void pasteTargets();
    void blockRunningPastTheLastDate();
    void anotherWindowsCopyOfTheSameDays();
    void valueWithoutKindOrOrigin();
    void question();
    void pasteWithUndo();
    void pasteIntoAnotherKind();
    void removeSelected();
    void removeAll();
    void replaceDateInfo();
    void unusableClipboard();
};

void TestKxDateClipboard::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

void TestKxDateClipboard::cleanup()
{
    // The clipboard belongs to the application, so a copy left there would reach the next test.
    QGuiApplication::clipboard()->clear();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestKxDateClipboard::clipboardBytes()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    window.add(Today, u"all:/w 600-660:a:/a"_s);
    // 11:40 is minute 700. A trigger has no length, so both its minutes are expected to be 700.
    QVERIFY(window.model()->createNewTimeInfo(QDateTime(Today, QTime(11, 40)), KxDefs::TIT_Trigger, u"t"_s,
                                              QString(), {KxExecutableInfo::getShutdownInfo()}));
    // The umlaut takes two bytes in UTF-8, so a length counted in characters would break the
    // decoding.
    window.add(Today.addDays(2), u"480-540:ü:/f"_s);
    selectDays(dates, {3, 4, 5}); // Thursday is empty
    QVERIFY(dates->copySelectedDateInfosToClipboard());

    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // The days are offered in one format only, without a text version that other programs could
    // paste.
    QCOMPARE(mime->formats(), QStringList{Mime});
    const QByteArray bytes = mime->data(Mime);
    QCOMPARE(bytes, dates->selectedDateInfosAsCbor());
    QCOMPARE(quint8(bytes.front()), quint8(0xbf)); // a map of indefinite length
    QCOMPARE(quint8(bytes.back()), quint8(0xff));  // closed by a break

    CborDecoder decoder(bytes);
    QString fault;
    const std::optional<QVariant> value = decoder.decode(&fault);
    QVERIFY2(value, qPrintable(fault));
    // The origin tells the containers of different windows apart, so it is asked for and not
    // written out.
    const QString origin = dates->originKey();
    // Three days were selected but only two slots are expected, as the empty one is left out. An
    // entry for the whole day has -1 for both minutes.
    const QVariantMap expected{
        {u"Type"_s, qint64(1)},
        {u"DateInfo"_s,
         QVariantList{
             QVariantMap{{u"Index"_s, qint64(dates->indexOf(Today))},
                         {u"Date"_s, u"2024-05-15"_s},
                         {u"Type"_s, qint64(1)},
                         {u"TimeInfo"_s,
                          // Trigger programs do not travel with the days.
                          QVariantList{entryMap(true, -1, -1, QString(), u"/w"_s, 1),
                                       entryMap(false, 600, 660, u"a"_s, u"/a"_s, 1),
                                       entryMap(false, 700, 700, u"t"_s, QString(), 2)}}},
             QVariantMap{{u"Index"_s, qint64(dates->indexOf(Today.addDays(2)))},
                         {u"Date"_s, u"2024-05-17"_s},
                         {u"Type"_s, qint64(1)},
                         {u"TimeInfo"_s, QVariantList{entryMap(false, 480, 540, u"ü"_s, u"/f"_s, 1)}}}}},
        {u"Origin"_s, origin}};
    QCOMPARE(*value, QVariant(expected));

    // Keys in the format's order, every map; the origin after the format's keys.
    const QStringList entryKeys{u"IsDefault"_s, u"FromMinutes"_s, u"ToMinutes"_s, u"Name"_s, u"Url"_s, u"Type"_s};
    const QStringList slotKeys{u"Index"_s, u"Date"_s, u"Type"_s, u"TimeInfo"_s};
    // Maps appear as they close: the three entries of Wednesday, their slot, the one entry of
    // Friday, its slot, and the outer map last.
    QCOMPARE(decoder.keyOrders(),
             (QList<QStringList>{entryKeys, entryKeys, entryKeys, slotKeys, entryKeys, slotKeys,
                                 QStringList{u"Type"_s, u"DateInfo"_s, u"Origin"_s}}));

    // Qt's own reader, through the program's helper, reads the same.
    QCborStreamReader reader(bytes);
    QCOMPARE(KxUtils::getValueFromCbor(reader), QVariant(expected));
}

void TestKxDateClipboard::copyWithNothingToCopy()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    auto *previous = new QMimeData;
    previous->setText(u"kept"_s);
    // The clipboard takes ownership of the data, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(previous);
    selectDays(dates, {1, 2});
    // A copy of blank days fails and must leave alone what the clipboard held before.
    QVERIFY(!dates->copySelectedDateInfosToClipboard());
    QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
}

void TestKxDateClipboard::pasteTargets_data()
{
    QTest::addColumn<QList<int>>("copied");
    QTest::addColumn<QList<int>>("targets");
    QTest::addColumn<bool>("result");
    // Laid over the state before the paste, so a day not listed here has to keep what it had.
    QTest::addColumn<DayShapes>("changed");
    QTest::addColumn<int>("questions");

    // Gives the expected shape of what was copied from one source day. Onto a single target the
    // copy keeps its distances: Wednesday, day 3, lands on 7 + 3 = 10. Tuesday had nothing to
    // copy, so day 9 is not touched and no question is asked.
    const auto day = [](int source) { return u"60-120:d%1"_s.arg(source); };
    // Days 0 to 6 hold one entry each except the empty Tuesday (2); day 9,
    // the Tuesday of the next week, holds its own.
    QTest::newRow("a week onto one day keeps its spacing")
        << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{7} << true
        << DayShapes{{7, day(0)}, {8, day(1)}, {10, day(3)}, {11, day(4)}, {12, day(5)}, {13, day(6)}}
        << 0;
    // With several targets the copied days are dealt out in turn: day 9 is the third target and
    // gets day 0 again. It held an entry, hence the question.
    QTest::newRow("two days onto five repeat in turn")
        << QList<int>{0, 1} << QList<int>{7, 8, 9, 10, 11} << true
        << DayShapes{{7, day(0)}, {8, day(1)}, {9, day(0)}, {10, day(1)}, {11, day(0)}} << 1;
    // Copied days without a target are dropped. Both targets were blank, so nothing is asked.
    QTest::newRow("five days onto two paste the first two")
        << QList<int>{0, 1, 3, 4, 5} << QList<int>{7, 8} << true << DayShapes{{7, day(0)}, {8, day(1)}}
        << 0;
    // Day 9 is the only filled target, and one question covers the whole paste.
    QTest::newRow("one day onto a selected week")
        << QList<int>{3} << QList<int>{7, 8, 9, 10, 11, 12, 13} << true
        << DayShapes{{7, day(3)}, {8, day(3)}, {9, day(3)}, {10, day(3)}, {11, day(3)}, {12, day(3)},
                              {13, day(3)}}
        << 1;
    // Pasting a copy back where it started would change nothing, so it is turned down before any
    // question.
    QTest::newRow("onto the days copied from") << QList<int>{0, 1} << QList<int>{0} << false
                                               << DayShapes{} << 0;
    // The first target decides for the whole paste: day 8 stays blank although it could have been
    // filled.
    QTest::newRow("several days, the first where the copy came from")
        << QList<int>{0, 1} << QList<int>{0, 8} << false << DayShapes{} << 0;
    // The entries come from the copied bytes, so day 2 still gets what day 1 held although day 1
    // is overwritten by the same paste.
    QTest::newRow("onto a later day of the same copy")
        << QList<int>{0, 1} << QList<int>{1} << true << DayShapes{{1, day(0)}, {2, day(1)}} << 1;
}

void TestKxDateClipboard::pasteTargets()
{
    QFETCH(QList<int>, copied);
    QFETCH(QList<int>, targets);
    QFETCH(DayShapes, changed);

    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    for (int day = 0; day < 7; ++day) {
        if (day != 2)
            window.add(Sunday.addDays(day), u"60-120:d%1"_s.arg(day));
    }
    window.add(Sunday.addDays(9), u"300-360:own"_s);
    // Taken after the setup, then overlaid with the changes; for a day in both maps the inserted
    // one wins.
    DayShapes expected = daysOf(window);
    expected.insert(changed);

    selectDays(dates, copied);
    QVERIFY(dates->copySelectedDateInfosToClipboard());
    selectDays(dates, targets);
    // Made before the paste, because the question is asked and answered while the paste runs.
    KxTest::DialogAnswer yes(dates, QDialogButtonBox::YesRole);
    QTEST(dates->pasteDateInfosFromClipboard(false), "result");
    QTEST(yes.count(), "questions");
    QCOMPARE(daysOf(window), expected);
    // Pasting with false writes directly and records no undo step, even when a question was asked.
    QCOMPARE(window.undo()->count(), 0);
    KxTest::settle();
    // A pasted date slot that became filled is governed by itself.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        QCOMPARE(window.slot(Sunday.addDays(it.key()))->scheduleType(), KxDefs::SCT_Date);
}

void TestKxDateClipboard::blockRunningPastTheLastDate()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    window.add(Sunday, u"60-120:first"_s);
    window.add(Sunday.addDays(1), u"60-120:second"_s);
    selectDays(dates, {0, 1});
    const QByteArray copied = dates->selectedDateInfosAsCbor();

    // The last indexed date; the container holds unindexed days after it.
    const QDate last = dates->lastDate();
    // Without a day beyond the indexed ones the check at the end would prove nothing.
    QVERIFY(dates->dateList(false).last()->date() > last);
    dates->select(last);
    // The second day of the block would fall beyond the last index. It is dropped, and the paste
    // still succeeds with the first.
    QVERIFY(dates->pasteDateInfos(copied, false));
    QCOMPARE(shapeOf(window.slot(last)), u"60-120:first"_s);
    QCOMPARE(shapeOf(dates->dateList(false).last()), QString());
}

void TestKxDateClipboard::anotherWindowsCopyOfTheSameDays()
{
    EditWindow first({}, u"first.lvkep"_s);
    EditWindow second({}, u"second.lvkep"_s);
    first.add(Today, u"all:/f 60-120:from_first"_s);
    KxDateInfoContainer *source = first.container(KxDefs::DIT_Date);
    KxDateInfoContainer *target = second.container(KxDefs::DIT_Date);
    // Date and row are the same in both windows, so only the origin can tell the copy's own place
    // from a foreign one.
    QCOMPARE(source->indexOf(Today), target->indexOf(Today));
    source->select(Today);
    QVERIFY(source->copySelectedDateInfosToClipboard());

    // The same date in the window it was copied from is the place it came from...
    QVERIFY(!source->pasteDateInfosFromClipboard(true));
    // ...in another window it is a place like any other.
    target->select(Today);
    QVERIFY(target->pasteDateInfosFromClipboard(true));
    QCOMPARE(shapeOf(second.slot(Today)), u"all:/f 60-120:from_first"_s);
    // The undo step belongs to the window pasted into; the one copied from records nothing.
    QCOMPARE(second.undo()->count(), 1);
    QCOMPARE(first.undo()->count(), 0);
}

void TestKxDateClipboard::valueWithoutKindOrOrigin()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    window.add(Today, u"60-120:a"_s);
    dates->select(Today);
    // Qt writes a QCborMap with a definite length, so the paste also has to read containers in a
    // form that the copy does not produce.
    QCborMap value = QCborValue::fromCbor(dates->selectedDateInfosAsCbor()).toMap();
    value.remove(u"Type"_s);
    value.remove(u"Origin"_s);
    const QByteArray foreign = value.toCborValue().toCbor();

    // Without a kind it counts as this container's, without an origin as
    // this container's own copy: nothing is pasted onto itself.
    QVERIFY(!dates->pasteDateInfos(foreign, false));
    // Only the target differs from the refused paste, which shows that the bytes themselves were
    // usable.
    dates->select(Today.addDays(1));
    QVERIFY(dates->pasteDateInfos(foreign, false));
    QCOMPARE(shapeOf(window.slot(Today.addDays(1))), u"60-120:a"_s);
}

void TestKxDateClipboard::question()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    window.add(Today, u"60-120:a"_s);
    window.add(Today.addDays(2), u"300-360:b"_s);
    dates->select(Today);
    const QByteArray copied = dates->selectedDateInfosAsCbor();
    selectDays(dates, {4, 5, 6}); // Friday holds an entry

    {
        // The block ends the life of this answer before the next one is made, so that each
        // question gets one answer.
        KxTest::DialogAnswer no(dates, QDialogButtonBox::NoRole);
        QVERIFY(dates->pasteDateInfos(copied, true)); // asked: true while the question is open
        QCOMPARE(no.count(), 1);
        QCOMPARE(no.title(), u"Override"_s);
        QCOMPARE(no.message(), u"The target location already has an assigned schedule.\nDo you want to overwrite it?"_s);
        QCOMPARE(no.buttons(), QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(no.icon(), KxDefs::Icon_QuestionOrange);
        QCOMPARE(no.textFormat(), 0);
        QCOMPARE(shapeOf(window.slot(Today.addDays(2))), u"300-360:b"_s);
        // A refusal stops the whole paste, including the days that were blank and could have been
        // filled without loss.
        QCOMPARE(shapeOf(window.slot(Today.addDays(1))), QString());
        QCOMPARE(window.undo()->count(), 0);
    }
    // Nothing was changed by the refusal, so the same paste has to ask again.
    KxTest::DialogAnswer yes(dates, QDialogButtonBox::YesRole);
    QVERIFY(dates->pasteDateInfos(copied, true));
    QCOMPARE(yes.count(), 1);
    for (int day = 1; day <= 3; ++day)
        QCOMPARE(shapeOf(window.slot(Today.addDays(day))), u"60-120:a"_s);
}

void TestKxDateClipboard::pasteWithUndo()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    window.add(Today, u"all:/a 60-120:a"_s);
    window.add(Today.addDays(2), u"300-360:b"_s);
    dates->select(Today);
    const QByteArray copied = dates->selectedDateInfosAsCbor();
    selectDays(dates, {6, 5}); // Saturday first, then Friday: Friday is focused
    // Kept for the undo, which must bring back the selection as it was before the paste, with its
    // order and focus.
    const KxDateInfoContainer::SelectionInfo atPaste = dates->selectionInfo();
    KxTest::DialogAnswer yes(dates, QDialogButtonBox::YesRole);
    QVERIFY(dates->pasteDateInfos(copied, true));
    // Two slots were filled by one paste, and one undo must take both back.
    QCOMPARE(window.undo()->count(), 1);
    QCOMPARE(shapeOf(window.slot(Today.addDays(2))), u"all:/a 60-120:a"_s);
    QCOMPARE(shapeOf(window.slot(Today.addDays(3))), u"all:/a 60-120:a"_s);
    // The pasted slots are the selection, the first of them focused.
    QCOMPARE(dates->selectionInfo().selectedDates.values(), (QList<QDate>{Today.addDays(2), Today.addDays(3)}));
    // First by date, not by order of selection: Saturday was selected before Friday.
    QCOMPARE(dates->focusedDate(), Today.addDays(2));

    window.undo()->undo();
    KxTest::settle();
    QCOMPARE(shapeOf(window.slot(Today.addDays(2))), u"300-360:b"_s);
    QCOMPARE(shapeOf(window.slot(Today.addDays(3))), QString());
    // Equal only if the selected days, the order in which they were chosen and the focus all came
    // back.
    QCOMPARE(dates->selectionInfo(), atPaste);
    window.undo()->redo();
    QCOMPARE(shapeOf(window.slot(Today.addDays(3))), u"all:/a 60-120:a"_s);
}

void TestKxDateClipboard::pasteIntoAnotherKind()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    KxDateInfoContainer *weekdays = window.container(KxDefs::DIT_DayOfWeek);
    window.add(Today, u"60-120:a"_s);
    dates->select(Today);
    const QByteArray copied = dates->selectedDateInfosAsCbor();
    // The row of the date does not matter to another kind: the selection does.
    const QDate monday = KxUtils::getDateForDayOfWeek(Qt::Monday);
    // The bytes carry a row of the date container, which means nothing among the weekday slots.
    weekdays->select(monday);
    QVERIFY(weekdays->pasteDateInfos(copied, false));
    const KxDateInfo *slot = window.slot(monday, KxDefs::DIT_DayOfWeek);
    QCOMPARE(shapeOf(slot), u"60-120:a"_s);
    // A pasted entry takes on the kind and the date of its new slot; keeping those of the copy
    // would leave it at odds with the slot that holds it.
    QCOMPARE(slot->timeModel()->getTimeInfo(qsizetype(0))->dateType(), KxDefs::DIT_DayOfWeek);
    QCOMPARE(slot->timeModel()->getTimeInfo(qsizetype(0))->date(), monday);
}

void TestKxDateClipboard::removeSelected()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    selectDays(dates, {1, 2});
    // Removing nothing is a failure and must not leave an empty undo step behind.
    QVERIFY(!dates->removeSelectedDateInfos(true)); // only empty slots
    QCOMPARE(window.undo()->count(), 0);

    window.add(Sunday.addDays(1), u"all:/m 60-120:m"_s);
    window.add(Sunday.addDays(3), u"300-360:w"_s);
    // Day 2 is blank and goes along with the filled ones without harm. The selection order differs
    // from the date order, so the undo has to restore it exactly.
    selectDays(dates, {3, 1, 2});
    const KxDateInfoContainer::SelectionInfo selection = dates->selectionInfo();
    QVERIFY(dates->removeSelectedDateInfos(true));
    KxTest::settle();
    QCOMPARE(daysOf(window), (DayShapes{}));
    QCOMPARE(window.slot(Sunday.addDays(1))->scheduleType(), KxDefs::SCT_Blank);
    QCOMPARE(window.undo()->count(), 1);

    // The selection is moved away first, so that finding it unchanged after the undo proves that
    // it was restored.
    dates->select(Today.addDays(10));
    window.undo()->undo();
    QCOMPARE(daysOf(window), (DayShapes{{1, u"all:/m 60-120:m"_s}, {3, u"300-360:w"_s}}));
    QCOMPARE(dates->selectionInfo(), selection);
    // The governing kind has to follow the entries back: blank after the removal, its own again
    // after the undo.
    QCOMPARE(window.slot(Sunday.addDays(1))->scheduleType(), KxDefs::SCT_Date);

    // Without undo: at once, and nothing recorded.
    QVERIFY(dates->removeSelectedDateInfos(false));
    QCOMPARE(daysOf(window), (DayShapes{}));
    QCOMPARE(window.undo()->count(), 1);
}

void TestKxDateClipboard::removeAll()
{
    EditWindow window;
    KxDateInfoContainer *weekdays = window.container(KxDefs::DIT_DayOfWeek);
    // Six slots with one entry and one with three make the 9 that the removal has to count:
    // entries, not slots.
    for (int day = 1; day <= 7; ++day)
        window.add(KxUtils::getDateForDayOfWeek(day), day == 4 ? u"all:/x 60-120 T130"_s : u"60-120"_s,
                   KxDefs::DIT_DayOfWeek);

    // A zero timer fires once each time the event loop runs.
    int runs = 0;
    QTimer ticker;
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&runs] { ++runs; });
    ticker.start();
    QCOMPARE(weekdays->removeAllDateInfos(true, 3), qsizetype(9));
    ticker.stop();
    // The slots are cleared in groups of three with a turn of the event loop after each full
    // group; the seventh slot ends the work without another turn.
    QCOMPARE(runs, 2); // after slots 3 and 6 of 7
    for (const KxDateInfo *slot : std::as_const(*weekdays))
        QVERIFY(slot->isBlankSchedule());
    QCOMPARE(window.undo()->count(), 0);

    // The count comes from what is really there, so a second removal gives 0, as does the
    // container without dates below.
    QCOMPARE(weekdays->removeAllDateInfos(false, 0), qsizetype(0));
    KxDateInfoContainer empty(KxDefs::DIT_Holiday);
    QCOMPARE(empty.removeAllDateInfos(true, 10), qsizetype(0));
}

void TestKxDateClipboard::replaceDateInfo()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    window.add(Today, u"60-120:a"_s);
    // The map is sorted by row, so the slot of the next day comes first although it is inserted
    // second. That is the one focused afterwards.
    QMap<qint64, KxDateInfo> copies;
    copies.insert(dates->indexOf(Today.addDays(3)), *window.slot(Today));
    copies.insert(dates->indexOf(Today.addDays(1)), *window.slot(Today));
    // A row beyond the end is skipped and must not keep the other copies from being placed.
    copies.insert(dates->count() + 5, *window.slot(Today)); // no such row
    dates->select(Today);
    dates->replaceDateInfo(copies, true);
    QCOMPARE(shapeOf(window.slot(Today.addDays(1))), u"60-120:a"_s);
    QCOMPARE(shapeOf(window.slot(Today.addDays(3))), u"60-120:a"_s);
    // The slots keep their own dates; the entries take them.
    QCOMPARE(window.slot(Today.addDays(3))->date(), Today.addDays(3));
    QCOMPARE(window.timeModel(Today.addDays(3))->getTimeInfo(qsizetype(0))->date(), Today.addDays(3));
    QCOMPARE(dates->selectionInfo().selectedDates.values(), (QList<QDate>{Today.addDays(1), Today.addDays(3)}));
    QCOMPARE(dates->focusedDate(), Today.addDays(1));
    QVERIFY(window.slot(Today.addDays(1))->focused());
    // The focus mark is on one slot only, although both are selected.
    QVERIFY(!window.slot(Today.addDays(3))->focused());
}

void TestKxDateClipboard::unusableClipboard()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    dates->select(Today);
    // Text alone lacks the clipboard's own format, so there is nothing to read.
    QGuiApplication::clipboard()->setText(u"text"_s);
    QVERIFY(!dates->pasteDateInfosFromClipboard(true));
    // The sizes are given because one of the strings contains a zero byte, where a C string would
    // end. The last two values are valid CBOR of the wrong shape: text in place of the list of
    // days, and a slot with a negative row and no entries.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\xbf\x64Type", 6), QByteArray("\xff\xff\x00", 3),
                                    QCborValue(QCborMap{{u"DateInfo"_s, u"none"_s}}).toCbor(),
                                    QCborValue(QCborMap{{u"DateInfo"_s, QCborArray{QCborMap{{u"Index"_s, -4}}}}})
                                        .toCbor()}) {
        QVERIFY(!dates->pasteDateInfos(bytes, true));
        // Made anew in each round, as the clipboard owns and deletes what it was given before.
        auto *mime = new QMimeData;
        mime->setData(Mime, bytes);
        QGuiApplication::clipboard()->setMimeData(mime);
        QVERIFY(!dates->pasteDateInfosFromClipboard(true));
    }
    QCOMPARE(window.undo()->count(), 0);
    // An empty shape proves that none of the refused values left an entry in any kind of slot.
    QVERIFY(KxTest::windowShape(window.manager()).isEmpty());

    // Without a selection nothing is pasted.
    dates->select(Today.addDays(1));
    QByteArray copied = QCborValue(QCborMap{{u"DateInfo"_s, QCborArray{QCborMap{{u"Index"_s, 0}}}}}).toCbor();
    // The clipboard value no longer matters here: with no day selected the paste has no target and
    // is refused.
    dates->clearSelections();
    QVERIFY(!dates->pasteDateInfos(copied, false));
}

QTEST_MAIN(TestKxDateClipboard)
#include "tst_kxdateclipboard.moc"
