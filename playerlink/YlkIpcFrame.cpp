#include "YlkIpcFrame.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringDecoder>

namespace Yelk {

namespace {

constexpr quint32 NullLength = 0xffffffffu;
constexpr qint64 LengthFieldSize = 4;

} // namespace

QByteArray YlkIpcFrame::encode(const QString &text)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << qint64(0);
    // A null text stays null on the wire (length 0xffffffff), an empty one
    // travels with length 0.
    out << text.toUtf8();
    out.device()->seek(0);
    out << qint64(frame.size() - qint64(sizeof(qint64)));
    return frame;
}

YlkIpcFrame::ReadStatus YlkIpcFrame::read(QIODevice *device, QString *text)
{
    QDataStream in(device);
    in.setVersion(StreamVersion);
    in.startTransaction();

    qint64 size = 0;
    in >> size;
    if (in.status() != QDataStream::Ok) {
        in.rollbackTransaction();
        return ReadStatus::Incomplete;
    }
    if (size < LengthFieldSize || size > MaxFrameSize) {
        in.abortTransaction();
        return ReadStatus::Malformed;
    }

    quint32 length = 0;
    in >> length;
    if (in.status() != QDataStream::Ok) {
        in.rollbackTransaction();
        return ReadStatus::Incomplete;
    }
    // The size field and the payload length describe the same bytes; a
    // frame where they disagree was cut or forged.
    const bool isNull = (length == NullLength);
    if (isNull ? size != LengthFieldSize : qint64(length) != size - LengthFieldSize) {
        in.abortTransaction();
        return ReadStatus::Malformed;
    }

    QByteArray payload;
    if (!isNull) {
        payload.resize(qsizetype(length));
        if (length > 0 && in.readRawData(payload.data(), int(length)) != int(length)) {
            in.rollbackTransaction();
            return ReadStatus::Incomplete;
        }
    }
    if (!in.commitTransaction())
        return ReadStatus::Incomplete;

    if (isNull) {
        *text = QString();
        return ReadStatus::Complete;
    }
    // Replacement characters would turn a path or a name into a different
    // one; text that is not UTF-8 is refused instead.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(payload);
    if (decoder.hasError())
        return ReadStatus::Malformed;
    *text = std::move(decoded);
    return ReadStatus::Complete;
}

} // namespace Yelk
