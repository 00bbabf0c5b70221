#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxQmlEngine.h"
#include "KxQuickSceneSupport.h"
#include "KxScheduleFixture.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxTriggerEditorManager.h"
#include "KxUndo.h"
#include "KxUrlHistoryModel.h"
#include "KxXInput.h"

using namespace Qt::StringLiterals;
using KxTest::clickAt;
using KxTest::drag;
using KxTest::moveTo;
using KxTest::screenPoint;
using KxTest::xdotool;

namespace {

const QDate Today(2024, 5, 15);

} // namespace

// The entry editor under the X server's own pointer and keyboard (xdotool)
// on a virtual display, hosted as the window hosts it, over a real
// controller: dragged by its frame, widened by its right edge, an end
// stepped by its button, a name typed, and closed by a press outside; each
// run of edits one undo step, and the folder it closed on first in the
// history. The undo and redo keys typed in each time box act on the
// window's undo stack. Times typed key by key into the time boxes, and into
// the check page's, become the times typed; an end typed before the start
// leaves the entry as it was and both boxes on its times; with
// KX_GALLERY_OUTPUT naming a
// folder each box is left there as typed (in Japanese when run under
// LC_ALL=ja_JP.UTF-8).
class TestEntryEditorInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void realPointerAndKeys();
    void undoKeysInTimeBoxes_data();
    void undoKeysInTimeBoxes();
    void typedTimes_data();
    void typedTimes();
    void refusedTypedTimes_data();
    void refusedTypedTimes();
    void typedTimeInCheckPage();

private:
    // A controller over a schedule file of `rows` for today, and the
    // editor's host (or another host of qml_entryeditor) alone in a window
    // at the screen's corner.
    void showHost(const QList<KxTest::ScheduleRow> &rows, const QString &host = QStringLiteral("EditorHost.qml"));
    // showHost() over `rows`, then today's entry at `row`; null when the
    // host does not show.
    KxTimeInfo *showEntry(const QList<KxTest::ScheduleRow> &rows, int row);
    // Opens the editor on `entry` and places it; its content item.
    QQuickItem *openEditor(KxTimeInfo *entry);
    // Opens the editor on `entry`; its time box named `box`.
    QQuickItem *openTimeBox(KxTimeInfo *entry, const QString &box);
    // Saves, and reads back the start and end of the entry named `name`.
    QString savedTimes(const QString &name);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<KxCalendarManager> m_manager;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_root;
    QObject *m_editor = nullptr;
    std::unique_ptr<QTranslator> m_translator;
};

namespace {

// Clicks the hour field of `box`, types `hour` into it, Tab, and types
// `minute` into the minute field, key by key as a user does.
bool typeTime(QQuickItem *box, const QString &hour, const QString &minute)
{
    auto *hourInput = box->findChild<QQuickItem *>(u"hourInput"_s);
    auto *minuteInput = box->findChild<QQuickItem *>(u"minuteInput"_s);
    if (!hourInput || !minuteInput || !clickAt(hourInput))
        return false;
    if (!QTest::qWaitFor([hourInput] { return hourInput->hasActiveFocus(); }))
        return false;
    if (!xdotool({u"type"_s, u"--delay"_s, u"80"_s, hour}) || !xdotool({u"key"_s, u"Tab"_s}))
        return false;
    if (!QTest::qWaitFor([minuteInput] { return minuteInput->hasActiveFocus(); }))
        return false;
    return xdotool({u"type"_s, u"--delay"_s, u"80"_s, minute});
}

QString shownTime(const QQuickItem *box)
{
    const auto text = [box](const QString &name) {
        const auto *input = box->findChild<QQuickItem *>(name);
        return input ? input->property("text").toString() : QString();
    };
    return text(u"hourInput"_s) + u':' + text(u"minuteInput"_s);
}

// The window as it stands, as "typed-time-<name>[-ja].png".
void saveShot(QQuickWindow &window, const QString &name)
{
    const QString language = QLocale().language() == QLocale::Japanese ? u"-ja"_s : QString();
    KxTest::saveShots(u"typed-time-"_s, {{name + language, window.grabWindow()}});
}

} // namespace

