#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "EditTestSupport.h"
#include "KxQmlEngine.h"
#include "KxTestPalettes.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;

namespace {

const QDate Today(2024, 5, 15); // the focused date of a new window
const QDate Tomorrow = Today.addDays(1);
constexpr int DragDelay = 300;
constexpr double TimeStartY = 64;

// The entries of a model in the notation of EditTestSupport.h.
QString shapes(const KxTimeModel *model)
{
    QStringList parts;
    for (const KxTimeInfo *entry : model->timeList())
        parts.append(KxTest::shapeOf(*entry));
    return parts.join(QLatin1Char(' '));
}

// The same for the rows of one day in a saved file, read with sqlite3.
QString savedShapes(const QString &path, const QDate &date)
{
    const QStringList rows = KxTest::sqlite3Lines(
        path, u"SELECT CASE type WHEN 2 THEN 'T' || CAST(start_time AS INT) "
              "ELSE CAST(start_time AS INT) || '-' || CAST(end_time AS INT) END "
              "|| CASE WHEN coalesce(name, '') = '' AND coalesce(url, '') = '' THEN '' ELSE ':' || name END "
              "|| CASE WHEN coalesce(url, '') = '' THEN '' ELSE ':' || url END "
              "FROM schedule_tbl WHERE date = '%1' AND start_time >= 0 ORDER BY start_time, type DESC"_s
                  .arg(date.toString(Qt::ISODate)));
    return rows.join(QLatin1Char(' '));
}

// Timed entries over each other: what a release must never leave behind.
bool overlaps(const KxTimeModel *model)
{
    double end = 0;
    for (const KxTimeInfo *entry : model->timeList()) {
        if (entry->type() != KxDefs::TIT_Url)
            continue;
        if (entry->fromTimeToMinutes() < end)
            return true;
        end = entry->toTimeToMinutes();
    }
    return false;
}

// Entry blocks over one day of a window's controller, in a column that
// stands where the main view would put it (TimeItemHarness.qml).
class Scene
{
public:
    explicit Scene(const QString &entries, const QDate &day = Today)
        : m_day(day)
    {
        m_window.add(day, entries);
        KxQmlEngine::prepare(m_view.engine());
        m_view.rootContext()->setContextProperty(u"kxcmgr"_s, m_window.manager());
        m_view.setSource(QUrl::fromLocalFile(QStringLiteral(KX_TEST_SOURCE_DIR "/timeitem/TimeItemHarness.qml")));
        m_root = m_view.rootObject();
        if (!m_root)
            return;
        m_root->setProperty("timeModel", QVariant::fromValue<QObject *>(timeModel()));
        m_view.show();
        m_shown = QTest::qWaitForWindowExposed(&m_view);
    }

    // Qt 6.4's software renderer keeps the textures of images whose window
    // goes first: the blocks (and their icons) go, then one more frame.
    ~Scene()
    {
        if (!m_root || !m_shown)
            return;
        QSignalSpy frames(&m_view, &QQuickWindow::frameSwapped);
        m_root->setProperty("timeModel", QVariant());
        KxTest::settle();
        m_view.releaseResources();
        m_view.update();
        frames.wait();
    }

    bool isReady() const { return m_root && m_shown; }
    EditWindow &window() { return m_window; }
    QQuickView &view() { return m_view; }
    QQuickItem *root() const { return m_root; }
    KxTimeModel *timeModel() const { return m_window.timeModel(m_day); }
    bool flickableInteractive() const { return m_root->property("flickableInteractive").toBool(); }

    QQuickItem *block(int row) const
    {
        const auto *column = m_root->property("column").value<QQuickItem *>();
        for (QQuickItem *child : column->childItems()) {
            if (child->property("itemType").toString() == "TimeItem"_L1 && child->property("indexProp").toInt() == row)
                return child;
        }
        return nullptr;
    }

