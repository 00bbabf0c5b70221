#pragma once

#include <QDateTime>
#include <QLatin1String>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace KxHoliday {

// The holiday file of one territory ("holidays/holidays_<territory>.db") on a
// named SQLite connection of its own, with a current language whose holiday
// table ("holidays_<language>_tbl") its users read and write. Also carries the
// schema of the file, the operations that change a file as a whole, the copy
// between files and the listing of every holiday file.
//
// An object is used on the thread that made it; workers make their own.
class Database : public QObject
{
    Q_OBJECT

public:
    struct Table
    {
        static constexpr QLatin1String Info{"info_tbl"};
        static constexpr QLatin1String Tables{"tables_tbl"};
        static constexpr QLatin1String Holidays{"holidays_*_tbl"};
    };
    struct Index
    {
        static constexpr QLatin1String Tables{"tables_idx"};
        static constexpr QLatin1String Holidays{"holidays_*_idx"};
    };
    struct Column
    {
        static constexpr QLatin1String Territory_Code{"territory_code"};
        static constexpr QLatin1String Territory_Name{"territory_name"};
        static constexpr QLatin1String Note{"note"};
        static constexpr QLatin1String Created{"created"};
        static constexpr QLatin1String Id{"id"};
        static constexpr QLatin1String Table_Name{"table_name"};
        static constexpr QLatin1String Language_Code{"language_code"};
        static constexpr QLatin1String Language_Name{"language_name"};
        static constexpr QLatin1String Native_Name{"native_name"};
        static constexpr QLatin1String Default_Language{"default_language"};
        static constexpr QLatin1String Updated{"updated"};
        static constexpr QLatin1String Date{"date"};
        static constexpr QLatin1String Title{"title"};
        static constexpr QLatin1String Sub_Title{"sub_title"};
    };

    struct ColumnDef
    {
        QString name;
        QString type;
        QString constraint;
    };

    // How a default value is bound: 0 and 3 as integer, 1 as double, 5 as
    // bytes, anything else as text.
    struct ColumnValue
    {
        QString name;
        QVariant value;
        int kind = 2;
    };
    using Row = QList<ColumnValue>;

    struct TableDef
    {
        QString name;
        QList<ColumnDef> columns;
        QString indexName;
        QStringList indexColumns;
        QList<Row> defaultRows;
    };

    // One row of "tables_tbl".
    struct TableInfo
    {
        QString tableName;
        QString languageCode;
        QString languageName;
        QString nativeName;
        bool isDefault = false;
        QDateTime updated;
    };

    // One holiday file as listed.
    struct CountryInfo
    {
        QString territoryCode;
        QString territoryName;
        QString note;
        QDateTime created;
        QMap<QString, TableInfo> tables;
    };

    explicit Database(QObject *parent = nullptr);
    ~Database() override;

    QLocale::Territory territory() const { return m_territory; }
    QLocale::Language language() const { return m_language; }
    // Re-creates the connection for another territory's file (the holiday
    // folder is created when missing); the same territory changes nothing.
    void setTerritory(QLocale::Territory territory);
    void setLanguage(QLocale::Language language);
    // Makes the named connection afresh, unopened.
    void initDatabase();
    [[nodiscard]] bool openDatabase();
    QSqlDatabase db() const { return m_db; }
    QString connectionName() const;

    QString lastError() const { return m_lastError; }
    bool hasError() const { return !m_lastError.isEmpty(); }

    QString getHolidaysTableName() const;
    static QString getHolidaysTableName(QLocale::Language language);
    static QString getHolidaysIndexName(QLocale::Language language);
    static QString getDatabaseFilePath(QLocale::Territory territory);

    // Schema: creates what is missing, rebuilds a table whose columns no
    // longer match, and registers the current language as default.
    [[nodiscard]] bool verifyDatabase();
    static QStringList requiredTables();
    [[nodiscard]] bool createTable(const QString &name);
    [[nodiscard]] bool createTable(const TableDef &def);
    [[nodiscard]] bool createIndex(const TableDef &def);
    [[nodiscard]] bool verifyTable(const QString &name);
    [[nodiscard]] bool createHolidayTable(QLocale::Language language, bool isDefault);
    TableDef getTabeleDef(const QString &name) const;
    TableDef tableDef_info() const;
    static TableDef tableDef_tables();
    static TableDef tableDef_holidays(QLocale::Language language);

    bool hasHolidayTable(QLocale::Language language, QString *tableName = nullptr);
    static QMap<QString, TableInfo> getTableInfoMap(QSqlQuery &query);
    static QList<CountryInfo> allholidayInfo();

    [[nodiscard]] bool deleteHolidayTable(QLocale::Language language);
    [[nodiscard]] bool setDefaultLanguage(QLocale::Language language);
    // Copies every holiday of one territory's language table into another's.
    // False, with the last error, when nothing could be copied; `srcCount`
    // and `copiedCount` tell how many rows were read and stored.
    [[nodiscard]] bool copyHolidays(QLocale::Territory srcTerritory, QLocale::Language srcLanguage,
                                    QLocale::Territory dstTerritory, QLocale::Language dstLanguage,
                                    bool overwrite, qint64 *srcCount = nullptr,
                                    qint64 *copiedCount = nullptr);

    // Deletes a territory's holiday file. Connections that objects on this
    // thread hold to it are closed first, so that their later writes cannot
    // land in the unlinked file; while a worker on another thread holds it,
    // the file is kept and false is returned with a message.
    [[nodiscard]] static bool removeDatabaseFile(QLocale::Territory territory,
                                                 QString *errorMessage = nullptr);

    static void bindColumnValue(QSqlQuery *query, const ColumnValue &value);

    // True when `name` is the holiday table name of the language code `code`
    // ("holidays_<code>_tbl", letters only): names read from a file are
    // checked with it before they reach a statement.
    static bool isHolidayTableNameOf(const QString &name, const QString &code);

signals:
    void errorOccurred(const QString &msg);

private:
    void setError(const QString &message, bool emitSignal);
    bool createTable(const TableDef &def, bool withDefaultRows);
    bool insertDefaultRows(const TableDef &def);
    struct StoredColumn
    {
        QString name;
        QString castTo; // empty: copied as stored
    };
    bool rebuildTable(const QString &storedName, const TableDef &def, const QList<StoredColumn> &columns);
    bool isForeignFile(const QStringList &tableNames) const;
    QString quoted(const QString &identifier) const;
    void registerFileUse();
    void unregisterFileUse();
    void closeForFileRemoval();

    QSqlDatabase m_db;
    QLocale::Territory m_territory = QLocale::AnyTerritory;
    QLocale::Language m_language;
    QString m_lastError;
};

} // namespace KxHoliday
