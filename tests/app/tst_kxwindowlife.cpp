#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "KxProgramDisplay.h"
#include "KxProgramOutput.h"
#include "KxProgramRun.h"
#include "KxScheduleFixture.h"
#include "KxTestSupport.h"
#include "KxXdotool.h"

using namespace Qt::StringLiterals;

namespace {

using KxTest::EditorOverSidePanel;
using KxTest::isRunning;
using KxTest::PointerAtRest;
using KxTest::programEnd;
using KxTest::screenArea;
using KxTest::SidePanelFirstEntry;
using KxTest::settles;
using KxTest::xdotool;
using KxTest::xdotoolOutput;

const QString Product = u"Lumivarta Scheduler"_s;
const QString DefaultName = u"Default Schedule"_s;

// Where things are in a first run's main window on the test's 1280 x 1024
// display (fresh settings, English): the window fills the display, and
// without a window manager every window opens at its top left, so the
// window raised last covers the others.
// The QML menu bar's titles, and items of their menus.
const QPoint FileMenu(20, 11);
const QPoint EditMenu(70, 11);
const QPoint OpenItem(60, 156);
const QPoint OpenDefaultItem(60, 220);
const QPoint CloseItem(60, 476);
const QPoint EditSelectedItem(120, 44);
const QRect SidePanel(0, 60, 190, 300);
const QRect WholeDisplay(0, 0, 1280, 1024);
// How long the whole display must hold still before it counts as settled:
// a loaded machine can stall a fade (the waiting screen's, the entry
// editor's) for longer than one grab's interval.
constexpr int DisplayQuietMs = 300;
// The question's Discard button follows Save, its default.
const QString DiscardKeys = u"Tab space"_s;

// Whether an entry's row or block (blue) is drawn at `point`.
bool entryShownAt(QPoint point)
{
    const QColor colour = screenArea(QRect(point, QSize(1, 1))).pixelColor(0, 0);
    return colour.blue() > colour.red() + 40;
}

QString titleOf(const QString &name, bool marked)
{
    return name + (marked ? u"*"_s : QString()) + u" - "_s + Product;
}

} // namespace

// Main windows whose document, entry editor or schedule goes away while
// something still uses it, driven as a user does: the real program on a
// virtual display with two schedule files (two windows), unsaved edits in
// both, commands chosen with the pointer in the QML menu bar or pressed as
// keys. The window that does not take part keeps its edits and saves them;
// every file is read back with the sqlite3 tool.
class TestKxWindowLife : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // File > Close in the menu bar of a window with unsaved changes, the
    // question answered Save or Discard.
    void closeFromMenuBar_data();
    void closeFromMenuBar();
    // Another file opened in a window whose entry editor was opened and
    // closed again without a change.
    void switchAfterEntryEditor_data();
    void switchAfterEntryEditor();
    // Ctrl+N pressed again and again while a window opens a large schedule.
    void editWhileOpening();
    // The side panel and its Delete after another file was opened.
    void sidePanelAfterSwitch();
    // Clicks on a day of the week view and Ctrl+N, again and again while
    // the second window comes up.
    void inputWhileComingUp();

