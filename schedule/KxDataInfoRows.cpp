// The holiday and information rows of a schedule file, and the two questions
// whether a date is a holiday.

#include "KxDataInfo.h"
#include "KxDataInfoColumns.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include "KxClock.h"
#include "KxPaths.h"

namespace {

// Which holiday made a schedule file's rows differ from the holiday store,
// for whoever wonders why closing offers an update
// (QT_LOGGING_RULES="kx.schedule.holidays.debug=true").
Q_LOGGING_CATEGORY(lcHolidayRows, "kx.schedule.holidays", QtInfoMsg)

using namespace KxDataInfoColumns;

// Names in the holiday store's own files.
const QString HolidayTablesTable = QStringLiteral("tables_tbl");
const QString Col_TableName = QStringLiteral("table_name");
const QString Col_DefaultLanguage = QStringLiteral("default_language");

QString holidaysTable()
{
    return QString::fromLatin1(KxDataInfo::HolidaysTable);
}

// The holiday rows of one territory and language, bound to the placeholders
// of their two columns.
void bindCodes(QSqlQuery &query, const QString &territory, const QString &language)
{
    query.bindValue(placeholder(Col_TerritoryCode), territory);
    query.bindValue(placeholder(Col_LanguageCode), language);
}

// The stored holiday row of one date, territory and language.
bool selectHolidayRow(QSqlQuery &query, const QString &dateText, const QString &territory,
                      const QString &language)
{
    query.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE %2 = :%2 AND %3 = :%3 AND %4 = :%4")
                      .arg(holidaysTable(), Col_Date, Col_TerritoryCode, Col_LanguageCode));
    query.bindValue(placeholder(Col_Date), dateText);
    bindCodes(query, territory, language);
    return query.exec();
}

// Every stored holiday row of one territory and language.
bool selectHolidayRows(QSqlQuery &query, const QString &territory, const QString &language)
{
    query.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE %2 = :%2 AND %3 = :%3")
                      .arg(holidaysTable(), Col_TerritoryCode, Col_LanguageCode));
    bindCodes(query, territory, language);
    return query.exec();
}

// The holiday table that a row of the holiday store's table list names, when
// the name is what the store itself would write for the row's language:
// "holidays_<code>_tbl" with a code of letters only. Any other text read from
// the file (a quote, a statement, another table) never reaches SQL.
QString checkedHolidayTable(const QSqlQuery &query)
{
    static const QRegularExpression codePattern(QStringLiteral("^[A-Za-z]{1,8}$"));
    const QString name = query.value(0).toString();
    const QString code = query.value(1).toString();
    if (!codePattern.match(code).hasMatch() || name != QStringLiteral("holidays_%1_tbl").arg(code)) {
        qCWarning(lcHolidayRows) << "holiday file lists an invalid table name:" << name;
        return {};
    }
    return name;
}

QString holidayTableOf(const QSqlDatabase &db, const QString &language)
{
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT %1, %2 FROM \"%3\" WHERE %2=:%2")
                          .arg(Col_TableName, Col_LanguageCode, HolidayTablesTable));
        query.bindValue(placeholder(Col_LanguageCode), language);
        if (query.exec() && query.next()) {
            const QString table = checkedHolidayTable(query);
            if (!table.isEmpty())
                return table;
        }
    }
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT %1, %2 FROM \"%3\" WHERE %4=true")
                       .arg(Col_TableName, Col_LanguageCode, HolidayTablesTable, Col_DefaultLanguage))
        && query.next()) {
        return checkedHolidayTable(query);
    }
    return {};
}

} // namespace

QString KxDataInfo::territoryCodeOf(const QLocale &locale)
{
    return QLocale::territoryToCode(locale.territory());
}

QString KxDataInfo::languageCodeOf(const QLocale &locale)
{
    return QLocale::languageToCode(locale.language(), QLocale::AnyLanguageCode);
}

