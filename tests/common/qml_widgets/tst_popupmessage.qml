import QtQuick
import QtTest
import WoptCommon

Item {
    id: root

    width: 400
    height: 300

    TestCase {
        name: "PopupMessage"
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
            id: popupComponent
            PopupMessage {
                x: 20
                y: 20
                text: "Holidays imported"
            }
        }

        function makePopup() {
            const popup = make(popupComponent)
            verify(popup !== null)
            return popup
        }

        function closeTimerOf(popup) {
            const timer = findChild(popup, "closeTimer")
            verify(timer !== null, "the popup's timer")
            return timer
        }

        function test_setType_data() {
            return [
                { tag: "number 1", before: 0, type: 1, after: 1 },
                { tag: "caution", before: 0, type: "caution", after: 1 },
                { tag: "warning", before: 0, type: "warning", after: 1 },
                { tag: "number 0", before: 1, type: 0, after: 0 },
                { tag: "info", before: 1, type: "info", after: 0 },
                { tag: "text of a number", before: 0, type: "1", after: 0 },
                { tag: "other text keeps caution", before: 1, type: "error", after: 1 },
                { tag: "other number keeps info", before: 0, type: 2, after: 0 },
                { tag: "undefined", before: 1, type: undefined, after: 1 },
            ]
        }

        function test_setType(data) {
            const popup = makePopup()
            popup.imageIndex = data.before
            popup.setType(data.type)
            compare(popup.imageIndex, data.after)
            compare(popup.images[popup.imageIndex],
                    data.after === 0 ? "qrc:/images/info.svg" : "qrc:/images/caution2.svg")
        }

        function test_closesItselfAfterItsTime() {
            const popup = makePopup()
            const timer = closeTimerOf(popup)
            compare(timer.interval, 10000)
            compare(timer.repeat, false)
            timer.interval = 300 // shortened: the rule, not the wait, is under test
            popup.open()
            tryCompare(popup, "opened", true)
            verify(timer.running)
            tryCompare(popup, "visible", false, 5000)
            verify(!timer.running)
        }

        function test_clickClosesEarlyAndReopeningStartsAfresh() {
            const popup = makePopup()
            const timer = closeTimerOf(popup)
            popup.open()
            tryCompare(popup, "opened", true)
            verify(timer.running)
            mouseClick(popup.contentItem, popup.contentItem.width / 2, popup.contentItem.height / 2)
            tryCompare(popup, "visible", false)
            verify(!timer.running)

            timer.interval = 300
            popup.open()
            tryCompare(popup, "opened", true)
            verify(timer.running)
            tryCompare(popup, "visible", false, 5000)
        }

        function test_fadesInAndOut() {
            const popup = makePopup()
            popup.open()
            verify(popup.opacity < 1)
            tryCompare(popup, "opacity", 1)
            popup.close()
            verify(popup.visible)
            tryCompare(popup, "visible", false)
        }
    }
}
