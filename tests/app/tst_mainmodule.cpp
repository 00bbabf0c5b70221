#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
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
