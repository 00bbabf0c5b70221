/*
 * Starts detached programs through one replaceable launcher: instance() gives the installed one,
 * or else a built-in one shared by the process.
 */
#include "KxProcessLauncher.h"

#include <QProcess>

namespace {

KxProcessLauncher *s_installed = nullptr;

} // namespace

KxProcessLauncher::~KxProcessLauncher()
{
    // A launcher destroyed while installed uninstalls itself, so instance() returns to the
    // built-in one instead of a dangling pointer.
    if (s_installed == this)
        s_installed = nullptr;
}

bool KxProcessLauncher::startDetached(const Request &request, qint64 *pid)
{
    // A detached start needs nothing of the QProcess object afterwards.
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingDirectory.isEmpty())
        process.setWorkingDirectory(request.workingDirectory);
    if (request.environment)
        process.setProcessEnvironment(*request.environment);
    return process.startDetached(pid);
}

KxProcessLauncher *KxProcessLauncher::instance()
{
    static KxProcessLauncher system;
    return s_installed ? s_installed : &system;
}

void KxProcessLauncher::setInstance(KxProcessLauncher *launcher)
{
    s_installed = launcher;
}
