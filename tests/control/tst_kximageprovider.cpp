/*
 * Renders pictures through the image provider, both by direct calls and through a real QML scene,
 * and compares the result pixel by pixel. The reference is the same picture rendered without
 * recolouring: a recoloured one must keep its alpha and turn pure red, while a request without a
 * valid recolouring must equal it exactly. Separate tests cover requests without a usable size,
 * unreadable files, and the manager that installs the provider in an engine. The last test joins
 * both halves, installing through the manager and then loading through Image items.
 */
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSignalSpy>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KxImageManager.h"
#include "KxImageProvider.h"

using QuilvaneControl::KxImageManager;
using QuilvaneControl::KxImageProvider;

namespace {

// A multicoloured compiled-in icon with antialiased round edges: a blue disc,
// a white mark and a white outline.
const QString questionIcon = QStringLiteral("qrc:/Quilvane/Control/images/question.svg");

// Asks a fresh provider each time, so no state passes from one request to the next. The size
// starts at (-2, -2), a value that none of the callers expects, so a provider that left it
// untouched would be noticed.
QImage render(const QString &id, const QSize &requested, QSize *reported = nullptr)
{
    KxImageProvider provider;
    QSize size(-2, -2);
    const QPixmap pixmap = provider.requestPixmap(id, &size, requested);
    if (reported)
        *reported = size;
    // Unpremultiplied 32-bit pixels: a half-transparent red still reads as 255 in red, and two
    // results can be compared whatever format the pixmaps had.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pure red wherever anything shows, and exactly the alpha of `plain`,
// antialiased edge included when the picture has one.
void verifyRedSilhouetteOf(const QImage &image, const QImage &plain, bool antialiased = true)
{
    // A failing check returns from this helper only, not from the test that called it. The failure
    // is recorded all the same.
    QCOMPARE(image.size(), plain.size());
    int partial = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QCOMPARE(qAlpha(pixel), qAlpha(plain.pixel(x, y)));
            // A fully transparent pixel shows no colour, so its red, green and blue values are not
            // checked.
            if (qAlpha(pixel) == 0)
                continue;
            if (qAlpha(pixel) < 255)
                ++partial;
            QCOMPARE(qRed(pixel), 255);
            QCOMPARE(qGreen(pixel), 0);
            QCOMPARE(qBlue(pixel), 0);
        }
    }
    // Without partly transparent pixels the alpha comparison would not have exercised a soft edge
    // at all. Callers pass false for pictures made of full pixels.
    if (antialiased)
        QVERIFY2(partial > 0, "the antialiased edge is gone");
}

bool hasOwnColours(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // White fails the red limit, and the red silhouette (255, 0, 0) fails both, so only
            // strong blue passes.
            if (qAlpha(pixel) == 255 && qBlue(pixel) > 150 && qRed(pixel) < 50)
                return true; // the icon's blue disc
        }
    }
    return false;
}

} // namespace

// The recolouring image provider and its installer.
class TestKxImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void recolouring_data();
    void recolouring();
    void bitmapIsStretchedToTheRequestedSize();
    void requestWithoutSizeGivesAnEmptyPixmap_data();
    void requestWithoutSizeGivesAnEmptyPixmap();
    void unreadableFileGivesNoImage_data();
    void unreadableFileGivesNoImage();

    void managerInstallsOneProviderPerEngine();
    void managerRefusesItemsNotMadeByQml();

    void qmlImageShowsTheRedSilhouetteOfThePlainRender();
};

void TestKxImageProvider::recolouring_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("recoloured");
    // %23 is the escaped # of a colour value. A bare # would start the fragment of a URL.
    QTest::newRow("monochrome red") << QStringLiteral("?type=monochrome&color=%23ff0000") << true;
    QTest::newRow("names and type in capitals") << QStringLiteral("?TYPE=MONOCHROME&COLOR=%23ff0000") << true;
    // Decodes to #80ff0000, half-transparent red. The result must still have the alpha of the
    // plain picture, not half of it.
    QTest::newRow("alpha-first colour, alpha ignored") << QStringLiteral("?type=monochrome&color=%2380ff0000") << true;
    QTest::newRow("svg colour name") << QStringLiteral("?type=monochrome&color=red") << true;
    // The type is given twice, and the second value, monochrome, replaces none.
    QTest::newRow("later parameter wins") << QStringLiteral("?type=none&color=%23ff0000&type=monochrome") << true;
    QTest::newRow("parts without = are ignored") << QStringLiteral("?monochrome&type=monochrome&&color=%23ff0000") << true;
    QTest::newRow("no colour") << QStringLiteral("?type=monochrome") << false;
    // Decodes to #ff00. Four digits are not among the lengths QColor accepts, so this counts as
    // having no colour.
    QTest::newRow("colour the parser rejects") << QStringLiteral("?type=monochrome&color=%23ff00") << false;
    QTest::newRow("other type") << QStringLiteral("?type=tinted&color=%23ff0000") << false;
    QTest::newRow("no query") << QString() << false;
}

