#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, QColor(0xf6, 0xf6, 0xf6));
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0xe3, 0xe3, 0xe3));
    palette.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Dark, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    palette.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    return palette;
}

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x8e, 0xe6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    palette.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xe8));
    return palette;
}

} // namespace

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
    QGuiApplication::setPalette(lightPalette());
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/ControlGallery.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    QVERIFY(item);

    QQuickWindow window;
    window.resize(int(item->width()), int(item->height()));
    item->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage light = settle(window);
    QGuiApplication::setPalette(darkPalette());
    const QImage dark = settle(window);
    const bool darkTheme = root->property("palette").value<QObject *>()->property("isDarkTheme").toBool();

    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (!output.isEmpty()) {
        QDir().mkpath(output);
        light.save(output + QStringLiteral("/gallery-light.png"));
        dark.save(output + QStringLiteral("/gallery-dark.png"));
    }

    // Free the pictures while the window can still render a frame.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    root.reset();
    window.update();
    QVERIFY(frames.wait());
    // The render thread emits frameSwapped into the spy; hiding stops that
    // thread before the spy goes away.
    window.hide();
    QGuiApplication::setPalette(original);

    QVERIFY(darkTheme);
    QCOMPARE(light.pixelColor(light.width() - 2, light.height() - 2), QColor(0xf0, 0xf0, 0xf0));
    QCOMPARE(dark.pixelColor(dark.width() - 2, dark.height() - 2), QColor(0x2d, 0x2d, 0x2d));
}

QTEST_MAIN(TestControlGallery)
#include "tst_controlgallery.moc"
