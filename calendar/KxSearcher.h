#pragma once

#include <QDate>
#include <QFuture>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QTime>
#include <QVariantList>

#include <optional>

#include "KxDefs.h"

class KxCalendarManager;
class KxDateInfo;
class KxTimeInfo;

Q_MOC_INCLUDE("KxCalendarManager.h")

// The find engine of one window: it searches the slot container the main
// view shows. The controller makes one the first time its find window opens
// and keeps it, so the options outlive the window.
//
// A search copies what it may reach of the container on the GUI thread and
// walks that copy on the global thread pool; the result comes back queued,
// as the entry's uuid and slot kind, and the entry is looked up again before
// anything touches it. The schedule may change, or the window close, while a
// walk runs.
class KxSearcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool includeAllDaySchedule READ includeAllDaySchedule WRITE setIncludeAllDaySchedule
                   NOTIFY includeAllDayScheduleChanged)
    Q_PROPERTY(bool includeTimeSchedule READ includeTimeSchedule WRITE setIncludeTimeSchedule
                   NOTIFY includeTimeScheduleChanged)
    Q_PROPERTY(bool includeTrigger READ includeTrigger WRITE setIncludeTrigger NOTIFY includeTriggerChanged)
    Q_PROPERTY(bool searchTextEnabled READ searchTextEnabled WRITE setSearchTextEnabled
                   NOTIFY searchTextEnabledChanged)
    Q_PROPERTY(bool searchInName READ searchInName WRITE setSearchInName NOTIFY searchInNameChanged)
    Q_PROPERTY(bool searchInPath READ searchInPath WRITE setSearchInPath NOTIFY searchInPathChanged)
    Q_PROPERTY(bool regexEnabled READ regexEnabled WRITE setRegexEnabled NOTIFY regexEnabledChanged)
    Q_PROPERTY(bool caseSensitiveEnabled READ caseSensitiveEnabled WRITE setCaseSensitiveEnabled
                   NOTIFY caseSensitiveEnabledChanged)
    Q_PROPERTY(QString textForSearch READ textForSearch WRITE setTextForSearch NOTIFY textForSearchChanged)
    Q_PROPERTY(bool searchForEmptyString READ searchForEmptyString WRITE setSearchForEmptyString
                   NOTIFY searchForEmptyStringChanged)
    Q_PROPERTY(KxCalendarManager *manager READ manager WRITE setManager NOTIFY managerChanged)

