#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KxProgramDisplay.h"
#include "KxProgramOutput.h"
#include "KxProgramRun.h"
#include "KxXdotool.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;

namespace {

using KxTest::ColumnsLeft;
using KxTest::ColumnsRight;
using KxTest::EditorOverSidePanel;
using KxTest::FirstAxisY;
using KxTest::HeaderY;
using KxTest::PointerAtRest;
using KxTest::SidePanelFirstEntry;
using KxTest::SidePanelSecondEntry;
using KxTest::screenArea;
using KxTest::settles;

// The main view of a first run's window opens at the current time, which the
// test's time zone makes about 10:00 (KxProgramDisplay.h has its layout).
// The month view's grid of the focused date's month: the centre of its top
// left cell and the distance between cells.
constexpr double MonthFirstCellX = 1097;
constexpr double MonthFirstCellY = 122;
constexpr double MonthCellWidth = 28.1;
constexpr double MonthCellHeight = 19.5;
// The lines the program writes of its menus and of its entry editor
// (QT_LOGGING_RULES below), with their category.
const QString MenuSays = QStringLiteral("kx.control.menu: ");
const QString EditorSays = QStringLiteral("kx.app.editor: ");
const QString WaitingSays = QStringLiteral("kx.app.waiting: ");
// An item of a context menu: its text and where it lies from the menu's top
// left corner, which the menu reports as it opens (it opens beside the
// pointer, on whichever side the screen leaves room).
struct ContextMenuItem {
    QString text;
    QPoint offset;
};
// The main pane's and side panel's menu.
const ContextMenuItem AddTimedItem{QStringLiteral("Add Timed Schedule..."), QPoint(45, 58)};
const ContextMenuItem DeleteItem{QStringLiteral("Delete"), QPoint(45, 122)};
// How long a command chosen from a context menu may take to mark the
// window. Adding an entry also builds the entry editor; beside a busy loop
// on every core the sanitizer build once took this whole test 261 s against
// about 100, and 20 s for the mark ran out there.
constexpr int MarkPatienceMs = 60000;
// The month view's menu.
const ContextMenuItem MonthCopyItem{QStringLiteral("Copy"), QPoint(45, 138)};
const ContextMenuItem MonthPasteItem{QStringLiteral("Paste"), QPoint(45, 170)};
const ContextMenuItem MonthDeleteItem{QStringLiteral("Delete"), QPoint(45, 218)};
// The menu bar's File and Edit titles, and a part of the window that the
// File menu and the Edit menu both cover and nothing else changes. It ends
// short of the main view's title (from x 200), which a loaded machine once
// drew anew after the window had held still: the picture of the closed
// menus then never came back.
const QPoint FileTitle(20, 11);
const QPoint EditTitle(70, 11);
const QRect MenuPart(90, 40, 100, 60);
// The File menu's "Open..." item, the side panel's all-day row and the date
// line above it.
const QPoint FileOpenItem(200, 156);
const QPoint SidePanelAllDay(100, 150);
const QPoint SidePanelDateLine(82, 103);

// Moves the X server's pointer to `at` and clicks `button` (1 left, 3 right)
// there.
void click(QPoint at, int button = 1)
{
    KxTest::xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s,
                     QString::number(button)});
}

int columnCentre(int column)
{
    return ColumnsLeft + (2 * column + 1) * (ColumnsRight - ColumnsLeft) / 14;
}

// The top of the first entry block drawn in the column at x, below the
// all-day row: blocks are the only blue areas of the time axis.
int blockTop(int x)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (int y = FirstAxisY; y < shot.height(); ++y) {
        const QColor colour = shot.pixelColor(x, y);
        if (colour.blue() > 120 && colour.blue() > colour.red() + 60)
            return y;
    }
    return -1;
}

// A schedule file's timed entries of one date, as "name start-end", by start.
QStringList entriesOn(const QString &path, const QDate &date)
{
    return KxTest::sqlite3Lines(
        path, u"SELECT coalesce(name, '') || ' ' || CAST(start_time AS INTEGER) || '-' || CAST(end_time AS INTEGER) "
              "FROM schedule_tbl WHERE date_type = 1 AND date = '%1' AND start_time >= 0 ORDER BY start_time"_s.arg(date.toString(Qt::ISODate)));
}

} // namespace

