/*
 * Shows one holiday table to views by querying the database for each row and count, and writes
 * additions, new titles and deletions back to it. A row number is a position in date order, and
 * the reading, searching and deleting queries all sort by date so that they agree on it. The
 * selection holds such row numbers, so it is cleared whenever rows are added, deleted or
 * exchanged. Changes that move rows go through a model reset, while title and selection changes
 * are reported with dataChanged.
 */
#include "KxHolidayListModel.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include "KxClock.h"
#include "KxHolidayDatabase.h"

namespace KxHoliday {

namespace {

// Zero-padded fields make text order equal date order, which the sorting and the comparison with
// today in SQL rely on: "2024-02-09" sorts before "2024-10-01".
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// Dates deleted by one statement: far below SQLite's limit of bound values.
constexpr qsizetype DeleteBatchSize = 100;

// Accepts an ISO date first and Qt's text form second; if neither fits, the result is an invalid
// date, which the callers must test.
QDate readDate(const QString &text)
{
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, Qt::TextDate);
    return date;
}

void setMessage(QString *errorMessage, const QString &text)
{
    if (errorMessage)
        *errorMessage = text;
}

} // namespace

HolidayListModel::HolidayListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    const QLocale locale;
    // This first call also creates the database object that the other methods use.
    setLocale(locale.language(), locale.territory());
    connect(this, &QAbstractItemModel::modelReset, this, &HolidayListModel::lengthChanged);
}

HolidayListModel::~HolidayListModel() = default;

QModelIndex HolidayListModel::index(int row, int column, const QModelIndex &parent) const
{
    return QAbstractListModel::index(row, column, parent);
}

QModelIndex HolidayListModel::parent(const QModelIndex &) const
{
    return {};
}

int HolidayListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!open())
        return 0;
    QSqlQuery query(m_database->db());
    // A query that fails counts as an empty table, just like a file that does not open.
    if (!query.exec(QStringLiteral("SELECT COUNT(%1) FROM %2").arg(Database::Column::Id, tableName()))
        || !query.next()) {
        return 0;
    }
    return query.value(0).toInt();
}

int HolidayListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant HolidayListModel::data(const QModelIndex &index, int role) const
{
    // The range test spares a query for Qt's standard roles, which views ask for often. It needs
    // the roles to stay consecutive from DateRole to SelectedRole, and the default branch below
    // relies on it to mean SelectedRole.
    if (role < DateRole || role > SelectedRole || index.row() < 0)
        return {};
    const Holiday holiday = readRow(index.row());
    // readRow leaves the date empty when the file does not open or the row does not exist.
    if (holiday.date.isEmpty())
        return {};
    switch (role) {
    case DateRole:
        return holiday.date;
    case TitleRole:
        return holiday.title;
    case SubTitleRole:
        return holiday.subTitle;
    case UpdateTimeRole:
        return holiday.updated;
    default:
        return m_selection.count(index.row()) > 0;
    }
}

QHash<int, QByteArray> HolidayListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        {DateRole, QByteArrayLiteral("date")},
        {TitleRole, QByteArrayLiteral("title")},
        {SubTitleRole, QByteArrayLiteral("sub_title")},
        {UpdateTimeRole, QByteArrayLiteral("update_time")},
        {SelectedRole, QByteArrayLiteral("selected")},
    };
    return names;
}

bool HolidayListModel::open() const
{
    return m_database && m_database->openDatabase();
}

// Needs a successful open() first, because the database pointer is used without a test. The name
// is quoted as an identifier since SQL cannot bind table names as values.
QString HolidayListModel::tableName() const
{
    // Built from the language's code, never read from the file.
    const QString name = m_database->getHolidaysTableName();
    const QSqlDriver *driver = m_database->db().driver();
    return driver ? driver->escapeIdentifier(name, QSqlDriver::TableName) : name;
}

HolidayListModel::Holiday HolidayListModel::readRow(qlonglong row) const
{
    Holiday holiday;
    if (!open())
        return holiday;
    QSqlQuery query(m_database->db());
    // OFFSET counts from 0 in date order, so it takes model row numbers directly. Changing this
    // order means changing it in getDateIndex and deleteHolidays too.
    query.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1 OFFSET :index")
                      .arg(tableName(), Database::Column::Date));
    query.bindValue(QStringLiteral(":index"), row);
    if (query.exec() && query.next()) {
        holiday.id = query.value(Database::Column::Id).toLongLong();
        holiday.date = query.value(Database::Column::Date).toString();
        holiday.title = query.value(Database::Column::Title).toString();
        holiday.subTitle = query.value(Database::Column::Sub_Title).toString();
        holiday.updated = query.value(Database::Column::Updated).toString();
    }
    return holiday;
}

