/*
 * Creates a YlkIpcServer and a QThread, wires them together, and re-emits the server's signals
 * from this object's thread. All connections are made in startServer() before the thread runs, so
 * no signal is missed. Shutdown takes two steps: stopServer() closes the socket, then
 * stopServerThread() ends the event loop. The end of the thread deletes the server, the server's
 * destruction deletes the thread object, and that leads to serverThreadDestroyed.
 */
#include "YlkIpcServerAsync.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include "YlkIpcServer.h"

namespace Yelk {

// Held by this object and by the handler of the thread's end, so the mutex stays valid whichever
// goes first. A non-null server is alive for as long as the mutex is held.
struct YlkIpcServerAsync::ServerRef
{
    QMutex mutex;
    YlkIpcServer *server = nullptr;
};

YlkIpcServerAsync::YlkIpcServerAsync(const QString &name, const QString &id, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_id(id)
{
}

YlkIpcServerAsync::~YlkIpcServerAsync()
{
    // No waiting here: the server may be blocked in a query to this very
    // thread. The server and the thread object delete themselves once the
    // thread has ended.
    if (m_thread)
        m_thread->quit();
}

QString YlkIpcServerAsync::name() const
{
    return m_name;
}

void YlkIpcServerAsync::setName(const QString &name)
{
    // Read only when startServer() constructs the server, so a later change does not reach a
    // running one.
    m_name = name;
}

QString YlkIpcServerAsync::id() const
{
    return m_id;
}

void YlkIpcServerAsync::setId(const QString &id)
{
    m_id = id;
}

bool YlkIpcServerAsync::running() const
{
    if (!m_serverRef)
        return false;
    // Held across the call below: the ending thread needs this mutex to clear the pointer, so it
    // cannot go on to delete the server meanwhile.
    QMutexLocker locker(&m_serverRef->mutex);
    return m_serverRef->server && m_serverRef->server->running();
}

void YlkIpcServerAsync::startServer()
{
    if (m_isStarted)
        return;
    // Never cleared again, so each object runs one server in its life.
    m_isStarted = true;

    // Neither object gets a parent: a QObject with a parent cannot be moved to another thread, and
    // the thread object must be able to outlive this one.
    m_thread = new QThread();
    m_server = new YlkIpcServer(m_name, m_id);
    m_serverRef = std::make_shared<ServerRef>();
    m_serverRef->server = m_server;

    YlkIpcServer *server = m_server;
    QThread *thread = m_thread;

    // With the server as context the call runs on the new thread, where its sockets and timers
    // must be created.
    connect(thread, &QThread::started, server, [server] { server->startServer(); });
    // Runs on the ending thread before the server's deferred deletion.
    connect(thread, &QThread::finished, thread, [ref = m_serverRef] {
        QMutexLocker locker(&ref->mutex);
        ref->server = nullptr;
    }, Qt::DirectConnection);
    connect(thread, &QThread::finished, server, &QObject::deleteLater);
    // The thread object belongs to the thread that called startServer(), so its deletion waits for
    // that thread's event loop.
    connect(server, &QObject::destroyed, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &YlkIpcServerAsync::onServerThreadDestroyed);

    // Queries pass pointers to locals of execCommand(). Blocking keeps those alive and filled
    // before the reply is built: if the handler sets the status to 2, the reply carries "2".
    const auto blocking = Qt::BlockingQueuedConnection;
    connect(server, &YlkIpcServer::reqGetAutoStart, this, &YlkIpcServerAsync::resGetAutoStart, blocking);
    connect(server, &YlkIpcServer::reqGetDataDir, this, &YlkIpcServerAsync::resGetDataDir, blocking);
    connect(server, &YlkIpcServer::reqGetName, this, &YlkIpcServerAsync::resGetName, blocking);
    connect(server, &YlkIpcServer::reqGetPlayingStatus, this, &YlkIpcServerAsync::resGetPlayingStatus, blocking);
    connect(server, &YlkIpcServer::reqGetRect, this, &YlkIpcServerAsync::resGetRect, blocking);

    // Orders are copied into the queue, so the server replies without waiting until the owner has
    // acted on them.
    const auto queued = Qt::QueuedConnection;
    connect(server, &YlkIpcServer::dataRecieved, this, &YlkIpcServerAsync::onDataRecieved, queued);
    connect(server, &YlkIpcServer::reqStart, this, &YlkIpcServerAsync::resStart, queued);
    connect(server, &YlkIpcServer::reqStop, this, &YlkIpcServerAsync::resStop, queued);
    connect(server, &YlkIpcServer::reqPause, this, &YlkIpcServerAsync::resPause, queued);
    connect(server, &YlkIpcServer::reqQuit, this, &YlkIpcServerAsync::resQuit, queued);
    connect(server, &YlkIpcServer::reqReload, this, &YlkIpcServerAsync::resReload, queued);
    connect(server, &YlkIpcServer::reqSetAutoStart, this, &YlkIpcServerAsync::resSetAutoStart, queued);
    connect(server, &YlkIpcServer::reqSetDataDir, this, &YlkIpcServerAsync::resSetDataDir, queued);
    connect(server, &YlkIpcServer::reqSetName, this, &YlkIpcServerAsync::resSetName, queued);
    connect(server, &YlkIpcServer::reqSetPos, this, &YlkIpcServerAsync::resSetPos, queued);
    connect(server, &YlkIpcServer::reqSetRect, this, &YlkIpcServerAsync::resSetRect, queued);
    connect(server, &YlkIpcServer::reqSetSize, this, &YlkIpcServerAsync::resSetSize, queued);
    connect(server, &YlkIpcServer::reqSetWindowState, this, &YlkIpcServerAsync::resSetWindowState, queued);
    connect(server, &YlkIpcServer::reqSetWindowPinning, this, &YlkIpcServerAsync::resSetWindowPinning, queued);
    connect(server, &YlkIpcServer::reqMoveToScreen, this, &YlkIpcServerAsync::resMoveToScreen, queued);
    connect(server, &YlkIpcServer::serverStarted, this, &YlkIpcServerAsync::onServerStarted, queued);
    connect(server, &YlkIpcServer::serverStartingFailed, this, &YlkIpcServerAsync::onServerStartingFailed, queued);
    connect(server, &YlkIpcServer::serverStopped, this, &YlkIpcServerAsync::onServerStopped, queued);
    // The opposite direction: the socket is closed on the thread that owns it.
    connect(this, &YlkIpcServerAsync::_stopServer, server, &YlkIpcServer::stopServer, queued);

    // The move must come before the start, or startServer() would run on the owner's thread.
    server->moveToThread(thread);
    thread->start();
}

void YlkIpcServerAsync::stopServer()
{
    emit _stopServer();
}

void YlkIpcServerAsync::stopServerThread()
{
    // Call this after serverStopped has arrived; an earlier quit may end the event loop before the
    // queued stop is handled.
    if (m_thread)
        m_thread->quit();
}

void YlkIpcServerAsync::onDataRecieved(QString data) { emit dataRecieved(data); }
void YlkIpcServerAsync::resReload() { emit reqReload(); }
void YlkIpcServerAsync::resSetPos(QPoint pos) { emit reqSetPos(pos); }
void YlkIpcServerAsync::resSetSize(QSize size) { emit reqSetSize(size); }
void YlkIpcServerAsync::resSetRect(QRect rect) { emit reqSetRect(rect); }
void YlkIpcServerAsync::resSetWindowState(int state) { emit reqSetWindowState(state); }
void YlkIpcServerAsync::resSetWindowPinning(bool pinning) { emit reqSetWindowPinning(pinning); }
void YlkIpcServerAsync::resSetName(QString name) { emit reqSetName(name); }
void YlkIpcServerAsync::resSetDataDir(QString path) { emit reqSetDataDir(path); }
void YlkIpcServerAsync::resSetAutoStart(bool isStart) { emit reqSetAutoStart(isStart); }
// Handlers must fill the pointer before returning. Without one the server's initial value is sent,
// such as 0 for the playing status.
void YlkIpcServerAsync::resGetRect(QRect *rect) { emit reqGetRect(rect); }
void YlkIpcServerAsync::resGetName(QString *name) { emit reqGetName(name); }
void YlkIpcServerAsync::resGetDataDir(QString *path) { emit reqGetDataDir(path); }
void YlkIpcServerAsync::resGetAutoStart(bool *isStart) { emit reqGetAutoStart(isStart); }
void YlkIpcServerAsync::resGetPlayingStatus(int *status) { emit reqGetPlayingStatus(status); }
void YlkIpcServerAsync::resMoveToScreen(QPoint pos) { emit reqMoveToScreen(pos); }
void YlkIpcServerAsync::resStart() { emit reqStart(); }
void YlkIpcServerAsync::resStop() { emit reqStop(); }
void YlkIpcServerAsync::resPause() { emit reqPause(); }
void YlkIpcServerAsync::resQuit() { emit reqQuit(); }
void YlkIpcServerAsync::onServerStarted() { emit serverStarted(); }
void YlkIpcServerAsync::onServerStartingFailed() { emit serverStartingFailed(); }
void YlkIpcServerAsync::onServerStopped() { emit serverStopped(); }

void YlkIpcServerAsync::onServerThreadDestroyed()
{
    // Both objects are gone by now; clearing the pointers keeps stopServerThread() and the
    // destructor from using them.
    m_server = nullptr;
    m_thread = nullptr;
    emit serverThreadDestroyed();
}

} // namespace Yelk
