import QtQuick
import QtQuick.Controls.Basic
import QtTest
import WoptCommon

// The dialogs of the Edit Holiday page over real holiday files (Japan:
// Japanese and English, Sweden: no language, the United States: English);
// every change is looked up in the files with sqlite3.
Item {
    id: root

    width: 720
    height: 640

    TestCase {
        id: testCase

        property Item document: null
        property Item page: null
        property string shownTerritory: testCase.page ? value("selectCountryBox") : ""
        property string shownLanguage: testCase.page ? value("selectLanguageBox") : ""

        name: "EditHolidayDialogs"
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
            tryVerify(() => value("selectCountryBox") === "JP" && value("selectLanguageBox") === "ja"
                      && page.holidayModel.length === 8)
            return page
        }

        function cleanup() {
            if (testCase.page && testCase.page.manager) {
                for (const code of ["DE", "FR"]) {
                    if (holidayFixture.fileExists(code))
                        testCase.page.manager.deleteCountry(code)
                }
                testCase.page.countryModel.currentCode = "JP"
                testCase.page.manager.setDefaultLanguage("ja")
            }
            holidayFixture.sql("JP", "DROP TRIGGER IF EXISTS kept")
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

        function clickRow(index, modifiers) {
            mouseClick(row(index), 40, 16, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
        }

        function menuAction(menuName, text) {
            const menu = item(menuName)
            for (let i = 0; i < menu.count; ++i) {
                const action = menu.actionAt(i)
                if (action && action.text === text)
                    return action
            }
            return null
        }

        // Picks the row of `code` in a combo box of the page or a dialog.
        function choose(box, code) {
            box.currentIndex = findChild(box, "face").indexOfValue(code)
            tryCompare(box, "currentValue", code)
        }

        function openedDialog(name) {
            let dialog = null
            tryVerify(() => (dialog = findChild(testCase.page, name)) !== null && dialog.opened, 5000,
                      name + " opens")
            return dialog
        }

        function waitGone(name) {
            tryVerify(() => findChild(testCase.page, name) === null, 5000, name + " is gone")
        }

        // The message dialog the page shows: its title, icon and text, each
        // line of which shows whole inside the dialog and the window.
        function message() {
            const dialog = openedDialog("messageDialog")
            const face = dialog.contentItem
            for (const text of [findChild(face, "header"), dialog.contents]) {
                verify(text.contentWidth <= text.width + 0.5, text.contentWidth + " px in " + text.width)
                const inFace = text.mapToItem(face, 0, 0)
                verify(inFace.x >= 0 && inFace.x + text.width <= face.width + 0.5,
                       "to " + (inFace.x + text.width) + " of " + face.width)
            }
            const inRoot = face.mapToItem(root, 0, 0)
            verify(inRoot.x >= -0.5 && inRoot.x + face.width <= root.width + 0.5,
                   inRoot.x + " to " + (inRoot.x + face.width) + " of " + root.width)
            return [dialog.title, dialog.iconType, dialog.contents.text]
        }

        function closeMessage() {
            const dialog = findChild(testCase.page, "messageDialog")
            compare(dialog.standardButton(DialogButtonBox.Cancel), null, "Ok alone")
            mouseClick(dialog.standardButton(DialogButtonBox.Ok))
            waitGone("messageDialog")
        }

        function answer(dialog, how) {
            if (how === "yes")
                mouseClick(dialog.standardButton(DialogButtonBox.Yes))
            else if (how === "no")
                mouseClick(dialog.standardButton(DialogButtonBox.No))
            else
                keyClick(Qt.Key_Escape)
        }

        function japaneseRows() {
            return Number(holidayFixture.sql("JP", "SELECT COUNT(*) FROM holidays_ja_tbl"))
        }

        function test_deleteHolidays_data() {
            const text = "The selected %1 will be deleted.\nThis action cannot be undone.\n\n"
                       + "Are you sure you want to proceed with the deletion?\n \n "
            return [
                { tag: "one, yes", rows: [2], word: "holiday", answer: "yes", left: 7, gone: "2025-02-11" },
                { tag: "two, yes", rows: [1, 3], word: "holidays", answer: "yes", left: 6, gone: "2025-01-13" },
                { tag: "two, no", rows: [1, 3], word: "holidays", answer: "no", left: 8 },
                { tag: "one, Escape", rows: [2], word: "holiday", answer: "escape", left: 8 },
                { tag: "none, yes", rows: [], word: "holidays", answer: "yes", left: 8 },
            ].map(row => Object.assign(row, { text: text.arg(row.word) }))
        }

        // Delete asks first, in the singular for one row; only Yes deletes,
        // and it deletes the selected rows alone.
        function test_deleteHolidays(data) {
            openPage()
            clickRow(5)
            clickRow(5, Qt.ControlModifier)
            for (const index of data.rows)
                clickRow(index, Qt.ControlModifier)
            compare(testCase.page.holidayModel.selectionCount, data.rows.length)
            keyClick(Qt.Key_Delete)
            const dialog = openedDialog("deleteHolidayDialog")
            compare(dialog.title, "Confirm Deletion")
            compare(dialog.iconType, "question_orange")
            compare(dialog.contents.text, data.text)
            answer(dialog, data.answer)
            waitGone("deleteHolidayDialog")
            compare(japaneseRows(), data.left)
            if (data.gone)
                compare(holidayFixture.title("JP", "ja", data.gone), "")
            tryCompare(testCase.page.holidayModel, "length", data.left)
        }

        // A territory or a language in use cannot be added again: the note
        // shows and "Add" is disabled. A new one is added, made current and
        // written to its file.
        function test_addTerritoryAndLanguage() {
            openPage()
            menuAction("countryMenu", "Add Country/Region...").trigger()
            let dialog = openedDialog("addCountryDialog")
            compare(dialog.title, "Add Country/Region")
            let chooser = findChild(dialog.contents, "chooser")
            let note = findChild(dialog.contents, "usedMessage")
            const addButton = () => dialog.additionalButton("add")
            compare(note.text, "The selected contry/region has alrady been used.")
            choose(chooser, "JP")
            compare(note.shown, true)
            compare(addButton().enabled, false)
            choose(chooser, "DE")
            compare(note.shown, false)
            compare(addButton().enabled, true)
            mouseClick(addButton())
            waitGone("addCountryDialog")
            verify(holidayFixture.fileExists("DE"))
            compare(holidayFixture.sql("DE", "SELECT territory_code FROM info_tbl"), "DE")
            tryCompare(testCase, "shownTerritory", "DE")

            // The new file has the table of the default locale's language.
            menuAction("languageMenu", "Add Language...").trigger()
            dialog = openedDialog("addLanguageDialog")
            compare(dialog.title, "Add Language")
            chooser = findChild(dialog.contents, "chooser")
            note = findChild(dialog.contents, "usedMessage")
            compare(note.text, "The selected language has alrady been used.")
            choose(chooser, "ja")
            compare(note.shown, true)
            compare(addButton().enabled, false)
            choose(chooser, "de")
            compare(note.shown, false)
            mouseClick(addButton())
            waitGone("addLanguageDialog")
            compare(holidayFixture.sql("DE", "SELECT language_code FROM tables_tbl ORDER BY language_code"),
                    "de\nja")
            compare(holidayFixture.sql("DE", "SELECT COUNT(*) FROM sqlite_master WHERE name='holidays_de_tbl'"), "1")
            tryCompare(testCase, "shownLanguage", "de")

            // Cancel adds nothing.
            menuAction("countryMenu", "Add Country/Region...").trigger()
            dialog = openedDialog("addCountryDialog")
            choose(findChild(dialog.contents, "chooser"), "FR")
            mouseClick(dialog.standardButton(DialogButtonBox.Cancel))
            waitGone("addCountryDialog")
            verify(!holidayFixture.fileExists("FR"))
        }

        // The confirmations name the language and the territory by their
        // display texts; Yes drops the table, then deletes the file.
        function test_deleteLanguageAndTerritory() {
            openPage()
            testCase.page.manager.addCountry("FR")
            testCase.page.manager.addLanguage("fr")
            tryCompare(testCase, "shownTerritory", "FR")
            tryCompare(testCase, "shownLanguage", "fr")

            menuAction("languageMenu", "Delete Language...").trigger()
            let dialog = openedDialog("deleteLanguageDialog")
            compare(dialog.title, "Confirm Deletion")
            compare(dialog.contents.text, "The \"French\" will be deleted from the list of languages.\n"
                    + "This action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ")
            compare(dialog.contents.font.bold, true)
            answer(dialog, "no")
            waitGone("deleteLanguageDialog")
            compare(holidayFixture.sql("FR", "SELECT COUNT(*) FROM tables_tbl WHERE language_code='fr'"), "1")

            menuAction("languageMenu", "Delete Language...").trigger()
            answer(openedDialog("deleteLanguageDialog"), "yes")
            waitGone("deleteLanguageDialog")
            compare(holidayFixture.sql("FR", "SELECT COUNT(*) FROM tables_tbl WHERE language_code='fr'"), "0")
            compare(holidayFixture.sql("FR", "SELECT COUNT(*) FROM sqlite_master WHERE name='holidays_fr_tbl'"), "0")
            tryVerify(() => testCase.shownLanguage !== "fr")

            menuAction("countryMenu", "Delete Country/Region...").trigger()
            dialog = openedDialog("deleteCountryDialog")
            compare(dialog.contents.text, "The \"France\" will be deleted from the list of countries/regions.\n"
                    + "This action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ")
            answer(dialog, "escape")
            waitGone("deleteCountryDialog")
            verify(holidayFixture.fileExists("FR"))

            menuAction("countryMenu", "Delete Country/Region...").trigger()
            answer(openedDialog("deleteCountryDialog"), "yes")
            waitGone("deleteCountryDialog")
            verify(!holidayFixture.fileExists("FR"))
            // Back on the default locale's territory, and the list follows.
            tryCompare(testCase, "shownTerritory", "JP")
            tryCompare(testCase.page.holidayModel, "length", 8)
        }

        function test_failuresAreShown_data() {
            return [
                { tag: "add territory", call: m => m.addCountry("ZZ"),
                  text: "This country/region is not supported. (code: ZZ)" },
                { tag: "add language", call: m => m.addLanguage("qqq"),
                  text: "This language is not supported. (code: qqq)" },
                { tag: "delete territory", call: m => m.deleteCountry("ZZ"),
                  text: "The specified code \"ZZ\" is not supported." },
                { tag: "delete language", call: m => m.deleteLanguage("sv"),
                  text: "Unable to delete the language." },
                { tag: "default language", call: m => m.setDefaultLanguage("qqq"),
                  text: "This language is not supported. (code: qqq)" },
                { tag: "delete holidays", sql: "CREATE TRIGGER kept BEFORE DELETE ON holidays_ja_tbl "
                                               + "BEGIN SELECT RAISE(ABORT, 'kept'); END",
                  call: m => m.deleteSelectedHolidays(), text: "Failed to delte holiday. kept" },
                // Longer than the window: it wraps inside the dialog.
                { tag: "long reason", sql: "CREATE TRIGGER kept BEFORE DELETE ON holidays_ja_tbl BEGIN SELECT "
                                           + "RAISE(ABORT, 'the holidays are kept because another program holds "
                                           + "the holiday file open for writing at this moment'); END",
                  call: m => m.deleteSelectedHolidays(), text: "Failed to delte holiday. the holidays are kept" },
                { tag: "long Japanese reason", sql: "CREATE TRIGGER kept BEFORE DELETE ON holidays_ja_tbl BEGIN "
                                                    + "SELECT RAISE(ABORT, '別のプログラムが祝日ファイルを書き込み用に"
                                                    + "開いているため、祝日は削除されずにそのまま残されています'); END",
                  call: m => m.deleteSelectedHolidays(), text: "Failed to delte holiday. 別のプログラム" },
            ]
        }

        // Every failure the facade reports opens the warning "Error Occured"
        // with its message; the page stays as it was.
        function test_failuresAreShown(data) {
            openPage()
            testCase.page.holidayModel.setSelectedAll(true)
            if (data.sql)
                holidayFixture.sql("JP", data.sql)
            data.call(testCase.page.manager)
            const [title, icon, text] = message()
            compare(title, "Error Occured")
            compare(icon, "warning")
            verify(text.startsWith(data.text), text)
            closeMessage()
            compare(testCase.shownTerritory, "JP")
            compare(japaneseRows(), 8)
        }

        function test_copy_data() {
            return [
                { tag: "delta", overwrite: false, copied: 2, newYear: "元日" },
                { tag: "overwrite", overwrite: true, copied: 3, newYear: "New Year's Day" },
            ]
        }

        // A copy closes its dialog, shows the spinner while the facade copies
        // and then the counts of the copy; the list shows the new rows.
        function test_copy(data) {
            openPage()
            menuAction("languageMenu", "Copy Data from Another Source...").trigger()
            const dialog = openedDialog("copyHolidaysDialog")
            compare(dialog.title, "Copy Data from Another Source")
            compare(dialog.destCountry, "JP")
            compare(dialog.destLanguage, "ja")
            const contents = dialog.contents
            choose(findChild(contents, "countries"), "US")
            tryCompare(dialog, "currentLanguageCode", "en")
            compare(dialog.copyButton.text, "Copy")
            compare(dialog.copyButton.enabled, true)
            if (data.overwrite)
                mouseClick(findChild(contents, "overwriteRadioButton"))
            compare(dialog.overwrite, data.overwrite)
            mouseClick(dialog.copyButton)
            const spinner = testCase.page.modalSpinner
            verify(spinner !== null, "the spinner shows while the facade copies")
            compare(spinner.centerText, "Copying...")
            compare(spinner.strokeWidth, 5)

            const [title, icon, text] = message()
            tryCompare(testCase.page, "modalSpinner", null)
            compare(title, "Success")
            compare(icon, "info")
            const sourceRows = holidayFixture.sql("US", "SELECT COUNT(*) FROM holidays_en_tbl")
            compare(sourceRows, "3")
            compare(text, "The holidays have been successfully copied.\nNumber of source data: %1\n".arg(sourceRows)
                    + "Number of copied data: %1".arg(data.copied))
            compare(japaneseRows(), 10)
            compare(holidayFixture.title("JP", "ja", "2025-05-26"), "Memorial Day")
            compare(holidayFixture.title("JP", "ja", "2025-01-01"), data.newYear)
            closeMessage()
            waitGone("copyHolidaysDialog")
            tryCompare(testCase.page.holidayModel, "length", 10)
        }

        // The table shown cannot be its own source, nor can a territory
        // without a language; a copy onto itself that reaches the facade is
        // refused with the facade's reason.
        function test_copyRefusals() {
            openPage()
            const dialog = testCase.page.openCopyHolidayDialog()
            tryCompare(dialog, "opened", true)
            const contents = dialog.contents
            const countries = findChild(contents, "countries")
            const languages = findChild(contents, "languages")
            const sameNote = findChild(contents, "sameSourceMessage")
            const noLanguageNote = findChild(contents, "noLanguageMessage")
            choose(countries, "JP")
            tryCompare(dialog, "currentLanguageCode", "ja")
            compare(sameNote.shown, true)
            compare(dialog.copyButton.enabled, false)

            choose(languages, "en")
            compare(sameNote.shown, false)
            compare(dialog.copyButton.enabled, true)

            choose(countries, "SE")
            tryCompare(languages, "enabled", false)
            compare(noLanguageNote.shown, true)
            compare(dialog.copyButton.enabled, false)

            choose(countries, "JP")
            tryCompare(dialog, "currentLanguageCode", "ja")
            compare(languages.enabled, true)
            compare(noLanguageNote.shown, false)
            compare(dialog.copyButton.enabled, false)

            dialog.accepted()
            const [title, icon, text] = message()
            tryCompare(testCase.page, "modalSpinner", null)
            compare(title, "Error Occurred")
            compare(icon, "warning")
            compare(text, "Failed to copy the holidays.\n"
                    + "The source and destination are identical, so copying cannot be performed.")
            compare(japaneseRows(), 8)
            closeMessage()
        }
    }
}