// The program's menus under the X server's own pointer and keyboard: the
// real executable on the test's virtual display, each command's effect read
// back from the saved schedule file.
class TestKxMenuInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void contextMenuDeletesWhatWasRightPressed_data();
    void contextMenuDeletesWhatWasRightPressed();
    void contextMenuAddsWhereRightPressed();
    void monthMenuCopiesTheDateRightPressed();
    void menuTitleOpensAfterEscape_data();
    void menuTitleOpensAfterEscape();
    void triggerFromTheSidePanelAfterAMenu();

private:
    // Sets the day the test takes for today (about 10:00 in the program's
    // time zone), before the schedule files are written.
    void chooseToday();
    // Starts the program on the schedule files of the test's folder named
    // `files`, one window each, its error channel watched, and waits until
    // each window shows; the window of the first file is the one the test
    // drives.
    void launch(const QStringList &files);
    // Starts the program on a schedule file with today's entries "a"
    // (9:00-10:00) and "b" (11:00-12:00), "c" (9:00-10:00) on another day
    // of the week and "d" (9:00-10:00) on a day of the month a week away.
    void startOnAWeek();
    // The top of the first block in today's column, once one shows: a
    // loaded start can draw the week anew after the first blocks showed.
    // -1 when none shows.
    int todayBlockTop();
    void sendKeys(const QString &keys);
    QString title() const;
    // Saves with one Ctrl+S and waits until the title has lost its mark.
    void save();
    // Right-presses once at `at`, waits until the menu that opens there
    // says where it shows, and chooses its item `item` with one click once
    // the item says it has the pointer.
    void chooseFromContextMenu(QPoint at, const ContextMenuItem &item);
    // Presses Escape once the entry editor has said it opened since the
    // program's `from`th line, and waits until it says it has gone.
    void closeEditorOpenedSince(qsizetype from);
    QPoint monthCell(const QDate &date) const;
    // Moves the pointer onto the menu bar's title at `title` and waits until
    // the title shows it.
    void pointAt(QPoint title);
    // Clicks the File title once the pointer is on it, waits until its
    // menu has opened, points at its item "Open..." when `pointAtOpen` asks
    // and waits until the item has the pointer, then presses Escape once
    // and waits until the menu has closed. Returns the program's line count
    // before the click.
    qsizetype openFileMenuAndEscape(bool pointAtOpen);
    // Waits until the program has said a line that starts with `start`
    // (as MenuSays + "opened \"&File\"") since its `from`th line, and
    // returns it; empty when none came in time.
    QString waitForLine(const QString &start, qsizetype from, int timeout) const
    {
        return m_log.waitForLineStartingWith(start, from, timeout);
    }
    // What the program said since its `from`th line, for a failure
    // message.
    QByteArray saidSince(qsizetype from) const { return "; the program said: " + m_log.since(from).toUtf8(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
    // The program's error channel, checked for QML warnings after each case.
    KxTest::ProgramOutput m_output;
    QString m_window;
    QString m_file;
    QString m_title;
    QString m_zone;
    QDate m_today;
    QDate m_other;
    // A date of today's month a week away.
    QDate m_monthOther;
    int m_todayColumn = 0;
    int m_otherColumn = 0;
    // What the program's menus, its entry editor and its loading screen
    // say, a line each.
    KxTest::ProgramLog m_log{{"kx.control.menu", "kx.app.editor", "kx.app.waiting"}};
};

void TestKxMenuInput::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(KxTest::xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s}).isEmpty());
    // A window that opens under the pointer left on a title by the last
    // case shows that title highlighted until it has taken the pointer's
    // leaving, which a loaded machine may take after the test has looked.
    KxTest::xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
}

void TestKxMenuInput::cleanup()
{
    KxTest::saveScreenOfFailure(u"menuinput"_s);
    if (QTest::currentTestFailed()) {
        m_output.read();
        qInfo("the program said: %s", qPrintable(m_log.since(0)));
    }
    KxTest::endProgram(m_program);
    m_dir.reset();
    const QByteArray warnings = m_output.takeQmlWarnings();
    QVERIFY2(warnings.isEmpty(), ("the program printed QML warnings:\n" + warnings).constData());
}

