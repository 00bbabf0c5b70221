#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <memory>
#include <vector>

#include "KxSingleInstance.h"
#include "KxStaleSocket.h"

using namespace Qt::StringLiterals;

using Role = KxSingleInstance::Role;

namespace {

constexpr int WaitMs = 20000;

// A request put together byte by byte here, so that the tests do not check
// the class's framing against itself: the mark, the payload's length (big
// endian) and the payload.
QByteArray frame(const QByteArray &payload, qint64 length = -1)
{
    QByteArray header("LVKOPEN1", 8);
    header.resize(12);
    qToBigEndian(quint32(length < 0 ? payload.size() : length), header.data() + 8);
    return header + payload;
}

// A later launch on a thread of its own, as it runs in a process of its
// own: it blocks until the program answers, which the test's event loop
// serves. A launch that comes to serve itself keeps serving on its thread
// until the test ends it, and records what reaches it.
class Launch : public QThread
{
public:
    Launch(QString dataFolder, QString runtimeFolder, QList<QString> paths, int answerTimeout = WaitMs)
        : m_dataFolder(std::move(dataFolder))
        , m_runtimeFolder(std::move(runtimeFolder))
        , m_paths(std::move(paths))
        , m_answerTimeout(answerTimeout)
    {
    }
    ~Launch() override
    {
        quit();
        wait();
    }

    // Blocks the launch's start until `go` is set, so that several start
    // at once.
    void holdUntil(const std::atomic<bool> *go) { m_go = go; }
    // Set once start() has returned.
    std::atomic<bool> ended = false;
    std::atomic<Role> role = Role::Alone;

    QList<QList<QString>> received() const
    {
        const QMutexLocker locker(&m_lock);
        return m_received;
    }

protected:
    void run() override
    {
        while (m_go && !m_go->load())
            QThread::yieldCurrentThread();
        KxSingleInstance instance(m_dataFolder, m_runtimeFolder);
        QObject::connect(&instance, &KxSingleInstance::filesRequested, &instance, [this](const QList<QString> &paths) {
            const QMutexLocker locker(&m_lock);
            m_received.append(paths);
        });
        role = instance.start(m_paths, m_answerTimeout);
        ended = true;
        if (role == Role::Serving)
            exec();
    }

private:
    QString m_dataFolder;
    QString m_runtimeFolder;
    QList<QString> m_paths;
    int m_answerTimeout;
    const std::atomic<bool> *m_go = nullptr;
    mutable QMutex m_lock;
    QList<QList<QString>> m_received;
};

} // namespace

// The hand-over between launches of the program over real local sockets in
// a runtime folder of the test's own: what a later launch's files become in
// the running program, what the running program turns away, and which
// launch serves when none runs, one crashed, one quits or several start at
// once.
class TestKxSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void laterLaunchHandsItsFilesOver_data();
    void laterLaunchHandsItsFilesOver();
    void malformedRequestIsTurnedAway_data();
    void malformedRequestIsTurnedAway();
    void otherDataFolderServesOnItsOwn();
    void crashedProgramsSocketIsTakenOver();
    void quittingProgramLeavesTheLaunchToItself_data();
    void quittingProgramLeavesTheLaunchToItself();
    void silentProgramLeavesTheLaunchAlone();
    void simultaneousLaunchesGiveOneProgram();

private:
    // Waits for the launch's start() to return: its role.
    static Role roleOf(Launch &launch);
    // Starts the launch, then roleOf().
    static Role run(Launch &launch);
    // A launch of the test's data folder that does not serve: its role.
    Role launchOnce(const QList<QString> &paths) const;
    // Sends the bytes as a launch that is not the program's would, and
    // tells whether the connection was dropped without an answer.
    static bool droppedWithoutAnswer(const QString &socketPath, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    QString m_runtime;
};

void TestKxSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_data = m_dir->filePath(u"data/com.quilvane.Lumivarta"_s);
    m_runtime = m_dir->path();
}

void TestKxSingleInstance::cleanup()
{
    m_dir.reset();
}

Role TestKxSingleInstance::run(Launch &launch)
{
    launch.start();
    return roleOf(launch);
}

Role TestKxSingleInstance::roleOf(Launch &launch)
{
    if (!QTest::qWaitFor([&] { return launch.ended.load(); }, WaitMs * 2))
        qWarning("the launch did not end");
    return launch.role;
}

Role TestKxSingleInstance::launchOnce(const QList<QString> &paths) const
{
    Launch launch(m_data, m_runtime, paths);
    return run(launch);
}

bool TestKxSingleInstance::droppedWithoutAnswer(const QString &socketPath, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(WaitMs))
        return false;
    socket.write(bytes);
    QByteArray answer;
    const bool dropped = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return socket.state() == QLocalSocket::UnconnectedState;
        },
        WaitMs);
    return dropped && answer.isEmpty();
}

