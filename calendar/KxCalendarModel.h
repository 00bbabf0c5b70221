#pragma once

#include <QAbstractListModel>
#include <QCalendar>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "KxCalendarModelBase.h"
#include "KxDataInfo.h"
#include "KxDefs.h"
#include "KxExecutableInfo.h"
#include "KxUrlHistoryModel.h"

class KxCalendarManager;
class KxCalendarMonthModel;
class KxDateInfo;
class KxDateInfoContainer;
class KxTimeInfo;
class KxTimeModel;
class QSqlQuery;
class QUndoCommand;

Q_MOC_INCLUDE("KxDateInfo.h")
Q_MOC_INCLUDE("KxDateInfoContainer.h")
Q_MOC_INCLUDE("KxTimeInfo.h")
Q_MOC_INCLUDE("KxTimeModel.h")
Q_MOC_INCLUDE(<QUndoCommand>)

// The list model behind a window's main view: one row per slot of the
// container it shows (dates, days of the week, the holiday slot or the
// default slot). It holds all four containers of its controller, loads them
// from the schedule file and writes them back, and turns the containers'
// change signals into row changes with exact role lists.
class KxCalendarModel : public KxCalendarModelBase
{
    Q_OBJECT
    Q_PROPERTY(QDate from READ fromDate WRITE setFromDate NOTIFY fromDateChanged)
    Q_PROPERTY(QDate to READ toDate WRITE setToDate NOTIFY toDateChanged)
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(KxDefs::DateInfoTypes dateType READ dateType NOTIFY dateTypeChanged)
    Q_PROPERTY(QDate focusedDate READ focusedDate NOTIFY focusedDateChanged)
    Q_PROPERTY(int dataCount READ rowCount NOTIFY dataCountChanged)
    Q_PROPERTY(QDate firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QDate lastDate READ lastDate CONSTANT)

public:
    enum Roles {
        DateModelRole = Qt::UserRole + 1,
        DateRole,
        YearRole,
        MonthRole,
        DayRole,
        DayOfWeekRole,
        DayOfWeekFullNameRole,
        DayOfWeekShortNameRole,
        DateInfoRole,
        IsLanguageJapaneseRole,
        HolidayNameRole,
        IsHolidayRole,
        MonthHeaderRole,
        IsInThisMonthRole,
        IsTodayRole,
        SelectedRole,
        FocusedRole,
        TimeModelRole,
        DefaultTimeInfoRole,
        DefaultTimeInfoUrlRole,
        DefaultTimeInfoSelectedRole,
        TimeInfoCountRole,
        UrlsCountRole,
        ActionsCountRole,
        DateTypeRole,
        ScheduleTypeRole,
    };
    Q_ENUM(Roles)

    explicit KxCalendarModel(QObject *parent = nullptr);
    ~KxCalendarModel() override;

