import QtQuick
import QtQuick.Controls.Basic
import QtTest
import WoptCommon

// The Import Holiday page inside the settings window's document, over real
// holiday files (Japan: Japanese, the United States: English, Germany:
// German with two holidays); the web sources are a loopback server serving
// the published lists. Default locale en_US.
Item {
    id: root

    width: 720
    height: 640

    TestCase {
        id: testCase

        property Item document: null
        property Item page: null

        name: "KxImportHoliday"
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
            mouseClick(findChild(document, "categoryRow2"))
            const stack = findChild(document, "stack")
            tryCompare(stack, "busy", false)
            const page = stack.currentItem
            testCase.page = page
            verify(item("componentMain").manager, "the facade")
            // The default locale's territory with its default language.
            tryVerify(() => value("countryComboBox") === "US" && value("languageComboBox") === "en")
            return page
        }

        function cleanup() {
            importFixture.useJapanese(false)
            importFixture.holdDownloads(false)
            importFixture.failDownloads(false)
            importFixture.releaseDownloads()
            for (const [code, language] of [["JP", "ja"], ["US", "en"]])
                importFixture.sql(code, "DELETE FROM holidays_%1_tbl".arg(language))
            importFixture.sql("DE", "DELETE FROM holidays_de_tbl WHERE date NOT IN ('2025-01-01', '2025-12-25');"
                              + "UPDATE holidays_de_tbl SET title='Neujahr' WHERE date='2025-01-01'")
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

        function choose(boxName, code) {
            const box = item(boxName)
            box.currentIndex = findChild(box, "face").indexOfValue(code)
            tryCompare(box, "currentValue", code)
        }

        function chooseTerritory(code, language) {
            choose("countryComboBox", code)
            if (language !== undefined)
                tryCompare(item("languageComboBox"), "currentValue", language)
        }

        function rows(code, language) {
            return Number(importFixture.sql(code, "SELECT COUNT(*) FROM holidays_%1_tbl".arg(language)))
        }

        function spinner() {
            return item("componentMain").modalSpinner
        }

        // The result dialog: its title, icon and text, closed with Ok.
        function result() {
            let dialog = null
            tryVerify(() => (dialog = findChild(item("componentMain"), "messageDialog")) !== null && dialog.opened,
                      20000, "a result dialog")
            const shown = [dialog.title, dialog.iconType, dialog.contents.text]
            compare(dialog.standardButton(DialogButtonBox.Cancel), null, "Ok alone")
            mouseClick(dialog.standardButton(DialogButtonBox.Ok))
            tryVerify(() => findChild(item("componentMain"), "messageDialog") === null)
            return shown
        }

        function chooseFile(path) {
            mouseClick(item("fromFile"))
            compare(item("fromFile").checked, true)
            item("importFilePath").text = path
        }

        function test_webImport_data() {
            return [
                { tag: "Japan", territory: "JP", language: "ja", rows: 1067,
                  text: "Imported 1,067 records successfully." },
                // 256 events; the calendar names 2017-01-20 twice.
                { tag: "United States", territory: "US", language: "en", rows: 255,
                  text: "Imported 255 records successfully." },
            ]
        }

        // "from Internet" downloads the published list: the spinner shows
        // until the import ends, then the count it processed.
        function test_webImport(data) {
            openPage()
            chooseTerritory(data.territory, data.language)
            compare(item("fromWeb").enabled, true)
            compare(item("fromWeb").checked, true)
            importFixture.holdDownloads(true)
            const requests = importFixture.requestCount()
            mouseClick(item("importButton"))
            tryVerify(() => spinner() !== null && spinner().opened, 5000, "the spinner")
            compare(spinner().centerText, "Importing...")
            tryVerify(() => importFixture.requestCount() === requests + 1)
            importFixture.releaseDownloads()
            const [title, icon, text] = result()
            compare(title, "Import Completed")
            compare(icon, "info")
            compare(text, data.text)
            tryCompare(item("componentMain"), "modalSpinner", null)
            compare(rows(data.territory, data.language), data.rows)
        }

        function test_failedDownloadIsShown() {
            openPage()
            importFixture.failDownloads(true)
            mouseClick(item("importButton"))
            const [title, icon, text] = result()
            compare(title, "Error Occurred")
            compare(icon, "warning")
            verify(text.startsWith("Network error occurred. (code: 1)"), text)
            tryCompare(item("componentMain"), "modalSpinner", null)
            compare(rows("US", "en"), 0)
        }

        function test_fileImport_data() {
            return [
                { tag: "three, delta", territory: "DE", language: "de", overwrite: false,
                  content: "2025-01-01,Neujahrstag\r\n2025-05-01,Tag der Arbeit\r\n2025-10-03,Tag der Deutschen Einheit\r\n",
                  // New Year's Day keeps its stored name: two are imported.
                  title: ["Neujahr", "Tag der Arbeit"], rows: 4, text: "Imported 2 records successfully." },
                { tag: "one, overwrite", territory: "DE", language: "de", overwrite: true,
                  content: "2025-01-01,Neujahrstag\r\n",
                  title: ["Neujahrstag", ""], rows: 2, text: "Imported 1 record successfully." },
                { tag: "the published US calendar", territory: "US", language: "en", overwrite: false,
                  fixture: "opm-federal-holidays.ics", rows: 255, text: "Imported 255 records successfully." },
                { tag: "no holidays", territory: "DE", language: "de", overwrite: false,
                  content: "2025-02-30,Kein Tag\r\n", rows: 2, error: "The specified data file contains no holidays." },
            ]
        }

        // "from File" imports a CSV or iCalendar file into the chosen table,
        // adding or overwriting; a failure is shown as it comes.
        function test_fileImport(data) {
            openPage()
            chooseTerritory(data.territory, data.language)
            chooseFile(data.fixture ? importFixture.fixtureFile(data.fixture)
                                    : importFixture.writeFile("import.csv", data.content))
            if (data.overwrite)
                mouseClick(item("importOverwrite"))
            compare(item("importButton").enabled, true)
            mouseClick(item("importButton"))
            const [title, icon, text] = result()
            if (data.error) {
                compare([title, icon, text], ["Error Occurred", "warning", data.error])
            } else {
                compare([title, icon, text], ["Import Completed", "info", data.text])
            }
            tryCompare(item("componentMain"), "modalSpinner", null)
            compare(rows(data.territory, data.language), data.rows)
            if (data.title) {
                compare(importFixture.sql("DE", "SELECT title FROM holidays_de_tbl WHERE date='2025-01-01'"),
                        data.title[0])
                compare(importFixture.sql("DE", "SELECT title FROM holidays_de_tbl WHERE date='2025-05-01'"),
                        data.title[1])
            }
        }

        // The internet is offered for Japan in Japanese and the United
        // States in English only; losing it moves the choice to the file,
        // and regaining it does not move the choice back.
        function test_internetOnlyForThePublishedLists() {
            openPage()
            compare(item("fromWeb").enabled, true)
            chooseTerritory("DE", "de")
            compare(item("fromWeb").enabled, false)
            compare(item("fromFile").checked, true)
            compare(item("importFilePath").enabled, true)
            chooseTerritory("JP", "ja")
            compare(item("fromWeb").enabled, true)
            compare(item("fromFile").checked, true)
            mouseClick(item("fromWeb"))
            compare(item("fromWeb").checked, true)
            compare(item("importFilePath").enabled, false)
            tryCompare(item("importFilePathArea"), "height", 0)

            // Another language of a territory with a published list.
            chooseTerritory("US", "en")
            compare(item("fromWeb").enabled, true)
            choose("languageComboBox", "es")
            compare(item("fromWeb").enabled, false)
            compare(item("fromFile").checked, true)
        }

        // Import needs a territory and a language to store into, and for a
        // file a path to an existing file; nothing is imported without them.
        function test_importNeedsADestination() {
            openPage()
            compare(item("importButton").enabled, true, "from Internet")
            mouseClick(item("fromFile"))
            const button = item("importButton")
            compare(button.enabled, false, "no path")
            for (const path of [importFixture.folder(), importFixture.folder() + "/missing.csv"]) {
                item("importFilePath").text = path
                compare(button.enabled, false, path)
            }
            item("importFilePath").text = importFixture.writeFile("one.csv", "2025-01-01,New Year\r\n")
            compare(button.enabled, true, "an existing file")

            // No territory: the language list keeps its rows, yet nothing
            // may be imported.
            item("countryComboBox").currentIndex = -1
            compare(value("countryComboBox"), "")
            compare(value("languageComboBox"), "en")
            compare(button.enabled, false, "no territory")

            // A territory without a language table.
            chooseTerritory("SE")
            tryCompare(item("languageComboBox"), "enabled", false)
            compare(value("languageComboBox"), "")
            compare(button.enabled, false, "no language")
            const requests = importFixture.requestCount()
            mouseClick(button)
            wait(50)
            compare(spinner(), null)
            compare(importFixture.requestCount(), requests)
        }

        // The help on the file formats opens and closes under its button,
        // in the language of the installed catalogue.
        function test_helpPanel_data() {
            return [
                { tag: "English", japanese: false, heading: "File Format Details" },
                { tag: "Japanese", japanese: true, heading: "ファイル形式の詳細" },
            ]
        }

        function test_helpPanel(data) {
            verify(importFixture.useJapanese(data.japanese))
            openPage()
            const area = item("formatDetailsArea")
            const button = item("formatDetailsExpandButton")
            compare(area.height, 0)
            compare(button.toolTipText, data.japanese ? "ファイル形式の詳細を表示" : "Show File Format Details")
            mouseClick(button)
            tryVerify(() => area.content !== null && area.height > 64)
            const text = area.content
            verify(text.getText(0, text.length).startsWith(data.heading), text.getText(0, 40))
            verify(text.text.indexOf("rfc5545") > 0, "a link to the standard")
            tryCompare(button, "iconRotation", 180)
            // The hide button sits at the panel's foot, below the page's
            // fold: scrolled to the end, as a user would.
            const scrollView = item("scrollView")
            const flickable = scrollView.contentItem
            scrollView.setScrollVerticalPosition(flickable.contentHeight - flickable.height)
            const hide = findChild(text, "hideFormatDetailsButton")
            tryVerify(() => hide.mapToItem(scrollView, 0, hide.height).y <= scrollView.height, 5000, "in view")
            mouseClick(hide)
            tryCompare(area, "height", 0)
            tryCompare(button, "iconRotation", 0)
            compare(area.content, null)
            tryVerify(() => findChild(item("componentMain"), "formatDetailsText") === null)
        }
    }
}
