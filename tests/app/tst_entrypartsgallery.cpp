/*
 * Shows the parts around the entry editor in one live QML scene and grabs two pictures per theme,
 * one with the folder history open and one with the property editor open. A schedule file with a
 * trigger and a timed entry is loaded by a KxCalendarManager; the scene gets the timed entry, and
 * the manager's trigger editor gets the trigger with its three programs. The same scene is then
 * switched from light to dark to Japanese, and the grabs are saved and sampled for their
 * background colour. Palette, clock and translator are application-wide and are put back before
 * the end.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxExecutableInfo.h"
#include "KxQmlEngine.h"
#include "KxQuickSceneSupport.h"
#include "KxScheduleFixture.h"
#include "KxTestPalettes.h"
#include "KxTriggerEditorManager.h"
#include "KxUrlHistoryModel.h"

using namespace Qt::StringLiterals;

namespace {

// The rows below carry the same date as text; the two have to change together.
const QDate Today(2024, 5, 15);

QString programsJson()
{
    QList<KxExecutableInfo> list;
    KxExecutableInfo backup = KxExecutableInfo::getUserDefinedInfo();
    backup.setName(u"Back up the playlist"_s);
    backup.setPath(u"/usr/local/bin/backup-playlist"_s);
    // The user-defined program stands between the two built-in ones. The test checks for these
    // three both before and after the editor has been opened, so a change in length has to be made
    // there too.
    list << KxExecutableInfo::getShutdownInfo() << backup << KxExecutableInfo::getRestartInfo();
    return KxExecutableInfo::listToJsonString(list);
}

} // namespace

// The trigger list, the trigger property editor, the side panel's tool bar
// and the folder history on a real OpenGL scene graph over a real
// controller: they load and show without a warning in light, dark and
// Japanese, and with KX_GALLERY_OUTPUT naming a folder they leave a
// screenshot of each there to look at.
class TestEntryPartsGallery : public QObject
{
    Q_OBJECT

private slots:
    void showsInEveryTheme();
};

void TestEntryPartsGallery::showsInEveryTheme()
{
    const QPalette original = QGuiApplication::palette();
    QGuiApplication::setPalette(KxTest::lightPalette());
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"gallery.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(
        path, {{1, u"2024-05-15"_s, 1, u"noon"_s, 720, 720, 2, QString(), programsJson()},
               {2, u"2024-05-15"_s, 1, u"morning"_s, 540, 600, 1, u"/srv/signage/morning"_s}}));
    KxCalendarManager manager(nullptr, path);
    manager.reset();
    KxTimeModel *day = manager.getTimeModel(Today);
    // Waits for both rows, since the entries are fetched by index from here on.
    QTRY_VERIFY(day && day->rowCount() == 2);
    // Each call puts its folder on top, so the list starts with the morning folder, then the
    // overlong name, then the evening one.
    manager.urlHistoryModel()->setAsFirstItem(u"/srv/signage/evening"_s);
    manager.urlHistoryModel()->setAsFirstItem(
        u"/srv/signage/campaigns/2024/spring/a-folder-name-that-is-far-too-long-for-the-list"_s);
    manager.urlHistoryModel()->setAsFirstItem(u"/srv/signage/morning"_s);

    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    QQmlContext *context = engine.rootContext();
    // The context properties are set before the root is created: bindings that name them are
    // evaluated while it loads, and an unknown name would log a warning, which fails the test.
    context->setContextProperty(u"kxcmgr"_s, &manager);
    context->setContextProperty(u"trgManager"_s, manager.triggerEditorManager());
    context->setContextProperty(u"urlHistoryModel"_s, manager.urlHistoryModel());
    QString error;
    std::unique_ptr<QObject> root =
        KxTest::createRoot(engine, QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/EntryPartsGallery.qml"), &error);
    QVERIFY2(root, qPrintable(error));
    // Index 0 is the morning entry: the model goes by start time, and 540 (9:00) comes before the
    // trigger's 720 (12:00), though the trigger is first in the file.
    root->setProperty("timeInfo", QVariant::fromValue<QObject *>(day->getTimeInfo(qsizetype(0))));
    KxTriggerEditorManager *trg = manager.triggerEditorManager();
    trg->setTimeInfo(day->getTimeInfo(qsizetype(1)));
    // Confirms that index 1 was the trigger and that its programs came through the file.
    QCOMPARE(trg->model()->rowCount(), 3);
    trg->model()->setSelection(0);

    QQuickWindow window;
    QVERIFY(KxTest::showRoot(window, root.get()));

    QMap<QString, QImage> shots;
    // Nothing is polled here, so the fixed waits alone give each popup time to appear. closeAll
    // runs between the two grabs to keep the history out of the editor's picture, and again at the
    // end so that the next theme starts with both closed.
    const auto shoot = [&](const QString &theme) {
        QMetaObject::invokeMethod(root.get(), "openHistory");
        QTest::qWait(1000);
        shots.insert(theme + u"-lists"_s, window.grabWindow());
        QMetaObject::invokeMethod(root.get(), "closeAll");
        QMetaObject::invokeMethod(root.get(), "openEditor");
        QTest::qWait(1000);
        shots.insert(theme + u"-editor"_s, window.grabWindow());
        QMetaObject::invokeMethod(root.get(), "closeAll");
        QTest::qWait(300);
    };
    QTest::qWait(500);
    shoot(u"light"_s);
    QGuiApplication::setPalette(KxTest::darkPalette());
    QTRY_VERIFY(root->property("darkTheme").toBool());
    shoot(u"dark"_s);
    QGuiApplication::setPalette(KxTest::lightPalette());
    QTranslator japanese;
    QVERIFY(japanese.load(QLocale(u"ja_JP"_s), u"LumivartaKep"_s, u"_"_s, u":/"_s));
    QCoreApplication::installTranslator(&japanese);
    engine.retranslate();
    // Waits for the light palette set above; without this the Japanese pictures could still be
    // dark.
    QTRY_VERIFY(!root->property("darkTheme").toBool());
    shoot(u"ja"_s);
    QCoreApplication::removeTranslator(&japanese);

    KxTest::saveShots(u"entry-parts-"_s, shots);

    // Editing in the property editor changed nothing: closing put back
    // copies of the same programs.
    QCOMPARE(trg->model()->rowCount(), 3);
    // Comes after the count, which reads the programs of the trigger still set, and before the
    // scene is released.
    trg->setTimeInfo(nullptr);

    // The root is given up while the window, the engine and the manager still exist.
    QVERIFY(KxTest::releaseRoot(window, root));
    QGuiApplication::setPalette(original);
    KxClock::setFixedDateTime({});

    // The calendar fill of each theme at a corner nothing else covers.
    const QImage light = shots.value(u"light-lists"_s);
    const QImage dark = shots.value(u"dark-lists"_s);
    // Samples two pixels in from the right edge and two down from the top. Both colours are exact,
    // so a change to either theme's calendar fill has to be made here as well.
    QCOMPARE(light.pixelColor(light.width() - 2, 2), QColor(Qt::white));
    QCOMPARE(dark.pixelColor(dark.width() - 2, 2), QColor(0x30, 0x30, 0x30));
}

QTEST_MAIN(TestEntryPartsGallery)
#include "tst_entrypartsgallery.moc"
