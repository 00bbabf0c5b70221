// The player link as a peer reaches it: the bytes as a stream of frames,
// each message parsed and executed through the server's command table, and
// the reply built; then the bytes taken as one message text on their own, so
// that the parser and the value codecs are reached without framing too.

#include <QBuffer>
#include <QRect>

#include "KxFuzzSupport.h"
#include "YlkIpcCommand.h"
#include "YlkIpcFrame.h"
#include "YlkIpcServer.h"

using Yelk::YlkIpcCommand;
using Yelk::YlkIpcFrame;
using Yelk::YlkIpcServer;

namespace {

// A player that takes every order: handlers use what they are given, the
// way the player's window code would.
YlkIpcServer *server()
{
    static YlkIpcServer *instance = [] {
        auto *s = new YlkIpcServer(QStringLiteral("kx-fuzz"), QStringLiteral("WID000000001"));
        QObject::connect(s, &YlkIpcServer::reqSetRect, [](QRect rect) {
            (void)rect.width();
            (void)rect.height();
            (void)rect.center();
            (void)YlkIpcCommand::rectToString(rect);
        });
        // Points and sizes go to the window as they are (any int is a
        // coordinate); only the rectangle is one the server built.
        QObject::connect(s, &YlkIpcServer::reqSetSize, [](QSize size) { (void)size.isValid(); });
        QObject::connect(s, &YlkIpcServer::reqSetPos, [](QPoint pos) { (void)pos.isNull(); });
        QObject::connect(s, &YlkIpcServer::reqMoveToScreen, [](QPoint pos) { (void)pos.isNull(); });
        QObject::connect(s, &YlkIpcServer::reqGetRect, [](QRect *rect) { *rect = QRect(10, 20, 1920, 1080); });
        QObject::connect(s, &YlkIpcServer::reqGetName, [](QString *name) { *name = QStringLiteral("player"); });
        return s;
    }();
    return instance;
}

void execute(const QString &text)
{
    const YlkIpcCommand::Info reply = server()->execCommand(YlkIpcCommand::parse(text));
    (void)YlkIpcFrame::encode(YlkIpcCommand::createCommandText(reply));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    KxFuzz::application<QCoreApplication>();
    server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    for (;;) {
        const qint64 before = buffer.pos();
        QString text;
        const YlkIpcFrame::ReadStatus status = YlkIpcFrame::read(&buffer, &text);
        if (status != YlkIpcFrame::ReadStatus::Complete)
            break;
        // A frame that was read whole has been consumed.
        if (buffer.pos() <= before)
            std::abort();
        execute(text);
    }
    execute(QString::fromUtf8(bytes));
    return 0;
}
