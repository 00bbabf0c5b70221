#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "KxQmlEngine.h"
#include "KxQuickSceneSupport.h"
#include "KxTestPalettes.h"

// The module's widgets on a real OpenGL scene graph: they load without a
// warning and follow a switch between a light and a dark application
// palette; with KX_GALLERY_OUTPUT naming a folder, a screenshot of each
// theme is left there to look at.
class TestWoptCommonGallery : public QObject
{
    Q_OBJECT

private slots:
    void followsThePalette();
};

void TestWoptCommonGallery::followsThePalette()
{
    const QPalette original = QGuiApplication::palette();
    QGuiApplication::setPalette(KxTest::lightPalette());
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    QString error;
    std::unique_ptr<QObject> root =
        KxTest::createRoot(engine, QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/WoptCommonGallery.qml"), &error);
    QVERIFY2(root, qPrintable(error));
    QQuickWindow window;
    QVERIFY(KxTest::showRoot(window, root.get()));

    // The popups fade in over 120 ms and the palette's colours follow at
    // once; the first frames of a software OpenGL driver are slow.
    QTest::qWait(1000);
    const QImage light = window.grabWindow();
    QGuiApplication::setPalette(KxTest::darkPalette());
    QTest::qWait(1000);
    const QImage dark = window.grabWindow();

    KxTest::saveShots(QStringLiteral("woptcommon-"),
                      {{QStringLiteral("light"), light}, {QStringLiteral("dark"), dark}});

    QVERIFY(KxTest::releaseRoot(window, root));
    QGuiApplication::setPalette(original);

    // The popup's background, just inside its frame: a light grey on the
    // light theme, a dark grey on the dark one.
    const QPoint inside(16 + 3, 16 + 3);
    QVERIFY2(qGray(light.pixel(inside)) > 180, qPrintable(light.pixelColor(inside).name()));
    QVERIFY2(qGray(dark.pixel(inside)) < 110, qPrintable(dark.pixelColor(inside).name()));
}

QTEST_MAIN(TestWoptCommonGallery)
#include "tst_woptcommongallery.moc"
