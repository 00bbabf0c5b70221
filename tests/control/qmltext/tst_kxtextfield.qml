import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quilvane.Control

// The styled text field: frame states, the blinking cursor, overflow, and
// the context menu whose editing actions hold their keys only while open.
Item {
    id: root

    width: 400
    height: 300

    TestCase {
        id: testCase

        name: "KxTextField"
        when: windowShown

        Component {
            id: fieldComponent

            KxTextField {
                width: 160
            }
        }

        Component {
            id: plainInput

            TextInput {
                width: 100
                height: 20
            }
        }

        Component {
            id: menuItemComponent

            KxMenuItem {
                text: "Extra"
            }
        }

        function makeField(properties) {
            const field = createTemporaryObject(fieldComponent, root, properties)
            verify(field)
            return field
        }

        function menuOf(field) {
            return findChild(field, "contextMenu")
        }

        function typeInto(item, text) {
            item.forceActiveFocus()
            for (const c of text)
                keyClick(c)
        }

        Component {
            id: focusableItem

            Rectangle {
                width: 40
                height: 20
                activeFocusOnTab: true
            }
        }

        // Ctrl+Z typed elsewhere never undoes this field.
        function test_editingKeysStayWithTheFocusedItem() {
            const a = makeField({ y: 10 })
            typeInto(a, "abc")
            verify(a.canUndo)
            for (let i = 0; i < 5; ++i)
                verify(!menuOf(a).actionAt(i).enabled, "action " + i + " idle while the menu is closed")

            const other = createTemporaryObject(focusableItem, root, { y: 120 })
            other.forceActiveFocus()
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(a.text, "abc")
            const input = createTemporaryObject(plainInput, root, { y: 150 })
            typeInto(input, "x")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(a.text, "abc")

            const b = makeField({ y: 60 })
            typeInto(b, "de")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(b.text, "")
            compare(a.text, "abc")
        }

        function test_menuActions_data() {
            return [
                { tag: "empty field", text: "", select: false, clipboard: false, enabled: [false, false, false, false, false] },
                { tag: "edited", text: "ab", select: false, clipboard: false, enabled: [true, false, false, false, false] },
                { tag: "selection", text: "ab", select: true, clipboard: false, enabled: [true, false, true, true, false] },
                { tag: "clipboard", text: "", select: false, clipboard: true, enabled: [false, false, false, false, true] },
            ]
        }

        function test_menuActions(data) {
            const clip = makeField({ y: 200 })
            if (data.clipboard) {
                clip.text = "pasted"
                clip.selectAll()
                clip.copy()
            } else {
                clip.text = ""
                clip.selectAll()
                clip.cut()
            }
            const field = makeField({ y: 10 })
            typeInto(field, data.text)
            if (data.select)
                field.selectAll()
            const menu = menuOf(field)
            mouseClick(field, 20, 10, Qt.RightButton)
            tryVerify(() => menu.opened)
            let enabled = []
            for (let i = 0; i < 5; ++i)
                enabled.push(menu.actionAt(i).enabled)
            compare(enabled, data.enabled)
            menu.close()
            tryVerify(() => !menu.visible)
        }

        function test_menuActionsAct() {
            const field = makeField({ y: 10 })
            typeInto(field, "abc")
            const menu = menuOf(field)
            mouseClick(field, 20, 10, Qt.RightButton)
            tryVerify(() => menu.opened)
            // The keys serve the field whose menu is open; the typing was
            // one step of the undo history.
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(field.text, "")
            verify(field.canRedo)
            menu.close()
            tryVerify(() => !menu.visible)
        }

        // The separator shows while the menu is open and items were appended.
        function separatorShown(field) {
            const menu = menuOf(field)
            mouseClick(field, 20, 10, Qt.RightButton)
            tryVerify(() => menu.opened)
            const shown = menu.itemAt(5).visible
            compare(menu.implicitHeight, menu.menuHeight + field.menuHeightExtend)
            menu.close()
            tryVerify(() => !menu.visible)
            return shown
        }

        function test_additionalItems() {
            const field = makeField({ y: 10 })
            const menu = menuOf(field)
            verify(!separatorShown(field))
            compare(menu.count, 6)

            const first = menuItemComponent.createObject(null)
            const second = menuItemComponent.createObject(null)
            field.additionalMenuItems = [first, second]
            compare(menu.count, 8)
            compare(menu.itemAt(6), first)
            compare(menu.itemAt(7), second)
            compare(field.addedMenuItems.length, 2)
            let height = 0
            for (let i = 0; i < menu.count; ++i)
                height += menu.itemAt(i).implicitHeight
            compare(menu.menuHeight, height)
            verify(separatorShown(field))

            // Replacing the list destroys the earlier items.
            const destroyed = []
            first.Component.destruction.connect(() => destroyed.push("first"))
            field.additionalMenuItems = []
            compare(menu.count, 6)
            compare(field.addedMenuItems.length, 0)
            tryCompare(destroyed, "length", 1)
            verify(!separatorShown(field))
        }

        function test_disabledFieldOpensNoMenu() {
            const field = makeField({ enabled: false })
            compare(field.opacity, 0.3)
            mouseClick(field, 20, 10, Qt.RightButton)
            wait(50)
            verify(!menuOf(field).visible)
        }

        function test_cursorBlinks() {
            const field = makeField({ y: 10 })
            field.forceActiveFocus()
            const cursor = findChild(field, "cursor")
            verify(cursor.visible)
            tryVerify(() => !cursor.visible, 700)
            tryVerify(() => cursor.visible, 700)

            // Lit while a key is held.
            keyPress(Qt.Key_A)
            wait(1100)
            verify(cursor.visible)
            keyRelease(Qt.Key_A)

            // Moving the focus elsewhere hides it at once.
            const other = makeField({ y: 60 })
            other.forceActiveFocus()
            verify(!cursor.visible)
        }

        function test_frame() {
            const field = makeField({ y: 10 })
            const frame = findChild(field, "frame")
            compare(frame.border.color, field.palette.frame)
            mouseMove(field, 20, 10)
            compare(field.state, "hovered")
            tryCompare(frame.border, "color", field.palette.buttonText)
            field.forceActiveFocus()
            compare(field.state, "focus")
            tryCompare(frame.border, "width", 2)
            tryCompare(frame.border, "color", field.palette.accent)
        }

        function test_overflow() {
            const field = makeField({ text: "Some text to measure" })
            const metrics = Qt.createQmlObject("import QtQuick; TextMetrics {}", field)
            metrics.font = field.font
            metrics.text = field.text
            field.width = metrics.advanceWidth + field.leftPadding + field.rightPadding
            verify(!field.textOverFlow)
            field.width -= 1
            verify(field.textOverFlow)
        }
    }
}
