#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include "KxTestSupport.h"
#include "KxXdotool.h"

using namespace Qt::StringLiterals;

namespace {

using KxTest::childEnvironment;
using KxTest::xdotoolOutput;

// The visible top-level window with exactly this name; names are compared
// here, since xdotool's patterns do not match every non-ASCII title.
QString windowNamed(const QString &name)
{
    const QStringList windows =
        xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s}).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &window : windows) {
        if (xdotoolOutput({u"getwindowname"_s, window}) == name)
            return window;
    }
    return {};
}

// A stored entry of the date slots as the checks compare it.
struct Stored
{
    QString date;
    int type = 0;
    double start = 0;
    double end = 0;
    // Name, data folder and programs.
    QString rest;
};

// The schedule file's date entries, timed entries first, each kind by start.
QList<Stored> dateEntries(const QString &path)
{
    QList<Stored> entries;
    const QStringList lines = KxTest::sqlite3Lines(
        path, u"SELECT date, type, start_time, end_time, quote(name) || quote(url) || quote(extra) FROM schedule_tbl "
              "WHERE date_type = 1 "
              "ORDER BY type, start_time"_s);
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

} // namespace

// Runs one step of a user's day and ends the day at the step that failed.
#define KX_STEP(call)                                                                                        \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

// The program as its user meets it: the real executable on a virtual
// display, a home and data folder of the test's own, driven only by X input
// (keys of the window's commands), every step's effect read back from the
// saved file with the sqlite3 tool.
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
    // Presses `keys` in the main window and waits until its title says
    // `marked` (unsaved changes) or not.
    void press(const QString &keys, bool marked);
    void screenshot(const QString &name);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
    QString m_title;
    QString m_markedTitle;
    QString m_window;
};

void TestKxEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"."_s}).isEmpty());
}

void TestKxEndToEnd::cleanup()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->terminate();
        if (!m_program->waitForFinished(10000))
            m_program->kill();
        m_program->waitForFinished(10000);
    }
    m_program.reset();
    m_dir.reset();
}

