#include "YlkIpcManager.h"

#include "YlkIpcDefs.h"
#include "YlkIpcServerAsync.h"

namespace Yelk {

const QString YlkIpcManager::CONFIG_ID_MAIN = QStringLiteral("WID000000001");

YlkIpcManager::YlkIpcManager(QString id, QObject *parent)
    : QObject(parent)
    , m_id(std::move(id))
{
}

YlkIpcManager::~YlkIpcManager()
{
    // An owner that did not wait for `finished` still must not leave the
    // wrapper behind; its destructor asks the server's thread to end.
    delete m_asyncServer;
}

void YlkIpcManager::startServer()
{
    // After quit the link stays down: a server started now would outlive the
    // `finished` the owner has already been given.
    if (m_asyncServer || m_quitting)
        return;

    const QString id = m_id.isEmpty() ? CONFIG_ID_MAIN : m_id;
    const QString serverName = QLatin1String(SERVER_NAME_PREFIX) + id;
    m_asyncServer = new YlkIpcServerAsync(serverName, id);

    connect(m_asyncServer, &YlkIpcServerAsync::serverStopped, this, &YlkIpcManager::onServerStopped);
    connect(m_asyncServer, &YlkIpcServerAsync::serverThreadDestroyed, this,
            &YlkIpcManager::onServerThreadDestroyed);
    connect(m_asyncServer, &YlkIpcServerAsync::reqGetPlayingStatus, this, &YlkIpcManager::resGetPlayingStatus);
    connect(m_asyncServer, &YlkIpcServerAsync::reqQuit, this, &YlkIpcManager::onReqQuitApp);
    connect(m_asyncServer, &YlkIpcServerAsync::reqSetRect, this, &YlkIpcManager::onReqSetRect);
    connect(m_asyncServer, &YlkIpcServerAsync::reqMoveToScreen, this, &YlkIpcManager::onReqMoveToScreen);
    connect(m_asyncServer, &YlkIpcServerAsync::reqSetWindowState, this, &YlkIpcManager::onReqSetWindowState);
    connect(m_asyncServer, &YlkIpcServerAsync::reqSetWindowPinning, this,
            &YlkIpcManager::onReqSetWindowPinning);

    m_asyncServer->startServer();
}

void YlkIpcManager::quit()
{
    if (m_quitting)
        return;
    m_quitting = true;

    if (m_asyncServer && m_asyncServer->running()) {
        // `finished` follows once the server has stopped and its thread is gone.
        m_asyncServer->stopServer();
        return;
    }
    delete m_asyncServer;
    m_asyncServer = nullptr;
    emit finished();
}

void YlkIpcManager::onServerStopped()
{
    if (m_quitting && m_asyncServer)
        m_asyncServer->stopServerThread();
}

void YlkIpcManager::onServerThreadDestroyed()
{
    delete m_asyncServer;
    m_asyncServer = nullptr;
    emit finished();
}

void YlkIpcManager::resGetPlayingStatus(int *status) { emit reqGetPlayingStatus(status); }
void YlkIpcManager::onReqQuitApp() { emit reqQuitApp(); }
void YlkIpcManager::onReqSetRect(QRect rect) { emit reqSetRect(rect); }
void YlkIpcManager::onReqMoveToScreen(QPoint pos) { emit reqMoveToScreen(pos); }
void YlkIpcManager::onReqSetWindowState(int state) { emit reqSetWindowState(state); }
void YlkIpcManager::onReqSetWindowPinning(bool pinning) { emit reqSetWindowPinning(pinning); }

} // namespace Yelk
