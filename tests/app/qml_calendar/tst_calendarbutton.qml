import QtQuick
import QtTest
import Main

// The framed calendar button and the two today buttons: size, the states
// and their fills, clicks, the toggle and radio forms, auto-repeat, the
// icon's theme word and a press whose grab is taken away.
Item {
    id: root

    width: 400
    height: 300

    KxCalendarBase {
        id: controlRoot

        anchors.fill: parent

        Component {
            id: buttonComponent

            KxCalendarButton {
                property int clicks: 0
                property int repeats: 0

                anchors.verticalCenter: undefined
                x: 20
                y: 20
                onClicked: clicks += 1
                onRepeated: repeats += 1
            }
        }

        Row {
            id: radios

            x: 20
            y: 60
            height: 24

            Repeater {
                id: radioButtons

                model: 3

                KxCalendarButton {
                    text: "R" + index
                    type: KxCalendarButton.Radio
                }
            }
        }

        // A list that takes the grab over once the pointer drags: the
        // month grids' headers scroll with their list like this.
        Flickable {
            id: flickable

            x: 200
            y: 20
            width: 150
            height: 270
            contentWidth: 150
            contentHeight: 900

            KxCalendarButton {
                id: flickedButton

                property int clicks: 0

                anchors.verticalCenter: undefined
                x: 10
                y: 100
                height: 60
                text: "Held"
                repeat: true
                onClicked: clicks += 1
            }
            KxCalendarMoveButton {
                id: flickedArrow

                x: 80
                y: 100
                height: 60
                type: "right"
                targetView: steppedList
            }
        }

        ListView {
            id: steppedList

            x: 20
            y: 250
            width: 100
            height: 20
            model: 5
            delegate: Item {
                width: 100
                height: 20
            }
        }

        KxCalendarTodayButton {
            id: todayButton

            property int moves: 0

            function moveToToday() {
                moves += 1
            }

            x: 20
            y: 120
        }

        KxCalendarTodayButton2 {
            id: todayButton2

            property int moves: 0

            function moveToToday() {
                moves += 1
            }

            x: 20
            y: 170
            height: 24
        }
    }

    Text {
        id: paddedLabel

        leftPadding: 6
        rightPadding: 6
        topPadding: 3
        bottomPadding: 3
        font.pixelSize: 13
        visible: false
    }

    TestCase {
        id: testCase

        name: "CalendarButton"
        when: windowShown

        function init() {
            controlRoot.darkTheme = false
        }

        function hoveredFill() {
            return Qt.rgba(controlRoot.borderColor.r, controlRoot.borderColor.g, controlRoot.borderColor.b, 0.5)
        }

        function test_size() {
            const empty = createTemporaryObject(buttonComponent, controlRoot)
            compare([empty.width, empty.height], [22, 22])
            const labelled = createTemporaryObject(buttonComponent, controlRoot, { text: "Today" })
            paddedLabel.text = "Today"
            compare([labelled.width, labelled.height], [paddedLabel.implicitWidth, paddedLabel.implicitHeight])
            verify(Qt.colorEqual(labelled.border.color, controlRoot.borderColor))
            compare(labelled.radius, 3)
        }

        // The fill follows the pointer; a release outside clicks nothing.
        function test_statesAndClicks() {
            const button = createTemporaryObject(buttonComponent, controlRoot, { text: "Go" })
            mouseMove(button, 5, 5)
            compare(button.state, "hovered")
            tryVerify(() => Qt.colorEqual(button.color, testCase.hoveredFill()))
            mousePress(button, 5, 5)
            compare(button.state, "pressed")
            tryVerify(() => Qt.colorEqual(button.color, controlRoot.borderColor))
            mouseMove(button, button.width + 30, 5, -1, Qt.LeftButton)
            mouseRelease(button, button.width + 30, 5)
            compare(button.state, "normal")
            compare(button.clicks, 0)
            tryVerify(() => Qt.colorEqual(button.color, "transparent"))

            mouseMove(button, 5, 5)
            mouseClick(button, 5, 5)
            compare(button.clicks, 1)
            compare(button.state, "hovered")

            mouseDoubleClickSequence(button, 5, 5)
            compare(button.clicks, 2, "a double click is one click")
            mouseMove(controlRoot, 390, 290)
            compare(button.state, "normal")
        }

        function test_disabled() {
            const button = createTemporaryObject(buttonComponent, controlRoot,
                                                 { text: "Off", iconSource: "qrc:/images/default_schedule.svg" })
            const icon = findChild(button, "icon")
            const label = findChild(button, "label")
            compare(icon.opacity, 1)
            button.enabled = false
            compare(icon.opacity, 0.5)
            compare([label.color.r, label.color.g, label.color.b], [0, 0, 0])
            fuzzyCompare(label.color.a, 0.5, 0.01)
            mouseClick(button, 5, 5)
            compare(button.clicks, 0)
        }

        // The first "#" of the icon's address becomes the theme's colour word.
        function test_iconThemeWord() {
            // No such pictures: the address is what counts here.
            ignoreWarning(new RegExp("Cannot open: qrc:/images/absent_black.svg#x"))
            ignoreWarning(new RegExp("Cannot open: qrc:/images/absent_white.svg#x"))
            const button = createTemporaryObject(buttonComponent, controlRoot,
                                                 { iconSource: "qrc:/images/absent_#.svg#x" })
            const icon = findChild(button, "icon")
            compare(String(icon.source), "qrc:/images/absent_black.svg#x")
            controlRoot.darkTheme = true
            compare(String(icon.source), "qrc:/images/absent_white.svg#x")
            compare([icon.width, icon.height], [14, 14])
            compare([icon.sourceSize.width, icon.sourceSize.height], [32, 32])
        }

        function test_toggleAndRadio() {
            const toggle = createTemporaryObject(buttonComponent, controlRoot,
                                                 { text: "T", type: KxCalendarButton.Toggle })
            mouseMove(toggle, 5, 5)
            mouseClick(toggle, 5, 5)
            verify(toggle.checked)
            mouseMove(controlRoot, 390, 290)
            compare(toggle.state, "pressed", "a checked toggle keeps the pressed fill")
            mouseMove(toggle, 5, 5)
            mouseClick(toggle, 5, 5)
            verify(!toggle.checked)
            compare(toggle.clicks, 2)

            const buttons = [radioButtons.itemAt(0), radioButtons.itemAt(1), radioButtons.itemAt(2)]
            for (const index of [1, 2, 2]) {
                // Real pointers pass over a button before they press it.
                mouseMove(buttons[index], 5, 5)
                mouseClick(buttons[index], 5, 5)
            }
            compare(buttons.map(button => button.checked), [false, false, true])
            mouseMove(controlRoot, 390, 290)
            compare(buttons.map(button => button.state), ["normal", "normal", "pressed"])
        }

        // Repeats come while the button is held and stop at the release.
        function test_repeat() {
            const button = createTemporaryObject(buttonComponent, controlRoot,
                                                 { text: "+", repeat: true, repeatStartingInterval: 50,
                                                   repeatInterval: 20 })
            mousePress(button, 5, 5)
            tryVerify(() => button.repeats >= 3)
            mouseRelease(button, 5, 5)
            const repeats = button.repeats
            wait(100)
            compare(button.repeats, repeats)
        }

        function test_toolTipAboveTheButton() {
            const button = createTemporaryObject(buttonComponent, controlRoot,
                                                 { text: "Tip", toolTipText: "Explained", y: 150 })
            // Made the first time it is asked to show.
            compare(findChild(button, "toolTip"), null)
            button.toolTipVisible = true
            const toolTip = findChild(button, "toolTip")
            verify(toolTip)
            compare(toolTip.text, "Explained")
            tryVerify(() => toolTip.opened, 3000)
            compare(toolTip.y, -toolTip.height - 10)
            button.toolTipVisible = false
        }

        // A list that starts to flick takes the press away without a
        // release, and the button travels on under the pointer: the pressed
        // fill and the repeats must end all the same.
        function test_cancelledPressClears_data() {
            return [
                { tag: "calendar button", button: flickedButton },
                { tag: "text arrow", button: flickedArrow }
            ]
        }

        function test_cancelledPressClears(data) {
            flickable.contentY = 0
            const button = data.button
            const start = button.mapToItem(flickable, button.width / 2, button.height / 2)
            mouseMove(flickable, start.x, start.y)
            mousePress(flickable, start.x, start.y)
            compare(button.state, "pressed")
            for (let step = 1; step <= 12; ++step)
                mouseMove(flickable, start.x, start.y - step * 2, -1, Qt.LeftButton)
            tryVerify(() => flickable.dragging)
            const under = button.mapFromItem(flickable, start.x, start.y - 24)
            verify(button.contains(under), "the pointer is still over the button")
            compare(button.state, "normal")
            const repeats = flickedButton.repeats
            mouseRelease(flickable, start.x, start.y - 24)
            wait(400)
            compare(flickedButton.repeats, repeats)
            compare(flickedButton.clicks, 0)
            compare(steppedList.currentIndex, 0)
        }

        function test_todayButtons() {
            compare(todayButton.text, kxcmgr.toTodayString)
            compare(todayButton2.text, kxcmgr.toTodayString)
            compare(todayButton.toolTipText, "Show Today in View")
            compare(todayButton2.toolTipText, "Jump to Today ")
            verify(todayButton2.frameEnabled)
            compare(todayButton2.topPadding, 3)
            compare(todayButton2.leftPadding, 6)
            mouseClick(todayButton)
            mouseClick(todayButton2)
            compare([todayButton.moves, todayButton2.moves], [1, 1])

            mouseMove(todayButton, 5, 5)
            verify(todayButton.toolTipVisible)
            mouseMove(controlRoot, 390, 290)
            verify(!todayButton.toolTipVisible)
        }
    }
}
