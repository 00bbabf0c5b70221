#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QtGui/qguiapplication_platform.h>

#include <functional>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

#include "HolidayImportTestSupport.h"
#include "KxDataInfo.h"
#include "KxProgramDisplay.h"
#include "KxProgramOutput.h"
#include "KxProgramRun.h"
#include "KxXcbClose.h"
#include "KxTestSupport.h"
#include "KxXdotool.h"

using namespace Qt::StringLiterals;

namespace {

using KxTest::ColumnsLeft;
using KxTest::ColumnsRight;
using KxTest::EditorOverSidePanel;
using KxTest::FirstAxisY;
using KxTest::HeaderY;
using KxTest::PointerAtRest;
using KxTest::ProgramWindowPatience;
using KxTest::SidePanelFirstEntry;
using KxTest::SidePanelSecondEntry;
using KxTest::screenArea;
using KxTest::settles;
using KxTest::waitForNoWindowNamed;
using KxTest::waitForWindowNamed;
using KxTest::windowGeometry;
using KxTest::windowNamed;
using KxTest::xdotoolAnswer;
using KxTest::xdotoolOutput;
using KxTest::zoneAtTenInTheMorning;

// Asks the window to close as a window manager's close button does: the
// test's display has no window manager to draw one.
bool requestClose(const QString &window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    return KxTest::sendDeleteWindow(x11->connection(), window);
}

// A stored entry as the checks compare it.
struct Stored
{
    QString date;
    int type = 0;
    double start = 0;
    double end = 0;
    // Name, data folder and programs.
    QString rest;
};

// The schedule file's entries of one slot kind (dates 1, days of the week 8,
// holiday 16), of one date when `date` is given; timed entries first, each
// kind by start.
QList<Stored> storedEntries(const QString &path, int slotKind = 1, const QString &date = {})
{
    QList<Stored> entries;
    const QString dateTest = date.isEmpty() ? QString() : u" AND date = '%1'"_s.arg(date);
    const QStringList lines = KxTest::sqlite3Lines(
        path, u"SELECT date, type, start_time, end_time, quote(name) || quote(url) || quote(CAST(extra AS TEXT)) FROM schedule_tbl "
              "WHERE date_type = %1%2 ORDER BY type, start_time"_s.arg(slotKind).arg(dateTest));
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'|');
        if (fields.size() != 5)
            return {{u"<unreadable row: %1>"_s.arg(line), -1, 0, 0, {}}};
        entries.append({fields.at(0), fields.at(1).toInt(), fields.at(2).toDouble(), fields.at(3).toDouble(),
                        fields.at(4)});
    }
    return entries;
}

QString describe(const QList<Stored> &entries)
{
    QStringList lines;
    for (const Stored &entry : entries)
        lines.append(u"%1 type %2 %3-%4 %5"_s.arg(entry.date).arg(entry.type).arg(entry.start).arg(entry.end).arg(entry.rest));
    return lines.join(u"; "_s);
}

bool sameEntry(const Stored &a, const Stored &b)
{
    return a.date == b.date && a.type == b.type && a.start == b.start && a.end == b.end && a.rest == b.rest;
}

// The same entry on another date.
bool sameEntryOn(const Stored &a, const Stored &b)
{
    return a.type == b.type && a.start == b.start && a.end == b.end && a.rest == b.rest;
}

// Where else things are in a first run's windows (KxProgramDisplay.h has
// the main window's columns and side panel); without a window manager
// every new window opens at the display's top left.
constexpr int PixelsPerHour = 60;
// The schedule file of every start, as the program names its window.
const QString ScheduleName = u"schedule.lvkep"_s;
const QRect SidePanelList(0, 100, 190, 140);
// In the entry editor a double click on a side-panel row opens, from the
// pointer that opened it: the data-folder field of a timed entry; for a
// trigger, the type box and the program field of the trigger property
// editor that its trigger list's Add opens over it. (Add lies beside the
// list's title where the row fits, else under it: the title's width depends
// on the language.)
const QPoint DataFolderFromPointer(227, 79);
const QPoint TriggerTypeFromPointer(170, 95);
const QPoint ProgramFromPointer(170, 214);
// The main menu's Edit menu: its last item ("Settings...") lies this far
// below and right of the menu's title.
const QPoint SettingsItemFromEditMenu(30, 497);
// The settings window's Import Holiday page.
const QPoint ImportCategory(65, 127);
// The settings window's categories, and the mark beside the chosen one.
constexpr int CategoryMarkX = 6;
constexpr int BasicCategoryY = 62;
constexpr int EditCategoryY = 93;
const QRect ImportPage(120, 130, 540, 140);
const QPoint TerritoryBox(200, 166);
const QPoint LanguageBox(338, 166);
// A combo box's pop-up, a window of its own: its rows, and the centre of
// the first row below the window's top.
constexpr int PopupRowHeight = 32;
constexpr int PopupFirstRowCentre = 29;
// The page's "from File" button, its file field and its Import button.
// Where the source buttons do not fit beside the two boxes (Japanese), they
// take a row of their own below them, and the rows under it move down.
struct ImportPlaces
{
    QPoint fromFileButton;
    QPoint fileField;
    QPoint importButton;
};
const ImportPlaces SourcesBesideBoxes{{425, 166}, {390, 208}, {390, 250}};
const ImportPlaces SourcesBelowBoxes{{200, 200}, {390, 242}, {370, 284}};
// Where the page's result dialog shows its information icon.
const QRect ImportDialogIconArea(150, 150, 380, 180);

// The stored-schedule check window, from its top left: the hour and the
// minute field of its time box and its Check button.
const QPoint CheckerHourField(280, 126);
const QPoint CheckerMinuteField(302, 126);
const QPoint CheckerCheckButton(180, 387);

// The main view's title: the month, or the kind of slots it shows.
const QRect MainViewTitle(205, 25, 200, 30);
// The main view, which slides when it switches between slot kinds.
const QRect MainView(205, 25, 870, 980);
// How long the main view must hold still after a switch to another view
// before it counts as in place: it slides to its new page.
constexpr int ViewSlideQuiet = 700;
// The time labels left of the columns, which move only when the view
// scrolls.
const QRect TimeLabels(205, 120, 70, 880);

