/*
 * Exercises YlkIpcClient over real local sockets, with client and server in the same thread. Tests
 * of queueing and targets talk to YlkIpcServer; tests of exact bytes and broken replies use
 * RawServer, which neither parses nor answers by itself. Each test takes a fresh socket name,
 * sends, and then runs the event loop until a spy or the raw server has what is expected. Without
 * that loop neither side would get to handle its socket signals.
 */
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "YlkIpcClient.h"
#include "YlkIpcServer.h"
#include "YlkTestPeer.h"

using namespace Qt::StringLiterals;
using Yelk::YlkIpcClient;
using Yelk::YlkIpcServer;

namespace {

// An upper limit in milliseconds: these waits end as soon as their condition holds. The short
// fixed qWait() calls serve the opposite purpose, giving something unwanted time to show up.
constexpr int WaitMs = 5000;

// A stand-in server of the test's own: it collects what a client writes and
// answers with whatever bytes a test hands it.
class RawServer : public QObject
{
public:
    explicit RawServer(const QString &name)
    {
        connect(&server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = server.nextPendingConnection()) {
                // Only the newest connection is kept for answering, while bytes from every
                // accepted socket are appended to received.
                connection = s;
                connect(s, &QLocalSocket::readyRead, this, [this, s] { received += s->readAll(); });
            }
        });
        // Kept as a flag because a QVERIFY in here would leave only the constructor; each test
        // checks it before going on.
        listening = server.listen(name);
    }

    // Returns once at least count bytes are in, so more may have arrived or may still follow.
    [[nodiscard]] bool waitForBytes(int count)
    {
        return QTest::qWaitFor([this, count] { return received.size() >= count; }, WaitMs);
    }

    QLocalServer server;
    // Becomes null when the socket is deleted, so a test can still check it after the connection
    // is gone.
    QPointer<QLocalSocket> connection;
    QByteArray received;
    bool listening = false;
};

} // namespace

class TestYlkIpcClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void requestBytesArePinned_data();
    void requestBytesArePinned();
    void sendNeedsATarget();
    void namedTargetLeavesDefault();
    void failedMessageGoesWithNextConnection();
    void secondSendDropsFirstReply();

    void splitReplyIsReportedOnce();
    void truncatedReplyIsAnError();
    void malformedReplyIsAnError();

private:
    // Counts up through c1, c2 and so on inside the temporary directory, so no test reaches a
    // server or socket left by another.
    QString nextName() { return m_dir.filePath(u"c%1"_s.arg(++m_names)); }

    QTemporaryDir m_dir;
    int m_names = 0;
};

void TestYlkIpcClient::initTestCase()
{
    // If this fails, Qt Test runs none of the test functions, which all need the directory for
    // their names.
    QVERIFY(m_dir.isValid());
}

// The hex is an 8-byte size, a 4-byte length and the UTF-8 text, big-endian. The size includes the
// length field: "hello" has length 5 and size 9, and the 18-byte request has length 0x12 and size
// 0x16.
void TestYlkIpcClient::requestBytesArePinned_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("hex");

    QTest::newRow("five bytes") << u"hello"_s << QByteArray("0000000000000009" "00000005" "68656c6c6f");
    // A null string is told from an empty one by the length ffffffff instead of 0; both have size
    // 4 and no text.
    QTest::newRow("null") << QString() << QByteArray("0000000000000004" "ffffffff");
    QTest::newRow("empty") << u""_s << QByteArray("0000000000000004" "00000000");
    QTest::newRow("request") << u"(7)[SET_NAME]Lobby"_s
                             << QByteArray("0000000000000016" "00000012"
                                           "2837295b5345545f4e414d455d4c6f626279");
}

void TestYlkIpcClient::requestBytesArePinned()
{
    QFETCH(QString, message);
    QFETCH(QByteArray, hex);

    const QString name = nextName();
    RawServer raw(name);
    QVERIFY(raw.listening);
    YlkIpcClient client(name);
    QVERIFY(client.send(message));
    // Two hex digits make one byte, so the 34 digits of "hello" mean 17 bytes.
    QVERIFY(raw.waitForBytes(int(hex.size() / 2)));
    // Leaves time for surplus bytes, which the comparison below would then catch.
    QTest::qWait(20);
    QCOMPARE(raw.received.toHex(), hex);
}

