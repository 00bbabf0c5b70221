// The main window's own commands: new, open, open in a new window, open the
// default schedule, save as, the manual and the about window; the window's
// questions and its file dialogs.

#include "KxMainWindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>

#include <limits>

#include "KxAboutView.h"
#include "KxCalendarManager.h"
#include "KxConfig.h"
#include "KxDialogProvider.h"
#include "KxStrDefs.h"
#include "KxWindowManager.h"

using namespace Qt::StringLiterals;

namespace {

// The manual of this version; %2 is the language folder, empty for
// Japanese. KX_MANUAL_URL names another address of the same pattern.
constexpr auto DefaultManualPattern = "https://www.quilvane.com/lumivarta/manual/%1/%2index.html";

// A folder `name` in `parent` that exists or could be made (with `parent`
// when a fresh home folder lacks it), and can be entered; empty otherwise.
QString usableSubfolder(const QString &parent, const QString &name)
{
    QDir dir(parent);
    if (!dir.exists(name) && !dir.mkpath(name))
        return {};
    if (!dir.cd(name))
        return {};
    return dir.absolutePath();
}

} // namespace

// ---------------------------------------------------------------------------
// Questions

QMessageBox::StandardButton KxMainWindow::ask(const QString &text, const QString &informativeText,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton, const QString &title)
{
    // A second question would stack over the first and answer it from
    // under its caller; it is refused with the answer of a closed box.
    if (m_questionsOpen > 0)
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    const QPointer<KxMainWindow> self(this);
    ++m_questionsOpen;
    updateCommandsEnabled();
    const QMessageBox::StandardButton answer = KxDialogProvider::instance()->showMessage(
        this, QMessageBox::Question, title, text, informativeText, buttons, defaultButton);
    if (!self)
        return QMessageBox::Cancel;
    --m_questionsOpen;
    updateCommandsEnabled();
    return answer;
}

void KxMainWindow::showWarning(const QString &text, const QString &informativeText)
{
    const QPointer<KxMainWindow> self(this);
    ++m_questionsOpen;
    updateCommandsEnabled();
    KxDialogProvider::instance()->showMessage(this, QMessageBox::Warning, QString(), text, informativeText,
                                              QMessageBox::Ok);
    if (!self)
        return;
    --m_questionsOpen;
    updateCommandsEnabled();
}

void KxMainWindow::showError(const QString &title, const QString &text, const QString &informativeText)
{
    const QPointer<KxMainWindow> self(this);
    ++m_questionsOpen;
    updateCommandsEnabled();
    KxDialogProvider::instance()->showMessage(this, QMessageBox::Critical, title, text, informativeText,
                                              QMessageBox::Ok);
    if (!self)
        return;
    --m_questionsOpen;
    updateCommandsEnabled();
}

// ---------------------------------------------------------------------------
// File dialogs

QString KxMainWindow::getDefaultScheduleDirPath() const
{
    const QString documents =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath();
    const QString product = usableSubfolder(documents, u"Lumivarta"_s);
    if (product.isEmpty())
        return documents;
    const QString schedules = usableSubfolder(product, u"schedule"_s);
    return schedules.isEmpty() ? product : schedules;
}

bool KxMainWindow::getNewScheduleFilePath(QString *path, bool newSuffix)
{
    if (!path)
        return false;
    path->clear();
    if (m_lastFolder.isEmpty())
        m_lastFolder = getDefaultScheduleDirPath();

    const QString base = QString::fromLatin1(KxStrDefs::Str_Default_Schedule_File_Base_Name);
    const QString extension = QString::fromLatin1(KxStrDefs::Str_Default_Schedule_File_Extention);
    const QString suffix = newSuffix ? u"_new"_s : QString();
    const QDir folder(m_lastFolder);
    QString candidate = folder.absoluteFilePath(u"%1%2.%3"_s.arg(base, suffix, extension));
    for (int n = 1; QFileInfo::exists(candidate) && n < std::numeric_limits<int>::max(); ++n)
        candidate = folder.absoluteFilePath(u"%1%2%3.%4"_s.arg(base, suffix).arg(n).arg(extension));

    QPointer<QWidget> parent = createDummyWidgetForFileDialog();
    parent->show();
    ++m_questionsOpen;
    updateCommandsEnabled();
    const QPointer<KxMainWindow> self(this);
    const QString chosen = KxDialogProvider::instance()->getSaveFileName(
        parent, tr("Schedule File Name"), candidate, tr("Schedules (*.%1)").arg(extension));
    if (parent)
        parent->deleteLater();
    if (!self)
        return false;
    --m_questionsOpen;
    updateCommandsEnabled();
    *path = chosen;
    return !chosen.isEmpty();
}

// ---------------------------------------------------------------------------
// New, open, open the default schedule

void KxMainWindow::createNewScheduleFile()
{
    if (commandsBlocked())
        return;
    QString path;
    if (!getNewScheduleFilePath(&path, true))
        return;
    const QFileInfo chosen(path);
    // The user agreed to replace a file; a new schedule never does.
    if (chosen.exists()) {
        showError(tr("Schedule Creation Error"),
                  tr("Since file \"%1\" already exists, a new file with the same name cannot be created.")
                      .arg(chosen.fileName()));
        return;
    }
    m_lastFolder = chosen.absolutePath();
    KxWindowManager::openWindow(QDir::fromNativeSeparators(chosen.absoluteFilePath()),
                                KxWindowManager::OpenMode::NewFile);
}