void TestKxEndToEnd::start(const QStringList &arguments)
{
    QProcessEnvironment environment = childEnvironment();
    environment.insert(u"HOME"_s, m_dir->path());
    environment.insert(u"XDG_DATA_HOME"_s, m_dir->filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, m_dir->filePath(u"config"_s));
    environment.insert(u"XDG_CACHE_HOME"_s, m_dir->filePath(u"cache"_s));
    environment.insert(u"TMPDIR"_s, m_dir->path());
    environment.insert(u"LANG"_s, u"en_US.UTF-8"_s);
    environment.insert(u"LC_ALL"_s, u"en_US.UTF-8"_s);
    // Holiday downloads and the player go nowhere outside the test.
    environment.insert(u"KX_HOLIDAY_SOURCE_JP"_s, u"http://127.0.0.1:9/holidays.csv"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_US"_s, u"http://127.0.0.1:9/holidays.ics"_s);
    environment.insert(u"KX_LUMIVARTA_PATH"_s, m_dir->filePath(u"no-player"_s));
    environment.insert(u"KX_MANUAL_URL"_s, u"http://127.0.0.1:9/%1/%2"_s);
    // A program ended from outside leaves Qt's objects behind on purpose;
    // the tests of the classes check for leaks.
    environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(environment);
    m_program->setWorkingDirectory(m_dir->path());
    m_program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program->setStandardOutputFile(QProcess::nullDevice());
    m_program->start(QStringLiteral(KX_PROGRAM), arguments);
    QVERIFY(m_program->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!(m_window = windowNamed(m_title)).isEmpty(), 60000);
}

void TestKxEndToEnd::quit()
{
    xdotoolOutput({u"windowfocus"_s, u"--sync"_s, m_window, u"key"_s, u"--clearmodifiers"_s, u"ctrl+q"_s});
    QVERIFY(m_program->waitForFinished(30000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
}

void TestKxEndToEnd::press(const QString &keys, bool marked)
{
    const QString expected = marked ? m_markedTitle : m_title;
    const QString before = xdotoolOutput({u"getwindowname"_s, m_window});
    xdotoolOutput({u"windowfocus"_s, u"--sync"_s, m_window, u"key"_s, u"--clearmodifiers"_s, keys});
    // A new entry opens the entry editor; while it has the keyboard, and
    // for the moment it takes to close after Escape, its text field keeps
    // most command keys for itself. A command key whose effect the title
    // shows is pressed again once if the first press went there.
    if (before != expected
        && !QTest::qWaitFor([&] { return xdotoolOutput({u"getwindowname"_s, m_window}) == expected; }, 10000)
        && xdotoolOutput({u"getwindowname"_s, m_window}) == before)
        xdotoolOutput({u"windowfocus"_s, u"--sync"_s, m_window, u"key"_s, u"--clearmodifiers"_s, keys});
    QTRY_COMPARE_WITH_TIMEOUT(xdotoolOutput({u"getwindowname"_s, m_window}), expected, 20000);
}

void TestKxEndToEnd::screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    QVERIFY(shot.save(QDir(folder).filePath(name + u".png"_s)));
}

void TestKxEndToEnd::aDayWithTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("markedTitle");

    QTest::newRow("en_US") << QStringList{} << u"Default Schedule - Lumivarta Scheduler"_s
                           << u"Default Schedule* - Lumivarta Scheduler"_s;
    QTest::newRow("ja_JP") << QStringList{u"-lc"_s, u"ja_JP"_s} << u"既定のスケジュール - Lumivartaスケジューラ"_s
                           << u"既定のスケジュール* - Lumivartaスケジューラ"_s;
}

void TestKxEndToEnd::aDayWithTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QFETCH(QString, markedTitle);
    m_title = title;
    m_markedTitle = markedTitle;

    // A new entry takes the hour from the clock; the last hour of the day
    // has no room for a second one behind the first.
    if (QTime::currentTime() > QTime(22, 30))
        QSKIP("new entries take their hour from the clock; run before 22:30");
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString file = m_dir->filePath(u"data/com.quilvane.Lumivarta/schedule.lvkep"_s);

    // First start: the default schedule, made in the data folder.
    KX_STEP(start(arguments));
    QVERIFY(QFile::exists(file));
    QCOMPARE(KxTest::sqlite3(file, u"SELECT count(*) FROM schedule_tbl"_s).trimmed(), u"0"_s);

    // A timed entry of today, saved; Escape closes the entry editor the new
    // entry opened, and the entry stays.
    KX_STEP(press(u"ctrl+n"_s, true));
    KX_STEP(press(u"Escape"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    QList<Stored> entries = dateEntries(file);
    QCOMPARE(entries.size(), 1);
    const Stored timed = entries.at(0);
    QCOMPARE(timed.date, today);
    QCOMPARE(timed.type, 1);
    QVERIFY2(timed.start < timed.end, qPrintable(u"%1-%2"_s.arg(timed.start).arg(timed.end)));

    // A trigger; undo takes it away, back to what is saved, and redo brings
    // it back. The save keeps exactly that.
    KX_STEP(press(u"ctrl+g"_s, true));
    KX_STEP(press(u"Escape"_s, true));
    KX_STEP(press(u"ctrl+z"_s, false));
    KX_STEP(press(u"ctrl+shift+z"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    entries = dateEntries(file);
    QCOMPARE(entries.size(), 2);
    QVERIFY(sameEntry(entries.at(0), timed));
    const Stored trigger = entries.at(1);
    QCOMPARE(trigger.date, today);
    QCOMPARE(trigger.type, 2);
    QCOMPARE(trigger.start, trigger.end);
    KX_STEP(screenshot(u"endtoend-%1"_s.arg(QString::fromLatin1(QTest::currentDataTag()))));

    KX_STEP(quit());
    QCOMPARE(KxTest::sqlite3(file, u"PRAGMA integrity_check"_s).trimmed(), u"ok"_s);
    QCOMPARE(dateEntries(file).size(), 2);

    // Second start on the same file: what was saved is back, so a new entry
    // finds its hour behind the first one and a save keeps both as they
    // were.
    KX_STEP(start(arguments));
    KX_STEP(press(u"ctrl+n"_s, true));
    KX_STEP(press(u"Escape"_s, true));
    KX_STEP(press(u"ctrl+s"_s, false));
    entries = dateEntries(file);
    QCOMPARE(entries.size(), 3);
    QVERIFY(sameEntry(entries.at(2), trigger));
    const qsizetype kept = sameEntry(entries.at(0), timed) ? 0 : 1;
    QVERIFY2(sameEntry(entries.at(kept), timed), qPrintable(describe(entries) + u" / "_s + describe({timed})));
    const Stored added = entries.at(1 - kept);
    QCOMPARE(added.type, 1);
    QVERIFY2(added.end <= timed.start || added.start >= timed.end,
             qPrintable(u"new %1-%2 overlaps %3-%4"_s.arg(added.start).arg(added.end).arg(timed.start).arg(timed.end)));
    KX_STEP(quit());
    QCOMPARE(KxTest::sqlite3(file, u"PRAGMA integrity_check"_s).trimmed(), u"ok"_s);
}

QTEST_MAIN(TestKxEndToEnd)
#include "tst_kxendtoend.moc"
