/*
 * Checks a compiled-in QML module from both sides: the text of its resource files, the plugin
 * linked into the executable, and the C++ classes whose enumerators and properties documents read.
 * The instantiation test takes its rows from the module's own qmldir, so a newly declared type is
 * created there without an edit to a second list. The tests of enumerations and string constants
 * compile short snippets through create() in engines from newEngine() and compare the snippet's
 * properties with native values. Objects made in an engine go before that engine, by the order of
 * the locals or by an explicit reset.
 */
#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPluginLoader>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxDateInfoDefs.h"
#include "KxDefs.h"
#include "KxMenuDefs.h"
#include "KxMenuHandler.h"
#include "KxMessageDefs.h"
#include "KxQmlEngine.h"
#include "KxScheduleDefs.h"
#include "KxStrDefs.h"
#include "KxTimeInfoDefs.h"
#include "KxTriggerDefs.h"
#include "KxViewDefs.h"

using namespace Qt::StringLiterals;

namespace {

// The trailing slash lets relative names be appended as they are, so "qmldir" gives
// :/qt/qml/WoptCommon/qmldir.
const QString moduleFolder = QStringLiteral(":/qt/qml/WoptCommon/");

// Declared types whose documents are still to be written. A name leaves this
// list with the change that adds its document; a listed type whose document
// exists fails the test, so the list cannot go stale.
const QStringList documentsToCome = {
};

// QML text placed inside the instance of a type that cannot stand bare,
// keyed by type name.
const QHash<QString, QString> instanceBodies = {
};

// A path that cannot be opened gives an empty array, just as an empty file does, so a missing
// resource shows up in moduleDescription() as a text mismatch.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Each call makes a separate engine, which the caller owns; tests that compare two engines rely on
// nothing being cached here.
std::unique_ptr<QQmlEngine> newEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    // The setup comes before any document is loaded, so that the imports in the test snippets
    // resolve.
    KxQmlEngine::prepare(engine.get());
    return engine;
}

// Creates `body` (a QtObject with properties) in `engine` under an import of
// the module; fails the caller's test through the returned null.
std::unique_ptr<QObject> create(QQmlEngine *engine, const QString &body)
{
    QQmlComponent component(engine);
    // The source comes from memory and the URL names no real file; it serves as the base for
    // relative references and as the place given in error messages.
    component.setData((u"import QtQml\nimport WoptCommon\n"_s + body).toUtf8(), QUrl(u"qrc:/probe.qml"_s));
    std::unique_ptr<QObject> object(component.create());
    // The component keeps the reasons for a failure and is gone when this function returns, so
    // they are logged here.
    if (!object)
        qWarning("%s", qPrintable(component.errorString()));
    return object;
}

} // namespace

// Lets the pointer type serve as a column of test data, which addColumn() and QFETCH look up by
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(const QMetaObject *)

// The module WoptCommon as documents and native code meet it: its
// description, its static plugin, the enumeration twins and KxStrDefs.
class TestWoptCommonModule : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration and calls a slot named with _data
    // first, to fill the rows of its partner.
    void moduleDescription();
    void everyDeclaredTypeInstantiates_data();
    void everyDeclaredTypeInstantiates();
    void staticPlugin();
    void twinsMirrorKxDefs_data();
    void twinsMirrorKxDefs();
    void twinValuesReachNativeMethods();
    void strDefsInQml();
};

void TestWoptCommonModule::moduleDescription()
{
    // The whole text is compared, so the order of the entries and the last newline count as much
    // as the names; a type added to the module needs its line here as well.
    QCOMPARE(readResource(moduleFolder + u"qmldir"_s),
             QByteArray("module WoptCommon\n"
                        "linktarget WoptCommonQmlplugin\n"
                        "optional plugin WoptCommonQmlplugin\n"
                        "classname WoptCommonPlugin\n"
                        "typeinfo WoptCommonQml.qmltypes\n"
                        "prefer :/qt/qml/WoptCommon/\n"
                        "PopupMessage 1.0 qml/PopupMessage.qml\n"
                        "KxConfig 1.0 qml/KxConfig.qml\n"
                        "WaitingCircle 1.0 qml/WaitingCircle.qml\n"
                        "DropUrl 1.0 qml/DropUrl.qml\n"
                        "ConfigBasic 1.0 qml/ConfigBasic.qml\n"
                        "ConfigCategory 1.0 qml/ConfigCategory.qml\n"
                        "KepContextMenu 1.0 qml/KepContextMenu.qml\n"
                        "KepMainMenu 1.0 qml/KepMainMenu.qml\n"
                        "KepMonthContextMenu 1.0 qml/KepMonthContextMenu.qml\n"));
    // The documents lie one folder below the module's qmldir. That folder has a qmldir of its own,
    // which holds nothing but a line leading back to the module.
    QCOMPARE(readResource(moduleFolder + u"qml/qmldir"_s), QByteArray("prefer :/qt/qml/WoptCommon/\n"));
    // The picture has a resource prefix of its own outside the module's folder, so the comparisons
    // above say nothing about it.
    QVERIFY(QFile::exists(u":/WoptCommon/images/app_icon.svg"_s));
}

