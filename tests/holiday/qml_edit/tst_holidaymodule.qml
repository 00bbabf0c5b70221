import QtQuick
import QtTest
import KxHoliday

// The module KxHoliday by name: its singleton hands every item of an engine
// the same facade, and its own frame document shows the Edit page.
Item {
    id: root

    width: 640
    height: 480

    Item {
        id: firstItem
    }

    Item {
        id: secondItem
    }

    TestCase {
        name: "HolidayModule"
        when: windowShown

        function test_oneFacadePerEngine() {
            compare(HolidaySupervisor.text, "inited.")
            const facade = HolidaySupervisor.manager(firstItem)
            verify(facade !== null)
            compare(HolidaySupervisor.manager(secondItem), facade)
            compare(HolidaySupervisor.manager(), facade)
            // The models went to the engine's root context.
            compare(holidays.length, 8)
            compare(holidayCountries.rowCount(), 3)
            compare(countryLanguages.rowCount(), 2)
            verify(countries.count > 200)
            verify(languages.count > 100)
        }

        function test_frameShowsTheEditPage() {
            const frame = createTemporaryQmlObject("import KxHoliday\nMain {}", root)
            verify(frame !== null)
            compare(frame.width, 640)
            const page = findChild(frame, "selectCountryBox")
            verify(page !== null)
            tryCompare(page, "currentIndex", holidayCountries.codeToIndex("JP"))
        }
    }
}
