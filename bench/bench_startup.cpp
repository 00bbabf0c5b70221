// How long a user waits from starting the program until the main window on
// an empty schedule shows its first frame, beside minimal Qt Quick windows
// started the same way in the same run. Each case is a fresh process (this
// program started again with the case's name), timed from just before the
// process is started until its window has drawn its first frame:
//
//   quick        a QQuickView showing one Rectangle: the bare baseline
//   quickwidget  a QMainWindow whose central QQuickWidget shows one
//                Rectangle: the widget stack the main window is made of
//   mainwindow   the program's set-up (locale, catalogues, types), then a
//                main window on the default schedule, an empty schedule file
//                made beforehand, shown as soon as it has loaded
//   firstrun     the same in an empty data folder: the window creates the
//                settings and the default schedule file
//   program      the program's whole start on the empty schedule file:
//                splash window, first main window, with the start sequence's
//                fixed pauses (10 + 10 + 300 ms)
//
// The baselines' windows take the size the main window takes, the available
// area of the primary screen.
//
// Run on a display (xvfb-run -a -s "-screen 0 1600x1200x24" for one):
//
//   bench_startup [rounds]
//
// It prints the median, the fastest and the slowest time of each case, the
// median ratio to the bare baseline and the children's peak resident memory.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QQuickView>
#include <QQuickWidget>
#include <QScreen>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <ctime>

#include "KxApplication.h"
#include "KxBenchSupport.h"
#include "KxDataInfo.h"
#include "KxMainWindow.h"
#include "KxSplashWindow.h"
#include "KxStartup.h"
#include "KxWindowList.h"
#include "KxWindowManager.h"

namespace {

const char Minimal[] = "import QtQuick\nRectangle { color: \"white\" }\n";

qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The child's answer: milliseconds since the parent's start stamp, and its
// peak resident memory.
[[noreturn]] void report(qint64 startedAt)
{
    QTextStream out(stdout);
    out << double(monotonicNanoseconds() - startedAt) / 1e6 << ' ' << KxBench::peakResidentKiB() << Qt::endl;
    std::_Exit(0);
}

// Reports once the widget has painted a frame that its Qt Quick scene has
// rendered.
void reportFirstWidgetFrame(QQuickWidget *view, qint64 startedAt)
{
    struct Watch : QObject
    {
        QQuickWidget *view;
        qint64 startedAt;
        bool rendered = false;
        Watch(QQuickWidget *v, qint64 s) : QObject(v), view(v), startedAt(s) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == view && event->type() == QEvent::Paint && rendered) {
                // Once the paint event has been handled.
                QTimer::singleShot(0, this, [this] { report(startedAt); });
            }
            return false;
        }
    };
    auto *watch = new Watch(view, startedAt);
    view->installEventFilter(watch);
    QObject::connect(view->quickWindow(), &QQuickWindow::afterRendering, watch,
                     [watch] { watch->rendered = true; }, Qt::DirectConnection);
}

