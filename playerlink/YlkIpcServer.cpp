#include "YlkIpcServer.h"

#include <QLocalSocket>
#include <QMutexLocker>
#include <QPointer>
#include <QTimer>

#include "YlkIpcFrame.h"

namespace Yelk {

namespace {

constexpr int LastAttempt = 4;     // five listen attempts in all
constexpr int RetryDelayMs = 10;
constexpr int NameProbeTimeoutMs = 1000;

} // namespace

YlkIpcServer::YlkIpcServer(const QString &name, const QString &id, QObject *parent)
    : QLocalServer(parent)
    , m_serverName(name)
    , m_id(id)
{
    // Orders move and quit the player: only the user who runs it may send them.
    setSocketOptions(QLocalServer::UserAccessOption);
}

bool YlkIpcServer::running() const
{
    QMutexLocker locker(&m_runningMutex);
    return m_running;
}

void YlkIpcServer::setRunning(bool running)
{
    QMutexLocker locker(&m_runningMutex);
    m_running = running;
}

QString YlkIpcServer::id() const
{
    return m_id;
}

void YlkIpcServer::setId(const QString &id)
{
    m_id = id;
}

int YlkIpcServer::requestTimeout() const
{
    return m_requestTimeout;
}

void YlkIpcServer::setRequestTimeout(int ms)
{
    m_requestTimeout = ms;
}

bool YlkIpcServer::startServer(QString name, QString id)
{
    const QString useName = name.isEmpty() ? m_serverName : name;
    if (useName.isEmpty())
        return false;
    m_serverName = useName;
    if (!id.isEmpty())
        m_id = id;
    startServerWithRepeat(useName, 0);
    return true;
}

bool YlkIpcServer::startServer(QString name)
{
    return startServer(name, QString());
}

bool YlkIpcServer::startServer()
{
    return startServer(QString(), QString());
}

void YlkIpcServer::stopServer()
{
    close();
    setRunning(false);
    emit serverStopped();
}

YlkIpcServer::NameState YlkIpcServer::probeName(const QString &name)
{
    // Listening with access options binds in a private folder and renames the
    // socket over the name, which would silently take the name from a live
    // player. So ask first: only a socket that refuses connections is left
    // over from a server that died.
    QLocalSocket probe;
    probe.connectToServer(name, QIODevice::ReadWrite);
    if (probe.waitForConnected(NameProbeTimeoutMs)) {
        probe.abort();
        return NameState::Taken;
    }
    switch (probe.error()) {
    case QLocalSocket::ServerNotFoundError:
        return NameState::Free;
    case QLocalSocket::ConnectionRefusedError:
        return NameState::Stale;
    default:
        // Busy, or not ours to reach: someone may be serving it.
        return NameState::Taken;
    }
}

void YlkIpcServer::startServerWithRepeat(QString name, int counter)
{
    const NameState state = probeName(name);
    if (state == NameState::Stale)
        QLocalServer::removeServer(name);

    // Running is reported from before the name is bound: a client may connect
    // as soon as listen() binds it, and an owner that asks at that moment
    // must not take the server for stopped and let its thread live on.
    setRunning(state != NameState::Taken);
    if (state != NameState::Taken && listen(name)) {
        connect(this, &QLocalServer::newConnection, this, &YlkIpcServer::onConnected,
                Qt::UniqueConnection);
        emit serverStarted();
        return;
    }
    setRunning(false);

    if (counter >= LastAttempt) {
        emit serverStartingFailed();
        return;
    }
    QTimer::singleShot(RetryDelayMs, this, [this, name, counter] {
        startServerWithRepeat(name, counter + 1);
    });
}

void YlkIpcServer::onConnected()
{
    while (QLocalSocket *connection = nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);

        // A peer that never completes its request must not keep its
        // connection (and its buffered bytes) for ever.
        auto *deadline = new QTimer(connection);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, connection, [connection] { dropConnection(connection); });
        deadline->start(m_requestTimeout);

        connect(connection, &QLocalSocket::readyRead, this,
                [this, connection, deadline] { readRequest(connection, deadline); });
        // Bytes may have arrived before the connection was taken.
        if (connection->bytesAvailable() > 0)
            readRequest(connection, deadline);
    }
}

void YlkIpcServer::readRequest(QLocalSocket *connection, QTimer *deadline)
{
    QString text;
    switch (YlkIpcFrame::read(connection, &text)) {
    case YlkIpcFrame::ReadStatus::Incomplete:
        return;
    case YlkIpcFrame::ReadStatus::Malformed:
        qWarning("Player link: dropped a connection that sent a malformed frame");
        dropConnection(connection);
        return;
    case YlkIpcFrame::ReadStatus::Complete:
        break;
    }

    // One request per connection: whatever follows is not read.
    disconnect(connection, nullptr, this, nullptr);
    deadline->stop();

    QPointer<QLocalSocket> guard(connection);
    emit dataRecieved(text);
    const YlkIpcCommand::Info reply = execCommand(YlkIpcCommand::parse(text));
    if (!guard)
        return;
    connection->write(YlkIpcFrame::encode(YlkIpcCommand::createCommandText(reply)));
    connection->flush();
    // Leaves the connection once the reply is written; its deletion follows
    // from `disconnected`.
    connection->disconnectFromServer();
}

