import QtQuick
import QtQuick.Controls.Basic
import QtTest
import WoptCommon

// The Edit Holiday page inside the settings window's document, over real
// holiday files (Japan: Japanese and English, Sweden: no language, the
// United States: English) and today pinned to 2025-03-01.
Item {
    id: root

    width: 720
    height: 640

    TestCase {
        id: testCase

        property Item document: null
        property Item page: null

        name: "KxEditHoliday"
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
            // The first file is the default locale's territory's.
            tryVerify(() => value("selectCountryBox") === "JP" && value("selectLanguageBox") === "ja"
                      && page.holidayModel.length === 8)
            return page
        }

        function cleanup() {
            if (testCase.page && testCase.page.manager) {
                testCase.page.countryModel.currentCode = "JP"
                testCase.page.manager.setDefaultLanguage("ja")
            }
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

        function item(name) {
            return findChild(testCase.page, name)
        }

        function value(boxName) {
            const box = item(boxName)
            return box && typeof box.currentValue === "string" ? box.currentValue : ""
        }

        function row(index) {
            return findChild(item("listView"), "holidayRow" + index)
        }

        function selectedRows() {
            const rows = []
            for (let i = 0; i < testCase.page.holidayModel.length; ++i) {
                if (row(i).selected)
                    rows.push(i)
            }
            return rows
        }

        // A press on the date cell, away from the name.
        function clickRow(index, modifiers, button) {
            mouseClick(row(index), 40, 16, button === undefined ? Qt.LeftButton : button,
                       modifiers === undefined ? Qt.NoModifier : modifiers)
        }

        function chooseTerritory(code) {
            item("selectCountryBox").currentIndex = testCase.page.countryModel.codeToIndex(code)
            tryCompare(testCase, "shownTerritory", code)
        }

        property string shownTerritory: testCase.page ? value("selectCountryBox") : ""

        function menuAction(menuName, text) {
            const menu = item(menuName)
            for (let i = 0; i < menu.count; ++i) {
                const action = menu.actionAt(i)
                if (action && action.text === text)
                    return action
            }
            return null
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character)
        }

        // The page shows the default locale's territory (Japan) with its
        // default language and the holiday nearest today; the language
        // follows every territory, and a territory without languages leaves
        // nothing to choose.
        function test_territoryThenLanguage() {
            openPage()
            compare(item("selectCountryBox").enabled, true)
            compare(item("listView").currentIndex, 5, "the holiday nearest today")
            compare(selectedRows(), [5])

            chooseTerritory("US")
            tryCompare(testCase.page.holidayModel, "length", 3)
            compare(value("selectLanguageBox"), "en")
            compare(findChild(row(0), "holidayTitleInput").text, "New Year's Day")

            chooseTerritory("SE")
            tryCompare(item("selectLanguageBox"), "enabled", false)
            compare(value("selectLanguageBox"), "")
            compare(testCase.page.holidayModel.length, 0)
            for (const name of ["selectAllButton", "unselectAllButton", "newHolidayToolButton",
                                "deleteHolidayToolButton"])
                compare(item(name).enabled, false, name)
            compare(menuAction("languageMenu", "Add Language...").enabled, true)
            compare(menuAction("languageMenu", "Delete Language...").enabled, false)
            compare(menuAction("languageMenu", "Set as Default").enabled, false)
            compare(menuAction("languageMenu", "Copy Data from Another Source...").enabled, true)
            compare(menuAction("countryMenu", "Delete Country/Region...").enabled, true)

            // The system-locale button takes the box back to the default
            // locale's territory 100 ms later.
            mouseClick(item("systemLocaleButton"))
            tryCompare(testCase, "shownTerritory", "JP")
            tryCompare(item("selectLanguageBox"), "enabled", true)
            compare(value("selectLanguageBox"), "ja")
            tryCompare(testCase.page.holidayModel, "length", 8)

            item("selectLanguageBox").currentIndex = 0
            tryCompare(testCase.page.holidayModel, "length", 2)
            compare(findChild(row(1), "holidayTitleInput").text, "Foundation Day")
        }

        function test_selectionByMouse_data() {
            return [
                { tag: "click", clicks: [[2, Qt.NoModifier]], selected: [2], current: 2 },
                { tag: "shift extends from the anchor", clicks: [[2, Qt.NoModifier], [5, Qt.ShiftModifier]],
                  selected: [2, 3, 4, 5], current: 5 },
                { tag: "shift towards the top", clicks: [[2, Qt.NoModifier], [5, Qt.ShiftModifier],
                                                         [0, Qt.ShiftModifier]],
                  selected: [0, 1, 2], current: 0 },
                { tag: "control flips a row", clicks: [[2, Qt.NoModifier], [4, Qt.ControlModifier],
                                                       [2, Qt.ControlModifier]],
                  selected: [4], current: 2 },
                { tag: "control moves the anchor", clicks: [[1, Qt.NoModifier], [3, Qt.ControlModifier],
                                                            [5, Qt.ShiftModifier]],
                  selected: [3, 4, 5], current: 5 },
                { tag: "shift on the anchor", clicks: [[3, Qt.NoModifier], [3, Qt.ShiftModifier]],
                  selected: [3], current: 3 },
                { tag: "control and shift select alone", clicks: [[1, Qt.NoModifier],
                                                                  [4, Qt.ControlModifier | Qt.ShiftModifier]],
                  selected: [4], current: 4 },
            ]
        }

        function test_selectionByMouse(data) {
            openPage()
            for (const [index, modifiers] of data.clicks)
                clickRow(index, modifiers)
            compare(selectedRows(), data.selected)
            compare(testCase.page.holidayModel.selectionCount, data.selected.length)
            compare(item("listView").currentIndex, data.current)
            verify(row(data.current).activeFocus, "the pressed row has the focus")
            compare(findChild(row(data.current), "currentMark").visible, true)
        }

        // A right press opens the list's menu and touches neither the
        // selection nor the current row.
        function test_rightPressOpensTheListMenu() {
            openPage()
            clickRow(2)
            clickRow(4, Qt.ControlModifier)
            const menu = item("listViewMenu")
            compare(menuAction("listViewMenu", "Delete Holidays...").enabled, true)
            compare(item("deleteHolidayToolButton").toolTipText, "Delete Selected Holidays")
            clickRow(6, Qt.NoModifier, Qt.RightButton)
            tryCompare(menu, "visible", true)
            compare(selectedRows(), [2, 4])
            compare(item("listView").currentIndex, 4)
            menu.close()
            tryCompare(menu, "visible", false)

            clickRow(4, Qt.ControlModifier)
            compare(menuAction("listViewMenu", "Delete Holiday...").enabled, true)
            compare(item("deleteHolidayToolButton").toolTipText, "Delete Selected Holiday")
            clickRow(2, Qt.ControlModifier)
            compare(selectedRows(), [])
            compare(menuAction("listViewMenu", "Delete Holidays...").enabled, false)
            compare(item("unselectAllButton").enabled, false)
            compare(item("selectAllButton").enabled, true)
        }

        function test_selectionByKeys_data() {
            // Each starts with row 2 clicked: selected alone, anchor and current.
            return [
                { tag: "Ctrl+A", keys: [[Qt.Key_A, Qt.ControlModifier]], selected: [0, 1, 2, 3, 4, 5, 6, 7] },
                { tag: "Ctrl+Shift+A", keys: [[Qt.Key_A, Qt.ControlModifier], [Qt.Key_A, Qt.ControlModifier
                                                                               | Qt.ShiftModifier]],
                  selected: [] },
                { tag: "Ctrl+Alt+A", keys: [[Qt.Key_A, Qt.ControlModifier | Qt.AltModifier]],
                  selected: [0, 1, 2, 3, 4, 5, 6, 7] },
                { tag: "A alone", keys: [[Qt.Key_A, Qt.NoModifier]], selected: [2] },
                { tag: "Down moves only the current row", keys: [[Qt.Key_Down, Qt.NoModifier]], selected: [2],
                  current: 3 },
                { tag: "Down, Space", keys: [[Qt.Key_Down, Qt.NoModifier], [Qt.Key_Space, Qt.NoModifier]],
                  selected: [3], current: 3 },
                { tag: "Down, Down, Shift+Space", keys: [[Qt.Key_Down, Qt.NoModifier], [Qt.Key_Down, Qt.NoModifier],
                                                        [Qt.Key_Space, Qt.ShiftModifier]],
                  selected: [2, 3, 4], current: 4 },
                { tag: "Up, Ctrl+Space", keys: [[Qt.Key_Up, Qt.NoModifier], [Qt.Key_Space, Qt.ControlModifier]],
                  selected: [1, 2], current: 1 },
                { tag: "Ctrl+Space twice", keys: [[Qt.Key_Space, Qt.ControlModifier],
                                                  [Qt.Key_Space, Qt.ControlModifier]],
                  selected: [2] },
                { tag: "Shift+Space on the anchor", keys: [[Qt.Key_A, Qt.ControlModifier],
                                                           [Qt.Key_Space, Qt.ShiftModifier]],
                  selected: [2] },
                { tag: "Alt+Space", keys: [[Qt.Key_A, Qt.ControlModifier], [Qt.Key_Down, Qt.NoModifier],
                                           [Qt.Key_Space, Qt.AltModifier]],
                  selected: [3], current: 3 },
            ]
        }

        function test_selectionByKeys(data) {
            openPage()
            clickRow(2)
            for (const [key, modifiers] of data.keys)
                keyClick(key, modifiers)
            compare(selectedRows(), data.selected)
            compare(item("listView").currentIndex, data.current === undefined ? 2 : data.current)
        }

        // Space with no current row asks the model for row -1, which only
        // clears the selection.
        function test_spaceWithoutCurrentRowClears() {
            openPage()
            clickRow(2)
            item("listView").currentIndex = -1
            keyClick(Qt.Key_Space)
            compare(selectedRows(), [])
        }

        // "Set as Default" marks the chosen language in the file; the entry
        // is then checked and disabled. A refused one leaves it unchecked.
        function test_setAsDefault() {
            openPage()
            const action = menuAction("languageMenu", "Set as Default")
            compare(action.checked, true)
            compare(action.enabled, false)

            item("selectLanguageBox").currentIndex = 0
            tryCompare(testCase.page.holidayModel, "length", 2)
            compare(action.checked, false)
            compare(action.enabled, true)

            const menu = item("languageMenu")
            mouseClick(item("languageMenuButton"))
            tryCompare(menu, "opened", true)
            compare(item("mouseBlockItem").visible, true)
            let entry = null
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i).text === "Set as Default")
                    entry = menu.itemAt(i)
            }
            mouseClick(entry)
            tryCompare(menu, "visible", false)
            compare(item("mouseBlockItem").visible, false)
            compare(holidayFixture.sql("JP", "SELECT language_code FROM tables_tbl WHERE default_language=1"), "en")
            compare(item("selectLanguageBox").model.defaultIndex, 0)
            compare(action.checked, true)
            compare(action.enabled, false)
            compare(value("selectLanguageBox"), "en")

            // A language the store cannot name: the store refuses it.
            chooseTerritory("US")
            tryCompare(testCase, "shownTerritory", "US")
            item("selectLanguageBox").currentIndex = 1
            tryCompare(action, "enabled", true)
            action.trigger()
            compare(action.checked, false)
            compare(holidayFixture.sql("US", "SELECT language_code FROM tables_tbl WHERE default_language=1"), "en")
        }

        // F2 starts an edit of the current row's name, Return ends it and
        // writes the name of that row's date.
        function test_titleEditByKeys() {
            openPage()
            clickRow(2)
            keyClick(Qt.Key_F2)
            const input = findChild(row(2), "holidayTitleInput")
            tryCompare(input, "activeFocus", true)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("Foundation")
            keyClick(Qt.Key_Return)
            compare(input.activeFocus, false)
            compare(item("listView").isEdittingTitle, false)
            compare(holidayFixture.title("JP", "ja", "2025-02-11"), "Foundation")
            compare(input.text, "Foundation")
            verify(row(2).activeFocus, "the row keeps the keys")
        }

        // A press on another row ends the edit: the name is written before
        // that row is selected.
        function test_titleEditEndsOnAnotherRow() {
            openPage()
            const input = findChild(row(1), "holidayTitleInput")
            mouseClick(input)
            tryCompare(input, "activeFocus", true)
            compare(selectedRows(), [1])
            compare(item("listView").currentIndex, 1)
            keyClick(Qt.Key_End)
            typeText("X")
            clickRow(4)
            compare(holidayFixture.title("JP", "ja", "2025-01-13"), "成人の日X")
            compare(selectedRows(), [4])
        }

        // The list is read anew while a name is being edited (an import
        // ended, say) and another holiday now has the edited row's number:
        // the name still goes to the holiday whose name was edited, and the
        // new rows show it.
        function test_titleEditSurvivesAReload() {
            openPage()
            const input = findChild(row(2), "holidayTitleInput")
            mouseClick(input)
            tryCompare(input, "activeFocus", true)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("Edited")
            holidayFixture.sql("JP", "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-20', 'Inserted')")
            testCase.page.holidayModel.reload()
            compare(holidayFixture.title("JP", "ja", "2025-02-11"), "Edited")
            compare(holidayFixture.title("JP", "ja", "2025-01-20"), "Inserted")
            tryCompare(testCase.page.holidayModel, "length", 9)
            tryVerify(() => row(3) && findChild(row(3), "holidayTitleInput").text === "Edited")
            compare(findChild(row(2), "holidayTitleInput").text, "Inserted")
            compare(item("listView").isEdittingTitle, false)
        }

        // The holiday went while its name was being edited: the page says so
        // in its warning dialog, and no other holiday takes the name.
        function test_failedTitleWriteIsShown() {
            openPage()
            const input = findChild(row(2), "holidayTitleInput")
            mouseClick(input)
            tryCompare(input, "activeFocus", true)
            typeText("Lost")
            holidayFixture.sql("JP", "DELETE FROM holidays_ja_tbl WHERE date='2025-02-11'")
            keyClick(Qt.Key_Return)
            const dialog = findChild(testCase.page, "messageDialog")
            verify(dialog !== null, "a warning dialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Error Occured")
            compare(dialog.iconType, "warning")
            compare(dialog.contents.text, "The holiday on 2025年2月11日火曜日 no longer exists.")
            compare(holidayFixture.sql("JP", "SELECT COUNT(*) FROM holidays_ja_tbl WHERE title LIKE '%Lost%'"), "0")
            dialog.close()
            tryVerify(() => findChild(testCase.page, "messageDialog") === null)
        }
    }
}