void TestKxImageProvider::recolouring()
{
    QFETCH(QString, query);
    QFETCH(bool, recoloured);

    const QImage plain = render(questionIcon, QSize(20, 20));
    // Makes sure that the plain icon is not red to begin with; otherwise the silhouette check
    // could pass without any recolouring.
    QVERIFY(hasOwnColours(plain));

    QSize reported;
    const QImage image = render(questionIcon + query, QSize(20, 20), &reported);
    QCOMPARE(reported, QSize(20, 20));
    QCOMPARE(image.size(), QSize(20, 20));
    if (recoloured) {
        verifyRedSilhouetteOf(image, plain);
    } else {
        // A type or colour that cannot be used is no error: the picture comes back in its own
        // colours, equal in every pixel.
        QCOMPARE(image, plain);
    }
}

void TestKxImageProvider::bitmapIsStretchedToTheRequestedSize()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Four times as wide as high, blue on the left half and green on the right. Stretched to 20 by
    // 20, the width is halved and the height doubled.
    QImage bitmap(40, 10, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&bitmap);
        painter.fillRect(0, 0, 20, 10, QColor(0, 0, 255));
        painter.fillRect(20, 0, 20, 10, QColor(0, 255, 0));
    }
    const QString path = dir.filePath(QStringLiteral("wide.png"));
    QVERIFY(bitmap.save(path));

    QSize reported;
    const QImage plain = render(QUrl::fromLocalFile(path).toString(), QSize(20, 20), &reported);
    QCOMPARE(reported, QSize(20, 20));
    QCOMPARE(plain.size(), QSize(20, 20));
    // Stretched, not cropped or letterboxed: each half keeps its colour over
    // the full height.
    QCOMPARE(plain.pixel(2, 0), qRgba(0, 0, 255, 255));
    QCOMPARE(plain.pixel(2, 19), qRgba(0, 0, 255, 255));
    QCOMPARE(plain.pixel(17, 19), qRgba(0, 255, 0, 255));

    // A plain path works as well as a file URL, and bitmaps recolour too.
    const QImage red = render(path + QStringLiteral("?type=monochrome&color=%23ff0000"), QSize(20, 20));
    // Every pixel of this bitmap is opaque, so no partly transparent edge is asked for.
    verifyRedSilhouetteOf(red, plain, false);
}

void TestKxImageProvider::requestWithoutSizeGivesAnEmptyPixmap_data()
{
    QTest::addColumn<QSize>("requested");
    // A default QSize is (-1, -1), so this row covers negative values on both sides. The last two
    // rows show that one usable side is not enough: the other is not worked out from the picture's
    // proportions.
    QTest::newRow("no size") << QSize();
    QTest::newRow("zero") << QSize(0, 0);
    QTest::newRow("width only") << QSize(20, 0);
    QTest::newRow("height only") << QSize(-1, 20);
}

void TestKxImageProvider::requestWithoutSizeGivesAnEmptyPixmap()
{
    QFETCH(QSize, requested);
    KxImageProvider provider;
    QSize reported(-2, -2);
    const QPixmap pixmap = provider.requestPixmap(questionIcon + QStringLiteral("?type=monochrome&color=red"),
                                                  &reported, requested);
    QVERIFY(pixmap.isNull());
    QCOMPARE(pixmap.size(), QSize(0, 0));
    // The (0, 0) must have been written by the provider, since the variable started at (-2, -2).
    QCOMPARE(reported, QSize(0, 0));
}

void TestKxImageProvider::unreadableFileGivesNoImage_data()
{
    QTest::addColumn<QString>("content"); // empty: no file at all
    QTest::newRow("missing file") << QString();
    QTest::newRow("text file") << QStringLiteral("neither an image nor a drawing");
}

