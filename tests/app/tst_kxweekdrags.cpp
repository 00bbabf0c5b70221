#include <QDir>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KxProgramDisplay.h"
#include "KxProgramOutput.h"
#include "KxScheduleFixture.h"
#include "KxTestSupport.h"
#include "KxProgramRun.h"
#include "KxXcbPing.h"
#include "KxXdotool.h"

using namespace Qt::StringLiterals;

namespace {

const QString Product = u"Lumivarta Scheduler"_s;
// How long a window may take to answer the window manager's ping after the
// input: a frozen window never answers.
constexpr int AnswerMs = 20000;
// How often each recipe is given, and the pause before each time.
constexpr int Rounds = 5;
constexpr int PauseMs = 1500;

// Where the recipes were found: a main window of 1600 x 1000 at the
// display's corner. The week's columns run from the time labels to the
// month view, whose width does not change with the window's.
constexpr int FoundWidth = 1600;
constexpr int ColumnsRightMargin = 1280 - KxTest::ColumnsRight;

// One pointer step of a recipe in the window where it was found, or a pause.
struct Step
{
    enum Kind { Move, Press, Release, WheelLeft, Pause } kind;
    QPoint at;
    double seconds = 0;
};
using Recipe = QList<Step>;

// A drag as a user makes it: a press, moves 40 ms apart along the line, and
// the release 50 ms after the last move.
Recipe drag(QPoint from, QPoint to, int moves)
{
    Recipe steps{{Step::Move, from}, {Step::Press, {}}};
    for (int i = 1; i <= moves; ++i)
        steps += {{Step::Pause, {}, 0.04}, {Step::Move, from + (to - from) * i / moves}};
    steps += {{Step::Pause, {}, 0.05}, {Step::Release, {}}};
    return steps;
}

Recipe pause(double seconds)
{
    return {{Step::Pause, {}, seconds}};
}

} // namespace

Q_DECLARE_METATYPE(Recipe)

// Quick sideways drags and a horizontal wheel step over the week view of the
// real program, with two windows on fresh schedules, through the X server's
// own pointer at a user's pace, on a display of the size where they were
// found. A press on a day column focuses its date, which brings the week
// back to its start; done while the press still held the list, the drag that
// followed jumped back, and its end left the list stepping between two
// columns inside one frame without end: the window never answered again and
// every unsaved edit was lost. Afterwards the window must answer the window
// manager's ping and save on its next Ctrl+S.
class TestKxWeekDrags : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recipes_data();
    void recipes();

private:
    void start();
    bool running() const;
    // The recipe as one xdotool call, so that its pace does not depend on
    // the test's own, its points moved to the same places of this window's
    // week.
    QStringList xdotoolArguments(const Recipe &recipe) const;
    void saveAnEntry();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
    KxTest::ProgramOutput m_output;
    std::unique_ptr<KxTest::Pinger> m_pinger;
    QString m_window;
    QRect m_geometry;
};

void TestKxWeekDrags::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_pinger = std::make_unique<KxTest::Pinger>();
    QVERIFY(m_pinger->isValid());
}

void TestKxWeekDrags::cleanup()
{
    KxTest::saveScreenOfFailure(u"weekdrags"_s);
    KxTest::endProgram(m_program);
    m_pinger.reset();
    m_dir.reset();
    const QByteArray warnings = m_output.takeQmlWarnings();
    QVERIFY2(warnings.isEmpty(), ("the program printed QML warnings:\n" + warnings).constData());
}

void TestKxWeekDrags::recipes_data()
{
    QTest::addColumn<Recipe>("recipe");

    QTest::newRow("drags") << drag({642, 792}, {408, 990}, 4) + pause(0.28) + drag({415, 280}, {290, 451}, 2)
                                  + pause(0.17) + drag({1072, 787}, {1200, 990}, 5) + pause(0.2)
                                  + drag({418, 567}, {479, 654}, 6);

    // A step of the horizontal wheel over the grid, the drag a moment
    // after it, each round with a longer moment.
    Recipe wheel;
    for (const double moment : {0.05, 0.10, 0.15}) {
        wheel += Recipe{{Step::Move, {1079, 880}}, {Step::WheelLeft, {}}, {Step::Pause, {}, moment},
                        {Step::Move, {1285, 326}}, {Step::Press, {}}, {Step::Pause, {}, 0.04},
                        {Step::Move, {1264, 316}}, {Step::Pause, {}, 0.04}, {Step::Move, {1243, 306}},
                        {Step::Pause, {}, 0.05}, {Step::Release, {}}, {Step::Pause, {}, 1.5}};
    }
    QTest::newRow("wheel and drag") << wheel;
}

