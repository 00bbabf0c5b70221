#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <xcb/xcb.h>

#include "KxClock.h"
#include "KxDateInfoContainer.h"
#include "KxProgramDisplay.h"
#include "KxProgramOutput.h"
#include "KxProgramRun.h"
#include "KxXcbClose.h"
#include "KxXcbPing.h"
#include "KxScheduleDamage.h"
#include "KxScheduleFixture.h"
#include "KxTestSupport.h"
#include "KxXdotool.h"

using namespace Qt::StringLiterals;

namespace {

using KxTest::isRunning;
using KxTest::programEnd;

const QString Product = u"Lumivarta Scheduler"_s;
// How long a window may take to answer the window manager's ping before the
// program counts as hung, not counting the time the machine gave it, its X
// server or the test no processor (KxXcbPing.h): longer than any step of a
// sanitizer build, short enough that a user would have given up.
constexpr int HangMs = 20000;

// The menu bar's titles (x on the test's display) and the items of each
// menu a run may choose (y), in the English program's first-run window.
// Items not listed are never chosen: Close and Quit end a window or the
// program, Minimize leaves nothing to click.
struct MenuTitle
{
    const char *name;
    int x;
    QList<int> items;
};
const QList<MenuTitle> &menuTitles()
{
    static const QList<MenuTitle> titles = {
        // Add Timed Schedule, Add Trigger, New Schedule File, Open, Open in
        // New Window, Open Default Schedule, Save, Save As, Show File Path,
        // Check Stored Schedule, Run Lumivarta.
        {"File", 20, {44, 76, 124, 156, 188, 220, 268, 300, 348, 380, 428}},
        // Edit Selected Item, Delete, Undo, Redo, Cut, Copy, Paste, Paste As
        // Is, Select All, Deselect All, Find, the Delete Schedule menu,
        // Settings.
        {"Edit", 68, {44, 76, 124, 156, 204, 236, 268, 300, 348, 380, 412, 460, 508}},
        // The four kinds, Day, Week, the Main View and Month View menus,
        // Show Effective Schedule, Return to Original, Go to Selected Date,
        // Go to Today, Go to Date, Go to Selected Time, Go to Current Time,
        // Dock Side View, Horizontal Flick.
        {"View", 119, {44, 76, 108, 140, 188, 220, 268, 300, 348, 380, 428, 460, 492, 540, 572, 620, 652}},
        // Enter Full Screen and the windows' own items.
        {"Window", 184, {76, 124, 156}},
        {"Help", 249, {44, 76}},
    };
    return titles;
}

// The keys of the windows' commands, and keys a user presses in views and
// fields. Ctrl+Q and Ctrl+W (quit, close) and Ctrl+M (minimize) are left
// out.
const QStringList &commandKeys()
{
    static const QStringList keys = {
        u"ctrl+n"_s, u"ctrl+g"_s, u"ctrl+shift+n"_s, u"ctrl+o"_s, u"ctrl+shift+o"_s, u"ctrl+s"_s,
        u"ctrl+shift+s"_s, u"F4"_s, u"F7"_s, u"F5"_s, u"ctrl+Return"_s, u"Delete"_s, u"ctrl+z"_s,
        u"ctrl+shift+z"_s, u"ctrl+x"_s, u"ctrl+c"_s, u"ctrl+v"_s, u"ctrl+shift+v"_s, u"ctrl+a"_s,
        u"ctrl+shift+a"_s, u"ctrl+f"_s, u"ctrl+comma"_s, u"ctrl+1"_s, u"ctrl+2"_s, u"ctrl+3"_s, u"ctrl+4"_s,
        u"ctrl+8"_s, u"ctrl+9"_s, u"ctrl+alt+Left"_s, u"ctrl+alt+Right"_s, u"ctrl+alt+shift+Left"_s,
        u"ctrl+alt+shift+Right"_s, u"ctrl+alt+Up"_s, u"ctrl+alt+Down"_s, u"ctrl+alt+shift+Up"_s,
        u"ctrl+alt+shift+Down"_s, u"ctrl+j"_s, u"ctrl+b"_s, u"ctrl+shift+j"_s, u"ctrl+t"_s, u"ctrl+shift+t"_s,
        u"ctrl+shift+l"_s, u"ctrl+shift+c"_s, u"F11"_s, u"ctrl+shift+f"_s};
    return keys;
}
const QStringList &plainKeys()
{
    static const QStringList keys = {u"Escape"_s, u"Return"_s, u"Tab"_s, u"shift+Tab"_s, u"Left"_s, u"Right"_s,
                                     u"Up"_s,     u"Down"_s,   u"Prior"_s, u"Next"_s,     u"Home"_s, u"End"_s,
                                     u"BackSpace"_s, u"space"_s};
    return keys;
}

// Text a user types: words of ASCII and of Japanese. No slash, dot or
// tilde: typed into a path field they could not reach a program outside
// the test's folder.
const QStringList &words()
{
    static const QStringList list = {u"morning"_s, u"Lobby screen"_s, u"ad-2"_s,  u"12"_s,     u"0930"_s,
                                     u"x"_s,       u"Promo & sale"_s, u"\"quoted\""_s, u"a b c"_s, u"99:99"_s,
                                     u"日本語"_s,  u"会議室の予定"_s, u"テスト"_s, u"朝礼 9時"_s, u"ｶﾀｶﾅ"_s};
    return list;
}

// Asks a window to close as a window manager's close button does.
void requestClose(const QString &window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection))
        KxTest::sendDeleteWindow(connection, window);
    xcb_disconnect(connection);
}

