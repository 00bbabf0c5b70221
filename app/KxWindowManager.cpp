#include "KxWindowManager.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTimer>

#include "KxCalendarManager.h"
#include "KxConfig.h"
#include "KxDataInfo.h"
#include "KxMainWindow.h"
#include "KxWindowList.h"

namespace {

// One spelling per file, so that a link, a relative path or a "." in the
// path cannot open a second window on the same file: links resolved where
// the file exists, the cleaned absolute path where it does not (yet).
QString fileIdentity(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

// Built in a folder of its own beside it and moved into place only once
// whole: a full disk or a crash half-way leaves no empty or half-made file
// that a later start would take for the schedule.
bool KxWindowManager::prepareDefaultScheduleFile(const QString &path, QString *error)
{
    if (QFileInfo(path).isFile())
        return true;
    QString message;
    bool ok = false;
    // Made by SQLite inside the folder, the file gets the permissions SQLite
    // gives every schedule file.
    QTemporaryDir folder(QFileInfo(path).absolutePath() + QStringLiteral("/.schedule-XXXXXX"));
    if (folder.isValid()) {
        const QString built = folder.filePath(QFileInfo(path).fileName());
        {
            QSqlDatabase db = KxDataInfo::database(built);
            // One transaction for the tables and indexes: one write to the
            // disk instead of one per statement, which a first start waits
            // for.
            const bool began = db.open() && db.transaction();
            ok = KxDataInfo::checkTable(db, &message);
            if (began) {
                if (ok && !db.commit()) {
                    ok = false;
                    message = db.lastError().text();
                } else if (!ok) {
                    db.rollback();
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(built);
        // Never over a file that came meanwhile (that one is used), nor
        // over a folder or anything else of that name: they are the user's.
        QFile file(built);
        if (ok && !file.rename(path) && !QFileInfo(path).isFile()) {
            ok = false;
            const QFileInfo inTheWay(path);
            message = inTheWay.exists() || inTheWay.isSymLink()
                          ? tr("Something else of that name, such as a folder, is in its place.")
                          : file.errorString();
        }
    } else {
        message = folder.errorString();
    }
    ok = ok && QFileInfo(path).isFile();
    if (!ok && error) {
        *error = tr("The default schedule file \"%1\" cannot be created.")
                     .arg(QDir::toNativeSeparators(path));
        if (!message.isEmpty())
            *error += QLatin1Char('\n') + message;
    }
    return ok;
}

KxMainWindow *KxWindowManager::openWindow(const QString &path, OpenMode mode, QString *error)
{
    if (error)
        error->clear();
    KxWindowList *list = KxWindowList::instance();
    const bool first = list->count() == 0;

    QString windowPath;
    QString schedulePath;
    if (path.isEmpty()) {
        if (!first)
            return nullptr;
        // The one file the program must be able to open on its own: made
        // now, so that a data folder that cannot take it is reported before
        // a window opens on nothing.
        schedulePath = KxConfig::getDefaultScheduleFilePath();
        if (!prepareDefaultScheduleFile(schedulePath, error))
            return nullptr;
    } else {
        const QFileInfo info(path);
        if (mode == OpenMode::ExistingFile && !info.isFile()) {
            if (error)
                *error = tr("The schedule file \"%1\" does not exist.").arg(QDir::toNativeSeparators(path));
            return nullptr;
        }
        windowPath = QDir::cleanPath(info.absoluteFilePath());
        schedulePath = windowPath;
    }

    if (KxMainWindow *open = findWindow(schedulePath)) {
        if (open->isVisible())
            raiseWindow(open);
        return nullptr;
    }

    auto *window = new KxMainWindow(windowPath);
    list->append(window);
    if (!first)
        window->show();
    return window;
}

bool KxWindowManager::openWindows(const QList<QString> &paths)
{
    for (const QString &path : paths) {
        openWindow(path);
        if (!pause(500))
            return false;
    }
    return true;
}

KxMainWindow *KxWindowManager::findWindow(const QString &path)
{
    const QString wanted = fileIdentity(path);
    if (wanted.isEmpty())
        return nullptr;
    for (KxMainWindow *window : KxWindowList::instance()->list()) {
        if (fileIdentity(window->currentSchedulePath()) == wanted)
            return window;
    }
    return nullptr;
}

void KxWindowManager::raiseWindow(KxMainWindow *window)
{
    if (!window)
        return;
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        window->setWindowState(state & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

void KxWindowManager::closeAllWindows()
{
    // Each window is asked only once the one before has answered: questions
    // of several windows at once would stack over each other, each hiding
    // which window it belongs to. A second "Quit" while the windows are
    // being asked adds nothing.
    static bool closing = false;
    if (closing)
        return;
    closing = true;
    QList<QPointer<KxMainWindow>> windows;
    for (KxMainWindow *window : KxWindowList::instance()->list())
        windows.append(window);
    QTimer::singleShot(50, [windows] {
        for (const QPointer<KxMainWindow> &window : windows) {
            // A window gone or closed meanwhile is not asked.
            if (window && KxWindowList::instance()->contains(window))
                window->closeForQuit();
        }
        closing = false;
    });
}

bool KxWindowManager::pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, [&loop] { loop.exit(1); });
    // An application that quits ends every running loop with its own code.
    return loop.exec() == 1;
}
