import QtQuick
import QtTest
import Quilvane.Control

// The tick's construction and animation, and the check box's fill, tick
// colour and halo.
Item {
    id: root

    width: 300
    height: 300

    TestCase {
        id: testCase

        name: "KxCheckBox"
        when: windowShown

        Component {
            id: markComponent

            KxCheckMark {}
        }

        Component {
            id: boxComponent

            KxCheckBox {
                x: 20
                y: 20
                text: "Check"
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

                    KxCheckBox { id: subject; text: "Scoped" }
                }
                FocusScope {
                    width: 40
                    height: 30

                    Rectangle { id: other; width: 40; height: 20; activeFocusOnTab: true }
                }
            }
        }

        Component {
            id: twoBoxesComponent

            Column {
                property alias first: first
                property alias second: second

                x: 20
                y: 20

                KxCheckBox { id: first; text: "First" }
                KxCheckBox { id: second; text: "Second" }
            }
        }

        function cleanup() {
            applicationPalette.restore()
        }

        function near(actual, expected) {
            const e = Qt.color(expected)
            return Math.abs(actual.r - e.r) < 0.01 && Math.abs(actual.g - e.g) < 0.01
                    && Math.abs(actual.b - e.b) < 0.01 && Math.abs(actual.a - e.a) < 0.01
        }

        function test_tickGeometry_data() {
            return [
                {
                    tag: "24 by 24, stroke 3", size: 24, stroke: 3, box: 16,
                    a: [0, 9.6], b: [6.4, 16], c: [16, 4.5592], offset: -2.2796
                },
                {
                    tag: "18 by 18, stroke 2 (check box)", size: 18, stroke: 2, box: 10.6667,
                    a: [0, 6.4], b: [4.2667, 10.6667], c: [10.6667, 3.0394], offset: -1.5197
                },
                { tag: "20 by 20, stroke 2 (menu item)", size: 20, stroke: 2, box: 12.6667 },
            ]
        }

        function test_tickGeometry(data) {
            const mark = createTemporaryObject(markComponent, root,
                                               { width: data.size, height: data.size, strokeWidth: data.stroke,
                                                 forwardDuration: 0 })
            const shapeRoot = findChild(mark, "shapeRoot")
            const base = findChild(mark, "shapeBase")
            const shortLine = findChild(mark, "shortLine")
            const longLine = findChild(mark, "longLine")
            fuzzyCompare(shapeRoot.width, data.box, 1e-4)
            fuzzyCompare(shapeRoot.height, data.box, 1e-4)
            if (!data.a)
                return

            // Unchecked, both strokes have no length: at A and at B.
            fuzzyCompare(base.startX, data.a[0], 1e-4)
            fuzzyCompare(base.startY, data.a[1], 1e-4)
            fuzzyCompare(shortLine.x, data.a[0], 1e-4)
            fuzzyCompare(shortLine.y, data.a[1], 1e-4)
            fuzzyCompare(longLine.x, data.b[0], 1e-4)
            fuzzyCompare(longLine.y, data.b[1], 1e-4)

            // Checked, the short stroke reaches B and the long one C.
            mark.checked = true
            tryCompare(base, "longLineProgress", 1)
            fuzzyCompare(shortLine.x, data.b[0], 1e-4)
            fuzzyCompare(shortLine.y, data.b[1], 1e-4)
            fuzzyCompare(longLine.x, data.c[0], 1e-4)
            fuzzyCompare(longLine.y, data.c[1], 1e-4)

            // The box is centred and moved up by half of C's height.
            fuzzyCompare(shapeRoot.anchors.verticalCenterOffset, data.offset, 1e-4)
            fuzzyCompare(shapeRoot.x, (data.size - data.box) / 2, 1e-4)
            fuzzyCompare(shapeRoot.y, (data.size - data.box) / 2 + data.offset, 1e-4)
        }

        // Records which stroke moves while the other is not at its end.
        function recordStrokes(base) {
            const record = { longBeforeShortEnded: false, shortBeforeLongEnded: false }
            base.longLineProgressChanged.connect(() => {
                if (base.longLineProgress > 0 && base.shortLineProgress < 1)
                    record.longBeforeShortEnded = true
            })
            base.shortLineProgressChanged.connect(() => {
                if (base.shortLineProgress < 1 && base.longLineProgress > 0)
                    record.shortBeforeLongEnded = true
            })
            return record
        }

        function test_tickDrawsShortStrokeFirstAndRetractsLongStrokeFirst() {
            const mark = createTemporaryObject(markComponent, root)
            const base = findChild(mark, "shapeBase")
            const record = recordStrokes(base)

            mark.checked = true
            tryCompare(base, "longLineProgress", 1)
            compare(base.shortLineProgress, 1)
            verify(!record.longBeforeShortEnded)

            mark.checked = false
            tryCompare(base, "shortLineProgress", 0)
            compare(base.longLineProgress, 0)
            verify(!record.shortBeforeLongEnded)
        }

        function test_tickTurnsBackFromWhereItIs() {
            const mark = createTemporaryObject(markComponent, root, { forwardDuration: 400, reverseDuration: 400 })
            const base = findChild(mark, "shapeBase")
            mark.checked = true
            tryVerify(() => base.shortLineProgress > 0.2)
            mark.checked = false
            const reached = base.shortLineProgress
            let highest = reached
            base.shortLineProgressChanged.connect(() => { highest = Math.max(highest, base.shortLineProgress) })
            tryCompare(base, "shortLineProgress", 0, 2000)
            verify(highest <= reached, highest + " > " + reached)
            compare(base.longLineProgress, 0)
        }

        function test_fillAndTick_data() {
            return [
                { tag: "light", text: "black", tick: Qt.rgba(0, 0, 0, 1) },
                { tag: "dark", text: "white", tick: Qt.rgba(1, 1, 1, 1) },
            ]
        }

        function test_fillAndTick(data) {
            applicationPalette.setColors({ "text": data.text, "highlight": "#3080f0" })
            const box = createTemporaryObject(boxComponent, root)
            const fill = findChild(box, "fill")
            const tick = findChild(box, "tick")
            compare(Qt.size(tick.width, tick.height), Qt.size(18, 18))
            compare(tick.strokeWidth, 2)
            verify(near(tick.color, data.tick))
            verify(near(fill.color, "transparent"))

            // Checking fills the box at once while the tick draws.
            box.checked = true
            verify(near(fill.color, "#3080f0"))
            verify(tick.checked)

            // Clearing fades the fill out.
            box.checked = false
            verify(!near(fill.color, "transparent"))
            tryVerify(() => near(fill.color, "transparent"), 1000)
        }

        function test_halo() {
            const box = createTemporaryObject(boxComponent, root)
            const halo = findChild(box, "halo")
            const boxFrame = findChild(box, "box")
            compare(halo.state, "")
            verify(near(boxFrame.border.color, box.palette.symbol))

            mouseMove(box, 10, 13)
            compare(halo.state, "hovered")
            tryVerify(() => near(halo.color, box.palette.symbolHovered))

            mousePress(box, 10, 13)
            compare(halo.state, "down")
            tryVerify(() => near(halo.color, box.palette.symbolPressed))
            tryVerify(() => near(boxFrame.border.color, box.palette.accent))

            mouseRelease(box, 10, 13)
            compare(halo.state, "hovered")
            verify(box.checked)
            tryVerify(() => near(boxFrame.border.color, box.palette.symbol))

            // The pointer leaving drops the halo although the box keeps the
            // focus the click gave it; the next focus change brings it back.
            verify(box.activeFocus)
            mouseMove(root, 280, 280)
            tryCompare(halo, "state", "")
            wait(20)
            compare(halo.state, "")
            root.forceActiveFocus()
            box.forceActiveFocus()
            compare(halo.state, "hovered")
        }

        function test_tabFocusShowsTheHalo() {
            const boxes = createTemporaryObject(twoBoxesComponent, root)
            boxes.first.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(boxes.second.activeFocus)
            compare(findChild(boxes.second, "halo").state, "hovered")
            compare(findChild(boxes.first, "halo").state, "")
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

        function test_disabledBox() {
            const box = createTemporaryObject(boxComponent, root, { enabled: false })
            const halo = findChild(box, "halo")
            compare(box.opacity, 0.3)
            mouseMove(box, 10, 13)
            mousePress(box, 10, 13)
            compare(halo.state, "")
            mouseRelease(box, 10, 13)
            verify(!box.checked)
        }

        function test_indicatorSitsOnWholePixels() {
            const box = createTemporaryObject(boxComponent, root, { height: 31 })
            const halo = findChild(box, "halo")
            compare(box.implicitHeight, 26)
            compare(halo.y, 2)
            compare(halo.x, box.leftPadding)
        }
    }
}