    // A point of a block in the window: "middle", "top" (inside the top
    // resize zone) or "bottom" (inside the bottom one).
    QPoint pointOf(QQuickItem *block, const QString &where) const
    {
        const qreal y = where == "top"_L1      ? 2
                        : where == "bottom"_L1 ? block->height() - 1
                                               : block->height() / 2;
        return block->mapToScene(QPointF(block->width() / 2, y)).toPoint();
    }

    void press(const QPoint &at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(&m_view, Qt::LeftButton, modifiers, at);
    }
    void moveTo(const QPoint &at) { QTest::mouseMove(&m_view, at); }
    void release(const QPoint &at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(&m_view, Qt::LeftButton, modifiers, at);
    }
    // The drag delay runs on the wall clock from the press.
    static void waitPastTheDragDelay() { QTest::qWait(DragDelay + 30); }

    // Press, hold past the drag delay, move by `dy`, release.
    void drag(int row, const QString &where, int dy, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint at = pointOf(block(row), where);
        press(at, modifiers);
        waitPastTheDragDelay();
        moveTo(at + QPoint(0, dy));
        release(at + QPoint(0, dy), modifiers);
        KxTest::settle();
    }

private:
    EditWindow m_window;
    QDate m_day;
    QQuickView m_view;
    QQuickItem *m_root = nullptr;
    bool m_shown = false;
};

} // namespace

// The entry block over a real window's controller: drags, edge pulls and
// their one undo step each (or none), what a press that never sees its
// release leaves behind, the selection and activation of a press and a
// click, the drag delay, trigger flags, the hover cursor, the tool tip and
// the double click that opens the editor.
class TestKxTimeItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drag_data();
    void drag();
    void pressOnAnUnfocusedDateOnlyFocusesIt();
    void clickSelectsTheEntryAloneAndActivatesIt();
    void ctrlPressTogglesTheSelection();
    void movesBeforeTheDragDelayDoNothing();
    void triggerFlag();
    void hoverCursorAndToolTip();
    void doubleClickOpensTheEditor();
    void texts();
    void looksInBothThemes();
};

void TestKxTimeItem::initTestCase()
{
    KxTest::useTestDataFolders();
}

void TestKxTimeItem::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

void TestKxTimeItem::cleanup()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

