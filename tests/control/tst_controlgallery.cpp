#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "KxQuickSceneSupport.h"
#include "KxTestPalettes.h"

// The gallery of the library's controls on a real OpenGL scene graph: it
// loads without a warning, follows a switch between a light and a dark
// application palette without being reloaded, and, with KX_GALLERY_OUTPUT
// naming a folder, leaves a screenshot of each theme there to look at.
class TestControlGallery : public QObject
{
    Q_OBJECT

private slots:
    void followsThePalette();

private:
    QImage settle(QQuickWindow &window);
};

QImage TestControlGallery::settle(QQuickWindow &window)
{
    // The tick and dot animations and the colour fades take 100 ms, the tool
    // tip's fade 250 ms; the first frames of a software OpenGL driver are slow.
    QTest::qWait(1000);
    return window.grabWindow();
}

void TestControlGallery::followsThePalette()
{
    const QPalette original = QGuiApplication::palette();
    QGuiApplication::setPalette(KxTest::lightPalette());
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QString error;
    std::unique_ptr<QObject> root =
        KxTest::createRoot(engine, QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/ControlGallery.qml"), &error);
    QVERIFY2(root, qPrintable(error));
    QQuickWindow window;
    QVERIFY(KxTest::showRoot(window, root.get()));

    const QImage light = settle(window);
    QGuiApplication::setPalette(KxTest::darkPalette());
    const QImage dark = settle(window);
    const bool darkTheme = root->property("palette").value<QObject *>()->property("isDarkTheme").toBool();
    KxTest::saveShots(QStringLiteral("gallery-"), {{QStringLiteral("light"), light}, {QStringLiteral("dark"), dark}});

    QVERIFY(KxTest::releaseRoot(window, root));
    QGuiApplication::setPalette(original);

    QVERIFY(darkTheme);
    QCOMPARE(light.pixelColor(light.width() - 2, light.height() - 2), QColor(0xf0, 0xf0, 0xf0));
    QCOMPARE(dark.pixelColor(dark.width() - 2, dark.height() - 2), QColor(0x2d, 0x2d, 0x2d));
}

QTEST_MAIN(TestControlGallery)
#include "tst_controlgallery.moc"
