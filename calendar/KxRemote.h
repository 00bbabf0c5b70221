#pragma once

#include <QObject>
#include <QString>

// Tells whether the signage player runs: the player's server accepts a
// connection on its local socket. The probe only connects and drops the
// connection again; it never talks to the player.
class KxRemote : public QObject
{
    Q_OBJECT

public:
    explicit KxRemote(QObject *parent = nullptr);

    // The player's local socket name: the player link's server prefix
    // followed by the player's main configuration id.
    static QString serverName();

    // Answers later (or at once, when the socket fails at once) with exactly
    // one of the two signals.
    void askIfLumivartaAlive();

signals:
    void lumiVartaIsAlive();
    void lumiVartaIsNotAlive();
};