void TestKxWeekDrags::recipes()
{
    QFETCH(Recipe, recipe);
    KX_STEP(start());

    // The user looks at the window a moment before acting, and a picture of
    // it is taken then (kept where KX_GALLERY_OUTPUT says), and does the same
    // again a few times. The fault needed a press to land just as the list
    // ended the flick of the drag before, which on today's main came in
    // about one recipe of three.
    for (int round = 1; round <= Rounds; ++round) {
        QTest::qWait(PauseMs);
        QVERIFY(KxTest::saveScreen(u"weekdrags-%1-%2"_s.arg(QString::fromLatin1(QTest::currentDataTag())).arg(round)));
        static_cast<void>(KxTest::screenArea(m_geometry));
        QVERIFY(KxTest::xdotool(xdotoolArguments(recipe)));
        QVERIFY2(m_pinger->answers(m_window, AnswerMs, m_program->processId()),
                 qPrintable(u"the window did not answer for %1 s after round %2 (%3)"_s.arg(AnswerMs / 1000)
                                .arg(round)
                                .arg(m_pinger->lastWait())));
    }
    KX_STEP(saveAnEntry());
}

QStringList TestKxWeekDrags::xdotoolArguments(const Recipe &recipe) const
{
    const int right = m_geometry.width() - ColumnsRightMargin;
    const double scale = double(right - KxTest::ColumnsLeft) / (FoundWidth - ColumnsRightMargin - KxTest::ColumnsLeft);
    QStringList arguments;
    for (const Step &step : recipe) {
        switch (step.kind) {
        case Step::Move: {
            const int x = KxTest::ColumnsLeft + qRound((step.at.x() - KxTest::ColumnsLeft) * scale);
            arguments << u"mousemove"_s << QString::number(m_geometry.x() + x)
                      << QString::number(m_geometry.y() + step.at.y());
            break;
        }
        case Step::Press:
            arguments << u"mousedown"_s << u"1"_s;
            break;
        case Step::Release:
            arguments << u"mouseup"_s << u"1"_s;
            break;
        case Step::WheelLeft:
            arguments << u"click"_s << u"6"_s;
            break;
        case Step::Pause:
            arguments << u"sleep"_s << QString::number(step.seconds);
            break;
        }
    }
    return arguments;
}

void TestKxWeekDrags::start()
{
    int offsetMinutes = 0;
    const QString zone = KxTest::zoneAtTenInTheMorning(&offsetMinutes);
    for (const QString &name : {u"a.lvkep"_s, u"b.lvkep"_s})
        QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(name), {}));
    QVERIFY(QDir(m_dir->path()).mkpath(u"data/com.quilvane.Lumivarta"_s));
    QProcessEnvironment environment = KxTest::programEnvironment(*m_dir, zone);
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    KX_STEP(KxTest::startProgram(m_program, m_output, QStringLiteral(KX_PROGRAM),
                                 {u"-lc"_s, u"en_US"_s, m_dir->filePath(u"a.lvkep"_s), m_dir->filePath(u"b.lvkep"_s)},
                                 environment, m_dir->path()));
    // The second window opens over the first, once the first has loaded:
    // the input goes to it.
    QString first;
    for (const QString &name : {u"a.lvkep"_s, u"b.lvkep"_s}) {
        m_window = KxTest::waitForWindowNamed(name + u" - "_s + Product, KxTest::ProgramWindowPatience);
        QVERIFY2(!m_window.isEmpty(), qPrintable(u"no window of "_s + name));
        if (first.isEmpty())
            first = m_window;
    }
    // The start window has gone and the second window's waiting screen has
    // been let go once only the two main windows show and the window rests.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QStringList shown = KxTest::xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--class"_s,
                                                                      u"LumivartaScheduler"_s})
                                                   .split(u'\n', Qt::SkipEmptyParts);
                     return !running() || (shown.size() == 2 && shown.contains(first) && shown.contains(m_window));
                 },
                 KxTest::ProgramWindowPatience),
             "the start window stays");
    QVERIFY(running());
    m_geometry = KxTest::windowGeometry(m_window);
    QVERIFY(KxTest::settles(m_geometry, 300));
}

bool TestKxWeekDrags::running() const
{
    return KxTest::isRunning(m_program);
}

void TestKxWeekDrags::saveAnEntry()
{
    // A new entry marks the window's title as changed; then the save writes
    // it and the mark goes.
    const QString saved = u"b.lvkep - "_s + Product;
    const QString marked = u"b.lvkep* - "_s + Product;
    QVERIFY(KxTest::xdotool({u"key"_s, u"ctrl+n"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(KxTest::xdotoolOutput({u"getwindowname"_s, m_window}) == marked, 60000);
    QVERIFY(KxTest::xdotool({u"key"_s, u"ctrl+s"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(KxTest::xdotoolOutput({u"getwindowname"_s, m_window}) == saved, 60000);
    QCOMPARE(KxTest::sqlite3(m_dir->filePath(u"b.lvkep"_s), u"SELECT count(*) FROM schedule_tbl"_s).trimmed(),
             u"1"_s);
    QVERIFY(running());
}

QTEST_MAIN(TestKxWeekDrags)
#include "tst_kxweekdrags.moc"
