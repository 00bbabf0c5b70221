#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "KxWindowConfig.h"

class QSqlDatabase;
class QSqlQuery;
class QWindow;

// The settings of the process: the common settings (theme, first day of the
// week, automatic holiday import) and the window settings of every schedule
// file that has had a main window, kept in "SchedulerConfig.db" in the
// application data folder. One object, made by the first instance() call and
// kept for the whole run; used on the GUI thread only.
class KxConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString theme READ theme WRITE writeTheme NOTIFY themeChanged)
    Q_PROPERTY(bool isDarkTheme READ isDarkTheme NOTIFY isDarkThemeChanged)
    Q_PROPERTY(bool isSystemDarkModeEnabled READ isSystemDarkModeEnabled CONSTANT)
    Q_PROPERTY(Qt::DayOfWeek firstDayOfWeek READ firstDayOfWeek WRITE writeFirstDayOfWeek NOTIFY firstDayOfWeekChanged)
    Q_PROPERTY(bool autoImportHolidays READ autoImportHolidays WRITE writeAutoImportHolidays
                   NOTIFY autoImportHolidaysChanged)

public:
    static constexpr char VERSION[] = "3.0.0.0";
    static constexpr char FILE_NAME[] = "SchedulerConfig.db";
    static constexpr char TABLE_COMMON[] = "Common_TBL";
    static constexpr char TABLE_WINDOW[] = "Window_TBL";
    static constexpr char INDEX_WINDOW[] = "Window_IDX";
    static constexpr char THEME_SYSTEM[] = "System";
    static constexpr char CONNECTION_NAME[] = "config";
    // Names the player program, ahead of the stored setting.
    static constexpr char LUMIVARTA_PATH_ENV[] = "KX_LUMIVARTA_PATH";

    using WindowConfigPtr = QSharedPointer<KxWindowConfig>;

    static KxConfig *instance();
    // Ends the settings object and its connection; the next instance() starts
    // over from the data folder of that moment. The program never calls it:
    // tests do, so that every test case begins with a store of its own.
    static void destroyInstance();

    // The application data folder; not created here.
    static QString configDirectoryPath();
    // The default schedule file; creates the application data folder.
    Q_INVOKABLE static QString getDefaultScheduleFilePath();
    Q_INVOKABLE static QString getDefaultScheduleFilePathAsNative();
    // The signage player to start: the program named by the environment
    // variable LUMIVARTA_PATH_ENV, else the one of the stored setting
    // (lumivartaPath), else the bundle "Lumivarta.app" in the home folder or
    // in "/Applications". A program named by the variable or the setting that
    // does not exist gives an empty text, as does a bundle found nowhere.
    static QString getLumivartaAppPath();

    // Reads the common row and then, if that worked, every window row. When
    // it fails, the run goes on with the default settings and stores
    // nothing (readFailure() says why); a file the read made is removed.
    bool read();
    // Why the last read() failed; empty when it worked or never ran.
    QString readFailure() const { return m_readFailure; }
    // readFailure() once, for the one message that tells the user; empty
    // after the first call.
    QString takeReadFailure();
    bool readCommon();
    bool readWindows();
    // Writes the common row and then, if that worked, every window row.
    Q_INVOKABLE bool store();
    bool storeCommon();
    bool storeWindows();
    bool storeWindow(const QString &url);

    WindowConfigPtr windowConfig(const QString &url) const;
    // Puts `config` into the map under its url; it takes over the row id of
    // the entry it replaces, so that the next store updates that row.
    void addWindowConfig(WindowConfigPtr config);

    QString theme() const { return m_theme; }
    void setTheme(const QString &theme, bool store);
    bool isDarkTheme() const;
    bool isSystemDarkModeEnabled() const { return false; }

    Qt::DayOfWeek firstDayOfWeek() const { return m_firstDayOfWeek; }
    void setFirstDayOfWeek(Qt::DayOfWeek day, bool store);
    bool autoImportHolidays() const { return m_autoImportHolidays; }
    void setAutoImportHolidays(bool on, bool store);
    // The player program chosen by the user; empty: look for the bundle.
    QString lumivartaPath() const { return m_lumivartaPath; }
    void setLumivartaPath(const QString &path, bool store);

    // Asks every calendar controller to reset itself.
    Q_INVOKABLE void reset();
    // Opens a new settings window, which deletes itself once closed; its end
    // emits holidaysUpdated, so every window refreshes its holiday names.
    // While one is open it is raised instead: the command chosen twice
    // before the first window shows (a slow start, a repeated shortcut)
    // opens one window, not two.
    void showConfigWindow();

    QString filePath() const { return m_filePath; }
    QString lastError() const { return m_lastError; }
    QDateTime updateTime() const { return m_updateTime; }
    QString version() const { return m_version; }
    QString user() const { return m_user; }

signals:
    void isDarkThemeChanged(bool isDark);
    void themeChanged(const QString &theme);
    void firstDayOfWeekChanged(Qt::DayOfWeek firstDay);
    void resetManager();
    void holidaysUpdated();
    void autoImportHolidaysChanged();
    void lumivartaPathChanged();

public slots:
    // Nothing to do: with the theme "System" the palette watch already
    // reports every change of the system's appearance.
    void checkDarkMode() {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Column
    {
        QString name;
        QString type;
        QString constraint;
    };

    KxConfig();
    ~KxConfig() override;

    // A QML write of a property stores at once.
    void writeTheme(const QString &theme) { setTheme(theme, true); }
    void writeFirstDayOfWeek(Qt::DayOfWeek day) { setFirstDayOfWeek(day, true); }
    void writeAutoImportHolidays(bool on) { setAutoImportHolidays(on, true); }

    bool openDatabase(QSqlDatabase &db);
    bool init();
    bool createTable(const QString &name, QSqlDatabase &db);
    bool createIndex(const QString &name, QSqlDatabase &db);
    bool initCommonTable(QSqlDatabase &db);
    bool updateCommonTable(QSqlDatabase &db);
    bool storeWindowRow(QSqlDatabase &db, const WindowConfigPtr &config);
    void readWindowInfoFromQuery(QSqlQuery &query);
    bool storeWindowInfoToQuery(QSqlQuery &query, const WindowConfigPtr &config);
    void storeAfterChange();
    void switchAppearance();

    static QList<Column> tableCommon();
    static QList<Column> tableWindow();
    static QString getCreateTableSql(const QString &name, const QList<Column> &columns);
    static QString getCreateIndexSqlForWindow();
    static QString getUpdatePrepareSqlForWindow();
    static QString getInsertPrepareSqlForWindow();

    QByteArray getCommonExtraParamJsonString() const;
    void setCommonExtraParams(const QByteArray &json);

    QDateTime m_updateTime;
    QString m_version;
    QString m_user;
    QString m_theme;
    Qt::DayOfWeek m_firstDayOfWeek = Qt::Sunday;
    bool m_autoImportHolidays = true;
    QString m_lumivartaPath;
    QPointer<QWindow> m_configWindow;
    QString m_filePath;
    QString m_lastError;
    QString m_readFailure;
    bool m_readFailureTaken = false;
    QMap<QString, WindowConfigPtr> m_windows;
    // Set while setTheme switches the appearance itself: the palette change
    // that causes is not a change of the system's choice.
    bool m_switchingAppearance = false;
};