private:
    void writeFiles(int defaultEntries);
    // Starts the program with a.lvkep and b.lvkep.
    void launch();
    // launch(), then waits until both windows show their file, loaded.
    void start();
    // Brings the window to the front and gives it the keyboard.
    void front(const QString &window);
    void sendKeys(const QString &window, const QString &keys);
    QString title(const QString &window) const;
    void waitForTitle(const QString &window, const QString &expected, const QString &after);
    // What the program calls the window in its lines ("kx.app.window:
    // a.lvkep ...", by the file it opened with).
    QString nameOf(const QString &window) const;
    // Waits until the window says it takes keys: its load has ended, it is
    // active and no question is open. A key or click that comes sooner is
    // dropped, as it is for a user.
    void waitForCommands(const QString &window);
    // Waits until the window has said `what` ("entry editor opened") since
    // the program's `from`th line.
    void waitForWindowSaying(const QString &window, const QString &what, qsizetype from, const QString &failure);
    // Presses the keys once the window takes them, and waits until its
    // title is `expected`.
    void pressOnce(const QString &window, const QString &keys, const QString &expected, const QString &after);
    // Closes an entry editor the window has open, then saves with Ctrl+S,
    // each once; the title then shows `name` without the mark.
    void closeEditorAndSave(const QString &window, const QString &name);
    // A new timed entry made with Ctrl+N in the window, its editor closed
    // again; the title then says the window has unsaved changes.
    void addEntry(const QString &window, const QString &name);
    // Clicks the side panel's first row once the window takes commands,
    // and waits until it shows selected.
    void selectFirstRow(const QString &window);
    void click(QPoint at, int repeat = 1);
    // Opens the menu whose title is at `menu` in the window in front and
    // clicks its item at `item`, each once: the title once the window takes
    // commands and the title shows the pointer, the item once the menu says
    // it shows whole. Then waits until `done` holds when it is given.
    void chooseMenuItem(const QString &window, QPoint menu, QPoint item, const std::function<bool()> &done = {});
    // The window of b.lvkep, with its own unsaved entry all along: it saves
    // it, and the file holds it beside what it held before.
    void otherWindowKeepsItsEdits();
    // Whether window a has begun opening the default schedule.
    bool switchBegun() const;
    // Waits until the window in front shows the default schedule it
    // switched to, loaded.
    void waitForSwitch();
    // Whether the waiting screen covers the window in front.
    bool waitingScreenShown() const;
    // The visible window of the program that is neither main window nor
    // one of `besides`.
    QString questionBox(const QStringList &besides = {}) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
    // The program's error channel, checked for QML warnings after each case.
    KxTest::ProgramOutput m_output;
    // What the windows and the menus say of themselves.
    KxTest::ProgramLog m_log{{"kx.app.window", "kx.control.menu"}};
    QString m_zone;
    QDate m_today;
    QString m_a;
    QString m_b;
    QString m_default;
    QString m_windowA;
    QString m_windowB;
    // The side panel's empty part without the waiting screen.
    QColor m_panelColour;
};

void TestKxWindowLife::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s}).isEmpty());
    int offsetMinutes = 0;
    m_zone = KxTest::zoneAtTenInTheMorning(&offsetMinutes);
    m_today = QDateTime::currentDateTimeUtc().addSecs(offsetMinutes * 60).date();
    m_a = m_dir->filePath(u"a.lvkep"_s);
    m_b = m_dir->filePath(u"b.lvkep"_s);
    m_default = m_dir->filePath(u"data/com.quilvane.Lumivarta/schedule.lvkep"_s);
    QVERIFY(QDir(m_dir->path()).mkpath(u"data/com.quilvane.Lumivarta"_s));
}

void TestKxWindowLife::cleanup()
{
    KxTest::saveScreenOfFailure(u"windowlife"_s);
    if (QTest::currentTestFailed())
        qInfo("the program said: %s", qPrintable(m_log.since(0)));
    KxTest::endProgram(m_program);
    m_dir.reset();
    const QByteArray warnings = m_output.takeQmlWarnings();
    QVERIFY2(warnings.isEmpty(), ("the program printed QML warnings:\n" + warnings).constData());
}

void TestKxWindowLife::writeFiles(int defaultEntries)
{
    const QString today = m_today.toString(u"yyyy-MM-dd"_s);
    QVERIFY(KxTest::writeScheduleFile(m_a, {{1, today, 1, u"a-morning"_s, 8 * 60, 9 * 60, 1, u"/a/morning"_s}}));
    // b.lvkep has two entries today, a.lvkep one: the side panel tells the
    // windows apart.
    QVERIFY(KxTest::writeScheduleFile(m_b, {{1, today, 1, u"b-morning"_s, 8 * 60, 9 * 60, 1, u"/b/morning"_s},
                                            {2, today, 1, u"b-evening"_s, 18 * 60, 19 * 60, 1, u"/b/evening"_s}}));
    // The default schedule: today's two entries first, then entries on the
    // days around today, five a day, as many as asked.
    QList<KxTest::ScheduleRow> rows = {{1, today, 1, u"default-early"_s, 6 * 60, 7 * 60, 1, u"/default/early"_s},
                                       {2, today, 1, u"default-late"_s, 14 * 60, 15 * 60, 1, u"/default/late"_s}};
    QVERIFY(KxTest::writeScheduleFile(m_default, rows));
    // Six hundred days around today, each with up to 34 entries 40 minutes
    // apart.
    if (defaultEntries > 0) {
        const QString sql =
            u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
            "INSERT INTO schedule_tbl (id, version, updatetime, user, date, date_type, name, start_time, end_time, "
            "type, url) SELECT 3 + i, '3.0.0.0', '2020-01-01 00:00:00', '', "
            "date('%2', CASE WHEN i % 600 < 300 THEN 1 + i % 600 ELSE 299 - i % 600 END || ' days'), 1, "
            "'bulk ' || i, (i / 600) * 40, (i / 600) * 40 + 30, 1, '/bulk/' || i FROM n;"_s.arg(defaultEntries)
                .arg(today);
        QVERIFY(KxTest::sqlite3(m_default, sql) != u"<sqlite3 failed>"_s);
    }
}

