// The look-up of the data folder and the trigger in force at a date and time
// in a stored schedule, and the texts the schedule checker shows for it.

#include "KxDataInfo.h"
#include "KxDataInfoColumns.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <map>
#include <memory>

#include <sys/stat.h>

#include "KxTimeInfo.h"

namespace {

using namespace KxDataInfoColumns;

const QString TimeFormat = QStringLiteral("H:mm");

// Stored kinds are read back only as the values the program writes; anything
// else (a file edited by hand) reads as unknown instead of as an enumerator
// value that does not exist.
KxDefs::TimeInfoTypes timeInfoTypeOf(const QVariant &value)
{
    bool isInteger = false;
    const int number = value.toInt(&isInteger);
    if (!isInteger)
        return KxDefs::TIT_Unknown;
    switch (number) {
    case KxDefs::TIT_Url:
    case KxDefs::TIT_Trigger:
    case KxDefs::TIT_Info:
        return KxDefs::TimeInfoTypes(number);
    default:
        return KxDefs::TIT_Unknown;
    }
}

KxDefs::DateInfoTypes dateInfoTypeOf(const QVariant &value)
{
    bool isInteger = false;
    const int number = value.toInt(&isInteger);
    if (!isInteger)
        return KxDefs::DIT_Unknown;
    switch (number) {
    case KxDefs::DIT_Date:
    case KxDefs::DIT_DayOfWeek:
    case KxDefs::DIT_Holiday:
    case KxDefs::DIT_Default:
    case KxDefs::DIT_UserDefined:
    case KxDefs::DIT_All:
        return KxDefs::DateInfoTypes(number);
    default:
        return KxDefs::DIT_Unknown;
    }
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// --- connections of the readers -------------------------------------------

KxDataInfo::ReadOnlyConnection::ReadOnlyConnection(const QString &path)
{
    static QAtomicInteger<quint64> counter;
    m_name = QStringLiteral("KxDataInfo-readonly-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // Without the create flag SQLite refuses a missing file instead of making one.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

KxDataInfo::ReadOnlyConnection::~ReadOnlyConnection()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase KxDataInfo::ReadOnlyConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

// --- statements of a look-up ---------------------------------------------

KxDataInfo::LookupStatements::LookupStatements(const QSqlDatabase &db, QHash<QString, QSqlQuery *> *kept)
    : m_db(db)
    , m_kept(kept)
{
}

KxDataInfo::LookupStatements::~LookupStatements()
{
    // A statement left on a row keeps the file's read lock, which would
    // stop the window's own save from committing.
    for (QSqlQuery *query : std::as_const(m_used))
        query->finish();
    qDeleteAll(m_local);
}

QSqlQuery *KxDataInfo::LookupStatements::prepared(const QString &text)
{
    QHash<QString, QSqlQuery *> &store = m_kept ? *m_kept : m_local;
    QSqlQuery *query = store.value(text);
    if (!query) {
        auto made = std::make_unique<QSqlQuery>(m_db);
        made->setForwardOnly(true);
        if (!made->prepare(text))
            return nullptr;
        query = made.release();
        store.insert(text, query);
    }
    if (!m_used.contains(query))
        m_used.append(query);
    return query;
}

namespace {

// Which file a path leads to: a file put in the place of another (a save
// into a new file, a copy over it) is another file, which a connection
// opened on the old one would go on reading.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity &other) const { return device == other.device && inode == other.inode; }
};

// Whether `path` is an existing regular file (links followed), and which.
bool regularFileIdentity(const QString &path, FileIdentity *identity)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    identity->device = status.st_dev;
    identity->inode = status.st_ino;
    return true;
}

// A read-only connection the look-up keeps open on one schedule file, with
// the statements it prepared there. Asked at every minute the checker window
// shows, the look-up would otherwise open the file and prepare its
// statements anew each time. It holds no lock between look-ups.
struct KeptReader
{
    QString connectionName;
    FileIdentity identity;
    QThread *thread = nullptr;
    QHash<QString, QSqlQuery *> statements;

    KeptReader() = default;
    Q_DISABLE_COPY_MOVE(KeptReader)
    ~KeptReader()
    {
        // The statements go before the connection they were prepared on.
        qDeleteAll(statements);
        statements.clear();
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
};

using KeptReaders = std::map<QString, std::unique_ptr<KeptReader>>;

KeptReaders &keptReaders()
{
    // Connections must be gone before the SQL driver is: they are dropped
    // when the application object goes, not when static objects do.
    static KeptReaders *readers = [] {
        auto *made = new KeptReaders;
        qAddPostRoutine([] { keptReaders().clear(); });
        return made;
    }();
    return *readers;
}

QString newReaderName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("KxDataInfo-lookup-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

void KxDataInfo::releaseLookupConnection(const QString &path)
{
    if (!QCoreApplication::instance())
        return;
    KeptReaders &readers = keptReaders();
    const auto it = readers.find(path);
    if (it != readers.end() && it->second->thread == QThread::currentThread())
        readers.erase(it);
}

// --- the look-up ----------------------------------------------------------

QMap<KxDefs::TimeInfoTypes, KxDataInfo::TimeInfo>
KxDataInfo::getTimeInfoBySpecifyTime(const QDateTime &dateTime, const QString &path, const QLocale &locale,
                                     bool useScheduleHolidays, ErrorInfo *error)
{
    if (!dateTime.isValid()) {
        setErrorMessage(error, tr("The specified date and time is invalid."));
        return {};
    }
    if (path.isEmpty()) {
        setErrorMessage(error, tr("The specified data path is empty."));
        return {};
    }
    FileIdentity identity;
    if (!regularFileIdentity(path, &identity)) {
        setErrorMessage(error, tr("The specified data path does not exist. (%1)").arg(path));
        return {};
    }

    // Not the file's shared connection: a window holding the same file open
    // may be loading or saving through it, and closing it under the window
    // would empty its slots or break its transaction. A read-only connection
    // of its own is kept per file for the thread of the application object;
    // any other thread opens one for the call.
    const bool keep = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    std::unique_ptr<ReadOnlyConnection> once;
    KeptReader *kept = nullptr;
    QSqlDatabase db;
    if (keep) {
        KeptReaders &readers = keptReaders();
        auto it = readers.find(path);
        if (it != readers.end() && !(it->second->identity == identity))
            it = (readers.erase(it), readers.end());
        if (it == readers.end()) {
            auto reader = std::make_unique<KeptReader>();
            reader->connectionName = newReaderName();
            reader->identity = identity;
            reader->thread = QThread::currentThread();
            QSqlDatabase made = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reader->connectionName);
            made.setDatabaseName(path);
            // Without the create flag SQLite refuses a missing file instead of making one.
            made.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!made.open()) {
                setErrorMessage(error, tr("Unable to open the file. %1").arg(made.lastError().text()));
                return {};
            }
            it = readers.emplace(path, std::move(reader)).first;
        }
        kept = it->second.get();
        db = QSqlDatabase::database(kept->connectionName, false);
    } else {
        once = std::make_unique<ReadOnlyConnection>(path);
        db = once->database();
        if (!db.open()) {
            setErrorMessage(error, tr("Unable to open the file. %1").arg(db.lastError().text()));
            return {};
        }
    }

    QMap<KxDefs::TimeInfoTypes, TimeInfo> result;
    {
        LookupStatements statements(db, kept ? &kept->statements : nullptr);
        const QDate date = dateTime.date();
        const double minutes = timeToMinutes(dateTime.time());

        // The first slot kind with any row for the date answers, even with a
        // blank; triggers count only in the slot kind that answered.
        std::optional<TimeInfo> trigger;
        TimeInfo url = answerOfSlotKind(statements, date, minutes, KxDefs::DIT_Date, &trigger);
        if (!url.isValid()) {
            const bool holiday = useScheduleHolidays ? isHolidayInSchedule(statements, date, locale)
                                                     : isHolidayInDefault(date, locale);
            if (holiday)
                url = answerOfSlotKind(statements, date, minutes, KxDefs::DIT_Holiday, &trigger);
        }
        if (!url.isValid())
            url = answerOfSlotKind(statements, date, minutes, KxDefs::DIT_DayOfWeek, &trigger);
        if (!url.isValid())
            url = answerOfSlotKind(statements, date, minutes, KxDefs::DIT_Default, &trigger);

        result.insert(KxDefs::TIT_Url, url);
        if (!url.isValid()) {
            // No kind answered: the trigger is sought as the data folder left
            // it, under an unknown kind.
            const TimeInfo unknown = getTimeInfo(statements, url.date, minutes, KxDefs::TIT_Trigger, url.dateType);
            if (!unknown.isBlank)
                trigger = unknown;
        }
        if (trigger)
            result.insert(KxDefs::TIT_Trigger, *trigger);
    }
    db = QSqlDatabase();
    return result;
}

KxDataInfo::TimeInfo KxDataInfo::getTimeInfo(QSqlDatabase &db, const QDate &date, double minutes,
                                             KxDefs::TimeInfoTypes type, KxDefs::DateInfoTypes dateType)
{
    LookupStatements statements(db);
    return getTimeInfo(statements, date, minutes, type, dateType);
}

KxDataInfo::TimeInfo KxDataInfo::getTimeInfo(LookupStatements &statements, const QDate &date, double minutes,
                                             KxDefs::TimeInfoTypes type, KxDefs::DateInfoTypes dateType)
{
    const QString table = QString::fromLatin1(ScheduleTable);
    // Date and weekday slots are told apart by their stored date; the holiday
    // and default slots by their kind alone, whatever their stored date.
    const bool byDate = dateType == KxDefs::DIT_Date || dateType == KxDefs::DIT_DayOfWeek;
    const QString dateText = dateType == KxDefs::DIT_DayOfWeek
                                 ? getDateFroDayOfWeek(date.dayOfWeek()).toString(DateFormat)
                                 : date.toString(DateFormat);

    const auto pass = [&](bool allDay) {
        TimeInfo info;
        QString conditions = QStringLiteral("%1 = :%1 AND %2 = :%2").arg(Col_Type, Col_DateType);
        if (byDate)
            conditions += QStringLiteral(" AND %1 = :%1").arg(Col_Date);
        // A timed entry covers start <= m < end; of several, the one that ends
        // last wins. A trigger applies at its exact minute only.
        const bool timed = !allDay && type == KxDefs::TIT_Url;
        if (timed) {
            conditions += QStringLiteral(" AND %1 <= :%1 AND %2 > :%2 ORDER BY %2 DESC").arg(Col_StartTime, Col_EndTime);
        } else {
            conditions += QStringLiteral(" AND %1 = :%1").arg(Col_StartTime);
        }

        // The columns by position, in the order listed here.
        QSqlQuery *query = statements.prepared(
            QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM \"%9\" WHERE ")
                .arg(Col_StartTime, Col_EndTime, Col_Name, Col_Url, Col_Date, Col_DateType, Col_Type, Col_Extra,
                     table)
            + conditions);
        if (query) {
            query->bindValue(placeholder(Col_Type), int(type));
            query->bindValue(placeholder(Col_DateType), int(dateType));
            if (byDate)
                query->bindValue(placeholder(Col_Date), dateText);
            query->bindValue(placeholder(Col_StartTime), allDay ? -1.0 : minutes);
            if (timed)
                query->bindValue(placeholder(Col_EndTime), minutes);
        }
        if (query && query->exec() && query->next()) {
            info.from = timeFromMinutes(query->value(0).toDouble());
            info.to = timeFromMinutes(query->value(1).toDouble());
            info.name = query->value(2).toString();
            info.url = query->value(3).toString();
            info.date = QDate::fromString(query->value(4).toString(), DateFormat);
            info.dateType = dateInfoTypeOf(query->value(5));
            info.type = timeInfoTypeOf(query->value(6));
            info.isDefault = allDay;
            if (info.type == KxDefs::TIT_Trigger)
                info.executableInfo = getExecutableInfoList(query->value(7).toByteArray());
        }
        if (!allDay)
            return info;

        // Any row of the slot for the date, of whatever entry kind, makes
        // this slot kind the one that answers, if only with a blank.
        QSqlQuery *count =
            byDate ? statements.prepared(QStringLiteral("SELECT count(%1) FROM \"%2\" WHERE %3 = :%3 AND %4 = :%4")
                                             .arg(Col_Id, table, Col_Date, Col_DateType))
                   : statements.prepared(
                         QStringLiteral("SELECT count(%1) FROM \"%2\" WHERE %3 = :%3").arg(Col_Id, table, Col_DateType));
        if (!count)
            return info;
        if (byDate)
            count->bindValue(placeholder(Col_Date), dateText);
        count->bindValue(placeholder(Col_DateType), int(dateType));
        if (count->exec() && count->next() && count->value(0).toLongLong() > 0) {
            info.dateType = dateType;
            info.isBlank = true;
            info.date = date;
        }
        return info;
    };

    const TimeInfo timed = pass(false);
    return timed.isValid() ? timed : pass(true);
}

namespace {

// The row columns of the look-up's statements, in this order.
const QString RowColumns = QStringLiteral("start_time, end_time, name, url, date, date_type, type, extra");

// One statement for everything a slot kind can answer at a minute, in one
// pass over the kind's rows for the date: whether there is any (the first
// column), and each row that is the timed data-folder entry covering the
// minute (start <= m < end), an all-day entry or a trigger starting at that
// very minute, flagged so in the next three columns. Covering entries come
// first, the one that ends last at the top; rows that tie stay in the order
// of their ids, the order in which the file's date index lists them. Date and
// weekday slots are told apart by their stored date, the holiday and default
// slots by their kind alone. The entry kinds and the all-day start are the
// program's own constants.
QString slotKindStatement(bool byDate)
{
    const QString table = QString::fromLatin1(KxDataInfo::ScheduleTable);
    const QString url = QString::number(KxDefs::TIT_Url);
    const QString trigger = QString::number(KxDefs::TIT_Trigger);
    const QString ofSlot = byDate ? QStringLiteral("date_type = :kind AND date = :date")
                                  : QStringLiteral("date_type = :kind");
    const QString timed = QStringLiteral("type = %1 AND start_time <= :minutes AND end_time > :minutes").arg(url);
    const QString allDay = QStringLiteral("type = %1 AND start_time = -1").arg(url);
    const QString atMinute = QStringLiteral("type = %1 AND start_time = :minutes").arg(trigger);
    return QStringLiteral("SELECT e.found, s.timed, s.allday, s.trigger, s.%1 FROM "
                          "(SELECT EXISTS(SELECT 1 FROM \"%2\" WHERE %3) AS found) AS e LEFT JOIN "
                          "(SELECT id, (%4) AS timed, (%5) AS allday, (%6) AS trigger, %7 FROM \"%2\" "
                          "WHERE %3 AND ((%4) OR (%5) OR (%6))) AS s "
                          "ORDER BY s.timed DESC, s.end_time DESC, s.id")
        .arg(QString(RowColumns).replace(QStringLiteral(", "), QStringLiteral(", s.")), table, ofSlot, timed,
             allDay, atMinute, RowColumns);
}

// QDate::fromString(text, "yyyy-MM-dd"), the stored form read directly.
QDate storedDate(const QString &text)
{
    QDate date;
    return readStoredDate(text, &date) ? date : QDate::fromString(text, DateFormat);
}

// Fills an answer from the row columns starting at `first`.
void readRow(const QSqlQuery &query, int first, KxDataInfo::TimeInfo *info)
{
    info->from = KxDataInfo::timeFromMinutes(query.value(first).toDouble());
    info->to = KxDataInfo::timeFromMinutes(query.value(first + 1).toDouble());
    info->name = query.value(first + 2).toString();
    info->url = query.value(first + 3).toString();
    info->date = storedDate(query.value(first + 4).toString());
    info->dateType = dateInfoTypeOf(query.value(first + 5));
    info->type = timeInfoTypeOf(query.value(first + 6));
    if (info->type == KxDefs::TIT_Trigger)
        info->executableInfo = KxDataInfo::getExecutableInfoList(query.value(first + 7).toByteArray());
}

} // namespace

KxDataInfo::TimeInfo KxDataInfo::answerOfSlotKind(LookupStatements &statements, const QDate &date, double minutes,
                                                  KxDefs::DateInfoTypes dateType, std::optional<TimeInfo> *trigger)
{
    const bool byDate = dateType == KxDefs::DIT_Date || dateType == KxDefs::DIT_DayOfWeek;
    static const QString byDateStatement = slotKindStatement(true);
    static const QString byKindStatement = slotKindStatement(false);
    QSqlQuery *query = statements.prepared(byDate ? byDateStatement : byKindStatement);
    if (!query) {
        // Read as the separate statements would be: each failing reads as no row.
        return getTimeInfo(statements, date, minutes, KxDefs::TIT_Url, dateType);
    }
    const QString dateText = dateType == KxDefs::DIT_DayOfWeek
                                 ? getDateFroDayOfWeek(date.dayOfWeek()).toString(DateFormat)
                                 : date.toString(DateFormat);
    query->bindValue(QStringLiteral(":kind"), int(dateType));
    query->bindValue(QStringLiteral(":minutes"), minutes);
    if (byDate)
        query->bindValue(QStringLiteral(":date"), dateText);

    TimeInfo timed;
    TimeInfo allDay;
    TimeInfo atMinute;
    bool timedFound = false;
    bool allDayFound = false;
    bool atMinuteFound = false;
    qlonglong count = 0;
    if (query->exec()) {
        while (query->next()) {
            count = query->value(0).toLongLong();
            if (!timedFound && query->value(1).toInt() != 0) {
                readRow(*query, 4, &timed);
                timedFound = true;
            }
            if (!allDayFound && query->value(2).toInt() != 0) {
                readRow(*query, 4, &allDay);
                allDay.isDefault = true;
                allDayFound = true;
            }
            if (!atMinuteFound && query->value(3).toInt() != 0) {
                readRow(*query, 4, &atMinute);
                atMinuteFound = true;
            }
        }
    }

    TimeInfo url = timed;
    if (!timedFound || !timed.isValid()) {
        url = allDay;
        if (count > 0) {
            url.dateType = dateType;
            url.isBlank = true;
            url.date = date;
        }
    }
    // The trigger is sought where the data folder was found. There the kind
    // has rows for the date, so without a trigger at the minute the trigger
    // pass ends in a blank, which the look-up leaves out.
    if (url.isValid() && trigger) {
        if (atMinuteFound && atMinute.isValid())
            *trigger = atMinute;
        else
            trigger->reset();
    }
    return url;
}

QVariantMap KxDataInfo::toVariantMap(const QMap<KxDefs::TimeInfoTypes, TimeInfo> &result, const QLocale &locale)
{
    QVariantMap map;
    if (const auto it = result.constFind(KxDefs::TIT_Url); it != result.cend())
        map.insert(QStringLiteral("url"), it->toVariantMap(locale));
    if (const auto it = result.constFind(KxDefs::TIT_Trigger); it != result.cend())
        map.insert(QStringLiteral("trigger"), it->toVariantMap(locale));
    return map;
}

QJsonObject KxDataInfo::toJsonObject(const QMap<KxDefs::TimeInfoTypes, TimeInfo> &result)
{
    const auto entry = [](const TimeInfo &info) {
        QJsonArray programs;
        for (const KxExecutableInfo &program : info.executableInfo)
            programs.append(program.toJsonObject());
        return QJsonObject{
            {QStringLiteral("dateType"), dateInfoTypeToString(info.dateType)},
            {QStringLiteral("type"), timeInfoTypeToString(info.type)},
            {QStringLiteral("date"), info.date.toString(Qt::ISODate)},
            {QStringLiteral("from"), info.from.toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("to"), info.to.toString(QStringLiteral("HH:mm"))},
            {QStringLiteral("name"), info.name},
            {QStringLiteral("url"), info.url},
            {QStringLiteral("isDefault"), info.isDefault},
            {QStringLiteral("isBlank"), info.isBlank},
            {QStringLiteral("isValid"), info.isValid()},
            {QStringLiteral("executableInfo"), programs},
        };
    };
    QJsonObject json;
    if (const auto it = result.constFind(KxDefs::TIT_Url); it != result.cend())
        json.insert(QStringLiteral("url"), entry(*it));
    if (const auto it = result.constFind(KxDefs::TIT_Trigger); it != result.cend())
        json.insert(QStringLiteral("trigger"), entry(*it));
    return json;
}

void KxDataInfo::setErrorMessage(ErrorInfo *error, const QString &text)
{
    if (!error || text.isEmpty())
        return;
    error->message = text;
    error->hasError = true;
}

QList<KxExecutableInfo> KxDataInfo::getExecutableInfoList(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {};
    const QJsonValue programs = document.object().value(KxExecutableInfo::Json_ExecutableInfo);
    QList<KxExecutableInfo> list;
    if (!programs.isArray())
        return list;
    const QJsonArray array = programs.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            list.append(KxExecutableInfo::fromJsonObject(element.toObject()));
    }
    return list;
}

QDate KxDataInfo::getDateFroDayOfWeek(int dayOfWeek)
{
    // The weekday slots are stored under the week of Monday 2006-07-10.
    for (QDate date(2006, 7, 10); date <= QDate(2006, 7, 16); date = date.addDays(1)) {
        if (date.dayOfWeek() == dayOfWeek)
            return date;
    }
    return {};
}

QTime KxDataInfo::timeFromMinutes(double minutes)
{
    return KxTimeInfo::getTimeFromMinutes(minutes);
}

double KxDataInfo::timeToMinutes(const QTime &time)
{
    return KxTimeInfo::timeToMinutes(time);
}

QString KxDataInfo::timeInfoTypeToString(KxDefs::TimeInfoTypes type)
{
    switch (type) {
    case KxDefs::TIT_Url:
        return QStringLiteral("TIT_Url");
    case KxDefs::TIT_Trigger:
        return QStringLiteral("TIT_Trigger");
    case KxDefs::TIT_Info:
        return QStringLiteral("TIT_Info");
    default:
        return QStringLiteral("TIT_Unknown");
    }
}

QString KxDataInfo::dateInfoTypeToString(KxDefs::DateInfoTypes type)
{
    switch (type) {
    case KxDefs::DIT_Date:
        return QStringLiteral("DIT_Date");
    case KxDefs::DIT_DayOfWeek:
        return QStringLiteral("DIT_DayOfWeek");
    case KxDefs::DIT_Holiday:
        return QStringLiteral("DIT_Holiday");
    case KxDefs::DIT_Default:
        return QStringLiteral("DIT_Default");
    case KxDefs::DIT_UserDefined:
        return QStringLiteral("DIT_UserDefined");
    case KxDefs::DIT_All:
        return QStringLiteral("DIT_All");
    default:
        return QStringLiteral("DIT_Unknown");
    }
}

// --- one looked-up entry --------------------------------------------------

bool KxDataInfo::TimeInfo::isValid() const
{
    return dateType != KxDefs::DIT_Unknown && (type != KxDefs::TIT_Unknown || isBlank);
}

bool KxDataInfo::TimeInfo::isMatch(const TimeInfo &other) const
{
    return date == other.date && from == other.from && to == other.to && name == other.name
           && url == other.url && isDefault == other.isDefault && isBlank == other.isBlank
           && type == other.type && dateType == other.dateType && executableInfo == other.executableInfo;
}

QVariantMap KxDataInfo::TimeInfo::toVariantMap(const QLocale &locale) const
{
    const QString none = KxDataInfo::tr("<i>- None -</i>");
    const bool timedOrTrigger = type == KxDefs::TIT_Url || type == KxDefs::TIT_Trigger;

    QVariantMap map;
    QString viewType;
    switch (dateType) {
    case KxDefs::DIT_Date:
        viewType = KxDataInfo::tr("Date");
        break;
    case KxDefs::DIT_DayOfWeek:
        viewType = KxDataInfo::tr("Day of Week");
        break;
    case KxDefs::DIT_Holiday:
        viewType = KxDataInfo::tr("Holiday");
        break;
    case KxDefs::DIT_Default:
        viewType = KxDataInfo::tr("Default");
        break;
    case KxDefs::DIT_UserDefined:
        viewType = KxDataInfo::tr("User Defined");
        break;
    default:
        viewType = KxDataInfo::tr("Unknown");
        break;
    }
    map.insert(QStringLiteral("viewType"), viewType);

    bool notScheduled = false;
    QString scheduleType;
    if (isDefault) {
        scheduleType = KxDataInfo::tr("All Day Schedule");
    } else if (type == KxDefs::TIT_Trigger) {
        scheduleType = KxDataInfo::tr("Trigger");
    } else if (type == KxDefs::TIT_Url) {
        scheduleType = KxDataInfo::tr("Timed Schedule");
    } else {
        scheduleType = KxDataInfo::tr("Not Scheduled");
        notScheduled = true;
    }
    map.insert(QStringLiteral("scheduleType"), scheduleType);
    map.insert(QStringLiteral("scheduleTypeToolTip"),
               notScheduled ? KxDataInfo::tr("Display depends on viewer settings") : QString());

    if (dateType == KxDefs::DIT_Date)
        map.insert(QStringLiteral("date"), locale.toString(date, QLocale::LongFormat));
    if (dateType == KxDefs::DIT_DayOfWeek)
        map.insert(QStringLiteral("dayOfWeek"), locale.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat));
    if (!isDefault && timedOrTrigger) {
        map.insert(QStringLiteral("timeRangeText"),
                   type == KxDefs::TIT_Trigger
                       ? from.toString(TimeFormat)
                       : QStringLiteral("%1 - %2").arg(from.toString(TimeFormat), to.toString(TimeFormat)));
        // The values are shown as rich text beside the placeholder's
        // markup: a name or folder is the user's text, never markup.
        map.insert(QStringLiteral("name"), name.isEmpty() ? none : name.toHtmlEscaped());
    }
    if (type == KxDefs::TIT_Url)
        map.insert(QStringLiteral("url"), url.isEmpty() ? none : QDir::toNativeSeparators(url).toHtmlEscaped());
    if (type == KxDefs::TIT_Trigger && !executableInfo.isEmpty()) {
        QVariantList programs;
        for (const KxExecutableInfo &program : executableInfo)
            programs.append(program.toVariantMap());
        map.insert(QStringLiteral("executableInfo"), programs);
    }
    if (isValid())
        map.insert(QStringLiteral("isValid"), true);
    return map;
}