    // List model.
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    KxCalendarManager *manager() const;
    QString lastError() const { return m_lastError; }
    QString scheduleUrl() const { return m_scheduleUrl; }
    QDate fromDate() const { return m_from; }
    void setFromDate(const QDate &date);
    QDate toDate() const { return m_to; }
    void setToDate(const QDate &date);
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale);
    KxDefs::DateInfoTypes dateType() const override { return m_dateType; }
    KxDateInfoContainer *currentContainer() const { return m_currentContainer; }
    QDate firstDate() const;
    QDate lastDate() const;
    bool isLoading() const { return m_loading; }

    // Containers, the date range and loading.
    void setContainer(KxDateInfoContainer *container);
    KxDateInfoContainer *container(KxDefs::DateInfoTypes type) const;
    void initDefault(bool connectScheduleUrl);
    void reset(const QDate &from, const QDate &to, bool connectScheduleUrl);
    void changeFirstDayOfWeek(Qt::DayOfWeek day);
    [[nodiscard]] bool checkTable(QString *error = nullptr);
    [[nodiscard]] bool clearTableData();
    void resetScheduleAllIds();
    Q_INVOKABLE void changeMainViewModel(KxDefs::DateInfoTypes type, bool changeFocus = true);
    Q_INVOKABLE void changeMainViewModel(KxDefs::DateInfoTypes type, QDate sourceDate);
    Q_INVOKABLE void changeMainViewModelToDates();
    Q_INVOKABLE void changeMainViewModelToDaysOfWeek();
    Q_INVOKABLE void changeMainViewModelToDefault();
    Q_INVOKABLE void changeMainViewModelToHoliday();
    Q_INVOKABLE QDate getMinimumDate() const;
    Q_INVOKABLE QDate getMaximumDate() const;
    // A month model with this model's parent (the controller) and locale,
    // following this model's focused date.
    KxCalendarMonthModel *createMonthModel();

    // Saving.
    Q_INVOKABLE bool saveAll();
    // Entry rows carried from one schedule file into another as they stand:
    // the values of carriedColumns(), in that order, one list per row.
    using StoredRows = QList<QVariantList>;
    // The same save; with `clearEntryTable` the file's entry rows are all
    // deleted first, inside the same transaction, and every entry is
    // written as a new row (saving into another file). `carriedRows` are
    // inserted in the same transaction, before the slots are written.
    bool saveAll(bool clearEntryTable, const StoredRows &carriedRows = StoredRows());
    // How the file at the window's path stands against the one the window
    // loaded or last wrote.
    enum class FileChange {
        None,
        Changed,  // another program wrote it, or copied another file over it
        Replaced, // another file, or something else, is at the path
        Missing,  // nothing is at the path: deleted or moved away
    };
    // The window's save: saveAll() once it has made sure, with the write
    // lock held, that the file is the one the window loaded or last wrote.
    // When it is not, nothing is written: false, `*change` telling how it
    // differs and lastError() empty.
    [[nodiscard]] bool saveAllIfUnchanged(FileChange *change);
    // Writes the whole schedule anew at the window's path, over whatever is
    // there or where nothing is, as a copy of it: every entry and every row
    // the window does not show, in one transaction, on a connection opened
    // anew. On failure a file that was there is as it was.
    [[nodiscard]] bool rewriteFile();
    // Whether the window has written its file since it loaded it.
    bool fileWrittenSinceLoad() const;
    // Writes the whole schedule into the model's file as a copy: its entry
    // rows are replaced by every entry, as new rows, and by `carriedRows`,
    // all in one transaction. On failure the file is as it was and every
    // entry keeps the row id it had.
    [[nodiscard]] bool saveAllAsCopy(const StoredRows &carriedRows);
    // The entry rows of the window's file that no entry of the window stands
    // for: dates outside the loaded range, kinds the program does not know,
    // rows it could not read or show, and the rows of slots that could not be
    // read at load. They are what a copy of the schedule carries besides the
    // entries. Taken when the file was loaded; read from the file now when
    // the load could not read them. False, with `error` set, when they could
    // not be read.
    [[nodiscard]] bool rowsNotShown(StoredRows *rows, QString *error) const;
    // What the last load found and cannot show, in words for the user: how
    // many entries and on which dates. Empty when every entry of the loaded
    // dates is shown (rows outside them are not counted).
    QString notShownNotice() const;
    static QStringList carriedColumns();
    // What a carried row holds in `column` when it holds NULL there and the
    // receiving table refuses NULL.
    static QVariant carriedDefault(const QString &column);
    // The holiday rows and the information row alone, in one transaction.
    Q_INVOKABLE bool updateHolidays();
    Q_INVOKABLE bool isMatchHolidays();
    KxDataInfo::Information dataInformation() const;
    void createUrlHistoryList(QSqlQuery &query);

    // Focus and selection.
    Q_INVOKABLE void focus(QDate date);
    Q_INVOKABLE void select(QDate date);
    Q_INVOKABLE void toggleSelection(QDate date);
    Q_INVOKABLE void selectRange(QDate date);
    void clearAllSelections();
    Q_INVOKABLE void clearTimeInfoSelections(int index);
    QDate focusedDate() const;
    Q_INVOKABLE QDate currentFocusedDate() const { return focusedDate(); }
    KxDateInfo *focusedDateInfo() const;
    Q_INVOKABLE bool isFocused(QDate date) const { return date == m_focusedDate; }
    QDate lastFocusedDate(KxDefs::DateInfoTypes type) const { return m_lastFocusedDates.value(type); }

    // Row queries.
    Q_INVOKABLE QDate getDate(int index) const;
    Q_INVOKABLE QString getDayFullName(int index) const;
    Q_INVOKABLE QString getYearMonthDayFullName(int index) const;
    Q_INVOKABLE QString getYearMonthFullName(int index, int range = 1) const;
    Q_INVOKABLE QString getDayOfWeekFullName(int index) const;
    Q_INVOKABLE QString getDayOfWeekShortName(int index) const;
    Q_INVOKABLE QString getWeekAndDayShortName(int index) const;
    Q_INVOKABLE QString getHolidayName(int index) const;
    Q_INVOKABLE int getDayOfWeek(int index) const;
    Q_INVOKABLE bool isHoliday(int index) const;
    Q_INVOKABLE bool isToday(int index) const;
    Q_INVOKABLE bool isSaturday(int index) const;
    Q_INVOKABLE bool hasSelections(qsizetype index) const;
    Q_INVOKABLE bool timeInfoExists(double minutes, qsizetype index) const;
    Q_INVOKABLE KxTimeInfo *getTimeInfo(int dateIndex, double minutes) const;

    // Date queries.
    Q_INVOKABLE virtual qsizetype indexOf(const QDate &date) const;
    Q_INVOKABLE QString getDayOfWeekFullName(QDate date) const;
    Q_INVOKABLE QString getDayOfWeekShortName(QDate date) const;
    Q_INVOKABLE QString getDayOfWeekFullNameByNumber(int dayOfWeek) const;
    Q_INVOKABLE QString getDayOfWeekShortNameByNumber(int dayOfWeek) const;
    Q_INVOKABLE QString getYearMonthDayWeekShortName(QDate date) const;
    Q_INVOKABLE QString getWeekAndDayShortName(QDate date) const;
    Q_INVOKABLE QString getDateTextForWeekly(QDate date) const;
    Q_INVOKABLE qint64 getDifference(QDate date1, QDate date2) const { return date1.daysTo(date2); }
    Q_INVOKABLE bool isLanguageJapanese() const;
    Q_INVOKABLE bool hasSelections(QDate date) const;
    Q_INVOKABLE bool timeInfoExists(double minutes, QDate date) const;
    Q_INVOKABLE QList<KxTimeInfo *> selectedTimeInfoList(QDate date) const;
    Q_INVOKABLE qsizetype selectedTimeInfoCount(QDate date) const;
    Q_INVOKABLE bool isDefaultTimeInfoSelected(QDate date) const;
    Q_INVOKABLE KxTimeModel *timeModel(QDate date) const;
    Q_INVOKABLE void showTimeItemEditor(QDateTime dateTime);

    // Look-ups for the controller and the month model.
    KxDateInfo *getDateInfo(const QDate &date, qsizetype *row, KxDefs::DateInfoTypes mask) const;
    qsizetype getIndexByDateInfo(const KxDateInfo *dateInfo, KxDefs::DateInfoTypes mask) const;
    KxDateInfo *dateInfoByRow(qsizetype row, KxDefs::DateInfoTypes mask) const override;
    qsizetype rowOfDate(const QDate &date, KxDefs::DateInfoTypes kind) const override;

    // All-day entries of a slot found by row and mask (mask 0: the shown
    // container). The plain forms make no undo step.
    Q_INVOKABLE KxTimeInfo *createDefaultTimeInfo(qsizetype index, const QString &url = QString(),
                                                  KxDefs::DateInfoTypes dateType = KxDefs::DIT_Unknown,
                                                  bool selected = true);
    Q_INVOKABLE KxTimeInfo *createDefaultTimeInfo(qsizetype index, const KxTimeInfo &defaultTimeInfo,
                                                  KxDefs::DateInfoTypes dateType = KxDefs::DIT_Unknown,
                                                  bool selected = true) override;
    Q_INVOKABLE KxTimeInfo *createDefaultTimeInfoWithUndo(qsizetype index);
    Q_INVOKABLE KxTimeInfo *createDefaultTimeInfoWithUndo(qsizetype index, const QString &url,
                                                          KxDefs::DateInfoTypes dateType);
    void removeDefaultTimeInfo(qsizetype index, KxDefs::DateInfoTypes mask) override;
    static QString getMohthHeaderString(const QDate &date, const QLocale &locale);

