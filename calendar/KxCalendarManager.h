#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <QWindow>

#include <functional>

#include "KxCalendarManagerBase.h"
#include "KxCalendarModel.h"
#include "KxCallbackInfo.h"
#include "KxDefs.h"
#include "KxHolidayDatabase.h"

class KxCalendarHost;
class KxExecutableInfo;
class KxRemote;
class QWidget;
class KxDateInfoContainer;
class KxTimeInfo;
class KxUndo;
class QQmlApplicationEngine;
class QQuickItem;

Q_MOC_INCLUDE(<QQuickItem>)
Q_MOC_INCLUDE("KxExecutableInfo.h")

// The controller of one main window: it owns the four slot containers that
// hold the window's schedule, the main-view model over them, the undo stack
// and the holiday database of the system locale, publishes them to the
// window's QML engine, and builds its data in reset().
//
// Loading lets the event loop run; while it does, the controller is busy
// (isBusy()): the window must not close, and requests that would reset or
// renumber the rows under the load wait until it is done.
class KxCalendarManager : public KxCalendarManagerBase
{
    Q_OBJECT
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(bool altKeyPressing READ altKeyPressing WRITE setAltKeyPressing NOTIFY altKeyPressingChanged)
    Q_PROPERTY(bool shiftKeyPressing READ shiftKeyPressing WRITE setShiftKeyPressing NOTIFY shiftKeyPressingChanged)
    Q_PROPERTY(QString lastPressedViewId READ lastPressedViewId WRITE setLastPressedViewId
                   NOTIFY lastPressedViewIdChanged)
    Q_PROPERTY(bool removeAllProceeded READ removeAllProceeded WRITE setRemoveAllProceeded
                   NOTIFY removeAllProceededChanged)

public:
    KxCalendarManager(QQmlApplicationEngine *engine, const QString &schedulePath, QObject *parent = nullptr);
    ~KxCalendarManager() override;

    void setHost(KxCalendarHost *host) { m_host = host; }
    KxCalendarHost *host() const { return m_host; }
    QQmlApplicationEngine *engine() const;

    // Containers, models, undo stack.
    KxDateInfoContainer *getDateInfoContainer(KxDefs::DateInfoTypes type) const;
    Q_INVOKABLE KxCalendarModel *getCalendarModel() { return &m_calendarModel; }
    KxCalendarModel *calendarModel() const override;
    KxUndo *undoStack() const { return m_undo; }
    bool canMainUndo() const;
    KxTimeInfo *blankTimeInfo() const { return m_blankTimeInfo; }

    // The schedule file.
    QString scheduleUrl() const { return m_scheduleUrl; }
    void setScheduleUrl(const QString &url);
    // What the last reset could not read of the schedule file; empty when
    // everything loaded.
    QString lastLoadError() const { return m_lastLoadError; }

    // Slot look-ups and schedule types.
    Q_INVOKABLE KxDateInfo *getDateInfo(const QDate &date, KxDefs::DateInfoTypes kinds) override;
    Q_INVOKABLE KxDateInfo *getDateInfo(const QDate &date) { return getDateInfo(date, KxDefs::DIT_All); }
    Q_INVOKABLE KxTimeModel *getTimeModel(QDate date, KxDefs::DateInfoTypes type = KxDefs::DIT_All)
    {
        return KxCalendarManagerBase::getTimeModel(date, type);
    }
    KxDefs::ScheduleTypes getScheduleTypeForDateInfo(const KxDateInfo *dateInfo) const;
    void updateScheduleTypeOfDateInfo(KxDateInfo *dateInfo) override;
    void updateScheduleTypeOfDateInfo(const QDate &date, KxDefs::DateInfoTypes type);
    qsizetype calendarModelIndexOf(const KxDateInfo *dateInfo) const override;

    // What the schedule file on disk holds for `dateTime`: the data-folder
    // entry and the trigger in force, or the look-up's error.
    Q_INVOKABLE QVariantMap getScheduleInfo(QDateTime dateTime, bool useHolidayInSchedule = true) const;

    // The view.
    KxDefs::ViewTypes viewType() const { return m_viewType; }
    ViewSet getCurrentViewSet() const override;
    void changeView(const ViewSet &viewSet) override;

