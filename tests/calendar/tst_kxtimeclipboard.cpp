/*
 * Checks how time entries travel through the clipboard as CBOR: the exact bytes of a copy, the
 * result of pasting them, and the refusal of malformed data. Entries are written as short shape
 * strings such as "540-600:a", added to an EditWindow, selected and copied. A paste needs its
 * target first: the tests set the last pressed view, activate an item made by dayColumn, and only
 * then call a paste method and compare the day's shapes. CborParser reads the copied bytes
 * independently of the program, while the tests of damaged input call the program's decoder
 * directly and also paste through the window.
 */
#include <QCborStreamReader>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cstring>

#include "EditTestSupport.h"
#include "KxExecutableInfo.h"
#include "KxStrDefs.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::shapeOf;

namespace {

// Pinned as today in init. Its ISO form "2025-01-06" is part of the expected bytes.
const QDate Monday(2025, 1, 6);
// Has to be the format name the program writes, or clipboardBytes would return nothing.
const QString TimeFormat = u"application/yelk-timeinfo"_s;

// A CBOR reader of the test's own, written from RFC 8949 and sharing nothing
// with the program's decoder: it keeps the order of map keys and records
// whether every container was written with indefinite length.
struct Cbor
{
    enum Kind { Int, Text, Bool, Double, Array, Map, Other };
    Kind kind = Other;
    qint64 integer = 0;
    QString text;
    bool boolean = false;
    double number = 0;
    bool indefinite = false;
    QList<Cbor> items;     // array elements
    // Runs parallel to values: the key at an index belongs to the value at the same index. A
    // repeated key is kept twice, and value() returns the first.
    QStringList keys;      // map keys in written order
    QList<Cbor> values;    // map values in the same order

    // Returns nullptr for an absent key. The pointer leads into values, so it is good only while
    // this item lives unchanged.
    const Cbor *value(const QString &key) const
    {
        const qsizetype at = keys.indexOf(key);
        return at < 0 ? nullptr : &values.at(at);
    }
};

// Reads one item per parse() call and recurses into containers without a depth limit, so it is
// meant for bytes the program has just written. Once set, the failure flag stays set and ends the
// loops.
class CborParser
{
public:
    explicit CborParser(const QByteArray &bytes) : m_bytes(bytes) {}
    // Reading past the end moves the position beyond the size, so an overrun does not count as the
    // end either.
    bool atEnd() const { return m_pos == m_bytes.size(); }
    bool failed() const { return m_failed; }