void TestEntryEditorInput::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb"_L1)
        QSKIP("needs an X display");
    QVERIFY2(xdotool({u"version"_s}), "xdotool is missing (scripts/deps.sh installs it)");
    if (QLocale().language() == QLocale::Japanese) {
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(u":/LumivartaKep_ja.qm"_s));
        QCoreApplication::installTranslator(m_translator.get());
    }
}

void TestEntryEditorInput::cleanup()
{
    if (m_root)
        QVERIFY(KxTest::releaseRoot(*m_window, m_root));
    m_editor = nullptr;
    m_window.reset();
    m_engine.reset();
    m_manager.reset();
    m_dir.reset();
    KxClock::setFixedDateTime({});
}

void TestEntryEditorInput::showHost(const QList<KxTest::ScheduleRow> &rows, const QString &host)
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"input.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(m_path, rows));
    m_manager = std::make_unique<KxCalendarManager>(nullptr, m_path);
    m_manager->reset();
    KxTimeModel *day = m_manager->getTimeModel(Today);
    QTRY_VERIFY(day && day->rowCount() == rows.size());

    QTest::failOnWarning(QRegularExpression(u".*"_s));
    m_engine = std::make_unique<QQmlEngine>();
    KxQmlEngine::prepare(m_engine.get());
    KxTest::publishEditorWindow(m_engine->rootContext(), m_manager.get());
    QString error;
    m_root = KxTest::createRoot(*m_engine, QStringLiteral(KX_TEST_SOURCE_DIR "/qml_entryeditor/") + host, &error);
    QVERIFY2(m_root, qPrintable(error));
    m_window = std::make_unique<QQuickWindow>();
    QVERIFY(KxTest::showForInput(*m_window, m_root.get(), QSize(800, 600)));
    m_editor = qvariant_cast<QObject *>(m_root->property("editor"));
    QVERIFY(m_editor || host != "EditorHost.qml"_L1);
}

KxTimeInfo *TestEntryEditorInput::showEntry(const QList<KxTest::ScheduleRow> &rows, int row)
{
    showHost(rows);
    if (QTest::currentTestFailed())
        return nullptr;
    return m_manager->getTimeModel(Today)->getTimeInfo(qsizetype(row));
}

QQuickItem *TestEntryEditorInput::openEditor(KxTimeInfo *entry)
{
    QMetaObject::invokeMethod(m_root.get(), "openEditor", Q_ARG(QVariant, QVariant::fromValue<QObject *>(entry)),
                              Q_ARG(QVariant, false));
    if (!QTest::qWaitFor([this] { return m_editor->property("opened").toBool(); }))
        return nullptr;
    m_editor->setProperty("x", 100);
    m_editor->setProperty("y", 80);
    return qvariant_cast<QQuickItem *>(m_editor->property("contentItem"));
}

QQuickItem *TestEntryEditorInput::openTimeBox(KxTimeInfo *entry, const QString &box)
{
    QQuickItem *content = openEditor(entry);
    return content ? content->findChild<QQuickItem *>(box) : nullptr;
}

QString TestEntryEditorInput::savedTimes(const QString &name)
{
    if (!m_manager->saveAll())
        return u"<not saved>"_s;
    return KxTest::sqlite3(m_path, u"SELECT start_time, end_time FROM schedule_tbl WHERE name = '%1'"_s.arg(name))
        .trimmed();
}

