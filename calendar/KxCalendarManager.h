#pragma once

#include <QDate>
#include <QDateTime>
#include <QAction>
#include <QDialogButtonBox>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QSharedPointer>
#include <QRectF>
#include <QRect>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>

#include <functional>
#include <optional>

#include "KxCalendarManagerBase.h"
#include "KxCalendarModel.h"
#include "KxCallbackInfo.h"
#include "KxDefs.h"
#include "KxHolidayDatabase.h"
#include "KxUrlHistoryModel.h"

class KxCalendarHost;
class KxSearcher;
class KxCalendarMonthModel;
class KxExecutableInfo;
class KxRemote;
class QWidget;
class KxDateInfoContainer;
class KxTimeInfo;
class KxTriggerEditorManager;
class KxUndo;
class QCborStreamReader;
class QQmlApplicationEngine;
class QQuickItem;

namespace QuilvaneControl {
class KxFloatingWindow;
class KxWindowManipulator;
} // namespace QuilvaneControl

Q_MOC_INCLUDE(<QQuickItem>)
Q_MOC_INCLUDE("KxCalendarMonthModel.h")
Q_MOC_INCLUDE("KxTimeInfo.h")
Q_MOC_INCLUDE("KxExecutableInfo.h")
Q_MOC_INCLUDE("KxWindowManipulator.h")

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
    Q_PROPERTY(bool altKeyPressing READ altKeyPressing WRITE setAltKeyPressing NOTIFY altKeyPressingChanged FINAL)
    Q_PROPERTY(bool shiftKeyPressing READ shiftKeyPressing WRITE setShiftKeyPressing NOTIFY shiftKeyPressingChanged FINAL)
    // Views and navigation.
    Q_PROPERTY(KxDefs::ViewTypes viewType READ viewType WRITE setViewType NOTIFY viewTypeChanged)
    Q_PROPERTY(Qt::DayOfWeek lastDayOfWeek READ lastDayOfWeek NOTIFY lastDayOfWeekChanged FINAL)
    Q_PROPERTY(QString toTodayString READ toTodayString NOTIFY toTodayStringChanged)
    Q_PROPERTY(QString dayString READ dayString NOTIFY dayStringChanged)
    Q_PROPERTY(QString weekString READ weekString NOTIFY weekStringChanged)
    Q_PROPERTY(QString monthString READ monthString NOTIFY monthStringChanged)
    Q_PROPERTY(QString yearString READ yearString NOTIFY yearStringChanged)
    // Why the window has no holidays, for a system locale without a
    // territory; empty otherwise.
    Q_PROPERTY(QString holidayRegionNote READ holidayRegionNote CONSTANT FINAL)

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
    // The data folders this window used, the most recent first, published
    // as "urlHistoryModel".
    KxUrlHistoryModel *urlHistoryModel() { return &m_urlHistoryModel; }
    // The path of the first folder of the history; empty without one.
    QString firstUrlInHistory() const;
    // The editor of the shown entry's trigger list, published as "trgManager".
    KxTriggerEditorManager *triggerEditorManager() const { return m_trgManager; }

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
    QString holidayRegionNote() const;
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
    // Whether Shift is down at this moment, asked of the platform: the key
    // events that drive shiftKeyPressing miss a release made while another
    // window had the keyboard, and a stale flag would turn every step of
    // the views into a jump. The answer also corrects shiftKeyPressing.
    Q_INVOKABLE bool queryShiftKeyPressing();
    QString lastPressedViewId() const { return m_lastPressedViewId; }
    bool removeAllProceeded() const { return m_removeAllProceeded; }
    // A dialog of the root document waits for its answer (dialogs with a
    // callback); the main window runs no command meanwhile.
    bool dialogProcessing() const { return m_dialogProcessing; }
    void setDialogProcessing(bool processing);
    bool mainWindowClosing() const { return m_mainWindowClosing; }
    void setMainWindowClosing(bool closing) { m_mainWindowClosing = closing; }
    bool contextMenuRequesting() const { return m_contextMenuRequesting; }
    void setContextMenuRequesting(bool requesting) { m_contextMenuRequesting = requesting; }
    bool timeInfoEditorShowing() const { return m_timeInfoEditorShowing; }
    void setTimeInfoEditorShowing(bool showing)
    {
        if (showing == m_timeInfoEditorShowing)
            return;
        m_timeInfoEditorShowing = showing;
        emit timeInfoEditorShowingChanged(showing);
    }
    QQuickItem *rootItem() const;
    void setRootItem(QQuickItem *item);
    Q_INVOKABLE QWindow *getMainWindowHandle() const;
    // A new manipulator, a child of the controller, on every call.
    Q_INVOKABLE QuilvaneControl::KxWindowManipulator *getWindowManipulator();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Declared as slots by the base, so not again here: a second
    // declaration would add a second meta-object entry of the same name.
    void pushUndoCommand(QUndoCommand *command) override;
    void checkMenuEnabled() override;

