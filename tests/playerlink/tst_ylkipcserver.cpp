/*
 * Drives a server directly over local sockets, with server and peers sharing the test's thread and
 * its event loop. Ordinary exchanges go through the real client and check both the reply and the
 * signals; a raw peer sends exact bytes where framing matters. Across the tests, one whole frame
 * runs one command, yields one reply and ends the connection, while broken or unfinished frames
 * run nothing. The rest covers who may hold a socket name and what a start, stop and restart leave
 * behind. Each server gets its own socket path in a temporary folder, so the tests stay
 * independent.
 */
#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "KxStaleSocket.h"
#include "YlkIpcClient.h"
#include "YlkIpcFrame.h"
#include "YlkIpcServer.h"
#include "YlkTestPeer.h"

using namespace Qt::StringLiterals;
using Yelk::YlkIpcServer;

namespace {

// Only a limit for failing tests; a wait ends once its condition holds.
constexpr int WaitMs = 5000;

// Every signal the server declares, recorded by name.
class SignalLog
{
public:
    // Build this after the server has started: signals emitted earlier are not seen, and the tests
    // count on serverStarted being absent from the log.
    explicit SignalLog(YlkIpcServer *server)
    {
        const QMetaObject &meta = YlkIpcServer::staticMetaObject;
        // Methods from methodOffset() on belong to the server class itself, so signals inherited
        // from base classes are not recorded.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                m_spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(server, method));
        }
    }

    // Emissions since the last call, keyed by signal name.
    std::map<QByteArray, QList<QVariantList>> take()
    {
        // Only signals that fired get an entry, so the size of the map is the number of different
        // signals, and an empty map means silence.
        std::map<QByteArray, QList<QVariantList>> result;
        for (auto &[name, spy] : m_spies) {
            // as_const keeps the loop from detaching the spy's list, which would copy it for no
            // gain.
            for (const QVariantList &args : std::as_const(*spy))
                result[name].append(args);
            // Clearing makes each call report only what is new.
            spy->clear();
        }
        return result;
    }

private:
    // Spies are held by pointer because they cannot be moved when the vector grows.
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
};

// The client and the server depend on the same event loop here, so the wait must process events: a
// blocking one would keep the server from ever seeing the request. Failures are returned as marker
// texts, which then show up in the caller's comparison.
QString request(const QString &name, const QString &message)
{
    Yelk::YlkIpcClient client(name);
    QSignalSpy replies(&client, &Yelk::YlkIpcClient::recieved);
    if (!client.send(message))
        return u"<not sent>"_s;
    if (!QTest::qWaitFor([&replies] { return !replies.isEmpty(); }, WaitMs))
        return u"<no reply>"_s;
    return replies.first().first().toString();
}

QByteArray requestFrame()
{
    // The text ends in characters of three UTF-8 bytes each, so that some cuts in the split tests
    // fall inside a character.
    return YlkTestPeer::frame(u"(7)[SET_NAME]Lobby ロビー"_s);
}

} // namespace

class TestYlkIpcServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void exchangesEveryCommand_data();
    void exchangesEveryCommand();
    void queriesWithoutHandler_data();
    void queriesWithoutHandler();
    void replyBytesArePinned_data();
    void replyBytesArePinned();

    void splitFrameRunsOnce_data();
    void splitFrameRunsOnce();
    void malformedFrameDropsConnection_data();
    void malformedFrameDropsConnection();
    void truncatedFrameRunsNothing();
    void unfinishedRequestDoesNotBlockOthers_data();
    void unfinishedRequestDoesNotBlockOthers();

    void liveServerKeepsItsName();
    void staleSocketIsReplaced();
    void socketIsPrivateToUser();
    void startNeedsAName();
    void restartServesOneReplyPerConnection();

private:
    QString nextName();
    void startOrFail(YlkIpcServer &server, const QString &name);

    QTemporaryDir m_dir;
    int m_names = 0;
};

void TestYlkIpcServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The counter lives in the test object, which serves all rows and tests, so no path is handed out
// twice: s1, s2 and so on. A socket left by one test cannot get in the way of the next.
QString TestYlkIpcServer::nextName()
{
    return m_dir.filePath(u"s%1"_s.arg(++m_names));
}

