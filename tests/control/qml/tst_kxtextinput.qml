import QtQuick
import QtTest
import Quilvane.Control

// The bare text input: the border that fades to the focus colour, hover,
// and the label-sized text.
Item {
    id: root

    width: 200
    height: 100

    TestCase {
        id: testCase

        name: "KxTextInput"
        when: windowShown

        Component {
            id: inputComponent

            KxTextInput {
                width: 80
                height: 24
                text: "12"
            }
        }

        function test_borderFollowsFocus_data() {
            return [
                { tag: "gray", focusColour: "gray" },
                { tag: "transparent", focusColour: "transparent" },
            ]
        }

        function test_borderFollowsFocus(data) {
            const input = createTemporaryObject(inputComponent, root, { focusedBorderColor: data.focusColour })
            compare(input.borderColor, Qt.color("transparent"))
            input.forceActiveFocus()
            compare(input.state, "focused")
            tryCompare(input, "borderColor", Qt.color(data.focusColour))
            input.focus = false
            tryCompare(input, "borderColor", Qt.color("transparent"))
        }

        function test_clicksReachTheInput() {
            const input = createTemporaryObject(inputComponent, root)
            mouseMove(input, 5, 5)
            verify(input.hovered)
            mouseClick(input, input.width - 4, input.height / 2)
            verify(input.activeFocus)
            compare(input.cursorPosition, 2)
            keyClick(Qt.Key_3)
            compare(input.text, "123")
            mouseMove(root, 150, 90)
            verify(!input.hovered)
        }

        function test_textTakesTheLabelSize() {
            const input = createTemporaryObject(inputComponent, root)
            const label = Qt.createQmlObject("import QtQuick.Controls.Basic; Label {}", root)
            compare(input.font.pixelSize, label.font.pixelSize)
            compare(input.color, input.palette.text)
            label.destroy()
        }
    }
}