    Cbor parse()
    {
        Cbor item;
        const quint8 head = byte();
        // The upper three bits are the major type, the lower five the argument. 0xfb, for example,
        // gives major 7 and info 27, a double.
        const int major = head >> 5;
        const int info = head & 0x1f;
        if (major == 7) {
            // The bytes 0xf4 for false and 0xf5 for true.
            if (info == 20 || info == 21) {
                item.kind = Cbor::Bool;
                item.boolean = info == 21;
            } else if (info == 27) {
                item.kind = Cbor::Double;
                // The eight bytes arrive with the highest first. They are collected into an
                // integer, whose bits are then copied unchanged into the double.
                quint64 raw = 0;
                for (int i = 0; i < 8; ++i)
                    raw = (raw << 8) | byte();
                std::memcpy(&item.number, &raw, sizeof raw);
            } else {
                // Null, undefined and shorter floats count as failures, since the format uses none
                // of them.
                m_failed = true;
            }
            return item;
        }
        // Info 31 means that no length was given: 0x9f opens such an array, 0xbf such a map, and
        // each runs up to a 0xff byte.
        if (info == 31) {
            item.indefinite = true;
            if (major == 4) {
                item.kind = Cbor::Array;
                // Also ends on truncated data, because peek() then returns 0xff and sets the
                // failure flag.
                while (!m_failed && peek() != 0xff)
                    item.items.append(parse());
            } else if (major == 5) {
                item.kind = Cbor::Map;
                while (!m_failed && peek() != 0xff) {
                    const Cbor key = parse();
                    // A key that is not text is recorded as an empty string.
                    item.keys.append(key.text);
                    item.values.append(parse());
                }
            } else {
                m_failed = true;
            }
            byte(); // break
            return item;
        }
        const quint64 length = argument(info);
        // Only unsigned integers, text, arrays and maps are accepted. Negative numbers, byte
        // strings and tags end in the default branch.
        switch (major) {
        case 0:
            item.kind = Cbor::Int;
            item.integer = qint64(length);
            break;
        case 3:
            item.kind = Cbor::Text;
            // mid() stops at the end of the data, but the position moves on by the full declared
            // length. A text that claims too much thus leaves atEnd() false.
            item.text = QString::fromUtf8(m_bytes.mid(m_pos, qsizetype(length)));
            m_pos += qsizetype(length);
            break;
        case 4:
            item.kind = Cbor::Array;
            // Without the flag in the condition, a huge declared count would keep the loop running
            // long after the data had ended.
            for (quint64 i = 0; i < length && !m_failed; ++i)
                item.items.append(parse());
            break;
        case 5:
            item.kind = Cbor::Map;
            for (quint64 i = 0; i < length && !m_failed; ++i) {
                item.keys.append(parse().text);
                item.values.append(parse());
            }
            break;
        default:
            m_failed = true;
        }
        return item;
    }

private:
    quint8 peek()
    {
        // Returning the break byte at the end lets the loops over indefinite containers stop
        // without a check of their own.
        if (m_pos >= m_bytes.size()) {
            m_failed = true;
            return 0xff;
        }
        return quint8(m_bytes.at(m_pos));
    }
    quint8 byte()
    {
        const quint8 value = peek();
        // Moves on even when there was nothing to read.
        ++m_pos;
        return value;
    }
    quint64 argument(int info)
    {
        // Small values sit in the head byte itself. From 24 on, the value follows in 1, 2, 4 or 8
        // bytes, highest first: 0x18 0x64 is 100.
        if (info < 24)
            return quint64(info);
        const int size = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : 8;
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | byte();
        return value;
    }

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

QByteArray clipboardBytes()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // Empty when the clipboard has no data or none in this format.
    return mime ? mime->data(TimeFormat) : QByteArray();
}

void putOnClipboard(const QByteArray &bytes)
{
    // Created on the heap because setMimeData hands it over to the clipboard, which deletes it.
    auto *mime = new QMimeData;
    mime->setData(TimeFormat, bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Selects the entries of `date` whose shapes are listed ("all" for the
// all-day entry) and makes the date the focused one of the main view.
void selectEntries(const EditWindow &window, const QDate &date, const QStringList &shapes)
{
    window.model()->focus(date);
    window.model()->select(date);
    KxDateInfo *slot = window.slot(date);
    // Only a day with an all-day entry has this object.
    if (slot->defaultTimeInfo())
        slot->setDefaultTimeInfoSelected(shapes.contains(u"all"_s));
    // Entries that are not listed are deselected, so an empty list leaves the day without a
    // selected entry.
    for (KxTimeInfo *entry : slot->timeModel()->timeList())
        entry->setSelected(shapes.contains(shapeOf(*entry)));
}

// A day column of the main view pressed at `minute`.
std::unique_ptr<QQuickItem> dayColumn(const QDate &date, double minute)
{
    // A plain item with dynamic properties is enough to act as a pressed column, without loading
    // the program's QML. The caller has to keep it alive until the paste is done.
    auto item = std::make_unique<QQuickItem>();
    item->setProperty("itemType", u"WeekCalendarItem"_s);
    item->setProperty("dateProp", date);
    item->setProperty("indexProp", 0);
    item->setProperty("minutesAtLastPressed", minute);
    return item;
}

} // namespace

// The time-entry clipboard: its bytes, the paste of them shifted, as they
// are and over existing entries, and what it does with data it cannot read.
class TestKxTimeClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bytesOfOneEntry();
    void copyOrderAndPrograms();
    void copyWithNothingSelected();
    void paste_data();
    void paste();
    void overlapQuestion_data();
    void overlapQuestion();
    void secondPasteFollowsTheFirst();
    void hostileClipboard_data();
    void hostileClipboard();
    void decoderBounds_data();
    void decoderBounds();
    void randomBytesDoNotCrash();
};

void TestKxTimeClipboard::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Monday);
    // The clipboard outlives the windows, so data from the previous test could otherwise be pasted
    // in this one.
    QGuiApplication::clipboard()->clear();
}