QString KxDataInfo::TimeInfo::toString(const QString &separator) const
{
    QStringList parts = {QStringLiteral("Schedule Type: %1").arg(dateInfoTypeToString(dateType)),
                         QStringLiteral("Type: %1").arg(timeInfoTypeToString(type))};
    if (dateType == KxDefs::DIT_Date)
        parts.append(QStringLiteral("Date: %1").arg(date.toString(DateFormat)));
    else if (dateType == KxDefs::DIT_DayOfWeek)
        parts.append(QStringLiteral("DayOfWeek: %1").arg(date.toString(QStringLiteral("dddd"))));
    parts.append(QStringLiteral("Time: %1 - %2")
                     .arg(from.toString(QStringLiteral("HH:mm:ss")), to.toString(QStringLiteral("HH:mm:ss"))));
    parts.append(QStringLiteral("isDefault: %1").arg(boolText(isDefault)));
    parts.append(QStringLiteral("name: %1").arg(name));
    parts.append(QStringLiteral("url: %1").arg(url));
    parts.append(QStringLiteral("isValid: %1").arg(boolText(isValid())));
    parts.append(QStringLiteral("isBlank: %1").arg(boolText(isBlank)));
    QStringList programs;
    for (const KxExecutableInfo &program : executableInfo)
        programs.append(program.toString(QStringLiteral(", ")));
    parts.append(QStringLiteral("executableInfo: [%1]").arg(programs.join(separator)));
    return parts.join(separator);
}
