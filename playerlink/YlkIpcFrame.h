#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Yelk {

// The frame that carries one message on a player link connection:
//   qint64  size     bytes that follow this field (4 + payload length)
//   quint32 length   payload length, 0xffffffff for a null text
//   bytes   payload  the message text in UTF-8
// written with QDataStream version 19 (Qt 5.13), big-endian, so that players
// built against older Qt versions read the same bytes.
class YlkIpcFrame
{
public:
    static constexpr int StreamVersion = 19;
    // Messages are names, paths and a few numbers. A size field beyond this
    // bound is not a frame of ours; reading it would let a peer make us
    // buffer gigabytes.
    static constexpr qint64 MaxFrameSize = 1024 * 1024;

    enum class ReadStatus {
        Complete,   // one whole frame was read and consumed
        Incomplete, // not all of the frame has arrived; nothing was consumed
        Malformed   // the bytes cannot be a frame; the connection is unusable
    };

    static QByteArray encode(const QString &text);

    // Reads one frame inside a QDataStream transaction, so a frame that
    // arrives in pieces is decoded only once it is whole.
    [[nodiscard]] static ReadStatus read(QIODevice *device, QString *text);
};

} // namespace Yelk
