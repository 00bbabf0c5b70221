#include <QElapsedTimer>
#include <QFile>
#include <QFileOpenEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <atomic>
#include <optional>
#include <thread>

#include "AppTestSupport.h"
#include "KxApplication.h"
#include "KxQmlEngine.h"
#include "KxSplashWindow.h"
#include "KxStartup.h"
#include "KxWindowManager.h"

using namespace Qt::StringLiterals;

namespace {

// Everything in a folder, hidden entries too: what a failed attempt left.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The program's start: the application object's queue of open-document
// requests, the steps of the program entry, and the splash window that
// opens the first main window and hands the queue on.
class TestKxStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void queueKeepsEachPathOnce();
    void queueTakesRequestsFromThreads();
    void fileOpenEventsAreQueued();
    void commandLinePathsArriveAsRequests();
    void laterLaunchesFilesJoinTheQueueAtOnce();
    void defaultLocaleAndCatalogues();
    void enumerationsReachQml();
    void requestsWaitForTheSplash();
    void requestsAfterTheSplashOpenAtOnce();
    void splashWindow();
    void splashDrawsOnlyWhileItsSpinnerShows();
    void startUpSequence();
    void startSkipsAQueuedFileThatIsGone();
    void defaultScheduleThatCannotBeMadeIsLeftOut_data();
    void defaultScheduleThatCannotBeMadeIsLeftOut();
    void startLeavesWhatHasTheDefaultSchedulesName_data();
    void startLeavesWhatHasTheDefaultSchedulesName();

private:
    // Runs the splash as the program entry does, until its main window is
    // shown and the splash has hidden.
    struct Start
    {
        // Ends the connections made for this run with it.
        std::unique_ptr<QObject> context = std::make_unique<QObject>();
        std::unique_ptr<KxSplashWindow> splash;
        QList<qint64> appendedAt;
        QString failure;
        QList<qint64> initializedAt;
        QList<qint64> windowShownAt;
        qint64 splashHiddenAt = -1;
        QList<int> sequences;
        QList<bool> animations;
    };
    void start(Start &run);

    KxApplication *application() const { return KxApplication::instance(); }

    std::unique_ptr<KxTest::FreshData> m_data;
    std::unique_ptr<KxTest::ScriptedDialogs> m_dialogs;
    QElapsedTimer m_clock;
};

void TestKxStartup::init()
{
    m_data = std::make_unique<KxTest::FreshData>();
    m_dialogs = std::make_unique<KxTest::ScriptedDialogs>();
    while (application()->fileCount() > 0)
        application()->takeFile();
    application()->setSplashExists(true);
}

void TestKxStartup::cleanup()
{
    m_dialogs.reset();
    KxTest::closeAllWindows();
    m_data.reset();
}

void TestKxStartup::queueKeepsEachPathOnce()
{
    KxApplication *app = application();
    app->addFile(u"/a"_s);
    app->addFile(u"/b"_s);
    app->addFile(u"/a"_s);
    app->addFile(u"/A"_s);
    QCOMPARE(app->fileCount(), 3);
    app->removeFile(u"/b"_s);
    app->removeFile(u"/missing"_s);
    QCOMPARE(app->takeFile(), u"/a"_s);
    QCOMPARE(app->takeFile(), u"/A"_s);
    QCOMPARE(app->takeFile(), QString());
    QCOMPARE(app->fileCount(), 0);
}

