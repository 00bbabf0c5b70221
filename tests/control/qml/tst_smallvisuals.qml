import QtQuick
import QtQuick.Layouts
import QtTest
import Quilvane.Control

// The chevron's geometry, the label, the separator, the pane, the tool tip
// and the message area.
Item {
    id: root

    width: 300
    height: 300

    TestCase {
        id: testCase

        name: "SmallVisuals"
        when: windowShown

        Component {
            id: arrowComponent

            KxArrowIcon {}
        }

        // The offsets are bound from outside, as a button's icon does.
        Component {
            id: boundArrowComponent

            Item {
                property real shift: 3
                property alias arrow: boundArrow

                KxArrowIcon {
                    id: boundArrow

                    verticalOffset: parent.shift
                    horizontalOffset: -parent.shift
                }
            }
        }

        Component {
            id: separatorHolderComponent

            Item {
                property alias separator: separator

                width: 200

                KxSepalator {
                    id: separator

                    leftPadding: 8
                    rightPadding: 8
                }
            }
        }

        Component {
            id: messageColumnComponent

            ColumnLayout {
                property alias area: area
                property alias below: below

                width: 200
                spacing: 0

                KxMessageArea {
                    id: area

                    Layout.fillWidth: true
                    text: "Message"
                }
                Rectangle {
                    id: below

                    implicitWidth: 10
                    implicitHeight: 10
                }
            }
        }

        Component {
            id: labelComponent

            KxLabel {
                text: "Label"
            }
        }

        Component {
            id: toolTipComponent

            KxToolTip {
                text: "A tool tip text that is a good deal longer than the window it is shown in"
            }
        }

        Component {
            id: heldToolTipComponent

            Item {
                property alias toolTip: heldToolTip

                KxToolTip {
                    id: heldToolTip

                    delay: 100
                    text: "held"
                }
            }
        }

        Component {
            id: afterDelayComponent

            Timer {
                property bool fired: false

                onTriggered: fired = true
            }
        }

        Component {
            id: paneComponent

            KxPane {}
        }

        function cleanup() {
            applicationPalette.restore()
        }

        function test_chevronGeometry_data() {
            return [
                { tag: "16 by 16", width: 16, height: 16, lineWidth: 1, arm: 11, cornerX: 4.8, cornerY: 4.8 },
                // The thicker stroke moves the corner by half its width,
                // rounded down; the arms stay.
                { tag: "16 by 16, stroke 3", width: 16, height: 16, lineWidth: 3, arm: 11, cornerX: 5.8, cornerY: 5.8 },
                { tag: "9 by 12", width: 9, height: 12, lineWidth: 1, arm: 7, cornerX: 2.7, cornerY: 3.6 },
            ]
        }

        function test_chevronGeometry(data) {
            const arrow = createTemporaryObject(arrowComponent, root,
                                                { width: data.width, height: data.height, lineWidth: data.lineWidth })
            compare(arrow.lineLength, data.arm)
            const chevron = findChild(arrow, "chevron")
            const corner = chevron.pathElements[0]
            const end = chevron.pathElements[1]
            fuzzyCompare(corner.x, data.cornerX, 1e-9)
            fuzzyCompare(corner.y, data.cornerY, 1e-9)
            fuzzyCompare(chevron.startX, data.cornerX + data.arm, 1e-9)
            fuzzyCompare(chevron.startY, data.cornerY, 1e-9)
            fuzzyCompare(end.x, data.cornerX, 1e-9)
            fuzzyCompare(end.y, data.cornerY + data.arm, 1e-9)
            compare(chevron.strokeWidth, data.lineWidth)
        }

        function test_chevronTurnsAboutItsCentre() {
            const arrow = createTemporaryObject(arrowComponent, root, { verticalOffset: 2, horizontalOffset: -1 })
            const shape = findChild(arrow, "shape")
            compare([arrow.toUpper, arrow.toRight, arrow.toLower, arrow.toLeft], [45, 135, 225, 315])
            compare(shape.rotation, 45)
            arrow.direction = arrow.toLeft
            compare(shape.rotation, 315)
            compare(Qt.point(shape.x, shape.y), Qt.point(-1, 2))
            compare(Qt.size(shape.width, shape.height), Qt.size(16, 16))
            compare(findChild(arrow, "chevron").strokeColor, arrow.palette.buttonText)
        }

        function test_boundOffsetsMoveTheDrawing() {
            const holder = createTemporaryObject(boundArrowComponent, root)
            const shape = findChild(holder.arrow, "shape")
            compare(Qt.point(shape.x, shape.y), Qt.point(-3, 3))
            holder.shift = 1
            compare(Qt.point(shape.x, shape.y), Qt.point(-1, 1))
        }

        function test_disabledLabelIsFaded() {
            applicationPalette.setColors({ "text": "#204060" })
            const label = createTemporaryObject(labelComponent, root)
            compare(label.opacity, 1)
            label.enabled = false
            compare(label.opacity, 0.3)
            compare(label.color, Qt.color("#204060"))
        }

        function test_separatorLine() {
            const holder = createTemporaryObject(separatorHolderComponent, root)
            const separator = holder.separator
            const line = findChild(separator, "line")
            compare(Qt.size(separator.width, separator.height), Qt.size(200, 9))
            compare(Qt.rect(line.x, line.y, line.width, line.height), Qt.rect(8, 0, 184, 1))
            compare(line.color, separator.palette.frame)
            separator.topPadding = 3
            compare(separator.height, 12)
            compare(line.y, 3)
        }

        function test_paneTakesTheFocusAndTheWindowColour() {
            applicationPalette.setColors({ "window": "#334455" })
            const pane = createTemporaryObject(paneComponent, root, { width: 100, height: 100 })
            compare(pane.focusPolicy, Qt.StrongFocus)
            compare(pane.background.color, Qt.color("#334455"))
            mouseClick(pane)
            verify(pane.activeFocus)
        }

        function test_toolTipStaysOnOneLineUnlessWrapped() {
            const toolTip = createTemporaryObject(toolTipComponent, root)
            compare(toolTip.delay, 1000)
            compare(toolTip.timeout, 5000)
            compare(toolTip.contentItem.font.pixelSize, 12)
            compare(toolTip.contentItem.color, toolTip.palette.buttonText)
            toolTip.width = 120
            compare(toolTip.contentItem.lineCount, 1)
            toolTip.wrapMode = Text.WordWrap
            verify(toolTip.contentItem.lineCount > 1)
        }

        // A tip asked to show whose item then leaves the window (a popup
        // closed under the pointer while the delay runs) gives up: it has
        // no window to open in, where Qt would warn.
        function test_toolTipGivesUpWithItsWindow() {
            const holder = createTemporaryObject(heldToolTipComponent, root)
            holder.toolTip.visible = true
            // Started after the tip's delay and longer: once it fires, the
            // tip's delay has run out.
            const afterDelay = createTemporaryObject(afterDelayComponent, root,
                                                     { interval: holder.toolTip.delay + 50 })
            afterDelay.start()
            holder.parent = null
            tryVerify(() => afterDelay.fired)
            verify(!holder.toolTip.opened)
        }

        function test_messageAreaOpensAndShuts() {
            const column = createTemporaryObject(messageColumnComponent, root)
            const area = column.area
            const message = findChild(area, "message")
            compare(area.implicitHeight, 0)
            compare(column.below.y, 0)

            area.shown = true
            // It grows from nothing rather than jumping open.
            compare(area.implicitHeight, 0)
            tryCompare(area, "implicitHeight", message.height)
            // The message sits at the bottom, fully in view.
            compare(message.y + message.height, area.height)

            // While shown the height follows the wrapped message.
            const oneLine = message.height
            area.text = "A message long enough to need more than one line in the area's width"
            verify(message.height > oneLine)
            tryCompare(area, "implicitHeight", message.height)

            area.shown = false
            tryCompare(area, "implicitHeight", 0)
        }

        function test_messageColours_data() {
            return [
                { tag: "warning, light", type: "warning", text: "black", colour: "red" },
                { tag: "Warning in capitals, light", type: "Warning", text: "black", colour: "red" },
                { tag: "warning, dark", type: "WARNING", text: "white", colour: Qt.rgba(1, 0.3, 0.3, 1) },
                { tag: "info, light", type: "info", text: "#102030", colour: "#102030" },
                { tag: "info, dark", type: "info", text: "#f0f0f0", colour: "#f0f0f0" },
            ]
        }

        function test_messageColours(data) {
            applicationPalette.setColors({ "text": data.text })
            const column = createTemporaryObject(messageColumnComponent, root)
            column.area.type = data.type
            compare(findChild(column.area, "message").color, Qt.color(data.colour))
        }
    }
}