public slots:
    void reset();
    void changeFirstDayOfWeek(Qt::DayOfWeek day);
    void onCalendarModelDateTypeChanged(KxDefs::DateInfoTypes type) { emit calendarModelDateTypeChanged(type); }
    void onTimeInfoDestroyed(QObject *object);
    void onTimeInfoAboutToDelete(QObject *object);
    void onFocusedDateChanged(QDate date);
    void onAltKeyPressed() { setAltKeyPressing(true); }
    void onAltKeyReleased() { setAltKeyPressing(false); }
    void onShiftKeyPressed() { setShiftKeyPressing(true); }
    void onShiftKeyReleased() { setShiftKeyPressing(false); }
    void setLastPressedViewId(const QString &id);
    void setRemoveAllProceeded(bool proceeded);
    void setUrlHistoryList(QList<KxUrlHistoryModel::Item> list);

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
    void dialogProcessingChanged(bool processing);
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
    KxUrlHistoryModel m_urlHistoryModel;
    KxTriggerEditorManager *m_trgManager = nullptr;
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

    // =======================================================================
    // Views and navigation, menu actions and their enabled state, edit
    // commands, the time-entry clipboard, dialogs, bulk deletion and the
    // month models (KxCalendarManagerViews.cpp, KxCalendarManagerMenu.cpp,
    // KxCalendarManagerEdit.cpp, KxCalendarManagerDialogs.cpp).
