import QtQuick
import QtTest
import Quilvane.Control

// The split button's shape in each direction, and its clicks that leave
// the keyboard focus alone.
Item {
    id: root

    width: 300
    height: 200

    TestCase {
        name: "KxSplitButton"
        when: windowShown

        Component {
            id: buttonComponent

            KxSplitButton {
                property int clicks: 0

                x: 50
                y: 50
                onClicked: clicks += 1
            }
        }

        Component {
            id: inputComponent

            TextInput {
                width: 100
                height: 20
                text: "typing"
            }
        }

        function geometry(item) {
            return [item.x, item.y, item.width, item.height]
        }

        function test_defaultPointsRight() {
            const button = createTemporaryObject(buttonComponent, root)
            compare(button.direction, button.toRight)
            verify(button.isHorizontal)
            compare(geometry(button).slice(2), [12, 24])
            compare(geometry(findChild(button, "separator")), [0, 5, 1, 14])
            compare(findChild(button, "separator").color, Qt.color("white"))
            compare(findChild(button, "separator").opacity, 0.5)
            const arrow = findChild(button, "arrowIcon")
            compare(arrow.direction, 135)
            compare(arrow.opacity, 0.5)
            compare(arrow.verticalOffset, 0)
            compare(button.focusPolicy, Qt.NoFocus)
        }

        function test_direction_data() {
            return [
                { tag: "right", direction: 135, size: [12, 24], box: [8, 12], arrow: [9, 12],
                  line: [0, 5, 1, 14], offset: 0 },
                { tag: "left", direction: 315, size: [12, 24], box: [8, 12], arrow: [9, 12],
                  line: [11, 5, 1, 14], offset: 1 },
                { tag: "down", direction: 225, size: [24, 12], box: [12, 8], arrow: [12, 9],
                  line: [5, 0, 14, 1], offset: 0 },
                { tag: "up", direction: 45, size: [24, 12], box: [12, 8], arrow: [12, 9],
                  line: [5, 11, 14, 1], offset: 0 },
                // Any other angle counts as vertical, the line along the top.
                { tag: "other angle", direction: 90, size: [24, 12], box: [12, 8], arrow: [12, 9],
                  line: [5, 0, 14, 1], offset: 0 },
            ]
        }

        // Set after creation: every part follows the direction at once.
        function test_direction(data) {
            const button = createTemporaryObject(buttonComponent, root)
            button.direction = data.direction
            compare(geometry(button).slice(2), data.size)
            compare([button.iconWidth, button.iconHeight], data.box)
            const arrow = findChild(button, "arrowIcon")
            compare([arrow.width, arrow.height], data.arrow)
            compare(arrow.direction, data.direction)
            compare(button.arrowIconVerticalOffset, data.offset)
            compare(arrow.verticalOffset, data.offset)
            compare(geometry(findChild(button, "separator")), data.line)
        }

        function test_offsetsReachTheChevron() {
            const button = createTemporaryObject(buttonComponent, root,
                                                 { arrowIconHoizontalOffset: 2, arrowIconVerticalOffset: -1 })
            const arrow = findChild(button, "arrowIcon")
            compare(arrow.horizontalOffset, 2)
            compare(arrow.verticalOffset, -1)
        }

        function test_clickKeepsTheFocus() {
            const input = createTemporaryObject(inputComponent, root)
            input.forceActiveFocus()
            const button = createTemporaryObject(buttonComponent, root)
            mouseClick(button)
            compare(button.clicks, 1)
            verify(input.activeFocus)
            verify(!button.activeFocus)
        }
    }
}
