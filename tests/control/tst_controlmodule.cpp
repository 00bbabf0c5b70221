/*
 * Tests a QML module through its compiled-in resources and through live engines. The qmldir texts
 * are compared first, and the types declared in the main one are then created one by one in a
 * window. Further tests load a snippet into two engines at once to show that singletons and the
 * shared palette belong to an engine, and the last ones check that pictures and shaders can be
 * read from the resources. Tests that need an engine make their own, so what passes between them
 * is the application palette, which sharedPalette() changes and puts back.
 */
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The dot in the module's name becomes a folder level: Quilvane.Control lies in Quilvane/Control.
const QString moduleFolder = QStringLiteral(":/qt/qml/Quilvane/Control/");

// Declared types whose documents are still to be written. A name leaves this
// list with the change that adds its document; a listed type whose document
// exists fails the test, so the list cannot go stale.
const QStringList documentsToCome = {
};

// QML text placed inside the instance of a type that cannot stand bare
// (required properties, a model it needs), keyed by type name.
const QHash<QString, QString> instanceBodies = {
    {u"KxScrollBarButton"_s, u"view: null"_s},
    {u"KxScrollButton"_s, u"palette: KxPalette {}\n view: ListView {}"_s},
    {u"KxListViewDelegate"_s, u"name: \"a\"; index: 0; selected: false"_s},
    // resize areas
    {u"KxResizeArea"_s, u"controlItem: parent"_s},
    {u"KxResizeVerticalTopArea"_s, u"controlItem: parent"_s},
    {u"KxResizeVerticalBottomArea"_s, u"controlItem: parent"_s},
    {u"KxResizeHorizontalRightArea"_s, u"controlItem: parent"_s},
    {u"KxResizeHorizontalLeftArea"_s, u"controlItem: parent"_s},
    {u"KxResizeBothBottomRightArea"_s, u"controlItem: parent"_s},
    {u"KxResizeBothBottomLeftArea"_s, u"controlItem: parent"_s},
    {u"KxResizeBothTopLeftArea"_s, u"controlItem: parent"_s},
    {u"KxResizeBothTopRightArea"_s, u"controlItem: parent"_s},
    {u"KxResizeAllEdgeArea"_s, u"controlItem: parent"_s},
};

// A path that cannot be opened gives an empty array like an empty file; the text comparisons, the
// count of declared types and the size check in shaders() all fail on that.
QByteArray readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::unique_ptr<QQmlEngine> newEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    // The engine looks for Quilvane.Control in the folder Quilvane/Control below each import path,
    // so this path leads to the qmldir in moduleFolder. The qrc: form is the URL of what QFile
    // opens with a leading colon.
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}

} // namespace

// The module Quilvane.Control as the engine sees it: its descriptions, its
// document types, its singletons and its compiled-in pictures and shaders.
class TestControlModule : public QObject
{
    Q_OBJECT

private slots:
    void moduleDescription();
    void folderDescription();
    void everyDeclaredTypeInstantiates_data();
    void everyDeclaredTypeInstantiates();
    void singletonsArePerEngine_data();
    void singletonsArePerEngine();
    void sharedPalette();
    void icons_data();
    void icons();
    void shaders_data();
    void shaders();
};