int columnCentre(int column)
{
    return ColumnsLeft + (2 * column + 1) * (ColumnsRight - ColumnsLeft) / 14;
}

// Near the column's right edge: clear of the flag of a trigger drawn over a
// block's top left, and, in the last column (on a Saturday), of the view's
// vertical scroll bar along its right edge, which a press there would drag.
int columnRightPart(int column)
{
    return ColumnsLeft + (column + 1) * (ColumnsRight - ColumnsLeft) / 7 - 24;
}

// The centre of a row of a combo box's pop-up window at `geometry`,
// counted from the top, or from the bottom when negative (-1 the last row).
QPoint popupRow(const QRect &geometry, int row)
{
    const int y = row >= 0 ? geometry.y() + PopupFirstRowCentre + row * PopupRowHeight
                           : geometry.y() + geometry.height() - PopupFirstRowCentre - 3 + (row + 1) * PopupRowHeight;
    return {geometry.center().x(), y};
}

// The top of the first entry block drawn in the column at x, below the
// all-day row: blocks are the only blue areas of the time axis.
int blockTop(int x)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (int y = FirstAxisY; y < shot.height(); ++y) {
        const QColor colour = shot.pixelColor(x, y);
        if (colour.blue() > 150 && colour.blue() > colour.red() + 80)
            return y;
    }
    return -1;
}

// Whether the settings window is drawn with its first category, Basic,
// chosen: the blue mark beside it, and none beside the others. The main
// window below has no blue beside the first two, so a settings window not
// yet drawn does not pass for one, nor does a menu still on the screen.
bool basicCategoryShown()
{
    const QImage column = screenArea(QRect(CategoryMarkX, 0, 1, ImportCategory.y() + 10));
    const auto blue = [&](int at) {
        const QColor colour = column.pixelColor(0, at);
        return colour.blue() > 150 && colour.blue() > colour.red() + 100;
    };
    return blue(BasicCategoryY) && !blue(EditCategoryY) && !blue(ImportCategory.y());
}

// Whether the information icon of a message dialog (a deep blue disc) shows
// in the area.
bool informationIconIn(const QRect &area)
{
    const QImage shot = screenArea(area);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            if (colour.red() < 40 && colour.green() < 60 && colour.blue() > 150)
                ++count;
        }
    }
    return count > 30;
}

} // namespace

// The program as its user meets it: the real executable on a virtual
// display, a home and data folder of the test's own, driven only by X input
// (keys of the window's commands, pointer clicks and drags), every step's
// effect read back from the saved file with the sqlite3 tool.
class TestKxEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aDayWithTheProgram_data();
    void aDayWithTheProgram();

private:
    void start(const QStringList &arguments);
    void quit();
    // Presses `keys` in the main window.
    void sendKeys(const QString &keys);
    // Gives the main window the keyboard and waits until it takes input.
    void takeInput();
    // The main window's title now.
    QString title() const;
    // Waits until the main window's title says `marked` (unsaved changes) or
    // not; `after` names what came before, for the failure message.
    void waitForTitle(bool marked, const QString &after);
    // Presses `keys` in the main window and waits for its title (see
    // waitForTitle).
    void press(const QString &keys, bool marked);
    // A command that opens the entry editor on what it made; the editor
    // takes the keys, so it is closed again (Escape) before the next one.
    void pressAndCloseEditor(const QString &keys, bool marked);
    // Opens the entry editor by a double click on a side-panel row.
    void openEditorAt(QPoint row);
    // Closes the entry editor that openEditorAt opened with Escape, and
    // waits until the title says there are unsaved changes.
    void closeEditor();
    // Waits until the program has said `line` (kx.app.editor) since its
    // `from`th line.
    void waitForEditor(const QString &line, qsizetype from);
    // Types `folder` into the data-folder field of the entry editor opened
    // on the side panel's first entry, and closes the editor.
    void giveDataFolder(const QString &folder);
    // Opens the pop-up of the combo box at `box` with one click and chooses
    // its row `row` (see popupRow) with another, once the pop-up says it
    // has unfolded.
    void choosePopupRow(QPoint box, int row);
    void click(QPoint at, int repeat = 1);
    // Clicks into the text field at `field`, selects what it holds, types
    // `text` and waits until `taken`; the field's editor has opened (it
    // misses clicks while it fades in).
    void typeInto(QPoint field, const QString &text, const std::function<bool()> &taken);
    void type(const QString &text);
    // Presses the pointer on the first entry block of the column at `x`,
    // moves it by `dy` pixels once the block has taken the press for a drag
    // and releases it.
    void drag(int x, int dy);
    void importHolidays(int editMenuX, const QString &settingsTitle, bool otherTerritory, bool sourcesBelowBoxes);
    // Sets the check window's time box to `time`, presses Check and waits
    // for the answer the program logs for that minute of `date`.
    void checkStoredSchedule(QPoint window, QDate date, int hour, int minute, QJsonObject *answer);
    // Keeps a line of the stored-schedule check's log as its answer.
    bool takeCheck(const QByteArray &line);
    // Notes what a line of the Import Holiday page's log says it holds.
    void notePage(const QByteArray &line);
    // Waits until the Import Holiday page says that `what` is `value`.
    void waitForPage(const QString &what, const QString &value);

    HolidayTest::LoopbackHttpServer m_server;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
    QString m_title;
    QString m_markedTitle;
    QString m_window;
    QString m_zone;
    // What the program says of its windows and editors.
    KxTest::ProgramLog m_log{
        {"kx.app.window", "kx.app.editor", "kx.control.menu", "kx.control.combo", "kx.app.checker", "kx.app.block"}};
    // The program's error channel, and the stored-schedule answers it
    // logged there.
    KxTest::ProgramOutput m_output;
    QList<QJsonObject> m_checks;
    // What the Import Holiday page said it holds last, by what it is.
    QHash<QString, QString> m_page;
};

void TestKxEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s}).isEmpty());
    QVERIFY(m_server.isListening());
    // The first start fetches the holidays of the system's territory; the
    // web source knows one old holiday only, so that the year's holidays
    // come from the file the settings window imports.
    QFile japanese(KxTest::fixturePath(u"holidays/syukujitsu.csv"_s));
    QVERIFY(japanese.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = japanese.readAll().split('\n');
    QVERIFY(lines.size() > 2);
    m_server.answer("/syukujitsu.csv", {200, "text/csv", lines.at(0) + '\n' + lines.at(1) + '\n'});
    QFile american(KxTest::fixturePath(u"holidays/opm-federal-holidays.ics"_s));
    QVERIFY(american.open(QIODevice::ReadOnly));
    m_server.answer("/opm-federal-holidays.ics", {200, "text/calendar", american.readAll()});
}

void TestKxEndToEnd::cleanup()
{
    KxTest::saveScreenOfFailure(u"endtoend"_s);
    KxTest::endProgram(m_program);
    m_dir.reset();
    const QByteArray warnings = m_output.takeQmlWarnings();
    QVERIFY2(warnings.isEmpty(), ("the program printed QML warnings:\n" + warnings).constData());
}

void TestKxEndToEnd::start(const QStringList &arguments)
{
    QProcessEnvironment environment = KxTest::programEnvironment(*m_dir, m_zone);
    // A user in Japan: the system's territory chooses the holidays the
    // schedule file keeps; the program's language comes from its arguments.
    environment.insert(u"LANG"_s, u"ja_JP.UTF-8"_s);
    environment.insert(u"LC_ALL"_s, u"ja_JP.UTF-8"_s);
    // Holiday downloads come from the test's own server.
    environment.insert(u"KX_HOLIDAY_SOURCE_JP"_s, m_server.url("/syukujitsu.csv"));
    environment.insert(u"KX_HOLIDAY_SOURCE_US"_s, m_server.url("/opm-federal-holidays.ics"));
    // The stored-schedule check logs each answer, which the check window
    // only shows as labels, and the Import Holiday page what it holds,
    // which the test reads back before it goes on.
    const QString rules = environment.value(u"QT_LOGGING_RULES"_s);
    environment.insert(u"QT_LOGGING_RULES"_s, (rules.isEmpty() ? QString() : rules + u";"_s)
                                                  + u"kx.schedule.check.info=true;kx.holiday.page.debug=true;"_s
                                                  + KxTest::windowStateRules());
    m_checks.clear();
    m_page.clear();
    m_log.clear();
    environment.insert(u"QT_LOGGING_RULES"_s,
                       environment.value(u"QT_LOGGING_RULES"_s)
                           + u";kx.control.menu.debug=true;kx.control.combo.debug=true;kx.app.checker.debug=true;"
                             "kx.app.block.debug=true"_s);
    KX_STEP(KxTest::startProgram(m_program, m_output, QStringLiteral(KX_PROGRAM), arguments, environment,
                                 m_dir->path(), [this](const QByteArray &line) {
                                     notePage(line);
                                     return m_log.take(line) || takeCheck(line);
                                 }));
    m_window = waitForWindowNamed(m_title, ProgramWindowPatience);
    QVERIFY2(!m_window.isEmpty(), qPrintable(u"no window \"%1\"; %2"_s.arg(m_title, KxTest::programEnd(m_program))));
    // A window is black until its first frame is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(screenArea(EditorOverSidePanel).pixelColor(0, 0) != QColor(Qt::black), 20000);
    // A loaded sanitizer build takes long to load the file; keys sent
    // before are lost (sendKeys() waits for the rest).
    QVERIFY2(QTest::qWaitFor([&] { return m_log.said(u"kx.app.window: "_s + ScheduleName + u" ready"_s); }, 180000),
             qPrintable(u"the window does not load its file; the program said: "_s + m_log.since(0)));
}

bool TestKxEndToEnd::takeCheck(const QByteArray &line)
{
    static const QByteArray category = "kx.schedule.check";
    const qsizetype at = line.indexOf(category);
    const qsizetype json = at < 0 ? -1 : line.indexOf('{', at);
    if (json < 0)
        return false;
    m_checks.append(QJsonDocument::fromJson(line.mid(json).trimmed()).object());
    return true;
}

void TestKxEndToEnd::notePage(const QByteArray &line)
{
    static const QByteArray category = "kx.holiday.page: ";
    const qsizetype at = line.indexOf(category);
    if (at < 0)
        return;
    const QString said = QString::fromUtf8(line.mid(at + category.size())).chopped(1);
    const qsizetype colon = said.indexOf(u": "_s);
    if (colon > 0)
        m_page.insert(said.left(colon), said.mid(colon + 2));
}

void TestKxEndToEnd::waitForPage(const QString &what, const QString &value)
{
    QVERIFY2(QTest::qWaitFor([&] { return m_page.value(what) == value; }, 60000),
             qPrintable(u"the Import Holiday page's %1 is \"%2\", not \"%3\""_s.arg(what, m_page.value(what), value)));
}

void TestKxEndToEnd::checkStoredSchedule(QPoint window, QDate date, int hour, int minute, QJsonObject *answer)
{
    // Hour 24 is the end of the day, which the window reads as the next
    // day's first minute.
    const QString expected =
        QDateTime(date.addDays(hour / 24), QTime(hour % 24, minute)).toString(u"yyyy-MM-ddTHH:mm"_s);
    const auto found = [&] {
        for (const QJsonObject &check : std::as_const(m_checks)) {
            if (check.value(u"dateTime"_s).toString() == expected) {
                *answer = check;
                return true;
            }
        }
        return false;
    };
    // Each field is clicked once and typed into once it says it has the
    // focus (it takes the value as it loses the focus); Check is clicked
    // once.
    const auto fill = [&](QPoint field, const QString &name, int value) {
        click(window + field);
        const QString focused = u"kx.app.checker: "_s + name + u" field has the focus"_s;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return m_log.lastOf({focused, u"kx.app.checker: "_s + name + u" field has lost the focus"_s})
                                == focused;
                     },
                     60000),
                 qPrintable(u"a click on the %1 field gives it no focus; the program said: %2"_s.arg(
                     name, m_log.since(0))));
        KxTest::xdotool({u"key"_s, u"ctrl+a"_s});
        type(QString::number(value));
    };
    KX_STEP(fill(CheckerHourField, u"hour"_s, hour));
    KX_STEP(fill(CheckerMinuteField, u"minute"_s, minute));
    const qsizetype answers = m_checks.size();
    click(window + CheckerCheckButton);
    QVERIFY2(QTest::qWaitFor([&] { return m_checks.size() > answers; }, 60000),
             qPrintable(u"Check gives no answer for %1"_s.arg(expected)));
    QVERIFY2(found(), qPrintable(u"Check answers for %1, not for %2"_s.arg(
                          m_checks.last().value(u"dateTime"_s).toString(), expected)));
    answer->remove(u"dateTime"_s);
}

