#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

// Static access to schedule files: one named SQLite connection per path, the
// schema of the three tables and their indexes, and the checks that create
// whatever is missing. No instance is ever made; the class carries the
// functions and the translation context of their messages.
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
};