// Each row: the day's entries, the rows selected before the press, the
// pressed row and where, the modifiers held, the travel, how the press ends
// ("release", "cancel": the list of day columns takes the pointer over,
// "destroy": the block goes with its column's model), the entries then and
// the number of undo steps made.
void TestKxTimeItem::drag_data()
{
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QList<int>>("selectedBefore");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("where");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("oneMove");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("steps");

    const QString three = u"480-540:a 600-660:b 900-960:c"_s;
    const QString close = u"480-540:a 600-660:b 700-760:c"_s;
    const QString adjacent = u"480-540:a 540-600:b 700-760:c"_s;
    const QString two = u"480-540:a 600-660:b"_s;
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    const auto add = [](const char *tag, const QString &entries, const QList<int> &selectedBefore, int row,
                        const QString &where, Qt::KeyboardModifiers modifiers, int dy, bool oneMove,
                        const QString &end, const QString &expected, int steps) {
        QTest::newRow(tag) << entries << selectedBefore << row << where << modifiers << dy << oneMove << end
                           << expected << steps;
    };
    const QString middle = u"middle"_s;
    const QString top = u"top"_s;
    const QString bottom = u"bottom"_s;
    const QString release = u"release"_s;

    add("single entry", three, {}, 1, middle, none, 30, false, release, u"480-540:a 630-690:b 900-960:c"_s, 1);
    add("single entry up", three, {}, 1, middle, none, -45, false, release, u"480-540:a 555-615:b 900-960:c"_s, 1);
    add("adjacent multi-selection", adjacent, {0}, 1, middle, ctrl, 60, false, release,
        u"540-600:a 600-660:b 700-760:c"_s, 1);
    add("adjacent multi-selection to the next entry", adjacent, {0}, 1, middle, ctrl, 150, false, release,
        u"580-640:a 640-700:b 700-760:c"_s, 1);
    add("large first step down", three, {}, 1, middle, none, 500, true, release,
        u"480-540:a 840-900:b 900-960:c"_s, 1);
    add("large first step up", three, {}, 1, middle, none, -400, true, release,
        u"480-540:a 540-600:b 900-960:c"_s, 1);
    add("to the end of the day", two, {}, 1, middle, none, 820, false, release, u"480-540:a 1380-1440:b"_s, 1);
    add("top edge up to the entry before", three, {}, 1, top, none, -100, false, release,
        u"480-540:a 540-660:b 900-960:c"_s, 1);
    add("top edge down", three, {}, 1, top, none, 20, false, release, u"480-540:a 620-660:b 900-960:c"_s, 1);
    add("top edge past the end", three, {}, 1, top, none, 200, false, release,
        u"480-540:a 657-660:b 900-960:c"_s, 1);
    add("bottom edge down to the next entry", close, {}, 0, bottom, none, 100, false, release,
        u"480-600:a 600-660:b 700-760:c"_s, 1);
    add("bottom edge above the start", close, {}, 1, bottom, none, -200, false, release,
        u"480-540:a 600-603:b 700-760:c"_s, 1);
    add("bottom edge past 24:00", two, {}, 1, bottom, none, 790, true, release, u"480-540:a 600-1440:b"_s, 1);
    add("Alt move onto another entry", close, {}, 1, middle, alt, 100, false, release, close, 0);
    add("Alt move over another entry", close, {}, 1, middle, alt, 200, false, release,
        u"480-540:a 700-760:c 800-860:b"_s, 1);
    add("plain move stops at the next entry", close, {}, 1, middle, none, 200, false, release,
        u"480-540:a 640-700:b 700-760:c"_s, 1);
    add("click", three, {}, 1, middle, none, 0, false, release, three, 0);
    add("cancelled grab onto another entry", close, {}, 1, middle, alt, 100, false, u"cancel"_s, close, 0);
    add("cancelled grab in free space", close, {}, 1, middle, none, 30, false, u"cancel"_s,
        u"480-540:a 630-690:b 700-760:c"_s, 1);
    add("block destroyed onto another entry", close, {}, 1, middle, alt, 100, false, u"destroy"_s, close, 0);
    add("block destroyed in free space", close, {}, 1, middle, none, -40, false, u"destroy"_s,
        u"480-540:a 560-620:b 700-760:c"_s, 1);
}