public:
    // What the record of the last activated QML item holds. The item is
    // held weakly: once QML destroys it, `object` reads as null.
    struct ActivatedItem
    {
        QString controlType;
        QString type;
        QDate date;
        qsizetype index = 0;
        double minutesAtPressed = 0.0;
        QPointer<QObject> object;
    };

    // The month model published as "kxcmonth".
    KxCalendarMonthModel *monthModel() const { return m_monthModel; }

    // Views.
    void setViewType(KxDefs::ViewTypes type);
    QString toTodayString() const;
    QString dayString() const;
    QString weekString() const;
    QString monthString() const;
    QString yearString() const;
    Qt::DayOfWeek firstDayOfWeek() const override;
    Qt::DayOfWeek lastDayOfWeek() const;
    qsizetype mainViewStackCount() const { return m_viewStack.size(); }
    Q_INVOKABLE QDate getMinimumDate() const;
    Q_INVOKABLE QDate getMaximumDate() const;
    Q_INVOKABLE QDate getFocusedDate() const;
    Q_INVOKABLE QDate dateContainerFocusedDate() const { return getFocusedDate(); }
    Q_INVOKABLE QDate getInvalidDate() const { return QDate(); }
    Q_INVOKABLE bool isDateValid(QDate date) const { return date.isValid(); }
    Q_INVOKABLE int getDaysInMonth(QDate date) const { return date.daysInMonth(); }
    Q_INVOKABLE QDate currentDate() const { return m_currentDate; }
    Q_INVOKABLE QString todayString() const;
    // Today as the program's clock gives it: a date made in QML reads the
    // system clock, which tests cannot pin.
    Q_INVOKABLE QDate todayDate() const;
    Q_INVOKABLE QString currentTimeString() const;
    Q_INVOKABLE QString getYearMonthDayWeekShortName(QDate date) const;
    Q_INVOKABLE QString getDayOfWeekFullName(QDate date) const;
    Q_INVOKABLE QList<int> getDayOfWeekSequence(Qt::DayOfWeek firstDay) const;
    Q_INVOKABLE int getDayOfWeekSequenceNumber(Qt::DayOfWeek day) const;
    Q_INVOKABLE int getDayOfWeekSequenceNumberByDate(QDate date) const;
    // How many days a week step goes from a date on `dayOfWeek` (Qt day
    // number): back to the first day of its week, or on to the first day of
    // the next week; a whole week from the first day itself and from a value
    // that is no day.
    Q_INVOKABLE int getWeekStep(int dayOfWeek, bool forward) const;
    Q_INVOKABLE KxDefs::DateInfoTypes calendarModelDateType() const;
    Q_INVOKABLE void changeMainViewModel(KxDefs::DateInfoTypes type, QDate date);
    Q_INVOKABLE KxDefs::DateInfoTypes getDateInfoType(KxDefs::ScheduleTypes type) const;
    Q_INVOKABLE void changeMainViewModelByCurrentTarget();
    Q_INVOKABLE void changeMainViewModelByStackBack();
    Q_INVOKABLE void forceLayoutMainView();
    // The month grid's title, `month` counted from 0.
    Q_INVOKABLE QString getCalenderHeaderString(int year, int month) const;

    // Menu actions and the activated item.
    void setMenuActions(QMap<KxDefs::Actions, QAction *> *actions);
    QMap<KxDefs::Actions, QAction *> *menuActions() const { return m_menuActions; }
    Q_INVOKABLE void setActivatedItemByIndex(const QDate &date, qsizetype index);
    bool isLastActivatedItemTimeInfoEditor() const;
    const ActivatedItem *lastActivatedItem() const { return m_activatedItem ? &*m_activatedItem : nullptr; }
    // The record as a map with the keys "controlType", "type", "date",
    // "index", "minutesAtPressed" and "object"; empty without a record.
    QVariantMap lastActivatedItemRecord() const;
    void setMenuActionsDisabledAll(const QList<KxDefs::Actions> &keep);
    void restoreMenuActionsEnabled();
    Q_INVOKABLE QRectF calcContextMenuPosition(QObject *menu) const;
    // Where a menu of `menuSize` pops up for a cursor at `cursor` on a screen
    // of `screen` geometry: to the left of the cursor when it would leave
    // the screen on the right, moved up when it would leave it at the bottom.
    static QRectF contextMenuRect(const QPoint &cursor, const QRect &screen, const QSize &menuSize,
                                  int leftPadding, int rightPadding, int topPadding);

    // Edit commands.
    Q_INVOKABLE QUrl localPathToUrl(const QString &path) const { return QUrl::fromLocalFile(path); }
    void copyDateInfo();
    void cutDateInfo();
    void pasteDateInfo();
    void removeDateInfo();

    // The time-entry clipboard ("application/yelk-timeinfo").
    void copyTimeInfo();
    void pasteTimeInfo(bool asIs);
    // The clipboard bytes of a copy of `entries` taken from the slot of `date`.
    static QByteArray timeInfosToCbor(const QDate &date, const QList<const KxTimeInfo *> &entries);
    // Reads one CBOR item into QVariantMap/QVariantList/QString/qlonglong/
    // bool/double values; kinds the format never writes, and unsigned
    // integers above 2^63 - 1, are left out. Nesting deeper than the format's
    // and more items than a day can hold give an invalid value and leave the
    // reader in error (QCborError::DataTooLarge).
    static QVariant getValueFromCbor(QCborStreamReader &reader);
    // The whole clipboard value: one map, nothing after it, within the size
    // and count bounds; an invalid value for anything else.
    static QVariant decodeTimeInfoClipboard(const QByteArray &bytes);
    static constexpr qsizetype MaxTimeClipboardBytes = 4 * 1024 * 1024;
    static constexpr qsizetype MaxTimeClipboardItems = 200000;
    static constexpr int MaxTimeClipboardNesting = 8;

    // Dialogs.
    Q_INVOKABLE int openMessageDialog(const QString &title, const QString &message);
    qsizetype pendingDialogCount() const { return m_dialogCallbacks.size(); }
    static QString removeAllDescription(KxDefs::DateInfoTypes mask);

    // Unsaved changes.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

