#include "KxSingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include "KxLaunchRequest.h"

using namespace Qt::StringLiterals;

namespace {

// Hand-overs between launches (QT_LOGGING_RULES="kx.app.instance.debug=true").
Q_LOGGING_CATEGORY(lcInstance, "kx.app.instance", QtInfoMsg)

// A launch that has connected sends its whole request at once; one that
// sends nothing in this time is turned away.
constexpr int RequestTimeout = 30000;
// Launches served at one time; more are turned away at once.
constexpr int MaxConnections = 16;
// A socket that answers connects at once; a refused or missing one fails
// at once.
constexpr int ConnectTimeout = 5000;
// Two launches at once: the other holds the lock only while it connects
// or starts serving.
constexpr int LockTimeout = 20000;
// A launch tells in its terminal why it does not end yet.
constexpr int PatienceNotice = 5000;

} // namespace

KxSingleInstance::KxSingleInstance(const QString &dataFolder, const QString &runtimeFolder, QObject *parent)
    : QObject(parent)
{
    // Qt's runtime location is $XDG_RUNTIME_DIR where that is the user's
    // own folder (mode 0700), else a folder of the user's that it makes.
    const QString folder = runtimeFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                               : runtimeFolder;
    if (!folder.isEmpty())
        m_socketPath = socketPath(dataFolder, folder);
}

KxSingleInstance::~KxSingleInstance()
{
    close();
}

QString KxSingleInstance::socketPath(const QString &dataFolder, const QString &runtimeFolder)
{
    // The same spelling of the data folder gives the same name; a hash
    // keeps the path inside the 107 bytes a local socket's name may have.
    const QByteArray key = QDir::cleanPath(QDir(dataFolder).absolutePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24);
    return QDir(runtimeFolder).filePath(u"lumivarta-scheduler-"_s + QString::fromLatin1(hash));
}

bool KxSingleInstance::isServing() const
{
    return m_server && m_server->isListening();
}

KxSingleInstance::Role KxSingleInstance::start(const QList<QString> &paths, int answerTimeout)
{
    if (m_socketPath.isEmpty()) {
        qCWarning(lcInstance) << "no runtime folder: later launches of the program open windows of their own";
        return Role::Alone;
    }
    const QByteArray request = KxLaunchRequest::encode(paths);
    QDeadlineTimer deadline(answerTimeout);
    // Whoever holds the lock either finds a program that answers or becomes
    // it: two launches at once cannot both take the socket.
    QLockFile lock(m_socketPath + u".lock"_s);
    // Held for a moment only; a launch that died holding it leaves it to
    // the next, whatever its age.
    lock.setStaleLockTime(0);
    for (;;) {
        if (!lock.tryLock(LockTimeout)) {
            qCWarning(lcInstance).noquote()
                << u"cannot lock %1 (error %2): this launch runs on its own"_s.arg(lock.fileName())
                       .arg(int(lock.error()));
            return Role::Alone;
        }
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (!socket.waitForConnected(ConnectTimeout)) {
            const QLocalSocket::LocalSocketError error = socket.error();
            // No socket, or one that nobody listens to (a program that
            // crashed): this launch becomes the program.
            if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError) {
                const bool serving = listen();
                lock.unlock();
                return serving ? Role::Serving : Role::Alone;
            }
            lock.unlock();
            qCWarning(lcInstance).noquote()
                << u"cannot reach the running program (%1): this launch runs on its own"_s.arg(socket.errorString());
            return Role::Alone;
        }
        lock.unlock();

        switch (exchange(socket, request, int(deadline.remainingTime()))) {
        case Exchange::Taken:
            qCDebug(lcInstance) << "handed over" << paths;
            return Role::HandedOver;
        case Exchange::NoAnswer:
            qCWarning(lcInstance) << "the running program does not answer: this launch runs on its own";
            return Role::Alone;
        case Exchange::Refused:
            // A program that has begun to quit turns launches away and
            // closes its socket: the next try finds none and serves.
            if (deadline.hasExpired()) {
                qCWarning(lcInstance) << "the running program turns launches away: this launch runs on its own";
                return Role::Alone;
            }
            QThread::msleep(100);
            break;
        }
    }
}

