/*
 * Runs the player side of the link with its server on a thread of its own, while the test's thread
 * plays the owner and, through real local sockets, the client. Requests travel from the socket to
 * the server thread and reach the owner as signals; replies come back over the same connection.
 * The waits must therefore keep the event loop turning, because a query is answered only after the
 * owner's handler has run. The start, quit and destruction tests pin the life cycle: a manager
 * finishes once, and its socket disappears with it.
 */
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <map>
#include <memory>
#include <vector>

#include "YlkIpcClient.h"
#include "YlkIpcDefs.h"
#include "YlkIpcManager.h"
#include "YlkIpcServerAsync.h"

using namespace Qt::StringLiterals;
using Yelk::YlkIpcManager;
using Yelk::YlkIpcServerAsync;

namespace {

// An upper limit, not a delay: the waits return as soon as their condition holds, so only a
// failing test takes this long.
constexpr int WaitMs = 5000;

// Failures come back as marker texts because QVERIFY returns without a value and cannot be used in
// a function that returns a string; the caller's QCOMPARE then shows the marker.
QString request(const QString &name, const QString &message)
{
    Yelk::YlkIpcClient client(name);
    QSignalSpy replies(&client, &Yelk::YlkIpcClient::recieved);
    if (!client.send(message))
        return u"<not sent>"_s;
    // qWaitFor keeps processing events. A blocking wait would hold up the owner's handlers, and
    // with them the reply to a query.
    if (!QTest::qWaitFor([&replies] { return !replies.isEmpty(); }, WaitMs))
        return u"<no reply>"_s;
    return replies.first().first().toString();
}

// Connects and leaves without sending a request, so it tests only whether something listens under
// the name.
bool accepts(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    return socket.waitForConnected(200);
}

// The server comes up on another thread, so a single try could be too early; this repeats the
// attempt until one succeeds or time runs out.
bool waitUntilServing(const QString &name)
{
    return QTest::qWaitFor([&name] { return accepts(name); }, WaitMs);
}

// The scheduler's player probe: connect to the main player's socket, send
// nothing, and take whichever of `connected` or `errorOccurred` comes first.
enum class Probe { Alive, NotAlive, NoAnswer };

Probe probePlayer()
{
    const QString name = QLatin1String(Yelk::SERVER_NAME_PREFIX) + YlkIpcManager::CONFIG_ID_MAIN;
    QLocalSocket socket;
    Probe result = Probe::NoAnswer;
    // Both handlers are attached before connecting, because a local socket may report its outcome
    // while connectToServer is still running.
    QObject::connect(&socket, &QLocalSocket::connected, [&result] { result = Probe::Alive; });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, [&result] { result = Probe::NotAlive; });
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (!QTest::qWaitFor([&result] { return result != Probe::NoAnswer; }, WaitMs))
        return Probe::NoAnswer;
    return result;
}

// Ends a manager the way its owner must, and lets the thread object go.
bool finish(YlkIpcManager &manager)
{
    // The spy has to exist before quit(), which emits the signal directly when nothing is running.
    QSignalSpy finished(&manager, &YlkIpcManager::finished);
    manager.quit();
    // Looks at the count first: waiting after the signal has already come would wait for a second
    // one.
    if (!(finished.size() == 1 || finished.wait(WaitMs)))
        return false;
    QTest::qWait(20);
    // After the pause the count must still be one, so a repeated signal fails here too.
    return finished.size() == 1;
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class TestYlkIpcManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void serverNameFollowsId_data();
    void serverNameFollowsId();
    void playerProbeSeesTheServer();
    void requestsThroughManager_data();
    void requestsThroughManager();
    void quitEndsOnce();
    void quitBeforeStart();
    void failedStartThenQuit();
    void destroyedWhileServing();

    void wrapperRelaysOnOwnerThread();

private:
    // Holds the socket files of all tests. It belongs to the test object and so outlives the
    // servers, which are local to the test functions.
    QTemporaryDir m_dir;
};

void TestYlkIpcManager::initTestCase()
{
    // The manager listens on a bare name, which Qt places in the temporary
    // folder: point that at our own folder so a real player (or another test
    // run) never shares the name.
    QVERIFY(m_dir.isValid());
    // On Unix Qt takes the temporary folder from this variable, so it must be set before the first
    // manager starts. The comparison that follows stops the run if the setting had no effect.
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    QCOMPARE(QDir::cleanPath(QDir::tempPath()), QDir::cleanPath(m_dir.path()));
}