void TestKxWindowLife::launch()
{
    QProcessEnvironment environment = KxTest::programEnvironment(*m_dir, m_zone);
    // A locale without a territory: the program fetches no holidays.
    environment.insert(u"LANG"_s, u"C.UTF-8"_s);
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_JP"_s, u"http://127.0.0.1:9/jp.csv"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_US"_s, u"http://127.0.0.1:9/us.ics"_s);
    environment.insert(u"QT_LOGGING_RULES"_s, KxTest::windowStateRules() + u";kx.control.menu.debug=true"_s);
    m_log.clear();
    KX_STEP(KxTest::startProgram(m_program, m_output, QStringLiteral(KX_PROGRAM), {u"-lc"_s, u"en_US"_s, m_a, m_b},
                                 environment, m_dir->path(), [this](const QByteArray &line) { return m_log.take(line); }));
}

void TestKxWindowLife::start()
{
    KX_STEP(launch());
    m_windowA = KxTest::waitForWindowNamed(titleOf(u"a.lvkep"_s, false), KxTest::ProgramWindowPatience);
    QVERIFY2(!m_windowA.isEmpty(), "no window of a.lvkep");
    m_windowB = KxTest::waitForWindowNamed(titleOf(u"b.lvkep"_s, false), KxTest::ProgramWindowPatience);
    QVERIFY2(!m_windowB.isEmpty(), "no window of b.lvkep");
    // The second window opens once the first has loaded. Until a window has
    // drawn, the display keeps showing what was under it, so each window is
    // known by its side panel: once loaded, it lists today's entries (two
    // in b.lvkep, one in a.lvkep).
    for (const QString &window : {m_windowB, m_windowA}) {
        KX_STEP(front(window));
        const bool twoEntries = window == m_windowB;
        QTRY_VERIFY2_WITH_TIMEOUT(!isRunning(m_program)
                                      || (entryShownAt(SidePanelFirstEntry)
                                          && entryShownAt(KxTest::SidePanelSecondEntry) == twoEntries),
                                  "a window does not load", 90000);
        QVERIFY2(isRunning(m_program), qPrintable(programEnd(m_program)));
        QVERIFY(settles(WholeDisplay, DisplayQuietMs));
    }
    m_panelColour = screenArea(QRect(EditorOverSidePanel.center(), QSize(1, 1))).pixelColor(0, 0);
}

void TestKxWindowLife::front(const QString &window)
{
    QVERIFY2(isRunning(m_program), qPrintable(programEnd(m_program)));
    QVERIFY(xdotool({u"windowraise"_s, window}));
    QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, window}));
    // A window raised over another is drawn anew, which a loaded machine
    // does late: what later steps compare with is taken once it holds still.
    QVERIFY(settles(WholeDisplay, DisplayQuietMs));
}

void TestKxWindowLife::sendKeys(const QString &window, const QString &keys)
{
    xdotoolOutput({u"windowfocus"_s, u"--sync"_s, window, u"key"_s, u"--clearmodifiers"_s, keys});
}

QString TestKxWindowLife::title(const QString &window) const
{
    return xdotoolOutput({u"getwindowname"_s, window});
}

void TestKxWindowLife::waitForTitle(const QString &window, const QString &expected, const QString &after)
{
    QString now;
    QVERIFY2(QTest::qWaitFor([&] { return !isRunning(m_program) || (now = title(window)) == expected; }, 60000)
                 && isRunning(m_program),
             qPrintable(u"after %1 the title is \"%2\", not \"%3\"; %4"_s.arg(after, now, expected,
                                                                             programEnd(m_program))));
}