void TestYlkIpcClient::sendNeedsATarget()
{
    YlkIpcClient client;
    QSignalSpy states(&client, &YlkIpcClient::stateChanged);
    QSignalSpy errors(&client, &YlkIpcClient::errorOccured);
    QVERIFY(!client.send(u"(1)[GET_RUNNING]"_s));
    QVERIFY(!client.send(u"(1)[GET_RUNNING]"_s, QString()));
    QTest::qWait(20);
    // A refused send is reported by its return value alone, with neither a state change nor an
    // error signal.
    QCOMPARE(states.size() + errors.size(), 0);

    // Nothing was queued: the first connection that is made carries the first
    // message sent after it.
    const QString name = nextName();
    YlkIpcServer server(name, u"S"_s);
    QSignalSpy data(&server, &YlkIpcServer::dataRecieved);
    QVERIFY(server.startServer());
    QVERIFY(client.send(u"(2)[GET_NAME]"_s, name));
    QVERIFY(data.wait(WaitMs));
    QCOMPARE(data.first().first().toString(), u"(2)[GET_NAME]"_s);
}

void TestYlkIpcClient::namedTargetLeavesDefault()
{
    const QString defaultName = nextName();
    const QString otherName = nextName();
    YlkIpcServer other(otherName, u"OTHER"_s);
    QVERIFY(other.startServer());

    YlkIpcClient client(defaultName);
    QSignalSpy replies(&client, &YlkIpcClient::recieved);
    QVERIFY(client.send(u"(1)[GET_RUNNING]"_s, otherName));
    QVERIFY(replies.wait(WaitMs));
    // The prefix is the answering server's own name, which shows that the message went to the
    // named target.
    QCOMPARE(replies.first().first().toString(), u"(OTHER)[RET_RUNNING]true"_s);
    QCOMPARE(client.serverName(), defaultName);
    client.setServerName(otherName);
    QCOMPARE(client.serverName(), otherName);
}

void TestYlkIpcClient::failedMessageGoesWithNextConnection()
{
    const QString name = nextName();
    YlkIpcClient client(name);
    QSignalSpy errors(&client, &YlkIpcClient::errorOccured);
    QSignalSpy replies(&client, &YlkIpcClient::recieved);

    QVERIFY(client.send(u"(1)[SET_NAME]older"_s));
    // The error may already be emitted inside send(), and wait() alone would then miss it and run
    // into its timeout.
    QVERIFY(errors.size() == 1 || errors.wait(WaitMs));
    QCOMPARE(errors.first().first().value<QLocalSocket::LocalSocketError>(),
             QLocalSocket::ServerNotFoundError);

    YlkIpcServer server(name, u"S"_s);
    QSignalSpy names(&server, &YlkIpcServer::reqSetName);
    QVERIFY(server.startServer());

    // The connection of the newer send carries the older message.
    QVERIFY(client.send(u"(2)[SET_NAME]newer"_s));
    QVERIFY(replies.wait(WaitMs));
    QCOMPARE(replies.first().first().toString(), u"(S)[RES_NAME]ACT"_s);
    // One connection carries one message, so "newer" stays queued until the third send, and
    // "newest" is in turn left waiting then.
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.first().first().toString(), u"older"_s);

    // ... and the one after that carries the newer one.
    QVERIFY(client.send(u"(3)[SET_NAME]newest"_s));
    QVERIFY(replies.wait(WaitMs));
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(1).first().toString(), u"newer"_s);
}

void TestYlkIpcClient::secondSendDropsFirstReply()
{
    const QString name = nextName();
    YlkIpcServer server(name, u"S"_s);
    // The slot runs directly within the emit and fills in the answer through the pointer before
    // the server builds its reply.
    connect(&server, &YlkIpcServer::reqGetName, this, [](QString *v) { *v = u"Lobby"_s; });
    QVERIFY(server.startServer());

    YlkIpcClient client(name);
    QSignalSpy replies(&client, &YlkIpcClient::recieved);
    QVERIFY(client.send(u"(1)[GET_RUNNING]"_s));
    // The event loop has not run since the first send in this test, so that request is replaced
    // before its reply could be handled.
    QVERIFY(client.send(u"(2)[GET_NAME]"_s));
    QVERIFY(replies.wait(WaitMs));
    // A late reply to the first request would arrive in this time and raise the count to 2.
    QTest::qWait(50);
    QCOMPARE(replies.size(), 1);
    QCOMPARE(replies.first().first().toString(), u"(S)[RET_NAME]Lobby"_s);
}

