import QtQuick
import QtTest
import Quilvane.Control

// The hover-to-scroll buttons at the edges of the combo box's list.
Item {
    id: root

    width: 200
    height: 300

    TestCase {
        id: testCase

        name: "KxScrollButton"
        when: windowShown

        Component {
            id: listComponent

            Item {
                id: holder

                property alias list: list
                property alias upper: upper
                property alias lower: lower
                property int rows: 20

                width: 100
                height: 100

                ListView {
                    id: list

                    anchors.fill: parent
                    model: holder.rows
                    delegate: Rectangle {
                        required property int index

                        width: 100
                        height: 32
                    }
                }

                KxScrollButton {
                    id: upper

                    palette: KxPalette {}
                    view: list
                    type: "top"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                }

                KxScrollButton {
                    id: lower

                    palette: KxPalette {}
                    view: list
                    type: "bottom"
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                }
            }
        }

        Component {
            id: darkPalette

            KxPalette {
                text: "white"
            }
        }

        Component {
            id: lightPalette

            KxPalette {
                text: "black"
            }
        }

        // Images go before the window closes: Qt 6.4's software renderer
        // would otherwise keep their textures.
        function releaseImages(item) {
            item.destroy()
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        function makeList(rows) {
            // The pointer rests away from where the buttons will appear.
            mouseMove(root, 190, 290)
            const holder = listComponent.createObject(root, { rows: rows })
            verify(holder)
            waitForRendering(holder)
            return holder
        }

        function test_restingOnTheLowerButtonScrollsToTheEnd() {
            const holder = makeList(20)
            const list = holder.list
            tryCompare(holder.lower, "opacity", 1)
            compare(holder.upper.opacity, 0)
            verify(!holder.upper.mouseArea.enabled)

            let positions = []
            list.contentYChanged.connect(() => positions.push(list.contentY))
            const start = Date.now()
            mouseMove(holder.lower, 10, 5)
            verify(holder.lower.hovered)
            // The upper button fades in with the first step.
            tryCompare(holder.upper, "opacity", 1)
            tryCompare(list, "contentY", list.contentHeight - list.height, 10000)
            // Step after step of 32 px, 150 ms each.
            for (let y = 32; y < 540; y += 32)
                verify(positions.indexOf(y) >= 0, "passes " + y)
            verify(Date.now() - start >= 16 * 150)
            tryCompare(holder.lower, "opacity", 0)
            verify(!holder.lower.mouseArea.enabled)
            releaseImages(holder)
        }

        function test_leavingStopsAfterTheRunningStep() {
            const holder = makeList(20)
            const list = holder.list
            tryCompare(holder.lower, "opacity", 1)
            mouseMove(holder.lower, 10, 5)
            mouseMove(root, 190, 290)
            verify(!holder.lower.hovered)
            // Re-entering during the step starts no second animation.
            mouseMove(holder.lower, 10, 5)
            mouseMove(root, 190, 290)
            tryCompare(list, "contentY", 32)
            wait(400)
            compare(list.contentY, 32)
            releaseImages(holder)
        }

        function test_stepsStopAtTheEnds_data() {
            return [
                { tag: "upper", button: "upper", from: 10, to: 0 },
                { tag: "lower", button: "lower", from: 530, to: 540 },
            ]
        }

        function test_stepsStopAtTheEnds(data) {
            const holder = makeList(20)
            const list = holder.list
            list.contentY = data.from
            holder[data.button].scroll()
            holder[data.button].scroll()   // ignored while the step runs
            tryCompare(list, "contentY", data.to)
            wait(250)
            compare(list.contentY, data.to)
            releaseImages(holder)
        }

        function test_contentThatFitsShowsNoButton() {
            const holder = makeList(2)
            wait(150)
            compare(holder.upper.opacity, 0)
            compare(holder.lower.opacity, 0)
            verify(!holder.upper.canScroll && !holder.lower.canScroll)
            releaseImages(holder)
        }

        function test_icons_data() {
            return [
                { tag: "top, light theme", type: "top", palette: lightPalette, source: "qrc:/KxHoliday/images/toupper_black.svg" },
                { tag: "Top, dark theme", type: "Top", palette: darkPalette, source: "qrc:/KxHoliday/images/toupper_white.svg" },
                { tag: "TOP", type: "TOP", palette: lightPalette, source: "qrc:/KxHoliday/images/toupper_black.svg" },
                { tag: "bottom, dark theme", type: "bottom", palette: darkPalette, source: "qrc:/KxHoliday/images/tolower_white.svg" },
                { tag: "anything else", type: "side", palette: lightPalette, source: "qrc:/KxHoliday/images/tolower_black.svg" },
            ]
        }

        function test_icons(data) {
            const holder = makeList(20)
            const button = holder.upper
            button.palette = data.palette.createObject(button)
            button.type = data.type
            compare(button.iconSource, data.source)
            const icon = findChild(button, "icon")
            tryCompare(icon, "status", Image.Ready)
            compare(icon.sourceSize, Qt.size(16, 8))
            releaseImages(holder)
        }
    }
}
