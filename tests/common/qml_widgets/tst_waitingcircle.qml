import QtQuick
import QtQuick.Controls.Material
import QtTest
import WoptCommon

Item {
    id: root

    width: 200
    height: 200

    TestCase {
        name: "WaitingCircle"
        when: windowShown

        property var made: []

        // Shown pictures are freed before the window closes: Qt 6.4's
        // software scene graph would leak their textures otherwise.
        function make(component) {
            const object = component.createObject(root)
            verify(object !== null)
            made.push(object)
            return object
        }

        function cleanup() {
            for (const object of made)
                object.destroy()
            made = []
            wait(0)
            root.Window.window.releaseResources()
            root.Window.window.update() // a frame even when nothing was shown
            waitForRendering(root)
        }

        Component {
            id: circleComponent
            WaitingCircle {}
        }

        function test_turnsStopsAndComesBack() {
            const indicator = make(circleComponent)
            const circle = findChild(indicator, "circle")
            verify(circle !== null)
            compare(indicator.width, 32)
            compare(circle.sourceSize, Qt.size(32, 32))
            verify(indicator.visible)
            const start = circle.rotation
            tryVerify(() => circle.rotation !== start, 5000, "it turns")

            // Off: it stays for the fade, then hides and stops turning.
            indicator.running = false
            verify(indicator.visible)
            tryCompare(indicator, "visible", false, 5000)
            compare(indicator.opacity, 0)
            const stopped = circle.rotation
            waitForRendering(root)
            compare(circle.rotation, stopped)

            // On: it shows at once, fading in, and turns again.
            indicator.running = true
            tryCompare(indicator, "visible", true)
            verify(indicator.opacity < 1)
            tryCompare(indicator, "opacity", 1, 5000)
            const resumed = circle.rotation
            tryVerify(() => circle.rotation !== resumed, 5000, "it turns again")
        }

        function test_pictureFollowsTheMaterialTheme_data() {
            return [
                { tag: "light", theme: Material.Light, picture: "qrc:/images/waiting_circle2_black.svg" },
                { tag: "dark", theme: Material.Dark, picture: "qrc:/images/waiting_circle2_white.svg" },
            ]
        }

        function test_pictureFollowsTheMaterialTheme(data) {
            const indicator = make(circleComponent)
            indicator.Material.theme = data.theme
            const circle = findChild(indicator, "circle")
            compare(String(circle.source), data.picture)
            tryCompare(circle, "status", Image.Ready)
        }
    }
}