void TestKxMenuInput::chooseToday()
{
    int offsetMinutes = 0;
    m_zone = KxTest::zoneAtTenInTheMorning(&offsetMinutes);
    m_today = QDateTime::currentDateTimeUtc().addSecs(offsetMinutes * 60).date();
}

void TestKxMenuInput::launch(const QStringList &files)
{
    QProcessEnvironment environment = KxTest::programEnvironment(*m_dir, m_zone);
    // No holiday comes from the web.
    environment.insert(u"KX_HOLIDAY_SOURCE_JP"_s, u"http://127.0.0.1:9/syukujitsu.csv"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_US"_s, u"http://127.0.0.1:9/holidays.ics"_s);
    // The program tells when a menu opens, shows, has the pointer on an item
    // and closes, and when the entry editor has opened and gone.
    // So does the screen that covers a window while it loads.
    environment.insert(u"QT_LOGGING_RULES"_s,
                       u"kx.control.menu.debug=true;kx.app.editor.debug=true;kx.app.waiting.debug=true"_s);
    m_log.clear();
    QStringList arguments{u"-lc"_s, u"en_US"_s};
    for (const QString &file : files)
        arguments.append(m_dir->filePath(file));
    KX_STEP(KxTest::startProgram(m_program, m_output, QStringLiteral(KX_PROGRAM), arguments, environment,
                                 m_dir->path(), [this](const QByteArray &line) { return m_log.take(line); }));
    m_file = m_dir->filePath(files.first());
    m_title = files.first() + u" - Lumivarta Scheduler"_s;
    // A debug build with sanitizers on a busy machine takes a while.
    for (const QString &file : files) {
        const QString title = file + u" - Lumivarta Scheduler"_s;
        const QString window = KxTest::waitForWindowNamed(title, KxTest::ProgramWindowPatience);
        QVERIFY2(!window.isEmpty(), qPrintable(u"no window \"%1\"; %2"_s.arg(title, KxTest::programEnd(m_program))));
        if (file == files.first())
            m_window = window;
    }
    // Each window starts under a screen that takes every click until it has
    // faded out, which may come after the window looks ready.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_log.lines().filter(WaitingSays + u"gone"_s).size() >= files.size();
                 },
                 KxTest::ProgramWindowPatience),
             "a window stays under its loading screen" + saidSince(0));
    // The clicks go to the window on top: the first one.
    QVERIFY(KxTest::xdotool({u"windowraise"_s, m_window}));
    // A window is black until its first frame is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(screenArea(EditorOverSidePanel).pixelColor(0, 0) != QColor(Qt::black), 20000);
}

void TestKxMenuInput::startOnAWeek()
{
    chooseToday();
    m_todayColumn = m_today.dayOfWeek() % 7;
    m_otherColumn = (m_todayColumn + 3) % 7;
    m_other = m_today.addDays(m_otherColumn - m_todayColumn);
    m_monthOther = m_today.addDays(m_today.day() > 7 ? -7 : 7);

    const QString today = m_today.toString(Qt::ISODate);
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"week.lvkep"_s),
                                      {{1, today, 1, u"a"_s, 540, 600, 1, QString()},
                                       {2, today, 1, u"b"_s, 660, 720, 1, QString()},
                                       {3, m_other.toString(Qt::ISODate), 1, u"c"_s, 540, 600, 1, QString()},
                                       {4, m_monthOther.toString(Qt::ISODate), 1, u"d"_s, 540, 600, 1,
                                        QString()}}));
    KX_STEP(launch({u"week.lvkep"_s}));
    // The blocks of today's column come a moment after the first frame.
    QTRY_VERIFY_WITH_TIMEOUT(blockTop(columnCentre(m_todayColumn)) > 0, 20000);
    QVERIFY(settles(QRect(0, 0, 1280, 1024)));
}