public slots:
    void setScheduleUrl(const QString &url);
    void onFocusedChanged(QDate date, bool focused, KxDefs::DateInfoTypes type);
    void onSelectedChanged(QDate date, KxDefs::DateInfoTypes type);
    void onDefaultTimeInfoSelectedChanged(QDate date, bool selected);
    void onDefaultTimeInfoChanged(QDate date);
    void onTimeInfoCountChanged(QDate date, qsizetype count);
    void onUrlsCountChanged(QDate date, qsizetype count);
    void onActionsCountChanged(QDate date, qsizetype count);
    void onScheduleTypeChanged(QDate date, KxDefs::ScheduleTypes scheduleType, KxDefs::DateInfoTypes dateType);
    void onHolidayNameUpdated(QDate date, KxDefs::DateInfoTypes dateType);
    void onSelectionCleared(KxDateInfo *dateInfo);
    virtual void onDateInfoChanged(const KxDateInfo *info, const QList<int> &roles,
                                   const KxCalendarModel *origin = nullptr);
    virtual void onDateInfoDataChanged(const KxDateInfo *info);
    virtual void onDateInfoRangeChanged(const KxDateInfo *fromInfo, const KxDateInfo *toInfo,
                                        const QList<int> &roles, const KxCalendarModel *origin = nullptr);
    void onTimeInfoDestroyed(QObject *object);
    void onTimeInfoAboutToDelete(QObject *object);
    void onTimeInfoSelectionChanged(const KxDateInfo *info, qsizetype count);
    void checkMenuenabled() override;
    virtual void clearFocusedDate();
    virtual void setFocusedDate(const QDate &date);
    virtual void onFocusedDateChanged(const QDate &newDate);
    void pushUndoCommand(QUndoCommand *command);

    // Entries of the shown container's slots.
    bool addTimeInfo(const KxTimeInfo &info);
    KxTimeInfo *createNewTimeInfo(const QDateTime &dateTime, KxDefs::TimeInfoTypes type = KxDefs::TIT_Url,
                                  const QString &name = QString(), const QString &url = QString(),
                                  const QList<KxExecutableInfo> &executableInfo = QList<KxExecutableInfo>(),
                                  qsizetype index = -1);
    bool removeTimeInfo(qsizetype index);
    bool removeTimeInfo(QDate date);
    bool removeTimeInfoWithUndo(qsizetype index);

