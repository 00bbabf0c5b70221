#include "YlkIpcClient.h"

#include "YlkIpcFrame.h"

namespace Yelk {

namespace {

constexpr int WriteTimeoutMs = 30000;

} // namespace

YlkIpcClient::YlkIpcClient(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_socket(new QLocalSocket(this))
    , m_serverName(serverName)
{
    connect(m_socket, &QLocalSocket::connected, this, &YlkIpcClient::onConnected);
    connect(m_socket, &QLocalSocket::readyRead, this, &YlkIpcClient::onRecieved);
    connect(m_socket, &QLocalSocket::errorOccurred, this, &YlkIpcClient::onErrorOccured);
    connect(m_socket, &QLocalSocket::stateChanged, this, &YlkIpcClient::onStateChanged);
}

QString YlkIpcClient::serverName() const
{
    return m_serverName;
}

void YlkIpcClient::setServerName(const QString &name)
{
    m_serverName = name;
}

bool YlkIpcClient::send(QString message, QString name)
{
    const QString target = name.isEmpty() ? m_serverName : name;
    if (target.isEmpty())
        return false;
    m_pendingMessages.append(qMakePair(message, target));
    // One connection at a time: a connection still being made or still
    // waiting for its reply is dropped together with that reply.
    m_socket->abort();
    m_socket->connectToServer(target, QIODevice::ReadWrite);
    return true;
}

bool YlkIpcClient::send(QString message)
{
    return send(message, QString());
}

void YlkIpcClient::onConnected()
{
    if (m_pendingMessages.isEmpty())
        return;
    const QString message = m_pendingMessages.takeFirst().first;

    bool openedHere = false;
    if (!m_socket->isOpen()) {
        if (!m_socket->open(QIODevice::ReadWrite)) {
            reportOperationError();
            return;
        }
        openedHere = true;
    }

    const QByteArray frame = YlkIpcFrame::encode(message);
    const qint64 written = m_socket->write(frame);
    bool ok = (written == frame.size());
    if (ok && m_socket->bytesToWrite() > 0)
        ok = m_socket->waitForBytesWritten(WriteTimeoutMs);

    if (openedHere)
        m_socket->close();
    if (!ok)
        reportOperationError();
}

void YlkIpcClient::onRecieved()
{
    QString text;
    switch (YlkIpcFrame::read(m_socket, &text)) {
    case YlkIpcFrame::ReadStatus::Incomplete:
        // The rest of the reply is still on its way.
        return;
    case YlkIpcFrame::ReadStatus::Malformed:
        // Whatever answered is not speaking the player link; nothing it sent
        // can be trusted as a reply.
        m_socket->abort();
        reportOperationError();
        return;
    case YlkIpcFrame::ReadStatus::Complete:
        break;
    }
    m_socket->close();
    emit recieved(text);
}

void YlkIpcClient::onErrorOccured(QLocalSocket::LocalSocketError error)
{
    emit errorOccured(error);
}

void YlkIpcClient::onStateChanged(QLocalSocket::LocalSocketState state)
{
    emit stateChanged(state);
}

void YlkIpcClient::reportOperationError()
{
    // Raised through the socket's own signal so that it reaches the owner on
    // the same path as every other socket error.
    emit m_socket->errorOccurred(QLocalSocket::OperationError);
}

} // namespace Yelk