void HolidayListModel::setLocale(const QLocale::Language &language, const QLocale::Country &territory)
{
    m_language = language;
    m_territory = territory;
    if (!m_database)
        m_database.reset(new Database);
    // The old row numbers mean nothing in another table, so the selection goes before views are
    // told to read again.
    m_selection.clear();
    emit selectionCountChanged(0);
    // Territory and language both change inside one reset, so views do not read a half-switched
    // table on the reset signal.
    beginResetModel();
    m_database->setTerritory(territory);
    m_database->setLanguage(language);
    endResetModel();
}

bool HolidayListModel::matchesLocale(QLocale::Language language, QLocale::Country territory) const
{
    return language == m_language && territory == m_territory;
}

qlonglong HolidayListModel::length() const
{
    return rowCount();
}

QString HolidayListModel::localDateString(const QString &dateStr) const
{
    const QDate date = QDate::fromString(dateStr, DateFormat);
    if (!date.isValid())
        return {};
    const QLocale locale(m_language, m_territory);
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Japanese dates name their weekday; Qt's long format may already hold
    // it, and twice would read as a mistake.
    if (locale.language() == QLocale::Japanese && !format.contains(QStringLiteral("dddd")))
        format += QStringLiteral(" dddd");
    return locale.toString(date, format);
}

bool HolidayListModel::dateExists(const QString &dateStr) const
{
    const QDate date = readDate(dateStr);
    if (!date.isValid() || !open())
        return false;
    const QString text = date.toString(DateFormat);
    QSqlQuery query(m_database->db());
    // The placeholder is named after the column constant, so the ":date" bound below matches only
    // while that constant reads "date". The other named bindings in this file depend on their
    // constants in the same way.
    query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2=:%2").arg(tableName(), Database::Column::Date));
    query.bindValue(QStringLiteral(":date"), text);
    return query.exec() && query.next() && query.value(Database::Column::Date).toString() == text;
}

qlonglong HolidayListModel::getDateIndex(const QString &dateStr) const
{
    const QDate date = readDate(dateStr);
    if (!date.isValid() || !open())
        return -1;
    QSqlQuery query(m_database->db());
    // ROW_NUMBER starts at 1, so 1 is taken off to get a model row: dates 01-01, 02-11 and 02-23
    // get rows 0, 1 and 2. The numbering must happen before the WHERE filter, hence the inner
    // table; filtering first would number the match itself as 1.
    query.prepare(QStringLiteral("WITH SortedTable AS (SELECT %1,ROW_NUMBER() OVER (ORDER BY %1) - 1 AS row_index "
                                 "FROM %2) SELECT row_index FROM SortedTable WHERE %1 = :%1")
                      .arg(Database::Column::Date, tableName()));
    query.bindValue(QStringLiteral(":date"), date.toString(DateFormat));
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

bool HolidayListModel::addHoliday(const QDate &date, const QString &title, QString *errorMessage)
{
    setMessage(errorMessage, QString());
    if (!date.isValid()) {
        setMessage(errorMessage, tr("The specified date is not valid."));
        return false;
    }
    if (!open()) {
        setMessage(errorMessage, tr("Unable to open the holiday file."));
        return false;
    }
    const QString text = date.toString(DateFormat);
    {
        // The block ends the insert query before the reset below lets views read the table again.
        QSqlQuery query(m_database->db());
        query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:%2, :%3)")
                          .arg(tableName(), Database::Column::Date, Database::Column::Title));
        query.bindValue(QStringLiteral(":date"), text);
        query.bindValue(QStringLiteral(":title"), title);
        if (!query.exec()) {
            setMessage(errorMessage, tr("Unable to add new holiday. %1").arg(query.lastError().text()));
            return false;
        }
    }
    // The new date may push later rows down, so the reset comes before the row is looked up and
    // selected; the other way round it would clear the new selection. Adding 02-11 between 01-01
    // and 02-23 gives it row 1 and moves 02-23 to row 2. The change of count is announced by
    // setSelected.
    resetClearingSelection();
    const qlonglong row = getDateIndex(text);
    if (row >= 0) {
        setSelected(row, true);
        emit holidayAdded(text, row);
    }
    return true;
}