void TestControlModule::moduleDescription()
{
    // The order matters, since the expected text is built from this list in sequence and compared
    // as a whole.
    const QStringList types = {
        u"ExButton"_s, u"KxButton"_s, u"KxCheckBox"_s, u"KxComboBox"_s, u"KxPalette"_s, u"KxPane"_s,
        u"KxRadioButton"_s, u"KxScrollButton"_s, u"KxTextField"_s, u"KxToolButton"_s, u"KxArrowIcon"_s,
        u"KxLabel"_s, u"KxSepalator"_s, u"KxFilePath"_s, u"KxAction"_s, u"KxMenu"_s, u"KxMenuItem"_s,
        u"KxShadow"_s, u"KxToolTip"_s, u"KxScrollBar"_s, u"KxTextInput"_s, u"KxDialog"_s,
        u"KxMessageArea"_s, u"KxCheckMark"_s, u"KxSpinner"_s, u"KxModalSpinner"_s, u"KxScrollView"_s,
        u"KxSlider"_s, u"KxScrollBarHandle"_s, u"KxScrollBarButton"_s, u"KxSplitView"_s,
        u"KxComboBoxPopup"_s, u"KxMenuSepalator"_s, u"KxMenuBar"_s, u"KxIconImage"_s, u"KxResizeArea"_s,
        u"KxResizeVerticalTopArea"_s, u"KxResizeVerticalBottomArea"_s, u"KxResizeHorizontalRightArea"_s,
        u"KxResizeHorizontalLeftArea"_s, u"KxResizeBothBottomRightArea"_s, u"KxResizeBothBottomLeftArea"_s,
        u"KxResizeBothTopLeftArea"_s, u"KxResizeBothTopRightArea"_s, u"KxResizeAllEdgeArea"_s,
        u"KxListView"_s, u"KxListViewDelegate"_s, u"KxListModel"_s, u"KxMoveItemArea"_s,
        u"KxFloatingBox"_s, u"KxTextEdit"_s, u"KxMovingHorizontalHandle"_s, u"KxSplitButton"_s,
        u"KxDateSelector"_s, u"KxFloatingBase"_s, u"KxDropArea"_s,
    };
    // Guards the list against an accidental edit. The data function of the instantiation test
    // expects the same number from the resource, so a new type changes both.
    QCOMPARE(types.size(), 56);
    // The plugin's class name has an underscore where the module's name has a dot.
    QByteArray expected = "module Quilvane.Control\n"
                          "linktarget QuilvaneControlplugin\n"
                          "optional plugin QuilvaneControlplugin\n"
                          "classname Quilvane_ControlPlugin\n"
                          "typeinfo QuilvaneControl.qmltypes\n"
                          "prefer :/qt/qml/Quilvane/Control/\n";
    // Holds every type to one pattern, version 1.0 and a document named after the type: KxPane
    // gives "KxPane 1.0 qml/KxPane.qml".
    for (const QString &type : types)
        expected += (type + QStringLiteral(" 1.0 qml/") + type + QStringLiteral(".qml\n")).toUtf8();
    QCOMPARE(readResource(moduleFolder + QStringLiteral("qmldir")), expected);
}

void TestControlModule::folderDescription()
{
    // The folder of the documents has its own qmldir with a single line, which points back to the
    // module's folder.
    QCOMPARE(readResource(moduleFolder + QStringLiteral("qml/qmldir")),
             QByteArray("prefer :/qt/qml/Quilvane/Control/\n"));
}

void TestControlModule::everyDeclaredTypeInstantiates_data()
{
    QTest::addColumn<QString>("type");
    const QList<QByteArray> lines = readResource(moduleFolder + QStringLiteral("qmldir")).split('\n');
    int declared = 0;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        // Picks the lines made of name, version and file. "linktarget QuilvaneControlplugin" has
        // two fields, "optional plugin QuilvaneControlplugin" has no 1.0 in the middle, and a line
        // with a leading keyword such as singleton would have four fields and be left out.
        if (fields.size() == 3 && fields.at(1) == "1.0") {
            QTest::newRow(fields.at(0).constData()) << QString::fromUtf8(fields.at(0));
            ++declared;
        }
    }
    // Rows that were never made cannot fail, so a qmldir that is unreadable or no longer fits the
    // filter has to be caught here.
    QVERIFY(declared == 56);
}

