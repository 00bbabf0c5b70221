import QtQuick
import QtTest
import Main

// The time input: stepping with keys and buttons against its bounds, typing
// under the validators and the corrections, the undo and redo keys turned
// into signals, and where Tab takes the focus.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: boxComponent

        KxTimeBox {}
    }

    // A box between two inputs in the Tab order, for the focus tests.
    Column {
        id: chain

        y: 150

        TextInput {
            id: before

            objectName: "before"
            width: 60
            height: 20
            activeFocusOnTab: true
            text: "before"
        }

        KxTimeBox {
            id: chainedBox
        }

        TextInput {
            id: after

            objectName: "after"
            width: 60
            height: 20
            activeFocusOnTab: true
            text: "after"
        }
    }

    SignalSpy {
        id: undoSpy

        signalName: "undoKeyPressed"
    }

    SignalSpy {
        id: redoSpy

        signalName: "redoKeyPressed"
    }

    TestCase {
        id: testCase

        name: "KxTimeBox"
        when: windowShown

        function makeBox(properties) {
            const box = createTemporaryObject(boxComponent, root, properties)
            verify(box)
            return box
        }

        function shown(box) {
            return box.hourInputItem.text + ":" + box.minuteInputItem.text
        }

        function field(box, which) {
            return which === "hour" ? box.hourInputItem : box.minuteInputItem
        }

        function init() {
            chainedBox.nextFocusItem = undefined
            undoSpy.clear()
            redoSpy.clear()
        }

        function test_newBox() {
            const box = makeBox({})
            compare(shown(box), "0:00")
            compare(box.hour, 0)
            compare(box.minute, 0)
            verify(box.lastFocusedItem === null)
            compare(box.implicitHeight, 40)
            compare(box.hourInputItem.itemType, "TimeInput")
            compare(box.minuteInputItem.timeType, "minute")
        }

        // A value given at creation shows at once, as the checker window's
        // current time does.
        function test_timeGivenAtCreation() {
            const box = makeBox({ timeMinutes: 13 * 60 + 7 })
            compare(shown(box), "13:07")
            compare(box.hour, 13)
            compare(box.minute, 7)
        }

        function test_timeMinutesRewritesBothFields() {
            const box = makeBox({})
            const seen = []
            box.hourChanged.connect(() => seen.push("hour " + box.hour + " " + box.timeMinutesChanging))
            box.minuteChanged.connect(() => seen.push("minute " + box.minute + " " + box.timeMinutesChanging))
            box.timeMinutes = 615.5
            compare(shown(box), "10:15")
            compare(seen, ["hour 10 true", "minute 15 true"])
            verify(!box.timeMinutesChanging)
        }

        function test_textBounds() {
            const box = makeBox({ minTime: "10:00", maxTime: "20:30" })
            compare(box.minTimeMinutes, 600)
            compare(box.maxTimeMinutes, 1230)
            compare(box.getMaxHour(), 20)
            compare(box.getMinutesFromString("7"), 420)
        }

        // An upper bound below 0:00 (the entry editor's start box while it
        // holds a trigger at 0:00: one minute before its end box) crosses the
        // lower one. The hour and the minute settle at 0 instead of being
        // lifted to the one bound and cut back to the other without end.
        function test_upperBoundBelowMidnight_data() {
            return [
                { tag: "time", set: (box) => { box.timeMinutes = 12 * 60 + 15 } },
                { tag: "hour", set: (box) => { box.hour = 5 } },
                { tag: "minute", set: (box) => { box.minute = 30 } },
            ]
        }

        function test_upperBoundBelowMidnight(data) {
            const box = makeBox({ maxTimeMinutes: -1 })
            data.set(box)
            compare(box.hour, 0)
            compare(box.minute, 0)
            compare(shown(box), "0:00")
        }

        // Each step: a box at `at` minutes with the given bounds, the field
        // focused, then one step by `how`.
        function test_step_data() {
            return [
                { tag: "minute up at 23:59 reaches 24:00", at: 1439, field: "minute", how: "Up", expected: "24:00" },
                { tag: "minute up at 24:00 stays", at: 1440, field: "minute", how: "plus", expected: "24:00" },
                { tag: "hour up at 23:30 stops at 24:00", at: 1410, field: "hour", how: "upper", expected: "24:00" },
                { tag: "minute up carries into the hour", at: 599, field: "minute", how: "Up", expected: "10:00" },
                { tag: "hour up keeps the minutes", at: 555, field: "hour", how: "plus", expected: "10:15" },
                { tag: "minute down at 1:00", at: 60, field: "minute", how: "Down", expected: "0:59" },
                { tag: "minute down at 0:00 stays", at: 0, field: "minute", how: "minus", expected: "0:00" },
                { tag: "hour down at 0:45 stays", at: 45, field: "hour", how: "lower", expected: "0:45" },
                { tag: "minute down at the lower bound stays", at: 600, min: 600, field: "minute", how: "Down", expected: "10:00" },
                { tag: "hour down stops at the lower bound", at: 630, min: 600, field: "hour", how: "lower", expected: "10:00" },
                { tag: "hour up stops at a lower upper bound", at: 590, max: 629, field: "hour", how: "Up", expected: "10:29" },
                { tag: "step up ignores the lower bound", at: 100, min: 600, field: "minute", how: "Up", expected: "1:41" },
            ]
        }

        function test_step(data) {
            const box = makeBox({ minTimeMinutes: data.min === undefined ? 0 : data.min,
                                  maxTimeMinutes: data.max === undefined ? 1440 : data.max,
                                  timeMinutes: data.at })
            const stepped = field(box, data.field)
            stepped.forceActiveFocus()
            if (data.how === "upper" || data.how === "lower") {
                const button = findChild(box, data.how + "Button")
                mouseClick(button)
                verify(stepped.activeFocus, "a step button never takes the focus")
            } else {
                keyClick(Qt["Key_" + (data.how === "plus" ? "Plus" : data.how === "minus" ? "Minus" : data.how)])
            }
            compare(shown(box), data.expected)
            compare(box.hour * 60 + box.minute, parseInt(data.expected) * 60 + parseInt(data.expected.split(":")[1]))
            compare(stepped.selectedText, stepped.text, "the stepped field is selected")
        }

        function test_firstStepWithoutFocusStepsTheHour() {
            const box = makeBox({ timeMinutes: 125 })
            mouseClick(findChild(box, "upperButton"))
            compare(shown(box), "3:05")
            verify(box.lastFocusedItem === box.hourInputItem)
            verify(!box.hourInputItem.activeFocus)
        }

        // A field can be emptied when its value is 0 already: any other
        // value rewrites it.
        function test_stepInAnEmptiedFieldStartsFromZero() {
            const box = makeBox({ timeMinutes: 40 })
            box.hourInputItem.forceActiveFocus()
            keyClick(Qt.Key_Backspace)
            compare(box.hourInputItem.text, "")
            compare(box.hour, 0)
            keyClick(Qt.Key_Up)
            compare(shown(box), "1:40")
        }

        function test_holdingAButtonRepeats() {
            const box = makeBox({})
            box.minuteInputItem.forceActiveFocus()
            const button = findChild(box, "upperButton")
            mousePress(button)
            tryVerify(() => box.minute >= 3, 5000, "held, the button goes on stepping")
            mouseRelease(button)
            verify(box.minuteInputItem.activeFocus)
        }

        // Keys typed into a field (after the field selected its text on
        // gaining the focus), then Return; the validators drop what is out
        // of range and the corrections hold the total to the upper bound.
        function test_typing_data() {
            return [
                { tag: "hour 24 makes the minutes 00", at: 30, field: "hour", keys: "24", expected: "24:00" },
                { tag: "minutes typed at 24 become 00", at: 1440, field: "minute", keys: "30", expected: "24:00" },
                { tag: "hour above the range is held to it", at: 0, field: "hour", keys: "25", expected: "24:00" },
                { tag: "third digit is refused", at: 0, field: "hour", keys: "123", expected: "12:00" },
                { tag: "minute above 59 is refused", at: 0, field: "minute", keys: "60", expected: "0:06" },
                { tag: "a single minute digit is padded", at: 0, field: "minute", keys: "7", expected: "0:07" },
                { tag: "largest hour of a lower bound", at: 45, max: 629, field: "hour", keys: "10", expected: "10:29" },
                { tag: "a lower bound does not correct typing", at: 700, min: 600, field: "hour", keys: "8", expected: "8:40" },
                { tag: "letters are refused", at: 61, field: "minute", keys: "a", expected: "1:01" },
            ]
        }

        function test_typing(data) {
            const box = makeBox({ minTimeMinutes: data.min === undefined ? 0 : data.min,
                                  maxTimeMinutes: data.max === undefined ? 1440 : data.max,
                                  timeMinutes: data.at })
            const typed = field(box, data.field)
            typed.forceActiveFocus()
            compare(typed.selectedText, typed.text, "a field selects its text when it gains the focus")
            for (let i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            keyClick(Qt.Key_Return)
            compare(shown(box), data.expected)
            compare(box.hour, parseInt(data.expected))
            compare(box.minute, parseInt(data.expected.split(":")[1], 10))
        }

        function test_undoAndRedoKeysBecomeSignals_data() {
            return [
                { tag: "undo", modifiers: Qt.ControlModifier, undo: 1, redo: 0 },
                { tag: "redo", modifiers: Qt.ControlModifier | Qt.ShiftModifier, undo: 0, redo: 1 },
            ]
        }

        function test_undoAndRedoKeysBecomeSignals(data) {
            const box = makeBox({ timeMinutes: 75 })
            undoSpy.target = box
            redoSpy.target = box
            for (const which of ["hour", "minute"]) {
                const typed = field(box, which)
                typed.forceActiveFocus()
                keyClick("5")
                const text = typed.text
                keyClick(Qt.Key_Z, data.modifiers)
                compare(typed.text, text, "the field's own undo does not run")
            }
            compare(undoSpy.count, 2 * data.undo)
            compare(redoSpy.count, 2 * data.redo)
        }

        function test_tabOrder() {
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(chainedBox.hourInputItem.activeFocus, "Tab onto the box lands in the hour field")
            compare(chainedBox.hourInputItem.selectedText, chainedBox.hourInputItem.text)
            keyClick(Qt.Key_Tab)
            verify(chainedBox.minuteInputItem.activeFocus)
            compare(chainedBox.minuteInputItem.selectedText, chainedBox.minuteInputItem.text)
            compare(chainedBox.hourInputItem.selectedText, "", "the other field's selection is cleared")
            keyClick(Qt.Key_Tab)
            verify(after.activeFocus, "without a next item Tab follows the default order")
            compare(chainedBox.minuteInputItem.selectedText, "", "leaving the box clears the selections")

            keyClick(Qt.Key_Backtab)
            verify(chainedBox.minuteInputItem.activeFocus)
            keyClick(Qt.Key_Backtab)
            verify(chainedBox.hourInputItem.activeFocus)
            keyClick(Qt.Key_Backtab)
            verify(before.activeFocus, "Shift+Tab leaves the box backwards")

            chainedBox.nextFocusItem = before
            chainedBox.minuteInputItem.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(before.activeFocus, "Tab from the minute field goes to the next focus item")
        }

        function test_focusSignalsAndFrame() {
            const box = makeBox({})
            const seen = []
            box.hourInputActiveFocusChanged.connect(focused => seen.push("hour " + focused))
            box.minuteInputActiveFocusChanged.connect(focused => seen.push("minute " + focused))
            const frame = findChild(box, "frame")
            compare(box.state, "")
            tryCompare(frame.border, "color", box.palette.frame)
            box.hourInputItem.forceActiveFocus()
            verify(box.controlFocused)
            compare(box.state, "focused")
            tryCompare(frame.border, "color", box.palette.accent)
            box.minuteInputItem.forceActiveFocus()
            before.forceActiveFocus()
            verify(!box.controlFocused)
            compare(seen, ["hour true", "hour false", "minute true", "minute false"])
            mouseMove(box, 2, 2)
            tryCompare(box, "hovered", true)
            compare(box.state, "hovered")
            tryCompare(frame.border, "color", box.palette.text)
            mouseMove(root, root.width - 1, root.height - 1)
            tryCompare(box, "hovered", false)
        }

        function test_caretBlinksOnlyWithTheFocus() {
            const box = makeBox({})
            const input = box.hourInputItem
            input.forceActiveFocus()
            const caret = findChild(input, "caret")
            verify(caret)
            verify(!caret.visible, "hidden when the blinking starts")
            tryCompare(caret, "visible", true)
            tryCompare(caret, "visible", false)
            before.forceActiveFocus()
            verify(!caret.visible)
        }
    }
}