void TestKxImageProvider::unreadableFileGivesNoImage()
{
    QFETCH(QString, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    if (!content.isEmpty()) {
        // Closed at the end of this block, which flushes the text to disk before the provider
        // reads the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }
    KxImageProvider provider;
    QSize reported;
    QVERIFY(provider.requestPixmap(path, &reported, QSize(16, 16)).isNull());
    // A picture that cannot be read leaves an invalid size, unlike the (0, 0) of a request without
    // a size.
    QCOMPARE(reported, QSize(-1, -1));
}

void TestKxImageProvider::managerInstallsOneProviderPerEngine()
{
    // Declared before the item, so the engine is destroyed after it.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem {}", QUrl());
    std::unique_ptr<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));

    KxImageManager manager;
    QVERIFY(manager.init(qobject_cast<QQuickItem *>(item.get())));
    QQmlImageProviderBase *provider = engine.imageProvider(QStringLiteral("KxImageProvider"));
    QVERIFY(provider);
    // Repeating init() succeeds as well and must leave the first provider in place. A replacement
    // would show as another pointer, and the engine would have deleted the old one.
    QVERIFY(manager.init(qobject_cast<QQuickItem *>(item.get())));
    QCOMPARE(engine.imageProvider(QStringLiteral("KxImageProvider")), provider);
}

void TestKxImageProvider::managerRefusesItemsNotMadeByQml()
{
    KxImageManager manager;
    // Created in plain C++, this item belongs to no QML engine, so there is nowhere to install a
    // provider. A null item is refused in the same way.
    QQuickItem item;
    QVERIFY(!manager.init(&item));
    QVERIFY(!manager.init(nullptr));
}

void TestKxImageProvider::qmlImageShowsTheRedSilhouetteOfThePlainRender()
{
    QQmlEngine engine;
    // Lets the engine find the Quilvane.Control module among the compiled-in resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Quilvane.Control
        Item {
            width: 40; height: 20
            Image {
                id: red
                objectName: "red"
                width: 20; height: 20
                sourceSize: Qt.size(20, 20)
                Component.onCompleted: {
                    ImManager.init(red)
                    source = "image://KxImageProvider/qrc:/Quilvane/Control/images/question.svg?type=monochrome&color=%23ff0000"
                }
            }
            Image {
                id: plain
                objectName: "plain"
                x: 20
                width: 20; height: 20
                sourceSize: Qt.size(20, 20)
                Component.onCompleted: {
                    ImManager.init(plain)
                    source = "image://KxImageProvider/qrc:/Quilvane/Control/images/question.svg"
                }
            }
        }
    )", QUrl(QStringLiteral("qrc:/grab.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));

    QQuickWindow window;
    window.setColor(Qt::transparent);
    window.resize(40, 20);
    auto *rootItem = qobject_cast<QQuickItem *>(root.get());
    // Sets the visual parent only. The root object is still owned by the unique_ptr, which frees
    // it further down.
    rootItem->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char *name : {"red", "plain"}) {
        auto *image = rootItem->findChild<QQuickItem *>(QLatin1String(name));
        QVERIFY(image);
        // Grabbing earlier could catch an empty image, so each one must have finished loading.
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    }

    // The window's own surface has no alpha channel here; an item grab keeps it.
    QSharedPointer<QQuickItemGrabResult> result = rootItem->grabToImage();
    QVERIFY(result);
    // The grab is finished later, during rendering. The shared pointer keeps the result alive
    // until then.
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    QVERIFY(ready.wait());
    const QImage grab = result->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(grab.size(), QSize(40, 20));
    // Columns 0 to 19 hold the red image and 20 to 39 the plain one, cut into two 20 by 20
    // pictures for the comparison.
    verifyRedSilhouetteOf(grab.copy(0, 0, 20, 20), grab.copy(20, 0, 20, 20));
    // Qt 6.4's software scene graph frees an image's texture only when the
    // pixmap cache lets go of the image and a frame is rendered afterwards; a
    // window destroyed before that leaks the texture.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    // The order matters: first the items go, then the window's cached resources, and then a new
    // frame is requested. The spy exists before that, so it cannot miss the frame.
    root.reset();
    window.releaseResources();
    window.update();
    QVERIFY(frames.wait(60000));
}

QTEST_MAIN(TestKxImageProvider)
#include "tst_kximageprovider.moc"
