#pragma once

// A player link peer written apart from the library: frames are put together
// and taken apart byte by byte here, so the tests do not check the library's
// framing against itself.

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTest>

#include <optional>

namespace YlkTestPeer {

inline QByteArray bigEndian(quint64 value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = bytes - 1; i >= 0; --i) {
        out[i] = char(value & 0xff);
        value >>= 8;
    }
    return out;
}

inline quint64 fromBigEndian(const QByteArray &bytes, int offset, int count)
{
    quint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// size field (8 bytes), length field (4 bytes), payload.
inline QByteArray frame(const QByteArray &payload)
{
    return bigEndian(quint64(payload.size()) + 4, 8) + bigEndian(quint64(payload.size()), 4) + payload;
}

inline QByteArray frame(const QString &text)
{
    return frame(text.toUtf8());
}

inline QByteArray header(qint64 size, quint32 length)
{
    return bigEndian(quint64(size), 8) + bigEndian(length, 4);
}

// The text of one whole frame, or nothing when the bytes are not exactly one
// well-formed frame.
inline std::optional<QString> textOf(const QByteArray &bytes)
{
    if (bytes.size() < 12)
        return std::nullopt;
    const quint64 size = fromBigEndian(bytes, 0, 8);
    const quint64 length = fromBigEndian(bytes, 8, 4);
    if (length == 0xffffffffu)
        return (size == 4 && bytes.size() == 12) ? std::optional<QString>(QString()) : std::nullopt;
    if (size != length + 4 || quint64(bytes.size()) != 12 + length)
        return std::nullopt;
    return QString::fromUtf8(bytes.mid(12));
}

// A raw local-socket peer that collects whatever arrives and notes when the
// other side has closed. Waits run the event loop, so a server in the same
// thread keeps working.
class Peer : public QObject
{
public:
    Peer()
    {
        connect(&socket, &QLocalSocket::readyRead, this, [this] { received += socket.readAll(); });
        connect(&socket, &QLocalSocket::disconnected, this, [this] {
            received += socket.readAll();
            closed = true;
        });
    }

    [[nodiscard]] bool connectTo(const QString &name)
    {
        socket.connectToServer(name, QIODevice::ReadWrite);
        return socket.waitForConnected(5000);
    }

    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // Writes the bytes one piece at a time and lets the event loop run in
    // between, so the server sees every piece as a read of its own.
    void sendInPieces(const QList<QByteArray> &pieces)
    {
        for (const QByteArray &piece : pieces) {
            send(piece);
            QTest::qWait(2);
        }
    }

    [[nodiscard]] bool waitForClose(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return closed; }, ms);
    }

    QLocalSocket socket;
    QByteArray received;
    bool closed = false;
};

} // namespace YlkTestPeer