void HolidayListModel::updateTitle(qsizetype index, const QString &title)
{
    // The row number is turned into its date, which then names the record in the UPDATE. A title
    // does not affect the order, so dataChanged is enough and the selection stays.
    const Holiday holiday = readRow(index);
    if (holiday.date.isEmpty() || !open())
        return;
    QSqlQuery query(m_database->db());
    query.prepare(QStringLiteral("UPDATE %1 SET %2=:%2 WHERE %3=:%3")
                      .arg(tableName(), Database::Column::Title, Database::Column::Date));
    query.bindValue(QStringLiteral(":title"), title);
    query.bindValue(QStringLiteral(":date"), holiday.date);
    if (!query.exec())
        return;
    const QModelIndex changed = this->index(int(index), 0);
    emit dataChanged(changed, changed, {TitleRole});
}

bool HolidayListModel::updateTitleByDate(const QString &dateStr, const QString &title, QString *errorMessage)
{
    setMessage(errorMessage, QString());
    // Only the stored form is accepted, because the string itself, not a reformatted date, is
    // bound in the WHERE clause.
    const QDate date = QDate::fromString(dateStr, DateFormat);
    if (!date.isValid()) {
        setMessage(errorMessage, tr("The specified date is not valid."));
        return false;
    }
    if (!open()) {
        setMessage(errorMessage, tr("Unable to open the holiday file."));
        return false;
    }
    {
        QSqlQuery query(m_database->db());
        query.prepare(QStringLiteral("UPDATE %1 SET %2=:%2 WHERE %3=:%3")
                          .arg(tableName(), Database::Column::Title, Database::Column::Date));
        query.bindValue(QStringLiteral(":title"), title);
        query.bindValue(QStringLiteral(":date"), dateStr);
        if (!query.exec()) {
            setMessage(errorMessage, tr("Unable to change the name of the holiday. %1").arg(query.lastError().text()));
            return false;
        }
        // An UPDATE that matches no row still succeeds in SQL, so the count is what reveals a
        // missing holiday. SQLite counts matched rows, so writing the same title again still gives
        // 1.
        if (query.numRowsAffected() < 1) {
            setMessage(errorMessage, tr("The holiday on %1 no longer exists.").arg(localDateString(dateStr)));
            return false;
        }
    }
    const qlonglong row = getDateIndex(dateStr);
    if (row >= 0) {
        const QModelIndex changed = index(int(row), 0);
        emit dataChanged(changed, changed, {TitleRole});
    }
    return true;
}

void HolidayListModel::deleteHolidays()
{
    if (m_selection.empty() || !open())
        return;
    QSqlDatabase db = m_database->db();
    QStringList dates;
    {
        // One ordered pass gives every row's date by its row number.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(Database::Column::Date, tableName())))
            return;
        qint64 row = 0;
        // The set is sorted ascending and the query runs in row order, so both advance together.
        // With rows 1 and 3 selected, row 0 is passed over, row 1 is taken, row 2 is passed over,
        // row 3 is taken and reading stops. Selected rows past the end of the table are simply not
        // reached.
        auto selected = m_selection.cbegin();
        while (selected != m_selection.cend() && query.next()) {
            if (row == *selected) {
                const QString date = query.value(0).toString();
                if (!date.isEmpty())
                    dates << date;
                ++selected;
            }
            ++row;
        }
    }
    if (dates.isEmpty())
        return;

    // One transaction spans the batches, so a failure in a later one also undoes the earlier ones;
    // the selection is then kept and the model is not reset.
    if (!db.transaction()) {
        emit deletionFailed(db.lastError().text());
        return;
    }
    // With 250 dates the batches hold 100, 100 and 50, as mid() stops at the end of the list. The
    // placeholders are built per batch so that their number equals the values bound.
    for (qsizetype first = 0; first < dates.size(); first += DeleteBatchSize) {
        const QStringList batch = dates.mid(first, DeleteBatchSize);
        QStringList placeholders;
        placeholders.fill(QStringLiteral("?"), batch.size());
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                          .arg(tableName(), Database::Column::Date, placeholders.join(QStringLiteral(", "))));
        for (const QString &date : batch)
            query.addBindValue(date);
        if (!query.exec()) {
            const QString error = query.lastError().text();
            query.finish();
            db.rollback();
            emit deletionFailed(error);
            return;
        }
    }
    if (!db.commit()) {
        // The text is copied first, as a rollback that fails would replace the connection's last
        // error.
        const QString error = db.lastError().text();
        db.rollback();
        emit deletionFailed(error);
        return;
    }
    resetClearingSelection();
    emit selectionCountChanged(0);
}

