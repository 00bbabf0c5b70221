import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quilvane.Control

// The radio button: its growing dot, exclusivity among siblings and in a
// button group, the ring's colour, the halo and the indicator's placement.
Item {
    id: root

    width: 300
    height: 300

    TestCase {
        id: testCase

        name: "KxRadioButton"
        when: windowShown

        Component {
            id: siblingsComponent

            Column {
                property alias light: light
                property alias dark: dark
                property alias system: system

                x: 20
                y: 20

                KxRadioButton { id: light; text: "Light"; checked: true }
                KxRadioButton { id: dark; text: "Dark" }
                KxRadioButton { id: system; text: "System" }
            }
        }

        Component {
            id: groupComponent

            Row {
                property alias fromFile: fromFile
                property alias fromWeb: fromWeb

                ButtonGroup { id: importFrom }

                Column {
                    KxRadioButton { id: fromFile; text: "from File"; ButtonGroup.group: importFrom }
                }
                Column {
                    KxRadioButton { id: fromWeb; text: "from Internet"; checked: true; ButtonGroup.group: importFrom }
                }
            }
        }

        Component {
            id: scopesComponent

            Row {
                property alias subject: subject
                property alias other: other

                x: 20
                y: 20

                FocusScope {
                    width: 140
                    height: 30

                    KxRadioButton { id: subject; text: "Scoped" }
                }
                FocusScope {
                    width: 40
                    height: 30

                    Rectangle { id: other; width: 40; height: 20; activeFocusOnTab: true }
                }
            }
        }

        Component {
            id: radioComponent

            KxRadioButton {
                x: 20
                y: 20
                text: "Radio"
            }
        }

        function near(actual, expected) {
            const e = Qt.color(expected)
            return Math.abs(actual.r - e.r) < 0.01 && Math.abs(actual.g - e.g) < 0.01
                    && Math.abs(actual.b - e.b) < 0.01 && Math.abs(actual.a - e.a) < 0.01
        }

        function dotSize(button) {
            const dot = findChild(button, "dot")
            return Qt.size(dot.width, dot.height)
        }

        function test_dotGrowsAndTheClearedOneShrinks() {
            const buttons = createTemporaryObject(siblingsComponent, root)
            tryCompare(findChild(buttons.light, "dot"), "width", 12)
            compare(dotSize(buttons.light), Qt.size(12, 12))
            compare(dotSize(buttons.dark), Qt.size(0, 0))

            mouseClick(buttons.dark)
            verify(buttons.dark.checked)
            verify(!buttons.light.checked)
            // Both change size from where they were, not at once.
            compare(dotSize(buttons.dark), Qt.size(0, 0))
            compare(dotSize(buttons.light), Qt.size(12, 12))
            tryCompare(findChild(buttons.dark, "dot"), "width", 12)
            tryCompare(findChild(buttons.light, "dot"), "width", 0)
            compare(dotSize(buttons.dark), Qt.size(12, 12))

            // The dot stays a centred circle.
            const dot = findChild(buttons.dark, "dot")
            compare(Qt.point(dot.x, dot.y), Qt.point(4, 4))
            compare(dot.radius, 6)
            compare(dot.color, buttons.dark.palette.accent)
        }

        function test_buttonGroupAcrossParents() {
            const group = createTemporaryObject(groupComponent, root)
            mouseClick(group.fromFile)
            verify(group.fromFile.checked)
            verify(!group.fromWeb.checked)
        }

        function test_ringFollowsTheTextColour_data() {
            return [
                { tag: "palette text", textColor: undefined },
                { tag: "user's colour", textColor: "#c08040" },
            ]
        }

        function test_ringFollowsTheTextColour(data) {
            const button = createTemporaryObject(radioComponent, root)
            if (data.textColor)
                button.textColor = data.textColor
            const colour = Qt.color(data.textColor ?? button.palette.text)
            const ring = findChild(button, "ring")
            compare(button.contentItem.color, colour)
            verify(near(ring.border.color, Qt.rgba(colour.r, colour.g, colour.b, 0.6)), ring.border.color)
        }

        function test_halo() {
            const button = createTemporaryObject(radioComponent, root)
            const halo = findChild(button, "halo")
            const ring = findChild(button, "ring")
            mouseMove(button, 10, 13)
            compare(halo.state, "hovered")
            mousePress(button, 10, 13)
            compare(halo.state, "down")
            tryVerify(() => near(ring.border.color, button.palette.accent))
            tryVerify(() => near(halo.color, button.palette.symbolPressed))
            mouseRelease(button, 10, 13)
            compare(halo.state, "hovered")
            tryVerify(() => near(halo.color, button.palette.symbolHovered))

            // Focused but left by the pointer: no halo.
            verify(button.activeFocus)
            mouseMove(root, 280, 280)
            tryCompare(halo, "state", "")
        }

        function test_tabFocusShowsTheHalo() {
            const buttons = createTemporaryObject(siblingsComponent, root)
            buttons.light.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(buttons.dark.activeFocus)
            compare(findChild(buttons.dark, "halo").state, "hovered")
        }

        // The halo marks the focus within the control's own scope: it stays
        // while another scope holds the active focus, and goes with the
        // scope's focus.
        function test_haloFollowsTheFocusOfItsScope() {
            const scopes = createTemporaryObject(scopesComponent, root)
            const halo = findChild(scopes.subject, "halo")
            scopes.subject.forceActiveFocus()
            compare(halo.state, "hovered")
            scopes.other.forceActiveFocus()
            verify(!scopes.subject.activeFocus)
            verify(scopes.subject.focus)
            compare(halo.state, "hovered")
            scopes.subject.focus = false
            compare(halo.state, "")
        }

        function test_disabledButton() {
            const button = createTemporaryObject(radioComponent, root, { enabled: false })
            compare(button.opacity, 0.3)
            mouseMove(button, 10, 13)
            compare(findChild(button, "halo").state, "")
        }

        function test_indicatorIsNotRoundedToWholePixels() {
            const button = createTemporaryObject(radioComponent, root, { height: 27 })
            const halo = findChild(button, "halo")
            compare(button.implicitHeight, 26)
            compare(halo.y, 0.5)
            compare(halo.x, button.leftPadding)
            compare(halo.radius, 13)
        }
    }
}