bool writeScript(const QString &path, const QString &log)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\necho \"$0 $*\" >> '" + log.toUtf8() + "'\nexit 0\n");
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// Random but plausible input of a user to the real program with two
// windows, through the X server's own pointer and keyboard: clicks, double
// and right clicks with an item of the menu that opens chosen, drags, the
// wheel, the windows' command keys, typed text in ASCII and Japanese, items
// of the menu bar, and answers to the questions and windows that come up.
// It fails on a crash, a window that no longer answers, a QML warning on the
// program's error channel, and, once both windows have saved, a schedule
// file that is damaged, breaks its format's rules (KxScheduleDamage.h) or
// does not open again, or a holiday file that breaks its rules.
//
// Each action is printed as it is sent, after the seed; the same seed sends
// the same actions again (the answers to questions come from a generator of
// their own, since when a question comes depends on the machine's speed).
// CI runs a few seeds for a fixed number of actions; scripts/random-input.sh
// runs one seed for longer (KX_RANDOM_SEED, KX_RANDOM_MINUTES, and
// KX_RANDOM_ACTIONS to stop after as many actions as a failed run sent).
class TestKxRandomInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void randomInput_data();
    void randomInput();

private:
    void start();
    QStringList programWindows() const;
    // Fails when the program ended, a window does not answer, or QML
    // warnings came; `after` names the last action.
    void checkHealth(const QString &after);
    // Answers the windows other than the two main windows (questions,
    // settings, file dialogs, finders) with keys.
    void answerOthers(const QString &after);
    void act(int number);
    void send(const QStringList &arguments);
    QPoint randomPoint();
    QPoint pointIn(const QRect &area);
    void front(const QString &window);
    // Saves both windows, quits and reads every schedule and holiday file
    // back.
    void saveQuitAndCheck();
    // What the program calls the main window in its lines (by the file it
    // opened with); empty when it has not said.
    QString nameOf(const QString &window) const;
    // The menus the program says are open, by title.
    QStringList openMenus() const;
    // Closes what is open in the window (its menus, its trigger property
    // editor, its entry editor), one Escape each, each waited for, and
    // waits while a question or a load keeps its commands off.
    void closeWhatIsOpen(const QString &window);
    void checkFile(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
    KxTest::ProgramOutput m_output;
    // What the windows, their editors and the menus say of themselves.
    KxTest::ProgramLog m_log{{"kx.app.window", "kx.app.editor", "kx.control.menu"}};
    std::unique_ptr<KxTest::Pinger> m_pinger;
    QRandomGenerator m_random;
    QRandomGenerator m_answers;
    QStringList m_windows;
    QString m_current;
    QRect m_geometry;
    QString m_launches;
    QHash<QString, int> m_unanswered;
    QString m_action;
};

void TestKxRandomInput::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(KxTest::xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s}).isEmpty());
    m_pinger = std::make_unique<KxTest::Pinger>();
    QVERIFY(m_pinger->isValid());
}