void TestWoptCommonModule::everyDeclaredTypeInstantiates_data()
{
    QTest::addColumn<QString>("type");
    const QList<QByteArray> lines = readResource(moduleFolder + u"qmldir"_s).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        // Only lines of the form name, version, file pass. "KxConfig 1.0 qml/KxConfig.qml" does;
        // "optional plugin WoptCommonQmlplugin" also has three fields but not 1.0 in the middle,
        // and the empty piece after the last newline has a single field.
        if (fields.size() == 3 && fields.at(1) == "1.0")
            QTest::newRow(fields.at(0).constData()) << QString::fromUtf8(fields.at(0));
    }
}

// Any warning while a type is created, placed and shown is a fault.
void TestWoptCommonModule::everyDeclaredTypeInstantiates()
{
    QFETCH(QString, type);
    // The path follows from the name alone, so a type has to live in the file named after it,
    // whatever file its qmldir line gives.
    const QString document = moduleFolder + u"qml/"_s + type + u".qml"_s;
    if (documentsToCome.contains(type)) {
        QVERIFY2(!QFile::exists(document), "the document exists: take the type off the list of documents to come");
        QSKIP("document not written yet");
    }
    QVERIFY2(QFile::exists(document), qPrintable(document));

    // Set before the engine is made, so that a warning from the engine's setup fails the test too.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    auto engine = newEngine();
    QQmlComponent component(engine.get());
    // The wrapping Item gives the window a visual root whatever the tested type is. For DropUrl
    // the source ends in "Item { DropUrl {  } }", as a type without an entry in instanceBodies
    // gets an empty body.
    component.setData((u"import QtQuick\nimport WoptCommon\nItem { "_s + type + u" { "_s + instanceBodies.value(type)
                       + u" } }"_s)
                          .toUtf8(),
                      QUrl(u"qrc:/instances/"_s + type + u".qml"_s));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QQuickWindow window;
    window.resize(320, 240);
    auto *item = qobject_cast<QQuickItem *>(object.get());
    QVERIFY(item);
    // This sets the visual parent only. The item still belongs to `object`, which is why the reset
    // below really deletes it.
    item->setParentItem(window.contentItem());
    window.show();
    // Nothing is drawn until the window is exposed; without the wait, warnings that arise only
    // while rendering could be missed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Qt 6.4's software scene graph frees the textures of removed items when
    // it renders the next frame; a window destroyed before that leaks them.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    object.reset();
    // Asks for a frame explicitly, so that one is due even if the removed item had drawn nothing.
    window.update();
    // Returns with the first swapped frame; the 60 seconds are only the limit for a slow machine.
    QVERIFY(frames.wait(60000));
}

void TestWoptCommonModule::staticPlugin()
{
    const QList<QStaticPlugin> plugins = QPluginLoader::staticPlugins();
    // The class name searched for is the one in the qmldir's classname line, which
    // moduleDescription() checks.
    const auto found = std::find_if(plugins.cbegin(), plugins.cend(), [](const QStaticPlugin &plugin) {
        return plugin.metaData().value(u"className"_s).toString() == u"WoptCommonPlugin"_s;
    });
    QVERIFY(found != plugins.cend());
    const QJsonObject metaData = found->metaData();
    QCOMPARE(metaData.value(u"IID"_s).toString(), QString::fromLatin1(QQmlEngineExtensionInterface_iid));
    // The uri entry is an array because a plugin may name several modules; exactly one is expected
    // here.
    QCOMPARE(metaData.value(u"uri"_s).toArray(), QJsonArray{u"WoptCommon"_s});
    QObject *instance = found->instance();
    QVERIFY(qobject_cast<QQmlEngineExtensionPlugin *>(instance));
    // Asking again must hand out the same object, not a second plugin.
    QCOMPARE(found->instance(), instance);
}

