// The controller's holiday services: names from the holiday file of the
// system locale, the schedule file's holiday rows, and the automatic web
// import of a window's first reset.

#include "KxCalendarManager.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <memory>

#include "KxCalendarHost.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxHolidayConfig.h"
#include "KxHolidayImporter.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;


void KxCalendarManager::initHolidays()
{
    const QLocale system = QLocale::system();
    // A locale without a territory (the "C" locale) has no holiday file;
    // setting one up would create a file named after no territory.
    if (system.territory() == QLocale::AnyTerritory)
        return;
    m_holidayDatabase.setLanguage(system.language());
    m_holidayDatabase.setTerritory(system.territory());
    m_holidayDatabase.initDatabase();
    (void)m_holidayDatabase.verifyDatabase();
}

QString KxCalendarManager::holidayRegionNote() const
{
    return KxHoliday::Config::systemRegionNote();
}

namespace {

QMap<QDate, QString> readHolidayNames(QSqlQuery &query)
{
    QMap<QDate, QString> names;
    while (query.next()) {
        const QString title = query.value(1).toString();
        const QDate date = QDate::fromString(query.value(0).toString(), u"yyyy-MM-dd"_s);
        if (!title.isEmpty() && date.isValid())
            names.insert(date, title);
    }
    return names;
}

} // namespace

QMap<QDate, QString> KxCalendarManager::getHolidayNames(const QDate &from, const QDate &to)
{
    if (m_holidayDatabase.territory() == QLocale::AnyTerritory || !from.isValid() || !to.isValid()
        || to.year() < from.year() || !m_holidayDatabase.openDatabase())
        return {};
    QSqlDatabase db = m_holidayDatabase.db();
    QStringList conditions;
    for (int year = from.year(); year <= to.year(); ++year)
        conditions.append(u"%1 LIKE :y%2"_s.arg(KxHoliday::Database::Column::Date, QString::number(year)));
    QSqlQuery query(db);
    query.prepare(u"SELECT %1, %2 FROM %3 WHERE %4"_s.arg(
        KxHoliday::Database::Column::Date, KxHoliday::Database::Column::Title,
        db.driver()->escapeIdentifier(m_holidayDatabase.getHolidaysTableName(), QSqlDriver::TableName),
        conditions.join(u" OR "_s)));
    for (int year = from.year(); year <= to.year(); ++year)
        query.bindValue(u":y%1"_s.arg(year), u"%1-%"_s.arg(year));
    if (!query.exec())
        return {};
    return readHolidayNames(query);
}

KxDataInfo::HolidayNames KxCalendarManager::readHolidayNamesFrom(const QDate &date, bool isAfter,
                                                                bool includeDate)
{
    if (m_holidayDatabase.territory() == QLocale::AnyTerritory)
        return KxDataInfo::HolidayNames::unreadable(QString());
    if (!m_holidayDatabase.openDatabase())
        return KxDataInfo::HolidayNames::unreadable(m_holidayDatabase.lastError());
    QSqlDatabase db = m_holidayDatabase.db();
    const QString comparison = QLatin1String(isAfter ? ">" : "<") + QLatin1String(includeDate ? "=" : "");
    QSqlQuery query(db);
    // A missing table fails here; its message says more than the failed
    // execution would ("Parameter count mismatch").
    if (!query.prepare(u"SELECT %1, %2 FROM %3 WHERE %1 %4 :date"_s.arg(
            KxHoliday::Database::Column::Date, KxHoliday::Database::Column::Title,
            db.driver()->escapeIdentifier(m_holidayDatabase.getHolidaysTableName(), QSqlDriver::TableName),
            comparison)))
        return KxDataInfo::HolidayNames::unreadable(query.lastError().text());
    query.bindValue(u":date"_s, date.toString(u"yyyy-MM-dd"_s));
    if (!query.exec())
        return KxDataInfo::HolidayNames::unreadable(query.lastError().text());
    return readHolidayNames(query);
}

QMap<QDate, QString> KxCalendarManager::getHolidayNamesThreshold(QDate date, bool isAfter, bool includeDate)
{
    return readHolidayNamesFrom(date, isAfter, includeDate).names;
}

KxDataInfo::HolidayNames KxCalendarManager::holidayNamesForSave(const QDate &from)
{
    return readHolidayNamesFrom(from, true, true);
}

QMap<QDate, QString> KxCalendarManager::getHolidayNamesAfterDate(QDate afterDate, bool includeDate)
{
    return getHolidayNamesThreshold(afterDate, true, includeDate);
}

QMap<QDate, QString> KxCalendarManager::getHolidayNamesbeforeDate(QDate beforeDate, bool includeDate)
{
    return getHolidayNamesThreshold(beforeDate, false, includeDate);
}