void TestKxEndToEnd::quit()
{
    KX_STEP(sendKeys(u"ctrl+q"_s));
    // The sanitizers' exit ends with a leak check of the whole heap: beside
    // a busy loop on every core the program had not ended 30 s after its QML
    // engines had gone.
    QVERIFY(m_program->waitForFinished(180000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
}

void TestKxEndToEnd::sendKeys(const QString &keys)
{
    KX_STEP(takeInput());
    xdotoolOutput({u"key"_s, u"--clearmodifiers"_s, keys});
}

void TestKxEndToEnd::takeInput()
{
    // The keyboard may have gone with a window that closed (the settings
    // window, the check window), and a save or a paste keeps the commands
    // off while it works: keys go once the window takes them again.
    xdotoolOutput({u"windowfocus"_s, u"--sync"_s, m_window});
    QVERIFY2(QTest::qWaitFor([&] { return KxTest::windowTakesKeys(m_log, ScheduleName); }, 60000),
             qPrintable(u"the window does not take keys; the program said: "_s + m_log.since(0)));
}

QString TestKxEndToEnd::title() const
{
    return xdotoolOutput({u"getwindowname"_s, m_window});
}

void TestKxEndToEnd::waitForTitle(bool marked, const QString &after)
{
    const QString expected = marked ? m_markedTitle : m_title;
    QString now;
    // The message names the key and what the program said last (a save
    // keeps its commands off while it works).
    QVERIFY2(QTest::qWaitFor([&] { return (now = title()) == expected; }, 20000),
             qPrintable(u"after %1 the title is \"%2\", not \"%3\"; the program said last: %4"_s.arg(
                 after, now, expected, m_log.since(qMax<qsizetype>(0, m_log.size() - 8)))));
}

void TestKxEndToEnd::press(const QString &keys, bool marked)
{
    KX_STEP(sendKeys(keys));
    waitForTitle(marked, keys);
}

void TestKxEndToEnd::waitForEditor(const QString &line, qsizetype from)
{
    QVERIFY2(QTest::qWaitFor([&] { return m_log.said(u"kx.app.editor: "_s + line, from); }, 60000),
             qPrintable(u"the program does not say \"%1\"; it said: %2"_s.arg(line, m_log.since(from))));
}

void TestKxEndToEnd::pressAndCloseEditor(const QString &keys, bool marked)
{
    KxTest::xdotool({u"mousemove"_s, QString::number(PointerAtRest.x()), QString::number(PointerAtRest.y())});
    qsizetype from = m_log.size();
    press(keys, marked);
    // The editor takes Escape once it has opened (faded in).
    KX_STEP(waitForEditor(u"entry editor opened"_s, from));
    from = m_log.size();
    KX_STEP(sendKeys(u"Escape"_s));
    KX_STEP(waitForEditor(u"entry editor closed"_s, from));
}

void TestKxEndToEnd::openEditorAt(QPoint row)
{
    const qsizetype from = m_log.size();
    click(row, 2);
    KX_STEP(waitForEditor(u"entry editor opened"_s, from));
}

void TestKxEndToEnd::choosePopupRow(QPoint box, int row)
{
    // The pop-up window takes the click on a row once it has unfolded to
    // its whole size, at the place it says.
    qsizetype from = m_log.size();
    click(box);
    const QString opened = m_log.waitForLineStartingWith(u"kx.control.combo: list opened at "_s, from, 60000);
    QVERIFY2(!opened.isEmpty(),
             qPrintable(u"a click on the box opens no pop-up; the program said: "_s + m_log.since(from)));
    static const QRegularExpression place(u"at (-?\\d+),(-?\\d+) size (\\d+),(\\d+) rows (\\d+)$"_s);
    const QRegularExpressionMatch match = place.match(opened);
    QVERIFY2(match.hasMatch(), qPrintable(opened));
    const QRect geometry(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                         match.captured(4).toInt());
    const int index = row >= 0 ? row : match.captured(5).toInt() + row;
    from = m_log.size();
    click(popupRow(geometry, row));
    const QString closed = m_log.waitForLineStartingWith(u"kx.control.combo: list closed at row "_s, from, 60000);
    QVERIFY2(!closed.isEmpty(),
             qPrintable(u"a click on the pop-up's row leaves it open; the program said: "_s + m_log.since(from)));
    QCOMPARE(closed, u"kx.control.combo: list closed at row %1"_s.arg(index));
}

void TestKxEndToEnd::typeInto(QPoint field, const QString &text, const std::function<bool()> &taken)
{
    click(field);
    KxTest::xdotool({u"key"_s, u"ctrl+a"_s});
    type(text);
    QVERIFY2(QTest::qWaitFor(taken, 60000), qPrintable(u"\"%1\" typed has no effect"_s.arg(text)));
}

void TestKxEndToEnd::giveDataFolder(const QString &folder)
{
    KX_STEP(openEditorAt(SidePanelFirstEntry));
    KX_STEP(typeInto(SidePanelFirstEntry + DataFolderFromPointer, folder,
                     [&] { return title() == m_markedTitle; }));
    KxTest::xdotool({u"key"_s, u"Tab"_s});
    closeEditor();
}

void TestKxEndToEnd::closeEditor()
{
    // (A box of the editor, the trigger property editor, has closed before:
    // an Escape during its fade-out goes to the window.)
    const qsizetype from = m_log.size();
    KX_STEP(sendKeys(u"Escape"_s));
    KX_STEP(waitForEditor(u"entry editor closed"_s, from));
    waitForTitle(true, u"the entry editor closed"_s);
}

void TestKxEndToEnd::click(QPoint at, int repeat)
{
    KxTest::xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"--repeat"_s,
                     QString::number(repeat), u"--delay"_s, u"80"_s, u"1"_s});
}