    // Holiday names from the holiday file of the system locale.
    void initHolidays();
    // Whether the holiday table lists holidays of this year and of the next
    // (years from KxClock); false when the holiday file cannot be read.
    bool hasHolidays() const;
    // The holiday's name on `date`; empty when it is none or unreadable.
    Q_INVOKABLE QString getHolidayName(QDate date);
    Q_INVOKABLE QMap<QDate, QString> getHolidayNames(const QDate &from, const QDate &to) override;
    Q_INVOKABLE QMap<QDate, QString> getHolidayNamesThreshold(QDate date, bool isAfter, bool includeDate = true);
    Q_INVOKABLE QMap<QDate, QString> getHolidayNamesAfterDate(QDate afterDate, bool includeDate = true);
    Q_INVOKABLE QMap<QDate, QString> getHolidayNamesbeforeDate(QDate beforeDate, bool includeDate = true);
    // The holidays from `from` on, for the schedule file's holiday rows. A
    // holiday file that cannot be read gives an unreadable set, which leaves
    // the stored rows alone; so does a window without a holiday calendar (a
    // locale without a territory), with no error to report.
    KxDataInfo::HolidayNames holidayNamesForSave(const QDate &from);
    KxHoliday::Database *holidayDatabase() { return &m_holidayDatabase; }
    // Whether the schedule file's holiday rows equal the holiday file's.
    bool isMatchHolidays();
    // Writes only the schedule file's holiday and information rows;
    // reports a failure with updatingHolidaysFailed.
    bool updateHolidays();
    // Downloads the holidays of the system locale's web source into its
    // holiday file, on a thread of its own; the window's names follow when
    // it completes. A failure is shown once, a second after the import ends.
    void importHolidaysFromWeb();

    // Plain state.
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale);
    bool altKeyPressing() const { return m_altKeyPressing; }
    void setAltKeyPressing(bool pressing);
    bool shiftKeyPressing() const { return m_shiftKeyPressing; }
    void setShiftKeyPressing(bool pressing);
    QString lastPressedViewId() const { return m_lastPressedViewId; }
    bool removeAllProceeded() const { return m_removeAllProceeded; }
    bool dialogProcessing() const { return m_dialogProcessing; }
    void setDialogProcessing(bool processing) { m_dialogProcessing = processing; }
    bool mainWindowClosing() const { return m_mainWindowClosing; }
    void setMainWindowClosing(bool closing) { m_mainWindowClosing = closing; }
    bool contextMenuRequesting() const { return m_contextMenuRequesting; }
    void setContextMenuRequesting(bool requesting) { m_contextMenuRequesting = requesting; }
    bool timeInfoEditorShowing() const { return m_timeInfoEditorShowing; }
    void setTimeInfoEditorShowing(bool showing) { m_timeInfoEditorShowing = showing; }
    QQuickItem *rootItem() const;
    void setRootItem(QQuickItem *item);
    Q_INVOKABLE QWindow *getMainWindowHandle() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void reset();
    void changeFirstDayOfWeek(Qt::DayOfWeek day);
    void pushUndoCommand(QUndoCommand *command) override;
    void onTimeInfoDestroyed(QObject *object);
    void onTimeInfoAboutToDelete(QObject *object);
    void onFocusedDateChanged(QDate date);
    void onAltKeyPressed() { setAltKeyPressing(true); }
    void onAltKeyReleased() { setAltKeyPressing(false); }
    void onShiftKeyPressed() { setShiftKeyPressing(true); }
    void onShiftKeyReleased() { setShiftKeyPressing(false); }
    void setLastPressedViewId(const QString &id);
    void setRemoveAllProceeded(bool proceeded);

signals:
    void aboutToDelete(QObject *object);
    void timeInfoDestroyed(QObject *object);
    void timeInfoAboutToDelete(QObject *object);
    void focusedDateChanged(QDate date);
    void canMainUndoChanged(bool canUndo);
    void requestToOpenWaitingScreen(QString message);
    void requestToCloseWaitingScreen();
    void lastDayOfWeekChanged(Qt::DayOfWeek day);
    void moveToToday();
    void moveToDate(QDate date);
    void contextMenuRequested(QPoint pos);
    void lastPressedViewIdChanged(QString id);
    void altKeyPressingChanged();
    void shiftKeyPressingChanged();
    void removeAllProceededChanged(bool proceeded);
    void localeChanged();
    void calendarModelDateTypeChanged(KxDefs::DateInfoTypes type);
    void viewTypeChanged();
    void requestToChangeCurrentIndex(qsizetype row);
    void openingScheduleFailed(QString message);
    void updatingHolidaysFailed(QString message);
    // A dialog the root document shows; its answer comes back with the id.
    void requestToOpenDialog(QString title, QString message, QDialogButtonBox::StandardButtons buttons,
                             QString iconType, ulong uniqueId = 0, int textFormat = 0);

