import QtQuick
import QtTest
import Quilvane.Control

// The busy indicator: the ellipse it draws, the three steps of its cycle,
// the bounds of its arc, pausing, and its text lines.
Item {
    id: root

    width: 300
    height: 300

    TestCase {
        id: testCase

        name: "KxSpinner"
        when: windowShown

        Component {
            id: spinnerComponent

            KxSpinner {}
        }

        function test_ellipse_data() {
            return [
                // The stroke's outer edge lies 0.1 inside a 32 by 32 item.
                { tag: "default size", width: 32, height: 32, radiusX: 14.4, radiusY: 14.4 },
                { tag: "200 by 100", width: 200, height: 100, radiusX: 90, radiusY: 45 },
            ]
        }

        function test_ellipse(data) {
            const spinner = createTemporaryObject(spinnerComponent, root)
            if (data.width !== 32) {
                spinner.width = data.width
                spinner.height = data.height
            }
            compare(Qt.size(spinner.implicitWidth, spinner.implicitHeight), Qt.size(32, 32))
            compare(spinner.strokeWidth, 3)
            const arc = findChild(spinner, "arc")
            const track = findChild(spinner, "track").pathElements[0]
            for (const ellipse of [arc, track]) {
                fuzzyCompare(ellipse.radiusX, data.radiusX, 1e-9)
                fuzzyCompare(ellipse.radiusY, data.radiusY, 1e-9)
                compare(Qt.point(ellipse.centerX, ellipse.centerY), Qt.point(data.width / 2, data.height / 2))
            }
            compare([track.startAngle, track.sweepAngle], [0, 360])
            compare(findChild(spinner, "track").strokeColor, KxColor.setAlpha(spinner.palette.accent, 0.3))
        }

        function test_stepDurations_data() {
            return [
                { tag: "1500 ms", duration: 1500, steps: [375, 750, 375] },
                { tag: "3000 ms", duration: 3000, steps: [750, 1500, 750] },
            ]
        }

        function test_stepDurations(data) {
            const spinner = createTemporaryObject(spinnerComponent, root, { duration: data.duration })
            compare([findChild(spinner, "stretch").duration, findChild(spinner, "contract").duration,
                     findChild(spinner, "turn").duration], data.steps)
        }

        function test_arcStaysBetweenItsShortestAndLongest() {
            const spinner = createTemporaryObject(spinnerComponent, root, { shortArcAngle: 30 })
            const arc = findChild(spinner, "arc")
            // However coarsely a loaded machine samples it, the arc never
            // leaves its bounds, and it does stretch beyond 200 degrees.
            let shortest = 360
            let longest = 0
            tryVerify(() => {
                shortest = Math.min(shortest, arc.sweepAngle)
                longest = Math.max(longest, arc.sweepAngle)
                return longest > 200
            }, 10000)
            const end = Date.now() + 1600
            while (Date.now() < end) {
                wait(5)
                shortest = Math.min(shortest, arc.sweepAngle)
                longest = Math.max(longest, arc.sweepAngle)
            }
            verify(shortest >= 30 - 1e-9, shortest)
            verify(longest <= 300 + 1e-9, longest)
        }

        // No jump between the steps: each begins where the one before ended,
        // the head's angles taken modulo a turn (540 and 180, 360 and 0 are
        // the same places), and the sweep runs from the shortest arc to 300
        // degrees and back, where the turn keeps it.
        function test_stepsJoin() {
            const spinner = createTemporaryObject(spinnerComponent, root, { shortArcAngle: 30 })
            const head = ["stretch", "contract", "turn"].map(name => findChild(spinner, name))
            for (let i = 0; i < head.length; ++i) {
                const next = head[(i + 1) % head.length]
                compare(head[i].to % 360, next.from % 360, head[i].objectName + " to " + next.objectName)
            }
            const stretch = findChild(spinner, "stretchSweep")
            const contract = findChild(spinner, "contractSweep")
            compare([stretch.from, stretch.to], [30, 300])
            compare([contract.from, contract.to], [300, 30])
        }

        function test_pauseHoldsTheArcAndStartDoesNotResume() {
            const spinner = createTemporaryObject(spinnerComponent, root)
            const arc = findChild(spinner, "arc")
            wait(100)
            spinner.pause()
            const held = [arc.startAngle, arc.sweepAngle]
            wait(100)
            compare([arc.startAngle, arc.sweepAngle], held)
            spinner.start()
            wait(100)
            compare([arc.startAngle, arc.sweepAngle], held)
        }

        function test_textLines() {
            const spinner = createTemporaryObject(spinnerComponent, root, {
                width: 200, height: 100,
                topText: "A top line long enough to wrap inside the spinner's top label",
                centerText: "Importing...", bottomText: "Bottom"
            })
            compare([spinner.topTextPadding, spinner.centerTextPadding, spinner.bottomTextPadding], [8, 8, 8])
            compare(spinner.topTextLeftPadding, 8)
            compare(spinner.centerTextWrapMode, Text.NoWrap)
            compare(spinner.topTextWrapMode, Text.WrapAtWordBoundaryOrAnywhere)
            compare(spinner.centerTextHorizontalAlignment, Text.AlignHCenter)
            compare(spinner.centerTextColor, spinner.palette.text)
            spinner.strokeWidth = 5
            compare(spinner.bottomTextPadding, 10)
        }
    }
}