void TestKxSingleInstance::laterLaunchHandsItsFilesOver_data()
{
    QTest::addColumn<QList<QString>>("paths");
    QTest::addColumn<QList<QString>>("received");

    QTest::newRow("two files, in order") << QList<QString>{u"/b/b.lvkep"_s, u"/a/a.lvkep"_s}
                                         << QList<QString>{u"/b/b.lvkep"_s, u"/a/a.lvkep"_s};
    QTest::newRow("no file") << QList<QString>{} << QList<QString>{};
    QTest::newRow("any character a path may hold")
        << QList<QString>{u"/予定/週 1\n'\"$(x).lvkep"_s} << QList<QString>{u"/予定/週 1\n'\"$(x).lvkep"_s};
    // The launch makes its paths absolute before; what is not never
    // reaches the program (a path never holds a NUL, nor more than 4096
    // bytes).
    QTest::newRow("what names no file is left out")
        << QList<QString>{u"relative.lvkep"_s, QString(), u"/a\0b"_s, u"/"_s + QString(4096, u'x'), u"/c.lvkep"_s}
        << QList<QString>{u"/c.lvkep"_s};
}

void TestKxSingleInstance::laterLaunchHandsItsFilesOver()
{
    QFETCH(QList<QString>, paths);
    QFETCH(QList<QString>, received);
    KxSingleInstance program(m_data, m_runtime);
    QCOMPARE(program.start({u"/first.lvkep"_s}), Role::Serving);
    QVERIFY(program.isServing());
    QVERIFY(QFile::exists(program.socketPath()));
    QSignalSpy requests(&program, &KxSingleInstance::filesRequested);

    QCOMPARE(launchOnce(paths), Role::HandedOver);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).value<QList<QString>>(), received);
}

void TestKxSingleInstance::malformedRequestIsTurnedAway_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");

    QTest::newRow("another protocol") << QByteArray("GET / HTTP/1.1\r\n\r\n") << u"not a launch request"_s;
    QTest::newRow("another version of the mark") << frame("/a\0"_ba).replace(7, 1, "2") << u"not a launch request"_s;
    // Turned away at its header, without waiting for the payload.
    QTest::newRow("announced over the bound") << frame({}, 1024 * 1024 + 1) << u"more than"_s;
    QTest::newRow("bytes after the request") << frame("/a\0"_ba) + 'x' << u"bytes after the request"_s;
    QTest::newRow("a path without its end") << frame("/a\0/b"_ba) << u"without its end"_s;
    QTest::newRow("an empty path") << frame("/a\0\0"_ba) << u"empty, relative"_s;
    QTest::newRow("a relative path") << frame("a.lvkep\0"_ba) << u"empty, relative"_s;
    QTest::newRow("a path longer than any") << frame("/" + QByteArray(4096, 'x') + '\0') << u"too long"_s;
    QTest::newRow("not UTF-8") << frame("/a\xff\xfe.lvkep\0"_ba) << u"not UTF-8"_s;
    QByteArray many;
    for (int i = 0; i < 1001; ++i)
        many += "/a\0"_ba;
    QTest::newRow("more paths than windows") << frame(many) << u"more than 1000 paths"_s;
}

void TestKxSingleInstance::malformedRequestIsTurnedAway()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    KxSingleInstance program(m_data, m_runtime);
    QCOMPARE(program.start({}), Role::Serving);
    QSignalSpy requests(&program, &KxSingleInstance::filesRequested);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"turned a launch away: .*"_s + QRegularExpression::escape(why)));
    QVERIFY(droppedWithoutAnswer(program.socketPath(), bytes));
    QCOMPARE(requests.size(), 0);

    // The program goes on serving.
    QCOMPARE(launchOnce({u"/a.lvkep"_s}), Role::HandedOver);
    QCOMPARE(requests.size(), 1);
}

void TestKxSingleInstance::otherDataFolderServesOnItsOwn()
{
    const QString other = m_dir->filePath(u"other/com.quilvane.Lumivarta"_s);
    KxSingleInstance program(m_data, m_runtime);
    QCOMPARE(program.start({}), Role::Serving);
    QSignalSpy requests(&program, &KxSingleInstance::filesRequested);

    Launch otherProgram(other, m_runtime, {u"/other.lvkep"_s});
    QCOMPARE(run(otherProgram), Role::Serving);
    QVERIFY(KxSingleInstance::socketPath(other, m_runtime) != program.socketPath());

    // Each program's later launches reach that program only.
    QCOMPARE(launchOnce({u"/a.lvkep"_s}), Role::HandedOver);
    Launch otherLater(other, m_runtime, {u"/b.lvkep"_s});
    QCOMPARE(run(otherLater), Role::HandedOver);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).value<QList<QString>>(), QList<QString>{u"/a.lvkep"_s});
    QCOMPARE(otherProgram.received(), QList<QList<QString>>{{u"/b.lvkep"_s}});
}

