#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantMap>

#include <optional>

#include "KxDefs.h"
#include "KxExecutableInfo.h"

class QSqlQuery;

// Static access to schedule files: one named SQLite connection per path, the
// schema of the three tables and their indexes, the checks that create
// whatever is missing, the holiday and information rows, and the look-up of
// the entry in force at a date and time. No instance is ever made; the class
// carries the functions and the translation context of their messages.
class KxDataInfo : public QObject
{
    Q_OBJECT

public:
    struct ColumnSchema
    {
        QString name;
        QString type;
        QString constraint; // empty: none
    };

    struct IndexParams
    {
        bool valid = false;
        QString indexName;
        QString tableName;
        QMap<QString, Qt::SortOrder> columns; // key order is the column order
    };

    // The content of one information row; `locale` gives its territory and
    // language codes, `info` is stored as compact JSON.
    struct Information
    {
        QString version;
        QString name; // a null text is stored as NULL
        QString user;
        QLocale locale;
        QVariantMap info;
    };

    // Holiday names by date, as the holiday store gave them for one territory
    // and language. A store that could not be read is not the same as a store
    // without holidays: `unreadable` carries no names and must never replace
    // the rows a schedule file holds. A plain map converts to a readable set.
    struct HolidayNames
    {
        HolidayNames() = default;
        HolidayNames(const QMap<QDate, QString> &names) // NOLINT: implicit on purpose
            : names(names)
        {
        }
        static HolidayNames unreadable(const QString &error)
        {
            HolidayNames result;
            result.readable = false;
            result.error = error;
            return result;
        }

        QMap<QDate, QString> names;
        bool readable = true;
        QString error; // why the store could not be read
    };

    // One looked-up entry of a stored schedule.
    struct TimeInfo
    {
        QDate date; // the row's date (a weekday row: its 2006 slot date), or the requested date
        QTime from;
        QTime to;
        QString name;
        QString url;
        bool isDefault = false; // the slot's all-day entry
        // The slot kind has rows for the date; without an entry kind it means
        // that nothing applies at this minute and lower kinds stay silent.
        bool isBlank = false;
        KxDefs::TimeInfoTypes type = KxDefs::TIT_Unknown;
        QList<KxExecutableInfo> executableInfo;
        KxDefs::DateInfoTypes dateType = KxDefs::DIT_Unknown; // the slot kind that answered

        bool isValid() const;
        bool isMatch(const TimeInfo &other) const;
        bool operator==(const TimeInfo &other) const { return isMatch(other); }
        bool operator!=(const TimeInfo &other) const { return !isMatch(other); }
        // The texts the schedule checker shows, key by key.
        QVariantMap toVariantMap(const QLocale &locale) const;
        QString toString(const QString &separator) const; // diagnostics only
    };

    struct ErrorInfo
    {
        bool hasError = false;
        QString message;
    };

    static constexpr char ScheduleTable[] = "schedule_tbl";
    static constexpr char InfoTable[] = "info_tbl";
    static constexpr char HolidaysTable[] = "holidays_tbl";
    static constexpr char ScheduleIndex[] = "schedule_idx";
    static constexpr char InfoIndex[] = "info_idx";
    static constexpr char HolidaysIndex[] = "holidays_idx";

    explicit KxDataInfo(QObject *parent = nullptr);

    // The connection of the schedule file at `path`, named by the path itself.
    // An existing connection is returned opened; a new one is returned unopened.
    static QSqlDatabase database(const QString &path);

    // Creates every missing table and index. Refuses a file that holds tables
    // of another program, leaving it untouched.
    [[nodiscard]] static bool checkTable(QSqlDatabase &db, QString *message = nullptr);
    [[nodiscard]] static bool createTable(const QString &tableName, QSqlDatabase &db,
                                          QString *message = nullptr);
    [[nodiscard]] static bool createTableIndex(const QString &indexName, QSqlDatabase &db,
                                               QString *message = nullptr);

    static QList<ColumnSchema> getTableSchema(const QString &tableName);
    static IndexParams getIndexParams(const QString &indexName);

    // Deletes every entry row; information and holiday rows stay.
    [[nodiscard]] static bool clearTableData(QSqlDatabase &db);

    static void setMessage(QString *message, const QString &text);

    // --- holiday and information rows -------------------------------------
    //
    // Transaction contract: updateHolidays and updateInformation neither begin
    // nor end a transaction. A caller that saves a whole schedule opens one on
    // the same connection, runs its slot rows and these two inside it, and
    // commits only when every call returned true (rolling back otherwise).
    // Called without a transaction, each statement commits by itself. Every
    // failed statement is reported: false and the message.

    // Makes the holiday rows of the locale's territory and language equal to
    // `holidays`: changed names are updated, new dates inserted, every other
    // row of that territory and language deleted; rows of other territories
    // and languages are left alone. An unreadable set runs no statement and
    // answers false with a message saying that the rows were left unchanged;
    // a caller that still wants to keep the rest of its save checks
    // `holidays.readable` first and reports the skipped refresh itself.
    [[nodiscard]] static bool updateHolidays(QSqlDatabase &db, const HolidayNames &holidays,
                                             const QLocale &locale, QString *message = nullptr);
    // Whether the stored rows of the locale's territory and language hold the
    // same dates with the same names. An unreadable set answers true: nothing
    // can be compared, and offering to store it would only fail.
    static bool isMatchHolidays(QSqlDatabase &db, const HolidayNames &holidays, const QLocale &locale);
    // Inserts or updates the information row of the territory and language.
    [[nodiscard]] static bool updateInformation(QSqlDatabase &db, const Information &information,
                                                QString *message = nullptr);

