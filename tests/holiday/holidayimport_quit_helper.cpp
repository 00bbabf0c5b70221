// Starts a holiday download from a server that never answers and quits the
// application as soon as the request has arrived, the way "Quit" ends the
// program while the automatic import of a window still waits. A clean run
// prints "clean exit" and returns 0 long before the download's time-out.

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>

#include "KxHolidayConfig.h"
#include "KxHolidayImportHolidaysJP.h"
#include "KxHolidayImporter.h"

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // The runner's owner outlives the application object, as a window kept
    // until the end of main() does when windows are not deleted on close.
    QObject window;
    QCoreApplication app(argc, argv);

    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost))
        return 2;
    QObject::connect(&silent, &QTcpServer::newConnection, &app, [&silent] {
        while (QTcpSocket *socket = silent.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [] { QCoreApplication::quit(); });
        }
    });
    KxHoliday::Config::instance()->setWebSourceUrl(
        QLocale::Japan, QStringLiteral("http://127.0.0.1:%1/chosei/shukujitsu/syukujitsu.csv").arg(silent.serverPort()));

    auto *runner = new KxHoliday::HolidayImporter(&window);
    runner->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    runner->importFromWeb();

    const int result = app.exec();
    QTextStream(stdout) << "clean exit\n";
    return result;
}