void TestKxTimeClipboard::cleanup()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestKxTimeClipboard::bytesOfOneEntry()
{
    EditWindow window;
    QVERIFY(window.isValid());
    window.add(Monday, u"540-600:Morning:/data/morning"_s);
    selectEntries(window, Monday, {u"540-600:Morning:/data/morning"_s});
    // Both spies have to exist before the copy, or they would miss its signals.
    QSignalSpy paste(window.manager(), &KxCalendarManager::canPasteChanged);
    QSignalSpy pasteAsIs(window.manager(), &KxCalendarManager::canPasteAsIsChanged);
    window.manager()->copyTimeInfo();

    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // This format is the only one offered; there is no plain-text form beside it.
    QCOMPARE(mime->formats(), QStringList{TimeFormat});
    // The copy enables both pastes itself, after the clipboard's own report.
    QVERIFY(!paste.isEmpty());
    // The signal may come more than once during a copy, so the last value counts.
    QCOMPARE(paste.last().first().toBool(), true);
    QCOMPARE(pasteAsIs.last().first().toBool(), true);

    // Written out by hand from the format: indefinite maps and arrays, text
    // keys in their order, doubles for the minutes.
    const auto text = [](const QByteArray &s) { return QByteArray(1, char(0x60 + s.size())) + s; };
    // One head byte and the value with its highest byte first: 540 becomes fb 40 80 e0 and five
    // zero bytes.
    const auto number = [](double value) {
        QByteArray out(1, char(0xfb));
        quint64 raw;
        std::memcpy(&raw, &value, sizeof raw);
        raw = qToBigEndian(raw);
        return out + QByteArray(reinterpret_cast<const char *>(&raw), 8);
    };
    // 0xf4 is the false of IsDefault, and 9f ff the empty list of programs. The three 0xff bytes
    // at the end close the entry, the list and the outer map, in this order.
    const QByteArray expected = QByteArray("\xbf") + text("Date") + text("2025-01-06") + text("TimeInfo") + "\x9f"
                                + "\xbf" + text("IsDefault") + "\xf4" + text("FromMinutes") + number(540)
                                + text("ToMinutes") + number(600) + text("Name") + text("Morning") + text("Url")
                                + text("/data/morning") + text("Type") + "\x01" + text("executableInfo") + "\x9f\xff"
                                + "\xff" + "\xff" + "\xff";
    const QByteArray bytes = clipboardBytes();
    // Compared as hex text so that a failure prints readable bytes.
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));

    CborParser parser(bytes);
    const Cbor top = parser.parse();
    QVERIFY(!parser.failed());
    // The copy is exactly one item, with nothing behind it.
    QVERIFY(parser.atEnd());
    QCOMPARE(top.kind, Cbor::Map);
    QVERIFY(top.indefinite);
    QCOMPARE(top.keys, (QStringList{u"Date"_s, u"TimeInfo"_s}));
    QCOMPARE(top.value(u"Date"_s)->text, u"2025-01-06"_s);
    const Cbor *list = top.value(u"TimeInfo"_s);
    QVERIFY(list->indefinite);
    QCOMPARE(list->items.size(), 1);
    const Cbor &entry = list->items.first();
    QVERIFY(entry.indefinite);
    QCOMPARE(entry.keys, (QStringList{u"IsDefault"_s, u"FromMinutes"_s, u"ToMinutes"_s, u"Name"_s, u"Url"_s,
                                      u"Type"_s, u"executableInfo"_s}));
    QCOMPARE(entry.value(u"IsDefault"_s)->kind, Cbor::Bool);
    // Minutes are written as doubles even when they are whole numbers.
    QCOMPARE(entry.value(u"FromMinutes"_s)->kind, Cbor::Double);
    QCOMPARE(entry.value(u"FromMinutes"_s)->number, 540.0);
    QCOMPARE(entry.value(u"ToMinutes"_s)->number, 600.0);
    QCOMPARE(entry.value(u"Type"_s)->integer, qint64(KxDefs::TIT_Url));
    QVERIFY(entry.value(u"executableInfo"_s)->indefinite);
    QVERIFY(entry.value(u"executableInfo"_s)->items.isEmpty());

    // The program's own decoder gives the value types the paste expects.
    QCborStreamReader reader(bytes);
    const QVariantMap value = KxCalendarManager::getValueFromCbor(reader).toMap();
    const QVariantMap decoded = value.value(u"TimeInfo"_s).toList().value(0).toMap();
    // These checks matter because QVariant converts between types without complaint, which would
    // hide a changed one.
    QCOMPARE(decoded.value(u"FromMinutes"_s).typeId(), QMetaType::Double);
    QCOMPARE(decoded.value(u"Type"_s).typeId(), QMetaType::LongLong);
    QCOMPARE(decoded.value(u"IsDefault"_s).typeId(), QMetaType::Bool);
}

