#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One program per user and data folder, as macOS keeps one per user: a
// later launch hands the files it was given to the program that runs
// already, through a local socket in the user's runtime folder whose name
// comes from the data folder, and ends. Programs with other data folders
// never meet.
class KxSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This launch is the program: it serves later launches.
        Serving,
        // The running program has taken the files; this launch ends.
        HandedOver,
        // Neither could be done (no usable runtime folder, a program that
        // does not answer): this launch runs on its own.
        Alone,
    };

    // How long a launch waits for the running program's answer by default:
    // a program busy opening a large schedule answers only once it is done.
    static constexpr int DefaultAnswerTimeout = 120000;

    // For the program of `dataFolder`; its socket lies in `runtimeFolder`,
    // by default the user's own ($XDG_RUNTIME_DIR).
    explicit KxSingleInstance(const QString &dataFolder, const QString &runtimeFolder = QString(),
                              QObject *parent = nullptr);
    ~KxSingleInstance() override;

    // The socket of the program of `dataFolder` in `runtimeFolder`.
    static QString socketPath(const QString &dataFolder, const QString &runtimeFolder);
    QString socketPath() const { return m_socketPath; }

    // Hands the absolute `paths` to the running program, or becomes that
    // program when none answers on the socket (none runs, one crashed and
    // left its socket, one is quitting). Two launches at once end with one
    // of them serving and the other handing over.
    Role start(const QList<QString> &paths, int answerTimeout = DefaultAnswerTimeout);
    bool isServing() const;
    // Stops serving, for good: the program calls it once it begins to
    // quit, so that a later launch becomes the program itself instead of
    // handing its files to one that will not open them.
    void close();

signals:
    // A later launch's files, in its order; none for a launch without
    // files. The launch gets its answer, and ends, once the receivers have
    // returned.
    void filesRequested(const QList<QString> &paths);

private:
    enum class Exchange { Taken, Refused, NoAnswer };

    bool listen();
    Exchange exchange(QLocalSocket &socket, const QByteArray &request, int answerTimeout) const;
    void acceptConnections();
    void readRequest(QLocalSocket *socket);
    void reject(QLocalSocket *socket, const QString &why);
    void answer(QLocalSocket *socket, const QList<QString> &paths);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
    bool m_closed = false;
    // What each connected launch has sent so far, until its request is whole.
    QHash<QLocalSocket *, QByteArray> m_pending;
};
