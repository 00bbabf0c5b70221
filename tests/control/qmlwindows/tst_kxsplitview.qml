import QtQuick
import QtTest
import Quilvane.Control

// The split view's thin handle with its split cursor, and the moving
// handle that takes over an item's edge on its first hover.
Item {
    id: root

    width: 400
    height: 400

    Component {
        id: splitComponent

        KxSplitView {
            width: 300
            height: 200

            Rectangle { implicitWidth: 100; implicitHeight: 100; color: "red" }
            Rectangle { implicitWidth: 100; implicitHeight: 100; color: "blue" }
        }
    }

    Component {
        id: bottomHandleScene

        Item {
            property alias field: field
            property alias handle: handle

            anchors.fill: parent

            Item {
                id: label

                y: 20
                width: 200
                height: 20
            }

            Rectangle {
                id: field

                x: 50
                width: 200
                height: 60
                anchors.top: label.bottom
            }

            KxMovingHorizontalHandle {
                id: handle

                controlItem: field
            }
        }
    }

    Component {
        id: topHandleScene

        Item {
            property alias field: field
            property alias handle: handle

            anchors.fill: parent

            Rectangle {
                id: field

                x: 50
                y: 200
                width: 200
                height: 60
            }

            KxMovingHorizontalHandle {
                id: handle

                place: placeTop
                controlItem: field
            }
        }
    }

    Component {
        id: loneHandle

        KxMovingHorizontalHandle {
            x: 10
            y: 10
            width: 100
        }
    }

    TestCase {
        name: "KxSplitView"
        when: windowShown

        function cleanup() {
            mouseMove(root, 399, 399)
            overrideCursor.clear()
        }

        function hover(item) {
            const centre = item.mapToItem(root, item.width / 2, item.height / 2)
            mouseMove(root, centre.x, centre.y)
            return centre
        }

        function test_handle_data() {
            return [
                { tag: "horizontal", orientation: Qt.Horizontal, size: Qt.size(6, 200), shape: Qt.SplitHCursor },
                { tag: "vertical", orientation: Qt.Vertical, size: Qt.size(300, 6), shape: Qt.SplitVCursor },
            ]
        }

        function test_handle(data) {
            const view = createTemporaryObject(splitComponent, root, { orientation: data.orientation })
            const handle = findChild(view, "splitHandle")
            verify(handle)
            compare(Qt.size(handle.width, handle.height), data.size)
            compare(handle.children[0].color, view.palette.frame)
            mouseMove(root, 1, 1)
            hover(handle)
            tryVerify(() => overrideCursor.shape() === data.shape)
            mouseMove(root, 399, 399)
            tryCompare(handle, "hovered", false)
            compare(overrideCursor.shape(), -1)
        }

        function test_destroyedWhileHovered() {
            const view = createTemporaryObject(splitComponent, root)
            mouseMove(root, 1, 1)
            hover(findChild(view, "splitHandle"))
            tryVerify(() => overrideCursor.shape() === Qt.SplitHCursor)
            view.destroy()
            tryVerify(() => overrideCursor.shape() === -1)
        }

        function test_bottomHandle() {
            const scene = createTemporaryObject(bottomHandleScene, root)
            const handle = scene.handle
            const field = scene.field
            compare(handle.height, 3)
            compare(handle.y, 40 + 60 + 1)
            compare([handle.x, handle.width], [50, 200])
            // Before its first hover it follows the item.
            field.height = 70
            compare(handle.y, 40 + 70 + 1)
            verify(!handle.isAttached)

            const grip = hover(handle)
            tryCompare(handle, "isAttached", true)
            compare(handle.initialY, 111)
            mousePress(root, grip.x, grip.y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(root, grip.x, grip.y + step * 10, -1, Qt.LeftButton)
            mouseRelease(root, grip.x, grip.y + 40)
            compare(handle.y, 151)
            compare(field.height, 110)

            // Never above its starting place.
            const again = hover(handle)
            mousePress(root, again.x, again.y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(root, again.x, again.y - step * 25, -1, Qt.LeftButton)
            mouseRelease(root, again.x, again.y - 100)
            compare(handle.y, 111)
            compare(field.height, 70)
        }

        function test_topHandle() {
            const scene = createTemporaryObject(topHandleScene, root)
            const handle = scene.handle
            const field = scene.field
            compare(handle.y, 200 - 1 - 3)
            const grip = hover(handle)
            tryCompare(handle, "isAttached", true)
            compare(handle.initialContentHeight, 60)
            mousePress(root, grip.x, grip.y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(root, grip.x, grip.y - step * 10, -1, Qt.LeftButton)
            mouseRelease(root, grip.x, grip.y - 40)
            compare(handle.y, 156)
            compare(field.height, 100)
            compare(field.y + field.height, 260)
        }

        function test_withoutControlItem() {
            const handle = createTemporaryObject(loneHandle, root)
            hover(handle)
            wait(20)
            verify(!handle.isAttached)
        }
    }
}