int TestKxMenuInput::todayBlockTop()
{
    int top = -1;
    static_cast<void>(QTest::qWaitFor([&] { return (top = blockTop(columnCentre(m_todayColumn))) > 0; }, 60000));
    return top;
}

void TestKxMenuInput::sendKeys(const QString &keys)
{
    KxTest::xdotoolOutput({u"windowfocus"_s, u"--sync"_s, m_window, u"key"_s, u"--clearmodifiers"_s, keys});
}

QString TestKxMenuInput::title() const
{
    return KxTest::xdotoolOutput({u"getwindowname"_s, m_window});
}

void TestKxMenuInput::save()
{
    sendKeys(u"ctrl+s"_s);
    QString now;
    // A loaded sanitizer build takes a while to write the file.
    QTRY_VERIFY2_WITH_TIMEOUT((now = title()) == m_title, qPrintable(u"after a save the title is \"%1\""_s.arg(now)),
                              60000);
}

void TestKxMenuInput::chooseFromContextMenu(QPoint at, const ContextMenuItem &item)
{
    // The program opens the menu where the pointer is when it takes the
    // press, so the pointer is there first.
    KxTest::xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y())});
    const qsizetype pressed = m_log.size();
    KxTest::xdotool({u"click"_s, u"3"_s});
    const QString opened = waitForLine(MenuSays + u"opened \"\" at "_s, pressed, 60000);
    QVERIFY2(!opened.isEmpty(), "the right press opened no menu" + saidSince(pressed));
    const QStringList corner = opened.section(u' ', -1).split(u',');
    const QPoint itemAt = QPoint(corner.value(0).toInt(), corner.value(1).toInt()) + item.offset;
    // A click before the item has taken the pointer would land on no item
    // and only close the menu.
    const qsizetype shown = m_log.size();
    KxTest::xdotool({u"mousemove"_s, QString::number(itemAt.x()), QString::number(itemAt.y())});
    QVERIFY2(!waitForLine(MenuSays + u"points at \"%1\""_s.arg(item.text), shown, 60000).isEmpty(),
             qPrintable(u"the item \"%1\" does not take the pointer"_s.arg(item.text) + QString::fromUtf8(saidSince(shown))));
    click(itemAt);
    QVERIFY2(!waitForLine(MenuSays + u"closed \"\""_s, shown, 60000).isEmpty(),
             "the menu stays after the click on its item" + saidSince(shown));
}

void TestKxMenuInput::closeEditorOpenedSince(qsizetype from)
{
    QVERIFY2(!waitForLine(EditorSays + u"entry editor opened"_s, from, MarkPatienceMs).isEmpty(),
             "the entry editor does not open" + saidSince(from));
    const qsizetype escaped = m_log.size();
    sendKeys(u"Escape"_s);
    QVERIFY2(!waitForLine(EditorSays + u"entry editor closed"_s, escaped, 60000).isEmpty(),
             "Escape leaves the entry editor open" + saidSince(escaped));
}

QPoint TestKxMenuInput::monthCell(const QDate &date) const
{
    const QDate first(date.year(), date.month(), 1);
    // The grid starts on the Sunday on or before the first of the month.
    const qint64 index = first.dayOfWeek() % 7 + date.day() - 1;
    return {qRound(MonthFirstCellX + double(index % 7) * MonthCellWidth),
            qRound(MonthFirstCellY + double(index / 7) * MonthCellHeight)};
}

void TestKxMenuInput::contextMenuDeletesWhatWasRightPressed_data()
{
    // What is left of today's entries and of the other day's (the week's
    // or, in the month view, the month's) after the menu's Delete.
    QTest::addColumn<QStringList>("today");
    QTest::addColumn<QStringList>("other");

    // Entry "a" selected, Delete on "b".
    QTest::newRow("mainView") << QStringList{u"a 540-600"_s} << QStringList{u"c 540-600"_s};
    // The other day alone selected, Delete on today's "b".
    QTest::newRow("mainViewAfterADay") << QStringList{u"a 540-600"_s} << QStringList{u"c 540-600"_s};
    // Row "a" of the side panel selected, Delete on row "b".
    QTest::newRow("sidePanel") << QStringList{u"a 540-600"_s} << QStringList{u"c 540-600"_s};
    // The other day selected in the month view, Delete on today.
    QTest::newRow("monthView") << QStringList() << QStringList{u"d 540-600"_s};
}

