#pragma once

#include <QString>

class QWidget;

// The modal native dialogs of a controller: the folder chooser and the
// warning box. Tests install a provider of their own that answers at once,
// since a real modal dialog would wait for a user who is not there.
class KxDialogProvider
{
public:
    KxDialogProvider() = default;
    virtual ~KxDialogProvider();
    KxDialogProvider(const KxDialogProvider &) = delete;
    KxDialogProvider &operator=(const KxDialogProvider &) = delete;

    // The chosen folder; empty when the user cancels.
    virtual QString getExistingDirectory(QWidget *parent, const QString &title, const QString &startFolder);
    // A warning box with an OK button, shown modally until it is closed.
    virtual void showWarning(QWidget *parent, const QString &text, const QString &informativeText);

    // The provider in use (GUI thread).
    static KxDialogProvider *instance();
    // Installs `provider` (not owned; it must outlive its use); null puts
    // the real dialogs back.
    static void setInstance(KxDialogProvider *provider);
};
