#pragma once

#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QString>

namespace KxHoliday {

// Process-wide home of the holiday folder: "holidays" inside the application
// data folder. Created on first use and never destroyed. Workers on other
// threads build file paths from it too, so the path is read under a lock.
class Config : public QObject
{
    Q_OBJECT

public:
    static constexpr char DATA_DIR_NAME[] = "holidays";

    static Config *instance();

    QString dirPath() const;
    // An empty path stands for the application data folder, which is created
    // when missing. Emits dirPathChanged only when the folder changes.
    void setDirPath(const QString &path);

    // The absolute path of the holiday folder; does not create it.
    QString dataDirPath();

    // Addresses of the two public holiday web sources, by territory (Japan:
    // the national-holiday CSV, United States: the federal-holiday
    // iCalendar file); empty for any other territory. Each starts as the
    // environment variable named below when it is set and not empty, else as
    // the public address, so that a test or a mirror never reaches the public
    // host. Importers read them on their worker threads.
    static constexpr char JAPAN_SOURCE_ENV[] = "KX_HOLIDAY_SOURCE_JP";
    static constexpr char UNITED_STATES_SOURCE_ENV[] = "KX_HOLIDAY_SOURCE_US";
    static QString defaultWebSourceUrl(QLocale::Territory territory);
    QString webSourceUrl(QLocale::Territory territory) const;
    // An empty address restores the starting value; other territories are
    // ignored. Importers made afterwards use the new address.
    void setWebSourceUrl(QLocale::Territory territory, const QString &url);

    // Schedules take their holidays from the territory of the system locale
    // (a locale given on the command line changes the language only). A
    // system locale without a territory, such as the "C" locale of many
    // servers and containers, has no holidays at all, which nothing else
    // would tell: this is the note that says so, and empty for a system
    // locale with a territory.
    static QString systemRegionNote(const QLocale &system = QLocale::system());

signals:
    void dirPathChanged(const QString &path);

private:
    explicit Config(QObject *parent = nullptr);
    static QString startingWebSourceUrl(QLocale::Territory territory);

    mutable QMutex m_mutex;
    QString m_dirPath;
    QString m_japanSourceUrl;
    QString m_unitedStatesSourceUrl;
};

} // namespace KxHoliday