void TestKxTimeClipboard::copyOrderAndPrograms()
{
    EditWindow window;
    // The later entry is given first, so the order checked below cannot simply be the order of
    // this list.
    window.add(Monday, u"all:/allday 810-840:b 540-600:a"_s);
    KxTimeModel *model = window.timeModel(Monday);
    // Every field written to the clipboard except innerFunction is set here; the second program
    // sets that one.
    KxExecutableInfo first;
    first.setType(KxDefs::TRG_UserDefined);
    first.setName(u"one"_s);
    first.setPath(u"/bin/one"_s);
    first.setArguments(u"-x"_s);
    first.setWorkingDirectory(u"/tmp"_s);
    first.setDescription(u"first"_s);
    first.setMultiple(true);
    KxExecutableInfo second;
    second.setType(KxDefs::TRG_Shutdown);
    second.setInnerFunction(true);
    second.setName(u"two"_s);
    // A trigger has no duration, so start and end are both 700. It lies between the two timed
    // entries and must come out between them.
    KxTimeInfo trigger(Monday, 700.0, 700.0, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
    trigger.setExecutableInfo({first, second});
    QVERIFY(model->addTimeInfo(trigger, true));
    selectEntries(window, Monday, {u"all"_s, u"540-600:a"_s, u"810-840:b"_s, shapeOf(trigger)});
    window.manager()->copyTimeInfo();

    CborParser parser(clipboardBytes());
    const Cbor top = parser.parse();
    QVERIFY(!parser.failed());
    const QList<Cbor> &entries = top.value(u"TimeInfo"_s)->items;
    QCOMPARE(entries.size(), 4);
    // The all-day entry leads, and the others follow by start minute: 540, 700, 810.
    QVERIFY(entries.at(0).value(u"IsDefault"_s)->boolean);
    QCOMPARE(entries.at(0).value(u"Url"_s)->text, u"/allday"_s);
    QCOMPARE(entries.at(1).value(u"FromMinutes"_s)->number, 540.0);
    QCOMPARE(entries.at(2).value(u"FromMinutes"_s)->number, 700.0);
    QCOMPARE(entries.at(3).value(u"FromMinutes"_s)->number, 810.0);
    const Cbor *programs = entries.at(2).value(u"executableInfo"_s);
    QCOMPARE(programs->items.size(), 2);
    // Programs have their own keys, which begin in lower case, unlike those of the entry around
    // them.
    QCOMPARE(programs->items.at(0).keys,
             (QStringList{u"type"_s, u"innerFunction"_s, u"multiple"_s, u"name"_s, u"path"_s, u"arguments"_s,
                          u"workingDirectory"_s, u"description"_s}));
    QCOMPARE(programs->items.at(0).value(u"path"_s)->text, u"/bin/one"_s);
    QVERIFY(programs->items.at(1).value(u"innerFunction"_s)->boolean);

    // Pasted onto Tuesday as is, the trigger keeps both programs whole.
    const QDate tuesday = Monday.addDays(1);
    // The pressed minute is 0 and has no effect on an as-is paste: the trigger is looked up at 700
    // on the new day.
    const auto column = dayColumn(tuesday, 0);
    window.manager()->setLastPressedViewId(u"mainView"_s);
    window.manager()->onItemActivated(column.get());
    window.manager()->pasteTimeInfo(true);
    const KxTimeInfo *pasted = window.timeModel(tuesday)->getTimeInfo(700.0);
    QVERIFY(pasted);
    QCOMPARE(pasted->type(), KxDefs::TIT_Trigger);
    QCOMPARE(pasted->executableInfo().size(), 2);
    const KxExecutableInfo &copy = pasted->executableInfo().at(0);
    QCOMPARE(copy.name(), u"one"_s);
    QCOMPARE(copy.arguments(), u"-x"_s);
    QCOMPARE(copy.workingDirectory(), u"/tmp"_s);
    QCOMPARE(copy.description(), u"first"_s);
    QVERIFY(copy.multiple());
    QVERIFY(pasted->executableInfo().at(1).innerFunction());
}

void TestKxTimeClipboard::copyWithNothingSelected()
{
    EditWindow window;
    window.add(Monday, u"all:/allday 540-600"_s);
    selectEntries(window, Monday, {});
    // Something recognisable, to show that a copy without a selection leaves the clipboard as it
    // was and does not replace it with an empty list.
    QGuiApplication::clipboard()->setText(u"kept"_s);
    window.manager()->copyTimeInfo();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(TimeFormat));
}