public:
    enum FindDirection {
        Next = 0,
        Previous = 1,
    };
    Q_ENUM(FindDirection)

    // One highlighted stretch of a result message, in UTF-16 code units.
    struct HighLightInfo
    {
        qint64 index = 0;
        qint64 length = 0;
        bool operator==(const HighLightInfo &other) const
        {
            return index == other.index && length == other.length;
        }
    };

    // The copies a walk reads instead of the schedule objects.
    struct EntrySnapshot
    {
        QString uuid;
        KxDefs::TimeInfoTypes type = KxDefs::TIT_Unknown;
        bool isDefault = false;
        QDate date;
        KxDefs::DateInfoTypes dateType = KxDefs::DIT_Unknown;
        QString name;
        QString nativePath;
        QTime from;
        QTime to;
        QString execNamesString;
        bool selected = false;
    };
    struct SlotSnapshot
    {
        std::optional<EntrySnapshot> allDay;
        // Timed entries and triggers, by start time.
        QList<EntrySnapshot> rows;
    };
    struct Options
    {
        bool includeAllDaySchedule = true;
        bool includeTimeSchedule = true;
        bool includeTrigger = true;
        bool searchTextEnabled = false;
        bool searchInName = true;
        bool searchInPath = true;
        bool regexEnabled = false;
        bool caseSensitiveEnabled = false;
        bool searchForEmptyString = false;
        QString textForSearch;
        // Built once per walk from the text and the case option.
        QRegularExpression regex;
    };
    struct SearchSnapshot
    {
        FindDirection direction = Next;
        Options options;
        QLocale locale;
        qsizetype startIndex = -1;
        // One per slot index of the container; empty where there is no slot
        // object or where the walk cannot reach.
        QList<std::optional<SlotSnapshot>> dateSlots;
    };
    // The outcome of testing one slot: `entry` is the entry tested last.
    struct MatchInfo
    {
        bool found = false;
        const EntrySnapshot *entry = nullptr;
    };
    struct Result
    {
        bool found = false;
        QString uuid;
        KxDefs::DateInfoTypes dateType = KxDefs::DIT_Unknown;
        QString message;
        QList<HighLightInfo> highLights;
    };

    explicit KxSearcher(QObject *parent = nullptr);
    // The controller becomes both parent and the manager searched.
    explicit KxSearcher(KxCalendarManager *manager);
    // Waits for the walks still running: they emit on this object.
    ~KxSearcher() override;

    void init();

    bool includeAllDaySchedule() const { return m_options.includeAllDaySchedule; }
    void setIncludeAllDaySchedule(bool value);
    bool includeTimeSchedule() const { return m_options.includeTimeSchedule; }
    void setIncludeTimeSchedule(bool value);
    bool includeTrigger() const { return m_options.includeTrigger; }
    void setIncludeTrigger(bool value);
    bool searchTextEnabled() const { return m_options.searchTextEnabled; }
    void setSearchTextEnabled(bool value);
    bool searchInName() const { return m_options.searchInName; }
    void setSearchInName(bool value);
    bool searchInPath() const { return m_options.searchInPath; }
    void setSearchInPath(bool value);
    bool regexEnabled() const { return m_options.regexEnabled; }
    void setRegexEnabled(bool value);
    bool caseSensitiveEnabled() const { return m_options.caseSensitiveEnabled; }
    void setCaseSensitiveEnabled(bool value);
    QString textForSearch() const { return m_options.textForSearch; }
    void setTextForSearch(const QString &value);
    bool searchForEmptyString() const { return m_options.searchForEmptyString; }
    void setSearchForEmptyString(bool value);
    KxCalendarManager *manager() const;
    void setManager(KxCalendarManager *manager);

    // What findNext()/findPrevious() copy of the manager's current view;
    // nullopt when there is nothing to search.
    std::optional<SearchSnapshot> takeSnapshot(FindDirection direction) const;
    // The walk over a snapshot; reads nothing else.
    static Result search(const SearchSnapshot &snapshot);
    static MatchInfo findInDateInfo(const SlotSnapshot &slot, FindDirection direction, const Options &options);
    static bool searchText(const EntrySnapshot &entry, const Options &options);
    // The message of a hit and its highlights.
    static Result describe(const EntrySnapshot &entry, const Options &options, const QLocale &locale);
    static QVariantList toVariantList(const QList<HighLightInfo> &highLights);

    // Walks still running; a test waits for them.
    QList<QFuture<void>> runningTasks() const { return m_tasks; }

public slots:
    void findNext();
    void findPrevious();
    void clearMessage();
    void clearNotFoundMessage();
    void moveToTimeItem(QString uuid, KxDefs::DateInfoTypes dateType);
    void onFound(QString uuid, KxDefs::DateInfoTypes dateType, QString message, KxDefs::MessageTypes msgTypes,
                 QList<KxSearcher::HighLightInfo> highLights);
    void onNotFound(QString message, KxDefs::MessageTypes msgTypes);

signals:
    void includeAllDayScheduleChanged();
    void includeTimeScheduleChanged();
    void includeTriggerChanged();
    void searchTextEnabledChanged();
    void searchInNameChanged();
    void searchInPathChanged();
    void regexEnabledChanged();
    void caseSensitiveEnabledChanged();
    void textForSearchChanged();
    void searchForEmptyStringChanged();
    void managerChanged();

    void setMessageRequested(QString message, KxDefs::MessageTypes types, QVariantList highLights = QVariantList());
    void setNotFoundMessageRequested(QString message, KxDefs::MessageTypes types);
    void clearMessageRequested();
    void clearNotFoundMessageRequested();
    void uuidChanged(QString uuid, int dateType);

    void found(QString uuid, KxDefs::DateInfoTypes dateType, QString message, KxDefs::MessageTypes msgTypes,
               QList<KxSearcher::HighLightInfo> highLights);
    void notFound(QString message, KxDefs::MessageTypes msgTypes);
    void finished();

private:
    void start(FindDirection direction);
    // Runs in the task: the walk, then one of found and notFound.
    void find(const SearchSnapshot &snapshot);
    void setMessage(const QString &message, KxDefs::MessageTypes types, const QList<HighLightInfo> &highLights);
    void setNotFoundMessage(const QString &message, KxDefs::MessageTypes types);
    KxTimeInfo *lookUp(const QString &uuid, KxDefs::DateInfoTypes dateType) const;
    void bringIntoView(KxTimeInfo *entry);
    // The setters of the search options: both messages go on every call.
    template <typename T>
    void setOption(T &member, const T &value, void (KxSearcher::*notify)());

    QPointer<QObject> m_manager;
    Options m_options;
    QList<QFuture<void>> m_tasks;
};

Q_DECLARE_METATYPE(KxSearcher::HighLightInfo)
