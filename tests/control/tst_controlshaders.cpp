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

// Shadows of 60 by 40 placed half a pixel off the grid, so that the centre
// of pixel (x, y) of the grab samples the shadow at (x, y) exactly.
const char shadowScene[] = R"(
    import QtQuick
    import Quilvane.Control
    Item {
        width: 244; height: 41
        KxShadow {
            x: 0.5; y: 0.5; width: 60; height: 40
            shadowWidth: 10; cornerRadius: 2
        }
        KxShadow {
            x: 61.5; y: 0.5; width: 60; height: 40
        }
        KxShadow {
            x: 122.5; y: 0.5; width: 60; height: 40
            shadowWidth: 20
        }
        KxShadow {
            x: 183.5; y: 0.5; width: 60; height: 40
            shadowColor: Qt.rgba(1, 0, 0, 0.5)
            opacity: 0.5
        }
    }
)";

QImage grab(const char *source)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("qrc:/scene.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        qWarning("%s", qPrintable(component.errorString()));
        return {};
    }
    auto *item = qobject_cast<QQuickItem *>(root.get());
    QQuickWindow window;
    window.resize(int(item->width()), int(item->height()));
    item->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)
        || window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return {};
    QSharedPointer<QQuickItemGrabResult> result = item->grabToImage();
    if (!result)
        return {};
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait())
        return {};
    return result->image().convertToFormat(QImage::Format_ARGB32);
}

bool near(QRgb actual, QRgb expected)
{
    const auto close = [](int a, int b) { return qAbs(a - b) <= 2; };
    return close(qRed(actual), qRed(expected)) && close(qGreen(actual), qGreen(expected))
        && close(qBlue(actual), qBlue(expected)) && close(qAlpha(actual), qAlpha(expected));
}

} // namespace

// The library's shaders on a real scene graph back end: the tints and the
// shadow's falloff.
class TestControlShaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tintsKeepTheSourceAlpha_data();
    void tintsKeepTheSourceAlpha();
    void shadowFalloff_data();
    void shadowFalloff();
    void shadowOfAnEmptyBoxStaysHalfCovered();

private:
    QImage m_grab;
    QImage m_shadows;
};

void TestControlShaders::initTestCase()
{
    {
        QQuickWindow probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        if (probe.rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("shader effects need a hardware scene graph back end");
    }
    m_grab = grab(scene);
    QVERIFY(!m_grab.isNull());
    m_shadows = grab(shadowScene);
    QVERIFY(!m_shadows.isNull());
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

void TestControlShaders::shadowFalloff_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<QColor>("colour"); // of a pixel with any alpha
    const QColor black(Qt::black);
    // shadowWidth 10, cornerRadius 2 (the button's shadow): nothing on the
    // item's edge, half on the box's straight edges ten pixels in, and the
    // level 1 - smoothstep(-10, 10, -2) from twelve pixels inside every edge.
    QTest::newRow("edge, left") << QPoint(0, 20) << 0.0 << QColor();
    QTest::newRow("edge, top") << QPoint(30, 0) << 0.0 << QColor();
    QTest::newRow("edge, corner") << QPoint(0, 0) << 0.0 << QColor();
    QTest::newRow("box edge, left") << QPoint(10, 20) << 0.5 << black;
    QTest::newRow("box edge, right") << QPoint(50, 20) << 0.5 << black;
    QTest::newRow("box edge, top") << QPoint(30, 10) << 0.5 << black;
    QTest::newRow("box edge, bottom") << QPoint(30, 30) << 0.5 << black;
    QTest::newRow("inner, 12 in") << QPoint(12, 12) << 0.648 << black;
    QTest::newRow("inner, centre") << QPoint(30, 20) << 0.648 << black;
    QTest::newRow("inner, 12 in from bottom right") << QPoint(48, 28) << 0.648 << black;
    // Defaults (both 10): the inner part reaches the full colour.
    QTest::newRow("defaults, edge") << QPoint(61, 20) << 0.0 << QColor();
    QTest::newRow("defaults, box edge") << QPoint(61 + 10, 20) << 0.5 << black;
    QTest::newRow("defaults, centre") << QPoint(61 + 30, 20) << 1.0 << black;
    // The colour's alpha and the item's opacity scale the coverage; the
    // colour itself stays.
    QTest::newRow("translucent red, box edge") << QPoint(183 + 10, 20) << 0.125 << QColor(Qt::red);
    QTest::newRow("translucent red, centre") << QPoint(183 + 30, 20) << 0.25 << QColor(Qt::red);
}

void TestControlShaders::shadowFalloff()
{
    QFETCH(QPoint, pixel);
    QFETCH(double, alpha);
    QFETCH(QColor, colour);
    const QColor actual = m_shadows.pixelColor(pixel);
    QVERIFY2(qAbs(actual.alpha() - alpha * 255) <= 1.0,
             qPrintable(QStringLiteral("alpha %1, expected %2").arg(actual.alpha()).arg(alpha * 255)));
    if (colour.isValid()) {
        const auto close = [](int a, int b) { return qAbs(a - b) <= 3; }; // unpremultiplying rounds
        QVERIFY2(close(actual.red(), colour.red()) && close(actual.green(), colour.green())
                     && close(actual.blue(), colour.blue()),
                 qPrintable(actual.name()));
    }
}

void TestControlShaders::shadowOfAnEmptyBoxStaysHalfCovered()
{
    // shadowWidth 20 is half the height: the box has no height left.
    int highest = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 122; x < 182; ++x)
            highest = qMax(highest, m_shadows.pixelColor(x, y).alpha());
    }
    QVERIFY2(highest <= 128, qPrintable(QString::number(highest)));
    QVERIFY(highest >= 127);
}

QTEST_MAIN(TestControlShaders)
#include "tst_controlshaders.moc"