signals:
    void fromDateChanged();
    void toDateChanged();
    void localeChanged();
    void dateInfoChanged(const KxDateInfo *info, QList<int> roles, const KxCalendarModel *origin);
    void dateInfoRangeChanged(const KxDateInfo *fromInfo, const KxDateInfo *toInfo, QList<int> roles,
                              const KxCalendarModel *origin);
    void focusedDateChanged(QDate newDate);
    void selectionChanged(QDate date, bool selected);
    void requestChangeFocusToPrevious();
    void timeInfoDestroyed(QObject *object);
    void timeInfoAboutToDelete(QObject *object);
    void timeInfoSelectionChanged(const KxDateInfo *info, qsizetype selectionCount);
    void pushCommandToUndoStack(QUndoCommand *command);
    void scheduleUrlChanged(QString url);
    void requestCheckMenuEnabled();
    // The data folders stored in the schedule file, most recent first.
    void urlHistoryListChanged(QList<KxUrlHistoryModel::Item> urlList);
    void defaultTimeInfoChanged(QDate date);
    void timeInfoCountChanged(QDate date, qsizetype count);
    void urlsCountChanged(QDate date, qsizetype count);
    void actionsCountChanged(QDate date, qsizetype count);
    void dateTypeChanged(KxDefs::DateInfoTypes type);
    void dataCountChanged(qsizetype count);
    // A save went through but left the stored holiday rows as they were,
    // because the holiday names could not be read.
    void updatingHolidaysFailed(QString message);
    void lastFocusedDateChanged(KxDefs::DateInfoTypes type, QDate date);
    void currentDateInfoChanged(KxDateInfo *info);