void TestYlkIpcManager::serverNameFollowsId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("replyId");

    // An empty id falls back to the main player's id, both in the socket name and in the replies.
    QTest::newRow("main") << QString() << u"YlkServer_WID000000001"_s << u"WID000000001"_s;
    QTest::newRow("other") << u"WID000000007"_s << u"YlkServer_WID000000007"_s << u"WID000000007"_s;
}

void TestYlkIpcManager::serverNameFollowsId()
{
    QFETCH(QString, id);
    QFETCH(QString, serverName);
    QFETCH(QString, replyId);

    YlkIpcManager manager(id);
    manager.startServer();
    QVERIFY(waitUntilServing(serverName));
    QVERIFY(QFile::exists(m_dir.filePath(serverName)));
    // The request's id "x" is not echoed; a reply names the server that gave it.
    QCOMPARE(request(serverName, u"(x)[GET_RUNNING]"_s), u"(%1)[RET_RUNNING]true"_s.arg(replyId));
    QVERIFY(finish(manager));
    // The socket file must be gone by the time the manager has finished, or the name would look
    // taken.
    QVERIFY(!QFile::exists(m_dir.filePath(serverName)));
}

void TestYlkIpcManager::playerProbeSeesTheServer()
{
    // Spells out the full name, because the probe builds it from two constants and a change to
    // either would make it look in the wrong place.
    QCOMPARE(QLatin1String(Yelk::SERVER_NAME_PREFIX) + YlkIpcManager::CONFIG_ID_MAIN,
             u"YlkServer_WID000000001"_s);
    // Also relies on the previous test having ended its main player, which used the same name.
    QCOMPARE(probePlayer(), Probe::NotAlive);

    YlkIpcManager manager;
    manager.startServer();
    QVERIFY(waitUntilServing(u"YlkServer_WID000000001"_s));
    QCOMPARE(probePlayer(), Probe::Alive);
    // The probe's silent connection costs the player nothing.
    QCOMPARE(request(u"YlkServer_WID000000001"_s, u"(1)[GET_RUNNING]"_s),
             u"(WID000000001)[RET_RUNNING]true"_s);

    QVERIFY(finish(manager));
    QCOMPARE(probePlayer(), Probe::NotAlive);
}

void TestYlkIpcManager::requestsThroughManager_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("args");

    // Fills the four columns in order. An empty signal name means that no signal may fire; empty
    // args mean that the arguments are not compared.
    auto row = [](const char *tag, const QString &message, const QString &reply, const char *signal,
                  const QVariantList &args = {}) {
        QTest::newRow(tag) << message << reply << QByteArray(signal) << args;
    };
    row("quit", u"(1)[QUIT]"_s, u"[RES_QUIT]ACT"_s, "reqQuitApp");
    // The 3 comes from the handler connected in the test function.
    row("playing status", u"(1)[GET_PLAYINGSTATUS]"_s, u"[RET_PLAYINGSTATUS]3"_s, "reqGetPlayingStatus");
    row("rect", u"(1)[SET_RECT]10,20,300,400"_s, u"[RES_RECT]ACT"_s, "reqSetRect", {QRect(10, 20, 300, 400)});
    // A rect of zero size is refused by the server, so the owner must hear nothing about it.
    row("rect rejected", u"(1)[SET_RECT]0,0,0,0"_s, u"[RES_RECT]REJ"_s, "");
    row("move", u"(1)[MOVE_TO_SCREEN]-5,6"_s, u"[RES_MOVE_TO_SCREEN]ACT"_s, "reqMoveToScreen", {QPoint(-5, 6)});
    row("window state", u"(1)[SET_WINDOWSTATE]2"_s, u"[RES_WINDOWSTATE]ACT"_s, "reqSetWindowState", {2});
    row("pinning", u"(1)[SET_WINDOWPINNING]true"_s, u"[RES_WINDOWPINNING]ACT"_s, "reqSetWindowPinning",
        {true});
    // Served, but nothing behind the manager acts on them.
    row("name order", u"(1)[SET_NAME]Lobby"_s, u"[RES_NAME]ACT"_s, "");
    row("reload", u"(1)[RELOAD]"_s, u"[RES_RELOAD]ACT"_s, "");
    // With no one to fill in a value, a query still gets a reply, carrying the default: empty
    // text, false or 0,0,0,0 in this and the following rows.
    row("name query", u"(1)[GET_NAME]"_s, u"[RET_NAME]"_s, "");
    row("datadir query", u"(1)[GET_DATADIR]"_s, u"[RET_DATADIR]"_s, "");
    row("autostart query", u"(1)[GET_AUTOSTART]"_s, u"[RET_AUTOSTART]false"_s, "");
    row("rect query", u"(1)[GET_RECT]"_s, u"[RET_RECT]0,0,0,0"_s, "");
}

