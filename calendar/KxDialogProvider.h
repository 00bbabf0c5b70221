#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>

class QWidget;

// The modal native dialogs of a controller and of its main window: the
// folder chooser, the file choosers, the warning box and the message boxes
// that ask or tell. Tests install a provider of their own that answers at
// once, since a real modal dialog would wait for a user who is not there.
class KxDialogProvider
{
public:
    KxDialogProvider() = default;
    virtual ~KxDialogProvider();
    KxDialogProvider(const KxDialogProvider &) = delete;
    KxDialogProvider &operator=(const KxDialogProvider &) = delete;

    // The chosen folder; empty when the user cancels.
    virtual QString getExistingDirectory(QWidget *parent, const QString &title, const QString &startFolder);
    // The chosen existing file, starting in `startFolder`; empty when the
    // user cancels.
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &startFolder,
                                    const QString &filter);
    // The chosen file name to write, `proposedPath` offered first; the
    // dialog asks before an existing file is replaced. Empty when the user
    // cancels.
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &proposedPath,
                                    const QString &filter);
    // A warning box with an OK button, shown modally until it is closed.
    virtual void showWarning(QWidget *parent, const QString &text, const QString &informativeText);
    // A message box with `title` as its window title (often empty), `text`
    // and `informativeText` below it, shown modally until it is closed.
    // Returns the button chosen; closing the box without one answers its
    // escape button (Cancel, No or the only button there is).
    virtual QMessageBox::StandardButton showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                    const QString &text, const QString &informativeText,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // The same box with buttons that say what they do: each button of
    // `buttons` shows the text `texts` gives it, its standard text when it
    // gives none. Answers the standard button behind the one chosen.
    virtual QMessageBox::StandardButton showChoice(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                   const QString &text, const QString &informativeText,
                                                   QMessageBox::StandardButtons buttons,
                                                   const QMap<QMessageBox::StandardButton, QString> &texts,
                                                   QMessageBox::StandardButton defaultButton);

    // The provider in use (GUI thread).
    static KxDialogProvider *instance();
    // Installs `provider` (not owned; it must outlive its use); null puts
    // the real dialogs back.
    static void setInstance(KxDialogProvider *provider);

private:
    static QMessageBox::StandardButton runMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                     const QString &text, const QString &informativeText,
                                                     QMessageBox::StandardButtons buttons,
                                                     const QMap<QMessageBox::StandardButton, QString> &texts,
                                                     QMessageBox::StandardButton defaultButton);
};
