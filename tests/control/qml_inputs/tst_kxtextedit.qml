import QtQuick
import QtQuick.Controls
import QtTest
import Quilvane.Control

// The multi-line text field: its frame's looks, read-only text, wrapping and
// scrolling, and the cursor of its own.
Item {
    id: root

    width: 400
    height: 300

    TestCase {
        id: testCase

        name: "KxTextEdit"
        when: windowShown

        Component {
            id: editComponent

            KxTextEdit {
                x: 20
                y: 20
            }
        }

        Component {
            id: paletteComponent

            KxPalette {
                text: "#101010"
                base: "#fafafa"
                buttonText: "#202020"
                accent: "#3070f0"
            }
        }

        function near(actual, expected) {
            const e = Qt.color(expected)
            return Math.abs(actual.r - e.r) < 0.005 && Math.abs(actual.g - e.g) < 0.005
                    && Math.abs(actual.b - e.b) < 0.005 && Math.abs(actual.a - e.a) < 0.005
        }

        function create(properties) {
            const palette = createTemporaryObject(paletteComponent, testCase)
            const props = properties || {}
            props.palette = palette
            const edit = createTemporaryObject(editComponent, root, props)
            verify(edit)
            return edit
        }

        function test_sizeAndFrame() {
            const field = create()
            compare([field.implicitWidth, field.implicitHeight], [200, 64])
            const frame = findChild(field, "frame")
            compare(frame.radius, 5)
            compare(frame.border.width, 1)
            verify(near(frame.color, "#fafafa"))
            verify(near(frame.border.color, field.palette.frame))
            // The frame covers the whole field, the strip beside the view too.
            const view = findChild(field, "scrollView")
            compare([view.width, view.height], [198, 62])
            const corner = frame.mapToItem(field, frame.width, frame.height)
            compare([corner.x, corner.y], [200, 64])
            compare(field.wrapMode, TextEdit.WrapAtWordBoundaryOrAnywhere)
            compare(field.realOnly, false)
        }

        function test_frameStates_data() {
            return [
                { tag: "hovered", enabled: true, hover: true, focus: false, color: "#202020", width: 1 },
                { tag: "focused", enabled: true, hover: false, focus: true, color: "#3070f0", width: 2 },
                { tag: "focused and hovered", enabled: true, hover: true, focus: true, color: "#3070f0", width: 2 },
                { tag: "disabled and hovered", enabled: false, hover: true, focus: false, color: null, width: 1 },
            ]
        }

        function test_frameStates(data) {
            const field = create({ enabled: data.enabled })
            const frame = findChild(field, "frame")
            const restColour = frame.border.color
            compare(field.opacity, data.enabled ? 1 : 0.3)
            if (data.focus)
                findChild(field, "edit").forceActiveFocus()
            if (data.hover)
                mouseMove(field, 100, 30)
            const colour = data.color === null ? restColour : data.color
            tryVerify(() => near(frame.border.color, colour), 1000, String(frame.border.color))
            tryCompare(frame.border, "width", data.width)
        }

        function test_readOnlyKeepsTheUserOut() {
            const field = create({ text: "fixed", realOnly: true })
            const edit = findChild(field, "edit")
            edit.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Backspace)
            compare(field.text, "fixed")
            field.text = "replaced"
            compare(edit.text, "replaced")
            field.realOnly = false
            edit.cursorPosition = edit.length
            keyClick(Qt.Key_S)
            compare(field.text, "replaceds")
        }

        function test_wrapping_data() {
            return [
                // A word longer than the line breaks inside the word.
                { tag: "default", mode: undefined, wider: false },
                { tag: "word wrap", mode: TextEdit.WordWrap, wider: true },
            ]
        }

        function test_wrapping(data) {
            const field = create({ text: "x".repeat(120) })
            if (data.mode !== undefined)
                field.wrapMode = data.mode
            const edit = findChild(field, "edit")
            const view = findChild(field, "scrollView")
            waitForRendering(field)
            compare(view.contentWidth > view.width, data.wider)
            if (!data.wider)
                compare(edit.width, view.width)
        }

        function test_longTextScrollsVertically() {
            const field = create({ text: "line\n".repeat(40) })
            const edit = findChild(field, "edit")
            const view = findChild(field, "scrollView")
            verify(view.contentHeight > edit.contentHeight)
            verify(view.contentHeight > view.height)
            compare(view.verticalScrollBarTopMargin, 1)
            compare(view.verticalScrollBarBottomMargin, 1)
            compare(view.horizontalScrollBarLeftMargin, 1)
            const bar = findChild(view, "verticalBar")
            tryVerify(() => bar.size < 1)
            const top = bar.mapToItem(view, 0, 0).y
            compare(top, 13)
            compare(view.height - (top + bar.height), 13)
        }

        function test_cursorBlinks() {
            const field = create({ text: "some text" })
            const edit = findChild(field, "edit")
            edit.font.pixelSize = 30
            verify(!edit.cursorShown)
            edit.forceActiveFocus()
            verify(edit.cursorShown)
            const cursor = findChild(edit, "cursor")
            verify(cursor)
            compare([cursor.width, cursor.height], [2, 16])
            verify(near(cursor.color, "#3070f0"))
            tryCompare(edit, "cursorShown", false, 1500)
            tryCompare(edit, "cursorShown", true, 1500)
            verify(cursor.visible)

            // Focus elsewhere hides it at once.
            field.forceActiveFocus()
            verify(!edit.activeFocus)
            compare(edit.cursorShown, false)
        }

        function test_heldKeyKeepsTheCursorShown() {
            const field = create({ text: "" })
            const edit = findChild(field, "edit")
            edit.forceActiveFocus()
            keyPress(Qt.Key_A)
            verify(edit.isKeyPressed)
            let hidden = false
            const watch = () => { if (!edit.cursorShown) hidden = true }
            edit.cursorShownChanged.connect(watch)
            wait(1200)
            edit.cursorShownChanged.disconnect(watch)
            verify(!hidden)
            keyRelease(Qt.Key_A)
            verify(!edit.isKeyPressed)
            compare(field.text.length > 0, true)
            // The blink resumes from the shown state.
            tryCompare(edit, "cursorShown", false, 1500)
        }
    }
}