void TestKxEndToEnd::type(const QString &text)
{
    KxTest::xdotool({u"type"_s, u"--delay"_s, u"20"_s, text});
}

void TestKxEndToEnd::drag(int x, int dy)
{
    // A block follows the pointer only from 300 ms after the press that
    // took it for a drag (a click never moves an entry): the pointer is
    // pressed once and moved once that time has passed since the block said
    // so, in steps to the end, and released once the block is drawn there.
    int top = -1;
    QVERIFY(settles(TimeLabels));
    QVERIFY(QTest::qWaitFor([&] { return (top = blockTop(x)) > 0; }, 20000));
    const QPoint from(x, top + 30);
    const qsizetype pressed = m_log.size();
    QVERIFY(KxTest::xdotool(
        {u"mousemove"_s, QString::number(from.x()), QString::number(from.y()), u"mousedown"_s, u"1"_s}));
    const bool taken = !m_log.waitForLineStartingWith(u"kx.app.block: drag press on "_s, pressed, 60000).isEmpty();
    if (!taken)
        KxTest::xdotool({u"mouseup"_s, u"1"_s});
    QVERIFY2(taken, qPrintable(u"the press on the block takes it for no drag; the program said: "_s
                               + m_log.since(pressed)));
    QTest::qWait(400);
    for (int step = 1; step <= 4; ++step)
        KxTest::xdotool({u"mousemove"_s, QString::number(from.x()), QString::number(from.y() + dy * step / 4)});
    const bool moved = QTest::qWaitFor([&] { return qAbs(blockTop(x) - (top + dy)) <= 2; }, 60000);
    QVERIFY(KxTest::xdotool({u"mouseup"_s, u"1"_s}));
    QVERIFY2(moved, qPrintable(u"the block did not follow the pointer: its top is at %1, not %2"_s.arg(blockTop(x))
                                   .arg(top + dy)));
    waitForTitle(true, u"the drag"_s);
}

// Edit > Settings..., the Import Holiday page, Japan in Japanese from the
// published CSV file, Import; the result dialog's OK, and the window closed.
void TestKxEndToEnd::importHolidays(int editMenuX, const QString &settingsTitle, bool otherTerritory,
                                    bool sourcesBelowBoxes)
{
    const ImportPlaces &places = sourcesBelowBoxes ? SourcesBelowBoxes : SourcesBesideBoxes;
    const QPoint settingsItem = QPoint(editMenuX, 11) + SettingsItemFromEditMenu;
    // One click on the Edit title once the window takes input, and one on
    // the item once the menu says it has opened: a menu drawn but still
    // fading in closes on a click as on one outside it.
    KX_STEP(takeInput());
    const qsizetype from = m_log.size();
    click({editMenuX, 11});
    QVERIFY2(QTest::qWaitFor([&] { return m_log.saidStartingWith(u"kx.control.menu: opened "_s, from); }, 60000),
             qPrintable(u"a click on the Edit title opens no menu; the program said: "_s + m_log.since(from)));
    click(settingsItem);
    QString settings;
    QVERIFY2(QTest::qWaitFor([&] { return !(settings = windowNamed(settingsTitle).value_or(QString())).isEmpty(); },
                             60000),
             qPrintable(u"Settings... in the Edit menu opens no settings window; the program said: "_s
                        + m_log.since(from)));
    QTRY_VERIFY2_WITH_TIMEOUT(basicCategoryShown(), "the settings window does not show its categories", 60000);
    // The page's report of an import: once the page says the import has
    // ended with a result, its dialog, answered with OK.
    const auto takeReport = [&] {
        KX_STEP(waitForPage(u"importing"_s, u"finished"_s));
        QVERIFY2(m_page.value(u"report"_s).startsWith(u"completed "_s), qPrintable(m_page.value(u"report"_s)));
        QTRY_VERIFY2_WITH_TIMEOUT(informationIconIn(ImportDialogIconArea), "the page shows no report", 30000);
        xdotoolOutput({u"windowfocus"_s, u"--sync"_s, settings, u"key"_s, u"Return"_s});
        // Until it has closed, its cover takes the page's clicks.
        KX_STEP(waitForPage(u"report"_s, u"closed"_s));
    };
    // The window has drawn its categories in place, so it takes the click
    // on one. One click: another, outside the report that the page may
    // open at once, would close the report.
    m_page.clear();
    click(ImportCategory);
    QVERIFY2(QTest::qWaitFor([&] { return m_page.contains(u"page"_s); }, 60000),
             "a click on the Import Holiday category shows no page");
    KX_STEP(waitForPage(u"page"_s, u"in place"_s));
    if (otherTerritory) {
        // The page fetches the holidays of the program's own territory,
        // which has none yet, and reports it. Japan is the first territory
        // with holidays, Japanese the second language of its file.
        QVERIFY2(QTest::qWaitFor([&] { return m_page.contains(u"importing"_s); }, 60000),
                 "the page's own import does not start");
        KX_STEP(takeReport());
        KX_STEP(choosePopupRow(TerritoryBox, 0));
        KX_STEP(waitForPage(u"territory"_s, u"JP"_s));
        KX_STEP(choosePopupRow(LanguageBox, 1));
        KX_STEP(waitForPage(u"language"_s, u"ja"_s));
    }
    // One choice of the file as the source (Japanese chosen above may have
    // chosen it already: it has no web source in English), one click into
    // the field once it has grown into place above the Import button, the
    // path typed once, and one press of Import once the page holds the
    // path.
    if (m_page.value(u"source"_s) != u"file"_s)
        click(places.fromFileButton);
    KX_STEP(waitForPage(u"source"_s, u"file"_s));
    KX_STEP(waitForPage(u"file field"_s, u"shown"_s));
    const QString file = KxTest::fixturePath(u"holidays/syukujitsu.csv"_s);
    click(places.fileField);
    KxTest::xdotool({u"key"_s, u"ctrl+a"_s});
    type(file);
    KX_STEP(waitForPage(u"path"_s, file));
    KX_STEP(waitForPage(u"import"_s, u"enabled"_s));
    m_page.remove(u"importing"_s);
    m_page.remove(u"report"_s);
    click(places.importButton);
    KX_STEP(waitForPage(u"import"_s, u"from "_s + file));
    KX_STEP(takeReport());
    QVERIFY(requestClose(settings));
    QVERIFY(waitForNoWindowNamed(settingsTitle, 20000));
}