void TestKxTimeClipboard::paste_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<double>("minute");
    QTest::addColumn<bool>("asIs");
    QTest::addColumn<QString>("result"); // the target day afterwards
    QTest::addColumn<int>("undoSteps");

    // The first timed entry moves to the pressed minute and the rest move with it: 480 - 540 is
    // -60, so 810-840 becomes 750-780. The all-day entry has no time and stays the same.
    QTest::newRow("shifted to the pressed minute")
        << u"all:/allday 540-600 810-840"_s << 480.0 << false << u"all:/allday 480-540 750-780"_s << 1;
    QTest::newRow("as is") << u"all:/allday 540-600 810-840"_s << 480.0 << true
                           << u"all:/allday 540-600 810-840"_s << 1;
    // Offset 860: the first would end at 1460, the second start at 2240.
    QTest::newRow("cut off at the end of the day") << u"540-600 1380-1410"_s << 1400.0 << false << QString() << 0;
    // The offset is 60. The first entry becomes 600-660, while the second would start at 1440, the
    // end of the day, and is left out.
    QTest::newRow("the rest of what fits is pasted") << u"540-600 1380-1410"_s << 600.0 << false << u"600-660"_s
                                                     << 1;
}

void TestKxTimeClipboard::paste()
{
    QFETCH(QString, copied);
    QFETCH(double, minute);
    QFETCH(bool, asIs);
    QFETCH(QString, result);
    QFETCH(int, undoSteps);

    EditWindow window;
    window.add(Monday, copied);
    QStringList shapes;
    // selectEntries knows the all-day entry as "all", whatever its folder; the other shapes are
    // passed on unchanged.
    for (const QString &shape : copied.split(u' '))
        shapes.append(shape.startsWith(u"all:"_s) ? u"all"_s : shape);
    selectEntries(window, Monday, shapes);
    window.manager()->copyTimeInfo();
    // Adding the entries may have filled the undo stack already, so only the difference is
    // compared.
    const int before = window.undo()->count();

    const QDate target = Monday.addDays(2);
    const auto column = dayColumn(target, minute);
    window.manager()->setLastPressedViewId(u"mainView"_s);
    window.manager()->onItemActivated(column.get());
    if (asIs)
        window.manager()->pasteAsIs();
    else
        window.manager()->paste();

    const KxDateInfo *slot = window.slot(target);
    QCOMPARE(KxTest::shapeOf(slot), result);
    // However many entries are pasted, they form one undo step. When nothing fits, no step is
    // added.
    QCOMPARE(window.undo()->count() - before, undoSteps);
    if (undoSteps > 0) {
        // The pasted entries end up selected.
        for (const KxTimeInfo *entry : slot->timeModel()->timeList())
            QVERIFY(entry->selected());
        window.manager()->undo();
        KxTest::settle();
        QCOMPARE(KxTest::shapeOf(window.slot(target)), QString());
    }
}