void TestKxStartup::queueTakesRequestsFromThreads()
{
    // Requests may come from any thread; the queue must stay whole.
    KxApplication *app = application();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([app] {
            for (int i = 0; i < 300; ++i) {
                app->addFile(u"/file%1"_s.arg(i));
                app->fileCount();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(app->fileCount(), 300);
}

void TestKxStartup::fileOpenEventsAreQueued()
{
    KxApplication *app = application();
    QSignalSpy opened(app, &KxApplication::fileOpened);
    QFileOpenEvent first(u"/tmp/a.lvkep"_s);
    QFileOpenEvent again(u"/tmp/a.lvkep"_s);
    QVERIFY(QCoreApplication::sendEvent(app, &first));
    QVERIFY(QCoreApplication::sendEvent(app, &again));
    QVERIFY(again.isAccepted());
    QCOMPARE(app->fileCount(), 1);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1).at(0).toString(), u"/tmp/a.lvkep"_s);
    // Nothing opened: the splash is up.
    QCOMPARE(KxWindowList::instance()->count(), 0);
}

void TestKxStartup::commandLinePathsArriveAsRequests()
{
    KxApplication *app = application();
    QSignalSpy opened(app, &KxApplication::fileOpened);
    const QString folder = QDir::currentPath();
    KxStartup::postFileOpenRequests(app, {u"rel/a.lvkep"_s, QString(), u"/abs/b.lvkep"_s});
    // Posted, like the system's requests: they arrive from the event loop.
    QCOMPARE(opened.size(), 0);
    QTRY_COMPARE(opened.size(), 2);
    QCOMPARE(app->takeFile(), folder + u"/rel/a.lvkep"_s);
    QCOMPARE(app->takeFile(), u"/abs/b.lvkep"_s);
}

void TestKxStartup::laterLaunchesFilesJoinTheQueueAtOnce()
{
    // The launch is answered once the handler returns: its files are
    // queued by then, as the system's requests would be.
    KxApplication *app = application();
    QSignalSpy opened(app, &KxApplication::fileOpened);
    KxStartup::onLaunchRequest(app, {u"/b/b.lvkep"_s, u"/a/a.lvkep"_s});
    QCOMPARE(opened.size(), 2);
    QCOMPARE(app->takeFile(), u"/b/b.lvkep"_s);
    QCOMPARE(app->takeFile(), u"/a/a.lvkep"_s);
    // A launch without files while the splash is up: nothing to raise.
    KxStartup::onLaunchRequest(app, {});
    QCOMPARE(opened.size(), 2);
}

void TestKxStartup::defaultLocaleAndCatalogues()
{
    const QLocale before;
    QCOMPARE(KxStartup::applyDefaultLocale(u"ja_JP"_s), QLocale(u"ja_JP"_s));
    QCOMPARE(QLocale().name(), u"ja_JP"_s);
    QCOMPARE(KxStartup::applyDefaultLocale(QString()).name(), QLocale::system().name());

    QList<QTranslator *> translators = KxStartup::installTranslators(QLocale(u"ja_JP"_s));
    QVERIFY(!translators.isEmpty());
    QCOMPARE(QCoreApplication::translate("KxMainWindow", "Default Schedule - %1"), u"既定のスケジュール - %1"_s);
    QCOMPARE(QCoreApplication::translate("KxMainWindow", "Lumivarta Scheduler"), u"Lumivartaスケジューラ"_s);
    KxStartup::removeTranslators(translators);
    QVERIFY(translators.isEmpty());
    QCOMPARE(QCoreApplication::translate("KxMainWindow", "Lumivarta Scheduler"), u"Lumivarta Scheduler"_s);

    // A language without a catalogue keeps the English texts.
    translators = KxStartup::installTranslators(QLocale(u"de_DE"_s));
    QCOMPARE(QCoreApplication::translate("KxMainWindow", "Lumivarta Scheduler"), u"Lumivarta Scheduler"_s);
    KxStartup::removeTranslators(translators);
    QLocale::setDefault(before);
}

void TestKxStartup::enumerationsReachQml()
{
    KxStartup::registerQmlTypes();
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    QQmlComponent enums(&engine);
    enums.setData("import QtQml\nimport com.quilvane 1.0\nQtObject { property int holiday: KxDefs.DIT_Holiday }",
                  QUrl());
    std::unique_ptr<QObject> object(enums.create());
    QVERIFY2(object, qPrintable(enums.errorString()));
    QCOMPARE(object->property("holiday").toInt(), 16);

    QQmlComponent instance(&engine);
    instance.setData("import QtQml\nimport com.quilvane 1.0\nKxDefs {}", QUrl());
    QVERIFY(instance.isError());
    QVERIFY2(instance.errorString().contains(u"Access to enums"_s), qPrintable(instance.errorString()));
}

void TestKxStartup::requestsWaitForTheSplash()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    KxStartup::onFileOpened(application(), path);
    QCOMPARE(KxWindowList::instance()->count(), 0);
    application()->addFile(path);
    KxStartup::onFileOpened(application(), path);
    QCOMPARE(application()->fileCount(), 1);
}

