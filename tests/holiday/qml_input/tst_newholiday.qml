import QtQuick
import QtQuick.Controls.Basic
import QtTest
import WoptCommon

// "New Holiday" on the Edit Holiday page over the real Japanese table; each
// addition is looked up in the file with sqlite3. The run is repeated west
// and east of UTC: the date stored is the date chosen.
Item {
    id: root

    width: 720
    height: 640

    TestCase {
        id: testCase

        property Item document: null
        property Item page: null

        name: "NewHoliday"
        when: windowShown

        Component {
            id: documentComponent

            KxConfig {
                width: root.width
                height: root.height
            }
        }

        function openPage() {
            const document = createTemporaryObject(documentComponent, root)
            verify(document !== null)
            testCase.document = document
            waitForRendering(document)
            mouseClick(findChild(document, "categoryRow1"))
            const stack = findChild(document, "stack")
            tryCompare(stack, "busy", false)
            const page = stack.currentItem
            verify(page.manager, "the facade")
            testCase.page = page
            tryVerify(() => page.holidayModel && page.holidayModel.length === 8)
            return page
        }

        function cleanup() {
            holidayFixture.sql("JP", "DROP TRIGGER IF EXISTS refused")
            holidayFixture.restoreJapaneseTable()
            if (testCase.document) {
                testCase.document.destroy()
                testCase.document = null
                testCase.page = null
                wait(0)
                root.Window.window.releaseResources()
                waitForRendering(root)
            }
        }

        // Opens "New Holiday" with its tool button; the dialog and its input.
        function openDialog() {
            mouseClick(findChild(testCase.page, "newHolidayToolButton"))
            let dialog = null
            tryVerify(() => (dialog = findChild(testCase.page, "newHolidayDialog")) !== null && dialog.opened)
            compare(dialog.title, "New Holiday")
            const input = dialog.contents
            tryCompare(input, "initedCount", 3)
            return [dialog, input]
        }

        function select(input, year, month, day) {
            for (const [name, value] of [["comboYear", year], ["comboMonth", month], ["comboDay", day]]) {
                const combo = findChild(input, name)
                combo.currentIndex = findChild(combo, "face").indexOfValue(value)
                compare(combo.currentValue, value)
            }
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character)
        }

        function japaneseRows() {
            return Number(holidayFixture.sql("JP", "SELECT COUNT(*) FROM holidays_ja_tbl"))
        }

        function test_add_data() {
            return [
                { tag: "15 February", date: [2025, 1, 15], text: "2025-02-15", name: "Test" },
                { tag: "31 January", date: [2025, 0, 31], text: "2025-01-31", name: "End" },
                { tag: "1 January of next year", date: [2026, 0, 1], text: "2026-01-01", name: "New" },
                { tag: "empty name", date: [2025, 5, 1], text: "2025-06-01", name: "" },
            ]
        }

        // Ok stores the chosen date with the typed name, also an empty one,
        // and the list moves to the new holiday.
        function test_add(data) {
            openPage()
            const [dialog, input] = openDialog()
            compare(input.currentDateISOString, "2025-03-01", "today")
            select(input, data.date[0], data.date[1], data.date[2])
            compare(input.dateRegistered, false)
            const ok = dialog.standardButton(DialogButtonBox.Ok)
            compare(ok.enabled, true)
            mouseClick(findChild(input, "textFieldName"))
            typeText(data.name)
            mouseClick(ok)
            tryVerify(() => findChild(testCase.page, "newHolidayDialog") === null)
            compare(holidayFixture.sql("JP", "SELECT date || '|' || title FROM holidays_ja_tbl WHERE title='%1'"
                                       .arg(data.name)), data.text + "|" + data.name)
            compare(japaneseRows(), 9)
            tryCompare(testCase.page.holidayModel, "length", 9)
            const list = findChild(testCase.page, "listView")
            compare(list.currentItem.date, data.text)
        }

        // A date the table holds shows the note and disables Ok and the
        // name; another date enables them again. Cancel adds nothing.
        function test_registeredDateBlocksOk() {
            openPage()
            const [dialog, input] = openDialog()
            const ok = dialog.standardButton(DialogButtonBox.Ok)
            select(input, 2025, 1, 11)
            compare(input.dateRegistered, true)
            compare(ok.enabled, false)
            compare(findChild(input, "textFieldName").enabled, false)
            select(input, 2025, 1, 12)
            compare(input.dateRegistered, false)
            compare(ok.enabled, true)
            select(input, 2025, 1, 11)
            mouseClick(dialog.standardButton(DialogButtonBox.Cancel))
            tryVerify(() => findChild(testCase.page, "newHolidayDialog") === null)
            compare(japaneseRows(), 8)
        }

        // A holiday the file refuses ends in the page's warning with the
        // facade's message; nothing is added.
        function test_refusedHolidayIsShown() {
            openPage()
            holidayFixture.sql("JP", "CREATE TRIGGER refused BEFORE INSERT ON holidays_ja_tbl "
                               + "BEGIN SELECT RAISE(ABORT, 'refused'); END")
            const [dialog, input] = openDialog()
            select(input, 2025, 1, 15)
            mouseClick(dialog.standardButton(DialogButtonBox.Ok))
            let message = null
            tryVerify(() => (message = findChild(testCase.page, "messageDialog")) !== null && message.opened)
            compare(message.title, "Error Occured")
            compare(message.iconType, "warning")
            verify(message.contents.text.startsWith("Unable to add new holiday. refused"), message.contents.text)
            compare(japaneseRows(), 8)
            compare(testCase.page.holidayModel.length, 8)
            mouseClick(message.standardButton(DialogButtonBox.Ok))
            tryVerify(() => findChild(testCase.page, "messageDialog") === null)
        }
    }
}