void TestKxTimeClipboard::overlapQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("result");
    // The two entries share the minutes 570 to 600. The old one is then removed as a whole, not
    // shortened.
    QTest::newRow("yes replaces") << true << u"540-600:new"_s;
    QTest::newRow("no keeps") << false << u"570-630:old"_s;
}

void TestKxTimeClipboard::overlapQuestion()
{
    QFETCH(bool, yes);
    QFETCH(QString, result);

    EditWindow window;
    window.add(Monday, u"540-600:new"_s);
    selectEntries(window, Monday, {u"540-600:new"_s});
    window.manager()->copyTimeInfo();
    const QDate target = Monday.addDays(1);
    window.add(target, u"570-630:old"_s);

    // The root document's message dialog, answering at once.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The paste waits in an event loop that starts only after this function returns. Calling quit
    // directly would come too early and leave the loop running, so Qt.callLater postpones it. The
    // result is set before that, for the paste to read when the loop ends.
    component.setData(QByteArrayLiteral("import QtQuick\n"
                                        "Item { property int messageResult: 0; property int asked: 0;"
                                        " property bool answer: false;"
                                        " function openMessageDialog(loop, title, message) {"
                                        "  asked++; messageResult = answer ? 1 : 0; Qt.callLater(loop.quit) } }"),
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    root->setProperty("answer", yes);
    // The manager calls openMessageDialog on this item, so it has to be set before the paste.
    window.manager()->setRootItem(qobject_cast<QQuickItem *>(root.get()));

    const int before = window.undo()->count();
    const auto column = dayColumn(target, 540);
    window.manager()->setLastPressedViewId(u"mainView"_s);
    window.manager()->onItemActivated(column.get());
    window.manager()->pasteAsIs();
    // Asked once, and not again for another reason during the same paste.
    QCOMPARE(root->property("asked").toInt(), 1);
    QCOMPARE(KxTest::shapeOf(window.slot(target)), result);
    QCOMPARE(window.undo()->count() - before, yes ? 1 : 0);
    // Removing the old entry and adding the new one are a single step, so one undo brings the old
    // one back.
    if (yes) {
        window.manager()->undo();
        KxTest::settle();
        QCOMPARE(KxTest::shapeOf(window.slot(target)), u"570-630:old"_s);
    }
}

void TestKxTimeClipboard::secondPasteFollowsTheFirst()
{
    EditWindow window;
    window.add(Monday, u"540-600"_s);
    selectEntries(window, Monday, {u"540-600"_s});
    window.manager()->copyTimeInfo();
    const QDate target = Monday.addDays(1);
    const auto column = dayColumn(target, 480);
    window.manager()->setLastPressedViewId(u"mainView"_s);
    window.manager()->onItemActivated(column.get());
    // The first paste puts the entry at 480-540 and moves the paste position to its end. The
    // second therefore starts at 540 and leaves the position at 600, without another click.
    window.manager()->paste();
    window.manager()->paste();
    QCOMPARE(KxTest::shapeOf(window.slot(target)), u"480-540 540-600"_s);
    QCOMPARE(window.manager()->lastActivatedItem()->type, u"TimeItem"_s);
    QCOMPARE(window.manager()->lastActivatedItem()->minutesAtPressed, 600.0);
}

void TestKxTimeClipboard::hostileClipboard_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Each byte opens another array, so a decoder that recursed freely would go 100000 calls deep.
    QByteArray deep(100000, char(0x81)); // arrays of one element, nested
    deep.append(char(0x01));
    QByteArray deepIndefinite(100000, char(0x9f));
    // The array claims 0x7f7f7f7f7f7f7f7f elements and contains none, so memory must not be
    // reserved from the declared length. The literal is split after \x64 and \x6a because a hex
    // escape takes in every hex digit that follows it.
    QByteArray wide = QByteArray("\xbf\x64" "Date\x6a" "2025-01-06\x68TimeInfo\x9b") + QByteArray(8, char(0x7f));
    QByteArray manyItems("\xbf\x68TimeInfo\x9f");
    // Well formed down to the last break, so only a limit can refuse it.
    manyItems.append(QByteArray(3 * 1024 * 1024, char(0x01)));
    manyItems.append("\xff\xff");
    const QByteArray valid = KxCalendarManager::timeInfosToCbor(Monday, {});

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a map") << QByteArray("\x83\x01\x02\x03", 4);
    // Takes off both breaks and the byte that opens the list, which leaves the key TimeInfo
    // without a value.
    QTest::newRow("truncated") << valid.left(valid.size() - 3);
    // The first item is complete and valid; the extra byte alone makes the whole unacceptable.
    QTest::newRow("trailing bytes") << valid + QByteArray("\x01", 1);
    QTest::newRow("deep nesting") << deep;
    QTest::newRow("deep indefinite nesting") << deepIndefinite;
    QTest::newRow("huge declared length") << wide;
    QTest::newRow("millions of items") << manyItems;
    // The text declares 0xfffffff0 bytes and only three follow.
    QTest::newRow("text longer than the data") << QByteArray("\xbf\x7a\xff\xff\xff\xf0" "abc", 9);
    QTest::newRow("over the size bound") << QByteArray(KxCalendarManager::MaxTimeClipboardBytes + 1, char(0x00));
}

