#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The one place where the program starts other programs (the signage player,
// trigger test runs). Tests install a launcher of their own, so that no test
// ever starts a real player or a power trigger by accident, and can see what
// would have been started.
class KxProcessLauncher
{
public:
    struct Request
    {
        QString program;
        QStringList arguments;
        // Empty: the started program inherits the current folder.
        QString workingDirectory;
        // Unset: the started program inherits this process's environment.
        std::optional<QProcessEnvironment> environment;
    };

    KxProcessLauncher() = default;
    virtual ~KxProcessLauncher();
    KxProcessLauncher(const KxProcessLauncher &) = delete;
    KxProcessLauncher &operator=(const KxProcessLauncher &) = delete;

    // Starts the program detached: it is neither watched nor ended with this
    // process. False when it could not be started.
    [[nodiscard]] virtual bool startDetached(const Request &request, qint64 *pid = nullptr);

    // The launcher in use (GUI thread).
    static KxProcessLauncher *instance();
    // Installs `launcher` (not owned; it must outlive its use); null puts the
    // system launcher back.
    static void setInstance(KxProcessLauncher *launcher);
};