void TestYlkIpcClient::splitReplyIsReportedOnce()
{
    const QString name = nextName();
    RawServer raw(name);
    QVERIFY(raw.listening);
    YlkIpcClient client(name);
    QSignalSpy replies(&client, &YlkIpcClient::recieved);
    QSignalSpy errors(&client, &YlkIpcClient::errorOccured);
    QVERIFY(client.send(u"(1)[GET_NAME]"_s));
    // Once bytes have arrived, raw.connection is set and can be written to below.
    QVERIFY(raw.waitForBytes(12));

    // The Japanese name takes three bytes per character, so single-byte writes cut through both
    // header fields and through characters as well.
    const QByteArray reply = YlkTestPeer::frame(u"(S)[RET_NAME]ロビー"_s);
    for (int i = 0; i < reply.size(); ++i) {
        raw.connection->write(reply.mid(i, 1));
        raw.connection->flush();
        QTest::qWait(2);
        // The last byte is left out because the reply may rightly be there after it.
        if (i + 1 < reply.size())
            QCOMPARE(replies.size(), 0);
    }
    QVERIFY(replies.size() == 1 || replies.wait(WaitMs));
    QCOMPARE(replies.first().first().toString(), u"(S)[RET_NAME]ロビー"_s);
    QCOMPARE(errors.size(), 0);
}

void TestYlkIpcClient::truncatedReplyIsAnError()
{
    const QString name = nextName();
    RawServer raw(name);
    QVERIFY(raw.listening);
    YlkIpcClient client(name);
    QSignalSpy replies(&client, &YlkIpcClient::recieved);
    QSignalSpy errors(&client, &YlkIpcClient::errorOccured);
    QVERIFY(client.send(u"(1)[GET_NAME]"_s));
    QVERIFY(raw.waitForBytes(12));

    // The full frame is 12 + 18 = 30 bytes; only 27 are sent, so the header promises three more
    // than arrive.
    raw.connection->write(YlkTestPeer::frame(u"(S)[RET_NAME]Lobby"_s).chopped(3));
    raw.connection->flush();
    // Closes only after pending data is written, so the client sees the partial frame first and
    // then the end of the connection.
    raw.connection->disconnectFromServer();
    QVERIFY(QTest::qWaitFor([&errors] { return !errors.isEmpty(); }, WaitMs));
    QCOMPARE(errors.first().first().value<QLocalSocket::LocalSocketError>(), QLocalSocket::PeerClosedError);
    QTest::qWait(20);
    QCOMPARE(replies.size(), 0);
}

void TestYlkIpcClient::malformedReplyIsAnError()
{
    const QString name = nextName();
    RawServer raw(name);
    QVERIFY(raw.listening);
    YlkIpcClient client(name);
    QSignalSpy replies(&client, &YlkIpcClient::recieved);
    QSignalSpy errors(&client, &YlkIpcClient::errorOccured);
    QVERIFY(client.send(u"(1)[GET_NAME]"_s));
    QVERIFY(raw.waitForBytes(12));

    // A length of 5 calls for a size of 9, not 2^40. The raw server keeps the connection open, so
    // the error has to come from the header itself and not from a close.
    raw.connection->write(YlkTestPeer::header(qint64(1) << 40, 5));
    raw.connection->flush();
    QVERIFY(QTest::qWaitFor([&errors] { return !errors.isEmpty(); }, WaitMs));
    QCOMPARE(errors.first().first().value<QLocalSocket::LocalSocketError>(), QLocalSocket::OperationError);
    // The client has let go of the connection.
    QVERIFY(QTest::qWaitFor([&raw] {
        // Either the socket object is already deleted, which clears the QPointer, or it still
        // exists but is disconnected.
        return !raw.connection || raw.connection->state() == QLocalSocket::UnconnectedState;
    }, WaitMs));
    QCOMPARE(replies.size(), 0);
}

QTEST_GUILESS_MAIN(TestYlkIpcClient)
#include "tst_ylkipcclient.moc"
