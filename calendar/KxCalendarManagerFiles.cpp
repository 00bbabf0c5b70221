// The window's schedule file: saving, saving under another name, opening
// another file in place; the folder choosers, path helpers, the file browser
// and the clipboard.

#include "KxCalendarManager.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "KxCalendarHost.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxDialogProvider.h"
#include "KxPaths.h"
#include "KxTimeInfo.h"
#include "KxTriggerEditorManager.h"
#include "KxUndo.h"

using namespace Qt::StringLiterals;

namespace {

// Every live controller, for the question whether another window shows a file.
QList<KxCalendarManager *> &openControllers()
{
    static QList<KxCalendarManager *> controllers;
    return controllers;
}

// One spelling per file: links and relative parts resolved where the file
// exists, the cleaned absolute path where it does not yet.
QString fileIdentity(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString picturesFolder()
{
    return KxPaths::defaultDataFolder();
}

// Lets timers, input and repaints run for `milliseconds`; the caller holds a
// BusyScope, so nothing of the window starts over meanwhile.
void waitInEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

KxCalendarManager::OpenScheduleRegistration::OpenScheduleRegistration(KxCalendarManager *manager)
    : m_manager(manager)
{
    openControllers().append(manager);
}

KxCalendarManager::OpenScheduleRegistration::~OpenScheduleRegistration()
{
    openControllers().removeAll(m_manager);
}

bool KxCalendarManager::isScheduleOpenInAnotherWindow(const QString &path) const
{
    const QString wanted = fileIdentity(path);
    if (wanted.isEmpty())
        return false;
    for (const KxCalendarManager *other : std::as_const(openControllers())) {
        if (other != this && fileIdentity(other->scheduleUrl()) == wanted)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Saving and opening

bool KxCalendarManager::saveAll()
{
    m_lastSaveError.clear();
    // Slots not loaded yet have no entries in memory: a save now would delete
    // their stored rows.
    if (m_calendarModel.isLoading()) {
        m_lastSaveError = tr("The schedule cannot be saved while it is loading.");
        emit savingScheduleFailed(m_lastSaveError);
        return false;
    }
    // The file must still be the one the window loaded or last saved: rows
    // another program wrote, or another schedule copied over it, would
    // otherwise be replaced unseen, and a file moved away would be written
    // where it no longer is.
    KxCalendarModel::FileChange change = KxCalendarModel::FileChange::None;
    bool saved = m_calendarModel.saveAllIfUnchanged(&change);
    if (!saved && change != KxCalendarModel::FileChange::None) {
        const QPointer<KxCalendarManager> self(this);
        const QMessageBox::StandardButton answer = askAboutChangedFile(change);
        if (!self)
            return false;
        if (answer == QMessageBox::SaveAll && m_host) {
            const BusyScope busy(this);
            const bool savedAs = m_host->saveScheduleAs();
            if (!self)
                return false;
            if (!savedAs && m_lastSaveError.isEmpty())
                m_lastSaveError = tr("The schedule was not saved.");
            return savedAs;
        }
        if (answer != QMessageBox::Save) {
            m_lastSaveError = tr("The schedule was not saved.");
            return false;
        }
        saved = m_calendarModel.rewriteFile();
    }
    if (saved) {
        m_undo->clear();
        m_trgManager->takeCurrentAsSnapshot();
        setModified(false);
        // The deletion is in the file now: the window has nothing unsaved.
        setRemoveAllProceeded(false);
        return true;
    }
    // Every save is one transaction: what failed wrote nothing, which the
    // detail alone (a full disk while the information row was written) does
    // not say.
    m_lastSaveError = tr("The schedule was not saved.\n%1").arg(m_calendarModel.lastError());
    emit savingScheduleFailed(m_lastSaveError);
    return false;
}

QMessageBox::StandardButton KxCalendarManager::askAboutChangedFile(KxCalendarModel::FileChange change)
{
    const QString file = QDir::toNativeSeparators(m_scheduleUrl);
    const bool saved = m_calendarModel.fileWrittenSinceLoad();
    QString text;
    QString informative;
    QMap<QMessageBox::StandardButton, QString> texts;
    QMessageBox::StandardButton preferred = QMessageBox::Cancel;
    switch (change) {
    case KxCalendarModel::FileChange::Missing:
        text = saved ? tr("The schedule file \"%1\" has been deleted or moved away since it was last saved.")
                     : tr("The schedule file \"%1\" has been deleted or moved away since it was opened.");
        informative = tr("Save writes the schedule shown here anew at that path.");
        preferred = QMessageBox::Save;
        break;
    case KxCalendarModel::FileChange::Replaced:
        text = saved ? tr("The schedule file \"%1\" has been replaced by another file since it was last saved.")
                     : tr("The schedule file \"%1\" has been replaced by another file since it was opened.");
        informative = tr("Overwrite replaces that file with the schedule shown here.");
        texts.insert(QMessageBox::Save, tr("Overwrite"));
        break;
    default:
        text = saved ? tr("The schedule file \"%1\" has been changed by another program since it was last saved.")
                     : tr("The schedule file \"%1\" has been changed by another program since it was opened.");
        informative = tr("Overwrite replaces the file with the schedule shown here; the changes made by the other "
                         "program are lost.");
        texts.insert(QMessageBox::Save, tr("Overwrite"));
        break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Save | QMessageBox::Cancel;
    // Without a window there is no Save As to run.
    if (m_host) {
        buttons |= QMessageBox::SaveAll;
        texts.insert(QMessageBox::SaveAll, tr("Save As..."));
        informative += u'\n' + tr("Save As... saves it under another name and leaves the file as it is.");
    }
    // The window stays open, and nothing reloads it, while the question waits.
    const BusyScope busy(this);
    return KxDialogProvider::instance()->showChoice(mainWindowWidget(), QMessageBox::Warning,
                                                    QFileInfo(m_scheduleUrl).fileName(), text.arg(file), informative,
                                                    buttons, texts, preferred);
}

bool KxCalendarManager::changeScheduleUrlForSaveAs(const QString &path)
{
    m_lastSaveError.clear();
    if (path == m_scheduleUrl) {
        m_lastSaveError = tr("The schedule is stored under that name already.");
        return false;
    }
    // Writing into a file another window shows would replace its rows under
    // that window, whose next save would then bring its own back.
    if (isScheduleOpenInAnotherWindow(path)) {
        m_lastSaveError = tr("The schedule cannot be saved as \"%1\": that file is open in another window. "
                             "Close that window first or choose another name.")
                              .arg(QDir::toNativeSeparators(path));
        emit savingScheduleFailed(m_lastSaveError);
        return false;
    }
    if (m_calendarModel.isLoading()) {
        m_lastSaveError = tr("The schedule cannot be saved while it is loading.");
        return false;
    }
    // SQLite names none of these when it cannot open the file; the user
    // needs to know which one to mend.
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    if (!target.absoluteDir().exists()) {
        m_lastSaveError = tr("The folder \"%1\" does not exist.").arg(folder);
        return false;
    }
    // A folder at the file's place takes no schedule, whoever asks: root
    // passes every permission check.
    if (target.exists() ? !target.isFile() || !target.isWritable()
                        : !QFileInfo(target.absolutePath()).isWritable()) {
        m_lastSaveError = target.exists()
                              ? tr("The file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(path))
                              : tr("No file can be written in the folder \"%1\".").arg(folder);
        return false;
    }
    // Only about a year either side of today is loaded, and some rows cannot
    // be shown; the rest of the current file still counts for the player and
    // goes along as it stands.
    KxCalendarModel::StoredRows carried;
    if (!m_calendarModel.rowsNotShown(&carried, &m_lastSaveError))
        return false;

    setScheduleUrl(path);
    QString error;
    if (!m_calendarModel.checkTable(&error)) {
        m_lastSaveError = error;
        return false;
    }
    if (!m_calendarModel.saveAllAsCopy(carried)) {
        m_lastSaveError = m_calendarModel.lastError();
        return false;
    }
    m_undo->clear();
    m_trgManager->takeCurrentAsSnapshot();
    setModified(false);
    setRemoveAllProceeded(false);
    return true;
}

bool KxCalendarManager::changeScheduleUrlForOpen(const QString &path)
{
    if (path == m_scheduleUrl)
        return false;
    // The event loop runs below; a second open, or one during a load, would
    // switch the file under the one in progress.
    if (isBusy() || m_calendarModel.isLoading())
        return false;
    const QPointer<KxCalendarManager> self(this);
    const BusyScope busy(this);

    // The entry editor, open or only closed, holds an entry of the schedule
    // shown now; the reload deletes it under the editor's bindings. The
    // editor goes first, whether or not anything was unsaved; the next
    // request makes a new one.
    destroyTimeItemEditor();
    const QDate focused = m_calendarModel.focusedDate();
    emit requestToOpenWaitingScreen(tr("Opening schedule..."));
    waitInEventLoop(200);
    if (!self)
        return false;

    const QString former = m_scheduleUrl;
    setScheduleUrl(path);
    QString error;
    const bool ok = m_calendarModel.checkTable(&error);
    if (ok) {
        m_calendarModel.initDefault(false);
        if (!self)
            return false;
        m_undo->clear();
        setModified(false);
        setRemoveAllProceeded(false);
        // The month side view shows the new file's schedule types.
        m_monthModel->initData();
        if (!self)
            return false;
        // The reload replaced every slot and left none focused: the side
        // panel and the edit commands would keep the former file's slot,
        // whose entries no longer belong to the window. The date focused
        // before (today when the new range lacks it) is focused anew, which
        // announces the new file's slot.
        focusAfterReload(focused);
        reportRowsNotShown();
    } else {
        if (m_scheduleUrl != former)
            setScheduleUrl(former);
        emit openingScheduleFailed(error);
    }

    emit requestToCloseWaitingScreen();
    waitInEventLoop(200);
    return ok;
}

void KxCalendarManager::reportRowsNotShown()
{
    const QString notice = m_calendarModel.notShownNotice();
    if (notice.isEmpty())
        return;
    openDialogWithCallback(tr("Entries Not Shown"), notice, QDialogButtonBox::Ok, KxDefs::Icon_Info, KxCallbackInfo(),
                           int(Qt::PlainText));
}

void KxCalendarManager::focusAfterReload(QDate date)
{
    for (const QDate &candidate : {date, KxClock::currentDate()}) {
        if (!candidate.isValid())
            continue;
        m_calendarModel.select(candidate);
        m_calendarModel.focus(candidate);
        if (m_calendarModel.focusedDateInfo())
            return;
    }
}

// ---------------------------------------------------------------------------
// Folder choosers and paths

QWidget *KxCalendarManager::createDialogParent() const
{
    return m_host ? m_host->createDialogParent() : nullptr;
}

QString KxCalendarManager::showDirectoryDialog(QString dirPath)
{
    const QString start = (!dirPath.isEmpty() && QFileInfo(dirPath).isDir()) ? dirPath : picturesFolder();
    QPointer<QWidget> parent = createDialogParent();
    if (parent)
        parent->show();
    const QString chosen = KxDialogProvider::instance()->getExistingDirectory(parent, tr("Choose the Data Folder"), start);
    if (parent)
        parent->deleteLater();
    return chosen;
}

QString KxCalendarManager::showFolderDialog(QString url)
{
    QPointer<QWidget> parent = createDialogParent();
    if (parent)
        parent->show();
    const QString chosen = KxDialogProvider::instance()->getExistingDirectory(parent, tr("Select Data Folder"), url);
    if (parent)
        parent->deleteLater();
    return chosen;
}

QString KxCalendarManager::removePrefix(QString str, QString prefix, bool ignoreCase) const
{
    // Only the prefix is compared without case; the rest keeps its letters,
    // since the folders of a case-sensitive file system differ by them.
    if (str.startsWith(prefix, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive))
        return str.mid(prefix.size());
    return str;
}

QString KxCalendarManager::defaultDataFolderPath() const
{
    return picturesFolder();
}

QString KxCalendarManager::correctDataFolderPath(QString path)
{
    if (path.isEmpty())
        return picturesFolder();
    // A file URL is decoded (percent escapes, a host part), not only cut.
    QString local = path;
    if (path.startsWith("file:"_L1, Qt::CaseInsensitive)) {
        const QUrl url(path);
        local = url.isLocalFile() ? url.toLocalFile() : removePrefix(path, u"file://"_s, true);
    }
    if (local.isEmpty() || !QDir(local).exists())
        return picturesFolder();
    return local;
}

bool KxCalendarManager::openPathWithFileBrowser(QString path, QString *msg)
{
    const QString native = QDir::fromNativeSeparators(path);
    const QFileInfo info(native);
    if (msg && !info.exists()) {
        *msg = tr("The specified path does not exist.");
        return false;
    }
    QString folder;
    if (info.isFile()) {
        folder = info.dir().absolutePath();
    } else if (info.isDir()) {
        folder = info.absolutePath();
    } else if (msg) {
        *msg = tr("The specified path is not supported.");
        return false;
    } else {
        folder = native;
    }
    const bool ok = QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
    if (!ok && msg)
        *msg = tr("An error occurred while opening the specified path.");
    return ok;
}

bool KxCalendarManager::showInFileBrowser(const QString &path)
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    const QString folder = info.isFile() ? info.absolutePath() : info.absoluteFilePath();
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return true;
    QTimer::singleShot(0, this, [this, folder] {
        KxDialogProvider::instance()->showWarning(
            qobject_cast<QWidget *>(parent()), tr("The folder could not be shown."),
            tr("No program to open the folder %1 was found.").arg(QDir::toNativeSeparators(folder)));
    });
    return false;
}

void KxCalendarManager::copyTextToClipboard(QString text)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}
