#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

namespace Yelk {

class YlkIpcServerAsync;

// The owner-side entry point of the player link: serves the socket
// "YlkServer_" + configuration id on a thread of its own, passes on the
// requests the player acts on, and ends with one `finished` after the server
// and its thread are gone.
class YlkIpcManager : public QObject
{
    Q_OBJECT

public:
    // The player's main configuration id; the scheduler's player probe
    // connects to the server of this id.
    static const QString CONFIG_ID_MAIN;

    explicit YlkIpcManager(QString id = QString(), QObject *parent = nullptr);
    ~YlkIpcManager() override;

signals:
    void finished();
    void reqGetPlayingStatus(int *status);
    void reqQuitApp();
    void reqSetRect(QRect rect);
    void reqMoveToScreen(QPoint pos);
    void reqSetWindowState(int state);
    void reqSetWindowPinning(bool pinning);

public slots:
    void startServer();
    void quit();
    void onServerStopped();
    void onServerThreadDestroyed();
    void resGetPlayingStatus(int *status);
    void onReqQuitApp();
    void onReqSetRect(QRect rect);
    void onReqMoveToScreen(QPoint pos);
    void onReqSetWindowState(int state);
    void onReqSetWindowPinning(bool pinning);

private:
    QString m_id;
    YlkIpcServerAsync *m_asyncServer = nullptr;
    bool m_quitting = false;
};

} // namespace Yelk