protected:
    // The slot of the current container at `row`; null for a row without one.
    KxDateInfo *dateInfoAt(int row) const;
    // Reports the row of `date` in the current container changed in `roles`.
    void reportDateChanged(const QDate &date, const QList<int> &roles);
    virtual void reportRowChanged(qsizetype row, const QList<int> &roles);

private:
    void onContainerSelectionCountChanged(KxDateInfo *dateInfo, qsizetype count);
    // Focuses `date` a moment after a switch of the shown container, unless
    // another container is shown by then.
    void focusShortlyAfterSwitch(QDate date);
    KxDataInfo::HolidayNames holidaySetForSave() const;
    // What a load leaves unshown of the file: every row no entry stands for
    // (the values of carriedColumns()), and of those the date text and kind
    // of each one that lies in the loaded dates or in no slot at all.
    struct NotShown
    {
        bool read = false;
        StoredRows rows;
        QList<QPair<QString, int>> unshowable;
    };
    bool readRowsNotShown(QSqlDatabase &db, NotShown *result, QString *error) const;
    // saveAll; with `change`, first the check of saveAllIfUnchanged.
    bool writeSchedule(bool clearEntryTable, const StoredRows &carriedRows, FileChange *change);

    // The file as the window last knew it: taken after a load and after
    // every write of the window, compared before the next write.
    struct FileStamp
    {
        QString path;
        bool exists = false;
        bool regular = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        qint64 dataVersion = -1; // SQLite's count on the window's connection; -1 unknown
        bool written = false; // by the window, since the load
    };
    static bool statFile(const QString &path, FileStamp *stamp);
    static qint64 readDataVersion(QSqlDatabase &db);
    void recordFileStamp(qint64 dataVersion, bool written);
    // `dataVersion` -1: the file's identity, size and time only.
    FileChange compareWithStamp(qint64 dataVersion) const;
    // Writes the holiday rows (when readable) and the information row inside
    // the caller's transaction; `skipped` receives why the holiday rows were
    // left alone.
    bool writeHolidayAndInformationRows(QSqlDatabase &db, QString *error, QString *skipped);

    QString m_lastError;
    QString m_scheduleUrl;
    QDate m_from;
    QDate m_to;
    QLocale m_locale;
    QCalendar m_calendar;
    QDate m_focusedDate;
    KxDefs::DateInfoTypes m_dateType = KxDefs::DIT_Date;
    QPointer<KxDateInfoContainer> m_currentContainer;
    QMap<KxDefs::DateInfoTypes, QPointer<KxDateInfoContainer>> m_containers;
    QHash<KxDefs::DateInfoTypes, QDate> m_lastFocusedDates;
    QMap<QDate, QString> m_holidayNames;
    NotShown m_notShown;
    FileStamp m_stamp;
    // Set while the containers load: the event loop runs in between, and
    // nothing may reset or renumber the rows under the load.
    bool m_loading = false;
};
