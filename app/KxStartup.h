#pragma once

#include <QList>
#include <QLocale>
#include <QString>

class KxApplication;
class QTranslator;

// The steps of the program entry, one function each, so that main() reads
// as the start-up sequence and each step can be tried on its own.
namespace KxStartup {

// Qt Quick Controls style for every document that does not choose one;
// must run before the application object exists.
void setControlsStyle();

// The command-line locale, else the system's, as the default locale.
QLocale applyDefaultLocale(const QString &localeName);

// The application font at 9 points.
void applyApplicationFont();

// Loads and installs the translation catalogues of `locale`: Qt's own, the
// copies shipped in the resource folder, the control library's and the
// application's compiled-in ones. Only catalogues that load are installed;
// the returned translators belong to the caller (removeTranslators).
QList<QTranslator *> installTranslators(const QLocale &locale);
void removeTranslators(QList<QTranslator *> &translators);

// Registers the enumerations of KxDefs for QML ("com.quilvane" 1.0).
void registerQmlTypes();

// The command-line paths as the system hands files over: absolute, made so
// against the working folder, empty ones left out.
QList<QString> requestPaths(const QList<QString> &paths);

// Linux has no open-document events: each command-line path is posted to
// the application as one, so that the queue, the splash and the windows
// take them the way they take the system's requests.
void postFileOpenRequests(KxApplication *application, const QList<QString> &paths);

// A later launch's files, handed over to this program (KxSingleInstance):
// each goes through the queue of open-document requests as the system's
// would, so that a file open already raises its window. A launch without
// files raises the front window.
void onLaunchRequest(KxApplication *application, const QList<QString> &paths);

// An open-document request once the splash is gone opens its window at
// once (or raises the window that shows the file).
void onFileOpened(KxApplication *application, const QString &path);

// The splash has hidden: every queued path opens, 500 ms apart, in the
// order the requests came, those that arrive meanwhile included; then
// requests open at once. False when the application quit meanwhile.
bool onSplashHidden(KxApplication *application);

// A start without a main window: tells the user why in a critical message.
void reportStartFailure(const QString &message);

} // namespace KxStartup
