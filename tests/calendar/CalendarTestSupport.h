#pragma once

#include <QDateTime>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTest>

#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxControllerSupport.h"
#include "KxDataInfo.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace KxTest {

// Forgets every SQLite connection the test made.
inline void dropConnections()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

// Makes the schedule file's connection wait `milliseconds` for a lock held
// elsewhere, instead of SQLite's five seconds, before it gives up.
inline void setLockWait(const QString &path, int milliseconds)
{
    QSqlDatabase db = KxDataInfo::database(path);
    db.close();
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(milliseconds));
}

// Another process holding the file with BEGIN EXCLUSIVE, through the sqlite3
// tool, until release() or the end of the object.
class FileLock
{
public:
    [[nodiscard]] bool lock(const QString &path)
    {
        m_process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path});
        if (!m_process.waitForStarted(10000))
            return false;
        m_process.write("BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
        while (!m_process.readAllStandardOutput().contains("locked")) {
            if (!m_process.waitForReadyRead(10000))
                return false;
        }
        return true;
    }
    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("ROLLBACK;\n.quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    ~FileLock() { release(); }

private:
    QProcess m_process;
};

// The slot of `date` in the container of `kind`, found by the controller.
inline KxDateInfo *slotOf(KxCalendarManager *manager, const QDate &date, KxDefs::DateInfoTypes kind)
{
    return manager->getDateInfo(date, kind);
}

inline QStringList entryNames(const KxDateInfo *slot)
{
    QStringList names;
    if (!slot)
        return names;
    for (const KxTimeInfo *entry : slot->timeModel()->timeList())
        names.append(entry->name());
    return names;
}

} // namespace KxTest