void TestEntryEditorInput::realPointerAndKeys()
{
    KxTimeInfo *entry = showEntry({{1, u"2024-05-15"_s, 1, u"late"_s, 600, 660, 1, u"/srv/late"_s}}, 0);
    QVERIFY(entry);
    QQuickItem *content = openEditor(entry);
    QVERIFY(content);
    auto *frame = content->findChild<QQuickItem *>(u"mainContentRect"_s);
    QVERIFY(frame);
    QTest::qWait(300);

    // The frame's empty top-left corner moves the editor.
    const QPoint grip = screenPoint(frame, 20, 14);
    QVERIFY(drag(grip, grip + QPoint(60, 40)));
    QTRY_COMPARE(m_editor->property("x").toInt(), 160);
    QCOMPARE(m_editor->property("y").toInt(), 120);

    // Its right edge widens it.
    const qreal width = m_editor->property("width").toReal();
    const QPoint edge = screenPoint(frame, frame->width() - 2, frame->height() / 2);
    QVERIFY(drag(edge, edge + QPoint(50, 0)));
    QTRY_COMPARE(m_editor->property("width").toReal(), width + 50);

    // Three clicks on the end box's up button step its hour (no field of
    // it had the focus yet): one undo step.
    auto *toBox = content->findChild<QQuickItem *>(u"toTimeBox"_s);
    auto *up = toBox ? toBox->findChild<QQuickItem *>(u"upperButton"_s) : nullptr;
    QVERIFY(up);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(clickAt(up));
        QTest::qWait(60);
    }
    QTRY_COMPARE(entry->toTimeToMinutes(), 14 * 60.0);
    QCOMPARE(m_manager->undoStack()->count(), 1);

    // A name typed after the one there: one more step.
    auto *name = content->findChild<QQuickItem *>(u"nameTextField"_s);
    QVERIFY(name);
    QVERIFY(clickAt(name));
    QTRY_VERIFY(name->hasActiveFocus());
    QVERIFY(xdotool({u"key"_s, u"End"_s}));
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"xyz"_s}));
    QTRY_COMPARE(entry->name(), u"latexyz"_s);
    QCOMPARE(m_manager->undoStack()->count(), 2);

    // A press outside closes it; the folder goes first in the history.
    QVERIFY(moveTo(QPoint(700, 560)));
    QVERIFY(xdotool({u"click"_s, u"1"_s}));
    QTRY_VERIFY(!m_editor->property("visible").toBool());
    QCOMPARE(m_manager->urlHistoryModel()->first().path, u"/srv/late"_s);
    QVERIFY(m_manager->saveAll());
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT name, start_time, end_time FROM schedule_tbl"_s).trimmed(),
             u"latexyz|600.0|840.0"_s);
}

void TestEntryEditorInput::undoKeysInTimeBoxes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("step");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("stored");

    // Today: "late" 10:00-11:00 (row 0) and the trigger "noon" at 12:00
    // (row 1).
    QTest::newRow("start box") << 0 << u"fromTimeBox"_s << u"Down"_s << 540.0 << 660.0 << u"540.0|660.0"_s;
    QTest::newRow("end box") << 0 << u"toTimeBox"_s << u"Up"_s << 600.0 << 720.0 << u"600.0|720.0"_s;
    QTest::newRow("trigger box") << 1 << u"triggerTimeBox"_s << u"Up"_s << 780.0 << 780.0 << u"780.0|780.0"_s;
}