void TestKxTimeItem::drag()
{
    QFETCH(QString, entries);
    QFETCH(QList<int>, selectedBefore);
    QFETCH(int, row);
    QFETCH(QString, where);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, dy);
    QFETCH(bool, oneMove);
    QFETCH(QString, end);
    QFETCH(QString, expected);
    QFETCH(int, steps);

    Scene scene(entries);
    QVERIFY(scene.isReady());
    KxTimeModel *model = scene.timeModel();
    for (int selected : selectedBefore)
        model->getTimeInfo(qsizetype(selected))->setSelected(true);
    const QList<double> lengthsBefore = [&] {
        QList<double> lengths;
        for (const KxTimeInfo *entry : model->timeList())
            lengths.append(entry->toTimeToMinutes() - entry->fromTimeToMinutes());
        return lengths;
    }();
    const int stepsBefore = scene.window().undo()->count();

    QPointer<QQuickItem> block = scene.block(row);
    QVERIFY(block);
    const QPoint at = scene.pointOf(block, where);
    scene.press(at, modifiers);
    QVERIFY(!scene.flickableInteractive());
    Scene::waitPastTheDragDelay();
    // A hand moves in small steps and the block stays under it; a large
    // first step leaves the block at once.
    const int step = oneMove ? dy : (dy < 0 ? -10 : 10);
    for (int travel = step; step != 0 && std::abs(travel) < std::abs(dy); travel += step)
        scene.moveTo(at + QPoint(0, travel));
    scene.moveTo(at + QPoint(0, dy));

    // The block follows its entry at once, also after a move with Alt,
    // which reports no minute roles.
    const KxTimeInfo *pressed = model->getTimeInfo(qsizetype(row));
    QCOMPARE(block->y(), TimeStartY + pressed->fromTimeToMinutes());
    QCOMPARE(block->height(), pressed->toTimeToMinutes() - pressed->fromTimeToMinutes());

    if (end == "release"_L1) {
        scene.release(at + QPoint(0, dy), modifiers);
    } else if (end == "cancel"_L1) {
        // Drifting sideways hands the pointer to the list of columns.
        scene.moveTo(at + QPoint(80, dy));
        scene.moveTo(at + QPoint(160, dy));
        // The block may go with the record its cancelled press made.
        QTRY_VERIFY(!block || !block->findChild<QQuickItem *>(u"mouseArea"_s)->property("pressed").toBool());
        scene.release(at + QPoint(160, dy));
    } else {
        scene.root()->setProperty("timeModel", QVariant());
        scene.release(at + QPoint(0, dy));
    }
    KxTest::settle();

    QCOMPARE(shapes(model), expected);
    QVERIFY(!overlaps(model));
    QVERIFY2(scene.flickableInteractive(), "scrolling comes back");
    QCOMPARE(scene.window().undo()->count() - stepsBefore, steps);
    if (where == "middle"_L1) {
        QList<double> lengths;
        for (const KxTimeInfo *entry : model->timeList())
            lengths.append(entry->toTimeToMinutes() - entry->fromTimeToMinutes());
        std::sort(lengths.begin(), lengths.end());
        QList<double> expectedLengths = lengthsBefore;
        std::sort(expectedLengths.begin(), expectedLengths.end());
        QCOMPARE(lengths, expectedLengths);
    }

    if (steps == 1) {
        scene.window().undo()->undo();
        KxTest::settle();
        QCOMPARE(shapes(model), entries);
        scene.window().undo()->redo();
        KxTest::settle();
        QCOMPARE(shapes(model), expected);
    }

    QVERIFY2(scene.window().manager()->saveAll(), qPrintable(scene.window().manager()->lastSaveError()));
    QCOMPARE(savedShapes(scene.window().path(), Today), expected);
}

void TestKxTimeItem::pressOnAnUnfocusedDateOnlyFocusesIt()
{
    Scene scene(u"480-540:a 600-660:b"_s, Tomorrow);
    QVERIFY(scene.isReady());
    KxDateInfoContainer *dates = scene.window().container(KxDefs::DIT_Date);
    QCOMPARE(dates->focusedDate(), Today);

    scene.drag(1, u"middle"_s, 30);
    QCOMPARE(dates->focusedDate(), Tomorrow);
    QCOMPARE(shapes(scene.timeModel()), u"480-540:a 600-660:b"_s);
    QVERIFY(!scene.timeModel()->getTimeInfo(qsizetype(1))->selected());
    QCOMPARE(scene.window().undo()->count(), 0);
    QVERIFY(scene.flickableInteractive());
    QCOMPARE(scene.window().manager()->lastActivatedItemRecord().value(u"type"_s).toString(), u"TimeItem"_s);

    // The date is focused now: the next press selects and drags.
    scene.drag(1, u"middle"_s, 30);
    QVERIFY(scene.timeModel()->getTimeInfo(qsizetype(1))->selected());
    QCOMPARE(shapes(scene.timeModel()), u"480-540:a 630-690:b"_s);
}