void KxMainWindow::confirmSaveBeforeSwitch(std::function<void()> then)
{
    // The same unsaved changes that the title marks and that closing asks
    // about; the file shown is about to be replaced.
    if (!hasUnsavedChanges()) {
        then();
        return;
    }
    const QMessageBox::StandardButton answer =
        ask(tr("Confirm Save"),
            tr("The current schedule has unsaved changes.\nDo you want to save before opening another schedule?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer != QMessageBox::Save && answer != QMessageBox::Discard)
        return;
    m_controller->destroyTimeItemEditor();
    const bool save = answer == QMessageBox::Save;
    QTimer::singleShot(200, this, [this, save, then = std::move(then)] {
        // A failed save keeps the window on its file; the controller
        // reports why.
        if (save && !m_controller->saveAll())
            return;
        then();
    });
}

void KxMainWindow::openFile(bool newWindow)
{
    if (commandsBlocked())
        return;
    if (newWindow) {
        runOpenDialog(true);
        return;
    }
    confirmSaveBeforeSwitch([this] { runOpenDialog(false); });
}

void KxMainWindow::runOpenDialog(bool newWindow)
{
    if (m_lastFolder.isEmpty())
        m_lastFolder = getDefaultScheduleDirPath();
    QPointer<QWidget> parent = createDummyWidgetForFileDialog();
    parent->show();
    ++m_questionsOpen;
    updateCommandsEnabled();
    const QPointer<KxMainWindow> self(this);
    const QString path = KxDialogProvider::instance()->getOpenFileName(
        parent, tr("Open Schedule File"), m_lastFolder,
        tr("Schedule (*.%1)").arg(QLatin1String(KxStrDefs::Str_Default_Schedule_File_Extention)));
    if (parent)
        parent->deleteLater();
    if (!self)
        return;
    --m_questionsOpen;
    updateCommandsEnabled();
    if (path.isEmpty())
        return;

    if (newWindow) {
        // Opens nothing for a missing file; raises the window that shows
        // the file already.
        KxWindowManager::openWindow(path);
        return;
    }
    // One window per file: another window that shows it comes forward.
    KxMainWindow *showing = KxWindowManager::findWindow(path);
    if (showing && showing != this) {
        KxWindowManager::raiseWindow(showing);
        return;
    }
    (void)m_controller->changeScheduleUrlForOpen(QFileInfo(path).absoluteFilePath());
}

void KxMainWindow::openDefaultSchedule()
{
    if (commandsBlocked())
        return;
    confirmSaveBeforeSwitch([this] { switchToDefaultSchedule(); });
}

void KxMainWindow::switchToDefaultSchedule()
{
    const QString path = KxConfig::getDefaultScheduleFilePath();
    KxMainWindow *showing = KxWindowManager::findWindow(path);
    if (showing && showing != this) {
        KxWindowManager::raiseWindow(showing);
        return;
    }
    // A default schedule that has gone is made anew, as at the start, whole
    // or not at all.
    QString error;
    if (!KxWindowManager::prepareDefaultScheduleFile(path, &error)) {
        showWarning(tr("The default schedule could not be opened."), error);
        return;
    }
    if (m_controller->changeScheduleUrlForOpen(path))
        emit schedulePathChanged(path);
}

// ---------------------------------------------------------------------------
// Save As

void KxMainWindow::saveAs()
{
    if (commandsBlocked())
        return;
    (void)runSaveAs();
}

bool KxMainWindow::runSaveAs()
{
    QString path;
    if (!getNewScheduleFilePath(&path, false))
        return false;
    const QFileInfo chosen(path);
    m_lastFolder = chosen.absolutePath();
    const QString target = chosen.absoluteFilePath();
    const QString former = m_controller->scheduleUrl();
    const bool existed = chosen.exists();

    // The controller tells itself why it refused a file another window
    // shows; a second box would only repeat it.
    bool reported = false;
    const QMetaObject::Connection report = connect(m_controller, &KxCalendarManager::savingScheduleFailed, this,
                                                   [&reported] { reported = true; });
    const QPointer<KxMainWindow> self(this);
    const bool saved = m_controller->changeScheduleUrlForSaveAs(target);
    if (!self)
        return false;
    disconnect(report);
    if (saved) {
        m_titleName = tr("%1").arg(target);
        m_titleSuffix.clear();
        updateTitle();
        return true;
    }

    // The save is one transaction: the file it wrote into is as it was. The
    // window goes back to its own file; a file the attempt created is
    // removed again.
    m_controller->setScheduleUrl(former);
    if (!existed && target != former && QFileInfo::exists(target))
        QFile::remove(target);
    if (!reported)
        showError(tr("Change File Error"), tr("Failed to switch to a schedule saved under a different name."),
                  m_controller->lastSaveError());
    return false;
}

// ---------------------------------------------------------------------------
// Help

QUrl KxMainWindow::manualUrl()
{
    const QString configured = qEnvironmentVariable("KX_MANUAL_URL").trimmed();
    const QString pattern = configured.isEmpty() ? QString::fromLatin1(DefaultManualPattern) : configured;
    const bool japanese = QLocale() == QLocale(QLocale::Japanese);
    return QUrl(pattern.arg(u"30"_s, japanese ? QString() : u"en/"_s));
}

void KxMainWindow::showManual()
{
    if (commandsBlocked())
        return;
    const QMessageBox::StandardButton answer =
        ask(tr("Read Manual"), tr("Would you like the manual to open in a web browser?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // A desktop without a web browser declines the address; the user would
    // otherwise wait for a manual that never comes.
    const QUrl url = manualUrl();
    if (!QDesktopServices::openUrl(url))
        showWarning(tr("The manual could not be opened."),
                    tr("No program to open the address %1 was found.").arg(url.toString()));
}

void KxMainWindow::openAboutWindow()
{
    // Without a parent and one more on every use: the view deletes itself
    // when it closes.
    KxAboutView::showNew();
}