void TestYlkIpcManager::requestsThroughManager()
{
    QFETCH(QString, message);
    QFETCH(QString, reply);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, args);

    // A new id for each row, M1, M2 and so on, gives each its own socket name, so a server from an
    // earlier row cannot answer.
    static int managers = 0;
    const QString id = u"M%1"_s.arg(++managers);
    const QString name = QLatin1String(Yelk::SERVER_NAME_PREFIX) + id;
    YlkIpcManager manager(id);
    connect(&manager, &YlkIpcManager::reqGetPlayingStatus, this, [](int *status) { *status = 3; });

    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spies;
    const QMetaObject &meta = YlkIpcManager::staticMetaObject;
    // Starting at methodOffset() leaves out signals inherited from base classes. `finished` is
    // left out as well, since finish() watches it at the end.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() != "finished")
            spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(&manager, method));
    }

    manager.startServer();
    QVERIFY(waitUntilServing(name));
    QCOMPARE(request(name, message), u"(%1)"_s.arg(id) + reply);

    // Orders are answered as soon as they are posted; the owner hears of them
    // through the event loop.
    QTest::qWait(20);
    for (const auto &[spyName, spy] : spies) {
        // Signals other than the expected one must stay silent, which catches an order passed on
        // under the wrong name.
        if (spyName != signal) {
            QVERIFY2(spy->isEmpty(), spyName.constData());
            continue;
        }
        QVERIFY(spy->size() == 1 || spy->wait(WaitMs));
        QCOMPARE(spy->size(), 1);
        if (!args.isEmpty())
            QCOMPARE(spy->first(), args);
    }
    QVERIFY(finish(manager));
}

void TestYlkIpcManager::quitEndsOnce()
{
    // Start and quit are both called twice: the second start must not disturb the first, and the
    // second quit must not add a second `finished`.
    const QString name = u"YlkServer_ONCE"_s;
    YlkIpcManager manager(u"ONCE"_s);
    manager.startServer();
    manager.startServer();
    QVERIFY(waitUntilServing(name));

    QSignalSpy finished(&manager, &YlkIpcManager::finished);
    manager.quit();
    manager.quit();
    QVERIFY(finished.wait(WaitMs));
    // Leaves time for a late duplicate to arrive before quit() is called once more on a manager
    // that has already finished.
    QTest::qWait(50);
    manager.quit();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!accepts(name));
}

void TestYlkIpcManager::quitBeforeStart()
{
    YlkIpcManager manager(u"EARLY"_s);
    QSignalSpy finished(&manager, &YlkIpcManager::finished);
    manager.quit();
    // Checked with no event loop in between: with nothing to stop, quit() finishes before it
    // returns.
    QCOMPARE(finished.size(), 1);

    // Once finished, the link stays down.
    manager.startServer();
    // Time for a wrongly accepted start to open its socket, without which the next check would
    // prove nothing.
    QTest::qWait(100);
    QVERIFY(!accepts(u"YlkServer_EARLY"_s));
    manager.quit();
    QCOMPARE(finished.size(), 1);
}

void TestYlkIpcManager::failedStartThenQuit()
{
    const QString name = u"YlkServer_TWICE"_s;
    YlkIpcManager player(u"TWICE"_s);
    QSignalSpy playerQuits(&player, &YlkIpcManager::reqQuitApp);
    player.startServer();
    QVERIFY(waitUntilServing(name));

    // A second player with the same id cannot take the name...
    YlkIpcManager second(u"TWICE"_s);
    QSignalSpy secondQuits(&second, &YlkIpcManager::reqQuitApp);
    second.startServer();
    // A fixed pause lets the second start run into the taken name.
    QTest::qWait(300);

    // ... so its quit finds nothing running and finishes at once.
    QSignalSpy finished(&second, &YlkIpcManager::finished);
    second.quit();
    QCOMPARE(finished.size(), 1);
    QTest::qWait(50);

    // The refused manager's quit must leave the first one's socket in place, and the order must
    // reach only the player that owns the name.
    QCOMPARE(request(name, u"(1)[QUIT]"_s), u"(TWICE)[RES_QUIT]ACT"_s);
    QVERIFY(playerQuits.size() == 1 || playerQuits.wait(WaitMs));
    QCOMPARE(secondQuits.size(), 0);
    QVERIFY(finish(player));
}