void TestKxTimeItem::clickSelectsTheEntryAloneAndActivatesIt()
{
    Scene scene(u"480-540:a 600-660:b 900-960:c"_s);
    QVERIFY(scene.isReady());
    scene.window().add(Today, u"all:/x"_s);
    KxDateInfo *slot = scene.window().slot(Today);
    slot->setDefaultTimeInfoSelected(true);
    KxTimeModel *model = scene.timeModel();
    model->getTimeInfo(qsizetype(0))->setSelected(true);
    model->getTimeInfo(qsizetype(2))->setSelected(true);

    const QPoint at = scene.pointOf(scene.block(1), u"middle"_s);
    scene.press(at);
    scene.release(at);
    KxTest::settle();

    QList<bool> selected;
    for (const KxTimeInfo *entry : model->timeList())
        selected.append(entry->selected());
    QCOMPARE(selected, (QList<bool>{false, true, false}));
    QVERIFY(!slot->defaultTimeInfoSelected());
    QCOMPARE(scene.window().undo()->count(), 0);
    QVERIFY(!scene.window().manager()->isModified());

    // Pasting goes to the clicked entry's end.
    const QVariantMap record = scene.window().manager()->lastActivatedItemRecord();
    QCOMPARE(record.value(u"type"_s).toString(), u"TimeItem"_s);
    QCOMPARE(record.value(u"date"_s).toDate(), Today);
    QCOMPARE(record.value(u"minutesAtPressed"_s).toDouble(), 660.0);
    QCOMPARE(record.value(u"controlType"_s).toString(), QString());
}

void TestKxTimeItem::ctrlPressTogglesTheSelection()
{
    Scene scene(u"480-540:a 600-660:b 900-960:c"_s);
    QVERIFY(scene.isReady());
    KxTimeModel *model = scene.timeModel();
    model->getTimeInfo(qsizetype(0))->setSelected(true);
    model->getTimeInfo(qsizetype(1))->setSelected(true);

    // Ctrl on a selected entry deselects it, and its drag moves nothing.
    scene.drag(1, u"middle"_s, 30, Qt::ControlModifier);
    QVERIFY(model->getTimeInfo(qsizetype(0))->selected());
    QVERIFY(!model->getTimeInfo(qsizetype(1))->selected());
    QCOMPARE(shapes(model), u"480-540:a 600-660:b 900-960:c"_s);
    QCOMPARE(scene.window().undo()->count(), 0);

    // Ctrl on an unselected one adds it; without Ctrl a press on one of
    // several selected entries leaves it selected alone.
    scene.drag(2, u"middle"_s, 0, Qt::ControlModifier);
    QCOMPARE(model->selectedTimeInfoCount(), qsizetype(2));
    scene.drag(2, u"middle"_s, 0);
    QCOMPARE(model->selectedTimeInfoCount(), qsizetype(1));
    QVERIFY(model->getTimeInfo(qsizetype(2))->selected());
}

void TestKxTimeItem::movesBeforeTheDragDelayDoNothing()
{
    Scene scene(u"600-660:b"_s);
    QVERIFY(scene.isReady());
    const QPoint at = scene.pointOf(scene.block(0), u"middle"_s);
    QElapsedTimer sincePress;
    scene.press(at);
    sincePress.start();
    scene.moveTo(at + QPoint(0, 20));
    // Only a move that came in time shows the delay: a slow machine may
    // already be past it.
    if (sincePress.elapsed() < DragDelay - 50)
        QCOMPARE(shapes(scene.timeModel()), u"600-660:b"_s);
    Scene::waitPastTheDragDelay();
    // The first move after the delay takes the whole travel since the press.
    scene.moveTo(at + QPoint(0, 45));
    QCOMPARE(shapes(scene.timeModel()), u"645-705:b"_s);
    scene.release(at + QPoint(0, 45));
    KxTest::settle();
    QCOMPARE(scene.window().undo()->count(), 1);
}

void TestKxTimeItem::triggerFlag()
{
    Scene scene(u"480-600:a T590:t 700-760:c"_s);
    QVERIFY(scene.isReady());
    QQuickItem *flag = scene.block(1);
    QQuickItem *block = scene.block(0);
    QCOMPARE(flag->height(), 14.0);
    QCOMPARE(flag->width(), 200 - 200 * 0.3);
    QCOMPARE(block->width(), 199.0);
    QVERIFY(flag->z() > block->z());

    // No resize zones: the top pixels move the flag, over timed entries.
    scene.drag(1, u"top"_s, 140);
    QCOMPARE(shapes(scene.timeModel()), u"480-600:a 700-760:c T730:t"_s);
    QCOMPARE(scene.window().undo()->count(), 1);
}