namespace {

// The holiday file's connection, opened for one query when it was closed;
// closes again what it opened.
class HolidayConnection
{
public:
    explicit HolidayConnection(QSqlDatabase db)
        : m_db(std::move(db))
        , m_opened(m_db.isValid() && !m_db.isOpen() && m_db.open())
    {
    }
    ~HolidayConnection()
    {
        if (m_opened)
            m_db.close();
    }
    HolidayConnection(const HolidayConnection &) = delete;
    HolidayConnection &operator=(const HolidayConnection &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QSqlDatabase &db() { return m_db; }

private:
    QSqlDatabase m_db;
    bool m_opened;
};

} // namespace

bool KxCalendarManager::hasHolidays() const
{
    HolidayConnection connection(m_holidayDatabase.db());
    if (!connection.isOpen())
        return false;
    QSqlDatabase &db = connection.db();
    const QString statement = u"SELECT %1 FROM %2 WHERE %3 LIKE :pattern LIMIT 1"_s.arg(
        KxHoliday::Database::Column::Title,
        db.driver()->escapeIdentifier(m_holidayDatabase.getHolidaysTableName(), QSqlDriver::TableName),
        KxHoliday::Database::Column::Date);
    const int year = KxClock::currentDate().year();
    for (const int each : {year, year + 1}) {
        // A missing table fails the statement: no holidays either.
        QSqlQuery query(db);
        query.prepare(statement);
        query.bindValue(u":pattern"_s, u"%1-%"_s.arg(each));
        if (!query.exec() || !query.next())
            return false;
    }
    return true;
}

QString KxCalendarManager::getHolidayName(QDate date)
{
    if (!date.isValid())
        return {};
    HolidayConnection connection(m_holidayDatabase.db());
    if (!connection.isOpen())
        return {};
    QSqlDatabase &db = connection.db();
    QSqlQuery query(db);
    query.prepare(u"SELECT %1 FROM %2 WHERE %3 = :date"_s.arg(
        KxHoliday::Database::Column::Title,
        db.driver()->escapeIdentifier(m_holidayDatabase.getHolidaysTableName(), QSqlDriver::TableName),
        KxHoliday::Database::Column::Date));
    query.bindValue(u":date"_s, date.toString(u"yyyy-MM-dd"_s));
    if (!query.exec())
        return {};
    while (query.next()) {
        const QString title = query.value(0).toString();
        if (!title.isEmpty())
            return title;
    }
    return {};
}

// ---------------------------------------------------------------------------
// The schedule file's holiday rows

bool KxCalendarManager::isMatchHolidays()
{
    return m_calendarModel.isMatchHolidays();
}

bool KxCalendarManager::updateHolidays()
{
    const bool updated = m_calendarModel.updateHolidays();
    if (!updated)
        emit updatingHolidaysFailed(m_calendarModel.lastError());
    return updated;
}

// ---------------------------------------------------------------------------
// Automatic holiday import

bool KxCalendarManager::wantsAutomaticHolidayImport() const
{
    // A locale without a territory has no holiday file to fill: an import
    // would create one named after no territory.
    if (m_holidayDatabase.territory() == QLocale::AnyTerritory)
        return false;
    // Without a main window (tools, tests) the controller is the only one.
    const int windows = m_host ? m_host->mainWindowCount() : 1;
    return windows <= 1 && KxConfig::instance()->autoImportHolidays() && !hasHolidays();
}

void KxCalendarManager::importHolidaysFromWeb()
{
    using KxHoliday::HolidayImporter;
    // Collects the messages of this import; the user sees one fixed text,
    // however many arrive.
    auto errors = std::make_shared<QString>();
    // The runner stops and waits for its thread when it is destroyed, so the
    // window can close, and the program quit, while a download stalls.
    auto *importer = new HolidayImporter(this);
    connect(importer, &HolidayImporter::importingHolidaysCompleted, this, [this] { emit holidayNamesUpdated(); });
    connect(importer, &HolidayImporter::importingHolidaysErrorOccurred, this, [errors](const QString &message) {
        if (!errors->isEmpty())
            errors->append(QLatin1Char('\n'));
        errors->append(message);
    });
    connect(importer, &QObject::destroyed, this, [this, errors] {
        if (errors->isEmpty())
            return;
        QTimer::singleShot(1000, this, [this] {
            emit requestToOpenDialog(
                tr("Holiday Retireval Failed"),
                tr("Holiday retrieval via the internet has failed.\n\nYou can still import holidays from a local "
                   "file or add them manually.\nTo disable automatic holiday retrieval, please use the settings."),
                QDialogButtonBox::Ok, KxUtils::getIconTypeString(KxDefs::Icon_Warning), 0, 0);
        });
    });
    importer->importFromWeb();
}

void KxCalendarManager::stopHolidayImports()
{
    // The window is going: a running import is cancelled and its thread
    // waited for here, and nothing it reports reaches the controller.
    const QList<KxHoliday::HolidayImporter *> importers =
        findChildren<KxHoliday::HolidayImporter *>(Qt::FindDirectChildrenOnly);
    for (KxHoliday::HolidayImporter *importer : importers) {
        importer->disconnect(this);
        delete importer;
    }
}
