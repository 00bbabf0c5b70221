#include <QEvent>
#include <QTranslator>

#include "KxApplication.h"
#include "KxCommandLine.h"
#include "KxMainWindow.h"
#include "KxPaths.h"
#include "KxSingleInstance.h"
#include "KxSplashWindow.h"
#include "KxStartup.h"
#include "KxWindowList.h"

int main(int argc, char *argv[])
{
    KxStartup::setControlsStyle();
    KxApplication application(argc, argv);

    KxCommandLine::parseCommandLine(KxApplication::arguments());
    // One program per user and data folder, as on macOS: a later launch
    // hands its files to the running program and ends before it shows
    // anything. Its locale is not handed on: the running program keeps its
    // language.
    KxSingleInstance instance(KxPaths::applicationDataDirectory());
    if (instance.start(KxStartup::requestPaths(KxCommandLine::_cmdArgs.paths)) == KxSingleInstance::Role::HandedOver)
        return 0;
    QObject::connect(&instance, &KxSingleInstance::filesRequested, &application,
                     [&application](const QList<QString> &files) { KxStartup::onLaunchRequest(&application, files); });
    // Once quitting has begun, later launches become the program
    // themselves: their files would open no window here.
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &instance, &KxSingleInstance::close);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &instance, &KxSingleInstance::close);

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
    QObject::connect(&splash, &KxSplashWindow::startFailed, &application, [&instance](const QString &message) {
        instance.close();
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