void HolidayListModel::selectNearToday()
{
    if (!open())
        return;
    QString date;
    {
        QSqlQuery query(m_database->db());
        // Picks the first holiday on or after the current date: on 02-12, with holidays on 02-11
        // and 02-23, it is 02-23. When none is left, the selection stays as it was and no signal
        // is sent.
        query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 >= :%2 ORDER BY %2 LIMIT 1")
                          .arg(tableName(), Database::Column::Date));
        query.bindValue(QStringLiteral(":date"), KxClock::currentDate().toString(DateFormat));
        if (!query.exec() || !query.next())
            return;
        date = query.value(Database::Column::Date).toString();
    }
    const qlonglong row = getDateIndex(date);
    if (row < 0)
        return;
    setSelected(row, true);
    emit holidaySelected(date, row);
}

void HolidayListModel::reload()
{
    resetClearingSelection();
    emit selectionCountChanged(0);
}

void HolidayListModel::clearSelections()
{
    m_selection.clear();
    emit selectionCountChanged(0);
}

// Does not emit selectionCountChanged; that is left to the callers. The selection is emptied
// before endResetModel, so views reading again on that signal find no row selected.
void HolidayListModel::resetClearingSelection()
{
    beginResetModel();
    m_selection.clear();
    endResetModel();
}

void HolidayListModel::reportSelection(qlonglong first, qlonglong last)
{
    first = std::max<qlonglong>(first, 0);
    // In a table of 10 rows, 8 to 12 becomes 8 to 9; in an empty table last becomes -1 and nothing
    // is reported.
    last = std::min<qlonglong>(last, rowCount() - 1);
    if (first > last)
        return;
    emit dataChanged(index(int(first), 0), index(int(last), 0), {SelectedRole});
}

void HolidayListModel::setSelected(qlonglong index, bool selected)
{
    // The anchor moves on deselecting too, so a later Shift range starts from this row.
    m_anchor = index;
    if (selected) {
        // Selecting replaces the whole selection. The old rows are copied and the set is cleared
        // before they are reported, because views may ask for the role during dataChanged and must
        // then get false. A negative index leaves nothing selected.
        const std::set<qint64> previous = m_selection;
        m_selection.clear();
        for (const qint64 row : previous) {
            if (row != index)
                reportSelection(row, row);
        }
        if (index >= 0)
            m_selection.insert(index);
    } else {
        m_selection.erase(index);
    }
    reportSelection(index, index);
    emit selectionCountChanged(selectionCount());
}

void HolidayListModel::setSelectedAll(bool selected)
{
    const int rows = rowCount();
    if (rows == 0)
        return;
    if (selected) {
        for (int row = 0; row < rows; ++row)
            m_selection.insert(row);
        reportSelection(0, rows - 1);
        emit selectionCountChanged(selectionCount());
        return;
    }
    if (!m_selection.empty()) {
        // The ends are read before clearing, and one report covers the span between them: for rows
        // 2 and 7 it is 2 to 7, including rows that were not selected.
        const qint64 first = *m_selection.cbegin();
        const qint64 last = *m_selection.crbegin();
        m_selection.clear();
        reportSelection(first, last);
    }
    emit selectionCountChanged(0);
}

void HolidayListModel::toggleSelected(qsizetype index, Qt::KeyboardModifier modKey)
{
    // The modifier is compared for equality, so a value other than plain Control or plain Shift
    // changes nothing. Control flips one row and moves the anchor there.
    if (modKey == Qt::ControlModifier) {
        if (m_selection.count(index) > 0)
            m_selection.erase(index);
        else
            m_selection.insert(index);
        m_anchor = index;
        reportSelection(index, index);
    } else if (modKey == Qt::ShiftModifier) {
        // The range would be this single row; setSelected handles it and announces the count
        // itself, hence the return.
        if (index == m_anchor) {
            setSelected(index, true);
            return;
        }
        if (!m_selection.empty()) {
            const qint64 first = *m_selection.cbegin();
            const qint64 last = *m_selection.crbegin();
            m_selection.clear();
            reportSelection(first, last);
        }
        // An anchor left from a longer table (a reset keeps it) must not
        // select rows that this table does not have.
        const qint64 first = std::max<qint64>(std::min<qint64>(index, m_anchor), 0);
        // Shift keeps the anchor, so successive ranges start from the same row: with anchor 5,
        // index 2 selects 2 to 5 and then index 8 selects 5 to 8. With 10 rows, anchor 12 and
        // index 7 give 7 to 9.
        const qint64 last = std::min<qint64>(std::max<qint64>(index, m_anchor), rowCount() - 1);
        for (qint64 row = first; row <= last; ++row)
            m_selection.insert(row);
        reportSelection(first, last);
    } else {
        return;
    }
    emit selectionCountChanged(selectionCount());
}

} // namespace KxHoliday