// Must return void, because QVERIFY leaves the function with a plain return. A failure is
// recorded, but control goes back to the calling test.
void TestYlkIpcServer::startOrFail(YlkIpcServer &server, const QString &name)
{
    // Connected before the start, since the signal may come from within startServer() when the
    // name is free. The check below therefore looks at the count before it waits.
    QSignalSpy started(&server, &YlkIpcServer::serverStarted);
    QVERIFY(server.startServer(name));
    QVERIFY(started.size() == 1 || started.wait(WaitMs));
    QVERIFY(server.running());
}

void TestYlkIpcServer::exchangesEveryCommand_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("args");

    // The expected reply leaves out the id, which the test adds. Empty args mean "not compared",
    // as for the queries, whose argument is a pointer.
    auto row = [](const char *tag, const QString &message, const QString &reply, const char *signal,
                  const QVariantList &args = {}) {
        QTest::newRow(tag) << message << reply << QByteArray(signal) << args;
    };
    // Queries: the handlers below answer them.
    row("get running", u"(7)[GET_RUNNING]"_s, u"[RET_RUNNING]true"_s, "");
    row("get autostart", u"(7)[GET_AUTOSTART]"_s, u"[RET_AUTOSTART]true"_s, "reqGetAutoStart");
    row("get datadir", u"(7)[GET_DATADIR]"_s, u"[RET_DATADIR]/srv/content (1)"_s, "reqGetDataDir");
    row("get name", u"(7)[GET_NAME]"_s, u"[RET_NAME]ロビー"_s, "reqGetName");
    row("get playing status", u"(7)[GET_PLAYINGSTATUS]"_s, u"[RET_PLAYINGSTATUS]2"_s, "reqGetPlayingStatus");
    row("get rect", u"(7)[GET_RECT]"_s, u"[RET_RECT]1,2,3,4"_s, "reqGetRect");
    // The command has a name of its own, but the server does not serve it and replies as it does
    // to unknown text.
    row("get window state", u"(7)[GET_WINDOWSTATE]"_s, u"[UNDEFINED]REJ"_s, "");
    row("get window pinning", u"(7)[GET_WINDOWPINNING]"_s, u"[UNDEFINED]REJ"_s, "");
    // Orders.
    row("move", u"(7)[MOVE_TO_SCREEN]5,6"_s, u"[RES_MOVE_TO_SCREEN]ACT"_s, "reqMoveToScreen", {QPoint(5, 6)});
    // Unreadable text becomes QPoint(), which is (0, 0), and this command accepts that point.
    // SET_POS below does not.
    row("move unreadable", u"(7)[MOVE_TO_SCREEN]"_s, u"[RES_MOVE_TO_SCREEN]ACT"_s, "reqMoveToScreen", {QPoint()});
    row("start", u"(7)[START]"_s, u"[RES_START]ACT"_s, "reqStart");
    row("stop", u"(7)[STOP]"_s, u"[RES_STOP]ACT"_s, "reqStop");
    row("pause", u"(7)[PAUSE]"_s, u"[RES_PAUSE]ACT"_s, "reqPause");
    row("quit", u"(7)[QUIT]"_s, u"[RES_QUIT]ACT"_s, "reqQuit");
    row("reload", u"(7)[RELOAD]"_s, u"[RES_RELOAD]ACT"_s, "reqReload");
    row("autostart on", u"(7)[SET_AUTOSTART]TRUE"_s, u"[RES_AUTOSTART]ACT"_s, "reqSetAutoStart", {true});
    // Any text that does not read as true switches the setting off; it is not refused.
    row("autostart other", u"(7)[SET_AUTOSTART]yes"_s, u"[RES_AUTOSTART]ACT"_s, "reqSetAutoStart", {false});
    row("datadir", u"(7)[SET_DATADIR]/srv/a (b) [c]"_s, u"[RES_DATADIR]ACT"_s, "reqSetDataDir",
        {u"/srv/a (b) [c]"_s});
    row("name", u"(7)[SET_NAME]Lobby"_s, u"[RES_NAME]ACT"_s, "reqSetName", {u"Lobby"_s});
    row("pos", u"(7)[SET_POS]0,1"_s, u"[RES_POS]ACT"_s, "reqSetPos", {QPoint(0, 1)});
    // The origin and unreadable text both read as (0, 0), so SET_POS refuses the two alike. One
    // step away, "0,1", is accepted.
    row("pos origin", u"(7)[SET_POS]0,0"_s, u"[RES_POS]REJ"_s, "");
    row("pos unreadable", u"(7)[SET_POS]abc"_s, u"[RES_POS]REJ"_s, "");
    // A rect of one by one at the origin is accepted; only the zero-sized one that follows counts
    // as empty.
    row("rect", u"(7)[SET_RECT]0,0,1,1"_s, u"[RES_RECT]ACT"_s, "reqSetRect", {QRect(0, 0, 1, 1)});
    row("rect empty", u"(7)[SET_RECT]0,0,0,0"_s, u"[RES_RECT]REJ"_s, "");
    // The right edge would be 2147483647 + 5 - 1 = 2147483651, so the codec gives back a null rect
    // and the server refuses it as it does an empty one.
    row("rect overflowing", u"(7)[SET_RECT]2147483647,0,5,5"_s, u"[RES_RECT]REJ"_s, "");
    // A size of zero is valid, while a negative side is refused. Unreadable text reads as (-1,
    // -1), so it can be told from zero.
    row("size", u"(7)[SET_SIZE]0,0"_s, u"[RES_SIZE]ACT"_s, "reqSetSize", {QSize(0, 0)});
    row("size negative", u"(7)[SET_SIZE]-1,5"_s, u"[RES_SIZE]REJ"_s, "");
    // The number is read as unsigned and handed on as an int, so 4294967295, all 32 bits set,
    // arrives as -1. The text "-1" is no unsigned number and is refused below.
    row("window state", u"(7)[SET_WINDOWSTATE]4294967295"_s, u"[RES_WINDOWSTATE]ACT"_s, "reqSetWindowState",
        {-1});
    row("window state 4", u"(7)[SET_WINDOWSTATE]4"_s, u"[RES_WINDOWSTATE]ACT"_s, "reqSetWindowState", {4});
    row("window state negative", u"(7)[SET_WINDOWSTATE]-1"_s, u"[RES_WINDOWSTATE]REJ"_s, "");
    row("window state word", u"(7)[SET_WINDOWSTATE]x"_s, u"[RES_WINDOWSTATE]REJ"_s, "");
    row("pinning", u"(7)[SET_WINDOWPINNING]1"_s, u"[RES_WINDOWPINNING]ACT"_s, "reqSetWindowPinning", {true});
    // Not commands.
    row("small letters", u"(7)[get_name]"_s, u"[UNDEFINED]REJ"_s, "");
    // Text without brackets has no command, so it gets the same refusal as an unknown one. It is
    // still a well-formed frame and therefore does get a reply.
    row("no command", u"just text"_s, u"[UNDEFINED]REJ"_s, "");
    row("empty message", u""_s, u"[UNDEFINED]REJ"_s, "");
}