QString TestKxWindowLife::nameOf(const QString &window) const
{
    return window == m_windowA ? u"a.lvkep"_s : u"b.lvkep"_s;
}

void TestKxWindowLife::waitForCommands(const QString &window)
{
    QVERIFY2(QTest::qWaitFor([&] { return !isRunning(m_program) || KxTest::windowTakesKeys(m_log, nameOf(window)); },
                             90000)
                 && isRunning(m_program),
             qPrintable(u"the window takes no keys; "_s + programEnd(m_program) + u"; the program said: "_s
                        + m_log.since(0)));
}

void TestKxWindowLife::waitForWindowSaying(const QString &window, const QString &what, qsizetype from,
                                           const QString &failure)
{
    const QString line = u"kx.app.window: "_s + nameOf(window) + u' ' + what;
    QVERIFY2(QTest::qWaitFor([&] { return !isRunning(m_program) || m_log.said(line, from); }, 90000)
                 && isRunning(m_program),
             qPrintable(failure + u"; "_s + programEnd(m_program) + u"; the program said: "_s + m_log.since(from)));
}

void TestKxWindowLife::pressOnce(const QString &window, const QString &keys, const QString &expected,
                                 const QString &after)
{
    KX_STEP(waitForCommands(window));
    sendKeys(window, keys);
    KX_STEP(waitForTitle(window, expected, after));
}

void TestKxWindowLife::closeEditorAndSave(const QString &window, const QString &name)
{
    const QString says = u"kx.app.window: "_s + nameOf(window) + u' ';
    if (m_log.lastOf({says + u"entry editor opened"_s, says + u"entry editor closed"_s})
        == says + u"entry editor opened"_s) {
        const qsizetype from = m_log.size();
        sendKeys(window, u"Escape"_s);
        KX_STEP(waitForWindowSaying(window, u"entry editor closed"_s, from, u"the entry editor stays open"_s));
    }
    KX_STEP(pressOnce(window, u"ctrl+s"_s, titleOf(name, false), u"Ctrl+S"_s));
}

void TestKxWindowLife::click(QPoint at, int repeat)
{
    xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"--repeat"_s,
             QString::number(repeat), u"--delay"_s, u"80"_s, u"1"_s});
}

void TestKxWindowLife::addEntry(const QString &window, const QString &name)
{
    KX_STEP(front(window));
    xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
    // One Ctrl+N once the window takes commands, one Escape once the editor
    // has the keyboard.
    qsizetype from = m_log.size();
    KX_STEP(pressOnce(window, u"ctrl+n"_s, titleOf(name, true), u"Ctrl+N"_s));
    KX_STEP(waitForWindowSaying(window, u"entry editor opened"_s, from, u"no entry editor after Ctrl+N"_s));
    from = m_log.size();
    sendKeys(window, u"Escape"_s);
    KX_STEP(waitForWindowSaying(window, u"entry editor closed"_s, from, u"the entry editor stays open in "_s + name));
}

void TestKxWindowLife::selectFirstRow(const QString &window)
{
    xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
    QVERIFY(settles(SidePanel));
    const QColor unselected = screenArea(QRect(SidePanelFirstEntry, QSize(1, 1))).pixelColor(0, 0);
    KX_STEP(waitForCommands(window));
    // The pointer leaves the row after the click, so that what changes is
    // the selection, not a hover.
    click(SidePanelFirstEntry);
    xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
    const auto selected = [&] {
        return screenArea(QRect(SidePanelFirstEntry, QSize(1, 1))).pixelColor(0, 0) != unselected;
    };
    QVERIFY2(QTest::qWaitFor(selected, 60000), "the side panel's first row is not selected");
    QVERIFY(settles(SidePanel));
    QVERIFY2(selected(), "the side panel's first row lost its selection");
}

