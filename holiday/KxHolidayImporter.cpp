#include "KxHolidayImporter.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include "KxHolidayAbstractImportHolidays.h"
#include "KxHolidayImportHolidaysJP.h"
#include "KxHolidayImportHolidaysUS.h"

namespace KxHoliday {

// One import and its thread. The importer deletes itself on its own thread,
// so the runner may reach it only under the lock, which the importer's
// destruction takes before it lets go of the object.
struct HolidayImporter::Job
{
    QMutex mutex;
    AbstractImportHolidays *importer = nullptr; // guarded by mutex; null once destroyed
    QPointer<QThread> thread;
};

HolidayImporter::HolidayImporter(QObject *parent)
    : QObject(parent)
    , m_locale(QLocale::system())
{
    // Threads still running when the event loop ends would be torn down
    // under their importers' feet.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &HolidayImporter::stop);
}

HolidayImporter::~HolidayImporter()
{
    // The threads are children of the runner: destroying a running QThread
    // aborts the program.
    stopJobs();
}

void HolidayImporter::importFromWeb()
{
    const QLocale::Territory territory = m_locale.territory();
    const QLocale::Language language = m_locale.language();
    AbstractImportHolidays *importer = nullptr;
    if (territory == QLocale::Japan && language == QLocale::Japanese)
        importer = new ImportHolidaysJP;
    else if (territory == QLocale::UnitedStates && language == QLocale::English)
        importer = new ImportHolidaysUS;

    if (!importer) {
        emit importingHolidaysErrorOccurred(
            tr("The locale \"%1\" is not supported for holiday import from the web at this time.")
                .arg(m_locale.name()));
        emit importingHolidaysFinished();
        if (m_deleteOnFinished)
            QTimer::singleShot(1, this, &QObject::deleteLater);
        return;
    }
    importer->setOverwrite(m_overwrite);
    import(importer);
}

void HolidayImporter::import(AbstractImportHolidays *importer)
{
    if (!importer)
        return;
    auto job = std::make_shared<Job>();
    job->importer = importer;

    connect(importer, &AbstractImportHolidays::started, this, &HolidayImporter::importingHolidaysStarted,
            Qt::QueuedConnection);
    connect(importer, &AbstractImportHolidays::errorOccurred, this,
            &HolidayImporter::importingHolidaysErrorOccurred, Qt::QueuedConnection);
    connect(importer, &AbstractImportHolidays::completed, this, &HolidayImporter::importingHolidaysCompleted,
            Qt::QueuedConnection);
    connect(importer, &AbstractImportHolidays::finished, this, &HolidayImporter::importingHolidaysFinished,
            Qt::QueuedConnection);

    auto *thread = new QThread(this);
    job->thread = thread;
    importer->moveToThread(thread);

    connect(thread, &QThread::started, importer, &AbstractImportHolidays::start);
    connect(importer, &AbstractImportHolidays::finished, importer, &QObject::deleteLater, Qt::QueuedConnection);
    // Direct: the thread must end even when the runner's thread no longer
    // runs its event loop (the runner waiting for it in stop()).
    connect(
        importer, &QObject::destroyed, importer,
        [job] {
            QMutexLocker locker(&job->mutex);
            job->importer = nullptr;
            QThread::currentThread()->quit();
        },
        Qt::DirectConnection);
    // stop() may have deleted the thread before this queued call arrives.
    connect(thread, &QThread::finished, this, [this, ended = QPointer<QThread>(thread)] {
        if (ended)
            jobThreadEnded(ended);
    });

    m_jobs.append(job);
    thread->start(QThread::InheritPriority);
}

bool HolidayImporter::isRunning() const
{
    for (const auto &job : m_jobs) {
        if (job->thread && job->thread->isRunning())
            return true;
    }
    return false;
}

void HolidayImporter::stop()
{
    if (stopJobs())
        deleteLaterIfIdle();
}

bool HolidayImporter::stopJobs()
{
    const QList<std::shared_ptr<Job>> jobs = m_jobs;
    m_jobs.clear();
    for (const auto &job : jobs) {
        {
            QMutexLocker locker(&job->mutex);
            if (job->importer) {
                // Runs on the importer's thread: it cancels the download and
                // ends the job, after which the importer deletes itself and
                // its destruction ends the thread.
                AbstractImportHolidays *importer = job->importer;
                QMetaObject::invokeMethod(importer, [importer] { importer->abort(); }, Qt::QueuedConnection);
            }
        }
        if (QThread *thread = job->thread) {
            thread->wait();
            delete thread;
        }
    }
    return !jobs.isEmpty();
}

void HolidayImporter::jobThreadEnded(QThread *thread)
{
    for (qsizetype i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs.at(i)->thread == thread) {
            m_jobs.removeAt(i);
            break;
        }
    }
    thread->deleteLater();
    // The runner goes only after the thread: its users learn from the
    // runner's `destroyed` that everything is over.
    connect(thread, &QObject::destroyed, this, &HolidayImporter::deleteLaterIfIdle, Qt::QueuedConnection);
}

void HolidayImporter::deleteLaterIfIdle()
{
    if (m_deleteOnFinished && m_jobs.isEmpty())
        deleteLater();
}

} // namespace KxHoliday
