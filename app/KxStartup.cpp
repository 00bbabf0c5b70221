#include "KxStartup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QQmlEngine>
#include <QTranslator>

#include "KxApplication.h"
#include "KxDefs.h"
#include "KxDialogProvider.h"
#include "KxMainWindow.h"
#include "KxResourceFolder.h"
#include "KxWindowList.h"
#include "KxWindowManager.h"
#include "Translator.h"

using namespace Qt::StringLiterals;

namespace KxStartup {

void setControlsStyle()
{
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_VARIANT", "Dense");
}

QLocale applyDefaultLocale(const QString &localeName)
{
    const QLocale locale = localeName.isEmpty() ? QLocale(QLocale::system().name()) : QLocale(localeName);
    QLocale::setDefault(locale);
    return locale;
}

void applyApplicationFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSize(9);
    QGuiApplication::setFont(font);
}

namespace {

QTranslator *loadTranslator(const QLocale &locale, const QString &prefix, const QString &folder)
{
    auto *translator = new QTranslator;
    // The file name uses the locale's full name ("ja_JP"); QTranslator then
    // also tries the shorter ones ("ja").
    if (translator->load(prefix + locale.name(), folder) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

QList<QTranslator *> installTranslators(const QLocale &locale)
{
    QList<QTranslator *> installed;
    const auto add = [&](const QString &prefix, const QString &folder) {
        if (QTranslator *translator = loadTranslator(locale, prefix, folder))
            installed.append(translator);
    };
    // A translator installed later is consulted first: the application's
    // own texts win over the library's, and those over Qt's.
    add(u"qt_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QString shipped = KxResourceFolder::translationsPath();
    for (const QString &family : {u"qt"_s, u"qtbase"_s, u"qtdeclarative"_s})
        add(u"%1_"_s.arg(family), shipped);
    add(u"QuilvaneControl_"_s, u":/translations"_s);
    add(u"app_"_s, u":/"_s);
    add(u"LumivartaKep_"_s, u":/"_s);
    return installed;
}

void removeTranslators(QList<QTranslator *> &translators)
{
    for (QTranslator *translator : std::as_const(translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    translators.clear();
}

void registerQmlTypes()
{
    qmlRegisterUncreatableMetaObject(KxDefs::staticMetaObject, "com.quilvane", 1, 0, "KxDefs",
                                     u"Access to enums"_s);
}

QList<QString> requestPaths(const QList<QString> &paths)
{
    QList<QString> absolute;
    for (const QString &path : paths) {
        // An empty argument names no file; the system never sends one.
        if (path.isEmpty())
            continue;
        // The system hands over absolute paths; the window manager resolves
        // links and the like itself.
        absolute.append(QFileInfo(path).absoluteFilePath());
    }
    return absolute;
}

void postFileOpenRequests(KxApplication *application, const QList<QString> &paths)
{
    for (const QString &path : requestPaths(paths))
        QCoreApplication::postEvent(application, new QFileOpenEvent(path));
}

void onLaunchRequest(KxApplication *application, const QList<QString> &paths)
{
    if (paths.isEmpty()) {
        // As a click on the program's icon does. While the splash is up the
        // first window is on its way to the front anyway.
        KxMainWindow *window = KxWindowList::instance()->frontWindow();
        if (window && window->isVisible())
            KxWindowManager::raiseWindow(window);
        return;
    }
    for (const QString &path : paths) {
        QFileOpenEvent event(path);
        QCoreApplication::sendEvent(application, &event);
    }
}

void onFileOpened(KxApplication *application, const QString &path)
{
    if (application->splashExists())
        return;
    KxWindowManager::openWindow(path);
    application->removeFile(path);
}

bool onSplashHidden(KxApplication *application)
{
    // The queue is read afresh after every pause, so that a request that
    // comes in while the earlier ones open is not left behind in it.
    bool running = true;
    while (running && application->fileCount() > 0) {
        KxWindowManager::openWindow(application->takeFile());
        running = KxWindowManager::pause(500);
    }
    application->setSplashExists(false);
    return running;
}

void reportStartFailure(const QString &message)
{
    KxDialogProvider::instance()->showMessage(
        nullptr, QMessageBox::Critical, QCoreApplication::translate("KxMainWindow", "Lumivarta Scheduler"),
        QCoreApplication::translate("KxStartup", "Lumivarta Scheduler cannot open a schedule and ends."), message,
        QMessageBox::Ok);
}

} // namespace KxStartup