void TestKxRandomInput::cleanup()
{
    KxTest::saveScreenOfFailure(u"randominput"_s);
    KxTest::endProgram(m_program);
    if (QTest::currentTestFailed())
        qInfo("the program started: %s", qPrintable(m_launches.isEmpty() ? u"nothing"_s : m_launches));
    m_pinger.reset();
    m_dir.reset();
    m_windows.clear();
    m_unanswered.clear();
    m_log.clear();
    const QByteArray warnings = m_output.takeQmlWarnings();
    QVERIFY2(warnings.isEmpty(), ("the program printed QML warnings:\n" + warnings).constData());
}

void TestKxRandomInput::randomInput_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("minutes");
    bool seeded = false;
    const quint32 seed = qEnvironmentVariable("KX_RANDOM_SEED").toUInt(&seeded);
    if (seeded) {
        const int minutes = qEnvironmentVariableIsSet("KX_RANDOM_MINUTES")
                                ? qEnvironmentVariableIntValue("KX_RANDOM_MINUTES")
                                : 15;
        const int actions = qEnvironmentVariableIntValue("KX_RANDOM_ACTIONS");
        QTest::addRow("seed %u", seed) << seed << actions << minutes;
        return;
    }
    // What CI runs: a few seeds for a fixed number of actions each, one
    // seed per part (tests/app/CMakeLists.txt).
    for (const quint32 fixed : {11u, 29u, 47u, 83u})
        QTest::addRow("seed %u", fixed) << fixed << 80 << 0;
}

void TestKxRandomInput::start()
{
    int offsetMinutes = 0;
    const QString zone = KxTest::zoneAtTenInTheMorning(&offsetMinutes);
    const QDate today = QDateTime::currentDateTimeUtc().addSecs(offsetMinutes * 60).date();
    const QString day = today.toString(Qt::ISODate);
    const QString other = today.addDays(2).toString(Qt::ISODate);
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"a.lvkep"_s),
                                      {{1, day, 1, u"a-morning"_s, 8 * 60, 9 * 60, 1, u"/a/morning"_s},
                                       {2, other, 1, u"a-noon"_s, 12 * 60, 13 * 60, 1, u"/a/noon"_s}}));
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"b.lvkep"_s),
                                      {{1, day, 1, u"b-morning"_s, 8 * 60, 9 * 60, 1, u"/b/morning"_s},
                                       {2, day, 1, u"b-evening"_s, 18 * 60, 19 * 60, 1, u"/b/evening"_s}}));
    QVERIFY(QDir(m_dir->path()).mkpath(u"data/com.quilvane.Lumivarta"_s));

    // The program starts other programs only through its launcher, by name
    // through PATH (the power triggers run "systemctl", links open with
    // "xdg-open") or by a path. Its PATH is a folder of scripts that only
    // note their call, the player is such a script, and typed text never
    // holds a path: random input cannot start anything real (CI runs as
    // root).
    const QString bin = m_dir->filePath(u"bin"_s);
    QVERIFY(QDir().mkpath(bin));
    m_launches = m_dir->filePath(u"launched.log"_s);
    for (const QString &name : {u"systemctl"_s, u"xdg-open"_s, u"player"_s})
        QVERIFY(writeScript(QDir(bin).filePath(name), m_launches));
    QProcessEnvironment environment = KxTest::programEnvironment(*m_dir, zone);
    environment.insert(u"PATH"_s, bin);
    environment.insert(u"KX_LUMIVARTA_PATH"_s, QDir(bin).filePath(u"player"_s));
    environment.insert(u"LANG"_s, u"C.UTF-8"_s);
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_JP"_s, u"http://127.0.0.1:9/jp.csv"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_US"_s, u"http://127.0.0.1:9/us.ics"_s);
    environment.insert(u"QT_LOGGING_RULES"_s, KxTest::windowStateRules() + u";kx.control.menu.debug=true"_s);
    // The sanitizers' report of a crash names functions through a
    // symbolizer, which the PATH above no longer finds.
    QString symbolizer = QStandardPaths::findExecutable(u"llvm-symbolizer"_s);
    if (symbolizer.isEmpty())
        symbolizer = QStandardPaths::findExecutable(u"addr2line"_s);
    if (!symbolizer.isEmpty())
        environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0:external_symbolizer_path="_s + symbolizer);
    // KX_RANDOM_PROGRAM: another build of the program, the optimised one of
    // scripts/run.sh for one.
    const QString program = qEnvironmentVariable("KX_RANDOM_PROGRAM", QStringLiteral(KX_PROGRAM));
    qInfo("program %s", qPrintable(program));
    KX_STEP(KxTest::startProgram(m_program, m_output, program,
                                 {u"-lc"_s, u"en_US"_s, m_dir->filePath(u"a.lvkep"_s), m_dir->filePath(u"b.lvkep"_s)},
                                 environment, m_dir->path(), [this](const QByteArray &line) { return m_log.take(line); }));
    for (const QString &name : {u"a.lvkep"_s, u"b.lvkep"_s}) {
        const QString window =
            KxTest::waitForWindowNamed(name + u" - "_s + Product, KxTest::ProgramWindowPatience);
        QVERIFY2(!window.isEmpty(), qPrintable(u"no window of "_s + name + u"; "_s + programEnd(m_program)));
        m_windows.append(window);
    }
    // The start window closes once the first main window shows; the second
    // window opens once the first has loaded, and the waiting screen of its
    // own load is let go by before input starts.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QStringList shown = programWindows();
                     return !isRunning(m_program) || (shown.size() == 2 && shown.contains(m_windows.first())
                                           && shown.contains(m_windows.last()));
                 },
                 KxTest::ProgramWindowPatience),
             qPrintable(u"the start window stays; "_s + programEnd(m_program)));
    QVERIFY(KxTest::settles(QRect(0, 0, 1280, 1024), 300));
    m_current = m_windows.last();
    m_geometry = KxTest::windowGeometry(m_current);
}

