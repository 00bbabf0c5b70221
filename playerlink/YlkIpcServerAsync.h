#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QThread;

namespace Yelk {

class YlkIpcServer;

// Runs a player link server on a thread of its own, so that its waits never
// block the owner, and relays the server's signals to the owner's thread.
// Orders cross through queued connections; queries through blocking queued
// ones, so the owner's thread must keep running its event loop and must never
// wait for the server's thread.
class YlkIpcServerAsync : public QObject
{
    Q_OBJECT

public:
    explicit YlkIpcServerAsync(const QString &name = QString(), const QString &id = QString(),
                               QObject *parent = nullptr);
    ~YlkIpcServerAsync() override;

    QString name() const;
    void setName(const QString &name);
    QString id() const;
    void setId(const QString &id);

    bool running() const;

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
    void _stopServer();
    void serverThreadDestroyed();

public slots:
    void startServer();
    void stopServer();
    void stopServerThread();

    void onDataRecieved(QString data);
    void resReload();
    void resSetPos(QPoint pos);
    void resSetSize(QSize size);
    void resSetRect(QRect rect);
    void resSetWindowState(int state);
    void resSetWindowPinning(bool pinning);
    void resSetName(QString name);
    void resSetDataDir(QString path);
    void resSetAutoStart(bool isStart);
    void resGetRect(QRect *rect);
    void resGetName(QString *name);
    void resGetDataDir(QString *path);
    void resGetAutoStart(bool *isStart);
    void resGetPlayingStatus(int *status);
    void resMoveToScreen(QPoint pos);
    void resStart();
    void resStop();
    void resPause();
    void resQuit();
    void onServerStarted();
    void onServerStartingFailed();
    void onServerStopped();
    void onServerThreadDestroyed();

private:
    struct ServerRef;

    YlkIpcServer *m_server = nullptr;
    QThread *m_thread = nullptr;
    bool m_isStarted = false;
    QString m_name;
    QString m_id;
    // The server is deleted on its own thread as that thread ends, a moment
    // before the owner hears of it; running() reads it through this shared,
    // locked reference, which the server's thread clears first.
    std::shared_ptr<ServerRef> m_serverRef;
};

} // namespace Yelk
