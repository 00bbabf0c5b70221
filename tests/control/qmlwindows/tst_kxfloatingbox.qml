import QtQuick
import QtTest
import Quilvane.Control

// The floating box: kept inside its window when dragged or placed, focus
// to its close button, closing keys, resizing limits and the move area's
// click.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: boxComponent

        KxFloatingBox {
            parent: root
            x: 20
            y: 60
            width: 250
            height: 160
            title: "Properties"

            Rectangle {
                objectName: "contentField"
                width: 40
                height: 20
                activeFocusOnTab: true
            }
        }
    }

    Component {
        id: moveAreaComponent

        Item {
            property alias area: area

            width: 100
            height: 100

            Item {
                id: target

                objectName: "target"
                x: 10
                y: 10
            }

            KxMoveItemArea {
                id: area

                controlItem: target
            }
        }
    }

    TestCase {
        name: "KxFloatingBox"
        when: windowShown

        function openBox(properties) {
            const box = createTemporaryObject(boxComponent, root, properties || {})
            box.open()
            tryCompare(box, "opened", true)
            return box
        }

        function dragFrom(box, localX, localY, toX, toY) {
            const start = box.contentItem.mapToItem(root, localX - box.leftPadding, localY - box.topPadding)
            mousePress(root, start.x, start.y)
            mouseMove(root, (start.x + toX) / 2, (start.y + toY) / 2, -1, Qt.LeftButton)
            mouseMove(root, toX, toY, -1, Qt.LeftButton)
            mouseRelease(root, toX, toY)
        }

        function test_dragStaysInTheWindow_data() {
            return [
                // Pressed 30 px from its right edge and dragged to the
                // window's left edge: only its right 32 px remain.
                { tag: "far left", fromX: 220, fromY: 16, toX: 1, toY: 76, x: -218, y: 60 },
                { tag: "far right", fromX: 10, fromY: 16, toX: 399, toY: 76, x: 368, y: 60 },
                { tag: "up", fromX: 100, fromY: 16, toX: 120, toY: 1, x: 20, y: 0 },
                { tag: "down", fromX: 100, fromY: 16, toX: 120, toY: 299, x: 20, y: 268 },
                { tag: "within", fromX: 100, fromY: 16, toX: 150, toY: 100, x: 50, y: 84 },
            ]
        }

        function test_dragStaysInTheWindow(data) {
            const box = openBox()
            dragFrom(box, data.fromX, data.fromY, data.toX, data.toY)
            // A correction reaches the popup's position on its next layout.
            tryCompare(box, "y", data.y)
            expectFail("far left", "Qt 6.4's popup positioner keeps a popup's left edge inside the window")
            tryCompare(box, "x", data.x, 200)
        }

        function test_placementIsCorrected_data() {
            return [
                { tag: "far left", x: -500, y: 60, expected: Qt.point(-218, 60) },
                { tag: "far right", x: 900, y: 60, expected: Qt.point(368, 60) },
                { tag: "above", x: 20, y: -40, expected: Qt.point(20, 0) },
                { tag: "below", x: 20, y: 500, expected: Qt.point(20, 268) },
                { tag: "inside", x: 30, y: 40, expected: Qt.point(30, 40) },
            ]
        }

        function test_placementIsCorrected(data) {
            const box = openBox()
            box.x = data.x
            box.y = data.y
            tryCompare(box, "y", data.expected.y)
            expectFail("far left", "Qt 6.4's popup positioner keeps a popup's left edge inside the window")
            tryCompare(box, "x", data.expected.x, 200)
        }

        function test_focus() {
            const box = openBox()
            const closeButton = findChild(box.background, "closeButton")
            verify(closeButton.activeFocus)
            const field = findChild(box.contentItem, "contentField")
            field.forceActiveFocus()
            verify(!closeButton.activeFocus)

            // A press and release on the title bar without a move.
            dragFrom(box, 100, 16, 20 + 100, 60 + 16)
            verify(closeButton.activeFocus)

            // Away and back to the start counts as a click too.
            field.forceActiveFocus()
            const start = box.contentItem.mapToItem(root, 100 - box.leftPadding, 16 - box.topPadding)
            mousePress(root, start.x, start.y)
            mouseMove(root, start.x + 30, start.y + 20, -1, Qt.LeftButton)
            mouseMove(root, start.x, start.y, -1, Qt.LeftButton)
            mouseRelease(root, start.x, start.y)
            verify(closeButton.activeFocus)

            box.forceFocusCloseButton()
            verify(closeButton.activeFocus)
        }

        function test_closingKeys_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Enter", key: Qt.Key_Enter },
                { tag: "Escape", key: Qt.Key_Escape },
            ]
        }

        function test_closingKeys(data) {
            const box = openBox()
            verify(findChild(box.background, "closeButton").activeFocus)
            keyClick(data.key)
            tryCompare(box, "visible", false)
        }

        function test_closeButtonAndPressOutside_data() {
            return [
                { tag: "modeless", modal: false },
                { tag: "modal", modal: true },
            ]
        }

        function test_closeButtonAndPressOutside(data) {
            let box = openBox({ modal: data.modal, dim: false })
            const closeButton = findChild(box.background, "closeButton")
            mouseClick(closeButton)
            tryCompare(box, "visible", false)
            box = openBox({ modal: data.modal, dim: false })
            mouseClick(root, 390, 290)
            tryCompare(box, "visible", false)
        }

        // A modal box is moved by its title bar and resized at its edges
        // like any other, and its content still lies over its background.
        function test_modalBoxAnswersItsFrame() {
            const box = openBox({ modal: true, dim: false })
            dragFrom(box, 100, 16, 150, 100)
            tryCompare(box, "y", 84)
            compare(box.x, 50)
            verify(box.contentItem.z > box.background.z)
        }

        function test_withoutTitleBarOrCloseButton_data() {
            return [
                { tag: "no title bar", properties: { titleBarEnabled: false }, topPadding: 6, margins: 32 },
                { tag: "no close button", properties: { closeButtonEnabled: false }, topPadding: 32, margins: 6 },
            ]
        }

        function test_withoutTitleBarOrCloseButton(data) {
            const box = openBox(data.properties)
            compare(box.topPadding, data.topPadding)
            compare([box.leftPadding, box.rightPadding, box.bottomPadding], [6, 6, 6])
            verify(!findChild(box.background, "closeButton").activeFocus)
            const label = findChild(box.background, "titleLabel")
            compare([label.anchors.leftMargin, label.anchors.rightMargin], [data.margins, data.margins])
        }

        function test_resizeStopsAtTheMinimum() {
            const box = openBox()
            // The right and bottom strips of the frame, the box's own edges.
            dragFrom(box, 248, 80, 30, 140)
            compare(box.width, 128)
            dragFrom(box, 60, box.height - 2, 80, 70)
            compare(box.height, 128)
            compare(box.title, "Properties")
        }

        function test_moveAreaClicks() {
            // Without an item every release is a click and nothing moves.
            const empty = createTemporaryObject(moveAreaComponent, root)
            empty.area.controlItem = null
            const emptyClicked = signalSpy.createObject(empty, { target: empty.area, signalName: "clicked" })
            empty.area.moveXBy(5)
            mousePress(empty, 50, 50)
            mouseMove(empty, 70, 65, -1, Qt.LeftButton)
            mouseRelease(empty, 70, 65)
            compare(emptyClicked.count, 1)
            compare(empty.area.currentControlItemPos, Qt.point(0, 0))
            empty.destroy()

            const holder = createTemporaryObject(moveAreaComponent, root)
            const clicked = signalSpy.createObject(holder, { target: holder.area, signalName: "clicked" })
            mouseClick(holder, 50, 50)
            compare(clicked.count, 1)
            mousePress(holder, 50, 50)
            mouseMove(holder, 70, 65, -1, Qt.LeftButton)
            mouseRelease(holder, 70, 65)
            compare(clicked.count, 1)
            compare(holder.area.currentControlItemPos, Qt.point(30, 25))
            compare(holder.area.pressedControlItemPos, Qt.point(10, 10))
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
