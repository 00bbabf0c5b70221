import QtQuick
import QtTest
import KxHoliday

// The holiday input dialog's face on its own, with the facade a page would
// give it; today is 2025-03-01 and the default locale ja_JP. The run is
// repeated west and east of UTC.
Item {
    id: root

    // Looked up by the input as its host's facade.
    property var manager: HolidaySupervisor.manager(root)

    width: 640
    height: 480

    Component {
        id: inputComponent

        KxInputHoliday {}
    }

    TestCase {
        id: testCase

        name: "KxInputHoliday"
        when: windowShown

        function makeInput(properties) {
            const input = createTemporaryObject(inputComponent, root, properties || {})
            verify(input !== null)
            tryCompare(input, "initedCount", 3)
            return input
        }

        function box(input, name) {
            return findChild(input, name)
        }

        function select(input, year, month, day) {
            const pick = (name, value) => {
                const combo = box(input, name)
                combo.currentIndex = findChild(combo, "face").indexOfValue(value)
                compare(combo.currentValue, value)
            }
            pick("comboYear", year)
            pick("comboMonth", month)
            pick("comboDay", day)
        }

        function test_fieldOrder_data() {
            return [
                { tag: "ja_JP", locale: "ja_JP", order: ["yearColumn", "monthColumn", "dayColumn"] },
                { tag: "en_US", locale: "en_US", order: ["monthColumn", "dayColumn", "yearColumn"] },
                { tag: "de_DE", locale: "de_DE", order: ["dayColumn", "monthColumn", "yearColumn"] },
            ]
        }

        // The boxes read left to right as the locale writes a short date,
        // whatever separates its fields ("yyyy/MM/dd", "M/d/yy", "dd.MM.yy").
        function test_fieldOrder(data) {
            const input = makeInput({ locale: Qt.locale(data.locale) })
            waitForRendering(input)
            const x = name => findChild(input, name).mapToItem(input, 0, 0).x
            verify(x(data.order[0]) < x(data.order[1]), data.order.join(", "))
            verify(x(data.order[1]) < x(data.order[2]), data.order.join(", "))
            compare(box(input, "comboMonth").model[0].displayName, Qt.locale(data.locale).monthName(0, Locale.LongFormat))
        }

        function test_chosenDate_data() {
            return [
                { tag: "15 February", date: [2025, 1, 15], text: "2025-02-15", weekday: "土曜日" },
                { tag: "31 January", date: [2025, 0, 31], text: "2025-01-31", weekday: "金曜日" },
                { tag: "1 January", date: [2026, 0, 1], text: "2026-01-01", weekday: "木曜日" },
                { tag: "31 December", date: [2024, 11, 31], text: "2024-12-31", weekday: "火曜日" },
                { tag: "29 February", date: [2028, 1, 29], text: "2028-02-29", weekday: "火曜日" },
            ]
        }

        // The chosen numbers make the date and its text in every time zone,
        // whether chosen in the boxes or given as the default date.
        function test_chosenDate(data) {
            const [year, month, day] = data.date
            for (const how of ["boxes", "default date"]) {
                const input = how === "boxes" ? makeInput() : makeInput({ defaultDate: new Date(year, month, day) })
                if (how === "boxes")
                    select(input, year, month, day)
                compare(input.currentDateISOString, data.text, how)
                compare([input.currentDate.getFullYear(), input.currentDate.getMonth(), input.currentDate.getDate()],
                        data.date, how)
                compare(input.dayOfWeekName, data.weekday, how)
                compare(findChild(input, "weekdayLabel").text, data.weekday, how)
            }
        }

        function test_daysOfTheMonth_data() {
            return [
                { tag: "February of a leap year", year: 2028, month: 1, days: 29 },
                { tag: "February", year: 2027, month: 1, days: 28 },
                { tag: "April", year: 2025, month: 3, days: 30 },
                { tag: "December", year: 2025, month: 11, days: 31 },
            ]
        }

        // The day list follows the chosen month; a day the month lacks
        // becomes its last day.
        function test_daysOfTheMonth(data) {
            const input = makeInput()
            select(input, data.year, 0, 31)
            box(input, "comboMonth").currentIndex = data.month
            compare(box(input, "comboDay").model.length, data.days)
            compare(box(input, "comboDay").currentValue, data.days)
            compare(input.currentDateISOString, "%1-%2-%3".arg(data.year).arg(String(data.month + 1).padStart(2, "0"))
                    .arg(data.days))
        }

        // Under ja_JP the years and days carry their signs; the years run
        // ten back and ten ahead of this year, and a default date outside
        // them starts on the first.
        function test_entriesAndDefault() {
            let input = makeInput()
            const years = box(input, "comboYear").model
            compare(years.length, 21)
            compare([years[0].name, years[0].displayName], [2015, "2015年"])
            compare([years[20].name, years[20].displayName], [2035, "2035年"])
            compare(box(input, "comboDay").model[2].displayName, "3日")
            compare(input.currentDateISOString, "2025-03-01", "today")

            input = makeInput({ defaultDate: new Date(2000, 5, 10) })
            compare(input.currentDateISOString, "2015-06-10")
        }

        // A registered date opens the note and closes the name field.
        function test_registeredDate() {
            const input = makeInput()
            const warning = findChild(input, "warningArea")
            compare(warning.height, 0)
            input.dateRegistered = true
            tryCompare(warning, "height", findChild(input, "warningLabel").implicitHeight)
            compare(findChild(input, "warningLabel").text, "The specified date has been registered.")
            compare(findChild(input, "textFieldName").enabled, false)
            input.dateRegistered = false
            tryCompare(warning, "height", 0)
            compare(findChild(input, "textFieldName").enabled, true)
        }
    }
}
