/*
 * Pins the byte format that carries one text over the link, and how a reader treats whole, partial
 * and broken frames. A QBuffer takes the place of the socket, so the read position can be checked
 * as well as the result. The reader has three outcomes: Complete takes exactly one frame,
 * Incomplete takes nothing so that the caller can retry later, and Malformed leaves the output
 * string as it was.
 */
#include <QBuffer>
#include <QTest>

#include <limits>

#include "YlkIpcFrame.h"
#include "YlkTestPeer.h"

using namespace Qt::StringLiterals;
using Yelk::YlkIpcFrame;
using Status = YlkIpcFrame::ReadStatus;

Q_DECLARE_METATYPE(YlkIpcFrame::ReadStatus)

class TestYlkIpcFrame : public QObject
{
    Q_OBJECT

private slots:
    void encodedBytes_data();
    void encodedBytes();
    void readsOnlyWholeFrames_data();
    void readsOnlyWholeFrames();
    void rejectsMalformedFrames_data();
    void rejectsMalformedFrames();
    void leavesFollowingBytesUnread();
};

void TestYlkIpcFrame::encodedBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hex");

    // size (8 bytes), payload length (4 bytes), UTF-8 payload
    QTest::newRow("five bytes") << u"hello"_s << QByteArray("0000000000000009" "00000005" "68656c6c6f");
    // A null text carries the length 0xffffffff in place of 0, which keeps it apart from an empty
    // one. Neither has a payload, so the size is 4 for both.
    QTest::newRow("null") << QString() << QByteArray("0000000000000004" "ffffffff");
    QTest::newRow("empty") << u""_s << QByteArray("0000000000000004" "00000000");
    QTest::newRow("request") << u"(1)[GET_NAME]"_s
                             << QByteArray("0000000000000011" "0000000d" "2831295b4745545f4e414d455d");
    // Lengths count UTF-8 bytes, not characters: 13 ASCII bytes plus 2 for the accented letter
    // make 15 (0x0f), and the size is 19 (0x13).
    QTest::newRow("utf-8") << u"(1)[SET_NAME]é"_s
                           << QByteArray("0000000000000013" "0000000f"
                                         "2831295b5345545f4e414d455d" "c3a9");
}

void TestYlkIpcFrame::encodedBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, hex);

    const QByteArray bytes = YlkIpcFrame::encode(text);
    QCOMPARE(bytes.toHex(), hex);

    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Starts from a known text so that the null row proves the reader really overwrote it.
    QString back = u"untouched"_s;
    QCOMPARE(YlkIpcFrame::read(&buffer, &back), Status::Complete);
    QCOMPARE(back, text);
    // Checked on its own because QCOMPARE treats a null and an empty QString as equal.
    QCOMPARE(back.isNull(), text.isNull());
}

void TestYlkIpcFrame::readsOnlyWholeFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("text");

    QTest::newRow("request") << YlkTestPeer::frame(u"(7)[SET_NAME]Lobby"_s) << u"(7)[SET_NAME]Lobby"_s;
    // The shortest complete frame: 12 header bytes with no payload to wait for.
    QTest::newRow("null") << YlkTestPeer::header(4, 0xffffffffu) << QString();
    QTest::newRow("multi-byte") << YlkTestPeer::frame(u"(1)[SET_NAME]ロビー"_s) << u"(1)[SET_NAME]ロビー"_s;
}

void TestYlkIpcFrame::readsOnlyWholeFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, text);

    // Every prefix of a frame is incomplete and consumes nothing; the whole
    // frame then reads in one go.
    for (int cut = 0; cut < frame.size(); ++cut) {
        // Each prefix gets a fresh buffer, so one cut cannot influence the next. Cut 0 covers a
        // device with no bytes at all.
        QBuffer buffer;
        buffer.setData(frame.left(cut));
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QString read = u"untouched"_s;
        QCOMPARE(YlkIpcFrame::read(&buffer, &read), Status::Incomplete);
        // The position must stay at the start: a reader that kept the size field would misread the
        // rest when it arrived.
        QCOMPARE(buffer.pos(), 0);
        QCOMPARE(read, u"untouched"_s);
    }
    QBuffer buffer;
    buffer.setData(frame);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString read;
    QCOMPARE(YlkIpcFrame::read(&buffer, &read), Status::Complete);
    QCOMPARE(read, text);
    QVERIFY(buffer.atEnd());
}

void TestYlkIpcFrame::rejectsMalformedFrames_data()
{
    using YlkTestPeer::header;
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("negative size") << header(-1, 0);
    // A size must cover at least the 4 bytes of the length field.
    QTest::newRow("size below length field") << header(3, 0);
    // The length is (MaxFrameSize + 1) - 4, so the two fields agree and only the upper bound can
    // refuse the frame.
    QTest::newRow("size above bound") << header(YlkIpcFrame::MaxFrameSize + 1, YlkIpcFrame::MaxFrameSize - 3);
    QTest::newRow("largest size") << header(std::numeric_limits<qint64>::max(), 5);
    // Malformed as soon as the size field is known, before any payload.
    QTest::newRow("huge size, nothing else") << YlkTestPeer::bigEndian(quint64(1) << 40, 8);
    // Size 9 leaves room for 5 bytes of payload, but the length claims 6. The fields must agree
    // even when the claimed bytes are there.
    QTest::newRow("length disagrees") << header(9, 6) + QByteArray("hello!");
    QTest::newRow("length short of size") << header(9, 4) + QByteArray("hello");
    // The null marker is valid only with size 4; here one payload byte is announced as well.
    QTest::newRow("null with payload") << header(5, 0xffffffffu) + QByteArray("x");
    QTest::newRow("not utf-8") << YlkTestPeer::frame(QByteArray("(1)[SET_NAME]\xff\xfe"));
    // Its first eight characters, read as a big-endian number, give a size above 5 * 10^18.
    QTest::newRow("http request") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
}

void TestYlkIpcFrame::rejectsMalformedFrames()
{
    QFETCH(QByteArray, bytes);

    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString read = u"untouched"_s;
    QCOMPARE(YlkIpcFrame::read(&buffer, &read), Status::Malformed);
    QCOMPARE(read, u"untouched"_s);
}

void TestYlkIpcFrame::leavesFollowingBytesUnread()
{
    QBuffer buffer;
    buffer.setData(YlkTestPeer::frame(u"(1)[START]"_s) + QByteArray("tail"));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString read;
    QCOMPARE(YlkIpcFrame::read(&buffer, &read), Status::Complete);
    QCOMPARE(read, u"(1)[START]"_s);
    // Bytes behind the frame may belong to the next one, so they have to remain in the device.
    QCOMPARE(buffer.readAll(), QByteArray("tail"));
}

QTEST_GUILESS_MAIN(TestYlkIpcFrame)
#include "tst_ylkipcframe.moc"