void TestKxWindowLife::chooseMenuItem(const QString &window, QPoint menu, QPoint item,
                                      const std::function<bool()> &done)
{
    const QString opened =
        u"kx.control.menu: "_s + (menu == FileMenu ? u"opened \"&File\""_s : u"opened \"&Edit\""_s);
    // The pointer comes to the title from off the bar, and the click waits
    // until the title shows it: the window has the pointer then.
    const QRect titleArea(menu - QPoint(12, 8), QSize(24, 16));
    xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
    QVERIFY(settles(titleArea));
    const QImage away = screenArea(titleArea);
    KX_STEP(waitForCommands(window));
    xdotool({u"mousemove"_s, QString::number(menu.x()), QString::number(menu.y())});
    QTRY_VERIFY2_WITH_TIMEOUT(screenArea(titleArea) != away, "the title under the pointer stays as it was", 60000);
    const qsizetype from = m_log.size();
    click(menu);
    QVERIFY2(!m_log.waitForLineStartingWith(opened, from, 90000).isEmpty(),
             qPrintable(u"the menu does not open; the program said: "_s + m_log.since(from)));
    QVERIFY2(KxTest::clickMenuItem(item), "the menu item under the pointer stays as it was");
    if (!done)
        return;
    QVERIFY2(QTest::qWaitFor([&] { return !isRunning(m_program) || done(); }, 90000) && isRunning(m_program),
             qPrintable(u"the menu item at %1, %2 does nothing; "_s.arg(item.x()).arg(item.y())
                        + programEnd(m_program) + u"; the program said: "_s + m_log.since(from)));
}

bool TestKxWindowLife::switchBegun() const
{
    return waitingScreenShown() || title(m_windowA) == titleOf(DefaultName, false);
}

void TestKxWindowLife::waitForSwitch()
{
    // The title changes first; the waiting screen comes after a pause and
    // goes once the file has loaded. The side panel then shows the default
    // schedule's two entries of today (the file before had one).
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return !isRunning(m_program)
                            || (!waitingScreenShown() && entryShownAt(KxTest::SidePanelSecondEntry));
                 },
                 60000),
             "the side panel keeps the former file's entries");
    QVERIFY2(isRunning(m_program), qPrintable(programEnd(m_program)));
    QVERIFY(settles(WholeDisplay, DisplayQuietMs));
}

bool TestKxWindowLife::waitingScreenShown() const
{
    // The waiting screen darkens the side panel's empty part, in the light
    // and in the dark theme.
    const QColor now = screenArea(QRect(EditorOverSidePanel.center(), QSize(1, 1))).pixelColor(0, 0);
    return now.lightness() + 20 < m_panelColour.lightness();
}

QString TestKxWindowLife::questionBox(const QStringList &besides) const
{
    // The question is a window of its own, over the window it asks for. It
    // has no title of its own (X then knows it by the program's name on
    // some properties only), so it is found by the program's window class.
    const std::optional<QString> found = KxTest::xdotoolAnswer(
        {u"search"_s, u"--onlyvisible"_s, u"--class"_s, u"LumivartaScheduler"_s});
    for (const QString &window : found.value_or(QString()).split(u'\n', Qt::SkipEmptyParts)) {
        if (window != m_windowA && window != m_windowB && !besides.contains(window))
            return window;
    }
    return {};
}

void TestKxWindowLife::otherWindowKeepsItsEdits()
{
    KX_STEP(front(m_windowB));
    QCOMPARE(title(m_windowB), titleOf(u"b.lvkep"_s, true));
    KX_STEP(pressOnce(m_windowB, u"ctrl+s"_s, titleOf(u"b.lvkep"_s, false), u"Ctrl+S"_s));
    const int stored = KxTest::sqlite3(m_b, u"SELECT count(*) FROM schedule_tbl WHERE date_type = 1 AND date = '%1'"_s.arg(
                                                m_today.toString(u"yyyy-MM-dd"_s)))
                           .trimmed()
                           .toInt();
    QVERIFY2(stored >= 3, qPrintable(QString::number(stored)));
    QCOMPARE(KxTest::sqlite3(m_b, u"SELECT count(*) FROM schedule_tbl WHERE name LIKE 'b-%'"_s).trimmed(), u"2"_s);
}

// ---------------------------------------------------------------------------

void TestKxWindowLife::closeFromMenuBar_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << true;
    QTest::newRow("discard") << false;
}