void TestKxTimeClipboard::hostileClipboard()
{
    QFETCH(QByteArray, bytes);

    QVERIFY(!KxCalendarManager::decodeTimeInfoClipboard(bytes).isValid());
    // The decoder alone stays within its bounds too.
    QCborStreamReader reader(bytes);
    // The result does not matter here, only that the call returns.
    KxCalendarManager::getValueFromCbor(reader);

    EditWindow window;
    putOnClipboard(bytes);
    const auto column = dayColumn(Monday, 540);
    window.manager()->setLastPressedViewId(u"mainView"_s);
    window.manager()->onItemActivated(column.get());
    window.manager()->paste();
    // Neither the day nor the undo history may change when the data is refused.
    QCOMPARE(KxTest::shapeOf(window.slot(Monday)), QString());
    QCOMPARE(window.undo()->count(), 0);
}

void TestKxTimeClipboard::decoderBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("value"); // invalid: refused, with the reader in error

    // A definite array of `count` zeros.
    const auto zeros = [](qsizetype count) {
        // All nine bytes start as 0x9b, the head of an array with an eight-byte length; the last
        // eight are then overwritten with the count.
        QByteArray bytes(9, char(0x9b));
        qToBigEndian(quint64(count), bytes.data() + 1);
        return bytes + QByteArray(count, char(0x00));
    };
    // Begins with one level, so the loop adds one fewer than the bound. The explicit QVariant
    // makes the list an element of the new one and not a copy of it.
    QVariantList nested{qlonglong(0)};
    for (int level = 1; level < KxCalendarManager::MaxTimeClipboardNesting; ++level)
        nested = QVariantList{QVariant(nested)};

    // Eight arrays around a zero, and nine in the next row.
    QTest::newRow("nesting at the bound") << QByteArray::fromHex("818181818181818100") << QVariant(nested);
    QTest::newRow("nesting over the bound") << QByteArray::fromHex("81818181818181818100") << QVariant();
    // The array counts as an item itself, so one zero fewer than the bound reaches it exactly.
    QTest::newRow("items at the bound")
        << zeros(KxCalendarManager::MaxTimeClipboardItems - 1)
        << QVariant(QVariantList(KxCalendarManager::MaxTimeClipboardItems - 1, qlonglong(0)));
    QTest::newRow("items over the bound") << zeros(KxCalendarManager::MaxTimeClipboardItems) << QVariant();
    // {"k": 2^64 - 1}: no qlonglong holds it, so it is dropped with its key;
    // 2^63 - 1 still fits.
    QTest::newRow("integer over 63 bits") << QByteArray::fromHex("a1616b1bffffffffffffffff")
                                          << QVariant(QVariantMap());
    QTest::newRow("integer of 63 bits") << QByteArray::fromHex("a1616b1b7fffffffffffffff")
                                        << QVariant(QVariantMap{{u"k"_s, qlonglong(0x7fffffffffffffff)}});
}