int runChild(const QString &name, qint64 startedAt, int argc, char **argv)
{
    if (name == QLatin1String("quick")) {
        QGuiApplication application(argc, argv);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Minimal.qml")));
        if (!file.open(QIODevice::WriteOnly) || file.write(Minimal) < 0)
            return 2;
        file.close();
        QQuickView view;
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [startedAt] { report(startedAt); });
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        view.resize(QGuiApplication::primaryScreen()->availableSize());
        view.show();
        return application.exec();
    }
    if (name == QLatin1String("quickwidget")) {
        QApplication application(argc, argv);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Minimal.qml")));
        if (!file.open(QIODevice::WriteOnly) || file.write(Minimal) < 0)
            return 2;
        file.close();
        QMainWindow window;
        auto *view = new QQuickWidget(&window);
        view->setResizeMode(QQuickWidget::SizeRootObjectToView);
        view->setSource(QUrl::fromLocalFile(file.fileName()));
        window.setCentralWidget(view);
        window.resize(QGuiApplication::primaryScreen()->availableSize());
        reportFirstWidgetFrame(view, startedAt);
        window.show();
        return application.exec();
    }
    if (name == QLatin1String("mainwindow") || name == QLatin1String("firstrun")) {
        KxStartup::setControlsStyle();
        KxApplication application(argc, argv);
        const QLocale locale = KxStartup::applyDefaultLocale(QString());
        KxStartup::applyApplicationFont();
        QList<QTranslator *> translators = KxStartup::installTranslators(locale);
        KxStartup::registerQmlTypes();
        auto *window = KxWindowManager::openWindow(QString());
        if (!window)
            return 3;
        reportFirstWidgetFrame(window->view(), startedAt);
        QObject::connect(window, &KxMainWindow::initialized, window, &QWidget::show);
        const int result = application.exec();
        KxStartup::removeTranslators(translators);
        return result;
    }
    if (name == QLatin1String("program")) {
        KxStartup::setControlsStyle();
        KxApplication application(argc, argv);
        const QLocale locale = KxStartup::applyDefaultLocale(QString());
        KxStartup::applyApplicationFont();
        QList<QTranslator *> translators = KxStartup::installTranslators(locale);
        KxStartup::registerQmlTypes();
        KxSplashWindow splash{QString()};
        QObject::connect(KxWindowList::instance(), &KxWindowList::appended, &application,
                         [startedAt](const KxMainWindow *window) {
                             reportFirstWidgetFrame(window->view(), startedAt);
                         });
        splash.show();
        const int result = application.exec();
        KxStartup::removeTranslators(translators);
        return result;
    }
    return 2;
}

struct Case
{
    QString name;
    QList<double> times;
    long peakKiB = 0;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toLongLong(), argc, argv);

    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    QList<Case> cases{{QStringLiteral("quick"), {}, 0},      {QStringLiteral("quickwidget"), {}, 0},
                      {QStringLiteral("mainwindow"), {}, 0}, {QStringLiteral("firstrun"), {}, 0},
                      {QStringLiteral("program"), {}, 0}};

    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another case, so that none always runs on
        // the caches the one before it warmed.
        for (qsizetype k = 0; k < cases.size(); ++k) {
            Case &current = cases[(k + round) % cases.size()];
            QTemporaryDir data;
            if (current.name != QLatin1String("firstrun")) {
                // An empty schedule file where the program keeps it.
                const QString folder = data.filePath(QStringLiteral("data/com.quilvane.Lumivarta"));
                QDir().mkpath(folder);
                QSqlDatabase db = KxDataInfo::database(folder + QStringLiteral("/schedule.lvkep"));
                if (!KxDataInfo::checkTable(db))
                    return KxBench::fail(out, current.name, QStringLiteral("no empty schedule file"));
                db.close();
            }
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_DATA_HOME"), data.filePath(QStringLiteral("data")));
            environment.insert(QStringLiteral("KX_HOLIDAY_SOURCE_JP"), QStringLiteral("http://127.0.0.1:9/x.csv"));
            environment.insert(QStringLiteral("KX_HOLIDAY_SOURCE_US"), QStringLiteral("http://127.0.0.1:9/x.ics"));
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const qint64 startedAt = monotonicNanoseconds();
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), current.name, QString::number(startedAt)});
            if (!child.waitForFinished(60000))
                return KxBench::fail(out, current.name, QStringLiteral("no first frame within a minute"));
            const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
            if (child.exitCode() != 0 || fields.size() != 2)
                return KxBench::fail(out, current.name, QStringLiteral("the child failed"));
            current.times.append(fields.at(0).toDouble());
            current.peakKiB = std::max(current.peakKiB, fields.at(1).toLong());
        }
    }

    const double baseline = median(cases.at(0).times);
    out << "start to first frame, " << rounds << " rounds (ms; peak resident memory of the process)\n";
    for (const Case &current : std::as_const(cases)) {
        const auto [fastest, slowest] = std::minmax_element(current.times.cbegin(), current.times.cend());
        out << qSetFieldWidth(12) << Qt::left << current.name << qSetFieldWidth(0) << " median "
            << qSetRealNumberPrecision(4) << median(current.times) << "  min " << *fastest << "  max " << *slowest
            << "  x" << qSetRealNumberPrecision(3) << median(current.times) / baseline << "  peak "
            << current.peakKiB / 1024 << " MiB\n";
    }
    return 0;
}