void TestKxWindowLife::closeFromMenuBar()
{
    QFETCH(bool, save);
    KX_STEP(writeFiles(0));
    KX_STEP(start());
    KX_STEP(addEntry(m_windowB, u"b.lvkep"_s));
    KX_STEP(addEntry(m_windowA, u"a.lvkep"_s));

    KX_STEP(chooseMenuItem(m_windowA, FileMenu, CloseItem, [&] { return !questionBox().isEmpty(); }));
    QString box;
    QVERIFY2(QTest::qWaitFor([&] { return !(box = questionBox()).isEmpty(); },
                             60000),
             "no question about the unsaved changes");
    QVERIFY(settles(KxTest::windowGeometry(box)));
    for (const QString &key : (save ? u"Return"_s : DiscardKeys).split(u' '))
        xdotoolOutput({u"windowfocus"_s, u"--sync"_s, box, u"key"_s, key});
    QVERIFY2(KxTest::waitForNoWindowNamed(titleOf(u"a.lvkep"_s, true), 60000), qPrintable(programEnd(m_program)));
    KX_STEP(otherWindowKeepsItsEdits());

    const int count = KxTest::sqlite3(m_a, u"SELECT count(*) FROM schedule_tbl"_s).trimmed().toInt();
    QVERIFY2(save ? count >= 2 : count == 1, qPrintable(QString::number(count)));
    QCOMPARE(KxTest::sqlite3(m_a, u"SELECT count(*) FROM schedule_tbl WHERE name = 'a-morning'"_s).trimmed(), u"1"_s);
}

void TestKxWindowLife::switchAfterEntryEditor_data()
{
    QTest::addColumn<bool>("openDialog");
    QTest::newRow("open") << true;
    QTest::newRow("default") << false;
}

void TestKxWindowLife::switchAfterEntryEditor()
{
    QFETCH(bool, openDialog);
    KX_STEP(writeFiles(0));
    KX_STEP(start());
    KX_STEP(addEntry(m_windowB, u"b.lvkep"_s));
    KX_STEP(front(m_windowA));

    // The side panel's entry selected, Edit > Edit Selected Item..., and
    // Escape without a change.
    KX_STEP(selectFirstRow(m_windowA));
    qsizetype from = m_log.size();
    KX_STEP(chooseMenuItem(m_windowA, EditMenu, EditSelectedItem));
    KX_STEP(waitForWindowSaying(m_windowA, u"entry editor opened"_s, from, u"Edit Selected Item opens no editor"_s));
    from = m_log.size();
    sendKeys(m_windowA, u"Escape"_s);
    KX_STEP(waitForWindowSaying(m_windowA, u"entry editor closed"_s, from, u"the entry editor stays open"_s));
    QCOMPARE(title(m_windowA), titleOf(u"a.lvkep"_s, false));

    if (openDialog) {
        KX_STEP(chooseMenuItem(m_windowA, FileMenu, OpenItem, [] {
            return !KxTest::windowNamed(u"Open Schedule File"_s).value_or(QString()).isEmpty();
        }));
        const QString dialog = KxTest::waitForWindowNamed(u"Open Schedule File"_s, 60000);
        QVERIFY2(!dialog.isEmpty(), "no file dialog");
        QVERIFY(settles(KxTest::windowGeometry(dialog)));
        xdotoolOutput({u"windowfocus"_s, u"--sync"_s, dialog, u"type"_s, u"--delay"_s, u"20"_s, m_default});
        // Return opens the file. Where the field's completion list has
        // come up with the path, a Return only closes the list, as it does
        // for a user, who presses it again once the list has gone.
        QVERIFY(settles(WholeDisplay, DisplayQuietMs));
        const QString list = questionBox({dialog});
        if (!list.isEmpty()) {
            xdotoolOutput({u"windowfocus"_s, u"--sync"_s, dialog, u"key"_s, u"Return"_s});
            QVERIFY2(QTest::qWaitFor([&] { return questionBox({dialog}).isEmpty(); }, 60000),
                     "Return leaves the completion list open");
            QVERIFY(settles(WholeDisplay, DisplayQuietMs));
        }
        xdotoolOutput({u"windowfocus"_s, u"--sync"_s, dialog, u"key"_s, u"Return"_s});
        QVERIFY2(KxTest::waitForNoWindowNamed(u"Open Schedule File"_s, 60000), "the file dialog stays open");
    } else {
        KX_STEP(chooseMenuItem(m_windowA, FileMenu, OpenDefaultItem, [&] { return switchBegun(); }));
    }
    KX_STEP(waitForTitle(m_windowA, titleOf(DefaultName, false), u"the switch"_s));
    KX_STEP(waitForSwitch());

    // The window goes on: a new entry, saved into the file it shows now.
    KX_STEP(addEntry(m_windowA, DefaultName));
    KX_STEP(pressOnce(m_windowA, u"ctrl+s"_s, titleOf(DefaultName, false), u"Ctrl+S"_s));
    const int stored = KxTest::sqlite3(m_default, u"SELECT count(*) FROM schedule_tbl"_s).trimmed().toInt();
    QVERIFY2(stored >= 3, qPrintable(QString::number(stored)));
    KX_STEP(otherWindowKeepsItsEdits());
    QCOMPARE(KxTest::sqlite3(m_a, u"SELECT count(*) FROM schedule_tbl"_s).trimmed(), u"1"_s);
}

