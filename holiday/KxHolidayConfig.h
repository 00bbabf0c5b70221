#pragma once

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

signals:
    void dirPathChanged(const QString &path);

private:
    explicit Config(QObject *parent = nullptr);

    mutable QMutex m_mutex;
    QString m_dirPath;
};

} // namespace KxHoliday
