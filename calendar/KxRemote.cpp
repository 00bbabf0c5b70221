#include "KxRemote.h"

#include <QLocalSocket>
#include <QLoggingCategory>

#include "YlkIpcDefs.h"
#include "YlkIpcManager.h"

namespace {

// The answer of each probe of the player (QT_LOGGING_RULES="kx.player.debug=true").
Q_LOGGING_CATEGORY(lcPlayerProbe, "kx.player", QtInfoMsg)

} // namespace

KxRemote::KxRemote(QObject *parent)
    : QObject(parent)
{
}

QString KxRemote::serverName()
{
    return QLatin1String(Yelk::SERVER_NAME_PREFIX) + Yelk::YlkIpcManager::CONFIG_ID_MAIN;
}

void KxRemote::askIfLumivartaAlive()
{
    // Each probe has a socket of its own. It is the probe's child only so
    // that a probe destroyed before the answer takes it along.
    auto *socket = new QLocalSocket(this);
    // The first answer is the only one: a player that accepts and then drops
    // the connection would otherwise also report an error.
    const auto answer = [this, socket](bool alive) {
        socket->disconnect(this);
        socket->deleteLater();
        if (alive)
            emit lumiVartaIsAlive();
        else
            emit lumiVartaIsNotAlive();
    };
    connect(socket, &QLocalSocket::connected, this, [answer] {
        qCDebug(lcPlayerProbe, "Process is alleady running.");
        answer(true);
    });
    connect(socket, &QLocalSocket::errorOccurred, this, [answer](QLocalSocket::LocalSocketError error) {
        qCDebug(lcPlayerProbe) << "Error: " << int(error);
        answer(false);
    });
    socket->connectToServer(serverName(), QIODevice::ReadWrite);
}