void TestKxTimeItem::hoverCursorAndToolTip()
{
    Scene scene(u"480-540:a 600-610:b"_s);
    QVERIFY(scene.isReady());
    QQuickItem *tall = scene.block(0);
    auto *tallArea = tall->findChild<QQuickItem *>(u"mouseArea"_s);
    scene.moveTo(scene.pointOf(tall, u"middle"_s));
    QCOMPARE(tallArea->cursor().shape(), Qt::ArrowCursor);
    scene.moveTo(scene.pointOf(tall, u"top"_s));
    QCOMPARE(tallArea->cursor().shape(), Qt::SplitVCursor);
    scene.moveTo(scene.pointOf(tall, u"middle"_s));
    scene.moveTo(scene.pointOf(tall, u"bottom"_s));
    QCOMPARE(tallArea->cursor().shape(), Qt::SplitVCursor);
    // Across the block alone the cursor stays.
    scene.moveTo(scene.pointOf(tall, u"bottom"_s) + QPoint(20, 0));
    QCOMPARE(tallArea->cursor().shape(), Qt::SplitVCursor);

    // A block too low for its range text shows its tip after the delay;
    // leaving hides it. Taller blocks make none.
    QQuickItem *low = scene.block(1);
    scene.moveTo(scene.pointOf(low, u"middle"_s));
    auto *lowTip = low->findChild<QObject *>(u"toolTip"_s);
    QVERIFY(lowTip);
    QVERIFY(!lowTip->property("opened").toBool());
    QTRY_VERIFY(lowTip->property("opened").toBool());
    QCOMPARE(lowTip->property("text").toString(), u"10:00 b"_s);
    scene.moveTo(scene.pointOf(tall, u"middle"_s));
    QTRY_VERIFY(!lowTip->property("visible").toBool());
    QVERIFY(!tall->findChild<QObject *>(u"toolTip"_s));
}

void TestKxTimeItem::doubleClickOpensTheEditor()
{
    Scene scene(u"480-540:a 600-660:b"_s);
    QVERIFY(scene.isReady());
    QSignalSpy requests(scene.window().manager(), &KxCalendarManager::showTimeItemEditorRequested);
    const QPoint at = scene.pointOf(scene.block(1), u"middle"_s);
    QTest::mouseDClick(&scene.view(), Qt::LeftButton, {}, at);
    KxTest::settle();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).value<KxTimeInfo *>(), scene.timeModel()->getTimeInfo(qsizetype(1)));
    QCOMPARE(requests.at(0).at(1).toPoint(), scene.view().mapToGlobal(at));
    QCOMPARE(requests.at(0).at(2).toBool(), false);
    QCOMPARE(scene.window().undo()->count(), 0);
}

void TestKxTimeItem::texts()
{
    Scene scene(u"480-540:a 600-660:b:/data/b T900:t"_s);
    QVERIFY(scene.isReady());
    const auto textOf = [&](int row, const char *name) {
        return scene.block(row)->findChild<QQuickItem *>(QString::fromLatin1(name));
    };
    QCOMPARE(textOf(0, "rangeText")->property("text").toString(), u"8:00 - 9:00"_s);
    QCOMPARE(textOf(0, "urlText")->property("text").toString(), u"- No Data Folder -"_s);
    QVERIFY(textOf(0, "urlText")->property("font").value<QFont>().italic());
    QCOMPARE(textOf(1, "urlText")->property("text").toString(), u"/data/b"_s);
    QVERIFY(!textOf(1, "urlText")->property("font").value<QFont>().italic());
    QCOMPARE(textOf(2, "flagTime")->property("text").toString(), u"15:00"_s);
    QCOMPARE(textOf(2, "flagName")->property("text").toString(), u"t "_s);

    // The blocks follow their entries' own signals.
    KxTimeInfo *entry = scene.timeModel()->getTimeInfo(qsizetype(1));
    entry->setName(u"renamed"_s);
    QCOMPARE(textOf(1, "nameText")->property("text").toString(), u"renamed"_s);
    entry->setTo(QTime(12, 0));
    QCOMPARE(scene.block(1)->height(), 120.0);
    QCOMPARE(textOf(1, "rangeText")->property("text").toString(), u"10:00 - 12:00"_s);
}