// An hour stepped by its key in a box, then Ctrl+Z and Ctrl+Shift+Z typed
// in that box: the entry and the box go back and forth with the window's
// undo stack, and nothing else is undone.
void TestEntryEditorInput::undoKeysInTimeBoxes()
{
    QFETCH(int, row);
    QFETCH(QString, box);
    QFETCH(QString, step);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, stored);

    KxTimeInfo *entry = showEntry({{1, u"2024-05-15"_s, 1, u"late"_s, 600, 660, 1, u"/srv/late"_s},
                                   {2, u"2024-05-15"_s, 1, u"noon"_s, 720, 720, 2, QString(),
                                    u"{\"executableInfo\":[]}"_s}},
                                  row);
    QVERIFY(entry);
    const QString name = entry->name();
    const double before[] = {entry->fromTimeToMinutes(), entry->toTimeToMinutes()};
    QQuickItem *timeBox = openTimeBox(entry, box);
    auto *hour = timeBox ? timeBox->findChild<QQuickItem *>(u"hourInput"_s) : nullptr;
    QVERIFY(hour);
    QTRY_VERIFY(hour->isVisible());
    QTest::qWait(300);
    const auto shownHour = [hour] { return hour->property("text").toString(); };
    const QString hourBefore = shownHour();

    QVERIFY(clickAt(hour));
    QTRY_VERIFY(hour->hasActiveFocus());
    const auto entryAt = [entry](double start, double end) {
        return entry->fromTimeToMinutes() == start && entry->toTimeToMinutes() == end;
    };
    QVERIFY(xdotool({u"key"_s, step}));
    QTRY_VERIFY(entryAt(from, to));
    const QString hourAfter = shownHour();
    QVERIFY(hourAfter != hourBefore);
    QCOMPARE(m_manager->undoStack()->count(), 1);

    QVERIFY(xdotool({u"key"_s, u"ctrl+z"_s}));
    QTRY_VERIFY(entryAt(before[0], before[1]));
    QTRY_COMPARE(shownHour(), hourBefore);
    QVERIFY(hour->hasActiveFocus());

    QVERIFY(xdotool({u"key"_s, u"ctrl+shift+z"_s}));
    QTRY_VERIFY(entryAt(from, to));
    QTRY_COMPARE(shownHour(), hourAfter);
    QCOMPARE(m_manager->undoStack()->count(), 1);

    QCOMPARE(savedTimes(name), stored);
}

void TestEntryEditorInput::typedTimes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");

    // Today: "day" 9:00-16:00 (row 1) after the trigger "wake" at 8:00
    // (row 0). A first digit that a second one can follow waits for it.
    QTest::newRow("end box") << 1 << u"toTimeBox"_s << u"18"_s << u"30"_s << u"18:30"_s << u"540.0|1110.0"_s;
    QTest::newRow("start box") << 1 << u"fromTimeBox"_s << u"10"_s << u"55"_s << u"10:55"_s << u"655.0|960.0"_s;
    QTest::newRow("trigger box") << 0 << u"triggerTimeBox"_s << u"18"_s << u"30"_s << u"18:30"_s
                                 << u"1110.0|1110.0"_s;
}

// A time typed key by key into a box of the editor: the entry takes the
// time typed, as one undo step, and keeps it in the file.
void TestEntryEditorInput::typedTimes()
{
    QFETCH(int, row);
    QFETCH(QString, box);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    KxTimeInfo *entry = showEntry({{1, u"2024-05-15"_s, 1, u"wake"_s, 480, 480, 2, QString(),
                                    u"{\"executableInfo\":[]}"_s},
                                   {2, u"2024-05-15"_s, 1, u"day"_s, 540, 960, 1, u"/srv/day"_s}},
                                  row);
    QVERIFY(entry);
    const QString name = entry->name();
    const double before[] = {entry->fromTimeToMinutes(), entry->toTimeToMinutes()};
    QQuickItem *timeBox = openTimeBox(entry, box);
    QVERIFY(timeBox);
    QTRY_VERIFY(timeBox->isVisible());
    QTest::qWait(300);

    QVERIFY(typeTime(timeBox, hour, minute));
    QTRY_COMPARE(shownTime(timeBox), shown);
    const auto minutes = [](const QString &time) {
        return time.section(u':', 0, 0).toDouble() * 60 + time.section(u':', 1).toDouble();
    };
    if (box == "fromTimeBox"_L1)
        QTRY_COMPARE(entry->fromTimeToMinutes(), minutes(shown));
    else
        QTRY_COMPARE(entry->toTimeToMinutes(), minutes(shown));
    QCOMPARE(m_manager->undoStack()->count(), 1);
    saveShot(*m_window, box);
    const double after[] = {entry->fromTimeToMinutes(), entry->toTimeToMinutes()};
    m_manager->undoStack()->undo();
    QTRY_COMPARE(entry->fromTimeToMinutes(), before[0]);
    QCOMPARE(entry->toTimeToMinutes(), before[1]);
    m_manager->undoStack()->redo();
    QTRY_COMPARE(entry->fromTimeToMinutes(), after[0]);
    QCOMPARE(entry->toTimeToMinutes(), after[1]);

    QCOMPARE(savedTimes(name), stored);
}