bool KxDataInfo::updateHolidays(QSqlDatabase &db, const HolidayNames &holidays, const QLocale &locale,
                                QString *message)
{
    // An empty set from a store that could not be read would delete every
    // stored holiday of the territory while the save reports success.
    if (!holidays.readable) {
        setMessage(message, tr("The holiday names could not be read, so the holidays stored in the schedule "
                               "file were left unchanged.\n%1")
                                .arg(holidays.error));
        return false;
    }
    if (!db.isOpen() && !db.open()) {
        setMessage(message, tr("Unable to open the schedule file.\n%1").arg(db.lastError().text()));
        return false;
    }

    const QString territory = territoryCodeOf(locale);
    const QString language = languageCodeOf(locale);
    const auto fail = [message](const QSqlQuery &query) {
        setMessage(message, tr("An error occurred while updating the schedule file (holidays).\n%1")
                                .arg(query.lastError().text()));
        return false;
    };

    // Rows are compared one by one so that an unchanged holiday keeps its row
    // and its time stamp; only real changes are written.
    QDate firstDate;
    for (auto it = holidays.names.cbegin(); it != holidays.names.cend(); ++it) {
        if (!it.key().isValid())
            continue; // has no date text to store; it would only be deleted again below
        if (!firstDate.isValid())
            firstDate = it.key();
        const QString dateText = it.key().toString(DateFormat);

        QSqlQuery query(db);
        if (!selectHolidayRow(query, dateText, territory, language))
            return fail(query);
        if (query.next()) {
            if (query.value(Col_Name).toString() == it.value())
                continue;
            const QVariant id = query.value(Col_Id);
            query.finish();
            query.prepare(QStringLiteral("UPDATE \"%1\" SET %2 = :%2, %3 = :%3 WHERE %4 = :%4")
                              .arg(holidaysTable(), Col_UpdateTime, Col_Name, Col_Id));
            query.bindValue(placeholder(Col_UpdateTime), getCurrentDateTimeString());
            query.bindValue(placeholder(Col_Name), it.value());
            query.bindValue(placeholder(Col_Id), id);
        } else {
            query.finish();
            query.prepare(QStringLiteral("INSERT INTO \"%1\" (%2, %3, %4, %5, %6) VALUES (:%2, :%3, :%4, :%5, :%6)")
                              .arg(holidaysTable(), Col_UpdateTime, Col_Date, Col_TerritoryCode,
                                   Col_LanguageCode, Col_Name));
            query.bindValue(placeholder(Col_UpdateTime), getCurrentDateTimeString());
            query.bindValue(placeholder(Col_Date), dateText);
            bindCodes(query, territory, language);
            query.bindValue(placeholder(Col_Name), it.value());
        }
        if (!query.exec())
            return fail(query);
    }

    if (firstDate.isValid()) {
        // Text comparison: "yyyy-MM-dd" texts sort as their dates do.
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE %2 < :%2 AND %3 = :%3 AND %4 = :%4")
                          .arg(holidaysTable(), Col_Date, Col_TerritoryCode, Col_LanguageCode));
        query.bindValue(placeholder(Col_Date), firstDate.toString(DateFormat));
        bindCodes(query, territory, language);
        if (!query.exec())
            return fail(query);
    }

    // Rows whose date the set no longer has, unreadable dates included. A
    // failed read here leaves stale holidays behind, so it is a failure too.
    QList<QVariant> staleIds;
    {
        QSqlQuery query(db);
        if (!selectHolidayRows(query, territory, language))
            return fail(query);
        while (query.next()) {
            const QDate date = QDate::fromString(query.value(Col_Date).toString(), DateFormat);
            if (date.isValid() && holidays.names.contains(date))
                continue;
            bool isInteger = false;
            const qlonglong id = query.value(Col_Id).toLongLong(&isInteger);
            if (isInteger)
                staleIds.append(id);
        }
        if (query.lastError().isValid())
            return fail(query);
    }
    for (const QVariant &id : std::as_const(staleIds)) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE %2 = :%2").arg(holidaysTable(), Col_Id));
        query.bindValue(placeholder(Col_Id), id);
        if (!query.exec())
            return fail(query);
    }
    return true;
}

