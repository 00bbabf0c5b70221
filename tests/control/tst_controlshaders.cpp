#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Each effect draws a 20 by 20 source whose left half is translucent green
// (alpha 0.5) and whose right half is empty.
const char scene[] = R"(
    import QtQuick
    Item {
        width: 60; height: 20
        Item {
            id: source
            width: 20; height: 20
            visible: false
            layer.enabled: true
            Rectangle { width: 10; height: 20; color: "#8000ff00" }
        }
        ShaderEffect {
            width: 20; height: 20
            property var source: source
            property color color: "#80ff8000"
            fragmentShader: "qrc:/Quilvane/Control/shader/colortone.frag.qsb"
        }
        ShaderEffect {
            x: 20; width: 20; height: 20
            property var source: source
            property int isDark: 1
            fragmentShader: "qrc:/Quilvane/Control/shader/monotone.frag.qsb"
        }
        ShaderEffect {
            x: 40; width: 20; height: 20
            property var source: source
            property int isDark: 0
            fragmentShader: "qrc:/Quilvane/Control/shader/monotone.frag.qsb"
        }
    }
)";

bool near(QRgb actual, QRgb expected)
{
    const auto close = [](int a, int b) { return qAbs(a - b) <= 2; };
    return close(qRed(actual), qRed(expected)) && close(qGreen(actual), qGreen(expected))
        && close(qBlue(actual), qBlue(expected)) && close(qAlpha(actual), qAlpha(expected));
}

} // namespace

// The library's tinting shaders on a real scene graph back end.
class TestControlShaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tintsKeepTheSourceAlpha_data();
    void tintsKeepTheSourceAlpha();

private:
    QImage m_grab;
};

void TestControlShaders::initTestCase()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(scene, QUrl(QStringLiteral("qrc:/shaders.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickWindow window;
    window.resize(60, 20);
    auto *item = qobject_cast<QQuickItem *>(root.get());
    item->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        QSKIP("shader effects need a hardware scene graph back end");

    QSharedPointer<QQuickItemGrabResult> result = item->grabToImage();
    QVERIFY(result);
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    m_grab = result->image().convertToFormat(QImage::Format_ARGB32);
}

void TestControlShaders::tintsKeepTheSourceAlpha_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("expected"); // not premultiplied
    // The colour's own alpha does not count; the texel's does.
    QTest::newRow("colour tone") << QPoint(5, 10) << qRgba(255, 128, 0, 128);
    QTest::newRow("colour tone, empty texel") << QPoint(15, 10) << qRgba(0, 0, 0, 0);
    QTest::newRow("monotone, dark theme") << QPoint(25, 10) << qRgba(255, 255, 255, 128);
    QTest::newRow("monotone, dark theme, empty texel") << QPoint(35, 10) << qRgba(0, 0, 0, 0);
    QTest::newRow("monotone, light theme") << QPoint(45, 10) << qRgba(0, 0, 0, 128);
}

void TestControlShaders::tintsKeepTheSourceAlpha()
{
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, expected);
    QVERIFY(!m_grab.isNull());
    const QRgb actual = m_grab.pixel(pixel);
    QVERIFY2(near(actual, expected), qPrintable(QStringLiteral("got #%1").arg(actual, 8, 16, QLatin1Char('0'))));
}

QTEST_MAIN(TestControlShaders)
#include "tst_controlshaders.moc"
