import QtQuick
import QtTest
import WoptCommon

// The trigger list box over a real controller: keys, tool buttons and the
// context menu go to the window's trigger editor manager, whose changes
// reach the entry at once and become one undo step when the host lets go.
Item {
    id: root

    width: 400
    height: 500

    TestCase {
        id: testCase

        name: "TriggerList"
        when: windowShown

        // The nine buttons in the order of the enabled-state strings below.
        readonly property var buttonNames: ["selectAllButton", "deselectAllButton", "editButton", "addButton",
            "removeButton", "moveUpButton", "moveDownButton", "moveToTopButton", "moveToBottomButton"]
        readonly property var actionIds: [MenuDefs.Act_SelectAll, MenuDefs.Act_DeselectAll, MenuDefs.Act_Edit,
            MenuDefs.Act_Add, MenuDefs.Act_Remove, MenuDefs.Act_MoveUp, MenuDefs.Act_MoveDown, MenuDefs.Act_MoveToTop,
            MenuDefs.Act_MoveToBottom]

        property var host: null
        property var entry: null

        Component {
            id: hostComponent

            EntryHost {}
        }

        function init() {
            verify(fixture.start())
        }

        function cleanup() {
            if (testCase.host)
                testCase.host.destroy()
            testCase.host = null
            wait(0)
            trgManager.timeInfo = null
            // The software scene graph keeps the icons' textures until told.
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        // The box over trigger `row` of today (1 or 2) with the given programs.
        function openList(programs, row) {
            testCase.entry = fixture.entry(row === undefined ? 1 : row)
            if (programs !== undefined)
                fixture.setPrograms(testCase.entry, programs)
            testCase.host = hostComponent.createObject(root)
            verify(testCase.host)
            trgManager.timeInfo = testCase.entry
            waitForRendering(testCase.host)
            return testCase.host.editor
        }

        function model() {
            return trgManager.model
        }

        function select(rows) {
            model().clearAllSelections()
            for (let i = 0; i < rows.length; ++i)
                model().addSelection(rows[i])
        }

        function selection() {
            const rows = []
            for (let i = 0; i < model().count; ++i) {
                if (model().isSelected(i))
                    rows.push(i)
            }
            return rows
        }

        function names() {
            return fixture.programNames(testCase.entry).join(" ")
        }

        function button(name) {
            const found = findChild(testCase.host.editor, name)
            verify(found, name)
            return found
        }

        function buttonStates() {
            let states = ""
            for (let i = 0; i < buttonNames.length; ++i)
                states += button(buttonNames[i]).enabled ? "1" : "0"
            return states
        }

        function menuStates(menu) {
            let states = ""
            for (let i = 0; i < actionIds.length; ++i)
                states += menu.getAction(actionIds[i]).enabled ? "1" : "0"
            return states
        }

        function listView() {
            return findChild(testCase.host.editor, "listView")
        }

        // The delegate of a row of the list.
        function rowItem(row) {
            const list = findChild(listView(), "list")
            list.positionViewAtIndex(row, ListView.Contain)
            list.forceLayout()
            return list.itemAtIndex(row)
        }

        function test_emptyEntry() {
            const editor = openList("")
            const list = listView()
            compare(list.height, 32)
            compare(editor.listViewHeight, 32)
            verify(findChild(list, "noData").visible)
            compare(findChild(list, "noData").text, "No Triggers")
            compare(buttonStates(), "000100000")
            compare(findChild(editor, "title").text, "Trigger List")
            // The buttons show their icon alone and the manager's texts as tips.
            const add = button("addButton")
            compare(add.text, "")
            compare(add.toolTipText, "Add")
            compare(add.width, 24)
            compare(button("moveToBottomButton").toolTipText, "Move To Bottom")
            compare(list.y, 29)
        }

        function test_toolBarRow_data() {
            // Widths as the title, the 12-pixel gap and the nine 24-pixel
            // buttons need them: just enough, one pixel short, and narrower
            // than the buttons alone.
            return [
                { tag: "beside the title", extra: 0, besideTitle: true, rows: 1 },
                { tag: "one pixel short", extra: -1, besideTitle: false, rows: 1 },
                { tag: "narrower than the buttons", extra: -140, besideTitle: false, rows: 2 }
            ]
        }

        // The tool buttons stay one row beside the title while they fit
        // there, and go under it as a whole when they do not; the list
        // follows them.
        function test_toolBarRow(data) {
            const editor = openList("A B")
            const title = findChild(editor, "title")
            const buttons = findChild(editor, "toolButtons")
            editor.width = Math.ceil(title.implicitWidth) + 12 + 9 * 24 + data.extra
            waitForRendering(testCase.host)
            const rowsAt = []
            for (let i = 0; i < buttons.children.length; ++i) {
                const y = buttons.children[i].y
                if (rowsAt.indexOf(y) < 0)
                    rowsAt.push(y)
            }
            compare(rowsAt.length, data.rows)
            if (data.besideTitle) {
                compare(buttons.y, title.y)
                compare(buttons.x, title.x + title.width + 12)
            } else {
                verify(buttons.y >= title.y + title.height)
                compare(buttons.x, title.x)
            }
            verify(buttons.x + buttons.childrenRect.width <= editor.width)
            compare(listView().y, buttons.y + buttons.height + 5)
            compare(editor.implicitHeight, listView().y + editor.listViewHeight)
        }

        function test_enabledStates_data() {
            return [
                { tag: "no rows", programs: "", selected: [], states: "000100000" },
                { tag: "none selected", programs: "A B C", selected: [], states: "100100000" },
                { tag: "first selected", programs: "A B C", selected: [0], states: "111110101" },
                { tag: "last selected", programs: "A B C", selected: [2], states: "111111010" },
                { tag: "all selected", programs: "A B C", selected: [0, 1, 2], states: "010110000" },
                { tag: "two of four", programs: "A B C D", selected: [0, 2], states: "110110101" },
                { tag: "middle two of four", programs: "A B C D", selected: [1, 2], states: "110111111" }
            ]
        }

        // Buttons and menu items follow the manager's actions; the menu's texts
        // are the manager's.
        function test_enabledStates(data) {
            const editor = openList(data.programs)
            select(data.selected)
            compare(buttonStates(), data.states)
            const menu = findChild(editor, "contextMenu")
            compare(menuStates(menu), data.states)
            const texts = []
            for (let i = 0; i < menu.count; ++i)
                texts.push(menu.actionAt(i) ? menu.actionAt(i).text : "-")
            compare(texts, ["Edit...", "Add", "Delete", "-", "Move Up", "Move Down", "Move To Top", "Move To Bottom",
                            "-", "Select All", "Deselect All"])
        }

        function test_keys_data() {
            return [
                { tag: "Ctrl+N on an empty list", programs: "", selected: [], key: Qt.Key_N, modifiers: Qt.ControlModifier,
                  names: "New Data: 0", after: [0], current: 0 },
                { tag: "Ctrl+N on three rows", programs: "A B C", selected: [2], key: Qt.Key_N,
                  modifiers: Qt.ControlModifier, names: "New Data: 3 A B C", after: [0], current: 0 },
                { tag: "Ctrl+Shift+N", programs: "A B C", selected: [2], key: Qt.Key_N,
                  modifiers: Qt.ControlModifier | Qt.ShiftModifier, names: "A B C", after: [2] },
                { tag: "Delete", programs: "A B C", selected: [0, 2], key: Qt.Key_Delete, modifiers: Qt.NoModifier,
                  names: "B", after: [] },
                { tag: "Shift+Delete", programs: "A B C", selected: [1], key: Qt.Key_Delete, modifiers: Qt.ShiftModifier,
                  names: "A C", after: [] },
                { tag: "Delete without selection", programs: "A B C", selected: [], key: Qt.Key_Delete,
                  modifiers: Qt.NoModifier, names: "A B C", after: [] },
                { tag: "Backspace", programs: "A B C", selected: [1], key: Qt.Key_Backspace, modifiers: Qt.NoModifier,
                  names: "A B C", after: [1] },
                { tag: "Ctrl+A", programs: "A B C", selected: [1], key: Qt.Key_A, modifiers: Qt.ControlModifier,
                  names: "A B C", after: [0, 1, 2] },
                { tag: "Ctrl+Shift+A", programs: "A B C", selected: [0, 2], key: Qt.Key_A,
                  modifiers: Qt.ControlModifier | Qt.ShiftModifier, names: "A B C", after: [] },
                { tag: "Ctrl+Shift+Alt+A", programs: "A B C", selected: [0, 2], key: Qt.Key_A,
                  modifiers: Qt.ControlModifier | Qt.ShiftModifier | Qt.AltModifier, names: "A B C", after: [] },
                { tag: "Ctrl+Up", programs: "A B C D", selected: [1, 3], key: Qt.Key_Up, modifiers: Qt.ControlModifier,
                  names: "B A D C", after: [0, 2] },
                { tag: "Ctrl+Up at the top", programs: "A B C D", selected: [0, 2], key: Qt.Key_Up,
                  modifiers: Qt.ControlModifier, names: "A B C D", after: [0, 2] },
                { tag: "Ctrl+Down", programs: "A B C D", selected: [0, 2], key: Qt.Key_Down,
                  modifiers: Qt.ControlModifier, names: "B A D C", after: [1, 3] },
                { tag: "Ctrl+Shift+Up", programs: "A B C D E", selected: [1, 3], key: Qt.Key_Up,
                  modifiers: Qt.ControlModifier | Qt.ShiftModifier, names: "B A D C E", after: [0, 2] },
                { tag: "Ctrl+Shift+Down", programs: "A B C D E", selected: [0, 2], key: Qt.Key_Down,
                  modifiers: Qt.ControlModifier | Qt.ShiftModifier, names: "B D A E C", after: [2, 4] },
                { tag: "Ctrl+Alt+Up", programs: "A B C D", selected: [1, 3], key: Qt.Key_Up,
                  modifiers: Qt.ControlModifier | Qt.AltModifier, names: "A B C D", after: [1, 3] },
                { tag: "Up alone moves the current row", programs: "A B C", selected: [2], key: Qt.Key_Up,
                  modifiers: Qt.NoModifier, names: "A B C", after: [2], current: 1 },
                { tag: "Space selects the current row", programs: "A B C", selected: [0, 1], key: Qt.Key_Space,
                  modifiers: Qt.NoModifier, names: "A B C", after: [1] }
            ]
        }

        // Keys reach the manager through the list; the entry follows at once.
        function test_keys(data) {
            const editor = openList(data.programs)
            select(data.selected)
            listView().currentIndex = data.selected.length > 0 ? data.selected[data.selected.length - 1] : -1
            // Focus given to the box passes on to the list.
            editor.forceActiveFocus()
            verify(findChild(listView(), "list").activeFocus)
            keyClick(data.key, data.modifiers)
            compare(names(), data.names)
            compare(selection(), data.after)
            if (data.current !== undefined)
                compare(listView().currentIndex, data.current)
            compare(editor.openEditor, null)
            compare(fixture.undoCount(), 0)
        }

        function test_editorOpeners_data() {
            return [
                { tag: "Ctrl+Return on the last selected", how: "ctrlReturn", selected: [2, 0], opened: 0, name: "A" },
                { tag: "Ctrl+Return without selection", how: "ctrlReturn", selected: [], opened: -2 },
                { tag: "Ctrl+Enter on the keypad", how: "ctrlEnter", selected: [1], opened: -2 },
                { tag: "double click", how: "doubleClick", selected: [0, 2], opened: 1, name: "B" },
                { tag: "Edit button", how: "editButton", selected: [1], opened: 1, name: "B" },
                { tag: "Add button", how: "addButton", selected: [1], opened: -1, name: "" }
            ]
        }

        // With two rows selected "Edit..." is off, but Ctrl+Return and a double
        // click still open an editor; the box stays disabled while it is open.
        function test_editorOpeners(data) {
            const editor = openList("A B C")
            select(data.selected)
            editor.forceActiveFocus()
            if (data.how === "ctrlReturn")
                keyClick(Qt.Key_Return, Qt.ControlModifier)
            else if (data.how === "ctrlEnter")
                keyClick(Qt.Key_Enter, Qt.ControlModifier | Qt.KeypadModifier)
            else if (data.how === "doubleClick")
                mouseDoubleClickSequence(rowItem(1))
            else
                mouseClick(button(data.how))
            if (data.opened === -2) {
                compare(editor.openEditor, null)
                verify(editor.enabled)
                return
            }
            const box = editor.openEditor
            verify(box)
            tryVerify(() => box.opened)
            compare(box.index, data.opened)
            compare(box.info.name, data.name)
            compare(box.title, data.opened < 0 ? "New Trigger" : "Trigger Property")
            verify(!editor.enabled)
            verify(box.enabled)
            if (data.how === "doubleClick")
                compare(selection(), [1])
            box.close()
            tryCompare(editor, "openEditor", null)
            verify(editor.enabled)
            compare(names(), "A B C")
        }

        // Add, then closing without a type, leaves the list as it was; a type
        // appends the new trigger as the last row, selected and current.
        function test_addThenClose() {
            const editor = openList("A B C")
            select([1])
            mouseClick(button("addButton"))
            let box = editor.openEditor
            verify(box)
            tryVerify(() => box.opened)
            const untouched = box.info
            box.close()
            tryCompare(editor, "openEditor", null)
            compare(names(), "A B C")
            compare(selection(), [1])
            compare(model().count, 3)

            mouseClick(button("addButton"))
            box = editor.openEditor
            tryVerify(() => box.opened)
            findChild(box, "triggerComboBox").currentIndex = 4
            compare(box.info.name, "Custom Trigger")
            box.close()
            tryCompare(editor, "openEditor", null)
            compare(names(), "A B C Custom Trigger")
            compare(selection(), [3])
            compare(listView().currentIndex, 3)
        }

        function test_movesKeepSpacing_data() {
            return [
                { tag: "down", programs: "A B C D", selected: [0, 2], button: "moveDownButton", names: "B A D C",
                  after: [1, 3], states: "110111010" },
                { tag: "to top", programs: "A B C D E", selected: [1, 3], button: "moveToTopButton",
                  names: "B A D C E", after: [0, 2], states: "110110101" },
                { tag: "to bottom", programs: "A B C D E", selected: [0, 1], button: "moveToBottomButton",
                  names: "C D E A B", after: [3, 4], states: "110111010" },
                { tag: "up", programs: "A B C D", selected: [1, 3], button: "moveUpButton", names: "B A D C",
                  after: [0, 2], states: "110110101" }
            ]
        }

        // The selected rows move together, their distances kept, and the move
        // buttons follow where the selection now stands.
        function test_movesKeepSpacing(data) {
            openList(data.programs)
            select(data.selected)
            mouseClick(button(data.button))
            compare(names(), data.names)
            compare(selection(), data.after)
            compare(buttonStates(), data.states)
            compare(fixture.programNames(testCase.entry).length, data.programs.split(" ").length)
        }

        // Select All by button and menu acts only while the focus is in the box
        // or its menu; by key it acts from the list.
        function test_selectAllNeedsFocus() {
            const editor = openList("A B C")
            select([0])
            const menu = findChild(editor, "contextMenu")
            testCase.host.outsideField.forceActiveFocus()
            menu.getAction(MenuDefs.Act_SelectAll).trigger()
            compare(selection(), [0])
            editor.forceActiveFocus()
            menu.getAction(MenuDefs.Act_SelectAll).trigger()
            compare(selection(), [0, 1, 2])
            mouseClick(button("deselectAllButton"))
            compare(selection(), [])
            mouseClick(button("selectAllButton"))
            compare(selection(), [0, 1, 2])
        }

        // A right click opens the menu and leaves the selection as it was; the
        // menu acts on that selection.
        function test_contextMenu() {
            const editor = openList("A B C")
            select([0])
            const menu = findChild(editor, "contextMenu")
            mouseClick(rowItem(2), 20, 10, Qt.RightButton)
            tryVerify(() => menu.opened)
            compare(selection(), [0])
            compare(menu.itemAt(2).text, "Delete")
            mouseClick(menu.itemAt(2))
            tryVerify(() => !menu.visible)
            compare(names(), "B C")

            // Select All from the menu: the command runs once the menu has
            // closed, with the focus back in the list.
            mouseClick(rowItem(1), 20, 10, Qt.RightButton)
            tryVerify(() => menu.opened)
            compare(menu.itemAt(9).text, "Select All")
            mouseClick(menu.itemAt(9))
            tryVerify(() => !menu.visible)
            compare(selection(), [0, 1])
        }

        function test_heightFitting_data() {
            // The list's top lies 40 + 29 below the flickable's content top.
            return [
                { tag: "no rows", programs: "", steps: [[400, 0]], height: 32 },
                { tag: "all rows fit", programs: "A B C", steps: [[400, 0]], height: 82 },
                { tag: "rows end at the visible bottom", programs: "A B C D E", steps: [[199, 0]], height: 130 },
                { tag: "more rows than fit", programs: "A B C D E F G H I J K L M N O P Q R S T", steps: [[400, 0]],
                  height: 331 },
                { tag: "33 px left", programs: "A B C D E F G H I J K L M N O P Q R S T", steps: [[102, 0]],
                  height: 33 },
                { tag: "32 px left keeps the height", programs: "A B C D E F G H I J K L M N O P Q R S T",
                  steps: [[400, 0], [101, 0]], height: 331 },
                { tag: "scrolling down shows more", programs: "A B C D E F G H I J K L M N O P Q R S T",
                  steps: [[200, 0], [200, 100]], height: 231 }
            ]
        }

        // The list takes all its rows when they fit above the host's visible
        // bottom, else reaches down to that bottom; the box asks for it.
        function test_heightFitting(data) {
            const editor = openList(data.programs)
            const flick = testCase.host.flick
            for (let i = 0; i < data.steps.length; ++i) {
                flick.height = data.steps[i][0]
                flick.contentY = data.steps[i][1]
            }
            compare(editor.listViewHeight, data.height)
            compare(listView().height, data.height)
            compare(editor.implicitHeight, 29 + data.height)
        }

        // Rows added or removed refit the list.
        function test_heightFollowsRows() {
            const editor = openList("A B C")
            compare(editor.listViewHeight, 82)
            editor.forceActiveFocus()
            keyClick(Qt.Key_N, Qt.ControlModifier)
            compare(editor.listViewHeight, 106)
            select([0, 1, 2, 3])
            keyClick(Qt.Key_Delete)
            compare(editor.listViewHeight, 32)
        }

        // One opening of the entry editor: keys, the property editor and the
        // buttons change the entry at once; the host's letting go makes one undo
        // step, the file stores the final list, undo gives the first one back.
        function test_oneSessionOneUndoStep() {
            const editor = openList()
            compare(names(), "A B C")
            editor.forceActiveFocus()
            keyClick(Qt.Key_N, Qt.ControlModifier)
            compare(names(), "New Data: 3 A B C")

            mouseDoubleClickSequence(rowItem(2))
            const box = editor.openEditor
            tryVerify(() => box && box.opened)
            compare(box.info.name, "B")
            const nameField = findChild(box, "nameTextField")
            mouseClick(nameField)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_2)
            box.close()
            tryCompare(editor, "openEditor", null)
            compare(names(), "New Data: 3 A B2 C")

            select([1])
            mouseClick(button("removeButton"))
            compare(names(), "New Data: 3 B2 C")
            compare(fixture.undoCount(), 0)

            // The entry editor hides.
            trgManager.applyExecutableInfo()
            trgManager.timeInfo = null
            compare(fixture.undoCount(), 1)
            fixture.undo()
            compare(names(), "A B C")
            fixture.redo()
            compare(names(), "New Data: 3 B2 C")
            verify(fixture.save())
            compare(fixture.storedProgramNames(1), ["New Data: 3", "B2", "C"])
        }

        // A session that ends where it began makes no undo step.
        function test_sessionBackToStartMakesNoStep() {
            const editor = openList()
            select([0])
            editor.forceActiveFocus()
            keyClick(Qt.Key_Down, Qt.ControlModifier)
            keyClick(Qt.Key_Up, Qt.ControlModifier)
            compare(names(), "A B C")
            trgManager.applyExecutableInfo()
            trgManager.timeInfo = null
            compare(fixture.undoCount(), 0)
        }
    }
}
