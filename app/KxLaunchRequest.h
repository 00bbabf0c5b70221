#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a later launch of the program sends to the one that runs already,
// and that program's answer once it has taken the files.
//
// A request is one frame: the mark "LVKOPEN1", the payload's length (4
// bytes, big-endian) and the payload: each absolute path as UTF-8 followed
// by a NUL byte, which no path holds; no path at all for a launch without
// files. The answer is the mark "LVKTAKEN" alone.
class KxLaunchRequest
{
public:
    // Bounds of what the running program reads from a launch: a path is
    // never longer than PATH_MAX, and a thousand windows are more than
    // anyone opens at once.
    static constexpr qsizetype HeaderBytes = 12;
    static constexpr qsizetype MaxPayloadBytes = 1024 * 1024;
    static constexpr qsizetype MaxPathBytes = 4096;
    static constexpr int MaxPaths = 1000;

    enum class Status {
        // Too few bytes yet; what there is may begin a request.
        Incomplete,
        Complete,
        Invalid,
    };

    // The request for `paths`, which must be absolute. Those that cannot be
    // sent (empty, relative, longer than a path can be, beyond MaxPaths)
    // are left out.
    static QByteArray encode(const QList<QString> &paths);
    // Reads the request from `bytes`, all received so far. Complete fills
    // `paths`; Invalid tells why in `error` (more bytes than the request,
    // a payload over the bounds, a path that is not absolute UTF-8).
    static Status decode(const QByteArray &bytes, QList<QString> *paths, QString *error = nullptr);

    static QByteArray answer();

    KxLaunchRequest() = delete;
};