QStringList TestKxRandomInput::programWindows() const
{
    // Questions have no title of their own: the program's windows are found
    // by its window class.
    const std::optional<QString> found = KxTest::xdotoolAnswer(
        {u"search"_s, u"--onlyvisible"_s, u"--class"_s, u"LumivartaScheduler"_s});
    return found.value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
}

void TestKxRandomInput::checkHealth(const QString &after)
{
    QVERIFY2(isRunning(m_program), qPrintable(u"after %1: %2"_s.arg(after, programEnd(m_program))));
    // A main window that the program closed itself (another file's window
    // whose load failed) is left out from now on.
    const QStringList windows = m_windows;
    for (const QString &window : windows) {
        if (!KxTest::xdotoolAnswer({u"getwindowname"_s, window})) {
            qInfo("  main window %s has gone", qPrintable(window));
            m_windows.removeAll(window);
        }
    }
    QVERIFY2(!m_windows.isEmpty(), qPrintable(u"after %1 no main window is left"_s.arg(after)));
    for (const QString &window : QStringList(m_windows)) {
        const bool answered = m_pinger->answers(window, HangMs, m_program->processId());
        // A window closed by the last action (an answer to its question
        // about unsaved changes) may go after the check above, with the
        // ping on its way.
        if (m_pinger->lastWindowGone()) {
            qInfo("  main window %s has gone", qPrintable(window));
            m_windows.removeAll(window);
            continue;
        }
        if (answered && m_pinger->lastWaitMs() > HangMs / 4)
            qInfo("  window %s answered late: %s", qPrintable(window), qPrintable(m_pinger->lastWait()));
        QVERIFY2(answered || !isRunning(m_program),
                 qPrintable(u"after %1: window %2 did not answer for %3 s (%4)"_s.arg(after, window)
                                .arg(HangMs / 1000)
                                .arg(m_pinger->lastWait())));
        QVERIFY2(isRunning(m_program), qPrintable(u"after %1: %2"_s.arg(after, programEnd(m_program))));
    }
    const QByteArray warnings = m_output.takeQmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(u"after %1 the program printed QML warnings:\n"_s.arg(after)
                                            + QString::fromUtf8(warnings)));
}

