#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "KxQmlEngine.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// The application module Main: its description and the engine set-up that
// loads its documents.
class TestMainModule : public QObject
{
    Q_OBJECT

private slots:
    void moduleDescription();
    void freshEngineLoadsRootDocument();
    void asynchronousCreationBetweenFrames();
    void iconsNamedByDocuments_data();
    void iconsNamedByDocuments();
    void catalogues_data();
    void catalogues();
};

void TestMainModule::moduleDescription()
{
    const QList<QByteArray> lines = readResource(u":/qt/qml/Main/qmldir"_s).split('\n');
    QVERIFY(lines.size() > 4);
    QCOMPARE(lines.mid(0, 3), (QList<QByteArray>{"module Main", "typeinfo LumivartaKep.qmltypes",
                                                  "prefer :/qt/qml/Main/"}));
    QCOMPARE(lines.last(), QByteArray()); // ends with a line break

    QStringList declared;
    for (const QByteArray &line : lines.mid(3, lines.size() - 4)) {
        const QString text = QString::fromUtf8(line);
        const QString type = text.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(text, type + u" 1.0 qml/"_s + type + u".qml"_s);
        declared << type;
    }
    QStringList documents;
    QDirIterator it(u":/qt/qml/Main/qml"_s, {u"*.qml"_s}, QDir::Files);
    while (it.hasNext())
        documents << it.next().section(QLatin1Char('/'), -1).chopped(4);
    documents.sort();
    declared.sort();
    QCOMPARE(declared, documents);
    QVERIFY(declared.contains(u"Main"_s));

    // Documents use each other without an import only while their folder has
    // no description of its own.
    QVERIFY(!QFile::exists(u":/qt/qml/Main/qml/qmldir"_s));
}

void TestMainModule::freshEngineLoadsRootDocument()
{
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    KxQmlEngine::prepare(&engine);
    QCOMPARE(engine.importPathList().count(u"qrc:/qt/qml"_s), 1);
    QVERIFY(engine.imageProvider(u"KxImageProvider"_s));

    QQmlComponent component(&engine, QUrl(u"qrc:/qt/qml/Main/qml/Main.qml"_s));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVERIFY(qobject_cast<QQuickItem *>(root.get()));
}

// An asynchronous Loader waits for the event loop once the engine creates
// between frames; without that, Qt 6.4 makes it at once.
void TestMainModule::asynchronousCreationBetweenFrames()
{
    const QByteArray document = "import QtQuick\nItem { property alias loader: loader\n"
                                "Loader { id: loader; asynchronous: true; sourceComponent: Item {} } }";
    for (const bool between : {false, true}) {
        QQmlEngine engine;
        KxQmlEngine::prepare(&engine);
        if (between) {
            KxQmlEngine::incubateBetweenFrames(&engine);
            QQmlIncubationController *controller = engine.incubationController();
            QVERIFY(controller);
            KxQmlEngine::incubateBetweenFrames(&engine);
            QCOMPARE(engine.incubationController(), controller);
        }
        QQmlComponent component(&engine);
        component.setData(document, QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *loader = root->property("loader").value<QObject *>();
        QCOMPARE(loader->property("status").toInt() == 1, !between); // Loader.Ready
        QTRY_COMPARE(loader->property("status").toInt(), 1);
    }
}

// Every picture a document of Main or WoptCommon names by a whole resource
// URL ("qrc:/images/info.svg", ":/WoptCommon/images/app_icon.svg"); a URL
// that a document completes at run time from a text ending in "_"
// ("qrc:/images/plus_" + ...) stands for its "_black.svg" and "_white.svg"
// pair.
void TestMainModule::iconsNamedByDocuments_data()
{
    QTest::addColumn<QString>("path");
    static const QRegularExpression literal(u"[\"'](?:qrc)?:(/[^\"'\n]*)[\"']"_s);
    QMap<QString, QString> named; // path -> first document naming it
    for (const QString &folder : {u":/qt/qml/Main/qml"_s, u":/qt/qml/WoptCommon/qml"_s}) {
        QDirIterator it(folder, {u"*.qml"_s, u"*.js"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString document = it.next();
            const QString text = QString::fromUtf8(readResource(document));
            for (auto match = literal.globalMatch(text); match.hasNext();) {
                const QString path = match.next().captured(1);
                QStringList paths;
                if (path.endsWith(u".svg"_s))
                    paths << path;
                else if (path.endsWith(u'_'))
                    paths << path + u"black.svg"_s << path + u"white.svg"_s;
                for (const QString &icon : std::as_const(paths))
                    named.insert(icon, named.value(icon, document));
            }
        }
    }
    QVERIFY(named.contains(u"/images/info.svg"_s)); // the reading itself works
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        QTest::newRow(qPrintable(it.key() + u" in "_s + it.value().section(u'/', -1))) << it.key();
}

void TestMainModule::iconsNamedByDocuments()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(u":"_s + path), "the icon is not among the compiled-in resources");

    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    auto *provider = static_cast<QQuickImageProvider *>(engine.imageProvider(u"KxImageProvider"_s));
    QVERIFY(provider);
    // As drawn, and recoloured to the text colours of a light and a dark theme.
    for (const QString &query : {QString(), u"?type=monochrome&color=%23000000"_s, u"?type=monochrome&color=%23ffffff"_s}) {
        QSize size;
        const QImage image = provider->requestPixmap(u"qrc:"_s + path + query, &size, QSize(32, 32)).toImage();
        QCOMPARE(size, QSize(32, 32));
        int visible = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                visible += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        QVERIFY2(visible > 0, qPrintable(query));
    }
}

void TestMainModule::catalogues_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("app") << u"app_"_s << QByteArray("QPlatformTheme") << QByteArray("Discard") << u"破棄"_s;
    QTest::newRow("program") << u"LumivartaKep_"_s << QByteArray("KxDataInfo") << QByteArray("Holiday")
                             << u"祝日"_s;
}

// Both catalogues are compiled in and found the way the program looks for
// them: the prefix, the locale's name, the resource root.
void TestMainModule::catalogues()
{
    QFETCH(QString, prefix);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, japanese);
    QTranslator translator;
    QVERIFY(translator.load(QLocale(u"ja_JP"_s), prefix.chopped(1), u"_"_s, u":/"_s));
    QCOMPARE(translator.filePath(), u":/"_s + prefix + u"ja.qm"_s);
    QCOMPARE(translator.translate(context.constData(), source.constData()), japanese);
}

QTEST_MAIN(TestMainModule)
#include "tst_mainmodule.moc"