void TestWoptCommonModule::twinsMirrorKxDefs_data()
{
    // A row pairs the name used in documents with the class behind it, which may differ:
    // KxMenuDefs is MenuDefs in QML, while KxTriggerDefs keeps its name. The count is written out
    // so that an enumerator added to or lost from both sides at once is still noticed.
    QTest::addColumn<QString>("qmlName");
    QTest::addColumn<const QMetaObject *>("twin");
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<int>("count");

    QTest::newRow("DateInfoDefs") << u"DateInfoDefs"_s << &KxDateInfoDefs::staticMetaObject
                                  << QByteArray("DateInfoTypes") << 7;
    QTest::newRow("MenuDefs") << u"MenuDefs"_s << &KxMenuDefs::staticMetaObject << QByteArray("Actions") << 69;
    QTest::newRow("MessageDefs") << u"MessageDefs"_s << &KxMessageDefs::staticMetaObject
                                 << QByteArray("MessageType") << 7;
    QTest::newRow("ScheduleDefs") << u"ScheduleDefs"_s << &KxScheduleDefs::staticMetaObject
                                  << QByteArray("ScheduleTypes") << 7;
    QTest::newRow("KxTimeInfoDefs") << u"KxTimeInfoDefs"_s << &KxTimeInfoDefs::staticMetaObject
                                    << QByteArray("TimeInfoTypes") << 4;
    QTest::newRow("KxTriggerDefs") << u"KxTriggerDefs"_s << &KxTriggerDefs::staticMetaObject
                                   << QByteArray("TriggerTypes") << 6;
    QTest::newRow("ViewDefs") << u"ViewDefs"_s << &KxViewDefs::staticMetaObject << QByteArray("ViewTypes") << 4;
}

// Names, values and order of every enumerator, natively and as documents
// read them; each engine has its own parentless instance of the singleton.
void TestWoptCommonModule::twinsMirrorKxDefs()
{
    QFETCH(QString, qmlName);
    QFETCH(const QMetaObject *, twin);
    QFETCH(QByteArray, enumeration);
    QFETCH(int, count);

    // The count includes inherited enumerations and the offset is where the class's own begin, so
    // a difference of 1 means that the twin declares exactly one.
    QCOMPARE(twin->enumeratorCount() - twin->enumeratorOffset(), 1);
    // An unknown name gives index -1 and from it an invalid QMetaEnum, which the isValid() checks
    // report.
    const QMetaEnum mine = twin->enumerator(twin->indexOfEnumerator(enumeration.constData()));
    const QMetaEnum native =
        KxDefs::staticMetaObject.enumerator(KxDefs::staticMetaObject.indexOfEnumerator(enumeration.constData()));
    QVERIFY(mine.isValid());
    QVERIFY(native.isValid());
    QVERIFY(!mine.isFlag());
    QVERIFY(!mine.isScoped());
    QCOMPARE(mine.keyCount(), count);
    // Equal counts on both sides make it safe to walk the two enumerations with one index below.
    QCOMPARE(native.keyCount(), count);

    auto engineA = newEngine();
    // Both places marked %1 receive the singleton's name; the two reads are compared later to show
    // that they yield one object.
    QString probe = u"QtObject {\n property QtObject first: %1\n property QtObject second: %1\n"_s.arg(qmlName);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(QByteArray(mine.key(i)), QByteArray(native.key(i)));
        QCOMPARE(mine.value(i), native.value(i));
        // A QML property name cannot begin with a capital, so the enumerators are read into v0, v1
        // and so on. The first arg() fills %1 with the number, the second fills %2 and %3
        // together.
        probe += u" property int v%1: %2.%3\n"_s.arg(i).arg(qmlName, QString::fromLatin1(mine.key(i)));
    }
    probe += u"}"_s;
    std::unique_ptr<QObject> inA = create(engineA.get(), probe);
    QVERIFY(inA);
    for (int i = 0; i < count; ++i)
        QCOMPARE(inA->property(("v" + QByteArray::number(i)).constData()).toInt(), native.value(i));

    // A QPointer turns null when its object is deleted, which the last check of this test depends
    // on.
    QPointer<QObject> singletonA = inA->property("first").value<QObject *>();
    QVERIFY(singletonA);
    QCOMPARE(singletonA.data(), inA->property("second").value<QObject *>());
    QCOMPARE(singletonA->metaObject(), twin);
    QCOMPARE(singletonA->parent(), nullptr);
    auto engineB = newEngine();
    std::unique_ptr<QObject> inB = create(engineB.get(), probe);
    QVERIFY(inB);
    // Both singletons are alive at this point, so different addresses do mean different objects.
    QVERIFY(inB->property("first").value<QObject *>() != singletonA);
    inA.reset();
    engineA.reset();
    QVERIFY(!singletonA); // the engine owned it
}

