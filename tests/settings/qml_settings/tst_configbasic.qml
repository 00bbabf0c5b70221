import QtQuick
import QtTest
import WoptCommon

// The Basic settings page over a real settings store: what it shows, when
// its choices are written, and what reaches the open windows' controllers.
Item {
    id: root

    width: 600
    height: 440

    TestCase {
        id: testCase
        name: "ConfigBasic"
        when: windowShown

        property double themeWrittenAt: 0
        property Item page: null

        Component {
            id: pageComponent

            ConfigBasic {
                width: root.width
                height: root.height
            }
        }

        Connections {
            target: appConfig
            function onThemeChanged() { testCase.themeWrittenAt = Date.now() }
        }

        SignalSpy {
            id: themeSpy
            target: appConfig
            signalName: "themeChanged"
        }

        SignalSpy {
            id: daySpy
            target: appConfig
            signalName: "firstDayOfWeekChanged"
        }

        SignalSpy {
            id: autoImportSpy
            target: appConfig
            signalName: "autoImportHolidaysChanged"
        }

        function openPage(theme, day, autoImport) {
            testSettings.restore(theme, day, autoImport)
            themeSpy.clear()
            daySpy.clear()
            autoImportSpy.clear()
            const page = createTemporaryObject(pageComponent, root)
            verify(page !== null)
            waitForRendering(page)
            testCase.page = page
            return page
        }

        // Pictures leave the window before it closes: Qt 6.4's software
        // scene graph would otherwise keep their textures.
        function cleanup() {
            testSettings.closeControllers()
            if (testCase.page) {
                testCase.page.destroy()
                testCase.page = null
                wait(0)
                root.Window.window.releaseResources()
                waitForRendering(root)
            }
        }

        function test_showsTheStoredSettings_data() {
            return [
                { tag: "light, Sunday", theme: "Light", day: Qt.Sunday, autoImport: true,
                  checked: ["themeLight"], index: 0 },
                { tag: "dark, Thursday", theme: "Dark", day: Qt.Thursday, autoImport: false,
                  checked: ["themeDark"], index: 4 },
                { tag: "system, Saturday", theme: "System", day: Qt.Saturday, autoImport: true,
                  checked: ["themeSystem"], index: 6 },
                // Not one of the three words exactly.
                { tag: "lower case", theme: "dark", day: Qt.Monday, autoImport: true, checked: [], index: 1 }
            ]
        }

        function test_showsTheStoredSettings(data) {
            const page = openPage(data.theme, data.day, data.autoImport)
            for (const word of ["Light", "Dark", "System"]) {
                const button = findChild(page, "theme" + word)
                compare(button.checked, data.checked.indexOf("theme" + word) >= 0, word)
            }
            compare(findChild(page, "dayCombo").currentIndex, data.index)
            compare(findChild(page, "autoImportHolidays").checked, data.autoImport)

            // Whatever the page holds back changes nothing stored.
            page.flushPendingChanges()
            compare(themeSpy.count, 0)
            compare(daySpy.count, 0)
            compare(autoImportSpy.count, 0)
            compare(testSettings.stored("theme"), data.theme)
        }

        function test_themeChoicesWithinTheDelayWriteTheLastOnce() {
            const page = openPage("System", Qt.Sunday, true)
            page.flushPendingChanges()
            themeSpy.clear()

            const clickedAt = Date.now()
            mouseClick(findChild(page, "themeLight"))
            mouseClick(findChild(page, "themeDark"))
            compare(themeSpy.count, 0, "written at once")
            tryCompare(themeSpy, "count", 1)
            compare(themeSpy.signalArguments[0][0], "Dark")
            verify(testCase.themeWrittenAt - clickedAt >= 90, "written after " + (testCase.themeWrittenAt - clickedAt))
            compare(appConfig.theme, "Dark")
            compare(testSettings.stored("theme"), "Dark")
            verify(findChild(page, "themeDark").checked)
            verify(!findChild(page, "themeLight").checked)
            // Nothing else waits to be written.
            page.flushPendingChanges()
            compare(themeSpy.count, 1)
        }

        function test_firstDayReachesTheStoreAndTheWindows() {
            const controllers = [testSettings.openController(), testSettings.openController()]
            const page = openPage("Light", Qt.Sunday, true)
            for (const controller of controllers)
                tryCompare(controller, "firstDayOfWeek", Qt.Sunday)

            // Stepping through days within the delay writes the one shown.
            const combo = findChild(page, "dayCombo")
            combo.currentIndex = 1
            combo.currentIndex = 2
            combo.currentIndex = 3
            compare(daySpy.count, 0)
            tryCompare(daySpy, "count", 1)
            compare(daySpy.signalArguments[0][0], Qt.Wednesday)
            compare(appConfig.firstDayOfWeek, Qt.Wednesday)
            verify(testSettings.stored("extra").indexOf("\"FirstDayOfWeek\":3") >= 0, testSettings.stored("extra"))
            for (const controller of controllers) {
                tryCompare(controller, "firstDayOfWeek", Qt.Wednesday)
                compare(controller.lastDayOfWeek, Qt.Tuesday)
            }
            compare(combo.currentIndex, 3)
        }

        function test_holidayRetrievalIsWrittenAtOnce() {
            const page = openPage("Light", Qt.Sunday, true)
            const box = findChild(page, "autoImportHolidays")
            mouseClick(box)
            compare(autoImportSpy.count, 1)
            compare(appConfig.autoImportHolidays, false)
            verify(testSettings.stored("extra").indexOf("\"AutoImportHolidays\":false") >= 0)
            mouseClick(box)
            compare(autoImportSpy.count, 2)
            compare(appConfig.autoImportHolidays, true)
            verify(testSettings.stored("extra").indexOf("\"AutoImportHolidays\":true") >= 0)
        }

        function test_copiesTheDefaultPath() {
            const page = openPage("Light", Qt.Sunday, true)
            const path = findChild(page, "defaultPath")
            compare(path.text, testSettings.defaultPath())
            verify(path.text.endsWith("schedule.lvkep"))
            mouseClick(findChild(page, "copyPath"))
            tryVerify(() => testSettings.clipboardText() === path.text)
        }
    }
}
