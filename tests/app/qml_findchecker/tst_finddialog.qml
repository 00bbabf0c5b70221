import QtQuick
import QtTest
import Main

// The find page over a real controller and its find engine: the enabled
// states of the options and buttons, F3 and Shift+F3 through the window,
// messages cleared by an option change, the result message and its
// highlights, and bringing a hit back into view.
Item {
    id: root

    width: 480
    height: 320

    TestCase {
        id: testCase

        name: "FindDialog"
        when: windowShown

        property var page: null

        // Today: "beta" 9:00-10:00 in /data/Beta, the trigger "Gamma" at
        // 13:20; tomorrow "<b>bold</b> & co" 8:00-9:00 in /data/b.
        readonly property var rows: [
            { id: 1, date: "2024-05-15", name: "beta", start: 540, end: 600, type: 1, url: "/data/Beta" },
            { id: 2, date: "2024-05-15", name: "Gamma", start: 800, end: 800, type: 2 },
            { id: 3, date: "2024-05-16", name: "<b>bold</b> & co", start: 480, end: 540, type: 1, url: "/data/b" }
        ]

        Component {
            id: pageComponent

            Item {
                property alias page: page

                width: root.width
                height: root.height

                KxFindDialog {
                    id: page
                }
            }
        }

        SignalSpy {
            id: finished

            signalName: "finished"
        }

        function init() {
            verify(fixture.start(testCase.rows, []))
            finished.target = searcher
            finished.clear()
        }

        function createPage() {
            const holder = pageComponent.createObject(root)
            verify(holder)
            testCase.page = holder.page
            waitForRendering(holder)
            return holder.page
        }

        function cleanup() {
            if (testCase.page)
                testCase.page.parent.destroy()
            testCase.page = null
            wait(0)
            // Textures of destroyed items go with the next frame.
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        function child(name) {
            const found = findChild(testCase.page, name)
            verify(found, name)
            return found
        }

        function clickBox(name) {
            const box = child(name)
            mouseClick(box, 8, box.height / 2)
        }

        function findNextAndWait() {
            const before = finished.count
            mouseClick(child("buttonFindNext"))
            tryCompare(finished, "count", before + 1)
        }

        function test_enablesWindowsSemiTransparency() {
            window.semiTransparentEnabled = false
            createPage()
            verify(window.semiTransparentEnabled)
        }

        function test_enabledStates_data() {
            return [
                { tag: "defaults", clicks: [], text: "", string: true, column: false, field: true,
                  regex: true, find: true },
                { tag: "all kinds off", clicks: ["checkBoxAllDaySchedule", "checkBoxTimeSchedule", "checkBoxTrigger"],
                  text: "", string: false, column: false, field: true, regex: true, find: false },
                { tag: "one kind left", clicks: ["checkBoxAllDaySchedule", "checkBoxTimeSchedule"],
                  text: "", string: true, column: false, field: true, regex: true, find: true },
                { tag: "string without text", clicks: ["checkBoxText"], text: "", string: true, column: true,
                  field: true, regex: true, find: false },
                { tag: "string with text", clicks: ["checkBoxText"], text: "a", string: true, column: true,
                  field: true, regex: true, find: true },
                { tag: "neither name nor folder", clicks: ["checkBoxText", "checkBoxSearchName", "checkBoxSearchPath"],
                  text: "a", string: true, column: true, field: true, regex: true, find: false },
                { tag: "folder only", clicks: ["checkBoxText", "checkBoxSearchName"], text: "a", string: true,
                  column: true, field: true, regex: true, find: true },
                { tag: "empty string without text", clicks: ["checkBoxText", "checkBoxSearchForEmptyString"],
                  text: "", string: true, column: true, field: false, regex: false, find: true },
                { tag: "string off again", clicks: ["checkBoxText", "checkBoxText"], text: "", string: true,
                  column: false, field: true, regex: true, find: true }
            ]
        }

        function test_enabledStates(data) {
            createPage()
            for (const name of data.clicks)
                clickBox(name)
            if (data.text !== "")
                child("textFieldSearchString").text = data.text
            compare(child("checkBoxText").enabled, data.string)
            compare(child("textOptions").enabled, data.column)
            const field = child("textFieldSearchString")
            compare(field.enabled, data.column && data.field)
            compare(child("checkBoxCaseSensitive").enabled, data.column && data.regex)
            compare(child("checkBoxRegex").enabled, data.column && data.regex)
            compare(child("buttonFindNext").enabled, data.find)
            compare(child("buttonFindPrevious").enabled, data.find)
            compare(child("buttonFindNext").opacity, data.find ? 1 : 0.3)
        }

        function test_emptyStringModeKeepsValues() {
            searcher.searchTextEnabled = true
            searcher.textForSearch = "x("
            searcher.regexEnabled = true
            searcher.caseSensitiveEnabled = true
            createPage()
            compare(child("textFieldSearchString").text, "x(")
            verify(child("checkBoxRegex").checked)
            clickBox("checkBoxSearchForEmptyString")
            verify(searcher.searchForEmptyString)
            verify(!child("textFieldSearchString").enabled)
            clickBox("checkBoxSearchForEmptyString")
            verify(child("textFieldSearchString").enabled)
            compare(searcher.textForSearch, "x(")
            verify(searcher.regexEnabled && searcher.caseSensitiveEnabled)
        }

        function test_optionsWrittenToTheSearcher() {
            createPage()
            clickBox("checkBoxTrigger")
            verify(!searcher.includeTrigger)
            clickBox("checkBoxText")
            const field = child("textFieldSearchString")
            mouseClick(field)
            keyClick(Qt.Key_Q)
            compare(searcher.textForSearch, "q")
            compare(searcher.searchTextEnabled, true)
        }

        function test_functionKeys_data() {
            return [
                { tag: "F3", modifiers: Qt.NoModifier, found: "beta" },
                { tag: "Shift+F3", modifiers: Qt.ShiftModifier, found: "Gamma" },
                { tag: "Ctrl+F3", modifiers: Qt.ControlModifier, found: "" },
                { tag: "Alt+F3", modifiers: Qt.AltModifier, found: "" },
                { tag: "Shift+Ctrl+F3", modifiers: Qt.ShiftModifier | Qt.ControlModifier, found: "" }
            ]
        }

        function test_functionKeys(data) {
            createPage()
            searcher.includeAllDaySchedule = false
            fixture.pressKey(Qt.Key_F3, data.modifiers)
            if (data.found === "") {
                wait(300)
                compare(finished.count, 0)
                return
            }
            tryCompare(finished, "count", 1)
            verify(child("messageArea").message.indexOf(data.found) > 0)
        }

        function test_messagesClearOnAnOptionChange() {
            createPage()
            const area = child("messageArea")
            const notFound = child("notFoundMessageLabel")
            // A hit, then the end of the search under it.
            searcher.includeAllDaySchedule = false
            searcher.includeTimeSchedule = false
            findNextAndWait()
            findNextAndWait()
            verify(area.message.indexOf("Gamma") > 0)
            compare(notFound.message, "End of results.")
            tryCompare(notFound, "text", "End of results.")
            verify(child("messageInteract").enabled)

            clickBox("checkBoxText")
            compare(area.message, "")
            compare(notFound.message, "")
            compare(testCase.page.foundObject, null)
            verify(!child("messageInteract").enabled)

            // So does typing; "Search for Empty String" clears nothing.
            const field = child("textFieldSearchString")
            field.forceActiveFocus()
            keyClick(Qt.Key_G)
            compare(searcher.textForSearch, "g")
            findNextAndWait()
            compare(notFound.message, "End of results.")
            field.forceActiveFocus()
            keyClick(Qt.Key_X)
            compare(notFound.message, "")
            findNextAndWait()
            compare(notFound.message, "End of results.")
            clickBox("checkBoxSearchForEmptyString")
            compare(notFound.message, "End of results.")
        }

        function test_hitMessageAndHighlights() {
            createPage()
            searcher.searchTextEnabled = true
            searcher.textForSearch = "b"
            fixture.focus("2024-05-16")
            findNextAndWait()
            const area = child("messageArea")
            const label = child("messageLabel")
            const second = "《Name》 <b>bold</b> & co | 《Data Folder》 /data/b"
            compare(area.message, "Timed Schedule | Thursday, May 16, 2024 | 8:00 - 9:00\n" + second)
            // The name is plain text, never markup.
            tryCompare(label, "text", area.message)
            compare(label.textFormat, Text.PlainText)
            tryCompare(area, "highLightsVisible", true)
            // One rectangle per "b", under the text, where the second line
            // has it.
            const rects = area.highLightRects
            compare(rects.length, 4)
            const metrics = Qt.createQmlObject("import QtQuick; TextMetrics {}", testCase)
            metrics.font = label.font
            metrics.text = "Timed Schedule | Thursday, May 16, 2024 | 8:00 - 9:00"
            const lineHeight = metrics.height
            metrics.text = "《Name》 <"
            fuzzyCompare(rects[0].x, metrics.advanceWidth, 0.01)
            for (const rect of rects) {
                fuzzyCompare(rect.y, lineHeight, 2)
                verify(rect.width > 0 && rect.height > 0)
                verify(rect.z < label.z)
                verify(Qt.colorEqual(rect.color, testCase.page.palette.highlight))
                verify(rect.visible)
            }
            verify(rects[1].x > rects[0].x)
            metrics.destroy()

            // In a narrow window the second line wraps: the highlights
            // follow their characters onto the next line.
            testCase.page.parent.width = 260
            tryVerify(() => area.highLightRects.length === 4
                      && area.highLightRects[3].y > area.highLightRects[0].y + 1)
            for (const rect of area.highLightRects)
                verify(rect.x + rect.width <= label.width + 0.5, rect.x + " " + rect.width)
        }

        function test_sameMessageTwiceStartsNothing() {
            createPage()
            const area = child("messageArea")
            searcher.setMessageRequested("One\ntwo", 8, [])
            tryCompare(child("messageLabel"), "text", "One\ntwo")
            wait(450)
            searcher.setMessageRequested("One\ntwo", 8, [])
            compare(findChild(testCase.page, "messageArea").message, "One\ntwo")
            // The slide has not started: the label stays in place.
            compare(area.transform[0].x, 0)
            wait(50)
            compare(area.transform[0].x, 0)
        }

        function test_activationBringsTheHitBack() {
            createPage()
            const interact = child("messageInteract")
            verify(!interact.enabled)
            searcher.includeAllDaySchedule = false
            findNextAndWait()
            verify(interact.enabled)
            compare(fixture.selectedNames("2024-05-15"), ["beta"])

            // A click.
            fixture.focus("2024-05-20")
            mouseClick(interact)
            tryVerify(() => fixture.focusedDate() === "2024-05-15")
            // Return and Space on the focused area.
            for (const key of [Qt.Key_Return, Qt.Key_Space]) {
                fixture.focus("2024-05-20")
                interact.forceActiveFocus()
                keyPress(key)
                verify(interact.buttonPressed)
                keyRelease(key)
                verify(!interact.buttonPressed)
                tryVerify(() => fixture.focusedDate() === "2024-05-15")
            }
            // Another key does nothing.
            fixture.focus("2024-05-20")
            keyClick(Qt.Key_A)
            wait(200)
            compare(fixture.focusedDate(), "2024-05-20")

            // Once removed, the message says so in the notice colour and
            // cannot be activated again.
            verify(fixture.removeEntry("2024-05-15", 0))
            mouseClick(interact)
            tryCompare(child("messageArea"), "message", "The item has been removed.")
            verify(!interact.enabled)
            tryVerify(() => Qt.colorEqual(child("messageArea").textColor, "darkorange"))
        }
    }
}