void TestKxStartup::requestsAfterTheSplashOpenAtOnce()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    QVERIFY(KxWindowManager::openWindow(QString()));
    application()->setSplashExists(false);

    application()->addFile(path);
    KxStartup::onFileOpened(application(), path);
    QVERIFY(KxWindowManager::findWindow(path));
    QCOMPARE(application()->fileCount(), 0);

    // The file is open: nothing more opens, and the queue stays empty.
    application()->addFile(path);
    KxStartup::onFileOpened(application(), path);
    QCOMPARE(KxWindowList::instance()->count(), 2);
    QCOMPARE(application()->fileCount(), 0);
}

void TestKxStartup::splashWindow()
{
    KxSplashWindow splash{QString()};
    QVERIFY(splash.rootObject());
    QSignalSpy sequence(&splash, &KxSplashWindow::startSequenceChanged);
    QSignalSpy animation(&splash, &KxSplashWindow::animationEnabledChanged);
    splash.setStartSequence(0);
    splash.setAnimationEnabled(false);
    QCOMPARE(sequence.size() + animation.size(), 0);

    QObject *message = splash.rootObject()->findChild<QObject *>(u"messageText"_s);
    QVERIFY(message);
    const QStringList texts{u"Starting..."_s, u"Loading..."_s, u"Ready."_s, u"Ready."_s};
    for (int stage = 3; stage >= 0; --stage) {
        splash.setStartSequence(stage);
        QCOMPARE(message->property("text").toString(), texts.at(stage));
    }
    QCOMPARE(sequence.size(), 4);
    QObject *version = splash.rootObject()->findChild<QObject *>(u"versionText"_s);
    QCOMPARE(version->property("text").toString(), u"Version: 3.0.0.0"_s);

    // The spinner shows only while the animation is on.
    QObject *spinner = splash.rootObject()->findChild<QObject *>(u"iconImage"_s);
    QCOMPARE(spinner->property("opacity").toDouble(), 0.0);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    splash.setAnimationEnabled(true);
    QTRY_COMPARE(spinner->property("opacity").toDouble(), 1.0);
    splash.setAnimationEnabled(false);
    QTRY_COMPARE(spinner->property("opacity").toDouble(), 0.0);
    QCOMPARE(animation.size(), 2);

    // With KX_GALLERY_OUTPUT set, pictures of the splash in English and in
    // Japanese are left there to be looked at. Shown, the splash starts the
    // first main window, which closes it once it shows; the pictures are
    // taken of the splash shown again after that. A hidden window is grabbed
    // off screen, which Qt does not support while another window renders
    // (in Qt 6.4 it crashes in the render thread).
    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (!output.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 60000);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        splash.setStartSequence(1);
        splash.setAnimationEnabled(true);
        QTRY_COMPARE(spinner->property("opacity").toDouble(), 1.0);
        QVERIFY(splash.grabWindow().save(output + u"/splash.png"_s));
        QList<QTranslator *> translators = KxStartup::installTranslators(QLocale(u"ja_JP"_s));
        splash.engine()->retranslate();
        QVERIFY(splash.grabWindow().save(output + u"/splash_ja.png"_s));
        KxStartup::removeTranslators(translators);
    }
    splash.hide();

    QCOMPARE(splash.property("version").toString(), u"3.0.0.0"_s);
    QCOMPARE(splash.property("copyrightYear").toString(), u"2026"_s);
    QCOMPARE(splash.size(), QSize(320, 320));
    const QPoint offCentre = splash.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY(offCentre.manhattanLength() <= 2);
    QVERIFY(splash.flags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.format().alphaBufferSize(), 8);
}

