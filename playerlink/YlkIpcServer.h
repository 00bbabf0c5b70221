#pragma once

#include <QLocalServer>
#include <QMutex>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "YlkIpcCommand.h"

class QLocalSocket;
class QTimer;

namespace Yelk {

// The server end of the player link: listens on a named local socket that
// only its own user may reach, reads one request frame per connection, turns
// the command into a signal for its owner, answers with one reply frame and
// ends the connection. Queries carry a pointer that a synchronous handler
// fills before the signal returns.
class YlkIpcServer : public QLocalServer
{
    Q_OBJECT

public:
    explicit YlkIpcServer(const QString &name = QString(), const QString &id = QString(),
                          QObject *parent = nullptr);

    bool running() const;
    void setRunning(bool running);

    QString id() const;
    void setId(const QString &id);

    // How long a connection may take to deliver its whole request before it
    // is dropped (30000 ms unless changed).
    int requestTimeout() const;
    void setRequestTimeout(int ms);

    YlkIpcCommand::Info execCommand(const YlkIpcCommand::Info &info);

signals:
    void dataRecieved(QString data);
    void reqReload();
    void reqSetPos(QPoint pos);
    void reqSetSize(QSize size);
    void reqSetRect(QRect rect);
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);
    void reqSetName(QString name);
    void reqSetDataDir(QString path);
    void reqSetAutoStart(bool isStart);
    void reqGetRunning(bool *isRunning);
    void reqGetRect(QRect *rect);
    void reqGetName(QString *name);
    void reqGetDataDir(QString *path);
    void reqGetAutoStart(bool *isStart);
    void reqGetPlayingStatus(int *status);
    void reqMoveToScreen(QPoint pos);
    void reqStart();
    void reqStop();
    void reqPause();
    void reqQuit();
    void serverStarted();
    void serverStartingFailed();
    void serverStopped();

public slots:
    bool startServer(QString name, QString id);
    bool startServer(QString name);
    bool startServer();
    void stopServer();
    void onConnected();
    void startServerWithRepeat(QString name, int counter);

private:
    enum class NameState { Free, Stale, Taken };
    static NameState probeName(const QString &name);

    void readRequest(QLocalSocket *connection, QTimer *deadline);
    static void dropConnection(QLocalSocket *connection);

    QString m_serverName;
    QString m_id;
    bool m_running = false;
    mutable QMutex m_runningMutex;
    int m_requestTimeout = 30000;
};

} // namespace Yelk
