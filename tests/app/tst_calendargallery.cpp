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

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxDateInfo.h"
#include "KxQmlEngine.h"
#include "KxQuickSceneSupport.h"
#include "KxTestPalettes.h"

using namespace Qt::StringLiterals;

// The gallery of the calendar buttons and schedule-type icons on a real
// OpenGL scene graph over a real controller: it loads without a warning,
// turns dark with the application's appearance without being reloaded, and,
// with KX_GALLERY_OUTPUT naming a folder, leaves a screenshot of each theme
// there to look at.
class TestCalendarGallery : public QObject
{
    Q_OBJECT

private slots:
    void followsTheTheme();
};

void TestCalendarGallery::followsTheTheme()
{
    const QPalette original = QGuiApplication::palette();
    QGuiApplication::setPalette(KxTest::lightPalette());
    KxTest::freshSettings(Qt::Monday);
    KxTest::pinToday(QDate(2024, 5, 15));
    QTemporaryDir dir;
    KxCalendarManager manager(nullptr, dir.filePath(u"gallery.lvkep"_s));
    manager.reset();

    // A week of date slots governed by their days of the week, then the
    // other schedule types.
    QVariantList galleryEntries;
    const QDate monday(2024, 5, 13);
    for (int day = 0; day < 7; ++day) {
        KxDateInfo *slot = manager.getDateInfo(monday.addDays(day), KxDefs::DIT_Date);
        QVERIFY(slot);
        slot->setScheduleType(KxDefs::SCT_DayOfWeek);
        galleryEntries.append(QVariant::fromValue<QObject *>(slot));
    }
    const QList<std::pair<KxDateInfo *, KxDefs::ScheduleTypes>> others = {
        {manager.getDateInfo(QDate(2024, 5, 20), KxDefs::DIT_Date), KxDefs::SCT_Blank},
        {manager.getDateInfo(QDate(2006, 7, 10), KxDefs::DIT_DayOfWeek), KxDefs::SCT_Blank},
        {manager.getDateInfo(QDate(2024, 5, 21), KxDefs::DIT_Date), KxDefs::SCT_Holiday},
        {manager.getDateInfo(QDate(2024, 5, 22), KxDefs::DIT_Date), KxDefs::SCT_Default},
        {manager.getDateInfo(QDate(2024, 5, 23), KxDefs::DIT_Date), KxDefs::SCT_Date}};
    for (const auto &[slot, type] : others) {
        QVERIFY(slot);
        slot->setScheduleType(type);
        galleryEntries.append(QVariant::fromValue<QObject *>(slot));
    }

    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    engine.rootContext()->setContextProperty(u"kxcmgr"_s, &manager);
    engine.rootContext()->setContextProperty(u"gallerySlots"_s, galleryEntries);
    QString error;
    std::unique_ptr<QObject> root =
        KxTest::createRoot(engine, QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/CalendarGallery.qml"), &error);
    QVERIFY2(root, qPrintable(error));
    QQuickWindow window;
    QVERIFY(KxTest::showRoot(window, root.get()));

    // The pictures load and the fades end; the first frames of a software
    // OpenGL driver are slow.
    QTest::qWait(1000);
    const QImage light = window.grabWindow();
    QGuiApplication::setPalette(KxTest::darkPalette());
    QTRY_VERIFY(root->property("darkTheme").toBool());
    QTest::qWait(1000);
    const QImage dark = window.grabWindow();

    KxTest::saveShots(u"calendar-gallery-"_s, {{u"light"_s, light}, {u"dark"_s, dark}});

    QVERIFY(KxTest::releaseRoot(window, root));
    QGuiApplication::setPalette(original);
    KxClock::setFixedDateTime({});

    // The calendar's fill in each theme, at a corner nothing else covers.
    QCOMPARE(light.pixelColor(light.width() - 2, light.height() - 2), QColor(Qt::white));
    QCOMPARE(dark.pixelColor(dark.width() - 2, dark.height() - 2), QColor(0x30, 0x30, 0x30));
}

QTEST_MAIN(TestCalendarGallery)
#include "tst_calendargallery.moc"