public slots:
    // Views and navigation.
    void changeView(KxDefs::ViewTypes type) { setViewType(type); }
    void pushMainView(const KxCalendarManagerBase::ViewSet &viewSet);
    KxCalendarManagerBase::ViewSet popMainView();
    void changeCalendarModelContainer(KxDefs::DateInfoTypes type);
    void setCurrentDate(QDate date);
    void setCurrentDate(int index);
    void onMoveToToday();
    void onMoveToDate(QDate date);
    void moveToFocusedDate();
    void moveMainViewToNext() { emit nextMainView(); }
    void moveMainViewToPrevious() { emit previousMainView(); }
    void moveMonthViewToNext() { emit nextMonthView(); }
    void moveMonthViewToPrevious() { emit previousMonthView(); }
    void jumpToStartOfMainView() { emit toStartOfMainView(); }
    void jumpToEndOfMainView() { emit toEndOfMainView(); }
    void jumpToStartOfMonthView() { emit toStartOfMonthView(); }
    void jumpToEndOfMonthView() { emit toEndOfMonthView(); }
    void moveToVerticalCenter(QTime time) { emit requestMoveToVerticalCenter(time); }
    void showMoveToDateDialog(QRect parentRect = QRect());
    void showFilePath();
    void closeContextMenu() { emit closeContextMenuRequested(); }
    void onNextButtonVisibleChanged(bool visible) { emit nextButtonVisibleChanged(visible); }
    void onPreviousButtonVisibleChanged(bool visible) { emit previousButtonVisibleChanged(visible); }
    void onSwapSplitViewItem() { emit swapSplitViewItem(); }
    void setSideViewItemPosition(int position) { emit requestSetSideViewItemPosition(position); }
    void onNextMainViewButtonEnabledChanged(bool enabled);
    void onPreviousMainViewButtonEnabledChanged(bool enabled);
    void onNextMonthViewButtonEnabledChanged(bool enabled);
    void onPreviousMonthViewButtonEnabledChanged(bool enabled);

    // Menu actions and their enabled state.
    void onItemActivated(QQuickItem *item);
    void onItemInactivated(QQuickItem *item = nullptr);
    void onTimeInfoSelectionCountChanged(const KxDateInfo *dateInfo, qsizetype count);
    void setCanUndo(QQuickItem *item, bool enabled);
    void setCanRedo(QQuickItem *item, bool enabled);
    void setCanCopy(QQuickItem *item, bool enabled);
    void setCanCut(QQuickItem *item, bool enabled);
    void setCanPaste(QQuickItem *item, bool enabled);
    void setCanUndo(bool enabled);
    void setCanRedo(bool enabled);
    void setTimeItemEditorIsShown(bool shown);
    void onTimeInfoEditorOpened();
    void onTimeInfoEditorClosed();
    void onCurrentDateChanged(const KxDateInfo *dateInfo);
    void openContextMenu(const QPoint &pos);

    // Edit commands.
    void remove();
    void undo();
    void redo();
    void copy();
    void cut();
    void paste();
    void pasteAsIs();
    void selectAll();
    void deselectAll();
    void moveToSelectedTime();
    void showTimeItemEditorForActivatedItem();
    void onDeleteKeyPressed();
    void createNewTimeItem(KxDefs::TimeInfoTypes type = KxDefs::TIT_Url);
    bool addTimeInfo(QDate date, QTime from, QTime to = QTime(), QString name = QString(), QString url = QString());
    void showTimeItemEditor(KxTimeInfo *timeInfo, QPoint mousePos, bool withoutTimeMode = false);
    void showTimeItemEditor(QDateTime dateTime);
    void hideTimeItemEditor() { emit hideTimeItemEditorRequested(); }
    void destroyTimeItemEditor() { emit destroyTimeItemEditorRequested(); }

    // The time-entry clipboard.
    void onClipboardDataChanged();

    // Dialogs.
    void openTestDialog();
    void setMessageDialogItem(QQuickItem *item);
    void openDialogWithCallback(QString title, QString message, QDialogButtonBox::StandardButtons buttons,
                                KxDefs::IconType iconType, KxCallbackInfo info, int textFormat = 0);
    void onDialogResultRecieved(ulong id, int buttonRole);

    // Bulk deletion.
    void removeAllScheduleByType(const KxDefs::DateInfoTypes &type);

