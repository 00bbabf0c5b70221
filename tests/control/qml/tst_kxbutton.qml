import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quilvane.Control

// The push button and the tool button: states and their looks, Return,
// async(), the tool tip, the icon, sizes and the tool buttons' radio groups.
Item {
    id: root

    width: 400
    height: 300

    TestCase {
        id: testCase

        name: "KxButton"
        when: windowShown

        Component {
            id: buttonComponent

            KxButton {
                property int clicks: 0
                property int presses: 0
                property int releases: 0

                x: 20
                y: 20
                text: "Button"
                onClicked: clicks += 1
                onPressed: presses += 1
                onReleased: releases += 1
            }
        }

        Component {
            id: keyParentComponent

            Item {
                property alias button: button
                property var keysSeen: []

                width: 200
                height: 100
                Keys.onPressed: (event) => keysSeen.push(event.key)

                KxButton {
                    id: button

                    property int clicks: 0
                    property int presses: 0

                    text: "Button"
                    onClicked: clicks += 1
                    onPressed: presses += 1
                }
            }
        }

        Component {
            id: toolRowComponent

            Row {
                property alias first: first
                property alias second: second
                property alias third: third
                property alias plain: plain

                KxToolButton { id: first; text: "1"; radioType: true }
                KxToolButton { id: second; text: "2"; radioType: true }
                KxToolButton { id: third; text: "3"; radioType: true }
                KxToolButton { id: plain; text: "4"; checkable: true }
            }
        }

        Component {
            id: splitGroupComponent

            Column {
                property alias leftButton: left
                property alias rightButton: right
                property alias outside: outside

                Row {
                    id: group

                    KxToolButton { id: left; text: "L"; radioType: true; checked: true }
                    KxToolButton { id: right; text: "R"; radioType: true }
                }
                Row {
                    KxToolButton { id: outside; text: "O"; radioType: true; groupItem: group }
                }
            }
        }

        Component {
            id: toolButtonComponent

            KxToolButton {
                x: 20
                y: 20
                icon.source: "qrc:/Quilvane/Control/images/cross.svg"
            }
        }

        Component {
            id: exButtonComponent

            ExButton {}
        }

        function cleanup() {
            applicationPalette.restore()
        }

        function near(actual, expected) {
            const e = Qt.color(expected)
            return Math.abs(actual.r - e.r) < 0.01 && Math.abs(actual.g - e.g) < 0.01
                    && Math.abs(actual.b - e.b) < 0.01 && Math.abs(actual.a - e.a) < 0.01
        }

        // Images go before the window closes: Qt 6.4's software renderer would
        // otherwise keep their textures.
        function releaseImages(item) {
            item.destroy()
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        function test_pressAndRelease() {
            const button = createTemporaryObject(buttonComponent, root)
            const shadow = findChild(button, "shadow")
            compare(shadow.opacity, 1)
            verify(shadow.visible)

            mouseMove(button, 10, 10)
            compare(button.state, "hover")
            tryVerify(() => near(button.effectColor, button.palette.hovered))

            mousePress(button, 10, 10)
            compare(button.state, "pressed")
            compare(button.presses, 1)
            tryCompare(shadow, "opacity", 0)
            tryVerify(() => near(button.effectColor, button.palette.pressed))

            mouseRelease(button, 10, 10)
            compare(button.clicks, 1)
            compare(button.releases, 1)
            compare(button.state, "hover")
            tryCompare(shadow, "opacity", 1)

            // The pointer leaving drops the hover look once the event is
            // done; the click has given the button the focus.
            mouseMove(root, 300, 250)
            tryCompare(button, "state", "")
            verify(button.activeFocus)
            tryVerify(() => near(button.effectColor, button.palette.focused))
        }

        function test_disabledButton() {
            const button = createTemporaryObject(buttonComponent, root, { enabled: false })
            compare(button.opacity, 0.3)
            verify(!findChild(button, "shadow").visible)
            mouseMove(button, 10, 10)
            mouseClick(button, 10, 10)
            compare(button.state, "")
            compare(button.clicks, 0)
        }

        function test_focusOverlay() {
            const button = createTemporaryObject(buttonComponent, root)
            verify(near(button.effectColor, "transparent"))
            button.forceActiveFocus()
            verify(near(button.effectColor, button.palette.focused))
        }

        function test_returnKey_data() {
            return [
                { tag: "Return clicks", key: Qt.Key_Return, enabled: true, clicks: 1, toParent: false },
                { tag: "Return consumed when switched off", key: Qt.Key_Return, enabled: false, clicks: 0, toParent: false },
                { tag: "keypad Enter passes on", key: Qt.Key_Enter, enabled: true, clicks: 0, toParent: true },
            ]
        }

        function test_returnKey(data) {
            const holder = createTemporaryObject(keyParentComponent, root)
            const button = holder.button
            button.clickOnReturnKeyPressed = data.enabled
            button.forceActiveFocus()
            keyClick(data.key)
            compare(button.clicks, data.clicks)
            compare(button.presses, data.clicks)
            compare(holder.keysSeen.indexOf(data.key) >= 0, data.toParent)
            compare(button.pressed, false)
        }

        function test_returnTogglesACheckableButton() {
            const button = createTemporaryObject(buttonComponent, root, { checkable: true })
            button.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(button.checked, true)
            keyClick(Qt.Key_Return)
            compare(button.checked, false)
            compare(button.clicks, 2)
        }

        function test_asyncRunsTheLastFunctorOnceAfterTheFirstCallsInterval() {
            // Wide intervals keep the timing checks clear of a loaded machine.
            const button = createTemporaryObject(buttonComponent, root, { asyncInterval: 400 })
            const ran = []
            let ranAt = 0
            const firstCall = Date.now()
            button.async(() => ran.push("first"))
            wait(200)
            const secondCall = Date.now()
            button.async(() => { ran.push("second"); ranAt = Date.now() })
            compare(ran.length, 0)
            tryVerify(() => ran.length > 0, 2000)
            wait(100)
            compare(ran, ["second"])
            // Timers may fire a little early, never half an interval.
            verify(ranAt - firstCall >= 380, ranAt - firstCall)
            // The second call did not start the interval again.
            verify(ranAt - secondCall < 400, ranAt - secondCall)
        }

        function test_asyncOfADestroyedButtonRunsNothing() {
            const button = createTemporaryObject(buttonComponent, root)
            let ran = false
            button.async(() => { ran = true })
            button.destroy()
            wait(250)
            verify(!ran)
        }

        function test_faceColour_data() {
            return [
                { tag: "light, framed", text: "black", flat: false, face: "#e0e0e0", border: 1 },
                { tag: "light, flat", text: "black", flat: true, face: "#e0e0e0", border: 0 },
                { tag: "dark, framed", text: "white", flat: false, face: Qt.rgba(0.3, 0.3, 0.3, 1), border: 1 },
                { tag: "dark, flat", text: "white", flat: true, face: "#e0e0e0", border: 0 },
            ]
        }

        function test_faceColour(data) {
            applicationPalette.setColors({ "text": data.text, "buttonText": data.text, "button": "#e0e0e0" })
            const button = createTemporaryObject(buttonComponent, root, { flat: data.flat })
            const face = findChild(button, "face")
            verify(near(face.color, data.face), face.color)
            compare(face.border.width, data.border)
            verify(near(face.border.color, button.palette.frame))

            // A checked tool button shows the pressed colour as its face.
            button.pressedColorOverNormal = true
            tryVerify(() => near(face.color, button.palette.pressed))
        }

        function test_textOnlyButtonIsTwiceItsPaddingsWiderThanItsText() {
            const button = createTemporaryObject(buttonComponent, root, { text: "Wider text" })
            const metrics = Qt.createQmlObject("import QtQuick; TextMetrics {}", button)
            metrics.font = button.font
            metrics.text = button.text
            fuzzyCompare(button.implicitWidth, metrics.advanceWidth + 64, 0.01)
            compare(button.implicitHeight, 32)
            compare(button.topPadding, 0)
            verify(findChild(button, "label").visible)
            verify(!findChild(button, "iconCell").visible)
        }

        function test_iconIsDrawnInTheTextColour() {
            applicationPalette.setColors({ "text": "#102030" })
            const button = createTemporaryObject(buttonComponent, root)
            button.icon.source = "qrc:/Quilvane/Control/images/folder.svg"
            const image = findChild(button, "iconImage")
            tryCompare(image, "status", Image.Ready)
            compare(String(image.source),
                    "image://kximageprovider/qrc:/Quilvane/Control/images/folder.svg?type=monochrome&color=%23102030")
            compare(image.sourceSize, Qt.size(20, 20))
            verify(findChild(button, "iconCell").visible)

            // A change of theme reloads the icon in the new colour.
            applicationPalette.setColors({ "text": "#f0e0d0" })
            compare(String(image.source),
                    "image://kximageprovider/qrc:/Quilvane/Control/images/folder.svg?type=monochrome&color=%23f0e0d0")
            tryCompare(image, "status", Image.Ready)

            // Icon only: no label, and the paddings take its place.
            button.display = AbstractButton.IconOnly
            verify(!findChild(button, "label").visible)
            compare(button.topPadding, 6)
            compare(button.bottomPadding, 6)
            releaseImages(button)
        }

        function test_textlessToolButtonIsSquare() {
            const button = createTemporaryObject(toolButtonComponent, root)
            const iconCell = findChild(button, "iconCell")
            tryVerify(() => iconCell.visible)
            compare(button.implicitWidth, 32)
            compare(button.width, 32)
            compare(button.height, 32)
            compare(Qt.size(iconCell.width, iconCell.height), Qt.size(16, 16))
            // Placed once the layout has been polished.
            tryVerify(() => {
                const centre = iconCell.mapToItem(button, iconCell.width / 2, iconCell.height / 2)
                return centre.x === 16 && centre.y === 16
            })
            verify(!findChild(button, "shadow").visible)

            // With a text it sizes to its content and pads by 6.
            button.text = "Tool"
            compare(button.leftPadding, 6)
            compare(button.topPadding, 6)
            compare(button.implicitWidth, button.contentRootImplicitWidth + 12)
            releaseImages(button)
        }

        function test_toolTip() {
            const button = createTemporaryObject(buttonComponent, root,
                                                 { toolTipText: "Tip", toolTipDelay: 10 })
            const toolTip = findChild(button, "toolTip")
            compare(toolTip.timeout, 5000)
            verify(!toolTip.visible)
            mouseMove(button, 10, 10)
            tryCompare(toolTip, "visible", true)
            tryCompare(toolTip, "opened", true)
            mousePress(button, 10, 10)
            compare(toolTip.opened, false)
            tryCompare(toolTip, "visible", false)
            mouseRelease(button, 10, 10)

            // Disabled, or without a text, it never shows.
            mouseMove(root, 300, 250)
            button.toolTipEnabled = false
            mouseMove(button, 12, 12)
            wait(50)
            verify(!toolTip.visible)
        }

        function test_radioGroupOfToolButtons() {
            const row = createTemporaryObject(toolRowComponent, root)
            verify(row.first.checkable)
            mouseClick(row.second)
            verify(row.second.checked)
            mouseClick(row.first)
            verify(row.first.checked)
            verify(!row.second.checked)
            verify(!row.third.checked)

            // A click cannot uncheck a radio-type button.
            mouseClick(row.first)
            verify(row.first.checked)
            verify(row.first.pressedColorOverNormal)

            // Any tool button that becomes checked unchecks the radio-type ones.
            row.plain.checked = true
            verify(!row.first.checked)
            verify(!row.first.lastChecked)
            verify(!row.first.pressedColorOverNormal)
            verify(row.plain.checked)

            // uncheck() runs no group logic.
            mouseClick(row.third)
            row.third.uncheck()
            verify(!row.third.checked)
            verify(row.plain.checked)
        }

        function test_groupItemGathersButtonsOfAnotherParent() {
            const holder = createTemporaryObject(splitGroupComponent, root)
            // Created checked, the button is settled: a click leaves it checked.
            verify(holder.leftButton.lastChecked)
            mouseClick(holder.leftButton)
            verify(holder.leftButton.checked)

            mouseClick(holder.outside)
            verify(holder.outside.checked)
            verify(!holder.leftButton.checked)
            verify(!holder.rightButton.checked)
        }

        function test_exButtonCountsItsClicks() {
            const button = createTemporaryObject(exButtonComponent, root)
            compare(button.text, "Extra Control")
            mouseClick(button)
            mouseClick(button)
            compare(button.counter, 2)
            compare(ExObject.text, "New Text 2")
        }
    }
}
