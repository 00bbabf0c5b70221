/*
 * Builds and parses the single frame that a launch sends. encode() drops paths that break the
 * bounds, while decode() refuses the whole request for one such path; both use sendable(), so the
 * two sides agree on what a path may be. decode() keeps no state between calls: the caller passes
 * everything received so far again until the status is no longer Incomplete.
 */
#include "KxLaunchRequest.h"

#include <QStringDecoder>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

constexpr char RequestMark[] = "LVKOPEN1";
constexpr char AnswerMark[] = "LVKTAKEN";
constexpr qsizetype MarkBytes = 8;
// sizeof counts the literal's closing NUL, hence 8 + 1; the frame carries the 8 characters alone.
static_assert(sizeof RequestMark == MarkBytes + 1 && sizeof AnswerMark == MarkBytes + 1);

bool sendable(const QByteArray &path)
{
    return path.startsWith('/') && path.size() <= KxLaunchRequest::MaxPathBytes && !path.contains('\0');
}

KxLaunchRequest::Status invalid(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return KxLaunchRequest::Status::Invalid;
}

} // namespace

QByteArray KxLaunchRequest::encode(const QList<QString> &paths)
{
    QByteArray payload;
    int count = 0;
    for (const QString &path : paths) {
        const QByteArray bytes = path.toUtf8();
        // Skips rather than stops, as a shorter path further on may still fit; the 1 is the path's
        // closing NUL.
        if (count == MaxPaths || !sendable(bytes) || payload.size() + bytes.size() + 1 > MaxPayloadBytes)
            continue;
        payload += bytes;
        payload += '\0';
        ++count;
    }
    QByteArray frame(RequestMark, MarkBytes);
    frame.resize(HeaderBytes);
    // For the single path "/a" the payload is 3 bytes, so the length reads 00 00 00 03 and the
    // frame has 12 + 3 = 15 bytes.
    qToBigEndian(quint32(payload.size()), frame.data() + MarkBytes);
    return frame + payload;
}

KxLaunchRequest::Status KxLaunchRequest::decode(const QByteArray &bytes, QList<QString> *paths, QString *error)
{
    // Anything else that connects is turned away at its first bytes.
    const QByteArray mark(RequestMark, MarkBytes);
    // Compares only as many bytes as have arrived: "LVK" passes and ends as Incomplete below,
    // "LVX" is refused at once.
    if (!mark.startsWith(bytes.left(MarkBytes)))
        return invalid(error, u"not a launch request"_s);
    if (bytes.size() < HeaderBytes)
        return Status::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + MarkBytes);
    // Tested before waiting for the payload, so an oversized length is refused from the header
    // alone.
    if (length > quint32(MaxPayloadBytes))
        return invalid(error, u"a request of %1 bytes, more than %2"_s.arg(length).arg(MaxPayloadBytes));
    const qsizetype total = HeaderBytes + qsizetype(length);
    if (bytes.size() < total)
        return Status::Incomplete;
    if (bytes.size() > total)
        return invalid(error, u"bytes after the request"_s);

    const QByteArray payload = bytes.mid(HeaderBytes);
    // This also guarantees that the loop below finds a NUL for every path, so `end` is never -1.
    if (!payload.isEmpty() && !payload.endsWith('\0'))
        return invalid(error, u"a path without its end"_s);
    QList<QString> found;
    qsizetype start = 0;
    while (start < payload.size()) {
        const qsizetype end = payload.indexOf('\0', start);
        const QByteArray path = payload.mid(start, end - start);
        start = end + 1;
        if (found.size() == MaxPaths)
            return invalid(error, u"more than %1 paths"_s.arg(MaxPaths));
        if (!sendable(path))
            return invalid(error, u"a path that is empty, relative or too long"_s);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(path);
        if (decoder.hasError())
            return invalid(error, u"a path that is not UTF-8"_s);
        found.append(text);
    }
    // Written only here, so the caller's list stays untouched when the request is incomplete or
    // invalid.
    if (paths)
        *paths = found;
    return Status::Complete;
}

QByteArray KxLaunchRequest::answer()
{
    return QByteArray(AnswerMark, MarkBytes);
}