bool KxSingleInstance::listen()
{
    // A socket file left by a program that crashed.
    QLocalServer::removeServer(m_socketPath);
    auto *server = new QLocalServer(this);
    // Only the same user connects (the runtime folder is the user's alone
    // besides).
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        qCWarning(lcInstance).noquote() << u"cannot serve later launches at %1: %2"_s.arg(m_socketPath,
                                                                                        server->errorString());
        delete server;
        return false;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &KxSingleInstance::acceptConnections);
    return true;
}

KxSingleInstance::Exchange KxSingleInstance::exchange(QLocalSocket &socket, const QByteArray &request,
                                                      int answerTimeout) const
{
    QDeadlineTimer deadline(answerTimeout);
    QDeadlineTimer notice(PatienceNotice);
    bool told = false;
    // How long the next wait for the socket may take; a launch that waits
    // long tells so in its terminal, once.
    const auto slice = [&] {
        if (!told && notice.hasExpired()) {
            told = true;
            qCInfo(lcInstance) << "waiting for the running program to take the files";
        }
        return int(told ? deadline.remainingTime() : qMin(deadline.remainingTime(), notice.remainingTime()));
    };

    socket.write(request);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(slice())) {
            if (socket.state() != QLocalSocket::ConnectedState)
                return Exchange::Refused;
            if (deadline.hasExpired())
                return Exchange::NoAnswer;
        }
    }
    const QByteArray expected = KxLaunchRequest::answer();
    QByteArray reply;
    while (reply.size() < expected.size()) {
        reply += socket.read(expected.size() - reply.size());
        if (reply.size() == expected.size())
            break;
        if (!socket.waitForReadyRead(slice())) {
            if (socket.bytesAvailable() > 0)
                continue;
            if (socket.state() != QLocalSocket::ConnectedState)
                return Exchange::Refused;
            if (deadline.hasExpired())
                return Exchange::NoAnswer;
        }
    }
    return reply == expected ? Exchange::Taken : Exchange::Refused;
}

void KxSingleInstance::close()
{
    m_closed = true;
    if (!m_server || !m_server->isListening())
        return;
    qCDebug(lcInstance) << "later launches become the program themselves from now on";
    // The socket file goes first, so that a launch turned away here finds
    // none when it tries again.
    m_server->close();
    m_pending.clear();
    for (QLocalSocket *socket : m_server->findChildren<QLocalSocket *>())
        socket->abort();
}

void KxSingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (m_closed || m_pending.size() >= MaxConnections) {
            socket->abort();
            continue;
        }
        m_pending.insert(socket, QByteArray());
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        QTimer::singleShot(RequestTimeout, socket, [this, socket] {
            if (m_pending.contains(socket))
                reject(socket, u"no whole request in time"_s);
        });
        readRequest(socket);
    }
}

void KxSingleInstance::readRequest(QLocalSocket *socket)
{
    const auto pending = m_pending.find(socket);
    if (pending == m_pending.end())
        return;
    // Never more than one byte past the longest request.
    QByteArray &bytes = *pending;
    bytes += socket->read(KxLaunchRequest::HeaderBytes + KxLaunchRequest::MaxPayloadBytes + 1 - bytes.size());
    QList<QString> paths;
    QString error;
    switch (KxLaunchRequest::decode(bytes, &paths, &error)) {
    case KxLaunchRequest::Status::Incomplete:
        return;
    case KxLaunchRequest::Status::Invalid:
        reject(socket, error);
        return;
    case KxLaunchRequest::Status::Complete:
        m_pending.erase(pending);
        // Handled from the event loop rather than within the socket's
        // signal: opening windows runs event loops of its own.
        QMetaObject::invokeMethod(
            this, [this, socket = QPointer<QLocalSocket>(socket), paths] { answer(socket, paths); },
            Qt::QueuedConnection);
        return;
    }
}

void KxSingleInstance::reject(QLocalSocket *socket, const QString &why)
{
    qCWarning(lcInstance).noquote() << u"turned a launch away: "_s + why;
    m_pending.remove(socket);
    socket->abort();
}

void KxSingleInstance::answer(QLocalSocket *socket, const QList<QString> &paths)
{
    // A launch that gave up waiting opens its files itself; a program that
    // has begun to quit opens none.
    if (!socket || m_closed || socket->state() != QLocalSocket::ConnectedState) {
        if (socket)
            socket->abort();
        return;
    }
    emit filesRequested(paths);
    if (!socket)
        return;
    socket->write(KxLaunchRequest::answer());
    socket->flush();
    socket->disconnectFromServer();
}