void TestKxStartup::splashDrawsOnlyWhileItsSpinnerShows()
{
    // On a virtual display nothing holds the render thread back to the
    // display's refresh: a spinner turning from the start, unseen or not,
    // had the splash drawn hundreds of times a second while the first
    // window was being built. The splash's document in a window of its own,
    // so that no main window's start closes it.
    QQmlPropertyMap splash;
    splash.insert(u"animationEnabled"_s, false);
    QQuickView view;
    KxQmlEngine::prepare(view.engine());
    view.rootContext()->setContextProperty(u"mainObject"_s, &splash);
    view.setSource(QUrl(u"qrc:/qt/qml/Main/qml/KxSpinnerView.qml"_s));
    QVERIFY(view.rootObject());
    QQuickItem *spinner = view.rootObject()->findChild<QQuickItem *>(u"iconImage"_s);
    QVERIFY(spinner);
    std::atomic<int> frames = 0;
    connect(&view, &QQuickWindow::frameSwapped, &view, [&frames] { ++frames; }, Qt::DirectConnection);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(frames > 0);

    // Shown, the unseen spinner draws nothing: the window comes to rest.
    const auto restsWithin = [&frames](int seconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            frames = 0;
            QTest::qWait(200);
            if (frames == 0)
                return true;
        }
        return false;
    };
    QVERIFY(restsWithin(10));

    // Turning: at most one frame a display refresh.
    splash.insert(u"animationEnabled"_s, true);
    emit splash.valueChanged(u"animationEnabled"_s, true);
    QTRY_COMPARE(spinner->opacity(), 1.0);
    const qreal turned = spinner->rotation();
    QTRY_VERIFY(spinner->rotation() != turned);
    frames = 0;
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY(frames >= 3);
    QTest::qWait(200);
    const int turning = frames;
    QVERIFY2(turning <= clock.elapsed() / 16 + 2,
             qPrintable(u"%1 frames in %2 ms"_s.arg(turning).arg(clock.elapsed())));

    // Faded out: at rest again.
    splash.insert(u"animationEnabled"_s, false);
    emit splash.valueChanged(u"animationEnabled"_s, false);
    QTRY_COMPARE(spinner->opacity(), 0.0);
    QVERIFY(restsWithin(10));
}

void TestKxStartup::start(Start &run)
{
    run.splash = std::make_unique<KxSplashWindow>(QString());
    KxSplashWindow *splash = run.splash.get();
    QObject *context = run.context.get();
    m_clock.start();
    connect(splash, &KxSplashWindow::windowHidden, context, [this, &run] {
        run.splashHiddenAt = m_clock.elapsed();
        KxStartup::onSplashHidden(application());
    });
    connect(splash, &KxSplashWindow::startFailed, context, [&run](const QString &message) { run.failure = message; });
    connect(splash, &KxSplashWindow::startSequenceChanged, context,
            [&run, splash] { run.sequences.append(splash->startSequence()); });
    connect(splash, &KxSplashWindow::animationEnabledChanged, context,
            [&run, splash] { run.animations.append(splash->animationEnabled()); });
    // Watches the first main window from its creation on.
    connect(KxWindowList::instance(), &KxWindowList::appended, context,
            [this, &run, context](const KxMainWindow *window) {
                run.appendedAt.append(m_clock.elapsed());
                if (KxWindowList::instance()->count() != 1)
                    return;
                connect(window, &KxMainWindow::initialized, context,
                        [this, &run] { run.initializedAt.append(m_clock.elapsed()); });
                connect(window, &KxMainWindow::windowShown, context,
                        [this, &run] { run.windowShownAt.append(m_clock.elapsed()); });
            });
    splash->show();
}