void TestYlkIpcManager::destroyedWhileServing()
{
    const QString name = u"YlkServer_GONE"_s;
    {
        // The inner scope destroys the manager without quit(), so its destructor alone has to
        // bring the server down.
        YlkIpcManager manager(u"GONE"_s);
        manager.startServer();
        QVERIFY(waitUntilServing(name));
    }
    // The server closes on its own thread once that thread has been asked to end.
    QVERIFY(QTest::qWaitFor([this, &name] { return !QFile::exists(m_dir.filePath(name)); }, WaitMs));
    QTest::qWait(50);
    QVERIFY(!accepts(name));
}

void TestYlkIpcManager::wrapperRelaysOnOwnerThread()
{
    // An absolute path is used as the socket file directly, without Qt's temporary folder in
    // front.
    const QString name = m_dir.filePath(u"wrapper"_s);
    YlkIpcServerAsync wrapper(name, u"W"_s);
    QCOMPARE(wrapper.name(), name);
    QCOMPARE(wrapper.id(), u"W"_s);
    QVERIFY(!wrapper.running());

    QThread *reloadThread = nullptr;
    QThread *queryThread = nullptr;
    // Passing `this` as the context ties the handlers to the test object's thread, so they need
    // the event loop that the waits below run.
    connect(&wrapper, &YlkIpcServerAsync::reqReload, this,
            [&reloadThread] { reloadThread = QThread::currentThread(); });
    connect(&wrapper, &YlkIpcServerAsync::reqGetName, this, [&queryThread](QString *v) {
        queryThread = QThread::currentThread();
        *v = u"Lobby"_s;
    });
    QSignalSpy data(&wrapper, &YlkIpcServerAsync::dataRecieved);
    QSignalSpy started(&wrapper, &YlkIpcServerAsync::serverStarted);
    QSignalSpy stopped(&wrapper, &YlkIpcServerAsync::serverStopped);
    QSignalSpy gone(&wrapper, &YlkIpcServerAsync::serverThreadDestroyed);

    wrapper.startServer();
    QVERIFY(started.wait(WaitMs));
    QVERIFY(wrapper.running());

    QCOMPARE(request(name, u"(1)[RELOAD]"_s), u"(W)[RES_RELOAD]ACT"_s);
    // The reply to an order may overtake the order's signal, so its arrival is awaited separately.
    // The query further down needs no such wait, as its reply contains the handler's answer.
    QVERIFY(QTest::qWaitFor([&reloadThread] { return reloadThread != nullptr; }, WaitMs));
    QCOMPARE(reloadThread, QThread::currentThread());

    // A query holds the server's thread until the owner's handler has answered.
    QCOMPARE(request(name, u"(2)[GET_NAME]"_s), u"(W)[RET_NAME]Lobby"_s);
    QCOMPARE(queryThread, QThread::currentThread());
    // Both requests must be reported, in the order sent; index 1 is the query, with its text
    // exactly as it came over the link.
    QVERIFY(QTest::qWaitFor([&data] { return data.size() == 2; }, WaitMs));
    QCOMPARE(data.at(1).first().toString(), u"(2)[GET_NAME]"_s);

    // Stopping has two steps: the server reports that it has stopped while its thread still
    // exists, and only then is the thread ended.
    wrapper.stopServer();
    QVERIFY(stopped.wait(WaitMs));
    QVERIFY(!wrapper.running());
    wrapper.stopServerThread();
    QVERIFY(gone.wait(WaitMs));

    // A wrapper runs once; a new start needs a new wrapper.
    wrapper.startServer();
    // Gives a mistaken second start time to show before the counts are checked.
    QTest::qWait(100);
    QCOMPARE(started.size(), 1);
    QVERIFY(!wrapper.running());
    QVERIFY(!accepts(name));
}

QTEST_GUILESS_MAIN(TestYlkIpcManager)
#include "tst_ylkipcmanager.moc"
