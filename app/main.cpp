#include <QEvent>
#include <QTranslator>

#include "KxApplication.h"
#include "KxCommandLine.h"
#include "KxMainWindow.h"
#include "KxSplashWindow.h"
#include "KxStartup.h"
#include "KxWindowList.h"

int main(int argc, char *argv[])
{
    KxStartup::setControlsStyle();
    KxApplication application(argc, argv);

    KxCommandLine::parseCommandLine(KxApplication::arguments());
    const QLocale locale = KxStartup::applyDefaultLocale(KxCommandLine::_cmdArgs.localeName);
    KxStartup::applyApplicationFont();
    QList<QTranslator *> translators = KxStartup::installTranslators(locale);
    KxStartup::registerQmlTypes();

    const QList<QString> &paths = KxCommandLine::_cmdArgs.paths;
    KxStartup::postFileOpenRequests(&application, paths);
    QObject::connect(
        &application, &KxApplication::fileOpened, &application,
        [&application](const QString &path) { KxStartup::onFileOpened(&application, path); }, Qt::DirectConnection);

    KxSplashWindow splash(paths.isEmpty() ? QString() : paths.constFirst());
    QObject::connect(
        &splash, &KxSplashWindow::windowHidden, &application,
        [&application] { KxStartup::onSplashHidden(&application); }, Qt::DirectConnection);
    QObject::connect(&splash, &KxSplashWindow::startFailed, &application, [](const QString &message) {
        KxStartup::reportStartFailure(message);
        QCoreApplication::exit(1);
    });
    splash.show();
    const int result = KxApplication::exec();

    // Windows closed last are deleted from the event loop, which has ended;
    // the ones still open (a start that failed half-way) go with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(KxWindowList::instance()->list());
    KxStartup::removeTranslators(translators);
    return result;
}
