import QtQuick
import QtTest

// Documents of Main load by their resource URL in an engine prepared like
// the program's.
TestCase {
    id: testCase
    name: "MainDocument"
    when: windowShown
    width: 400
    height: 300

    function test_rootDocumentLoads() {
        const component = Qt.createComponent("qrc:/qt/qml/Main/qml/Main.qml")
        verify(component.status === Component.Ready, component.errorString())
        const root = createTemporaryObject(component, testCase)
        verify(root !== null)
    }

    // The module is also importable by name from the compiled-in tree.
    function test_moduleImportsByName() {
        const root = createTemporaryQmlObject("import Main\nMain {}", testCase)
        verify(root !== null)
    }
}