    static QString getCurrentDateTimeString();
    static QByteArray getJsonFromMap(const QVariantMap &map);
    static QJsonValue variantToJsonValue(const QVariant &value);

    // Whether the schedule file lists the date as a holiday of the locale's
    // territory, in any language.
    static bool isHolidayInSchedule(QSqlDatabase &db, const QDate &date, const QLocale &locale);
    // Whether the holiday store's file of the locale's territory lists the
    // date. Reads the file on a read-only connection of its own, so asking
    // about a territory without a file creates none.
    static bool isHolidayInDefault(const QDate &date, const QLocale &locale);
    static QString defaultHolidayDatabasePath(const QLocale &locale);

    // --- look-up of the entry in force ------------------------------------

    // The data-folder entry (always present) and the trigger in force at
    // `dateTime` in the stored schedule at `path`, slot kinds taken in the
    // order date, holiday, day of week, default. Reads the file on a
    // read-only connection of its own: a window that has the same file open
    // keeps its connection, open and untouched.
    static QMap<KxDefs::TimeInfoTypes, TimeInfo> getTimeInfoBySpecifyTime(const QDateTime &dateTime,
                                                                          const QString &path,
                                                                          const QLocale &locale,
                                                                          bool useScheduleHolidays,
                                                                          ErrorInfo *error = nullptr);
    static TimeInfo getTimeInfo(QSqlDatabase &db, const QDate &date, double minutes,
                                KxDefs::TimeInfoTypes type, KxDefs::DateInfoTypes dateType);
    // Lets go of the read-only connection that the look-up keeps for the
    // schedule file at `path` (no-op when it keeps none). A window calls it
    // when it leaves the file or closes; the look-up also drops a kept
    // connection by itself when the file at the path is no longer the file
    // it opened.
    static void releaseLookupConnection(const QString &path);
    static QVariantMap toVariantMap(const QMap<KxDefs::TimeInfoTypes, TimeInfo> &result, const QLocale &locale);
    // The same answer untranslated: slot kind, entry kind, date, times,
    // name, folder and programs as stored, for logs and tools.
    static QJsonObject toJsonObject(const QMap<KxDefs::TimeInfoTypes, TimeInfo> &result);

    static void setErrorMessage(ErrorInfo *error, const QString &text);
    static QList<KxExecutableInfo> getExecutableInfoList(const QByteArray &json);
    static QDate getDateFroDayOfWeek(int dayOfWeek);
    static QTime timeFromMinutes(double minutes);
    static double timeToMinutes(const QTime &time);
    static QString timeInfoTypeToString(KxDefs::TimeInfoTypes type);
    static QString dateInfoTypeToString(KxDefs::DateInfoTypes type);

private:
    // A read-only connection of its own to an existing file, under a name that
    // nothing else uses, closed and removed when it goes out of scope. Readers
    // use it so that they never create a file, never write, and never close a
    // connection that a window shares. Handles taken from database() must be
    // gone before it is destroyed.
    class ReadOnlyConnection
    {
    public:
        explicit ReadOnlyConnection(const QString &path);
        ~ReadOnlyConnection();
        QSqlDatabase database() const;

    private:
        Q_DISABLE_COPY_MOVE(ReadOnlyConnection)
        QString m_name;
    };

    // The statements one look-up runs: taken from a kept connection's set,
    // prepared once for the life of that connection, or else prepared for
    // this look-up alone. Every statement used is reset when the look-up
    // ends, so that no read lock outlives it.
    class LookupStatements
    {
    public:
        explicit LookupStatements(const QSqlDatabase &db, QHash<QString, QSqlQuery *> *kept = nullptr);
        ~LookupStatements();
        // The prepared statement of `text`; null when it cannot be prepared.
        QSqlQuery *prepared(const QString &text);
        QSqlDatabase database() const { return m_db; }

    private:
        Q_DISABLE_COPY_MOVE(LookupStatements)
        QSqlDatabase m_db;
        QHash<QString, QSqlQuery *> *m_kept;
        QHash<QString, QSqlQuery *> m_local;
        QList<QSqlQuery *> m_used;
    };

    static TimeInfo getTimeInfo(LookupStatements &statements, const QDate &date, double minutes,
                                KxDefs::TimeInfoTypes type, KxDefs::DateInfoTypes dateType);
    static bool isHolidayInSchedule(LookupStatements &statements, const QDate &date, const QLocale &locale);
    // What getTimeInfo answers for the data folder in one slot kind and,
    // when that kind answers, for the trigger at the same minute, from one
    // statement. `*trigger` is set only where the look-up keeps a trigger.
    static TimeInfo answerOfSlotKind(LookupStatements &statements, const QDate &date, double minutes,
                                     KxDefs::DateInfoTypes dateType, std::optional<TimeInfo> *trigger);

    static QString territoryCodeOf(const QLocale &locale);
    static QString languageCodeOf(const QLocale &locale);
};