void TestYlkIpcServer::exchangesEveryCommand()
{
    QFETCH(QString, message);
    QFETCH(QString, reply);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, args);

    YlkIpcServer server(QString(), u"SRV-1"_s);
    // Handlers answer through the pointer they are given. They run during the emission, so the
    // value is there when the server builds its reply.
    connect(&server, &YlkIpcServer::reqGetAutoStart, this, [](bool *v) { *v = true; });
    connect(&server, &YlkIpcServer::reqGetDataDir, this, [](QString *v) { *v = u"/srv/content (1)"_s; });
    connect(&server, &YlkIpcServer::reqGetName, this, [](QString *v) { *v = u"ロビー"_s; });
    connect(&server, &YlkIpcServer::reqGetPlayingStatus, this, [](int *v) { *v = 2; });
    connect(&server, &YlkIpcServer::reqGetRect, this, [](QRect *v) { *v = QRect(1, 2, 3, 4); });
    const QString name = nextName();
    startOrFail(server, name);
    // Created after the start so that serverStarted does not count among the emissions.
    SignalLog log(&server);

    // The reply carries the server's id, whatever the request's was.
    QCOMPARE(request(name, message), u"(SRV-1)"_s + reply);

    auto emitted = log.take();
    // The raw text must be reported once even for refused messages. The entry is then erased,
    // leaving only the signals that the command itself caused.
    QCOMPARE(emitted["dataRecieved"], QList<QVariantList>{{message}});
    emitted.erase("dataRecieved");
    if (signal.isEmpty()) {
        // The message may be evaluated even when the check passes, so begin() must not be read on
        // an empty map.
        QVERIFY2(emitted.empty(), emitted.empty() ? "" : emitted.begin()->first.constData());
        return;
    }
    // Exactly one kind of signal, fired exactly once: an order that also set off a second signal
    // would fail here.
    QCOMPARE(emitted.size(), size_t(1));
    QCOMPARE(emitted.begin()->first, signal);
    QCOMPARE(emitted.begin()->second.size(), 1);
    if (!args.isEmpty())
        QCOMPARE(emitted.begin()->second.first(), args);
}

