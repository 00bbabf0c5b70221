// Loads and saves a window's schedule: a generated file with two years of
// date slots holding 20,000 entries (timed entries and triggers with a
// program), plus weekday, holiday and default entries. Prints the time of
// the load (the controller's reset), of a save without edits, of a save
// with edits, and the peak resident memory. Runs in a throw-away data folder.
//
//   bench_schedule [entries]

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include "KxBenchSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxClock.h"
#include "KxDataInfo.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxScheduleGenerator.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

using KxBench::fail;
using KxBench::peakResidentKiB;

QString ms(const QElapsedTimer &timer)
{
    return QString::number(timer.nsecsElapsed() / 1e6, 'f', 1) + QStringLiteral(" ms");
}

qsizetype loadedEntries(KxCalendarManager *manager, KxDefs::DateInfoTypes kind)
{
    qsizetype total = 0;
    for (const KxDateInfo *slot : manager->getDateInfoContainer(kind)->dateList(false))
        total += slot->timeInfoCount();
    return total;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const int entries = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;

    const QDate today = KxClock::currentDate();
    const QString path = home.filePath(QStringLiteral("bench.lvkep"));
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!KxBench::generateSchedule(path, today.addYears(-1), today.addYears(1), entries, &error))
        return fail(out, QStringLiteral("generate"), error);
    out << "generated " << entries << " date entries over " << today.addYears(-1).daysTo(today.addYears(1)) + 1
        << " days, plus 90 weekday, holiday and default entries, in " << ms(timer) << Qt::endl;
    const long beforeLoad = peakResidentKiB();

    auto *manager = new KxCalendarManager(nullptr, path);
    KxCalendarModel *model = manager->getCalendarModel();
    timer.start();
    manager->reset();
    out << "load (reset of the controller): " << ms(timer) << "; date entries loaded "
        << loadedEntries(manager, KxDefs::DIT_Date) << " in " << manager->getDateInfoContainer(KxDefs::DIT_Date)->dateList(false).size()
        << " slots" << Qt::endl;
    if (!manager->lastLoadError().isEmpty())
        return fail(out, QStringLiteral("load"), manager->lastLoadError());

    timer.start();
    if (!model->saveAll())
        return fail(out, QStringLiteral("save"), model->lastError());
    out << "save without edits: " << ms(timer) << Qt::endl;

    // About 5% of the entries change: renames, removals and additions.
    int renamed = 0;
    int removed = 0;
    int added = 0;
    const QList<KxDateInfo *> dates = manager->getDateInfoContainer(KxDefs::DIT_Date)->dateList(true);
    for (qsizetype i = 0; i < dates.size(); i += 3) {
        KxTimeModel *timeModel = dates.at(i)->timeModel();
        if (timeModel->timeList().size() < 3)
            continue;
        timeModel->getTimeInfo(qsizetype(0))->setName(QStringLiteral("renamed"));
        timeModel->getTimeInfo(qsizetype(1))->setName(QStringLiteral("renamed"));
        renamed += 2;
        removed += timeModel->removeTimeInfoAt(timeModel->timeList().size() - 1) ? 1 : 0;
        KxTimeInfo entry(dates.at(i)->date(), 1420.0, 1439.0, KxDefs::TIT_Url, KxDefs::DIT_Date);
        added += dates.at(i)->addTimeInfo(entry) ? 1 : 0;
    }
    timer.start();
    if (!model->saveAll())
        return fail(out, QStringLiteral("save with edits"), model->lastError());
    out << "save with " << renamed << " renamed, " << removed << " removed, " << added
        << " added entries: " << ms(timer) << Qt::endl;

    timer.start();
    delete manager;
    out << "closing the window: " << ms(timer) << Qt::endl;
    out << "peak resident memory: " << peakResidentKiB() << " KiB (" << beforeLoad << " KiB before the load)"
        << Qt::endl;
    return 0;
}
