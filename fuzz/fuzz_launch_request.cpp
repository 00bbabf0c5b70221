// A later launch's request as the running program reads it from its socket:
// the bytes as they come, one more at a time, as the socket may hand them
// over. What is read whole must be the request for the paths it gives.

#include <QByteArray>

#include <cstdlib>

#include "KxFuzzSupport.h"
#include "KxLaunchRequest.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    KxFuzz::application<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The server reads no further than one byte past the longest request.
    const qsizetype limit = KxLaunchRequest::HeaderBytes + KxLaunchRequest::MaxPayloadBytes + 1;
    for (qsizetype length = 0; length <= qMin(bytes.size(), limit); ++length) {
        QList<QString> paths;
        QString error;
        switch (KxLaunchRequest::decode(bytes.left(length), &paths, &error)) {
        case KxLaunchRequest::Status::Incomplete:
            continue;
        case KxLaunchRequest::Status::Invalid:
            if (error.isEmpty())
                std::abort();
            return 0;
        case KxLaunchRequest::Status::Complete: {
            if (paths.size() > KxLaunchRequest::MaxPaths)
                std::abort();
            QList<QString> again;
            if (KxLaunchRequest::decode(KxLaunchRequest::encode(paths), &again) != KxLaunchRequest::Status::Complete
                || again != paths)
                std::abort();
            return 0;
        }
        }
    }
    return 0;
}