bool KxDataInfo::isMatchHolidays(QSqlDatabase &db, const HolidayNames &holidays, const QLocale &locale)
{
    if (!holidays.readable) {
        // No error text: the window has no holiday calendar at all (a locale
        // without a territory), which is normal. With one, the holiday store
        // failed, and the question whether to update the file's holidays is
        // not asked.
        if (!holidays.error.isEmpty())
            qCWarning(lcHolidayRows).noquote() << "holidays unreadable, not compared:" << holidays.error;
        return true;
    }
    if (!db.isOpen() && !db.open())
        return false;

    const QString territory = territoryCodeOf(locale);
    const QString language = languageCodeOf(locale);
    for (auto it = holidays.names.cbegin(); it != holidays.names.cend(); ++it) {
        const QString dateText = it.key().toString(DateFormat);
        QSqlQuery query(db);
        if (!selectHolidayRow(query, dateText, territory, language))
            continue;
        if (!query.next()) {
            qCDebug(lcHolidayRows).noquote() << QStringLiteral("holiday not in file: ") + dateText;
            return false;
        }
        if (query.value(Col_Name).toString() != it.value()) {
            qCDebug(lcHolidayRows).noquote() << QStringLiteral("holiday diff: ") + dateText;
            return false;
        }
    }

    QSqlQuery query(db);
    if (!selectHolidayRows(query, territory, language))
        return true;
    while (query.next()) {
        const QString dateText = query.value(Col_Date).toString();
        const QDate date = QDate::fromString(dateText, DateFormat);
        const auto found = date.isValid() ? holidays.names.constFind(date) : holidays.names.cend();
        if (found == holidays.names.cend()) {
            qCDebug(lcHolidayRows).noquote() << QStringLiteral("holiday not in scheduler: ") + dateText;
            return false;
        }
        if (found.value() != query.value(Col_Name).toString()) {
            qCDebug(lcHolidayRows).noquote() << QStringLiteral("holiday diff: ") + dateText;
            return false;
        }
    }
    return true;
}

bool KxDataInfo::updateInformation(QSqlDatabase &db, const Information &information, QString *message)
{
    if (!db.isOpen() && !db.open()) {
        setMessage(message, tr("Unable to open the schedule file.\n%1").arg(db.lastError().text()));
        return false;
    }
    const auto fail = [message](const QSqlQuery &query) {
        setMessage(message, tr("An error occurred while updating the schedule file (information).\n%1")
                                .arg(query.lastError().text()));
        return false;
    };

    const QString territory = territoryCodeOf(information.locale);
    const QString language = languageCodeOf(information.locale);
    const QString infoTable = QString::fromLatin1(InfoTable);

    // A failed look-up is reported rather than read as "no row": inserting
    // then would leave two rows for one territory and language.
    QVariant rowId;
    {
        QSqlQuery query(db);
        // "IS", not "=": a locale without a territory (the "C" locale of many
        // servers) stores its territory as NULL, and "= NULL" matches no row,
        // so every save would add one more.
        query.prepare(QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3 IS :%3 AND %4 IS :%4")
                          .arg(Col_Id, infoTable, Col_TerritoryCode, Col_LanguageCode));
        bindCodes(query, territory, language);
        if (!query.exec())
            return fail(query);
        if (query.next()) {
            bool isInteger = false;
            const qlonglong id = query.value(0).toLongLong(&isInteger);
            if (isInteger)
                rowId = id;
        }
    }

    const QStringList columns = {Col_Version, Col_UpdateTime, Col_User, Col_Name,
                                 Col_TerritoryCode, Col_LanguageCode, Col_Info};
    QSqlQuery query(db);
    if (rowId.isValid()) {
        QStringList assignments;
        for (const QString &column : columns)
            assignments.append(QStringLiteral("%1=:%1").arg(column));
        query.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3=:%3")
                          .arg(infoTable, assignments.join(QLatin1String(", ")), Col_Id));
        query.bindValue(placeholder(Col_Id), rowId);
    } else {
        QStringList placeholders;
        for (const QString &column : columns)
            placeholders.append(placeholder(column));
        query.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                          .arg(infoTable, columns.join(QLatin1String(", ")), placeholders.join(QLatin1String(", "))));
    }
    query.bindValue(placeholder(Col_Version), information.version);
    query.bindValue(placeholder(Col_UpdateTime), getCurrentDateTimeString());
    query.bindValue(placeholder(Col_User), information.user);
    query.bindValue(placeholder(Col_Name), information.name.isNull() ? QVariant() : QVariant(information.name));
    bindCodes(query, territory, language);
    query.bindValue(placeholder(Col_Info), getJsonFromMap(information.info)); // bytes: stored as a BLOB
    if (!query.exec())
        return fail(query);
    return true;
}