void TestEntryEditorInput::refusedTypedTimes_data()
{
    QTest::addColumn<QStringList>("keys");

    // Into the end box's hour of "day" 10:30-11:00: digits as typed, or a
    // key by its name.
    QTest::newRow("0 then 9") << QStringList{u"0"_s, u"9"_s};
    QTest::newRow("1 then Tab") << QStringList{u"1"_s, u"Tab"_s};
}

// An end hour typed key by key that falls before the start: the entry keeps
// its times, in the file too, no undo step is made, and both boxes show the
// entry's times again, not the hour typed.
void TestEntryEditorInput::refusedTypedTimes()
{
    QFETCH(QStringList, keys);

    KxTimeInfo *entry = showEntry({{1, u"2024-05-15"_s, 1, u"day"_s, 630, 660, 1, u"/srv/day"_s}}, 0);
    QVERIFY(entry);
    QQuickItem *content = openEditor(entry);
    QVERIFY(content);
    auto *fromBox = content->findChild<QQuickItem *>(u"fromTimeBox"_s);
    auto *toBox = content->findChild<QQuickItem *>(u"toTimeBox"_s);
    auto *hour = toBox ? toBox->findChild<QQuickItem *>(u"hourInput"_s) : nullptr;
    QVERIFY(fromBox && hour);
    QTRY_VERIFY(hour->isVisible());
    QTest::qWait(300);

    QVERIFY(clickAt(hour));
    QTRY_VERIFY(hour->hasActiveFocus());
    // Each digit changes the field's text as it arrives; Tab takes the focus
    // on to the minute field.
    QSignalSpy textChanges(hour, SIGNAL(textChanged()));
    auto *minute = toBox->findChild<QQuickItem *>(u"minuteInput"_s);
    QVERIFY(minute);
    qsizetype digits = 0;
    for (const QString &key : keys) {
        if (key.size() == 1) {
            QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"80"_s, key}));
            QTRY_VERIFY(textChanges.size() > digits);
            digits = textChanges.size();
        } else {
            QVERIFY(xdotool({u"key"_s, key}));
            QTRY_VERIFY(minute->hasActiveFocus());
        }
    }
    QCOMPARE(shownTime(toBox), u"11:00"_s);
    QCOMPARE(shownTime(fromBox), u"10:30"_s);
    QCOMPARE(entry->fromTimeToMinutes(), 630.0);
    QCOMPARE(entry->toTimeToMinutes(), 660.0);
    QCOMPARE(m_manager->undoStack()->count(), 0);

    QCOMPARE(savedTimes(u"day"_s), u"630.0|660.0"_s);
}

// The same keys in the check page's box: the check looks at the time typed.
void TestEntryEditorInput::typedTimeInCheckPage()
{
    showHost({{1, u"2024-05-15"_s, 1, u"day"_s, 540, 960, 1, u"/srv/day"_s}}, u"CheckerHost.qml"_s);
    if (QTest::currentTestFailed())
        return;
    auto *checker = qvariant_cast<QQuickItem *>(m_root->property("checker"));
    auto *timeBox = checker ? checker->findChild<QQuickItem *>(u"timeSelector"_s) : nullptr;
    QVERIFY(timeBox);
    QTest::qWait(300);

    QVERIFY(typeTime(timeBox, u"18"_s, u"30"_s));
    QTRY_COMPARE(shownTime(timeBox), u"18:30"_s);
    QVariant checked;
    QVERIFY(QMetaObject::invokeMethod(checker, "getDateTime", Q_RETURN_ARG(QVariant, checked)));
    QCOMPARE(checked.toDateTime().time(), QTime(18, 30));
    saveShot(*m_window, u"checker"_s);
}

QTEST_MAIN(TestEntryEditorInput)
#include "tst_entryeditorinput.moc"
