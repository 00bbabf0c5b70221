// The find engine over a two-year schedule of 20,000 entries: how long the
// GUI thread is held by the copy a search takes, how long the walk over the
// whole view takes on the pool (a text that matches nothing, plain and as a
// pattern), and a search from the request to its handled result; beside a
// bare baseline, the same text test run directly over the schedule objects.

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

#include "KxBenchSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxScheduleGenerator.h"
#include "KxSearcher.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

constexpr int Entries = 20000;
// Every figure is a mean over this many runs, so a single slow run does show in it.
constexpr int Rounds = 10;

double millisecondsOf(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < Rounds; ++round)
        step();
    // Nanoseconds become milliseconds and then the share of one run: 50,000,000 ns over ten runs
    // is 5 ms.
    return timer.nsecsElapsed() / 1e6 / Rounds;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // Standard paths now lead to Qt's test folders, away from the user's own settings. This must
    // come before the configuration is first asked for.
    QStandardPaths::setTestModeEnabled(true);
    // Debug output from the searcher would otherwise be written within the measured steps.
    QLoggingCategory::setFilterRules(QStringLiteral("kx.searcher.debug=false"));
    const QDate today(2024, 5, 15);
    // The program's clock is fixed to the date the schedule is built around, so the wait for
    // today's focus below does not depend on the day of the run.
    KxClock::setFixedDateTime(QDateTime(today, QTime(12, 0)));
    KxConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.lvkep"));
    QString error;
    if (!KxBench::generateSchedule(path, today.addYears(-1), today.addYears(1), Entries, &error))
        return KxBench::fail(out, QStringLiteral("schedule"), error);

    auto manager = std::make_unique<KxCalendarManager>(nullptr, path);
    manager->reset();
    KxDateInfoContainer *dates = manager->getDateInfoContainer(KxDefs::DIT_Date);
    // The focus arrives through the event loop, so events are handled until today has it. Moving
    // on earlier could let that focus override the one set next.
    while (dates->focusedDate() != today)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    KxCalendarModel *model = manager->getCalendarModel();
    model->focus(dates->firstDate());

    qsizetype loaded = 0;
    for (const KxDateInfo *slot : *dates)
        loaded += slot->timeModel()->rowCount();
    out << "entries loaded in the date view: " << loaded << " over " << dates->count() << " slots" << Qt::endl;

    // The searcher is given a plain pointer to the manager. Being declared later, it is destroyed
    // first.
    KxSearcher searcher(manager.get());
    searcher.setSearchTextEnabled(true);
    searcher.setTextForSearch(QStringLiteral("nowhere"));

    // Declared outside the measured step, so the last copy outlives it and serves the walks below.
    std::optional<KxSearcher::SearchSnapshot> snapshot;
    const double copy = millisecondsOf([&] { snapshot = searcher.takeSnapshot(KxSearcher::Next); });
    // Called directly, the walk runs on this thread, so the time holds no hand-over to the pool.
    const double walkPlain = millisecondsOf([&] { (void)KxSearcher::search(*snapshot); });
    searcher.setRegexEnabled(true);
    searcher.setTextForSearch(QStringLiteral("now(h|x)ere"));
    // The earlier copy was taken with the plain text, so the pattern needs a new one. It would
    // match "nowhere" or "nowxere".
    snapshot = searcher.takeSnapshot(KxSearcher::Next);
    const double walkRegex = millisecondsOf([&] { (void)KxSearcher::search(*snapshot); });

    QSignalSpy finished(&searcher, &KxSearcher::finished);
    const double request = millisecondsOf([&] {
        // The spy keeps counting over the rounds, so each one waits for a result beyond those
        // already there. The pattern is still set, so this is a pattern search.
        const qsizetype before = finished.count();
        searcher.findNext();
        while (finished.count() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    });

    // Baseline: the same plain test straight over the schedule objects.
    const QString sought = QStringLiteral("nowhere");
    // The sum runs over all ten rounds, so one matching entry would print as 10. An entry counts
    // once even if both its name and its path match.
    int hits = 0;
    const double bare = millisecondsOf([&] {
        for (const KxDateInfo *slot : *dates) {
            for (const KxTimeInfo *entry : slot->timeModel()->timeList())
                hits += entry->name().contains(sought, Qt::CaseInsensitive)
                        || entry->nativePath().contains(sought, Qt::CaseInsensitive);
        }
    });

    out << QStringLiteral("copy on the GUI thread:          %1 ms").arg(copy, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("walk, plain text, no hit:         %1 ms").arg(walkPlain, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("walk, pattern, no hit:            %1 ms").arg(walkRegex, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("Find Next to its handled result:  %1 ms").arg(request, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("baseline, direct plain test:      %1 ms (%2 hits)").arg(bare, 0, 'f', 2).arg(hits)
        << Qt::endl;
    out << "peak resident memory: " << KxBench::peakResidentKiB() << " KiB" << Qt::endl;
    return 0;
}