void TestKxSingleInstance::crashedProgramsSocketIsTakenOver()
{
    const QString path = KxSingleInstance::socketPath(m_data, m_runtime);
    QVERIFY(KxTest::makeStaleSocket(path));

    KxSingleInstance program(m_data, m_runtime);
    QCOMPARE(program.start({}), Role::Serving);
    QSignalSpy requests(&program, &KxSingleInstance::filesRequested);
    QCOMPARE(launchOnce({u"/a.lvkep"_s}), Role::HandedOver);
    QCOMPARE(requests.size(), 1);
}

void TestKxSingleInstance::quittingProgramLeavesTheLaunchToItself_data()
{
    QTest::addColumn<bool>("connected");
    // A program that closed its socket before the launch came, and one
    // that turns the launch away once it has connected and closes then.
    QTest::newRow("socket closed before") << false;
    QTest::newRow("closed while the launch waits") << true;
}

void TestKxSingleInstance::quittingProgramLeavesTheLaunchToItself()
{
    QFETCH(bool, connected);
    KxSingleInstance program(m_data, m_runtime);
    QCOMPARE(program.start({}), Role::Serving);
    QSignalSpy requests(&program, &KxSingleInstance::filesRequested);
    if (!connected)
        program.close();

    Launch launch(m_data, m_runtime, {u"/a.lvkep"_s});
    launch.start();
    if (connected) {
        // The program takes the connection, and begins to quit before it
        // returns to its event loop, where it would answer.
        auto *server = program.findChild<QLocalServer *>();
        QVERIFY(server);
        // (The program takes the connection within the wait, so none is
        // left pending after it.)
        server->waitForNewConnection(WaitMs);
        QVERIFY(server->findChild<QLocalSocket *>());
        program.close();
    }
    QCOMPARE(roleOf(launch), Role::Serving);
    QCOMPARE(requests.size(), 0);
    QVERIFY(!program.isServing());

    // The launch is the program now.
    QCOMPARE(launchOnce({u"/b.lvkep"_s}), Role::HandedOver);
    QCOMPARE(launch.received(), QList<QList<QString>>{{u"/b.lvkep"_s}});
}

void TestKxSingleInstance::silentProgramLeavesTheLaunchAlone()
{
    // A program that takes the connection and never answers: the launch
    // runs on its own and leaves the socket to that program.
    QLocalServer hung;
    QVERIFY(hung.listen(KxSingleInstance::socketPath(m_data, m_runtime)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not answer"_s));
    Launch launch(m_data, m_runtime, {u"/a.lvkep"_s}, 1000);
    QCOMPARE(run(launch), Role::Alone);
    QTRY_VERIFY_WITH_TIMEOUT(hung.hasPendingConnections(), WaitMs);
    delete hung.nextPendingConnection();
    QLocalSocket again;
    again.connectToServer(hung.fullServerName());
    QVERIFY(again.waitForConnected(WaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(hung.hasPendingConnections(), WaitMs);
}

void TestKxSingleInstance::simultaneousLaunchesGiveOneProgram()
{
    std::atomic<bool> go = false;
    std::vector<std::unique_ptr<Launch>> launches;
    for (int i = 0; i < 6; ++i) {
        launches.push_back(std::make_unique<Launch>(m_data, m_runtime, QList<QString>{u"/%1.lvkep"_s.arg(i)}));
        launches.back()->holdUntil(&go);
        launches.back()->start();
    }
    go = true;
    QVERIFY(QTest::qWaitFor(
        [&] {
            int ended = 0;
            for (const auto &launch : launches)
                ended += launch->ended ? 1 : 0;
            return ended == int(launches.size());
        },
        WaitMs * 2));

    Launch *serving = nullptr;
    QList<QString> handedOver;
    for (int i = 0; i < int(launches.size()); ++i) {
        if (launches[i]->role == Role::Serving) {
            QVERIFY2(!serving, "two launches serve");
            serving = launches[i].get();
        } else {
            QCOMPARE(launches[i]->role.load(), Role::HandedOver);
            handedOver.append(u"/%1.lvkep"_s.arg(i));
        }
    }
    QVERIFY(serving);
    QList<QString> received;
    for (const QList<QString> &paths : serving->received())
        received += paths;
    std::sort(received.begin(), received.end());
    QCOMPARE(received, handedOver);
}

QTEST_GUILESS_MAIN(TestKxSingleInstance)
#include "tst_kxsingleinstance.moc"
