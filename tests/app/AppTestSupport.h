#pragma once

// Main windows over temporary data folders, and a dialog provider that
// answers the windows' message boxes for the test.

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDialogProvider.h"
#include "KxHolidayConfig.h"
#include "KxMainWindow.h"
#include "KxScheduleFixture.h"
#include "KxWindowList.h"

namespace KxTest {

// A window is initialized once its schedule has loaded and its views have
// moved to today. A sanitizer build beside a busy loop on every core took
// more than 10 s for it, and so did the Release build beside parallel tests
// on a machine loaded four times over; until then the window refuses its
// commands.
inline bool waitForLoad(KxMainWindow *window)
{
    QSignalSpy initialized(window, &KxMainWindow::initialized);
    return initialized.wait(60000);
}

// Every message box a window shows, with the answer given.
class ScriptedDialogs : public KxDialogProvider
{
public:
    struct Shown
    {
        QMessageBox::Icon icon;
        QString text;
        QString informativeText;
        QMessageBox::StandardButtons buttons;
        QString title;
        // The texts of buttons that do not say their standard word.
        QMap<QMessageBox::StandardButton, QString> buttonTexts;
    };

    ScriptedDialogs() { KxDialogProvider::setInstance(this); }
    ~ScriptedDialogs() override { KxDialogProvider::setInstance(nullptr); }

    QMessageBox::StandardButton showMessage(QWidget *, QMessageBox::Icon icon, const QString &title,
                                            const QString &text, const QString &informativeText,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton) override
    {
        shown.append({icon, text, informativeText, buttons, title, {}});
        // A copy: the hook may replace itself.
        if (const std::function<void()> hook = whileShown)
            hook();
        return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
    }
    QMessageBox::StandardButton showChoice(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                           const QString &text, const QString &informativeText,
                                           QMessageBox::StandardButtons buttons,
                                           const QMap<QMessageBox::StandardButton, QString> &texts,
                                           QMessageBox::StandardButton defaultButton) override
    {
        const QMessageBox::StandardButton answer =
            showMessage(parent, icon, title, text, informativeText, buttons, defaultButton);
        shown.last().buttonTexts = texts;
        return answer;
    }
    void showWarning(QWidget *, const QString &text, const QString &informativeText) override
    {
        shown.append({QMessageBox::Warning, text, informativeText, QMessageBox::Ok, QString(), {}});
    }

    // A file dialog as the test saw it: its caption, the folder or file it
    // offered first and its filter.
    struct FileDialog
    {
        QString caption;
        QString offered;
        QString filter;
    };
    QString getOpenFileName(QWidget *, const QString &caption, const QString &startFolder,
                            const QString &filter) override
    {
        fileDialogs.append({caption, startFolder, filter});
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString getSaveFileName(QWidget *, const QString &caption, const QString &proposedPath,
                            const QString &filter) override
    {
        fileDialogs.append({caption, proposedPath, filter});
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }

    QList<QMessageBox::StandardButton> answers;
    QList<Shown> shown;
    // Runs while each message box is open, before it answers.
    std::function<void()> whileShown;
    // The paths the file dialogs answer in turn; an empty one, or none
    // left, cancels.
    QStringList fileAnswers;
    QList<FileDialog> fileDialogs;
};

// The data folders of one test: the application data folder (settings, the
// default schedule file) and the holiday folder, both fresh, and a settings
// store that reads them. No holiday is fetched from the web.
class FreshData
{
public:
    FreshData()
    {
        qputenv("XDG_DATA_HOME", QDir(m_dir.path()).filePath(QStringLiteral("data")).toLocal8Bit());
        // The file dialogs start in the user's documents folder: one of the
        // test's own, named the way the desktop names it.
        const QDir config(QDir(m_dir.path()).filePath(QStringLiteral("config")));
        config.mkpath(QStringLiteral("."));
        QFile userDirs(config.filePath(QStringLiteral("user-dirs.dirs")));
        if (userDirs.open(QIODevice::WriteOnly))
            userDirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(filePath(QStringLiteral("home/Documents")))
                           + "\"\n");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        KxConfig::destroyInstance();
        // As at start-up: the settings file comes into being here.
        KxConfig::instance()->read();
        KxConfig::instance()->setAutoImportHolidays(false, false);
        KxHoliday::Config::instance()->setDirPath(m_dir.filePath(QStringLiteral("holidays")));
        KxClock::setFixedDateTime(QDateTime(QDate(2024, 5, 15), QTime(12, 0)));
    }
    ~FreshData()
    {
        KxClock::setFixedDateTime({});
        KxHoliday::Config::instance()->setDirPath(QString());
        KxConfig::destroyInstance();
        for (const QString &name : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }

    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString defaultSchedule() const { return KxConfig::getDefaultScheduleFilePath(); }
    // A schedule file with one entry on 2024-05-15, written by sqlite3.
    QString scheduleFile(const QString &name) const
    {
        const QString path = filePath(name);
        if (!writeScheduleFile(path, {{1, QStringLiteral("2024-05-15"), 1, QStringLiteral("entry"), 600, 660, 1,
                                       QString()}}))
            return {};
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// Closes every listed window without asking and lets their deletion run. A
// window that is still loading or coming up refuses to close: it is asked
// again.
inline void closeAllWindows()
{
    ScriptedDialogs discard;
    const auto closeListed = [&discard] {
        for (KxMainWindow *window : KxWindowList::instance()->list()) {
            discard.answers.append(QMessageBox::Discard);
            window->close();
        }
        return KxWindowList::instance()->count() == 0;
    };
    QTRY_VERIFY(closeListed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace KxTest