QString KxDataInfo::getCurrentDateTimeString()
{
    return KxClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QByteArray KxDataInfo::getJsonFromMap(const QVariantMap &map)
{
    return QJsonDocument(variantToJsonValue(map).toObject()).toJson(QJsonDocument::Compact);
}

QJsonValue KxDataInfo::variantToJsonValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList) {
        QJsonArray array;
        for (const QVariant &element : value.toList())
            array.append(variantToJsonValue(element));
        return array;
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), variantToJsonValue(it.value()));
        return object;
    }
    return QJsonValue::fromVariant(value);
}

bool KxDataInfo::isHolidayInSchedule(QSqlDatabase &db, const QDate &date, const QLocale &locale)
{
    if (!db.isOpen() && !db.open())
        return false;
    LookupStatements statements(db);
    return isHolidayInSchedule(statements, date, locale);
}

bool KxDataInfo::isHolidayInSchedule(LookupStatements &statements, const QDate &date, const QLocale &locale)
{
    QSqlQuery *query = statements.prepared(QStringLiteral("SELECT count(%1) FROM \"%2\" WHERE %3 = :%3 AND %4 = :%4")
                                               .arg(Col_Id, holidaysTable(), Col_Date, Col_TerritoryCode));
    if (!query)
        return false;
    query->bindValue(placeholder(Col_Date), date.toString(DateFormat));
    query->bindValue(placeholder(Col_TerritoryCode), territoryCodeOf(locale));
    if (!query->exec() || !query->next())
        return false;
    bool isInteger = false;
    const qlonglong count = query->value(0).toLongLong(&isInteger);
    return isInteger && count > 0;
}

bool KxDataInfo::isHolidayInDefault(const QDate &date, const QLocale &locale)
{
    // A territory without a holiday file has no holidays; opening the path
    // would create an empty file that the holiday store then lists.
    const QString path = defaultHolidayDatabasePath(locale);
    if (!QFileInfo(path).isFile())
        return false;

    ReadOnlyConnection connection(path);
    QSqlDatabase db = connection.database();
    if (!db.open())
        return false;
    const QString table = holidayTableOf(db, languageCodeOf(locale));
    if (table.isEmpty())
        return false;

    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT count(%1) FROM %2 WHERE %3 = :%3")
                      .arg(Col_Id, db.driver()->escapeIdentifier(table, QSqlDriver::TableName), Col_Date));
    query.bindValue(placeholder(Col_Date), date.toString(DateFormat));
    if (!query.exec() || !query.next())
        return false;
    bool isInteger = false;
    const qlonglong count = query.value(0).toLongLong(&isInteger);
    return isInteger && count > 0;
}

QString KxDataInfo::defaultHolidayDatabasePath(const QLocale &locale)
{
    // The settings store publishes the data folder as
    // KxConfig::configDirectoryPath(), which returns this same folder; the
    // schedule library sits below settings and asks the common base directly.
    QString folder = KxPaths::applicationDataDirectory();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("holidays/") + QStringLiteral("holidays_*.db").replace(QLatin1Char('*'), territoryCodeOf(locale));
}