void TestKxEndToEnd::aDayWithTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("markedTitle");
    QTest::addColumn<QString>("settingsTitle");
    QTest::addColumn<int>("editMenuX");
    // Whether the program's language belongs to a territory other than
    // Japan, the system's.
    QTest::addColumn<bool>("otherTerritory");
    // Whether the import page's source buttons sit on a row of their own.
    QTest::addColumn<bool>("sourcesBelowBoxes");
    // The trigger list's Add button in the entry editor, from the pointer
    // that opened the editor.
    QTest::addColumn<QPoint>("addTriggerFromPointer");
    // The holiday rows of the schedule file carry the territory and
    // language of the program's locale; their names come from the holiday
    // calendar of the system's.
    QTest::addColumn<QString>("holidayTags");
    QTest::addColumn<QString>("checkerTitle");

    QTest::newRow("en_US") << QStringList{u"-lc"_s, u"en_US"_s} << u"Default Schedule - Lumivarta Scheduler"_s
                           << u"Default Schedule* - Lumivarta Scheduler"_s << u"Lumivarta Scheduler Settings"_s << 71
                           << true << false << QPoint(95, 48) << u"US|en"_s
                           << u"Check Stored Schedule"_s;
    QTest::newRow("ja_JP") << QStringList{u"-lc"_s, u"ja_JP"_s} << u"既定のスケジュール - Lumivartaスケジューラ"_s
                           << u"既定のスケジュール* - Lumivartaスケジューラ"_s << u"Lumivartaスケジューラ設定"_s << 128
                           << false << true << QPoint(95, 48) << u"JP|ja"_s
                           << u"保存されたスケジュールの確認"_s;
}

