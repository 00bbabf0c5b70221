import QtQuick
import QtTest

// Documents of Main load by their resource URL in an engine prepared like
// the program's.
Item {
    id: host

    width: 400
    height: 300

    TestCase {
        id: testCase
        name: "MainDocument"
        when: windowShown

        // A made document goes before the test ends, and a frame is drawn
        // after its scene graph resources have been released: the software
        // scene graph frees the pictures' textures only then.
        function dispose(root) {
            root.destroy()
            wait(0)
            host.Window.window.releaseResources()
            host.Window.window.update()
            waitForRendering(host)
        }

        function test_rootDocumentLoads() {
            const component = Qt.createComponent("qrc:/qt/qml/Main/qml/Main.qml")
            verify(component.status === Component.Ready, component.errorString())
            const root = component.createObject(host)
            verify(root !== null)
            waitForRendering(host)
            testCase.dispose(root)
        }

        // The module is also importable by name from the compiled-in tree.
        function test_moduleImportsByName() {
            const root = Qt.createQmlObject("import Main\nMain {}", host)
            verify(root !== null)
            waitForRendering(host)
            testCase.dispose(root)
        }
    }
}