void TestKxStartup::startUpSequence()
{
    const QString first = m_data->scheduleFile(u"first.lvkep"_s);
    const QString second = m_data->scheduleFile(u"second.lvkep"_s);
    const QString third = m_data->scheduleFile(u"third.lvkep"_s);
    const QString fourth = m_data->scheduleFile(u"fourth.lvkep"_s);
    application()->addFile(first);

    Start run;
    start(run);
    // A request while the first window loads waits for the splash.
    QTRY_COMPARE(KxWindowList::instance()->count(), 1);
    KxMainWindow *window = KxWindowList::instance()->list().constFirst();
    QCOMPARE(window->scheduleUrl(), first);
    QCOMPARE(run.splash->mainWindow(), window);
    QVERIFY(!window->isVisible());
    application()->addFile(second);
    application()->addFile(third);
    connect(KxWindowList::instance(), &KxWindowList::appended, run.context.get(), [&] {
        if (KxWindowList::instance()->count() == 2)
            application()->addFile(fourth);
    });

    QTRY_VERIFY_WITH_TIMEOUT(run.splashHiddenAt >= 0, 10000);
    QVERIFY(window->isVisible());
    QCOMPARE(run.sequences, (QList<int>{1, 2}));
    QCOMPARE(run.animations, (QList<bool>{true, false}));
    QCOMPARE(run.initializedAt.size(), 1);
    QCOMPARE(run.windowShownAt.size(), 1);
    QVERIFY(run.windowShownAt.at(0) - run.initializedAt.at(0) >= 300);
    QVERIFY(run.splashHiddenAt - run.windowShownAt.at(0) >= 300);
    QVERIFY(!run.splash->isVisible());

    // The queue opens after the splash, 500 ms apart; a request that comes
    // while it does opens too, after the others.
    QTRY_VERIFY_WITH_TIMEOUT(!application()->splashExists(), 10000);
    const QList<KxMainWindow *> windows = KxWindowList::instance()->list();
    QCOMPARE(windows.size(), 4);
    QCOMPARE(windows.at(1)->scheduleUrl(), second);
    QCOMPARE(windows.at(2)->scheduleUrl(), third);
    QCOMPARE(windows.at(3)->scheduleUrl(), fourth);
    QCOMPARE(run.appendedAt.size(), 4);
    QVERIFY(run.appendedAt.at(1) >= run.splashHiddenAt);
    QVERIFY(run.appendedAt.at(2) - run.appendedAt.at(1) >= 500);
    QVERIFY(run.appendedAt.at(3) - run.appendedAt.at(2) >= 500);
    QVERIFY(run.failure.isEmpty());
}

void TestKxStartup::startSkipsAQueuedFileThatIsGone()
{
    application()->addFile(m_data->filePath(u"gone.lvkep"_s));
    Start run;
    start(run);
    QTRY_VERIFY_WITH_TIMEOUT(run.splashHiddenAt >= 0, 10000);
    QCOMPARE(KxWindowList::instance()->count(), 1);
    QCOMPARE(KxWindowList::instance()->list().constFirst()->scheduleUrl(), m_data->defaultSchedule());
}

void TestKxStartup::defaultScheduleThatCannotBeMadeIsLeftOut_data()
{
    // Bytes every file of the process may hold while the start makes the
    // default schedule; 0 for no limit.
    QTest::addColumn<int>("fileSizeLimit");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file where the data folder should be") << 0 << u"Not a directory"_s;
    QTest::newRow("every write fails, as on a full disk") << 1 << u"disk I/O error"_s;
    // The journal fits, the tables do not: the commit fails half-way.
    QTest::newRow("the disk fills as the tables are written") << 8192 << u"disk I/O error"_s;
}

