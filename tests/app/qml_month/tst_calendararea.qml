import QtQuick
import QtTest
import Main
import WoptCommon

// The month side view over a real controller whose action map holds the
// month-step actions: its header buttons, the steps that come from the
// menu, the jumps with Shift and the enabled states it reports for the
// menu, its layout on either side of the window and its theme.
Item {
    id: rootItem

    // As the root document of a main window offers it.
    property bool darkMode: false

    width: 320
    height: 760

    Component {
        id: areaComponent

        KxCalendarArea {
            width: 300
            height: 740
        }
    }

    SignalSpy {
        id: moveSpy

        target: kxcmgr
        signalName: "moveToDate"
    }

    TestCase {
        id: testCase

        name: "CalendarArea"
        when: windowShown

        property var area: null
        property var grid: null
        readonly property int may: kxcmonth.indexOf(new Date(2024, 4, 1))

        function initTestCase() {
            verify(fixture.ready)
            tryVerify(() => fixture.focusedDate() === "2024-05-15", 5000)
            testCase.area = areaComponent.createObject(rootItem, { y: 10 })
            verify(testCase.area)
            testCase.grid = testCase.part(testCase.area, "kxMonthCalendar2")
        }

        // The pictures leave the window before it closes (see
        // tests/CMakeLists.txt). A list destroyed with a model that has been
        // reset leaves a picture of Qt 6.4's scene graph behind: the pages go
        // first.
        function cleanupTestCase() {
            testCase.grid.view.model = null
            waitForRendering(rootItem)
            testCase.area.destroy()
            wait(0)
            const window = rootItem.Window.window
            window.releaseResources()
            waitForRendering(rootItem)
            window.update()
            waitForRendering(rootItem)
        }

        function init() {
            kxcmgr.shiftKeyPressing = false
            testCase.showDatesInMainView()
            kxcmgr.onMoveToDate(new Date(2024, 4, 15))
            testCase.waitForMonth(testCase.may)
        }

        function cleanup() {
            testCase.area.place = testCase.area.rightSide
            rootItem.darkMode = false
            kxcmgr.shiftKeyPressing = false
            mouseMove(rootItem, rootItem.width - 1, rootItem.height - 1)
        }

        function part(item, name) {
            const found = findChild(item, name)
            verify(found, name)
            return found
        }

        function action(id) {
            return menuHandler.getAction(id)
        }

        // The main view back on the dates, after the focus that follows a
        // moment later (it moves the list).
        function showDatesInMainView() {
            if (kxcmodel.dateType === DateInfoDefs.DIT_Date)
                return
            moveSpy.clear()
            kxcmgr.changeMainViewModel(DateInfoDefs.DIT_Date, new Date(2024, 4, 15))
            moveSpy.wait(3000)
        }

        function waitForMonth(index) {
            const view = testCase.grid.view
            // Moves to a date run after the event that asked for them.
            wait(0)
            tryCompare(view, "currentIndex", index, 3000)
            tryVerify(() => !view.moving && view.itemAtIndex(index)
                      && Math.abs(view.itemAtIndex(index).y - view.contentY) < 0.5, 3000)
        }

        function test_layout_data() {
            return [
                { tag: "on the right", side: 2, rowAtRight: true },
                { tag: "on the left", side: 1, rowAtRight: false },
            ]
        }

        // The header's five buttons in one order on either side; the grid
        // between header and footer, 3 pixels in, without its own buttons
        // and frames.
        function test_layout(data) {
            const area = testCase.area
            area.place = data.side
            const header = testCase.part(area, "header")
            const row = testCase.part(area, "buttonRow")
            compare(header.height, 37)
            compare(header.width, area.width)
            compare(row.y, 5)
            compare(row.height, 24)
            compare(row.x + (data.rowAtRight ? row.width : 0), data.rowAtRight ? header.width : 0)
            const names = ["changeDatesViewButton", "moveToSelectedButton", "movePrevious", "todayButton", "moveNext"]
            let x = 0
            for (const name of names) {
                const button = testCase.part(area, name)
                const origin = button.mapToItem(row, 0, 0)
                compare(origin.x, x, name)
                compare(button.height, 24, name)
                x += button.width
            }
            compare(testCase.part(area, "movePrevious").width, 24)
            const today = testCase.part(area, "todayButton")
            compare(today.text, kxcmgr.toTodayString)
            compare(today.leftPadding, 6)
            compare(today.rightPadding, 6)
            verify(header.z > testCase.grid.z)

            const grid = testCase.grid
            compare(grid.x, 3)
            compare(grid.y, 37)
            compare(grid.width, area.width - 6)
            compare(grid.y + grid.height, area.height - 10)
            compare(testCase.part(area, "footer").height, 10)
            compare(grid.orientation, ListView.Vertical)
            compare(grid.calendarHeight, grid.width)
            compare([grid.leftMargin, grid.topMargin, grid.rightMargin, grid.bottomMargin], [0, 0, 0, 6])
            const page = grid.view.itemAtIndex(testCase.may)
            for (const name of ["moveLeft", "moveNext", "todayButton"]) {
                const button = testCase.part(page, name)
                verify(!button.enabled, name)
                compare(button.opacity, 0, name)
            }
            for (const name of ["topFrame", "leftFrame", "rightFrame"])
                verify(!testCase.part(page, name).visible, name)
        }

        function test_link_data() {
            return [
                { tag: "holidays", type: DateInfoDefs.DIT_Holiday },
                { tag: "days of the week", type: DateInfoDefs.DIT_DayOfWeek },
                { tag: "default", type: DateInfoDefs.DIT_Default },
            ]
        }

        // Off while the main view shows the dates; on other slots one click
        // brings the dates back with their last focus.
        function test_link(data) {
            const link = testCase.part(testCase.area, "changeDatesViewButton")
            mouseClick(testCase.grid.view.itemAtIndex(testCase.may), 60, 120)
            const focused = fixture.focusedDate()
            verify(!link.enabled)
            compare(link.icon.source, "qrc:/images/link.svg")
            kxcmgr.changeMainViewModel(data.type, new Date(2024, 4, 15))
            tryCompare(testCase.area, "calendarModelDateType", data.type)
            verify(link.enabled)
            compare(link.toolTipText, "Link to Main View")
            moveSpy.clear()
            mouseClick(link)
            tryCompare(kxcmodel, "dateType", DateInfoDefs.DIT_Date)
            // The focus that follows a moment later moves the list: it is
            // let come here, not in the middle of the next test.
            moveSpy.wait(3000)
            tryCompare(testCase.area, "calendarModelDateType", DateInfoDefs.DIT_Date)
            verify(!link.enabled)
            tryCompare(kxcmodel, "focusedDate", kxcmgr.dateContainerFocusedDate())
            compare(fixture.focusedDate(), focused)
        }

        // The disabled link still explains itself.
        function test_linkedToolTip() {
            const link = testCase.part(testCase.area, "changeDatesViewButton")
            verify(!link.enabled)
            mouseMove(link, 10, 10)
            mouseMove(link, 11, 11)
            const tip = findChild(testCase.area, "linkedToolTip")
            verify(tip)
            tryCompare(tip, "visible", true, 3000)
            compare(tip.text, "This view is currently linked to Main View")
            // The tip goes with the pointer before the next test presses a
            // button beside it.
            mouseMove(rootItem, rootItem.width - 1, rootItem.height - 1)
            tryCompare(tip, "visible", false, 3000)
        }

        // The grid returns to the focused date of the main view, and to today.
        function test_jumps() {
            const view = testCase.grid.view
            kxcmgr.onMoveToDate(new Date(2024, 8, 3))
            testCase.waitForMonth(testCase.may + 4)
            view.positionViewAtIndex(2, ListView.Beginning)
            testCase.waitForMonth(2)
            const toSelected = testCase.part(testCase.area, "moveToSelectedButton")
            compare(toSelected.icon.source, "qrc:/images/move_to_selected_black.svg")
            compare(toSelected.toolTipText, "Jump to Selected Date in Month View")
            mouseClick(toSelected)
            testCase.waitForMonth(testCase.may + 4)
            compare(fixture.selectedDates(), ["2024-09-03"])

            const today = testCase.part(testCase.area, "todayButton")
            compare(today.toolTipText, "Jump to Today in Month View")
            mouseClick(today)
            testCase.waitForMonth(testCase.may)
            compare(fixture.selectedDates(), ["2024-05-15"])
            compare(fixture.focusedDate(), "2024-05-15")
        }

        // One month a click; the buttons and the menu's actions are off at
        // the ends and on between them.
        function test_steps() {
            const previous = testCase.part(testCase.area, "movePrevious")
            const next = testCase.part(testCase.area, "moveNext")
            const view = testCase.grid.view
            compare(previous.toolTipText, "Previous Month")
            compare(next.toolTipText, "Next Month")
            mouseClick(next)
            testCase.waitForMonth(testCase.may + 1)
            mouseClick(previous)
            mouseClick(previous)
            testCase.waitForMonth(testCase.may - 1)
            verify(testCase.action(MenuDefs.Act_MoveMonthViewToPrevious).enabled)
            verify(testCase.action(MenuDefs.Act_MoveMonthViewToNext).enabled)

            view.positionViewAtIndex(0, ListView.Beginning)
            testCase.waitForMonth(0)
            verify(!previous.enabled)
            verify(!testCase.action(MenuDefs.Act_MoveMonthViewToPrevious).enabled)
            verify(testCase.action(MenuDefs.Act_MoveMonthViewToNext).enabled)
            mouseClick(previous)
            kxcmgr.moveMonthViewToPrevious()
            wait(50)
            compare(view.currentIndex, 0)

            view.positionViewAtIndex(view.count - 1, ListView.Beginning)
            testCase.waitForMonth(view.count - 1)
            verify(!next.enabled)
            verify(!testCase.action(MenuDefs.Act_MoveMonthViewToNext).enabled)
            verify(testCase.action(MenuDefs.Act_MoveMonthViewToPrevious).enabled)
            kxcmgr.moveMonthViewToNext()
            wait(50)
            compare(view.currentIndex, view.count - 1)

            view.positionViewAtIndex(testCase.may, ListView.Beginning)
            testCase.waitForMonth(testCase.may)
            verify(testCase.action(MenuDefs.Act_MoveMonthViewToPrevious).enabled)
            verify(testCase.action(MenuDefs.Act_MoveMonthViewToNext).enabled)
        }

        function test_menuSteps_data() {
            return [
                { tag: "next", id: MenuDefs.Act_MoveMonthViewToNext, expected: 13 },
                { tag: "previous", id: MenuDefs.Act_MoveMonthViewToPrevious, expected: 11 },
                { tag: "start", id: MenuDefs.Act_MoveMonthViewToStart, expected: 0 },
                { tag: "end", id: MenuDefs.Act_MoveMonthViewToEnd, expected: -1 },
            ]
        }

        // The View menu's month actions reach the list through the
        // controller's signals; the jumps show the month at the top at once.
        function test_menuSteps(data) {
            const view = testCase.grid.view
            const expected = data.expected < 0 ? view.count - 1 : data.expected
            testCase.action(data.id).trigger()
            testCase.waitForMonth(expected)
        }

        function test_shift_data() {
            return [
                { tag: "previous", button: "movePrevious", tip: "Jump to Start of Month View", expected: 0 },
                { tag: "next", button: "moveNext", tip: "Jump to End of Month View", expected: -1 },
            ]
        }

        // While Shift is held the buttons say they jump, show their edge bar,
        // and a click goes to the end of the list.
        function test_shift(data) {
            const button = testCase.part(testCase.area, data.button)
            const view = testCase.grid.view
            const expected = data.expected < 0 ? view.count - 1 : data.expected
            const bar = findChild(button, "edgeBar")
            verify(!bar.visible)
            kxcmgr.shiftKeyPressing = true
            compare(button.toolTipText, data.tip)
            verify(bar.visible)
            mouseClick(button, 12, 12, Qt.LeftButton, Qt.ShiftModifier)
            testCase.waitForMonth(expected)
        }

        // The controller's report that the main view shows other slots is
        // kept; so is the theme of the window.
        function test_theme() {
            verify(!testCase.area.darkTheme)
            rootItem.darkMode = true
            verify(testCase.area.darkTheme)
            verify(testCase.grid.darkTheme)
            verify(Qt.colorEqual(testCase.area.color, testCase.area.backgroundColorDark))
        }
    }
}