void TestKxRandomInput::answerOthers(const QString &after)
{
    for (int round = 0; round < 20; ++round) {
        QStringList others;
        for (const QString &window : programWindows()) {
            if (!m_windows.contains(window))
                others.append(window);
        }
        if (others.isEmpty())
            return;
        // The window answered least so far: a modal question blocks the
        // window it came from (a floating window of the program), which then
        // takes no answer until the question has one.
        QString window = others.last();
        for (const QString &other : std::as_const(others)) {
            if (m_unanswered.value(other) < m_unanswered.value(window))
                window = other;
        }
        const int tries = m_unanswered.value(window);
        m_unanswered.insert(window, tries + 1);
        const QString name = KxTest::xdotoolOutput({u"getwindowname"_s, window});
        // A main window of another file (Open in New Window) is not a
        // question: it takes the run's input as the first two do.
        static const QRegularExpression mainTitle(u"(^| )- "_s + Product + u"$"_s);
        if (mainTitle.match(name).hasMatch()) {
            qInfo("  another main window \"%s\" (%s)", qPrintable(name), qPrintable(window));
            m_windows.append(window);
            continue;
        }
        // A window that three answers left open is closed as with a window
        // manager's button, and answered again if that does not close it.
        if (tries >= 3 && tries % 2 == 1) {
            qInfo("  closing \"%s\" (%s)", qPrintable(name), qPrintable(window));
            requestClose(window);
        } else {
            static const QStringList answers = {u"Return"_s, u"Escape"_s, u"Tab space"_s, u"space"_s};
            const QString answer = answers.at(int(m_answers.bounded(answers.size())));
            qInfo("  answering \"%s\" (%s) with %s", qPrintable(name), qPrintable(window), qPrintable(answer));
            KxTest::xdotoolOutput({u"windowraise"_s, window});
            send({u"windowfocus"_s, u"--sync"_s, window});
            for (const QString &key : answer.split(u' '))
                send({u"key"_s, u"--clearmodifiers"_s, key});
        }
        KX_STEP(checkHealth(after + u", answering a window"_s));
        // A window that goes takes a moment; one that stays is answered
        // again in the next round.
        static_cast<void>(QTest::qWaitFor([&] { return !programWindows().contains(window); }, 3000));
    }
}

void TestKxRandomInput::send(const QStringList &arguments)
{
    KxTest::xdotool(arguments);
}

QPoint TestKxRandomInput::pointIn(const QRect &area)
{
    return {area.x() + int(m_random.bounded(qMax(1, area.width()))),
            area.y() + int(m_random.bounded(qMax(1, area.height())))};
}

QPoint TestKxRandomInput::randomPoint()
{
    // The window's parts, each as likely as the others: the side panel,
    // the main view's header, time axis and all-day row, the month view and
    // the tool bar. The geometry is the window's own.
    const int w = m_geometry.width();
    const int h = m_geometry.height();
    const QList<QRect> parts = {QRect(0, 30, 200, h - 30),
                                QRect(200, 30, w - 400, 100),
                                QRect(200, 130, w - 400, h - 130),
                                QRect(w - 200, 30, 200, h / 2),
                                QRect(0, 0, w, 30)};
    return m_geometry.topLeft() + pointIn(parts.at(int(m_random.bounded(parts.size()))));
}

void TestKxRandomInput::front(const QString &window)
{
    send({u"windowmap"_s, window});
    send({u"windowraise"_s, window});
    send({u"windowfocus"_s, u"--sync"_s, window});
    m_current = window;
    m_geometry = KxTest::windowGeometry(window);
}