private:
    void createDateContainers();
    // Runs `work` now, or, while the controller is busy, once it is idle.
    void whenIdle(std::function<void()> work);
    void applyFirstDayOfWeek(Qt::DayOfWeek day);
    KxDateInfo *firstFilledSlot(KxDefs::DateInfoTypes type, int dayOfWeek = 0) const;
    KxDataInfo::HolidayNames readHolidayNamesFrom(const QDate &date, bool isAfter, bool includeDate);
    bool wantsAutomaticHolidayImport() const;
    void stopHolidayImports();

    QMap<KxDefs::DateInfoTypes, QPointer<KxDateInfoContainer>> m_containers;
    KxCalendarModel m_calendarModel;
    QPointer<QQmlApplicationEngine> m_engine;
    KxCalendarHost *m_host = nullptr;
    QLocale m_locale;
    KxDefs::ViewTypes m_viewType = KxDefs::View_Week;
    QPointer<QQuickItem> m_rootItem;
    KxUndo *m_undo = nullptr;
    QString m_scheduleUrl;
    QString m_lastLoadError;
    bool m_timeInfoEditorShowing = false;
    bool m_mainWindowClosing = false;
    bool m_dialogProcessing = false;
    bool m_contextMenuRequesting = false;
    KxHoliday::Database m_holidayDatabase;
    bool m_firstResetPending = true;
    QString m_lastPressedViewId;
    Qt::DayOfWeek m_firstDayOfWeek = Qt::Sunday;
    // The latest first day asked for; applied once, 200 ms after the first
    // request of a series, so that a setting changed back in between ends
    // where the user left it.
    Qt::DayOfWeek m_requestedFirstDayOfWeek = Qt::Sunday;
    bool m_firstDayChangePending = false;
    bool m_altKeyPressing = false;
    bool m_shiftKeyPressing = false;
    bool m_removeAllProceeded = false;
    KxTimeInfo *m_blankTimeInfo = nullptr;
    QList<std::function<void()>> m_idleWork;

    // -----------------------------------------------------------------------
    // The window's schedule file, folder choosers and paths, the player and
    // trigger test runs.
public:
    // Writes the window's schedule into its file in one transaction; a
    // failure is reported with savingScheduleFailed and kept in
    // lastSaveError() until the next save.
    Q_INVOKABLE bool saveAll();
    QString lastSaveError() const { return m_lastSaveError; }
    // Writes the whole schedule into `path`, which then becomes the window's
    // file. False, with the new path still stored, when it could not: the
    // caller puts the former path back. A file that another window shows is
    // refused before anything changes.
    [[nodiscard]] bool changeScheduleUrlForSaveAs(const QString &path);
    // Replaces the window's schedule by the content of `path`; on failure
    // the former path and schedule stay and openingScheduleFailed tells why.
    [[nodiscard]] bool changeScheduleUrlForOpen(const QString &path);
    // Whether another window's controller shows the schedule file at `path`.
    bool isScheduleOpenInAnotherWindow(const QString &path) const;

    Q_INVOKABLE QString showDirectoryDialog(QString dirPath);
    Q_INVOKABLE QString showDirectoryDialog() { return showDirectoryDialog(QString()); }
    Q_INVOKABLE QString removePrefix(QString str, QString prefix, bool ignoreCase) const;
    Q_INVOKABLE QString removePrefix(QString str, QString prefix) const { return removePrefix(str, prefix, true); }
    Q_INVOKABLE QString defaultDataFolderPath() const;
    Q_INVOKABLE QString correctDataFolderPath(QString path);
    bool openPathWithFileBrowser(QString path, QString *msg);
    Q_INVOKABLE bool openPathWithFileBrowser(QString path) { return openPathWithFileBrowser(path, nullptr); }
    Q_INVOKABLE void copyTextToClipboard(QString text);

    // True from runLumivarta() until the probe's answer has been handled.
    bool playerStartRunning() const { return m_playerStartRunning; }

public slots:
    QString showFolderDialog(QString url);
    void runLumivarta();
    void onLumivartaIsAlive();
    void onLumivartaIsNotAlive();
    void runTrigger(const KxExecutableInfo *info);

signals:
    void savingScheduleFailed(QString message);
    // Declared for the main window; nothing emits it.
    void tellWindowGeometry(QRect *rect);
    void requestShowNormalMessage(QString text, QString informativeText);
    // An open trigger editor stores its pending values in its record.
    void applyTriggerInfoRequested();
    // Declared for the trigger editor; nothing emits it.
    void closeTriggerInfoEditorRequested();
    // The question before a trigger test run: whoever shows it runs the
    // callback of the chosen button role (Yes 5, reject 1) exactly once.
    void triggerRunConfirmationRequested(QString title, QString message, QDialogButtonBox::StandardButtons buttons,
                                         QString iconType, KxCallbackInfo callbacks);

private:
    // Keeps the process-wide list of controllers, so that a window can tell
    // whether another one shows a file.
    class OpenScheduleRegistration
    {
    public:
        explicit OpenScheduleRegistration(KxCalendarManager *manager);
        ~OpenScheduleRegistration();
        OpenScheduleRegistration(const OpenScheduleRegistration &) = delete;
        OpenScheduleRegistration &operator=(const OpenScheduleRegistration &) = delete;

    private:
        KxCalendarManager *m_manager;
    };

    QWidget *createDialogParent() const;
    // What a trigger test run starts, taken from one copy of its record.
    struct TriggerCommand
    {
        QString program;
        QString arguments; // unsplit
        QString workingDirectory;
    };

    void setRunLumivartaEnabled(bool enabled);
    void askBeforeTriggerRun(const KxCallbackInfo &callbacks);
    void launchTrigger(const TriggerCommand &command);

    QString m_lastSaveError;
    KxRemote *m_remote = nullptr;
    bool m_playerStartRunning = false;
    // Set for two seconds after the player was started.
    bool m_playerStarting = false;
    OpenScheduleRegistration m_openScheduleRegistration{this};
};
