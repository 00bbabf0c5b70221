#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "KxScheduleFixture.h"
#include "KxXdotool.h"

using namespace Qt::StringLiterals;

namespace {

using KxTest::childEnvironment;
using KxTest::visibleWindowNames;
using KxTest::xdotoolOutput;

const QString DefaultTitle = u"Default Schedule - Lumivarta Scheduler"_s;

QString firstWindowNamed(const QString &name)
{
    return xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^%1$"_s.arg(name)}).section(u'\n', 0, 0);
}

} // namespace

// The program as a user starts it, on the display of the test: which main
// windows the command line opens, in which language, and how a start that
// cannot open any ends.
class TestKxProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowsOfTheCommandLine_data();
    void windowsOfTheCommandLine();
    void startWithoutADataFolderEndsWithAnError();
    void quietUnlessAsked();

private:
    void startProgram(const QStringList &arguments, const QProcessEnvironment &extra = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_program;
};

void TestKxProgram::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(visibleWindowNames().isEmpty());
}

void TestKxProgram::cleanup()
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

void TestKxProgram::startProgram(const QStringList &arguments, const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = childEnvironment();
    environment.insert(extra);
    environment.insert(u"XDG_DATA_HOME"_s, m_dir->filePath(u"data"_s));
    environment.insert(u"HOME"_s, m_dir->path());
    // Where the program's socket for later launches lies.
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_dir->filePath(u"runtime"_s));
    // A process ended from outside leaves Qt's objects behind on purpose;
    // the tests of the classes check for leaks.
    environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(environment);
    m_program->setWorkingDirectory(m_dir->path());
    m_program->setProcessChannelMode(extra.isEmpty() ? QProcess::ForwardedErrorChannel
                                                     : QProcess::SeparateChannels);
    m_program->setStandardOutputFile(QProcess::nullDevice());
    m_program->start(QStringLiteral(KX_PROGRAM), arguments);
    QVERIFY(m_program->waitForStarted(10000));
}

void TestKxProgram::windowsOfTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("windows");

    const QString a = u"a.lvkep - Lumivarta Scheduler"_s;
    QTest::newRow("no file: the default schedule") << QStringList{} << QStringList{DefaultTitle};
    QTest::newRow("in Japanese") << QStringList{u"-lc"_s, u"ja_JP"_s}
                                 << QStringList{u"既定のスケジュール - Lumivartaスケジューラ"_s};
    QTest::newRow("two files, two windows") << QStringList{u"a.lvkep"_s, u"sub/b.lvkep"_s}
                                            << QStringList{a, u"b.lvkep - Lumivarta Scheduler"_s};
    QTest::newRow("one file three ways, one window")
        << QStringList{u"a.lvkep"_s, u"link.lvkep"_s, u"sub/../a.lvkep"_s} << QStringList{a};
    QTest::newRow("a missing file: the default schedule") << QStringList{u"missing.lvkep"_s}
                                                          << QStringList{DefaultTitle};
}

void TestKxProgram::windowsOfTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, windows);
    QVERIFY(QDir(m_dir->path()).mkpath(u"sub"_s));
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"a.lvkep"_s), {}));
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"sub/b.lvkep"_s), {}));
    QVERIFY(QFile::link(m_dir->filePath(u"a.lvkep"_s), m_dir->filePath(u"link.lvkep"_s)));

    startProgram(arguments);
    QTRY_COMPARE_WITH_TIMEOUT(visibleWindowNames(), windows, 30000);
    // The queued requests open 500 ms apart after the splash: no window may
    // follow.
    QTest::qWait(1500);
    QCOMPARE(visibleWindowNames(), windows);
    QCOMPARE(m_program->state(), QProcess::Running);
}

void TestKxProgram::startWithoutADataFolderEndsWithAnError()
{
    // Where the data folder should be there is a file, so no schedule file
    // can be made, whoever runs the test.
    QVERIFY(QDir(m_dir->path()).mkpath(u"data"_s));
    QFile blocker(m_dir->filePath(u"data/com.quilvane.Lumivarta"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    startProgram({});
    // The message box carries the program's name as its title.
    QString box;
    // One sighting is enough: a search that meets a window as it goes fails.
    QVERIFY(QTest::qWaitFor([&] { return !(box = firstWindowNamed(u"Lumivarta Scheduler"_s)).isEmpty(); }, 30000));
    QCOMPARE(m_program->state(), QProcess::Running);
    xdotoolOutput({u"windowfocus"_s, u"--sync"_s, box, u"key"_s, u"Return"_s});
    QVERIFY(m_program->waitForFinished(20000));
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 1);
}

// A start and a quit print no debug line unless QT_LOGGING_RULES asks for
// them: what a user sees in the terminal is a warning worth reading.
void TestKxProgram::quietUnlessAsked()
{
    QProcessEnvironment extra;
    extra.insert(u"QT_LOGGING_RULES"_s, QString());
    extra.insert(u"QT_MESSAGE_PATTERN"_s, u"%{type} %{category}: %{message}"_s);
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"a.lvkep"_s), {}));
    startProgram({u"a.lvkep"_s}, extra);
    const QString title = u"a.lvkep - Lumivarta Scheduler"_s;
    QTRY_COMPARE_WITH_TIMEOUT(visibleWindowNames(), QStringList{title}, 30000);
    // Closing compares the file's holidays with the system's calendar.
    xdotoolOutput({u"windowfocus"_s, u"--sync"_s, firstWindowNamed(title), u"key"_s, u"ctrl+q"_s});
    const bool finished = m_program->waitForFinished(60000);

    const QStringList lines =
        QString::fromUtf8(m_program->readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    QStringList debugLines;
    for (const QString &line : lines) {
        if (line.startsWith(u"debug "_s))
            debugLines.append(line);
    }
    QVERIFY2(debugLines.isEmpty(), qPrintable(debugLines.join(u'\n')));
    QVERIFY(finished);
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
}

QTEST_GUILESS_MAIN(TestKxProgram)
#include "tst_kxprogram.moc"