void TestKxRandomInput::act(int number)
{
    // Every choice of an action comes from m_random, so that one seed sends
    // the same actions whatever the machine's speed.
    const auto pick = [this](const QStringList &list) { return list.at(int(m_random.bounded(list.size()))); };
    const auto at = [](QPoint p) { return QStringList{u"mousemove"_s, QString::number(p.x()), QString::number(p.y())}; };
    const auto log = [&](const QString &what) {
        m_action = u"action %1 (%2)"_s.arg(number).arg(what);
        qInfo("%d: %s", number, qPrintable(what));
    };
    const quint32 kind = m_random.bounded(100u);
    if (kind < 5) {
        const QString window = m_windows.at(int(m_random.bounded(m_windows.size())));
        log(u"front window %1"_s.arg(m_windows.indexOf(window) + 1));
        front(window);
    } else if (kind < 25) {
        const QPoint p = randomPoint();
        log(u"click %1,%2"_s.arg(p.x()).arg(p.y()));
        send(at(p) << u"click"_s << u"1"_s);
    } else if (kind < 32) {
        const QPoint p = randomPoint();
        log(u"double click %1,%2"_s.arg(p.x()).arg(p.y()));
        send(at(p) << u"click"_s << u"--repeat"_s << u"2"_s << u"--delay"_s << u"80"_s << u"1"_s);
    } else if (kind < 42) {
        // A context menu opens near the pointer, as far up or left as its
        // size needs, and takes the keyboard: its item is chosen with the
        // arrow keys and Return (or it is left with Escape).
        const QPoint p = randomPoint();
        const int downs = 1 + int(m_random.bounded(8));
        const bool escape = m_random.bounded(6u) == 0;
        log(u"right click %1,%2, then %3"_s.arg(p.x()).arg(p.y()).arg(
            escape ? u"Escape"_s : u"Down x%1 and Return"_s.arg(downs)));
        send(at(p) << u"click"_s << u"3"_s);
        QTest::qWait(400);
        if (escape) {
            send({u"key"_s, u"Escape"_s});
        } else {
            send({u"key"_s, u"--repeat"_s, QString::number(downs), u"--delay"_s, u"60"_s, u"Down"_s});
            send({u"key"_s, u"Return"_s});
        }
    } else if (kind < 52) {
        const QPoint from = randomPoint();
        const QPoint to = m_geometry.topLeft()
                          + QPoint(qBound(0, from.x() - m_geometry.x() + int(m_random.bounded(400)) - 200,
                                          m_geometry.width() - 1),
                                   qBound(0, from.y() - m_geometry.y() + int(m_random.bounded(400)) - 200,
                                          m_geometry.height() - 1));
        const int holdMs = int(m_random.bounded(900));
        log(u"drag %1,%2 to %3,%4 after %5 ms"_s.arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()).arg(holdMs));
        send(at(from) << u"mousedown"_s << u"1"_s);
        QTest::qWait(holdMs);
        for (int step = 1; step <= 8; ++step)
            send(at(from + (to - from) * step / 8));
        send({u"mouseup"_s, u"1"_s});
    } else if (kind < 62) {
        // 4 and 5 turn the wheel up and down, 6 and 7 sideways.
        const QPoint p = randomPoint();
        const int button = 4 + int(m_random.bounded(4));
        const int turns = 1 + int(m_random.bounded(6));
        log(u"wheel %1 x%2 at %3,%4"_s.arg(button).arg(turns).arg(p.x()).arg(p.y()));
        send(at(p) << u"click"_s << u"--repeat"_s << QString::number(turns) << u"--delay"_s << u"30"_s
                   << QString::number(button));
    } else if (kind < 74) {
        const QString key = pick(commandKeys());
        log(u"key %1"_s.arg(key));
        send({u"key"_s, u"--clearmodifiers"_s, key});
    } else if (kind < 80) {
        const QString key = pick(plainKeys());
        log(u"key %1"_s.arg(key));
        send({u"key"_s, u"--clearmodifiers"_s, key});
    } else if (kind < 88) {
        const QString text = pick(words());
        log(u"type \"%1\""_s.arg(text));
        send({u"type"_s, u"--delay"_s, u"30"_s, text});
    } else if (kind < 96) {
        // A menu of the menu bar: an item chosen, or the pointer moved over
        // items and the menu left with Escape.
        const MenuTitle &title = menuTitles().at(int(m_random.bounded(menuTitles().size())));
        const int item = title.items.at(int(m_random.bounded(title.items.size())));
        const bool escape = m_random.bounded(4u) == 0;
        const QPoint titleAt = m_geometry.topLeft() + QPoint(title.x, 11);
        const QPoint itemAt = m_geometry.topLeft() + QPoint(title.x + 40, item);
        log(u"menu %1, %2 at %3,%4"_s.arg(QLatin1String(title.name), escape ? u"hover then Escape"_s : u"item"_s)
                .arg(itemAt.x())
                .arg(itemAt.y()));
        send(at(titleAt) << u"click"_s << u"1"_s);
        QTest::qWait(300);
        if (escape) {
            send(at(itemAt));
            QTest::qWait(200);
            send({u"key"_s, u"Escape"_s});
        } else {
            send(at(itemAt) << u"sleep"_s << u"0.3"_s << u"click"_s << u"1"_s);
        }
    } else {
        const QPoint p = randomPoint();
        log(u"move to %1,%2"_s.arg(p.x()).arg(p.y()));
        send(at(p));
    }
    // A user's pause between actions.
    QTest::qWait(int(m_random.bounded(50, 400)));
}

void TestKxRandomInput::randomInput()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);
    QFETCH(int, minutes);
    qInfo("seed %u, %d actions, %d minutes (0: no limit)", seed, actions, minutes);
    m_random.seed(seed);
    m_answers.seed(seed ^ 0x5eedu);
    KX_STEP(start());
    front(m_current);
    QElapsedTimer elapsed;
    elapsed.start();
    int number = 0;
    for (; (actions == 0 || number < actions) && (minutes == 0 || elapsed.elapsed() < minutes * 60000LL);
         ++number) {
        // A window that has gone (minimized) is brought back as from a task
        // bar.
        const QStringList shown = programWindows();
        for (const QString &window : std::as_const(m_windows)) {
            if (!shown.contains(window))
                front(window);
        }
        act(number + 1);
        KX_STEP(checkHealth(m_action));
        KX_STEP(answerOthers(m_action));
    }
    qInfo("%d actions sent in %lld s", number, elapsed.elapsed() / 1000);
    KX_STEP(saveQuitAndCheck());
}