// With no handler connected the value keeps its default, so the peer receives a normal reply and
// not a refusal. An unset rect is written as 0,0,0,0.
void TestYlkIpcServer::queriesWithoutHandler_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reply");

    QTest::newRow("name") << u"(1)[GET_NAME]"_s << u"(S)[RET_NAME]"_s;
    QTest::newRow("datadir") << u"(1)[GET_DATADIR]"_s << u"(S)[RET_DATADIR]"_s;
    QTest::newRow("rect") << u"(1)[GET_RECT]"_s << u"(S)[RET_RECT]0,0,0,0"_s;
    QTest::newRow("autostart") << u"(1)[GET_AUTOSTART]"_s << u"(S)[RET_AUTOSTART]false"_s;
    QTest::newRow("status") << u"(1)[GET_PLAYINGSTATUS]"_s << u"(S)[RET_PLAYINGSTATUS]0"_s;
}

void TestYlkIpcServer::queriesWithoutHandler()
{
    QFETCH(QString, message);
    QFETCH(QString, reply);

    YlkIpcServer server(QString(), u"S"_s);
    const QString name = nextName();
    startOrFail(server, name);
    QCOMPARE(request(name, message), reply);
}

// Fixed reply bytes guard the format against a change made to the encoder and decoder together,
// which a round trip would not notice. In the first row the length 0x1b is 27, and 27 + 4 = 31
// gives the size 0x1f.
void TestYlkIpcServer::replyBytesArePinned_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("replyHex");

    QTest::newRow("order")
        << YlkTestPeer::frame(u"(7)[SET_NAME]Lobby"_s)
        << QByteArray("000000000000001f" "0000001b"
                      "28574944303030303030303031295b5245535f4e414d455d414354");
    QTest::newRow("query")
        << YlkTestPeer::frame(u"(x)[GET_RECT]"_s)
        << QByteArray("0000000000000023" "0000001f"
                      "28574944303030303030303031295b5245545f524543545d312c322c332c34");
    // A null text is a frame too: it parses as nothing and is refused.
    QTest::newRow("null request")
        << YlkTestPeer::header(4, 0xffffffffu)
        << QByteArray("0000000000000020" "0000001c"
                      "28574944303030303030303031295b554e444546494e45445d52454a");
}

void TestYlkIpcServer::replyBytesArePinned()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, replyHex);

    YlkIpcServer server(QString(), u"WID000000001"_s);
    connect(&server, &YlkIpcServer::reqGetRect, this, [](QRect *v) { *v = QRect(1, 2, 3, 4); });
    const QString name = nextName();
    startOrFail(server, name);

    // A raw peer is used so that neither the request nor the reply passes through the client's own
    // framing.
    YlkTestPeer::Peer peer;
    QVERIFY(peer.connectTo(name));
    peer.send(request);
    // The server closes the connection after its reply, so once it is closed the received bytes
    // are complete.
    QVERIFY(peer.waitForClose());
    QCOMPARE(peer.received.toHex(), replyHex);
}

