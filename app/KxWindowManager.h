#pragma once

#include <QList>
#include <QObject>
#include <QString>

class KxMainWindow;

// Opens, raises and closes main windows: one window per schedule file.
// Stateless; the open windows are those of KxWindowList.
class KxWindowManager : public QObject
{
    Q_OBJECT

public:
    enum class OpenMode {
        // The path must name an existing file.
        ExistingFile,
        // "New Schedule File...": the file does not exist yet; the window's
        // first load creates it.
        NewFile,
    };

    // Opens a main window for `path` and returns it; null when none opened.
    // An empty path opens the default schedule file, only as the first
    // window of the process. The first window stays hidden (the splash
    // shows it); later ones are shown at once. A file that a window shows
    // already opens nothing and raises that window instead. `error`, when
    // given, tells why nothing opened (empty for a file open already).
    static KxMainWindow *openWindow(const QString &path, OpenMode mode = OpenMode::ExistingFile,
                                    QString *error = nullptr);
    // Makes the default schedule file at `path` unless a file is there,
    // whole or not at all. False, with `error` telling why, when it could
    // not be made; whatever else has that name is left as it is.
    static bool prepareDefaultScheduleFile(const QString &path, QString *error);
    // Opens the paths in order, pausing 500 ms after each while the event
    // loop runs. False when the application quit during a pause; the rest
    // of the paths were then not opened.
    static bool openWindows(const QList<QString> &paths);
    // The listed window whose controller shows the file at `path` now
    // (links and relative parts resolved), or null.
    static KxMainWindow *findWindow(const QString &path);
    static void raiseWindow(KxMainWindow *window);
    // Asks every listed window to close, 50 ms later, one after another; a
    // window may refuse.
    static void closeAllWindows();

    // Lets the event loop run for `milliseconds`; false when the
    // application quit meanwhile.
    static bool pause(int milliseconds);

private:
    KxWindowManager() = default;
};
