// The look-up of the data folder and the trigger in force at a date and time
// in a stored schedule, and the texts the schedule checker shows for it.

#include "KxDataInfo.h"
#include "KxDataInfoColumns.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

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
    if (!QFileInfo(path).isFile()) {
        setErrorMessage(error, tr("The specified data path does not exist. (%1)").arg(path));
        return {};
    }

    // Not the file's shared connection: a window holding the same file open
    // may be loading or saving through it, and closing it under the window
    // would empty its slots or break its transaction.
    ReadOnlyConnection connection(path);
    QSqlDatabase db = connection.database();
    if (!db.open()) {
        setErrorMessage(error, tr("Unable to open the file. %1").arg(db.lastError().text()));
        return {};
    }

    const QDate date = dateTime.date();
    const double minutes = timeToMinutes(dateTime.time());

    // The first slot kind with any row for the date answers, even with a blank.
    TimeInfo url = getTimeInfo(db, date, minutes, KxDefs::TIT_Url, KxDefs::DIT_Date);
    if (!url.isValid()) {
        const bool holiday = useScheduleHolidays ? isHolidayInSchedule(db, date, locale)
                                                 : isHolidayInDefault(date, locale);
        if (holiday)
            url = getTimeInfo(db, date, minutes, KxDefs::TIT_Url, KxDefs::DIT_Holiday);
    }
    if (!url.isValid())
        url = getTimeInfo(db, date, minutes, KxDefs::TIT_Url, KxDefs::DIT_DayOfWeek);
    if (!url.isValid())
        url = getTimeInfo(db, date, minutes, KxDefs::TIT_Url, KxDefs::DIT_Default);

    QMap<KxDefs::TimeInfoTypes, TimeInfo> result;
    result.insert(KxDefs::TIT_Url, url);
    // Triggers count only in the slot kind that answered for the data folder.
    const TimeInfo trigger = getTimeInfo(db, url.date, minutes, KxDefs::TIT_Trigger, url.dateType);
    if (!trigger.isBlank)
        result.insert(KxDefs::TIT_Trigger, trigger);
    return result;
}

KxDataInfo::TimeInfo KxDataInfo::getTimeInfo(QSqlDatabase &db, const QDate &date, double minutes,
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

        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE %2").arg(table, conditions));
        query.bindValue(placeholder(Col_Type), int(type));
        query.bindValue(placeholder(Col_DateType), int(dateType));
        if (byDate)
            query.bindValue(placeholder(Col_Date), dateText);
        query.bindValue(placeholder(Col_StartTime), allDay ? -1.0 : minutes);
        if (timed)
            query.bindValue(placeholder(Col_EndTime), minutes);
        if (query.exec() && query.next()) {
            info.from = timeFromMinutes(query.value(Col_StartTime).toDouble());
            info.to = timeFromMinutes(query.value(Col_EndTime).toDouble());
            info.name = query.value(Col_Name).toString();
            info.url = query.value(Col_Url).toString();
            info.date = QDate::fromString(query.value(Col_Date).toString(), DateFormat);
            info.dateType = dateInfoTypeOf(query.value(Col_DateType));
            info.type = timeInfoTypeOf(query.value(Col_Type));
            info.isDefault = allDay;
            if (info.type == KxDefs::TIT_Trigger)
                info.executableInfo = getExecutableInfoList(query.value(Col_Extra).toByteArray());
        }
        if (!allDay)
            return info;

        // Any row of the slot for the date, of whatever entry kind, makes
        // this slot kind the one that answers, if only with a blank.
        QSqlQuery count(db);
        if (byDate) {
            count.prepare(QStringLiteral("SELECT count(%1) FROM \"%2\" WHERE %3 = :%3 AND %4 = :%4")
                              .arg(Col_Id, table, Col_Date, Col_DateType));
            count.bindValue(placeholder(Col_Date), dateText);
        } else {
            count.prepare(QStringLiteral("SELECT count(%1) FROM \"%2\" WHERE %3 = :%3").arg(Col_Id, table, Col_DateType));
        }
        count.bindValue(placeholder(Col_DateType), int(dateType));
        if (count.exec() && count.next() && count.value(0).toLongLong() > 0) {
            info.dateType = dateType;
            info.isBlank = true;
            info.date = date;
        }
        return info;
    };

    const TimeInfo timed = pass(false);
    return timed.isValid() ? timed : pass(true);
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
        map.insert(QStringLiteral("name"), name.isEmpty() ? none : name);
    }
    if (type == KxDefs::TIT_Url)
        map.insert(QStringLiteral("url"), url.isEmpty() ? none : QDir::toNativeSeparators(url));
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