// The clipboard data must be a map at the top. A well-formed array is therefore a value for
// getValueFromCbor but is refused by decodeTimeInfoClipboard, and both outcomes are checked.
void TestKxTimeClipboard::decoderBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, value);

    QCborStreamReader reader(bytes);
    QCOMPARE(KxCalendarManager::getValueFromCbor(reader), value);
    // Holds in both directions: a refusal leaves the reader in error, and a returned value leaves
    // it without one.
    QCOMPARE(reader.lastError() != QCborError::NoError, !value.isValid());
    // What the paste reads is the same value, or nothing.
    if (value.typeId() == QMetaType::QVariantMap)
        QCOMPARE(KxCalendarManager::decodeTimeInfoClipboard(bytes), value);
    else
        QVERIFY(!KxCalendarManager::decodeTimeInfoClipboard(bytes).isValid());
}

void TestKxTimeClipboard::randomBytesDoNotCrash()
{
    // Mutations of a real copy: every byte flipped somewhere; the decoder
    // either reads a value or refuses, and never runs out of bounds.
    KxTimeInfo entry(Monday, 540.0, 600.0, KxDefs::TIT_Url, KxDefs::DIT_Date);
    entry.setName(u"n"_s);
    const QByteArray valid = KxCalendarManager::timeInfosToCbor(Monday, {&entry});
    // The fixed seed produces the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(20250106);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = valid;
        // bounded(4) gives 0 to 3, so between one and four bytes are replaced.
        const int flips = 1 + int(random.bounded(4));
        // A byte may be replaced by its own value, or one place be chosen twice. The result can
        // therefore still be valid, and the loop makes no claim about it.
        for (int i = 0; i < flips; ++i)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        KxCalendarManager::decodeTimeInfoClipboard(bytes);
        QCborStreamReader reader(bytes);
        KxCalendarManager::getValueFromCbor(reader);
    }
    // Shows that the mutations started from data the decoder accepts; otherwise the loop might
    // only have exercised an early refusal.
    QVERIFY(KxCalendarManager::decodeTimeInfoClipboard(valid).isValid());
}

QTEST_MAIN(TestKxTimeClipboard)
#include "tst_kxtimeclipboard.moc"