QString TestKxRandomInput::nameOf(const QString &window) const
{
    const QString shown = u" shown as window "_s + window;
    const QStringList &lines = m_log.lines();
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).startsWith(u"kx.app.window: "_s) && lines.at(i).endsWith(shown))
            return lines.at(i).mid(15).chopped(shown.size());
    }
    return {};
}

QStringList TestKxRandomInput::openMenus() const
{
    // "opens \"&File\"" as it opens, "opened \"&File\" at x,y" once it
    // shows whole, "closed \"&File\"" once it has gone; a context menu's
    // title is empty.
    static const QRegularExpression said(u"^kx\\.control\\.menu: (opens|closed) (\"[^\"]*\")"_s);
    QStringList open;
    for (const QString &line : m_log.lines()) {
        const QRegularExpressionMatch match = said.match(line);
        if (!match.hasMatch())
            continue;
        if (match.captured(1) == u"opens"_s)
            open.append(match.captured(2));
        else
            open.removeOne(match.captured(2));
    }
    return open;
}

void TestKxRandomInput::closeWhatIsOpen(const QString &window)
{
    const QString name = nameOf(window);
    QVERIFY2(!name.isEmpty(), qPrintable(u"the program never said which file window %1 shows; it said: %2"_s.arg(
                                  window, m_log.since(0))));
    const QString says = u"kx.app.window: "_s + name + u' ';
    const QString editorOpened = says + u"entry editor opened"_s;
    const QStringList editorStates{editorOpened, says + u"entry editor closed"_s};
    const QString disabled = says + u"commands disabled"_s;
    const QStringList commandStates{disabled, says + u"commands enabled"_s};
    // The trigger property editor opens over an entry editor and takes its
    // Escape first.
    const auto propertyEditorOpen = [&] {
        const QStringList &lines = m_log.lines();
        return lines.count(u"kx.app.editor: trigger property editor opened"_s)
               > lines.count(u"kx.app.editor: trigger property editor closed"_s);
    };
    // Each round closes one thing, or waits for a question it asked (the
    // entry editor asks before it drops changes), which the next round
    // answers; an answer may keep it open, and the next round closes it
    // again.
    for (int round = 0; round < 12; ++round) {
        KX_STEP(answerOthers(u"saving"_s));
        front(window);
        const QStringList menus = openMenus();
        const bool editor = m_log.lastOf(editorStates) == editorOpened;
        const bool blocked = m_log.lastOf(commandStates) == disabled;
        if (menus.isEmpty() && !editor && !blocked)
            return;
        const qsizetype others = programWindows().size();
        const qsizetype from = m_log.size();
        QString what;
        std::function<bool()> closed;
        if (!menus.isEmpty()) {
            what = u"the menu "_s + menus.last();
            closed = [&] { return openMenus().size() < menus.size(); };
        } else if (editor && propertyEditorOpen()) {
            what = u"the trigger property editor"_s;
            closed = [&] { return !propertyEditorOpen() || m_log.lastOf(editorStates) != editorOpened; };
        } else if (editor) {
            what = u"the entry editor"_s;
            closed = [&] { return m_log.lastOf(editorStates) != editorOpened || m_log.said(disabled, from); };
        } else {
            // A question of its own or a load: no key, the window takes
            // its commands again once it has gone.
            what = u"what keeps its commands off"_s;
            closed = [&] { return m_log.lastOf(commandStates) != disabled; };
        }
        if (!menus.isEmpty() || editor) {
            qInfo("  saving: Escape for %s in %s", qPrintable(what), qPrintable(window));
            send({u"key"_s, u"--clearmodifiers"_s, u"Escape"_s});
        } else {
            qInfo("  saving: waiting for %s in %s", qPrintable(what), qPrintable(window));
        }
        // What closes says so, or a question comes up instead.
        const bool done = QTest::qWaitFor(
            [&] { return !isRunning(m_program) || programWindows().size() > others || closed(); }, 90000);
        QVERIFY2(isRunning(m_program), qPrintable(u"while saving: "_s + programEnd(m_program)));
        QVERIFY2(done, qPrintable(u"%1 stays in window %2; the program said: %3"_s.arg(what, window,
                                                                                       m_log.since(from))));
    }
    QFAIL(qPrintable(u"window %1 keeps something open; the program said: %2"_s.arg(window, m_log.since(0))));
}