// The 12 header bytes and 28 bytes of text make 40, which gives 39 rows with one cut each and one
// row that sends single bytes. Both pieces of a cut are non-empty, because the loop runs from 1 to
// size - 1.
void TestYlkIpcServer::splitFrameRunsOnce_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");

    const QByteArray frame = requestFrame();
    for (int cut = 1; cut < frame.size(); ++cut)
        QTest::addRow("cut at %d", cut) << QList<QByteArray>{frame.left(cut), frame.mid(cut)};
    QList<QByteArray> bytes;
    for (char c : frame)
        bytes.append(QByteArray(1, c));
    QTest::newRow("byte by byte") << bytes;
}

// The server has to hold partial data until the frame is whole, however it is divided, and then
// run the command once.
void TestYlkIpcServer::splitFrameRunsOnce()
{
    QFETCH(QList<QByteArray>, pieces);

    YlkIpcServer server(QString(), u"S"_s);
    const QString name = nextName();
    startOrFail(server, name);
    SignalLog log(&server);

    YlkTestPeer::Peer peer;
    QVERIFY(peer.connectTo(name));
    peer.sendInPieces(pieces);
    QVERIFY(peer.waitForClose());

    QCOMPARE(YlkTestPeer::textOf(peer.received), u"(S)[RES_NAME]ACT"_s);
    auto emitted = log.take();
    // The parameter must come out intact even where a cut split one of its characters.
    QCOMPARE(emitted["reqSetName"], QList<QVariantList>{{u"Lobby ロビー"_s}});
    QCOMPARE(emitted["dataRecieved"], QList<QVariantList>{{u"(7)[SET_NAME]Lobby ロビー"_s}});
    // Nothing besides those two signals; neither lookup above added an entry, since both
    // comparisons passed on existing ones.
    QCOMPARE(emitted.size(), size_t(2));
}