signals:
    // The entry editor has opened whole (it has the keys), or has gone.
    void timeInfoEditorShowingChanged(bool showing);
    // Views and navigation.
    void toTodayStringChanged();
    void dayStringChanged();
    void weekStringChanged();
    void monthStringChanged();
    void yearStringChanged();
    void currentDateChanged(QDate date);
    void nextMainView();
    void previousMainView();
    void nextMonthView();
    void previousMonthView();
    void toStartOfMainView();
    void toEndOfMainView();
    void toStartOfMonthView();
    void toEndOfMonthView();
    void nextButtonVisibleChanged(bool visible);
    void previousButtonVisibleChanged(bool visible);
    void closeContextMenuRequested();
    void showFilePathRequested(QString path);
    void requestMoveToVerticalCenter(QTime time);
    void swapSplitViewItem();
    void requestSetSideViewItemPosition(int position);
    void requestToOpenMoveToDateDialog();
    void requestForceLayoutMainView();
    void mainViewStackCountChanged(qsizetype count);
    void canReturnToOriginalScheduleView(bool enabled);

    // Menu actions and their enabled state.
    void canEditSchdueleChanged(bool enabled);
    void canUndoChanged(bool enabled);
    void canRedoChanged(bool enabled);
    void canCopyChanged(bool enabled);
    void canCutChanged(bool enabled);
    void canPasteChanged(bool enabled);
    void canPasteAsIsChanged(bool enabled);
    void canRemoveChanged(bool enabled);
    void canSelectAllChanged(bool enabled);
    void canDeselectAllChanged(bool enabled);
    void canMoveToSelectedTimeChanged(bool enabled);
    void requestToCloseMainWindow();
    void canShowEffectiveSchedule(bool enabled);

    // Edit commands.
    void showTimeItemEditorRequested(KxTimeInfo *timeInfo, QPoint mousePos, bool withoutTtimeMode = false);
    void hideTimeItemEditorRequested();
    void destroyTimeItemEditorRequested();
    void showNewTimeItemEditor(KxTimeInfo *timeInfo);
    void openContextMenuRequested(QPoint pos);
    void selectAllOnItemInTimeItemEditor();
    void copyOnItemInTimeItemEditor();
    void cutOnItemInTimeItemEditor();
    void pasteOnItemInTimeItemEditor();
    void undoOnItemInTimeItemEditor();
    void redoOnItemInTimeItemEditor();

    // Dialogs.
    void changeMenuBarEnabled(bool enabled);

    void modifiedChanged(bool modified);

