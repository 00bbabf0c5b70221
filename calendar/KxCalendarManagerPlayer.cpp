// Starting programs outside the scheduler: the signage player, when it does
// not run yet, and the test run of a trigger program.

#include "KxCalendarManager.h"

#include <QAction>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWidget>

#include "KxCallbackInfo.h"
#include "KxConfig.h"
#include "KxDialogProvider.h"
#include "KxExecutableInfo.h"
#include "KxProcessLauncher.h"
#include "KxRemote.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// The player

void KxCalendarManager::runLumivarta()
{
    // A second request while the probe is out is the same request; so is
    // one while a player just started has not opened its socket yet (the
    // menu item is disabled for that time, but the slot is reachable from
    // QML as well).
    if (m_playerStartRunning || m_playerStarting)
        return;
    m_playerStartRunning = true;
    setRunLumivartaEnabled(false);
    if (!m_remote) {
        m_remote = new KxRemote(this);
        connect(m_remote, &KxRemote::lumiVartaIsAlive, this, &KxCalendarManager::onLumivartaIsAlive);
        connect(m_remote, &KxRemote::lumiVartaIsNotAlive, this, &KxCalendarManager::onLumivartaIsNotAlive);
    }
    m_remote->askIfLumivartaAlive();
}

void KxCalendarManager::onLumivartaIsAlive()
{
    m_playerStartRunning = false;
    setRunLumivartaEnabled(true);
    emit requestShowNormalMessage(tr("Lumivarta has been running."), QString());
}

void KxCalendarManager::onLumivartaIsNotAlive()
{
    if (!m_playerStartRunning)
        return;
    const QString path = KxConfig::getLumivartaAppPath();
    if (!path.isEmpty()) {
        KxProcessLauncher::Request request;
        request.program = path;
        // The player reports nothing back; a failed start shows as a player
        // that does not come up.
        (void)KxProcessLauncher::instance()->startDetached(request);
        m_playerStartRunning = false;
        // The player needs a moment to open its socket; a probe before that
        // would start a second one.
        m_playerStarting = true;
        QTimer::singleShot(2000, this, [this] {
            m_playerStarting = false;
            setRunLumivartaEnabled(true);
        });
        return;
    }
    const QPointer<KxCalendarManager> self(this);
    KxDialogProvider::instance()->showWarning(qobject_cast<QWidget *>(parent()), tr("Lumivarta startup failure"),
                                              tr("Could not find Lumivarta. Make sure Lumivarta is installed."));
    if (!self)
        return;
    m_playerStartRunning = false;
    setRunLumivartaEnabled(true);
}

void KxCalendarManager::setRunLumivartaEnabled(bool enabled)
{
    setActionEnabled(KxDefs::Act_RunLumivarta, enabled);
}

// ---------------------------------------------------------------------------
// Trigger test runs

void KxCalendarManager::runTrigger(const KxExecutableInfo *info)
{
    if (!info)
        return;
    // The trigger editor owns the record and may be closed while the
    // question is open.
    const QPointer<const KxExecutableInfo> record(info);
    KxCallbackInfo callbacks;
    callbacks.add(QDialogButtonBox::YesRole, [this, record] {
        setDialogProcessing(false);
        emit applyTriggerInfoRequested();
        if (!record)
            return;
        // One copy, taken after the editor has applied its values: program,
        // arguments and folder all come from the same version of the record.
        const KxExecutableInfo snapshot(*record);
        TriggerCommand command;
        command.program = snapshot.path().isEmpty() ? snapshot.defaultPath() : snapshot.path();
        command.arguments = snapshot.arguments().isEmpty() ? snapshot.defaultArguments() : snapshot.arguments();
        command.workingDirectory = snapshot.workingDirectory();
        QTimer::singleShot(200, this, [this, command] { launchTrigger(command); });
    });
    callbacks.add(QDialogButtonBox::RejectRole, [this] { setDialogProcessing(false); });
    setDialogProcessing(true);
    askBeforeTriggerRun(callbacks);
}

void KxCalendarManager::askBeforeTriggerRun(const KxCallbackInfo &callbacks)
{
    openDialogWithCallback(tr("Before You Proceed"),
                           tr("Changes will be saved before execution.\nDo you want to continue?"),
                           QDialogButtonBox::Yes | QDialogButtonBox::Cancel, KxDefs::Icon_QuestionOrange, callbacks);
}

void KxCalendarManager::launchTrigger(const TriggerCommand &command)
{
    if (!saveAll()) {
        emit requestToOpenDialog(tr("Saving Error"), QString(), QDialogButtonBox::Ok, u"warning"_s, 0, 0);
        return;
    }
    // Split like a shell, but a command substitution is never run: the line
    // comes from a schedule file anyone may have written. A line that cannot
    // be split that way (a substitution, a pipe, an open quote) starts
    // nothing: the program would otherwise run without the arguments the
    // user wrote and the test run would seem to have worked.
    KxProcessLauncher::Request request;
    request.program = command.program;
    bool split = false;
    request.arguments = KxUtils::parseCommandLineArguments(command.arguments, &split);
    request.workingDirectory = command.workingDirectory;
    request.environment = QProcessEnvironment::systemEnvironment();
    if (!split || !KxProcessLauncher::instance()->startDetached(request)) {
        emit requestToOpenDialog(tr("An Error Occurred"), tr("The specified file could not be launched."),
                                 QDialogButtonBox::Ok, u"warning"_s, 0, 0);
    }
}