void TestKxEndToEnd::aDayWithTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QFETCH(QString, markedTitle);
    QFETCH(QString, settingsTitle);
    QFETCH(int, editMenuX);
    QFETCH(bool, otherTerritory);
    QFETCH(bool, sourcesBelowBoxes);
    QFETCH(QPoint, addTriggerFromPointer);
    QFETCH(QString, holidayTags);
    QFETCH(QString, checkerTitle);
    m_title = title;
    m_markedTitle = markedTitle;

    int offsetMinutes = 0;
    m_zone = zoneAtTenInTheMorning(&offsetMinutes);
    const QDate day = QDateTime::currentDateTimeUtc().addSecs(offsetMinutes * 60).date();
    const QString today = day.toString(u"yyyy-MM-dd"_s);
    const QString file = m_dir->filePath(u"data/com.quilvane.Lumivarta/schedule.lvkep"_s);

    // A trigger program of the test's own, which leaves a mark if it is
    // ever started: nothing in this day starts it.
    const QString program = m_dir->filePath(u"trigger-program.sh"_s);
    const QString ran = m_dir->filePath(u"trigger-program-ran"_s);
    {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + ran.toUtf8() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }

    // First start: the default schedule, made in the data folder.
    KX_STEP(start(arguments));
    QVERIFY(QFile::exists(file));
    QCOMPARE(KxTest::sqlite3(file, u"SELECT count(*) FROM schedule_tbl"_s).trimmed(), u"0"_s);

    // A timed entry of today, saved.
    KX_STEP(pressAndCloseEditor(u"ctrl+n"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    QList<Stored> entries = storedEntries(file);
    QCOMPARE(entries.size(), 1);
    Stored timed = entries.at(0);
    QCOMPARE(timed.date, today);
    QCOMPARE(timed.type, 1);
    QVERIFY2(timed.start < timed.end, qPrintable(u"%1-%2"_s.arg(timed.start).arg(timed.end)));

    // A trigger; undo takes it away, back to what is saved, and redo brings
    // it back. The save keeps exactly that.
    KX_STEP(pressAndCloseEditor(u"ctrl+g"_s, true));
    KX_STEP(press(u"ctrl+z"_s, false));
    KX_STEP(press(u"ctrl+shift+z"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    entries = storedEntries(file);
    QCOMPARE(entries.size(), 2);
    QVERIFY(sameEntry(entries.at(0), timed));
    Stored trigger = entries.at(1);
    QCOMPARE(trigger.date, today);
    QCOMPARE(trigger.type, 2);
    QCOMPARE(trigger.start, trigger.end);

    // The timed entry gets a data folder, typed into the entry editor that a
    // double click on it in the side panel opens.
    const QString folder = m_dir->filePath(u"signage/today"_s);
    KX_STEP(giveDataFolder(folder));
    KX_STEP(press(u"ctrl+s"_s, false));
    entries = storedEntries(file);
    QCOMPARE(entries.size(), 2);
    QVERIFY2(entries.at(0).rest.contains(u"'%1'"_s.arg(folder)), qPrintable(describe(entries)));
    QCOMPARE(entries.at(0).start, timed.start);
    timed = entries.at(0);

    // Today copied by its column's header and pasted on the next day (the
    // day before on the week's last day): the other day holds the same
    // entries, data folder included. (Copied triggers travel without their
    // programs.)
    const int todayColumn = day.dayOfWeek() % 7;
    const int otherColumn = todayColumn < 6 ? todayColumn + 1 : todayColumn - 1;
    const QString other = day.addDays(otherColumn - todayColumn).toString(u"yyyy-MM-dd"_s);
    click({columnCentre(todayColumn), HeaderY});
    KX_STEP(press(u"ctrl+c"_s, false));
    click({columnCentre(otherColumn), HeaderY});
    KX_STEP(press(u"ctrl+v"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    const QList<Stored> pasted = storedEntries(file, 1, other);
    QVERIFY2(pasted.size() == 2 && sameEntryOn(pasted.at(0), timed) && sameEntryOn(pasted.at(1), trigger),
             qPrintable(describe(pasted)));

    // The trigger gets a program of the test's own: a double click on it in
    // the side panel opens the entry editor, Add in its trigger list the
    // property editor, where the kind "Custom Trigger" takes the program's
    // path. Closing both keeps it.
    click({columnCentre(todayColumn), HeaderY});
    QVERIFY(settles(SidePanelList));
    KX_STEP(openEditorAt(SidePanelSecondEntry));
    const QRect typeBox(SidePanelSecondEntry + TriggerTypeFromPointer, QSize(40, 10));
    qsizetype from = m_log.size();
    click(SidePanelSecondEntry + addTriggerFromPointer);
    KX_STEP(waitForEditor(u"trigger property editor opened"_s, from));
    QVERIFY(settles(typeBox));
    // "Custom Trigger" is the type list's last row; the predefined kinds
    // above it are never chosen.
    KX_STEP(choosePopupRow(typeBox.topLeft(), -1));
    // The program's field is clicked once and takes the keys once it says
    // it has the focus; the path is typed once. A caret or a focus frame
    // changes a few pixels; text many.
    const QPoint programField = SidePanelSecondEntry + ProgramFromPointer;
    const QRect fieldText(programField - QPoint(60, 4), QSize(160, 8));
    QVERIFY(settles(fieldText));
    const QImage emptyField = screenArea(fieldText);
    const auto showsText = [&] { return KxTest::differingPercent(screenArea(fieldText), emptyField) > 5; };
    click(programField);
    const QString focused = u"kx.app.editor: path field has the focus"_s;
    QVERIFY2(QTest::qWaitFor(
                 [&] { return m_log.lastOf({focused, u"kx.app.editor: path field has lost the focus"_s}) == focused; },
                 60000),
             qPrintable(u"a click on the program's field gives it no focus; the program said: "_s + m_log.since(from)));
    type(program);
    QVERIFY2(QTest::qWaitFor(showsText, 60000), "the program's field shows no text");
    QVERIFY(settles(fieldText));
    // Escape closes the property editor once it has faded out, then the
    // entry editor.
    from = m_log.size();
    KxTest::xdotool({u"key"_s, u"Escape"_s});
    KX_STEP(waitForEditor(u"trigger property editor closed"_s, from));
    KX_STEP(closeEditor());
    KX_STEP(press(u"ctrl+s"_s, false));
    entries = storedEntries(file, 1, today);
    QCOMPARE(entries.size(), 2);
    QVERIFY(sameEntry(entries.at(0), timed));
    QVERIFY2(entries.at(1).rest.contains(u"\"path\":\"%1\""_s.arg(program))
                 && entries.at(1).rest.contains(u"\"type\":127"_s),
             qPrintable(describe(entries)));
    trigger = entries.at(1);

    // Today's timed entry dragged two hours earlier by the pointer: a
    // shorter move would not tell a drag from a rounding. Undo puts it back
    // (the title shows the saved state again), redo moves it once more. The
    // trigger stays.
    click({columnCentre(todayColumn), HeaderY});
    constexpr int Minutes = -120;
    KX_STEP(drag(columnRightPart(todayColumn), Minutes * PixelsPerHour / 60));
    KX_STEP(press(u"ctrl+z"_s, false));
    KX_STEP(press(u"ctrl+shift+z"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    entries = storedEntries(file, 1, today);
    QCOMPARE(entries.size(), 2);
    QVERIFY2(qAbs(entries.at(0).start - (timed.start + Minutes)) <= 3, qPrintable(describe(entries)));
    QCOMPARE(entries.at(0).end - entries.at(0).start, timed.end - timed.start);
    QVERIFY(sameEntry(entries.at(1), trigger));
    timed = entries.at(0);

    // Japan's holidays imported from the published CSV file in the settings
    // window; the holiday slot gets an entry. The save keeps both: the
    // holidays of the system's territory go into the file with the
    // schedule.
    KX_STEP(importHolidays(editMenuX, settingsTitle, otherTerritory, sourcesBelowBoxes));
    QImage viewTitle = screenArea(MainViewTitle);
    KX_STEP(press(u"ctrl+2"_s, false));
    QTRY_VERIFY_WITH_TIMEOUT(screenArea(MainViewTitle) != viewTitle, 20000);
    QVERIFY(settles(MainView, ViewSlideQuiet));
    click({(ColumnsLeft + ColumnsRight) / 2, HeaderY});
    KX_STEP(pressAndCloseEditor(u"ctrl+n"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    const QList<Stored> holiday = storedEntries(file, 16);
    QCOMPARE(holiday.size(), 1);
    QCOMPARE(holiday.at(0).type, 1);
    QCOMPARE(KxTest::sqlite3(file, u"SELECT name, territory_code, language_code FROM holidays_tbl "
                                    "WHERE date = '2027-01-01'"_s)
                 .trimmed(),
             u"元日|"_s + holidayTags);

    // A day-of-the-week entry with a data folder: a new entry goes to the
    // slot whose column was pressed last, today's weekday; a double click
    // on it in the side panel opens the entry editor.
    viewTitle = screenArea(MainViewTitle);
    KX_STEP(press(u"ctrl+3"_s, false));
    QTRY_VERIFY_WITH_TIMEOUT(screenArea(MainViewTitle) != viewTitle, 20000);
    QVERIFY(settles(MainView, ViewSlideQuiet));
    click({columnCentre(todayColumn), HeaderY});
    QVERIFY(settles(SidePanelList));
    KX_STEP(pressAndCloseEditor(u"ctrl+n"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    const QString weekdayFolder = m_dir->filePath(u"signage/weekday"_s);
    KX_STEP(giveDataFolder(weekdayFolder));
    KX_STEP(press(u"ctrl+s"_s, false));
    const QList<Stored> weekly = storedEntries(file, 8);
    QCOMPARE(weekly.size(), 1);
    QCOMPARE(weekly.at(0).type, 1);
    QCOMPARE(QDate::fromString(weekly.at(0).date, u"yyyy-MM-dd"_s).dayOfWeek(), day.dayOfWeek());
    QVERIFY2(weekly.at(0).rest.contains(u"'%1'"_s.arg(weekdayFolder)), qPrintable(describe(weekly)));

    // The stored-schedule check window answers from the saved file what the
    // look-up of the schedule library finds there, minute by minute: inside
    // today's timed entry, at the trigger's minute, between entries of the
    // date, and at 24:00, the next day's first minute.
    const qsizetype beforeChecker = m_log.size();
    KX_STEP(press(u"F7"_s, false));
    // A window of its own with an engine of its own: on a loaded machine it
    // can take a while to appear. Its frame fades in, and takes no click
    // while still hidden: the window is clicked into once it says it has
    // opened and is active.
    const QString checker = waitForWindowNamed(checkerTitle, 60000);
    QVERIFY2(!checker.isEmpty(), qPrintable(u"no window \"%1\""_s.arg(checkerTitle)));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_log.said(u"kx.app.checker: window opened"_s, beforeChecker)
                            && m_log.lastOf({u"kx.app.checker: window active"_s, u"kx.app.checker: window inactive"_s})
                                   == u"kx.app.checker: window active"_s;
                 },
                 60000),
             qPrintable(u"the check window does not open and take input; the program said: "_s
                        + m_log.since(beforeChecker)));
    const QPoint checkerAt = windowGeometry(checker).topLeft();
    const QLocale programLocale(arguments.at(1));
    const int inside = int(timed.start + timed.end) / 2;
    const int between = int(timed.end) + 1 == int(trigger.start) ? int(timed.end) + 2 : int(timed.end) + 1;
    struct Check
    {
        int minutes;
        const char *what;
    };
    for (const Check &check : {Check{inside, "timed"}, Check{int(trigger.start), "trigger"},
                               Check{between, "between"}, Check{24 * 60, "next day"}}) {
        QJsonObject answer;
        KX_STEP(checkStoredSchedule(checkerAt, day, check.minutes / 60, check.minutes % 60, &answer));
        const QDateTime at(day.addDays(check.minutes / (24 * 60)), QTime(check.minutes / 60 % 24, check.minutes % 60));
        KxDataInfo::ErrorInfo error;
        QJsonObject stored = KxDataInfo::toJsonObject(
            KxDataInfo::getTimeInfoBySpecifyTime(at, file, programLocale, true, &error));
        KxDataInfo::releaseLookupConnection(file);
        QVERIFY2(!error.hasError, qPrintable(error.message));
        stored.insert(u"useHolidayInSchedule"_s, true);
        QVERIFY2(answer == stored, qPrintable(u"%1 at %2: the window answers %3, the file holds %4"_s.arg(
                                       QString::fromLatin1(check.what), at.toString(Qt::ISODate),
                                       QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)),
                                       QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)))));
        // What the day's entries say the answer is, whatever the look-up
        // finds.
        const QJsonObject url = answer.value(u"url"_s).toObject();
        bool expected = true;
        if (check.minutes == inside)
            expected = url.value(u"dateType"_s).toString() == u"DIT_Date"_s && url.value(u"url"_s).toString() == folder;
        else if (check.minutes == int(trigger.start))
            expected = answer.value(u"trigger"_s).toObject().value(u"executableInfo"_s).toArray().at(0).toObject().value(
                           u"path"_s)
                       == program;
        else if (check.minutes == between)
            expected = url.value(u"dateType"_s).toString() == u"DIT_Date"_s && url.value(u"isBlank"_s).toBool();
        QVERIFY2(expected, qPrintable(u"%1 (%2:%3): %4"_s.arg(QString::fromLatin1(check.what))
                                          .arg(check.minutes / 60)
                                          .arg(check.minutes % 60, 2, 10, QChar(u'0'))
                                          .arg(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)))));
    }
    QVERIFY(requestClose(checker));
    QVERIFY(waitForNoWindowNamed(checkerTitle, 20000));

    viewTitle = screenArea(MainViewTitle);
    KX_STEP(press(u"ctrl+1"_s, false));
    QTRY_VERIFY_WITH_TIMEOUT(screenArea(MainViewTitle) != viewTitle, 20000);
    QVERIFY(settles(MainView, ViewSlideQuiet));
    QVERIFY(KxTest::saveScreen(u"endtoend-%1"_s.arg(QString::fromLatin1(QTest::currentDataTag()))));

    KX_STEP(quit());
    QCOMPARE(KxTest::sqlite3(file, u"PRAGMA integrity_check"_s).trimmed(), u"ok"_s);
    QCOMPARE(storedEntries(file, 1, today).size(), 2);
    QCOMPARE(storedEntries(file, 1, other).size(), 2);

    // Second start on the same file: what was saved is back, so a new entry
    // finds its hour clear of the first one and a save keeps everything as
    // it was.
    KX_STEP(start(arguments));
    KX_STEP(pressAndCloseEditor(u"ctrl+n"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    entries = storedEntries(file, 1, today);
    QCOMPARE(entries.size(), 3);
    QVERIFY(sameEntry(entries.at(2), trigger));
    const qsizetype kept = sameEntry(entries.at(0), timed) ? 0 : 1;
    QVERIFY2(sameEntry(entries.at(kept), timed), qPrintable(describe(entries) + u" / "_s + describe({timed})));
    const Stored added = entries.at(1 - kept);
    QCOMPARE(added.type, 1);
    QVERIFY2(added.end <= timed.start || added.start >= timed.end,
             qPrintable(u"new %1-%2 overlaps %3-%4"_s.arg(added.start).arg(added.end).arg(timed.start).arg(timed.end)));
    QCOMPARE(storedEntries(file, 1, other).size(), 2);
    const QList<Stored> weeklyAgain = storedEntries(file, 8);
    QVERIFY(weeklyAgain.size() == 1 && sameEntry(weeklyAgain.at(0), weekly.at(0)));
    const QList<Stored> holidayAgain = storedEntries(file, 16);
    QVERIFY(holidayAgain.size() == 1 && sameEntry(holidayAgain.at(0), holiday.at(0)));
    QCOMPARE(KxTest::sqlite3(file, u"SELECT count(*) FROM holidays_tbl WHERE date = '2027-01-01'"_s).trimmed(), u"1"_s);
    KX_STEP(quit());
    QCOMPARE(KxTest::sqlite3(file, u"PRAGMA integrity_check"_s).trimmed(), u"ok"_s);
    QVERIFY2(!QFile::exists(ran), "the trigger program was started");
}

QTEST_MAIN(TestKxEndToEnd)
#include "tst_kxendtoend.moc"