void TestControlModule::everyDeclaredTypeInstantiates()
{
    QFETCH(QString, type);
    // Derived from the type's name, not from the file named in the qmldir line;
    // moduleDescription() ties the two together.
    const QString document = moduleFolder + QStringLiteral("qml/") + type + QStringLiteral(".qml");
    if (documentsToCome.contains(type)) {
        QVERIFY2(!QFile::exists(document), "the document exists: take the type off the list of documents to come");
        QSKIP("document not written yet");
    }
    QVERIFY2(QFile::exists(document), qPrintable(document));

    // Any warning while the type is created, placed and shown is a fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    auto engine = newEngine();
    QQmlComponent component(engine.get());
    // For KxResizeArea the source contains "Item { KxResizeArea { controlItem: parent } }", where
    // parent is the wrapping Item. A type without an entry in instanceBodies gets an empty body.
    component.setData((QStringLiteral("import QtQuick\nimport Quilvane.Control\nItem { ") + type
                       + QStringLiteral(" { ") + instanceBodies.value(type) + QStringLiteral(" } }"))
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/instances/") + type + QStringLiteral(".qml")));
    std::unique_ptr<QObject> object(component.create());
    // An unknown type or a required property left unset makes create() return null, and the
    // component keeps the reason.
    QVERIFY2(object, qPrintable(component.errorString()));

    QQuickWindow window;
    window.resize(320, 240);
    // The root is the wrapping Item, so the cast succeeds whatever kind of object the tested type
    // is.
    auto *item = qobject_cast<QQuickItem *>(object.get());
    QVERIFY(item);
    // Only the visual parent is set; `object` stays the owner and deletes the item below while the
    // window is still there.
    item->setParentItem(window.contentItem());
    window.show();
    // Rendering starts with the exposed window, so warnings from drawing can only appear from here
    // on.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50); // deferred bindings and timers get their turn

    // Qt 6.4's software scene graph frees the textures of removed items when
    // it renders the next frame; a window destroyed before that leaks them.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    object.reset();
    // Requests the frame that frees the textures; the spy was set up before the removal, so that
    // frame cannot slip past it.
    window.update();
    // Ends with the first frame; 60000 ms is only the upper limit.
    QVERIFY(frames.wait(60000));
}

void TestControlModule::singletonsArePerEngine_data()
{
    // The name is what documents write, the class name what the C++ object reports. They may
    // differ, as with FpManager and QuilvaneControl::KxFilePathManager, and ExObject stands
    // outside the namespace.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::newRow("ExObject") << u"ExObject"_s << u"ExObject"_s;
    QTest::newRow("KxColor") << u"KxColor"_s << u"QuilvaneControl::KxColor"_s;
    QTest::newRow("KxCursorShape") << u"KxCursorShape"_s << u"QuilvaneControl::KxCursorShape"_s;
    QTest::newRow("FpManager") << u"FpManager"_s << u"QuilvaneControl::KxFilePathManager"_s;
    QTest::newRow("ImManager") << u"ImManager"_s << u"QuilvaneControl::KxImageManager"_s;
    QTest::newRow("KxUtils") << u"KxUtils"_s << u"QuilvaneControl::KxUtils"_s;
    QTest::newRow("KxSystemColors") << u"KxSystemColors"_s << u"QuilvaneControl::KxSystemColors"_s;
    QTest::newRow("KxButtonClicker") << u"KxButtonClicker"_s << u"QuilvaneControl::KxButtonClicker"_s;
    QTest::newRow("KxDateSelectorRules") << u"KxDateSelectorRules"_s << u"QuilvaneControl::KxDateSelectorRules"_s;
    QTest::newRow("CbManager") << u"CbManager"_s << u"QuilvaneControl::KxComboBoxManager"_s;
    QTest::newRow("KxTabKeyHandler") << u"KxTabKeyHandler"_s << u"QuilvaneControl::KxTabKeyHandler"_s;
}

void TestControlModule::singletonsArePerEngine()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    // Both places marked %1 receive the same name, so the document reads the singleton twice.
    const QByteArray source = (QStringLiteral("import QtQml\nimport Quilvane.Control\nQtObject {"
                                              " property QtObject first: %1; property QtObject second: %1 }")
                                   .arg(name))
                                  .toUtf8();
    // Returns the singleton and leaves the document that read it in the caller's holder. Null
    // stands for three failures alike: the document could not be created, the name gave no object,
    // or the two reads gave different objects.
    const auto instanceIn = [&](QQmlEngine *engine, std::unique_ptr<QObject> &holder) -> QObject * {
        QQmlComponent component(engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/singleton.qml")));
        holder.reset(component.create());
        if (!holder) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        auto *first = holder->property("first").value<QObject *>();
        // If both reads are null they compare equal and null is returned, so the caller's check
        // still fails.
        return first == holder->property("second").value<QObject *>() ? first : nullptr;
    };

    // Both engines are alive while the addresses are compared, so a difference cannot come from
    // reused memory.
    auto engineA = newEngine();
    auto engineB = newEngine();
    std::unique_ptr<QObject> holderA;
    std::unique_ptr<QObject> holderB;
    // QPointer notices the deletion of its object, which the checks at the end need.
    QPointer<QObject> inA = instanceIn(engineA.get(), holderA);
    QPointer<QObject> inB = instanceIn(engineB.get(), holderB);
    QVERIFY(inA);
    QVERIFY(inB);
    QVERIFY(inA != inB);
    QCOMPARE(QString::fromLatin1(inA->metaObject()->className()), className);
    // Without a parent, the singleton can only go through its engine, not along with some other
    // object.
    QCOMPARE(inA->parent(), nullptr);

    // Each engine owns its instance.
    holderA.reset();
    engineA.reset();
    // Only the first engine is gone: its instance must have been deleted with it, while the other
    // engine's instance lives on.
    QVERIFY(!inA);
    QVERIFY(inB);
}

// Controls that follow the system share the engine's one palette, which
// follows the application palette; a control given a palette of its own
// keeps it, and another engine has a palette of its own.
void TestControlModule::sharedPalette()
{
    // One document holds controls without a palette of their own, a scroll view, and a label that
    // is given one, each found again by its objectName.
    const QByteArray source = "import QtQuick\nimport Quilvane.Control\nItem {"
                              " property var shared: KxSystemColors.palette\n"
                              " KxButton { objectName: \"button\" }\n"
                              " KxLabel { objectName: \"label\" }\n"
                              " KxIconImage { objectName: \"icon\" }\n"
                              " KxToolTip { objectName: \"toolTip\" }\n"
                              " KxScrollView { objectName: \"view\" }\n"
                              " KxLabel { objectName: \"own\"; palette: KxPalette { text: \"#123456\" } } }";
    const auto make = [&](QQmlEngine *engine) {
        QQmlComponent component(engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/palette.qml")));
        std::unique_ptr<QObject> root(component.create());
        if (!root)
            qWarning("%s", qPrintable(component.errorString()));
        return root;
    };
    // A control that is not found gives null, which cannot pass for the shared palette because
    // that was verified to be an object first.
    const auto paletteOf = [](QObject *root, const char *name) {
        QObject *control = root->findChild<QObject *>(QString::fromLatin1(name));
        return control ? control->property("palette").value<QObject *>() : nullptr;
    };

    auto engine = newEngine();
    std::unique_ptr<QObject> root = make(engine.get());
    QVERIFY(root);
    QObject *shared = root->property("shared").value<QObject *>();
    QVERIFY(shared);
    // Pointers are compared, not colours: the controls must hold the very same palette object, as
    // equal copies would not show that it is shared.
    for (const char *name : {"button", "label", "icon", "toolTip"})
        QCOMPARE(paletteOf(root.get(), name), shared);
    // A scroll view's theme may be switched apart from the system's.
    QVERIFY(paletteOf(root.get(), "view") && paletteOf(root.get(), "view") != shared);
    QObject *own = paletteOf(root.get(), "own");
    // The first half matters, since a null pointer would also differ from the shared palette.
    QVERIFY(own && own != shared);
    QCOMPARE(own->property("text").value<QColor>(), QColor(u"#123456"_s));

    // It follows the application palette.
    const QPalette original = QGuiApplication::palette();
    QPalette changed = original;
    // Without a colour group, setColor() sets the role in all groups, so the expected colour does
    // not depend on the group that is read.
    changed.setColor(QPalette::Text, QColor(u"#a1b2c3"_s));
    QGuiApplication::setPalette(changed);
    // Keeps the event loop running until the colour arrives or the time is up, as the change need
    // not reach the palette object at once.
    QTRY_COMPARE(shared->property("text").value<QColor>(), QColor(u"#a1b2c3"_s));
    QGuiApplication::setPalette(original);
    // The way back is tested as well. The group is named here because the original palette may
    // have different text colours in its groups.
    QTRY_COMPARE(shared->property("text").value<QColor>(), original.color(QPalette::Active, QPalette::Text));

    auto other = newEngine();
    std::unique_ptr<QObject> otherRoot = make(other.get());
    QVERIFY(otherRoot);
    // The first engine's palette still exists, so another address means another object.
    QVERIFY(otherRoot->property("shared").value<QObject *>() != shared);
}

void TestControlModule::icons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("viewBox");
    // Rows are named after the picture without folder and ending: "info" stands for
    // :/Quilvane/Control/images/info.svg with a view box of 64 by 64.
    const QString images = QStringLiteral(":/Quilvane/Control/images/");
    for (const char *icon : {"question", "question_orange", "info", "caution2"})
        QTest::newRow(icon) << images + QLatin1String(icon) + QStringLiteral(".svg") << QRect(0, 0, 64, 64);
    QTest::newRow("cross") << images + QStringLiteral("cross.svg") << QRect(0, 0, 16, 16);
    for (const char *icon : {"semi-transparent", "folder", "select_file"})
        QTest::newRow(icon) << images + QLatin1String(icon) + QStringLiteral(".svg") << QRect(0, 0, 24, 24);
    QTest::newRow("exclamation") << images + QStringLiteral("exclamation.svg") << QRect(0, 0, 8, 16);
    // Pictures the documents borrow from the application and holiday modules.
    QTest::newRow("cross_black") << u":/images/cross_black.svg"_s << QRect(0, 0, 16, 16);
    // These lie under another resource prefix, so the full path is built here instead of from
    // `images`.
    for (const char *icon : {"toupper_white", "toupper_black", "tolower_white", "tolower_black"})
        QTest::newRow(icon) << QStringLiteral(":/KxHoliday/images/") + QLatin1String(icon) + QStringLiteral(".svg")
                            << QRect(0, 0, 24, 24);
}

void TestControlModule::icons()
{
    QFETCH(QString, path);
    QFETCH(QRect, viewBox);
    QSvgRenderer renderer(path);
    // The renderer parses the file in its constructor; a missing or malformed picture leaves it
    // invalid.
    QVERIFY2(renderer.isValid(), qPrintable(path));
    // The view box sets the picture's proportions, so a replacement drawn on another grid is
    // noticed even though it parses.
    QCOMPARE(renderer.viewBox(), viewBox);
}

void TestControlModule::shaders_data()
{
    QTest::addColumn<QString>("path");
    // The .qsb files are shaders baked by Qt's shader tools, the form in which Qt Quick 6 loads
    // them.
    for (const char *shader : {"roundedboxshadow", "colortone", "monotone"})
        QTest::newRow(shader) << QStringLiteral(":/Quilvane/Control/shader/") + QLatin1String(shader)
                                     + QStringLiteral(".frag.qsb");
}

void TestControlModule::shaders()
{
    QFETCH(QString, path);
    // The limit tells a real file from a missing or empty one, for which readResource() returns 0
    // bytes; the shader itself is not parsed.
    QVERIFY2(readResource(path).size() > 100, qPrintable(path));
}

// Supplies main() with an application object. The moc output is included below because the class
// with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestControlModule)
#include "tst_controlmodule.moc"