void TestKxWindowLife::editWhileOpening()
{
    // Enough entries that opening the file takes a while.
    KX_STEP(writeFiles(20000));
    KX_STEP(start());
    KX_STEP(addEntry(m_windowB, u"b.lvkep"_s));
    KX_STEP(front(m_windowA));
    xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});

    KX_STEP(chooseMenuItem(m_windowA, FileMenu, OpenDefaultItem, [&] { return switchBegun(); }));
    // An entry editor opens beside the pointer: where addEntry() looks for
    // it.
    xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
    QVERIFY2(QTest::qWaitFor([&] { return waitingScreenShown() || !isRunning(m_program); }, 60000)
                 && isRunning(m_program),
             qPrintable(u"no waiting screen; "_s + programEnd(m_program)));
    // Ctrl+N while "Opening schedule..." covers the window; any title seen
    // with the mark tells that an entry was taken.
    int pressedWhileWaiting = 0;
    bool markSeen = false;
    while (isRunning(m_program) && waitingScreenShown()) {
        sendKeys(m_windowA, u"ctrl+n"_s);
        ++pressedWhileWaiting;
        const QString now = title(m_windowA);
        markSeen = markSeen || now == titleOf(u"a.lvkep"_s, true) || now == titleOf(DefaultName, true);
    }
    QVERIFY2(isRunning(m_program), qPrintable(programEnd(m_program)));
    QVERIFY2(pressedWhileWaiting > 0, "the schedule opened before a key could be pressed");
    QTRY_VERIFY_WITH_TIMEOUT(!waitingScreenShown(), 60000);
    // A key pressed during the load may still be taken after it, opening
    // an editor.
    QVERIFY(settles(WholeDisplay, DisplayQuietMs));
    const QString after = title(m_windowA);
    markSeen = markSeen || after == titleOf(DefaultName, true);
    // An entry taken while the file opened stays an unsaved change of the
    // file opened; one that went into the history the opening cleared is
    // lost, with nothing to tell.
    if (markSeen) {
        QCOMPARE(after, titleOf(DefaultName, true));
    } else {
        QCOMPARE(after, titleOf(DefaultName, false));
    }

    // Once open, the window takes commands again; everything it shows is
    // saved.
    if (!markSeen)
        KX_STEP(addEntry(m_windowA, DefaultName));
    KX_STEP(closeEditorAndSave(m_windowA, DefaultName));
    const int stored = KxTest::sqlite3(m_default, u"SELECT count(*) FROM schedule_tbl"_s).trimmed().toInt();
    QVERIFY2(stored > 20002, qPrintable(QString::number(stored)));
    QCOMPARE(KxTest::sqlite3(m_a, u"SELECT count(*) FROM schedule_tbl"_s).trimmed(), u"1"_s);
    KX_STEP(otherWindowKeepsItsEdits());
}