void TestKxStartup::defaultScheduleThatCannotBeMadeIsLeftOut()
{
    QFETCH(int, fileSizeLimit);
    QFETCH(QString, reason);
    const QString dataHome = m_data->filePath(u"data"_s);
    const QString blocker = dataHome + u"/com.quilvane.Lumivarta"_s;
    if (fileSizeLimit == 0) {
        // Nothing can be created there, whoever runs the test.
        QVERIFY(QDir(blocker).removeRecursively());
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString path = QDir(blocker).filePath(u"schedule.lvkep"_s);
    const QStringList before = entriesOf(blocker);

    {
        std::optional<KxTest::FileSizeLimit> full;
        if (fileSizeLimit > 0) {
            full.emplace(fileSizeLimit);
            QVERIFY(full->isSet());
        }
        Start run;
        start(run);
        QTRY_VERIFY(!run.failure.isEmpty());
        QCOMPARE(KxWindowList::instance()->count(), 0);
        QVERIFY(run.splash->isVisible());
        // The file named, and why it could not be made.
        QCOMPARE(run.failure.section(u'\n', 0, 0), u"The default schedule file \"%1\" cannot be created."_s.arg(path));
        QVERIFY2(run.failure.section(u'\n', 1).contains(reason), qPrintable(run.failure));
        KxStartup::reportStartFailure(run.failure);
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.at(0).icon, QMessageBox::Critical);
        QCOMPARE(m_dialogs->shown.at(0).text, u"Lumivarta Scheduler cannot open a schedule and ends."_s);
        QCOMPARE(m_dialogs->shown.at(0).informativeText, run.failure);
    }
    // No empty or half-made file that the next start would take for the
    // schedule, nor anything else of the attempt.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(entriesOf(blocker), before);

    // With room the next start makes it whole and opens it.
    if (fileSizeLimit == 0)
        QVERIFY(QFile::remove(blocker));
    Start run;
    start(run);
    QTRY_VERIFY_WITH_TIMEOUT(run.splashHiddenAt >= 0 || !run.failure.isEmpty(), 60000);
    QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
    QCOMPARE(KxWindowList::instance()->list().constFirst()->scheduleUrl(), path);
    QCOMPARE(KxTest::sqlite3(path, u"PRAGMA integrity_check"_s).trimmed(), u"ok"_s);
    QCOMPARE(KxTest::sqlite3Lines(path, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s),
             (QStringList{u"holidays_tbl"_s, u"info_tbl"_s, u"schedule_tbl"_s}));
}

void TestKxStartup::startLeavesWhatHasTheDefaultSchedulesName_data()
{
    QTest::addColumn<QString>("kind");
    // Every write fails, as on a full disk.
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("opens");
    QTest::newRow("a schedule, the disk full") << u"schedule"_s << true << true;
    QTest::newRow("a file that is not a schedule, the disk full") << u"other"_s << true << true;
    // A default schedule can be built beside it, but not moved into place.
    QTest::newRow("a folder") << u"folder"_s << false << false;
}

// Whatever has the default schedule's name is the user's: a start that
// cannot use it neither removes nor replaces it.
void TestKxStartup::startLeavesWhatHasTheDefaultSchedulesName()
{
    QFETCH(QString, kind);
    QFETCH(bool, full);
    QFETCH(bool, opens);
    const QString path = m_data->defaultSchedule();
    const QString inside = path + u"/kept.txt"_s;
    if (kind == u"schedule"_s) {
        QVERIFY(KxTest::writeScheduleFile(path, {{1, u"2024-05-15"_s, 1, u"entry"_s, 600, 660, 1, QString()}}));
    } else {
        QVERIFY(kind != u"folder"_s || QDir().mkpath(path));
        QFile file(kind == u"folder"_s ? inside : path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a schedule\n") > 0);
    }
    const QByteArray checksum = KxTest::fileChecksum(kind == u"folder"_s ? inside : path);
    const QStringList before = entriesOf(QFileInfo(path).path());

    std::optional<KxTest::FileSizeLimit> limit;
    if (full) {
        limit.emplace(1);
        QVERIFY(limit->isSet());
    }
    Start run;
    start(run);
    QTRY_VERIFY_WITH_TIMEOUT(run.splashHiddenAt >= 0 || !run.failure.isEmpty(), 60000);
    if (opens) {
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        QCOMPARE(KxWindowList::instance()->list().constFirst()->scheduleUrl(), path);
    } else {
        QCOMPARE(run.failure, u"The default schedule file \"%1\" cannot be created.\nSomething else of that name, "
                              "such as a folder, is in its place."_s.arg(path));
    }
    QCOMPARE(KxTest::fileChecksum(kind == u"folder"_s ? inside : path), checksum);
    QCOMPARE(entriesOf(QFileInfo(path).path()), before);
}

int main(int argc, char *argv[])
{
    KxApplication application(argc, argv);
    TestKxStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kxstartup.moc"