void TestKxRandomInput::saveQuitAndCheck()
{
    // Each window saves what it has: menus and editors are closed first,
    // beginning with the window the last action went to, which holds any
    // menu still open. Ctrl+S is pressed once, when the window takes keys.
    QStringList windows = m_windows;
    if (windows.removeAll(m_current) > 0)
        windows.prepend(m_current);
    for (const QString &window : std::as_const(windows)) {
        KX_STEP(closeWhatIsOpen(window));
        const QString name = nameOf(window);
        QVERIFY2(QTest::qWaitFor([&] { return !isRunning(m_program) || KxTest::windowTakesKeys(m_log, name); },
                                 90000),
                 qPrintable(u"window %1 (%2) takes no keys; the program said: %3"_s.arg(window, name,
                                                                                      m_log.since(0))));
        send({u"key"_s, u"--clearmodifiers"_s, u"ctrl+s"_s});
        QString title;
        const bool saved = QTest::qWaitFor(
            [&] {
                title = KxTest::xdotoolOutput({u"getwindowname"_s, window});
                // The mark follows the name, which stands alone in the
                // title after some commands (a whole path).
                return !isRunning(m_program)
                       || (!title.isEmpty() && !title.contains(u"* - "_s) && !title.endsWith(u'*'));
            },
            180000);
        QVERIFY2(isRunning(m_program), qPrintable(u"while saving: "_s + programEnd(m_program)));
        QVERIFY2(saved, qPrintable(u"window %1 keeps unsaved changes after Ctrl+S: \"%2\"; the program said: %3"_s.arg(
                                       window, title, m_log.since(0))));
        qInfo("saved: %s", qPrintable(title));
    }
    KX_STEP(checkHealth(u"saving"_s));
    // Quit asks nothing now; a question that still comes is answered.
    front(m_windows.first());
    send({u"key"_s, u"--clearmodifiers"_s, u"ctrl+q"_s});
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     if (isRunning(m_program))
                         answerOthers(u"quitting"_s);
                     return !isRunning(m_program);
                 },
                 180000),
             "the program does not quit");
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    m_output.read();
    const QByteArray warnings = m_output.takeQmlWarnings();
    QVERIFY2(warnings.isEmpty(), ("while quitting the program printed QML warnings:\n" + warnings).constData());

    QDirIterator files(m_dir->path(), {u"*.lvkep"_s}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        KX_STEP(checkFile(files.next()));
        ++checked;
    }
    QVERIFY(checked >= 2);
    const QStringList damage = KxTest::holidayFolderDamage(m_dir->filePath(u"data/com.quilvane.Lumivarta/holidays"_s));
    QVERIFY2(damage.isEmpty(), qPrintable(damage.join(u"; "_s)));
    QFile launches(m_launches);
    if (launches.open(QIODevice::ReadOnly))
        qInfo("the program started: %s", launches.readAll().trimmed().replace('\n', "; ").constData());
}

void TestKxRandomInput::checkFile(const QString &path)
{
    const QStringList damage = KxTest::scheduleFileDamage(path);
    QVERIFY2(damage.isEmpty(), qPrintable(path + u": "_s + damage.join(u"; "_s)));
    // Opened again as the program opens it, in each of its views.
    for (const KxDefs::DateInfoTypes kind :
         {KxDefs::DIT_Date, KxDefs::DIT_Holiday, KxDefs::DIT_DayOfWeek, KxDefs::DIT_Default}) {
        KxDateInfoContainer container(kind);
        container.setScheduleUrl(path);
        container.reset();
        QVERIFY2(container.loadError().isEmpty(), qPrintable(path + u": "_s + container.loadError()));
    }
    qInfo("%s: intact, %s entries", qPrintable(QDir(m_dir->path()).relativeFilePath(path)),
          qPrintable(KxTest::sqlite3(path, u"SELECT count(*) FROM schedule_tbl"_s).trimmed()));
}

QTEST_MAIN(TestKxRandomInput)
#include "tst_kxrandominput.moc"