private:
    void applyViewType(KxDefs::ViewTypes type);
    void selectAndFocusInDates(const QDate &date);
    void setActionEnabled(KxDefs::Actions id, bool enabled);
    QString lastPaneId() const { return m_lastPressedViewId; }
    void emitEditStates(bool copy, bool cut, bool remove, bool selectAll, bool deselectAll, bool moveToSelected,
                        bool edit);
    void removeSelectedEntries(bool emitRemoveState);
    bool clipboardHasFormat(const char *format) const;
    void runRemoveAll(const QString &description, KxDefs::DateInfoTypes mask);

    KxCalendarMonthModel *m_monthModel = nullptr;
    QDate m_currentDate;
    QList<KxCalendarManagerBase::ViewSet> m_viewStack;
    QMap<KxDefs::Actions, QAction *> *m_menuActions = nullptr;
    QMap<KxDefs::Actions, bool> m_savedEnabledStates;
    std::optional<ActivatedItem> m_activatedItem;
    QMap<ulong, KxCallbackInfo> m_dialogCallbacks;
    QPointer<QQuickItem> m_messageDialogItem;
    bool m_messageDialogRunning = false;
    bool m_modified = false;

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
    Q_INVOKABLE bool openPathWithFileBrowser(QString path, QString *msg = nullptr);
    // Shows in the desktop's file browser the folder `path` names, or the
    // folder that holds the file it names. When the desktop has no program
    // for it, a warning tells the user so once the caller (a menu item, a
    // button) has returned; false then.
    Q_INVOKABLE bool showInFileBrowser(const QString &path);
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
    void requestShowNormalMessage(QString text, QString informativeText = QString());
    // An open trigger editor stores its pending values in its record.
    void applyTriggerInfoRequested();
    // Declared for the trigger editor; nothing emits it.
    void closeTriggerInfoEditorRequested();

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
    // Asks what to do with a file that is not the one the window loaded or
    // last saved: QMessageBox::Save to write the schedule there anyway (or
    // anew), SaveAll to run the window's Save As, Cancel to save nothing.
    QMessageBox::StandardButton askAboutChangedFile(KxCalendarModel::FileChange change);
    // Selects and focuses `date` in the main view's slots after they were
    // reloaded, today when they have no slot of `date`.
    void focusAfterReload(QDate date);
    // Tells the user, after a load, of the entries of the file that the
    // window cannot show and keeps as they are.
    void reportRowsNotShown();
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

    // -----------------------------------------------------------------------
    // The find and checker windows floating over the main window
    // (KxCalendarManagerWindows.cpp).
public:
    QuilvaneControl::KxFloatingWindow *findWindow() const;
    QuilvaneControl::KxFloatingWindow *checkerWindow() const;
    KxSearcher *searcher() const { return m_searcher.data(); }
    // Does what openScheduleChecker() does.
    Q_INVOKABLE void test() { openScheduleChecker(); }
    Q_INVOKABLE void setMainWindowAsParent(QWindow *window);

    static constexpr int FloatingSlideMilliseconds = 200;
    static constexpr int CheckerOpenDelayMilliseconds = 200;

public slots:
    void openFindDialog();
    void closeFindDialog();
    void openScheduleChecker();
    void closeScheduleChecker();

signals:
    // Declared for the find window; nothing emits them.
    void openFindDialogRequested();
    void closeFindDialogRequested();

private:
    QWidget *mainWindowWidget() const;
    QuilvaneControl::KxFloatingWindow *createFloatingWindow(const QString &title, const QSize &size);
    void showFloatingWindow(QuilvaneControl::KxFloatingWindow *window, const QUrl &document);
    void openCheckerNow();
    void slideToMainWindowCentre(QuilvaneControl::KxFloatingWindow *window);
    void deleteFloatingWindows();

    // Floating windows, held as plain windows so that this header needs
    // nothing of the control library; null once the window is destroyed.
    QPointer<QWindow> m_findWindow;
    QSharedPointer<KxSearcher> m_searcher;
    QPointer<QWindow> m_checkerWindow;
};