void TestYlkIpcServer::malformedFrameDropsConnection_data()
{
    using YlkTestPeer::header;
    QTest::addColumn<QList<QByteArray>>("pieces");

    const qint64 cap = Yelk::YlkIpcFrame::MaxFrameSize;
    // The length is the size minus 4, so the fields agree and the frame fails on the bound alone.
    QTest::newRow("oversized size field") << QList<QByteArray>{header(cap + 1, quint32(cap - 3))};
    // The size field arrives as 3 bytes and then 5. It can be judged only when all eight are
    // there, and the connection must then go without any payload having been sent.
    QTest::newRow("oversized, sent slowly")
        << QList<QByteArray>{YlkTestPeer::bigEndian(quint64(1) << 40, 8).left(3),
                             YlkTestPeer::bigEndian(quint64(1) << 40, 8).mid(3)};
    QTest::newRow("negative size field") << QList<QByteArray>{header(-12, 5) + "hello"};
    // Size 9 calls for a length of 5. Seven bytes are both claimed and sent, so it is the
    // disagreement that counts, not missing data.
    QTest::newRow("length disagrees with size") << QList<QByteArray>{header(9, 7) + "(1)[STA"};
    // The byte 0xc3 opens a two-byte character, and "(" cannot be its second byte.
    QTest::newRow("not utf-8") << QList<QByteArray>{YlkTestPeer::frame(QByteArray("(1)[SET_NAME]\xc3("))};

    // Fixed pseudo-random bytes, so a failure can be replayed.
    QByteArray garbage;
    quint32 state = 12345;
    for (int i = 0; i < 256; ++i) {
        // Unsigned arithmetic wraps in a defined way, so the sequence is the same on every
        // platform.
        state = state * 1103515245u + 12345u;
        // Takes the top eight bits, as the low bits of such a generator repeat after short
        // periods.
        garbage.append(char(state >> 24));
    }
    QTest::newRow("garbage") << QList<QByteArray>{garbage};
    QTest::newRow("http request") << QList<QByteArray>{QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n")};
}

void TestYlkIpcServer::malformedFrameDropsConnection()
{
    QFETCH(QList<QByteArray>, pieces);

    YlkIpcServer server(QString(), u"S"_s);
    const QString name = nextName();
    startOrFail(server, name);
    SignalLog log(&server);

    YlkTestPeer::Peer peer;
    QVERIFY(peer.connectTo(name));
    // Must be set up before the bytes are sent. Qt Test also fails the test if this message never
    // appears, so the warning's exact text is part of the check.
    QTest::ignoreMessage(QtWarningMsg, "Player link: dropped a connection that sent a malformed frame");
    peer.sendInPieces(pieces);
    QVERIFY(peer.waitForClose());
    QCOMPARE(peer.received, QByteArray());
    // Not even dataRecieved may fire, since no text was ever decoded.
    QVERIFY(log.take().empty());

    // The server keeps serving.
    QCOMPARE(request(name, u"(1)[GET_RUNNING]"_s), u"(S)[RET_RUNNING]true"_s);
}

void TestYlkIpcServer::truncatedFrameRunsNothing()
{
    YlkIpcServer server(QString(), u"S"_s);
    const QString name = nextName();
    startOrFail(server, name);
    SignalLog log(&server);

    // The size field promises more than ever comes: the command must not run
    // on what did arrive, however complete the text looks.
    const QByteArray frame = YlkTestPeer::frame(u"(1)[SET_NAME]Lobby-and-more"_s);
    YlkTestPeer::Peer peer;
    QVERIFY(peer.connectTo(name));
    // Sends 30 of 39 bytes: 12 of header, 13 up to the parameter and the 5 of "Lobby". What
    // arrives looks like a full SET_NAME command, and only the size field tells otherwise.
    peer.sendInPieces({frame.left(frame.indexOf("Lobby") + 5)});
    peer.socket.disconnectFromServer();
    // Runs the event loop so that the server takes in the bytes and the disconnect before the log
    // is read.
    QTest::qWait(50);
    QVERIFY(log.take().empty());

    QCOMPARE(request(name, u"(1)[GET_RUNNING]"_s), u"(S)[RET_RUNNING]true"_s);
}

void TestYlkIpcServer::unfinishedRequestDoesNotBlockOthers_data()
{
    QTest::addColumn<QByteArray>("sent");

    // The player probe connects and sends nothing.
    QTest::newRow("silent peer") << QByteArray();
    // Ten bytes cover the whole size field but only two of the four length bytes.
    QTest::newRow("half a frame") << requestFrame().left(10);
}

void TestYlkIpcServer::unfinishedRequestDoesNotBlockOthers()
{
    QFETCH(QByteArray, sent);

    YlkIpcServer server(QString(), u"S"_s);
    // Must be long enough for the second client to be answered while the first is still connected,
    // and well below WaitMs, so that the wait for the stalled peer to be closed can succeed.
    server.setRequestTimeout(400);
    const QString name = nextName();
    startOrFail(server, name);
    SignalLog log(&server);

    YlkTestPeer::Peer stalled;
    QVERIFY(stalled.connectTo(name));
    if (!sent.isEmpty())
        stalled.send(sent);

    // Another client is answered while the first one still holds its connection.
    QCOMPARE(request(name, u"(2)[GET_RUNNING]"_s), u"(S)[RET_RUNNING]true"_s);
    // Proves that the answer above came while the stalled connection was open, not after the
    // timeout had cleared it away.
    QVERIFY(!stalled.closed);

    // The unfinished request is given up: no reply, nothing runs.
    QVERIFY(stalled.waitForClose());
    QCOMPARE(stalled.received, QByteArray());
    auto emitted = log.take();
    // The only text reported is the second client's; the stalled bytes must leave no trace in the
    // signals.
    QCOMPARE(emitted["dataRecieved"], QList<QVariantList>{{u"(2)[GET_RUNNING]"_s}});
    QCOMPARE(emitted.size(), size_t(1));
}

void TestYlkIpcServer::liveServerKeepsItsName()
{
    const QString name = nextName();
    YlkIpcServer first(QString(), u"FIRST"_s);
    startOrFail(first, name);

    YlkIpcServer second(QString(), u"SECOND"_s);
    QSignalSpy started(&second, &YlkIpcServer::serverStarted);
    QSignalSpy failed(&second, &YlkIpcServer::serverStartingFailed);
    // True means only that the attempt was begun. Whether the name could be taken is reported by a
    // signal, possibly later.
    QVERIFY(second.startServer(name));
    QVERIFY(failed.size() == 1 || failed.wait(WaitMs));
    QCOMPARE(started.size(), 0);
    QVERIFY(!second.running());
    QVERIFY(!second.isListening());

    // The running player is still the one that answers under its name.
    QVERIFY(QFile::exists(name));
    // The id in the reply shows who answered: the failed start must neither remove the socket file
    // nor put its own server behind it.
    QCOMPARE(request(name, u"(1)[GET_RUNNING]"_s), u"(FIRST)[RET_RUNNING]true"_s);
}

void TestYlkIpcServer::staleSocketIsReplaced()
{
    const QString name = nextName();
    // The counterpart to the test above: a name that a live server holds is refused, while a
    // leftover socket that no server answers must not stop a new start.
    QVERIFY(KxTest::makeStaleSocket(name));

    YlkIpcServer server(QString(), u"NEW"_s);
    QSignalSpy failed(&server, &YlkIpcServer::serverStartingFailed);
    startOrFail(server, name);
    // The takeover must succeed without a failure being signalled along the way.
    QCOMPARE(failed.size(), 0);
    QCOMPARE(request(name, u"(1)[GET_RUNNING]"_s), u"(NEW)[RET_RUNNING]true"_s);
}

void TestYlkIpcServer::socketIsPrivateToUser()
{
    YlkIpcServer server(QString(), u"S"_s);
    const QString name = nextName();
    startOrFail(server, name);

    struct stat info{};
    QCOMPARE(::stat(QFile::encodeName(name).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    // The mask strips the file type bits. Mode 0700 leaves group and others without any access to
    // the socket.
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
}

// With no name given and none stored, startServer() returns false and emits neither signal, so
// callers must look at the return value and not wait for a signal.
void TestYlkIpcServer::startNeedsAName()
{
    YlkIpcServer server;
    QSignalSpy started(&server, &YlkIpcServer::serverStarted);
    QSignalSpy failed(&server, &YlkIpcServer::serverStartingFailed);
    QVERIFY(!server.startServer());
    QVERIFY(!server.startServer(QString(), u"ID"_s));
    QTest::qWait(50);
    QCOMPARE(started.size() + failed.size(), 0);
    QVERIFY(!server.isListening());
    // The id passed to a refused start must not be kept either.
    QCOMPARE(server.id(), QString());
}

void TestYlkIpcServer::restartServesOneReplyPerConnection()
{
    const QString name = nextName();
    YlkIpcServer server(name, u"ONE"_s);
    QSignalSpy data(&server, &YlkIpcServer::dataRecieved);
    QSignalSpy stopped(&server, &YlkIpcServer::serverStopped);
    QSignalSpy started(&server, &YlkIpcServer::serverStarted);

    QVERIFY(server.startServer());
    // Checked without waiting: under a free name the server is up before startServer() returns.
    QCOMPARE(started.size(), 1);
    QCOMPARE(request(name, u"(1)[GET_RUNNING]"_s), u"(ONE)[RET_RUNNING]true"_s);

    server.stopServer();
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!server.running());
    // Stopping removes the socket file, which leaves the name free for the restart below.
    QVERIFY(!QFile::exists(name));

    // An empty name keeps the stored one; a new id replaces the old.
    QVERIFY(server.startServer(QString(), u"TWO"_s));
    QCOMPARE(started.size(), 2);
    QVERIFY(server.running());
    // Drops the entry from the request made before the restart, so the count in the loop starts at
    // zero.
    data.clear();
    // Three clients in turn show that a connection left over from an earlier round adds neither a
    // reply nor a second run of the command.
    for (int i = 0; i < 3; ++i) {
        Yelk::YlkIpcClient client(name);
        QSignalSpy replies(&client, &Yelk::YlkIpcClient::recieved);
        QVERIFY(client.send(u"(1)[GET_RUNNING]"_s));
        QVERIFY(QTest::qWaitFor([&replies] { return !replies.isEmpty(); }, WaitMs));
        // Leaves time for a surplus reply to arrive before exactly one is required.
        QTest::qWait(20);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().first().toString(), u"(TWO)[RET_RUNNING]true"_s);
        QCOMPARE(data.size(), i + 1);
    }
}

QTEST_GUILESS_MAIN(TestYlkIpcServer)
#include "tst_ylkipcserver.moc"
