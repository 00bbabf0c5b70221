#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxQmlEngine.h"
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
    QQmlComponent component(&engine,
                            QUrl::fromLocalFile(QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/WoptCommonGallery.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    QVERIFY(item);

    QQuickWindow window;
    window.resize(int(item->width()), int(item->height()));
    item->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The popups fade in over 120 ms and the palette's colours follow at
    // once; the first frames of a software OpenGL driver are slow.
    QTest::qWait(1000);
    const QImage light = window.grabWindow();
    QGuiApplication::setPalette(KxTest::darkPalette());
    QTest::qWait(1000);
    const QImage dark = window.grabWindow();

    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (!output.isEmpty()) {
        QDir().mkpath(output);
        light.save(output + QStringLiteral("/woptcommon-light.png"));
        dark.save(output + QStringLiteral("/woptcommon-dark.png"));
    }

    // Free the pictures while the window can still render a frame.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    root.reset();
    window.update();
    QVERIFY(frames.wait());
    QGuiApplication::setPalette(original);

    // The popup's background, just inside its frame: a light grey on the
    // light theme, a dark grey on the dark one.
    const QPoint inside(16 + 3, 16 + 3);
    QVERIFY2(qGray(light.pixel(inside)) > 180, qPrintable(light.pixelColor(inside).name()));
    QVERIFY2(qGray(dark.pixel(inside)) < 110, qPrintable(dark.pixelColor(inside).name()));
}

QTEST_MAIN(TestWoptCommonGallery)
#include "tst_woptcommongallery.moc"