void YlkIpcServer::dropConnection(QLocalSocket *connection)
{
    connection->abort();
    connection->deleteLater();
}

YlkIpcCommand::Info YlkIpcServer::execCommand(const YlkIpcCommand::Info &info)
{
    using C = YlkIpcCommand;
    const QString &command = info.command;
    const QString &parameter = info.parameter;

    C::Info reply;
    reply.id = m_id;
    reply.parameter = C::Param_ACT;

    if (command == C::Cmd_GetRunning) {
        reply.command = C::Ret_Running;
        reply.parameter = C::Param_True;
    } else if (command == C::Cmd_GetAutoStart) {
        bool isStart = false;
        emit reqGetAutoStart(&isStart);
        reply.command = C::Ret_AutoStart;
        reply.parameter = C::boolToString(isStart);
    } else if (command == C::Cmd_GetDataDir) {
        QString path;
        emit reqGetDataDir(&path);
        reply.command = C::Ret_DataDir;
        reply.parameter = path;
    } else if (command == C::Cmd_GetName) {
        QString name;
        emit reqGetName(&name);
        reply.command = C::Ret_Name;
        reply.parameter = name;
    } else if (command == C::Cmd_GetPlayingStatus) {
        int status = 0;
        emit reqGetPlayingStatus(&status);
        reply.command = C::Ret_PlayingStatus;
        reply.parameter = QString::number(status);
    } else if (command == C::Cmd_GetRect) {
        QRect rect;
        emit reqGetRect(&rect);
        reply.command = C::Ret_Rect;
        reply.parameter = C::rectToString(rect);
    } else if (command == C::Cmd_MoveToScreen) {
        emit reqMoveToScreen(C::pointFromString(parameter));
        reply.command = C::Res_MoveToScreen;
    } else if (command == C::Cmd_Start) {
        emit reqStart();
        reply.command = C::Res_Start;
    } else if (command == C::Cmd_Stop) {
        emit reqStop();
        reply.command = C::Res_Stop;
    } else if (command == C::Cmd_Pause) {
        emit reqPause();
        reply.command = C::Res_Pause;
    } else if (command == C::Cmd_Quit) {
        emit reqQuit();
        reply.command = C::Res_Quit;
    } else if (command == C::Cmd_Reload) {
        emit reqReload();
        reply.command = C::Res_Reload;
    } else if (command == C::Cmd_SetAutoStart) {
        emit reqSetAutoStart(C::boolFromString(parameter));
        reply.command = C::Res_AutoStart;
    } else if (command == C::Cmd_SetDataDir) {
        emit reqSetDataDir(parameter);
        reply.command = C::Res_DataDir;
    } else if (command == C::Cmd_SetName) {
        emit reqSetName(parameter);
        reply.command = C::Res_Name;
    } else if (command == C::Cmd_SetPos) {
        // (0, 0) is also what an unreadable point reads as, so it is refused.
        const QPoint pos = C::pointFromString(parameter);
        reply.command = C::Res_Pos;
        if (pos.isNull())
            reply.parameter = C::Param_REJ;
        else
            emit reqSetPos(pos);
    } else if (command == C::Cmd_SetRect) {
        const QRect rect = C::rectFromString(parameter);
        reply.command = C::Res_Rect;
        if (!rect.isValid())
            reply.parameter = C::Param_REJ;
        else
            emit reqSetRect(rect);
    } else if (command == C::Cmd_SetSize) {
        const QSize size = C::sizeFromString(parameter);
        reply.command = C::Res_Size;
        if (size.width() < 0 || size.height() < 0)
            reply.parameter = C::Param_REJ;
        else
            emit reqSetSize(size);
    } else if (command == C::Cmd_SetWindowState) {
        bool ok = false;
        const uint state = parameter.toUInt(&ok, 10);
        reply.command = C::Res_WindowState;
        if (!ok)
            reply.parameter = C::Param_REJ;
        else
            emit reqSetWindowState(static_cast<int>(state));
    } else if (command == C::Cmd_SetWindowPinning) {
        emit reqSetWindowPinning(C::boolFromString(parameter));
        reply.command = C::Res_WindowPinning;
    } else {
        reply.command = C::Cmd_Undefined;
        reply.parameter = C::Param_REJ;
    }
    return reply;
}

} // namespace Yelk