// Blocks, flags, a tool tip and two time inputs in the light and the dark
// theme and in Japanese; with KX_GALLERY_OUTPUT naming a folder the
// screenshots are left there to look at.
void TestKxTimeItem::looksInBothThemes()
{
    const QPalette original = QGuiApplication::palette();
    const QFont originalFont = QGuiApplication::font();
    QGuiApplication::setPalette(KxTest::lightPalette());
    // The program's font: the default one at 9 points.
    QFont font = originalFont;
    font.setPointSize(9);
    QGuiApplication::setFont(font);
    Scene scene(u"480-540:a:/data/a 560-570:short 600-720:named T590:trigger T700:flag "
                "800-900:selected:/data/s"_s);
    QVERIFY(scene.isReady());
    KxTimeModel *model = scene.timeModel();
    model->getTimeInfo(qsizetype(5))->setSelected(true);
    model->getTimeInfo(qsizetype(4))->setSelected(true);

    QQmlComponent boxes(scene.view().engine());
    boxes.setData("import QtQuick\nimport Main\nColumn { x: 220; y: 180; spacing: 8\n"
                  "KxTimeBox { timeMinutes: 615 }\nKxTimeBox { objectName: \"focused\"; timeMinutes: 1440 } }",
                  QUrl());
    std::unique_ptr<QObject> column(boxes.create());
    QVERIFY2(column, qPrintable(boxes.errorString()));
    qobject_cast<QQuickItem *>(column.get())->setParentItem(scene.root());
    QQuickItem *focusedBox = column->findChild<QQuickItem *>(u"focused"_s);
    focusedBox->property("minuteInputItem").value<QQuickItem *>()->forceActiveFocus();

    scene.moveTo(scene.pointOf(scene.block(1), u"middle"_s));
    QObject *tip = scene.block(1)->findChild<QObject *>(u"toolTip"_s);
    QVERIFY(tip);
    QTRY_VERIFY(tip->property("opened").toBool());
    const auto shot = [&] {
        QTest::qWait(300); // fades and the colour animation
        return scene.view().grabWindow().copy(0, 100, 400, 600);
    };
    const QImage light = shot();
    QGuiApplication::setPalette(KxTest::darkPalette());
    scene.root()->setProperty("darkTheme", true);
    const QImage dark = shot();
    QGuiApplication::setPalette(KxTest::lightPalette());
    scene.root()->setProperty("darkTheme", false);
    QTranslator japanese;
    QVERIFY(japanese.load(u":/LumivartaKep_ja.qm"_s));
    QCoreApplication::installTranslator(&japanese);
    scene.view().engine()->retranslate();
    const QImage translated = shot();
    QCoreApplication::removeTranslator(&japanese);

    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (!output.isEmpty()) {
        QDir().mkpath(output);
        light.save(output + u"/timeitem-light.png"_s);
        dark.save(output + u"/timeitem-dark.png"_s);
        translated.save(output + u"/timeitem-ja.png"_s);
    }
    column.reset();
    QGuiApplication::setPalette(original);
    QGuiApplication::setFont(originalFont);

    // Inside the selected block, right of its texts: the light theme's
    // navy at 0.3 over white, the dark theme's blue at 0.9 over the dark
    // ground.
    const QPoint inside(190, int(scene.block(5)->mapToScene({0, 30}).y()) - 100);
    const QColor lightFill = light.pixelColor(inside);
    QVERIFY2(qAbs(lightFill.red() - 178) < 8 && qAbs(lightFill.blue() - 216) < 8, qPrintable(lightFill.name()));
    const QColor darkFill = dark.pixelColor(inside);
    QVERIFY2(qAbs(darkFill.red() - 96) < 8 && qAbs(darkFill.blue() - 233) < 8, qPrintable(darkFill.name()));
}

QTEST_MAIN(TestKxTimeItem)

#include "tst_kxtimeitem.moc"
