import QtQuick
import QtTest
import WoptCommon

// The trigger property editor as the trigger list opens it, over a real
// controller: types and their predefined values, the locks and resets of
// the predefined kinds, drops, test runs through the controller, closing.
Item {
    id: root

    width: 400
    height: 500

    TestCase {
        id: testCase

        name: "TriggerInfoEditor"
        when: windowShown

        readonly property int yesRole: 5
        readonly property int rejectRole: 1
        readonly property var fieldNames: ["nameTextField", "executableFileTextField", "argumentsTextField",
            "workingDirectoryTextField", "descriptionTextEdit"]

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
            root.height = 500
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

        // Opens the list over trigger 1 (programs A, B, C) and a property editor
        // on it: a new record ("add") or row `row`.
        function openBox(row) {
            testCase.entry = fixture.entry(1)
            testCase.host = hostComponent.createObject(root)
            trgManager.timeInfo = testCase.entry
            const list = testCase.host.editor
            if (row === undefined) {
                mouseClick(findChild(list, "addButton"))
            } else {
                trgManager.model.setSelection(row)
                mouseClick(findChild(list, "editButton"))
            }
            const box = list.openEditor
            verify(box)
            tryVerify(() => box.opened)
            return box
        }

        function child(box, name) {
            const found = findChild(box, name)
            verify(found, name)
            return found
        }

        function shownType(combo) {
            return combo.model[combo.currentIndex].name
        }

        function chooseType(box, row) {
            child(box, "triggerComboBox").currentIndex = row
        }

        function fieldStates(box) {
            let states = ""
            for (let i = 0; i < fieldNames.length; ++i)
                states += child(box, fieldNames[i]).enabled ? "1" : "0"
            return states
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Puts the cursor at the end of a field (the description's text area
        // inside it) and types there.
        function typeInto(field, text) {
            const input = findChild(field, "edit") || field
            input.forceActiveFocus()
            input.cursorPosition = input.length
            typeText(text)
        }

        function names() {
            return fixture.programNames(testCase.entry).join(" ")
        }

        function closeBox(box) {
            const list = testCase.host.editor
            box.close()
            tryCompare(list, "openEditor", null)
        }

        function test_newBox() {
            const box = openBox()
            compare(box.title, "New Trigger")
            compare(box.width, 316)
            compare(box.height, 480)
            const combo = child(box, "triggerComboBox")
            compare(combo.currentIndex, 0)
            verify(combo.enabled)
            compare(fieldStates(box), "00000")
            verify(!child(box, "triggerTypeEditableButton").visible)
            verify(!child(box, "executableFileEditableButton").visible)
            verify(!child(box, "executableFileResetButton").visible)
            verify(!child(box, "executeButton").enabled)
            compare(child(box, "executeButton").toolTipText, "Run...")
            compare(child(box, "nameTextField").placeholderText, "Name - Optional")
            // The focus is on the close button.
            tryVerify(() => findChild(box.background, "closeButton").activeFocus)
            closeBox(box)
            compare(names(), "A B C")
        }

        function test_types_data() {
            const note = "Runs systemctl %1. systemd lets the user of the active desktop session do this without a "
                       + "password; in other sessions it may ask for one or refuse."
            return [
                { tag: "Shutdown", row: 1, text: "Shutdown", values: ["Shutdown", "systemctl", "poweroff", "",
                  note.arg("poweroff")], states: "10001", inner: true, run: true },
                { tag: "Restart", row: 2, text: "Restart", values: ["Restart", "systemctl", "reboot", "",
                  note.arg("reboot")], states: "10001", inner: true, run: true },
                { tag: "Hibernate", row: 3, text: "Hibernate", values: ["Sleep", "systemctl", "suspend", "",
                  note.arg("suspend")], states: "10001", inner: true, run: true },
                { tag: "Custom Trigger", row: 4, text: "Custom Trigger", values: ["Custom Trigger", "", "", "", ""],
                  states: "11111", inner: false, run: false },
                { tag: "back to none", row: 0, text: "Select a trigger...", values: ["", "", "", "", ""],
                  states: "00000", inner: false, run: false }
            ]
        }

        // A type replaces every field, typed text included, with its predefined
        // values and sets the locks.
        function test_types(data) {
            const box = openBox()
            // Another type first, and text typed where it is editable.
            chooseType(box, data.row === 4 ? 2 : 4)
            typeInto(child(box, "nameTextField"), "typed")
            typeInto(child(box, "descriptionTextEdit"), "typed")
            verify(box.info.name.endsWith("typed"))
            verify(box.info.description.endsWith("typed"))

            chooseType(box, data.row)
            const combo = child(box, "triggerComboBox")
            compare(shownType(combo), data.text)
            for (let i = 0; i < fieldNames.length; ++i)
                compare(child(box, fieldNames[i]).text, data.values[i], fieldNames[i])
            compare([box.info.name, box.info.path, box.info.arguments, box.info.workingDirectory, box.info.description],
                    data.values)
            compare(fieldStates(box), data.states)
            for (const part of ["executableFile", "arguments", "workingDirectory"]) {
                const toggle = child(box, part + "EditableButton")
                compare(toggle.visible, data.inner)
                verify(!toggle.checked)
                compare(child(box, part + "ResetButton").visible, data.inner)
                verify(!child(box, part + "ResetButton").enabled)
            }
            compare(child(box, "executeButton").enabled, data.run)
            // The type of a new trigger stays free.
            verify(combo.enabled)
            verify(!child(box, "triggerTypeEditableButton").visible)
        }

        function test_locksAndResets_data() {
            return [
                { tag: "program", part: "executableFile", field: "executableFileTextField", property: "path",
                  predefined: "systemctl" },
                { tag: "arguments", part: "arguments", field: "argumentsTextField", property: "arguments",
                  predefined: "poweroff" },
                { tag: "working folder", part: "workingDirectory", field: "workingDirectoryTextField",
                  property: "workingDirectory", predefined: "" }
            ]
        }

        // A predefined kind locks program, arguments and working folder behind
        // their toggles; a reset puts the predefined value back, locked or not.
        function test_locksAndResets(data) {
            const box = openBox()
            chooseType(box, 1)
            const toggle = child(box, data.part + "EditableButton")
            const reset = child(box, data.part + "ResetButton")
            const field = child(box, data.field)
            verify(!field.enabled)
            mouseClick(toggle)
            verify(toggle.checked)
            verify(field.enabled)
            typeInto(field, "/x")
            compare(box.info[data.property], data.predefined + "/x")
            verify(reset.enabled)
            mouseClick(toggle)
            verify(!field.enabled)
            mouseClick(reset)
            compare(field.text, data.predefined)
            compare(box.info[data.property], data.predefined)
            verify(!reset.enabled)
            // Name and description stay editable.
            compare(fieldStates(box), "10001")
            // Another predefined type locks again.
            mouseClick(toggle)
            verify(field.enabled)
            chooseType(box, 2)
            verify(!toggle.checked)
            verify(!field.enabled)
        }

        // A listed trigger keeps its type until the type toggle unlocks it.
        function test_listedTrigger() {
            const box = openBox(1)
            compare(box.title, "Trigger Property")
            compare(box.index, 1)
            const combo = child(box, "triggerComboBox")
            compare(shownType(combo), "Custom Trigger")
            verify(!combo.enabled)
            const typeToggle = child(box, "triggerTypeEditableButton")
            verify(typeToggle.visible)
            compare(typeToggle.toolTipText, "Enable type change")
            mouseClick(typeToggle)
            verify(combo.enabled)
            compare(typeToggle.toolTipText, "Disable type change")
            mouseClick(typeToggle)
            verify(!combo.enabled)
            compare(fieldStates(box), "11111")
            compare(child(box, "nameTextField").text, "B")
            compare(child(box, "executableFileTextField").text, "/opt/b")
        }

        // A suspend program has no row of its own: the locked box shows the
        // first row and the stored values.
        function test_suspendRecord() {
            fixture.addPredefined(fixture.entry(1), KxTriggerDefs.TRG_Suspend)
            const box = openBox(3)
            const combo = child(box, "triggerComboBox")
            compare(combo.currentIndex, 0)
            compare(shownType(combo), "Select a trigger...")
            verify(!combo.enabled)
            compare(box.info.type, KxTriggerDefs.TRG_Suspend)
            compare(child(box, "nameTextField").text, "Sleep")
            compare(child(box, "argumentsTextField").text, "suspend")
            compare(fieldStates(box), "10001")
            closeBox(box)
            compare(fixture.programFields(testCase.entry)[3], "Sleep|4|systemctl|suspend|")
        }

        function test_drops_data() {
            return [
                { tag: "two files on the program", field: "executableFileTextField", property: "path",
                  drag: { urls: ["file:///opt/first%20one", "file:///opt/second"] }, value: "/opt/first one" },
                { tag: "a file address as text on the arguments", field: "argumentsTextField", property: "arguments",
                  drag: { text: "file:///tmp/list.txt" }, value: "/tmp/list.txt" },
                { tag: "a folder on the working folder", field: "workingDirectoryTextField",
                  property: "workingDirectory", drag: { urls: ["file:///srv/work"] }, value: "/srv/work" },
                { tag: "text on the name", field: "nameTextField", property: "name", drag: { text: "dropped name" },
                  value: "dropped name" },
                { tag: "an address as text on the name", field: "nameTextField", property: "name",
                  drag: { text: "file:///opt/as-is" }, value: "file:///opt/as-is" },
                { tag: "text on the description", field: "descriptionTextEdit", property: "description",
                  drag: { text: "dropped text" }, value: "dropped text" },
                { tag: "a file on the name", field: "nameTextField", property: "name",
                  drag: { urls: ["file:///opt/x"] }, value: undefined }
            ]
        }

        // A drop fills a field as typed text would; the field goes on following
        // the record, so a type chosen afterwards shows its predefined values.
        function test_drops(data) {
            const box = openBox()
            chooseType(box, 4)
            const field = child(box, data.field)
            const accepted = dragSender.enter(field, 20, 10, data.drag)
            compare(accepted, data.value !== undefined)
            if (data.value === undefined) {
                dragSender.leave(field)
                compare(box.info[data.property], "Custom Trigger")
                return
            }
            const frame = findChild(field, "dropFrame")
            if (frame)
                tryCompare(frame, "opacity", 1)
            dragSender.drop(field, 20, 10)
            compare(field.text, data.value)
            compare(box.info[data.property], data.value)
            if (frame)
                tryCompare(frame, "opacity", 0)

            chooseType(box, 1)
            compare(field.text, box.info[data.property])
            verify(field.text !== data.value)
        }

        // A dropped program followed by a reset shows the predefined program.
        function test_dropThenReset() {
            const box = openBox()
            chooseType(box, 1)
            mouseClick(child(box, "executableFileEditableButton"))
            const field = child(box, "executableFileTextField")
            verify(dragSender.enter(field, 20, 10, { urls: ["file:///usr/local/bin/tool"] }))
            dragSender.drop(field, 20, 10)
            compare(field.text, "/usr/local/bin/tool")
            mouseClick(child(box, "executableFileResetButton"))
            compare(field.text, "systemctl")
        }

        // Run answered Yes: the box applies its record (a new one is appended
        // and the box turns to it), the file is saved and the test's script
        // runs once; closing later replaces that same row.
        function test_runYes() {
            const box = openBox()
            chooseType(box, 4)
            typeInto(child(box, "executableFileTextField"), fixture.scriptPath)
            typeInto(child(box, "argumentsTextField"), "one 'two three'")
            const checksum = fixture.fileChecksum()
            mouseClick(child(box, "executeButton"))
            compare(fixture.dialogTitles(), ["Before You Proceed"])
            compare(fixture.lastDialogMessage(), "Changes will be saved before execution.\nDo you want to continue?")
            fixture.answer(yesRole)

            compare(box.index, 3)
            compare(box.title, "Trigger Property")
            verify(!child(box, "triggerComboBox").enabled)
            verify(child(box, "triggerTypeEditableButton").visible)
            compare(names(), "A B C Custom Trigger")
            compare(trgManager.model.lastSelectedIndex(), 3)
            tryVerify(() => fixture.markerLines().length === 1, 5000)
            compare(fixture.markerLines(), ["run one two three"])
            compare(fixture.launches(), 1)
            verify(fixture.fileChecksum() !== checksum)
            compare(fixture.storedProgramNames(1), ["A", "B", "C", "Custom Trigger"])
            compare(fixture.dialogTitles(), ["Before You Proceed"])

            typeInto(child(box, "nameTextField"), " 2")
            closeBox(box)
            compare(names(), "A B C Custom Trigger 2")
            compare(fixture.programFields(testCase.entry)[3],
                    "Custom Trigger 2|127|" + fixture.scriptPath + "|one 'two three'|")
            wait(300)
            compare(fixture.launches(), 1)
        }

        // Run answered Cancel changes nothing: list, file, launches.
        function test_runCancel() {
            const box = openBox(0)
            typeInto(child(box, "executableFileTextField"), "/changed")
            const checksum = fixture.fileChecksum()
            mouseClick(child(box, "executeButton"))
            fixture.answer(rejectRole)
            compare(box.index, 0)
            compare(fixture.programFields(testCase.entry)[0], "A|127|/opt/a||")
            wait(300)
            compare(fixture.fileChecksum(), checksum)
            compare(fixture.launches(), 0)
            compare(fixture.dialogTitles(), ["Before You Proceed"])
        }

        // An argument line with a command substitution starts nothing: the
        // controller reports that the program could not be launched.
        function test_runRefusesCommandSubstitution() {
            const box = openBox()
            chooseType(box, 4)
            const trap = fixture.markerPath + ".trap"
            typeInto(child(box, "executableFileTextField"), fixture.scriptPath)
            typeInto(child(box, "argumentsTextField"), "a $(touch " + trap + ") b")
            mouseClick(child(box, "executeButton"))
            fixture.answer(yesRole)
            tryVerify(() => fixture.dialogTitles().length === 2, 5000)
            compare(fixture.dialogTitles(), ["Before You Proceed", "An Error Occurred"])
            compare(fixture.lastDialogMessage(), "The specified file could not be launched.")
            compare(fixture.launches(), 0)
            compare(fixture.markerLines(), [])
            // Applied and saved all the same, as the user agreed to.
            compare(fixture.storedProgramNames(1), ["A", "B", "C", "Custom Trigger"])
        }

        function test_closingKeepsEdits_data() {
            return [
                { tag: "close button", how: "button" },
                { tag: "Escape", how: "escape" },
                { tag: "press outside", how: "outside" }
            ]
        }

        function test_closingKeepsEdits(data) {
            const box = openBox(1)
            typeInto(child(box, "nameTextField"), "x")
            const list = testCase.host.editor
            if (data.how === "button")
                mouseClick(findChild(box.background, "closeButton"))
            else if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(root, root.width - 5, root.height - 5)
            tryCompare(list, "openEditor", null)
            verify(list.enabled)
            compare(names(), "A Bx C")
            compare(trgManager.model.lastSelectedIndex(), 1)
        }

        function test_placement_data() {
            // The list box's top lies 70 below the window's top.
            return [
                { tag: "fits", windowHeight: 600, y: 0, height: 480 },
                { tag: "lifted to the bottom", windowHeight: 500, y: -50, height: 480 },
                { tag: "window too low", windowHeight: 300, y: 0, height: 300 }
            ]
        }

        function test_placement(data) {
            root.height = data.windowHeight
            tryCompare(root.Window.window, "height", data.windowHeight)
            // The box measures the window's content item, which takes the
            // new size when the window's resize has been handled.
            tryCompare(root.Window.window.contentItem, "height", data.windowHeight)
            const box = openBox()
            compare(box.y, data.y)
            compare(box.height, data.height)
            compare(box.x, 0)
            const scroll = child(box, "scrollView")
            // The column scrolls when the box is shorter than its controls.
            compare(scroll.contentItem.contentHeight > scroll.height, data.height < 480)
        }
    }
}
