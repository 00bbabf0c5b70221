#pragma once

// A loopback HTTP(S) server that serves canned answers per path, and a log of
// an importer's signals. The importers under test never reach a public host.

#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include "KxHolidayAbstractImportHolidays.h"
#include "KxTestSupport.h"

namespace HolidayTest {

struct HttpAnswer
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/octet-stream");
    QByteArray body;
    bool silent = false; // accept the request and never answer
    bool held = false;   // answer only when the test releases it
};

struct HttpRequest
{
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
};

// Answers each request by its path (404 for unknown paths) and closes the
// connection. With `useTls` it speaks HTTPS with a self-signed certificate
// that no client trusts.
class LoopbackHttpServer
{
public:
    explicit LoopbackHttpServer(bool useTls = false)
        : m_server(useTls ? new QSslServer : new QTcpServer)
    {
        if (useTls) {
            auto *sslServer = static_cast<QSslServer *>(m_server.get());
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            QFile certificate(KxTest::fixturePath(QStringLiteral("tls/loopback-selfsigned.crt")));
            QFile key(KxTest::fixturePath(QStringLiteral("tls/loopback-selfsigned.key")));
            if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
                configuration.setLocalCertificate(QSslCertificate(&certificate));
                configuration.setPrivateKey(QSslKey(&key, QSsl::Ec));
            }
            sslServer->setSslConfiguration(configuration);
        }
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
        m_server->listen(QHostAddress::LocalHost);
        m_scheme = useTls ? QStringLiteral("https") : QStringLiteral("http");
    }

    bool isListening() const { return m_server->isListening(); }

    void answer(const QByteArray &path, const HttpAnswer &answer) { m_answers.insert(path, answer); }

    QString url(const QByteArray &path) const
    {
        // The host name is the certificate's, so that only trust fails.
        return QStringLiteral("%1://%2:%3%4")
            .arg(m_scheme, m_scheme == QLatin1String("https") ? QStringLiteral("localhost")
                                                              : QStringLiteral("127.0.0.1"))
            .arg(m_server->serverPort())
            .arg(QString::fromLatin1(path));
    }

    // Sends the answers held so far.
    void releaseHeld()
    {
        const auto held = std::exchange(m_held, {});
        for (const auto &[socket, answer] : held) {
            if (socket)
                respond(socket, answer);
        }
    }

    QList<HttpRequest> requests() const { return m_requests; }
    int connectionCount() const { return m_connectionCount; }
    // Connections the client has closed while the server kept them open.
    int closedByClient() const { return m_closedByClient; }

private:
    void serve(QTcpSocket *socket)
    {
        ++m_connectionCount;
        socket->setParent(m_server.get());
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, answered] {
            if (!*answered)
                ++m_closedByClient;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, answered] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0 || *answered)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            HttpRequest request;
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            request.method = requestLine.value(0);
            request.path = requestLine.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                           lines.at(i).mid(colon + 1).trimmed());
            }
            m_requests.append(request);
            const HttpAnswer answer = m_answers.value(
                request.path, HttpAnswer{404, QByteArrayLiteral("text/html"),
                                         QByteArrayLiteral("<html><body>Not Found</body></html>"), false});
            if (answer.silent)
                return;
            *answered = true;
            if (answer.held) {
                m_held.append({QPointer<QTcpSocket>(socket), answer});
                return;
            }
            respond(socket, answer);
        });
    }

    static void respond(QTcpSocket *socket, const HttpAnswer &answer)
    {
        const QByteArray reason = answer.status == 200 ? QByteArrayLiteral("OK") : QByteArrayLiteral("Not Found");
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason + "\r\n";
        response += "Content-Type: " + answer.contentType + "\r\n";
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        response += "Connection: close\r\n\r\n";
        response += answer.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server;
    QString m_scheme;
    QHash<QByteArray, HttpAnswer> m_answers;
    QList<HttpRequest> m_requests;
    QList<QPair<QPointer<QTcpSocket>, HttpAnswer>> m_held;
    int m_connectionCount = 0;
    int m_closedByClient = 0;
};

// The signals of one importer in the order they came, such as
// {"started", "completed 3", "finished"}. For importers on the test's thread.
class SignalLog
{
public:
    explicit SignalLog(KxHoliday::AbstractImportHolidays *importer)
    {
        using Importer = KxHoliday::AbstractImportHolidays;
        QObject::connect(importer, &Importer::started, &m_context, [this] { m_entries << QStringLiteral("started"); });
        QObject::connect(importer, &Importer::aborted, &m_context, [this] { m_entries << QStringLiteral("aborted"); });
        QObject::connect(importer, &Importer::errorOccurred, &m_context, [this](const QString &message) {
            m_entries << QStringLiteral("error");
            m_errors << message;
        });
        QObject::connect(importer, &Importer::completed, &m_context, [this](qsizetype count) {
            m_entries << QStringLiteral("completed %1").arg(count);
        });
        QObject::connect(importer, &Importer::finished, &m_context, [this] { m_entries << QStringLiteral("finished"); });
    }

    QStringList entries() const { return m_entries; }
    QStringList errors() const { return m_errors; }
    QString error() const { return m_errors.value(0); }

    // Waits for the first `finished` and then a while longer, so that a
    // second report of the same job would show.
    bool waitForEnd(int timeout = 20000)
    {
        if (!QTest::qWaitFor([this] { return m_entries.contains(QStringLiteral("finished")); }, timeout))
            return false;
        QTest::qWait(200);
        return true;
    }

private:
    QObject m_context;
    QStringList m_entries;
    QStringList m_errors;
};

} // namespace HolidayTest
