#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QThread;

namespace KxHoliday {

class AbstractImportHolidays;

// Runs holiday imports without blocking its caller: each importer runs on a
// new thread of its own, and its job signals come back to the runner's thread
// under the runner's names. When its jobs are over the runner deletes itself
// (unless told not to); callers that want to act once everything is over
// connect to its `destroyed`.
//
// A runner never leaves a thread running behind it: destroying it, or the
// application quitting, cancels every running job and waits for its thread.
class HolidayImporter : public QObject
{
    Q_OBJECT

public:
    explicit HolidayImporter(QObject *parent = nullptr);
    ~HolidayImporter() override;

    bool deleteOnFinished() const { return m_deleteOnFinished; }
    void setDeleteOnFinished(bool on) { m_deleteOnFinished = on; }
    // Chooses the web source; the system locale at construction.
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    bool overwrite() const { return m_overwrite; }
    void setOverwrite(bool overwrite) { m_overwrite = overwrite; }

    // Starts the web import for `locale` (Japan with Japanese, the United
    // States with English), or reports at once that there is none.
    void importFromWeb();
    // Runs a prepared importer, which must have no parent, on a new thread;
    // the runner takes charge of it. Does nothing for a null importer.
    void import(AbstractImportHolidays *importer);

    // True while a job's thread runs.
    bool isRunning() const;
    // Cancels every running job (each then ends with `aborted` and its one
    // `finished`, which reach the runner queued) and waits until its thread
    // has ended. A runner that deletes itself then goes.
    void stop();

signals:
    void importingHolidaysStarted();
    void importingHolidaysErrorOccurred(QString msg);
    void importingHolidaysCompleted(qsizetype count);
    void importingHolidaysFinished();

private:
    struct Job;
    bool stopJobs();
    void jobThreadEnded(QThread *thread);
    void deleteLaterIfIdle();

    bool m_deleteOnFinished = true;
    QLocale m_locale;
    bool m_overwrite = false;
    QList<std::shared_ptr<Job>> m_jobs;
};

} // namespace KxHoliday