// Documents hand twin values to native methods typed with KxDefs.
void TestWoptCommonModule::twinValuesReachNativeMethods()
{
    QAction find;
    QAction about;
    // Declared before the handler and the engine, so the map and the actions outlive both.
    QMap<KxDefs::Actions, QAction *> actions{{KxDefs::Act_Find, &find}, {KxDefs::Act_About, &about}};
    KxMenuHandler handler;
    handler.setMenuActions(&actions);

    auto engine = newEngine();
    // Has to be set before the snippet is created, as its bindings call menuHandler during
    // creation. The context does not take ownership of the handler.
    engine->rootContext()->setContextProperty(u"menuHandler"_s, &handler);
    std::unique_ptr<QObject> object = create(engine.get(),
                                             u"QtObject {\n"
                                             " property QtObject find: menuHandler.getAction(MenuDefs.Act_Find)\n"
                                             " property QtObject about: menuHandler.getAction(MenuDefs.Act_About)\n"
                                             " property int all: DateInfoDefs.DIT_All\n"
                                             " property int userDefined: KxTriggerDefs.TRG_UserDefined\n"
                                             "}"_s);
    QVERIFY(object);
    QCOMPARE(object->property("find").value<QObject *>(), &find);
    QCOMPARE(object->property("about").value<QObject *>(), &about);
    // The bits do not overlap, so the expected number is 1 + 8 + 16 + 32 + 128 = 185.
    QCOMPARE(object->property("all").toInt(), 1 | 8 | 16 | 32 | 128);
    QCOMPARE(object->property("userDefined").toInt(), 127);
}

// Every QML property reads the native constant of its name; the constants
// that native code alone reads are undefined in QML.
void TestWoptCommonModule::strDefsInQml()
{
    auto engine = newEngine();
    // Reading a property that an object lacks gives undefined instead of an error, so the
    // constants kept from QML can be gathered in an array and examined afterwards.
    std::unique_ptr<QObject> object = create(engine.get(),
                                             u"KxStrDefs {\n"
                                             " id: defs\n"
                                             " property var hidden: [defs.Str_Param_DateInfo, defs.Str_Param_Index,"
                                             " defs.Str_Param_AutoImportHolidays, defs.Str_Format_Mime_DateInfo]\n"
                                             "}"_s);
    QVERIFY(object);
    QVERIFY(qobject_cast<KxStrDefs *>(object.get()));

    const QMetaObject &meta = KxStrDefs::staticMetaObject;
    // The offset skips inherited properties such as objectName; only the class's own are counted
    // and compared.
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 29);
    KxStrDefs native;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString expected = QString::fromUtf8(property.read(&native).toString().toUtf8());
        QCOMPARE(object->property(property.name()).toString(), expected);
    }
    // The loop compares property with property; this line ties one of them to the static constant
    // itself.
    QCOMPARE(object->property("Str_Param_Url").toString(), QString::fromUtf8(KxStrDefs::Str_Param_Url));
    QCOMPARE(object->property("Str_IconType_Unknown").toString(), QString());

    const QVariantList hidden = object->property("hidden").toList();
    // Checked first, because an empty list would pass the loop below without testing anything.
    QCOMPARE(hidden.size(), 4);
    // An undefined element arrives as an invalid QVariant.
    for (const QVariant &value : hidden)
        QVERIFY2(!value.isValid(), qPrintable(value.toString()));
}

QTEST_MAIN(TestWoptCommonModule)
#include "tst_woptcommonmodule.moc"