// A right press outside the selection selects what it pressed first: the
// menu's Delete removes that, not what was selected before.
void TestKxMenuInput::contextMenuDeletesWhatWasRightPressed()
{
    QFETCH(QStringList, today);
    QFETCH(QStringList, other);

    startOnAWeek();
    if (QTest::currentTestFailed())
        return;
    const int x = columnCentre(m_todayColumn);
    const int top = todayBlockTop();
    QVERIFY2(top > 0, "today's entries do not show");
    const QPoint a(x, top + 30);
    const QPoint b(x, top + 150);
    const QByteArray tag = QTest::currentDataTag();
    if (tag == "mainView") {
        // The first press takes the date, the second the entry.
        click({x, HeaderY});
        click(a);
        chooseFromContextMenu(b, DeleteItem);
    } else if (tag == "mainViewAfterADay") {
        click({columnCentre(m_otherColumn), HeaderY});
        chooseFromContextMenu(b, DeleteItem);
    } else if (tag == "sidePanel") {
        click({x, HeaderY});
        QVERIFY(settles(QRect(0, 100, 190, 140)));
        click(SidePanelFirstEntry);
        chooseFromContextMenu(SidePanelSecondEntry, DeleteItem);
    } else {
        click(monthCell(m_monthOther));
        QVERIFY(settles(QRect(0, 0, 1280, 1024)));
        chooseFromContextMenu(monthCell(m_today), MonthDeleteItem);
    }
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(title() != m_title, "the command chosen leaves the window unmarked", MarkPatienceMs);
    save();
    QCOMPARE(entriesOn(m_file, m_today), today);
    QCOMPARE(entriesOn(m_file, tag == "monthView" ? m_monthOther : m_other), other);
}

// "Add Timed Schedule..." of the menu of a day column adds to that day, at
// the minute right-pressed, whichever day was selected before.
void TestKxMenuInput::contextMenuAddsWhereRightPressed()
{
    startOnAWeek();
    if (QTest::currentTestFailed())
        return;
    const int x = columnCentre(m_todayColumn);
    // 8:10, above "a" (9:00): one pixel a minute. Read while the window
    // holds still: read right after the press on the other day, which
    // redraws the columns, it once found "b" first on a loaded machine.
    const int top = todayBlockTop();
    QVERIFY2(top > 0, "today's entries do not show");
    const QPoint free(x, top - 50);
    click({columnCentre(m_otherColumn), HeaderY});
    const qsizetype chosen = m_log.size();
    KX_STEP(chooseFromContextMenu(free, AddTimedItem));
    // The entry editor opens on the new entry and takes the keys until
    // Escape closes it; one Ctrl+S then saves.
    KX_STEP(closeEditorOpenedSince(chosen));
    QTRY_VERIFY2_WITH_TIMEOUT(title() != m_title, "the command chosen leaves the window unmarked", MarkPatienceMs);
    KX_STEP(save());
    const QStringList onToday = entriesOn(m_file, m_today);
    const QStringList onOther = entriesOn(m_file, m_other);
    const QString found = onToday.join(u", "_s) + u" / "_s + onOther.join(u", "_s);
    QVERIFY2(onToday.size() == 3 && onOther == QStringList{u"c 540-600"_s}, qPrintable(found));
    // The hour from the minute pressed, before "a".
    const double start = onToday.at(0).section(u' ', 1).section(u'-', 0, 0).toDouble();
    QVERIFY2(start >= 420 && start < 540, qPrintable(found));
}

