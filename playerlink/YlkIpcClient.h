#pragma once

#include <QList>
#include <QLocalSocket>
#include <QObject>
#include <QPair>
#include <QString>

namespace Yelk {

// Sends one message per connection to a named player link server and reports
// the reply. Each send makes a fresh connection; messages whose connection
// failed wait and are written, oldest first, by later connections.
class YlkIpcClient : public QObject
{
    Q_OBJECT

public:
    explicit YlkIpcClient(const QString &serverName = QString(), QObject *parent = nullptr);

    QString serverName() const;
    void setServerName(const QString &name);

signals:
    void recieved(QString message);
    void errorOccured(QLocalSocket::LocalSocketError error);
    void stateChanged(QLocalSocket::LocalSocketState state);

public slots:
    bool send(QString message, QString name);
    bool send(QString message);
    void onConnected();
    void onRecieved();
    void onErrorOccured(QLocalSocket::LocalSocketError error);
    void onStateChanged(QLocalSocket::LocalSocketState state);

private:
    void reportOperationError();

    QLocalSocket *m_socket = nullptr;
    QString m_serverName;
    QList<QPair<QString, QString>> m_pendingMessages;
};

} // namespace Yelk
