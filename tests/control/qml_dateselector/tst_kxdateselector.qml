import QtQuick
import QtTest
import Quilvane.Control

// The date selector under the system locale the test program runs in: the
// column order, the names, the range limits, the re-selection rule and the
// order of its deferred rebuilds. "Now" is 15 June 2025, 10:30.
Item {
    id: root

    width: 600
    height: 200

    TestCase {
        id: testCase

        name: "KxDateSelector"
        when: windowShown

        // What each locale of the runs shows: the parts from left to right,
        // the names of the year 2025, of June and of the 15th, and the
        // captions (the library has a Japanese catalogue only).
        readonly property var expected: ({
            "C": { order: ["D", "M", "Y"], year: "2025", june: "June", day: "15",
                   captions: ["Year", "Month", "Day"] },
            "ja_JP": { order: ["Y", "M", "D"], year: "2025年", june: "6月", day: "15日",
                       captions: ["年", "月", "日"] },
            "en_US": { order: ["M", "D", "Y"], year: "2025", june: "June", day: "15",
                       captions: ["Year", "Month", "Day"] },
            "de_DE": { order: ["D", "M", "Y"], year: "2025", june: "Juni", day: "15",
                       captions: ["Year", "Month", "Day"] },
        })
        readonly property var locale: testCase.expected[Qt.locale().name]
        property var selector: null

        Component {
            id: selectorComponent

            KxDateSelector {}
        }

        function initTestCase() {
            verify(testCase.locale !== undefined, "no expectations for the locale " + Qt.locale().name)
        }

        function init() {
            testClock.pin(2025, 6, 15, 10, 30)
        }

        function cleanup() {
            testClock.release()
            // The boxes' pictures leave the window before it closes (see
            // tests/CMakeLists.txt).
            if (testCase.selector) {
                testCase.selector.destroy()
                testCase.selector = null
                wait(0)
                root.Window.window.releaseResources()
                waitForRendering(root)
            }
        }

        function text(date) {
            return isNaN(date.getTime()) ? "invalid" : Qt.formatDate(date, "yyyy-MM-dd")
        }

        function values(model) {
            return model.map((entry) => entry.value)
        }

        function span(first, last) {
            const list = []
            for (let value = first; value <= last; ++value)
                list.push(value)
            return list
        }

        function box(selector, part) {
            return findChild(selector, part + "ItemComboBox")
        }

        function create(properties) {
            testCase.selector = selectorComponent.createObject(root, properties)
            verify(testCase.selector)
            return testCase.selector
        }

        // Picks the entry of `value` as the user would, and lets the
        // rebuilds that follow run.
        function choose(selector, part, value, settled) {
            const list = selector[part + "Model"]
            const index = list.findIndex((entry) => entry.value === value)
            verify(index >= 0, part + " " + value + " not offered")
            box(selector, part).currentIndex = index
            tryVerify(settled)
        }

        function test_columnsFollowTheLocale() {
            const selector = create({})
            waitForRendering(selector)
            const columns = [["Y", "yearItem"], ["M", "monthItem"], ["D", "dayItem"]]
                .map(([letter, name]) => ({ letter: letter, x: findChild(selector, name).x }))
                .sort((a, b) => a.x - b.x)
                .map((column) => column.letter)
            compare(columns, testCase.locale.order)
            compare(selector.datePartsOrder, testCase.locale.order)
            compare(selector.implicitWidth, findChild(selector, "yearItem").parent.width)
        }

        // A year, June and the 15th named as the locale writes them.
        function test_defaultsAroundToday() {
            const selector = create({})
            tryVerify(() => text(selector.selectedDate) === "2025-06-15")
            compare(values(selector.yearModel), [2024, 2025, 2026])
            compare(selector.yearModel[1].name, testCase.locale.year)
            compare(values(selector.monthModel), span(0, 11))
            compare(selector.monthModel[5].name, testCase.locale.june)
            compare(values(selector.dayModel), span(1, 30))
            compare(selector.dayModel[14].name, testCase.locale.day)
            compare(selector.fromDate.getFullYear(), 2024)
            compare(selector.fromDate.getHours(), 10)
            compare(selector.toDate.getFullYear(), 2026)
            compare(selector.currentYearIndex, 1)
            compare(selector.currentMonthIndex, 5)
            compare(selector.currentDayIndex, 14)
        }

        // 29 February does not exist a year before or after.
        function test_createdOnALeapDay() {
            testClock.pin(2024, 2, 29, 8, 0)
            const selector = create({})
            compare(text(selector.fromDate), "2023-03-01")
            compare(text(selector.toDate), "2025-03-01")
            tryVerify(() => text(selector.selectedDate) === "2024-02-29")
            choose(selector, "year", 2025, () => text(selector.selectedDate) === "2025-02-28")
            compare(values(selector.monthModel), [0, 1, 2])
        }

        function test_rangeLimits_data() {
            return [
                { tag: "first year", year: 2024, months: span(5, 11), days: span(15, 30) },
                { tag: "last year", year: 2026, months: span(0, 5), days: span(1, 15) },
            ]
        }

        function test_rangeLimits(data) {
            const selector = create({})
            tryVerify(() => text(selector.selectedDate) === "2025-06-15")
            choose(selector, "year", data.year,
                   () => text(selector.selectedDate) === data.year + "-06-15"
                         && selector.dayModel.length === data.days.length)
            compare(values(selector.monthModel), data.months)
            compare(values(selector.dayModel), data.days)
        }

        // A year change keeps the month when offered, else moves to the
        // nearer end; the day list follows the month.
        function test_reselection_data() {
            return [
                { tag: "month before the first", start: "2025-03-20", year: 2024, result: "2024-06-20" },
                { tag: "month after the last", start: "2025-09-20", year: 2026, result: "2026-06-15" },
                { tag: "month kept", start: "2025-08-31", year: 2024, result: "2024-08-31" },
                { tag: "day before the first", start: "2025-06-03", year: 2024, result: "2024-06-15" },
            ]
        }

        function test_reselection(data) {
            const [year, month, day] = data.start.split("-").map(Number)
            const selector = create({ defaultDate: new Date(year, month - 1, day) })
            tryVerify(() => text(selector.selectedDate) === data.start)
            choose(selector, "year", data.year, () => text(selector.selectedDate) === data.result)
        }

        function test_dayRollsOverUntilTheDayListFollows() {
            const selector = create({ defaultDate: new Date(2025, 0, 31) })
            tryVerify(() => text(selector.selectedDate) === "2025-01-31")
            box(selector, "month").currentIndex = 1
            // The day box still holds the 31st.
            compare(text(selector.selectedDate), "2025-03-03")
            tryVerify(() => text(selector.selectedDate) === "2025-02-28")
            compare(selector.dayModel.length, 28)
        }

        // Each rebuild runs one event-loop turn after the one it follows.
        function test_rebuildsRunInOrder() {
            const selector = create({})
            tryVerify(() => text(selector.selectedDate) === "2025-06-15")
            const seen = []
            const onMonths = () => seen.push("months")
            const onDays = () => seen.push("days")
            selector.monthModelChanged.connect(onMonths)
            selector.dayModelChanged.connect(onDays)
            box(selector, "year").currentIndex = 2
            compare(seen, [])
            compare(selector.monthModel.length, 12)
            tryVerify(() => seen.length >= 2)
            compare(seen.slice(0, 2), ["months", "days"])
            selector.monthModelChanged.disconnect(onMonths)
            selector.dayModelChanged.disconnect(onDays)
        }

        // Qt.callLater alone would run a repeated function once, in the
        // place of its first call.
        function test_deferredStepsAreNeverMerged() {
            const selector = create({})
            const seen = []
            const first = () => seen.push("first")
            const second = () => seen.push("second")
            selector.defer(first)
            selector.defer(second)
            selector.defer(first)
            compare(seen, [])
            tryCompare(seen, "length", 3)
            compare(seen, ["first", "second", "first"])
        }

        // Selected once the default year's lists exist, so a default month
        // before the range's first month is found all the same.
        function test_defaultInALaterYear_data() {
            return [
                { tag: "February", date: new Date(2025, 1, 10), result: "2025-02-10", days: 28 },
                { tag: "last day of a short month", date: new Date(2026, 3, 30), result: "2026-04-30", days: 30 },
                { tag: "leap day", date: new Date(2028, 1, 29), result: "2028-02-29", days: 29 },
            ]
        }

        function test_defaultInALaterYear(data) {
            const selector = create({ fromDate: new Date(2024, 6, 20), toDate: new Date(2028, 11, 31),
                                      defaultDate: data.date })
            // The date reads right one turn before the day list is rebuilt
            // for the default month: wait for both.
            tryVerify(() => text(selector.selectedDate) === data.result && selector.dayModel.length === data.days)
            compare(selector.monthModel.length, 12)
            wait(50) // nothing moves it afterwards
            compare(text(selector.selectedDate), data.result)
        }

        function test_yearOutsideTheRange() {
            const selector = create({ defaultDate: new Date(2030, 2, 5) })
            tryCompare(selector, "currentMonthIndex", 2)
            wait(50)
            compare(selector.currentYearIndex, -1)
            compare(values(selector.monthModel), span(0, 11))
            compare(text(selector.selectedDate), "invalid")

            // The day box kept what it held before the default was chosen.
            choose(selector, "year", 2025, () => text(selector.selectedDate).startsWith("2025-03-"))
        }

        function test_laterDefaultChangeIsIgnored() {
            const selector = create({})
            tryVerify(() => text(selector.selectedDate) === "2025-06-15")
            selector.defaultDate = new Date(2024, 11, 24)
            wait(50)
            compare(text(selector.selectedDate), "2025-06-15")
        }

        function test_captions() {
            const selector = create({})
            const captions = ["yearItem", "monthItem", "dayItem"].map((name) => findChild(selector, name).children[0].text)
            compare(captions, testCase.locale.captions)
        }
    }
}