// The month view's menu opens over the main view, whose entry "a" is
// selected: its Copy copies the date right-pressed in the month, and its
// Paste fills another date with that date's entries.
void TestKxMenuInput::monthMenuCopiesTheDateRightPressed()
{
    startOnAWeek();
    if (QTest::currentTestFailed())
        return;
    const int x = columnCentre(m_todayColumn);
    // Read before the press on the date redraws the column.
    const int top = todayBlockTop();
    QVERIFY2(top > 0, "today's entries do not show");
    const QPoint a(x, top + 30);
    click({x, HeaderY});
    click(a);
    QVERIFY(settles(QRect(0, 0, 1280, 1024)));
    KX_STEP(chooseFromContextMenu(monthCell(m_today), MonthCopyItem));
    const QDate target = m_monthOther.addDays(1);
    KX_STEP(chooseFromContextMenu(monthCell(target), MonthPasteItem));
    QTRY_VERIFY2_WITH_TIMEOUT(title() != m_title, "the command chosen leaves the window unmarked", MarkPatienceMs);
    save();
    const QStringList both{u"a 540-600"_s, u"b 660-720"_s};
    QCOMPARE(entriesOn(m_file, target), both);
    QCOMPARE(entriesOn(m_file, m_today), both);
}

void TestKxMenuInput::pointAt(QPoint title)
{
    const QRect titleArea(title - QPoint(12, 8), QSize(24, 16));
    const QImage away = screenArea(titleArea);
    KxTest::xdotool({u"mousemove"_s, QString::number(title.x()), QString::number(title.y())});
    QTRY_VERIFY2_WITH_TIMEOUT(screenArea(titleArea) != away, "the title under the pointer stays as it was", 20000);
}

void TestKxMenuInput::menuTitleOpensAfterEscape_data()
{
    QTest::addColumn<QPoint>("title");

    QTest::newRow("sameTitle") << FileTitle;
    QTest::newRow("otherTitle") << EditTitle;
}

qsizetype TestKxMenuInput::openFileMenuAndEscape(bool pointAtOpen)
{
    // One click: the title shows the pointer, so the window has it. A
    // second click, on a machine slow to draw the menu, would close the
    // menu the first one opened.
    const qsizetype clicked = m_log.size();
    click(FileTitle);
    [&] {
        QVERIFY2(!waitForLine(MenuSays + u"opened \"&File\""_s, clicked, 60000).isEmpty(),
                 "the File menu does not open" + saidSince(clicked));
        qsizetype from = m_log.size();
        if (pointAtOpen) {
            KxTest::xdotool({u"mousemove"_s, QString::number(FileOpenItem.x()), QString::number(FileOpenItem.y())});
            QVERIFY2(!waitForLine(MenuSays + u"points at \"Open...\""_s, from, 60000).isEmpty(),
                     "the menu item does not take the pointer" + saidSince(from));
            from = m_log.size();
        }
        sendKeys(u"Escape"_s);
        QVERIFY2(!waitForLine(MenuSays + u"closed \"&File\""_s, from, 60000).isEmpty(),
                 "Escape leaves the File menu open" + saidSince(from));
    }();
    return clicked;
}

// A menu of the menu bar closed with Escape while the pointer rests on its
// title leaves the bar as if no menu had opened: passing over another title
// opens nothing, and the next click on a title opens its menu. Each step
// waits for what the program says of its menus, so that one Escape, pressed
// once the menu shows, has to close it.
void TestKxMenuInput::menuTitleOpensAfterEscape()
{
    QFETCH(QPoint, title);
    const QString titleText = title == FileTitle ? u"\"&File\""_s : u"\"&Edit\""_s;

    startOnAWeek();
    if (QTest::currentTestFailed())
        return;
    // The pointer rests on the File title from before the click on it to
    // after Escape; it comes from off the bar (init()).
    pointAt(FileTitle);
    if (QTest::currentTestFailed())
        return;
    qsizetype from = openFileMenuAndEscape(false);
    if (QTest::currentTestFailed())
        return;
    // The bar leaves its open-menu mode right after the menu has closed, in
    // the next pass of the program's event loop, which shows nothing.
    QVERIFY2(!waitForLine(MenuSays + u"bar leaves its open-menu mode after \"&File\""_s, from, 60000).isEmpty(),
             "the menu bar stays in its open-menu mode" + saidSince(from));

    // The pointer goes to another title first, and the click waits until
    // the title shows it under the pointer; passing over it opens nothing.
    // A menu opens as the title shows the pointer, in one pass of the
    // program's event loop, so it would have said so by then.
    if (title != FileTitle) {
        from = m_log.size();
        pointAt(title);
        if (QTest::currentTestFailed())
            return;
        m_output.read();
        QVERIFY2(m_log.lines().mid(from).filter(u"opens "_s).isEmpty(),
                 "passing over another title opened its menu" + saidSince(from));
    }
    // A menu shows and stays. What the click must not do is close a menu
    // that passing over the title opened, or show nothing; the menu
    // counts as staying once the part it covers holds still.
    from = m_log.size();
    click(title);
    QVERIFY2(!waitForLine(MenuSays + u"opened "_s + titleText, from, 60000).isEmpty(),
             "the click on the title opened no menu" + saidSince(from));
    QVERIFY(settles(MenuPart, 300));
    m_output.read();
    QVERIFY2(m_log.lines().last().startsWith(MenuSays + u"opened "_s + titleText + u" at "_s),
             "the menu opened by the click closed" + saidSince(from));
}