void TestKxWindowLife::sidePanelAfterSwitch()
{
    KX_STEP(writeFiles(0));
    KX_STEP(start());
    KX_STEP(addEntry(m_windowB, u"b.lvkep"_s));
    KX_STEP(front(m_windowA));

    KX_STEP(chooseMenuItem(m_windowA, FileMenu, OpenDefaultItem, [&] { return switchBegun(); }));
    KX_STEP(waitForTitle(m_windowA, titleOf(DefaultName, false), u"the switch"_s));
    KX_STEP(waitForSwitch());

    // Today's first entry of the file shown now, selected in the side panel
    // and deleted with the Delete key.
    KX_STEP(selectFirstRow(m_windowA));
    // The window takes no command until its load has ended, a short pause
    // after the waiting screen went, which a loaded machine stretches:
    // Delete waits for it.
    KX_STEP(pressOnce(m_windowA, u"Delete"_s, titleOf(DefaultName, true), u"Delete"_s));
    KX_STEP(pressOnce(m_windowA, u"ctrl+s"_s, titleOf(DefaultName, false), u"Ctrl+S"_s));
    QCOMPARE(KxTest::sqlite3(m_default, u"SELECT name FROM schedule_tbl ORDER BY start_time"_s).trimmed(),
             u"default-late"_s);
    QCOMPARE(KxTest::sqlite3(m_a, u"SELECT name FROM schedule_tbl"_s).trimmed(), u"a-morning"_s);
    KX_STEP(otherWindowKeepsItsEdits());
}

void TestKxWindowLife::inputWhileComingUp()
{
    KX_STEP(writeFiles(0));
    // The week view's column of this week's Friday (the week starts on
    // Sunday), at a time the view shows around the current hour, where
    // b.lvkep has no entry.
    const int friday = 5;
    const QPoint dayColumn(KxTest::ColumnsLeft + (2 * friday + 1) * (KxTest::ColumnsRight - KxTest::ColumnsLeft) / 14,
                           600);
    const QDate weekStart = m_today.addDays(-(m_today.dayOfWeek() % 7));
    KX_STEP(launch());
    // The second window opens as soon as the first has come up, and is
    // shown before it has loaded.
    m_windowB = KxTest::waitForWindowNamed(titleOf(u"b.lvkep"_s, false), KxTest::ProgramWindowPatience);
    QVERIFY2(!m_windowB.isEmpty(), "no window of b.lvkep");

    // A user who does not wait: a click on Friday, Ctrl+N and Escape, about
    // every 0.15 s from the moment the window appears, until an entry has
    // been taken and the window has then taken input for a while longer.
    const QStringList round = {u"windowfocus"_s,   u"--sync"_s,  m_windowB,     u"mousemove"_s,
                               QString::number(dayColumn.x()),   QString::number(dayColumn.y()),
                               u"click"_s,         u"1"_s,       u"key"_s,      u"--clearmodifiers"_s,
                               u"ctrl+n"_s,        u"key"_s,     u"Escape"_s};
    QDeadlineTimer deadline(180000);
    int roundsAfterEntry = -1;
    while (roundsAfterEntry < 10 && isRunning(m_program) && !deadline.hasExpired()) {
        xdotoolOutput(round);
        if (roundsAfterEntry >= 0)
            ++roundsAfterEntry;
        else if (title(m_windowB) == titleOf(u"b.lvkep"_s, true))
            roundsAfterEntry = 0;
        QTest::qWait(150);
    }
    QVERIFY2(isRunning(m_program), qPrintable(programEnd(m_program)));
    QVERIFY2(roundsAfterEntry >= 0, "Ctrl+N adds no entry");

    // An editor still open is closed; what was taken is saved.
    xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
    QVERIFY(settles(WholeDisplay, DisplayQuietMs));
    KX_STEP(closeEditorAndSave(m_windowB, u"b.lvkep"_s));

    // Every entry landed in the week the window shows once it has come up,
    // today's.
    const QStringList dates =
        KxTest::sqlite3(m_b, u"SELECT date FROM schedule_tbl WHERE coalesce(name, '') NOT LIKE 'b-%' ORDER BY date"_s)
            .split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!dates.isEmpty(), "no entry was saved");
    QStringList elsewhere;
    for (const QString &text : dates) {
        const QDate date = QDate::fromString(text.trimmed(), u"yyyy-MM-dd"_s);
        if (date < weekStart || date > weekStart.addDays(6))
            elsewhere.append(text.trimmed());
    }
    QVERIFY2(elsewhere.isEmpty(), qPrintable(u"entries outside the week of %1: %2"_s.arg(
                                                 m_today.toString(Qt::ISODate), elsewhere.join(u", "_s))));
    QCOMPARE(KxTest::sqlite3(m_b, u"SELECT count(*) FROM schedule_tbl WHERE name LIKE 'b-%'"_s).trimmed(), u"2"_s);
}

QTEST_MAIN(TestKxWindowLife)
#include "tst_kxwindowlife.moc"