// Two windows, the File menu opened on the top one and closed with Escape,
// a timed entry made with Ctrl+N and put aside by a click on the side panel,
// then Ctrl+G after a click on the panel's date line. The panel has no
// minute, so the trigger starts at 0:00, and the entry editor shows it: its
// hidden range boxes then hold 0:00 to 0:00, which once drove the start
// box's hour back and forth until the stack ran out. The program stays, and
// both entries are saved.
void TestKxMenuInput::triggerFromTheSidePanelAfterAMenu()
{
    chooseToday();
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"a.lvkep"_s), {}));
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"b.lvkep"_s), {}));
    KX_STEP(launch({u"a.lvkep"_s, u"b.lvkep"_s}));
    QVERIFY(settles(QRect(0, 0, 1280, 1024), 300));
    const auto running = [&] { return KxTest::isRunning(m_program); };

    KX_STEP(pointAt(FileTitle));
    KX_STEP(openFileMenuAndEscape(true));

    // The editor opens beside the pointer, over the week view's first
    // columns; the click on the all-day box closes it.
    qsizetype from = m_log.size();
    sendKeys(u"ctrl+n"_s);
    QVERIFY2(!waitForLine(EditorSays + u"entry editor opened"_s, from, MarkPatienceMs).isEmpty(),
             "the entry editor does not open on Ctrl+N" + saidSince(from));
    QTRY_VERIFY2_WITH_TIMEOUT(title() != m_title, "Ctrl+N leaves the window unmarked", MarkPatienceMs);
    // The first click on the all-day box closes the editor, the second
    // makes the side panel the item a new trigger takes its minute from: the
    // start of the day. That trigger's editor is the one that gave its
    // hidden start box an upper bound below 0:00.
    from = m_log.size();
    click(SidePanelAllDay);
    QVERIFY2(!waitForLine(EditorSays + u"entry editor closed"_s, from, 60000).isEmpty(),
             "the click beside the entry editor leaves it open" + saidSince(from));
    click(SidePanelAllDay);
    QVERIFY(settles(QRect(0, 0, 1280, 1024)));
    click(SidePanelDateLine);
    QVERIFY(settles(QRect(0, 0, 1280, 1024)));
    from = m_log.size();
    sendKeys(u"ctrl+g"_s);
    // The editor opens on the trigger, and the view scrolls to 0:00; one
    // Escape closes it and one Ctrl+S saves.
    closeEditorOpenedSince(from);
    QVERIFY2(running(), "the program ended on Ctrl+G");
    if (QTest::currentTestFailed())
        return;
    KX_STEP(save());
    QVERIFY2(running(), "the program ended");
    const QStringList saved = KxTest::sqlite3Lines(
        m_file, u"SELECT type || ' ' || CAST(start_time AS INTEGER) FROM schedule_tbl WHERE date_type = 1 "
                "AND date = '%1' ORDER BY type"_s.arg(m_today.toString(Qt::ISODate)));
    QCOMPARE(saved.size(), 2);
    QVERIFY2(saved.at(0).startsWith(u"1 "_s) && saved.at(1) == u"2 0"_s, qPrintable(saved.join(u", "_s)));
}

QTEST_MAIN(TestKxMenuInput)
#include "tst_kxmenuinput.moc"
