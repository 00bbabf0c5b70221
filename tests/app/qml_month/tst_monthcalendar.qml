import QtQuick
import QtTest
import Main
import WoptCommon

// The month grid list over a real controller, set up as the month side view
// sets it up: what the user's clicks do to the date container, the list and
// the controller's record of the activated item; what a cell shows of its
// date and of the entries of its date slot; the weekday row for every first
// day of the week; pages, the current month and moves to a date.
Item {
    id: root

    width: 300
    height: 700

    Component {
        id: gridComponent

        KxMonthCalendar2 {
            width: 280
            height: 660
            orientation: ListView.Vertical
            color: "transparent"
            navigationButtonsEnabled: false
            topFrameVisible: false
            leftFrameVisible: false
            rightFrameVisible: false
            leftMargin: 0
            topMargin: 0
            rightMargin: 0
            bottomMargin: 6
        }
    }

    SignalSpy {
        id: firstDaySpy

        target: kxcmgr
        signalName: "firstDayOfWeekChanged"
    }

    SignalSpy {
        id: moveSpy

        target: kxcmgr
        signalName: "moveToDate"
    }

    TestCase {
        id: testCase

        name: "MonthCalendar"
        when: windowShown

        property var grid: null
        readonly property int may: kxcmonth.indexOf(new Date(2024, 4, 1))

        function initTestCase() {
            verify(fixture.ready)
            // The controller shows today 200 ms after its reset.
            tryVerify(() => fixture.focusedDate() === "2024-05-15", 5000)
            testCase.grid = gridComponent.createObject(root, { y: 20 })
            verify(testCase.grid)
            compare(testCase.may, 12)
        }

        // The pictures leave the window before it closes (see
        // tests/CMakeLists.txt). A list destroyed with a model that has been
        // reset leaves a picture of Qt 6.4's scene graph behind: the pages go
        // first.
        function cleanupTestCase() {
            testCase.useFirstDayOfWeek(7)
            testCase.grid.view.model = null
            waitForRendering(root)
            testCase.grid.destroy()
            wait(0)
            const window = root.Window.window
            window.releaseResources()
            waitForRendering(root)
            window.update()
            waitForRendering(root)
        }

        // Today alone selected and focused, May at the top of the list, the
        // main view on the dates, no activated item and no menu.
        function init() {
            testCase.useFirstDayOfWeek(7)
            testCase.showDatesInMainView()
            kxcmgr.onMoveToDate(new Date(2024, 4, 15))
            testCase.waitForMonth(testCase.may)
            fixture.forgetActivatedItem()
            compare(fixture.selectedDates(), ["2024-05-15"])
        }

        function cleanup() {
            const menu = findChild(testCase.grid, "contextMenu")
            if (menu.visible) {
                menu.close()
                tryCompare(menu, "visible", false)
            }
            mouseMove(root, root.width - 1, root.height - 1)
        }

        function useFirstDayOfWeek(day) {
            if (kxcmgr.firstDayOfWeek === day && config.firstDayOfWeek === day)
                return
            firstDaySpy.clear()
            fixture.setFirstDayOfWeek(day)
            firstDaySpy.wait(5000)
            compare(kxcmgr.firstDayOfWeek, day)
        }

        function iso(date) {
            return Qt.formatDate(date, "yyyy-MM-dd")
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

        // Waits until `index` is the current month and its page rests at the
        // top of the list.
        function waitForMonth(index) {
            const view = testCase.grid.view
            // Moves to a date run after the event that asked for them.
            wait(0)
            tryCompare(view, "currentIndex", index, 3000)
            tryVerify(() => !view.moving && view.itemAtIndex(index)
                      && Math.abs(view.itemAtIndex(index).y - view.contentY) < 0.5, 3000)
        }

        function page(monthIndex) {
            const item = testCase.grid.view.itemAtIndex(monthIndex)
            verify(item, "page " + monthIndex + " exists")
            return item
        }

        function cells(monthIndex) {
            const area = findChild(testCase.page(monthIndex), "datesArea")
            const found = []
            for (let i = 0; i < area.children.length; ++i) {
                if (area.children[i].itemType === "MonthCellItem")
                    found.push(area.children[i])
            }
            return found
        }

        // The cell of "yyyy-MM-dd" on the page of `monthIndex` (by default
        // the page of the date's own month).
        function cell(text, monthIndex) {
            const parts = text.split("-")
            const index = monthIndex !== undefined ? monthIndex
                                                   : kxcmonth.indexOf(new Date(parts[0], parts[1] - 1, parts[2]))
            for (const each of testCase.cells(index)) {
                if (testCase.iso(each.dateProp) === text)
                    return each
            }
            fail("no cell " + text + " on page " + index)
        }

        function part(item, name) {
            const found = findChild(item, name)
            verify(found, name)
            return found
        }

        function test_clicks_data() {
            const may = 12
            const june = 13
            return [
                { tag: "plain click focuses, selects and activates", before: ["2024-05-15"],
                  click: "2024-05-22", modifiers: Qt.NoModifier,
                  selected: ["2024-05-22"], focused: "2024-05-22", activated: true, month: may },
                { tag: "Ctrl adds a date", before: ["2024-05-15"], click: "2024-05-22", modifiers: Qt.ControlModifier,
                  selected: ["2024-05-15", "2024-05-22"], focused: "2024-05-22", activated: false, month: may },
                { tag: "Ctrl removes a date", before: ["2024-05-15", "2024-05-22"], click: "2024-05-22",
                  modifiers: Qt.ControlModifier,
                  selected: ["2024-05-15"], focused: "2024-05-15", activated: false, month: may },
                { tag: "Ctrl on the only selected date", before: ["2024-05-15"], click: "2024-05-15",
                  modifiers: Qt.ControlModifier,
                  selected: ["2024-05-15"], focused: "2024-05-15", activated: false, month: may },
                { tag: "Shift selects a range and keeps the focus", before: ["2024-05-15"], click: "2024-05-18",
                  modifiers: Qt.ShiftModifier,
                  selected: ["2024-05-15", "2024-05-16", "2024-05-17", "2024-05-18"], focused: "2024-05-15",
                  activated: false, month: may },
                { tag: "Shift backwards", before: ["2024-05-15"], click: "2024-05-13", modifiers: Qt.ShiftModifier,
                  selected: ["2024-05-13", "2024-05-14", "2024-05-15"], focused: "2024-05-15",
                  activated: false, month: may },
                { tag: "Shift with nothing selected", before: [], click: "2024-05-18", modifiers: Qt.ShiftModifier,
                  selected: ["2024-05-18"], focused: "2024-05-18", activated: false, month: may },
                { tag: "Ctrl wins over Shift", before: ["2024-05-15"], click: "2024-05-18",
                  modifiers: Qt.ControlModifier | Qt.ShiftModifier,
                  selected: ["2024-05-15", "2024-05-18"], focused: "2024-05-18", activated: false, month: may },
                { tag: "right click outside the selection chooses the date", before: ["2024-05-15"],
                  click: "2024-05-22", button: Qt.RightButton, modifiers: Qt.NoModifier,
                  selected: ["2024-05-22"], focused: "2024-05-22", activated: true, month: may, menu: true },
                { tag: "right click with Ctrl outside the selection", before: ["2024-05-15"], click: "2024-05-22",
                  button: Qt.RightButton, modifiers: Qt.ControlModifier,
                  selected: ["2024-05-22"], focused: "2024-05-22", activated: true, month: may, menu: true },
                { tag: "right click inside the selection keeps it", before: ["2024-05-15", "2024-05-22"],
                  click: "2024-05-15", button: Qt.RightButton, modifiers: Qt.NoModifier,
                  selected: ["2024-05-15", "2024-05-22"], focused: "2024-05-22", activated: true, month: may,
                  menu: true },
                { tag: "faded day of the next month", before: ["2024-05-15"], click: "2024-06-01",
                  modifiers: Qt.NoModifier,
                  selected: ["2024-06-01"], focused: "2024-06-01", activated: true, month: june },
                { tag: "Ctrl on a faded day", before: ["2024-05-15"], click: "2024-06-01",
                  modifiers: Qt.ControlModifier,
                  selected: ["2024-05-15", "2024-06-01"], focused: "2024-06-01", activated: false, month: june },
                { tag: "Shift extending to a faded day", before: ["2024-05-15"], click: "2024-06-01",
                  modifiers: Qt.ShiftModifier,
                  selected: ["2024-05-15", "2024-05-16", "2024-05-17", "2024-05-18", "2024-05-19", "2024-05-20",
                             "2024-05-21", "2024-05-22", "2024-05-23", "2024-05-24", "2024-05-25", "2024-05-26",
                             "2024-05-27", "2024-05-28", "2024-05-29", "2024-05-30", "2024-05-31", "2024-06-01"],
                  focused: "2024-05-15", activated: false, month: may },
            ]
        }

        // Every click on the May page, against the controller's date
        // container, its record of the activated item and the list.
        function test_clicks(data) {
            if (data.before.length === 0) {
                // A date outside the container leaves nothing selected.
                kxcmgr.onMoveToDate(new Date(2000, 0, 1))
                tryCompare(testCase.grid.view, "currentIndex", -1)
                testCase.grid.view.currentIndex = testCase.may
                testCase.waitForMonth(testCase.may)
            }
            for (let i = 1; i < data.before.length; ++i)
                mouseClick(testCase.cell(data.before[i], testCase.may), 10, 20, Qt.LeftButton, Qt.ControlModifier)
            testCase.waitForMonth(testCase.may)
            compare(fixture.selectedDates(), data.before)
            fixture.forgetActivatedItem()
            wait(0)

            const target = testCase.cell(data.click, testCase.may)
            mouseClick(target, 10, 20, data.button === undefined ? Qt.LeftButton : data.button, data.modifiers)

            compare(fixture.selectedDates(), data.selected)
            compare(fixture.focusedDate(), data.focused)
            const record = fixture.activatedItem()
            if (data.activated) {
                compare(record.type, "MonthCellItem")
                compare(testCase.iso(record.date), data.click)
                compare(record.controlType, "")
                compare(record.index, 0)
                compare(record.minutesAtPressed, 0)
            } else {
                compare(record.type, undefined)
            }
            testCase.waitForMonth(data.month)
            compare(findChild(testCase.grid, "contextMenu").visible, data.menu === true)
            // The cells follow the container.
            for (const text of data.selected)
                tryCompare(testCase.cell(text), "selected", true)
        }

        // The first click of a double click has done its work; the double
        // click brings the main view back to the dates.
        function test_doubleClickShowsDates() {
            kxcmgr.changeMainViewModel(DateInfoDefs.DIT_Holiday, new Date(2024, 4, 15))
            tryCompare(kxcmodel, "dateType", DateInfoDefs.DIT_Holiday)
            // The holiday slot takes the focus a moment later, and the list
            // follows it to no month.
            tryCompare(testCase.grid.view, "currentIndex", -1, 3000)
            const target = testCase.cell("2024-05-22")
            mouseDoubleClickSequence(target, 10, 20, Qt.LeftButton, Qt.ControlModifier)
            tryCompare(kxcmodel, "dateType", DateInfoDefs.DIT_Date)
            // The dates come back with the focused date alone selected.
            tryVerify(() => testCase.iso(kxcmodel.focusedDate) === "2024-05-22")
            compare(fixture.focusedDate(), "2024-05-22")
            compare(fixture.selectedDates(), ["2024-05-22"])
            // So do the cells.
            const today = testCase.cell("2024-05-15")
            tryCompare(today, "selected", false)
            tryCompare(today, "focused", false)
            verify(target.selected && target.focused)
        }

        // The month context menu mirrors the window's actions and triggers
        // them.
        function test_contextMenu() {
            const menu = findChild(testCase.grid, "contextMenu")
            mouseClick(testCase.cell("2024-05-22"), 10, 20, Qt.RightButton)
            tryCompare(menu, "opened", true)
            const ids = [MenuDefs.Act_Undo, MenuDefs.Act_Redo, -1, MenuDefs.Act_Cut, MenuDefs.Act_Copy,
                         MenuDefs.Act_Paste, -1, MenuDefs.Act_Remove, -1, MenuDefs.Act_SelectAll,
                         MenuDefs.Act_DeselectAll]
            compare(menu.count, ids.length)
            for (let i = 0; i < ids.length; ++i) {
                const item = menu.itemAt(i)
                if (ids[i] < 0) {
                    verify(!item.action, "separator at " + i)
                    continue
                }
                const action = menuHandler.getAction(ids[i])
                compare(item.text, action.text)
                compare(item.enabled, action.enabled)
            }
            // The menu stays inside the window.
            const topLeft = menu.contentItem.mapToItem(root, 0, 0)
            verify(topLeft.x >= 0 && topLeft.y >= 0)

            const selectAll = menuHandler.getAction(MenuDefs.Act_SelectAll)
            selectAll.enabled = true
            compare(menu.itemAt(9).enabled, true)
            let triggered = 0
            const count = () => ++triggered
            selectAll.triggered.connect(count)
            mouseClick(menu.itemAt(9))
            // The command runs right after the menu has closed, once.
            tryVerify(() => triggered === 1)
            wait(50)
            selectAll.triggered.disconnect(count)
            compare(triggered, 1)
            tryCompare(menu, "visible", false)
        }

        // Bars for what the date slot itself holds, with their tool tip.
        function test_markers_data() {
            return [
                { tag: "one timed entry and three triggers", date: "2024-05-20", bars: [false, true, true],
                  lines: ["\n- 1 timed schedule", "\n- 3 triggers"] },
                { tag: "all-day entry", date: "2024-05-21", bars: [true, false, false],
                  lines: ["\n- All day schedule"] },
                { tag: "two timed entries", date: "2024-05-22", bars: [false, true, false],
                  lines: ["\n- 2 timed schedules"] },
                // Governed by the Monday slot: its entries are not the date's.
                { tag: "governed by its day of the week", date: "2024-05-13", bars: [false, false, false],
                  lines: [] },
                { tag: "faded day of the next month", date: "2024-06-01", bars: [false, false, false], lines: [] },
            ]
        }

        function test_markers(data) {
            const target = testCase.cell(data.date, testCase.may)
            const names = ["markerHasDefault", "markerHasTime", "markerHasAction"]
            for (let i = 0; i < 3; ++i)
                compare(testCase.part(target, names[i]).visible, data.bars[i], names[i])
            const handler = testCase.part(target, "markersToolTipHandler")
            compare(handler.visible, data.lines.length > 0)
            if (data.lines.length > 0)
                compare(target.markersToolTipText(),
                        kxcmgr.getYearMonthDayWeekShortName(target.dateProp) + data.lines.join(""))
        }

        // Bars sit in fixed slots at the top left, sized from the cell and
        // the number's margin; a hidden bar keeps its slot.
        function test_markerGeometry() {
            const target = testCase.cell("2024-05-20")
            const timed = testCase.part(target, "markerHasTime")
            const triggers = testCase.part(target, "markerHasAction")
            const height = Math.max(target.height * 0.05, 3)
            const width = Math.max((target.width - testCase.part(target, "dayText").contentWidth) / 2 * 0.5, 4)
            compare(timed.x, 3)
            fuzzyCompare(timed.y, 3 + height + 2, 0.001)
            fuzzyCompare(triggers.y, 3 + 2 * (height + 2), 0.001)
            fuzzyCompare(timed.width, width, 0.001)
            fuzzyCompare(timed.height, height, 0.001)
            fuzzyCompare(timed.radius, height * 0.3, 0.001)
            const faded = testCase.cell("2024-04-28", testCase.may)
            compare(testCase.part(faded, "markerHasTime").opacity, 0.3)
            compare(timed.opacity, 1)
        }

        // New entries and their undo show and hide the bars at once; the tool
        // tip counts them.
        function test_markersFollowEntries() {
            const target = testCase.cell("2024-05-23")
            mouseClick(target, 10, 20)
            compare(kxcmgr.getFocusedDate().getDate(), 23)
            const timed = testCase.part(target, "markerHasTime")
            const triggers = testCase.part(target, "markerHasAction")
            const allDay = testCase.part(target, "markerHasDefault")
            verify(!timed.visible && !triggers.visible && !allDay.visible)

            kxcmgr.createNewTimeItem()
            tryCompare(timed, "visible", true)
            compare(target.urlsCount, 1)
            kxcmgr.createNewTimeItem(KxTimeInfoDefs.TIT_Trigger)
            tryCompare(triggers, "visible", true)
            target.dateInfoObject.createDefaultTimeInfo()
            tryCompare(allDay, "visible", true)
            const title = kxcmgr.getYearMonthDayWeekShortName(target.dateProp)
            compare(target.markersToolTipText(), title + "\n- All day schedule\n- 1 timed schedule\n- 1 trigger")
            // The entry of the date governs it now: no picture.
            compare(testCase.part(target, "picture").visible, false)

            target.dateInfoObject.removeDefaultTimeInfo()
            tryCompare(allDay, "visible", false)
            kxcmgr.undo()
            tryCompare(triggers, "visible", false)
            kxcmgr.undo()
            tryCompare(timed, "visible", false)
            compare(testCase.part(target, "markersToolTipHandler").visible, false)
            tryCompare(testCase.part(target, "picture"), "visible", true)
        }

        // Another file opened into the window: the pages keep their cells,
        // which show the new file's entries, and then the first file's again.
        function test_openAnotherFile() {
            const cell = testCase.cell("2024-05-23")
            const busy = testCase.cell("2024-05-22")
            verify(!testCase.part(cell, "markerHasTime").visible)
            verify(testCase.part(busy, "markerHasTime").visible)

            verify(fixture.openOther())
            compare(testCase.cell("2024-05-23"), cell)
            tryCompare(testCase.part(cell, "markerHasTime"), "visible", true)
            compare(cell.urlsCount, 1)
            compare(testCase.part(busy, "markerHasTime").visible, false)
            compare(testCase.part(testCase.cell("2024-05-20"), "markerHasAction").visible, false)

            verify(fixture.openMonthAgain())
            compare(testCase.cell("2024-05-22"), busy)
            tryCompare(testCase.part(busy, "markerHasTime"), "visible", true)
            compare(testCase.part(cell, "markerHasTime").visible, false)
            compare(testCase.part(testCase.cell("2024-05-20"), "markerHasAction").visible, true)
        }

        // Hovering the bars shows the tool tip, hovering the number the
        // holiday's name or "Today".
        function test_toolTips_data() {
            return [
                { tag: "markers", date: "2024-05-20", part: "markersToolTipHandler", name: "markersToolTip",
                  text: "\n- 1 timed schedule\n- 3 triggers", withTitle: true },
                { tag: "holiday on a Saturday", date: "2024-05-04", part: "dayText", name: "dayToolTip",
                  text: "Greenery Day" },
                { tag: "today, also a holiday", date: "2024-05-15", part: "dayText", name: "dayToolTip",
                  text: "Today" },
            ]
        }

        function test_toolTips(data) {
            const target = testCase.cell(data.date)
            const area = testCase.part(target, data.part)
            mouseMove(area, area.width / 2, area.height / 2)
            mouseMove(area, area.width / 2 + 1, area.height / 2)
            const tip = findChild(target, data.name)
            verify(tip)
            tryCompare(tip, "visible", true, 3000)
            compare(tip.text, (data.withTitle ? kxcmgr.getYearMonthDayWeekShortName(target.dateProp) : "") + data.text)
            mouseMove(root, root.width - 1, root.height - 1)
            tryCompare(tip, "visible", false, 3000)
        }

        // A Sunday counts as a holiday without a name, and so says nothing.
        function test_sundayWithoutName() {
            const sunday = testCase.cell("2024-05-05")
            const text = testCase.part(sunday, "dayText")
            verify(Qt.colorEqual(text.color, testCase.grid.holidayTextColor))
            mouseMove(text, text.width / 2, text.height / 2)
            mouseMove(text, text.width / 2 + 1, text.height / 2)
            tryVerify(() => text.hovered)
            wait(1200)
            const tip = findChild(sunday, "dayToolTip")
            verify(!tip || !tip.visible)
        }

        function test_dayColours_data() {
            return [
                { tag: "Sunday", date: "2024-05-05", colour: "holidayTextColor", alpha: 1 },
                { tag: "holiday on a Saturday", date: "2024-05-04", colour: "holidayTextColor", alpha: 1 },
                { tag: "holiday on a Friday", date: "2024-05-03", colour: "holidayTextColor", alpha: 1 },
                { tag: "Saturday", date: "2024-05-11", colour: "saturdayTextColor", alpha: 1 },
                { tag: "weekday", date: "2024-05-14", colour: "textColor", alpha: 1 },
                { tag: "faded Sunday", date: "2024-04-28", colour: "holidayTextColor", alpha: 0.3 },
                { tag: "faded Saturday", date: "2024-06-01", colour: "saturdayTextColor", alpha: 0.3 },
            ]
        }

        function test_dayColours(data) {
            const text = testCase.part(testCase.cell(data.date, testCase.may), "dayText")
            const colour = testCase.grid[data.colour]
            // A text keeps its colour in eight bits a channel.
            verify(Qt.colorEqual(Qt.rgba(text.color.r, text.color.g, text.color.b, 1), colour),
                   text.color + " against " + colour)
            fuzzyCompare(text.color.a, data.alpha, 0.005)
            compare(text.font.pixelSize, 11)
        }

        // The today line lies along the foot of the number, shifted with a
        // leading "1".
        function test_todayLine() {
            const today = testCase.cell("2024-05-15")
            const line = testCase.part(today, "todayLine")
            const text = testCase.part(today, "dayText")
            verify(line.visible)
            verify(Qt.colorEqual(line.color, testCase.grid.holidayTextColor))
            fuzzyCompare(line.width, text.contentWidth * 1.2, 0.001)
            fuzzyCompare(line.x, (today.width - line.width) / 2 + line.width * 0.05, 0.001)
            fuzzyCompare(line.y, (today.height - 1) / 2 + text.contentHeight / 2, 0.001)
            const other = testCase.part(testCase.cell("2024-05-25"), "todayLine")
            verify(!other.visible)
            fuzzyCompare(other.x, (today.width - other.width) / 2, 0.001)
        }

        // A focused date shown in two grids carries the focus mark at full
        // strength in its own month and at half in the other; its selection
        // fill is full in both.
        function test_focusInTwoGrids() {
            kxcmgr.onMoveToDate(new Date(2024, 4, 31))
            testCase.waitForMonth(testCase.may)
            const own = testCase.cell("2024-05-31", testCase.may)
            const other = testCase.cell("2024-05-31", testCase.may + 1)
            tryCompare(testCase.part(own, "focusedHighlight"), "opacity", 1)
            tryCompare(testCase.part(other, "focusedHighlight"), "opacity", 0.5)
            tryCompare(testCase.part(own, "selectionFill"), "opacity", 1)
            tryCompare(testCase.part(other, "selectionFill"), "opacity", 1)
            tryCompare(testCase.part(testCase.cell("2024-05-15"), "focusedHighlight"), "opacity", 0)
        }

        // Grid lines: right and bottom everywhere, left on the first column,
        // as the setting says at once.
        function test_gridLines() {
            for (const each of testCase.cells(testCase.may)) {
                verify(testCase.part(each, "rightLine").visible)
                verify(testCase.part(each, "bottomLine").visible)
                compare(testCase.part(each, "leftLine").visible, each.dayOfWeek === 7, testCase.iso(each.dateProp))
            }
        }

        // The mouse button held on a cell fills it; a list that takes the
        // press over to scroll clears it, though no release reaches the cell.
        function test_cancelledPressClears() {
            const view = testCase.grid.view
            const target = testCase.cell("2024-05-22")
            const start = target.mapToItem(view, target.width / 2, target.height / 2)
            mouseMove(view, start.x, start.y)
            mousePress(view, start.x, start.y)
            verify(target.pressed)
            for (let step = 1; step <= 12; ++step)
                mouseMove(view, start.x, start.y - step * 2, -1, Qt.LeftButton)
            tryVerify(() => view.dragging)
            verify(target.contains(target.mapFromItem(view, start.x, start.y - 24)), "still over the cell")
            verify(!target.pressed)
            tryCompare(testCase.part(target, "pressFill"), "opacity", 0)
            mouseRelease(view, start.x, start.y - 24)
            compare(fixture.selectedDates(), ["2024-05-15"])
        }

        function test_pressFill_data() {
            return [
                { tag: "left", button: Qt.LeftButton },
                { tag: "right", button: Qt.RightButton },
            ]
        }

        function test_pressFill(data) {
            const target = testCase.cell("2024-05-22")
            mousePress(target, 10, 20, data.button)
            verify(target.pressed)
            // The fills are made the first time the cell needs one.
            const fill = testCase.part(target, "pressFill")
            tryCompare(fill, "opacity", 1)
            const colour = testCase.grid.selectedColor
            verify(Qt.colorEqual(fill.color, Qt.rgba(colour.r, colour.g, colour.b, colour.a * 0.7)))
            mouseRelease(target, 10, 20, data.button)
            verify(!target.pressed)
            tryCompare(fill, "opacity", 0)
        }

        // The weekday row begins with the controller's first day; only the
        // week's last day lacks a separator.
        function test_weekdayRow_data() {
            const rows = []
            const names = ["", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
            for (let first = 1; first <= 7; ++first) {
                const order = []
                for (let i = 0; i < 7; ++i)
                    order.push((first - 1 + i) % 7 + 1)
                rows.push({ tag: names[first], first: first, order: order })
            }
            return rows
        }

        function test_weekdayRow(data) {
            testCase.useFirstDayOfWeek(data.first)
            testCase.waitForMonth(testCase.may)
            const week = testCase.part(testCase.page(testCase.may), "weekArea")
            const last = data.order[6]
            for (let i = 0; i < 7; ++i) {
                const day = data.order[i]
                const cellItem = testCase.part(week, "weekday" + day)
                fuzzyCompare(cellItem.x, i * week.width / 7, 0.001)
                compare(testCase.part(cellItem, "name").text, kxcmonth.getDayOfWeekShortNameByNumber(day))
                compare(testCase.part(cellItem, "separator").visible, day !== last, "separator of " + day)
                const colour = day === 7 ? testCase.grid.holidayTextColor
                             : day === 6 ? testCase.grid.saturdayTextColor : testCase.grid.textColor
                verify(Qt.colorEqual(testCase.part(cellItem, "name").color, colour))
            }
        }

        // The header's bar marks the page at the top of the list, also after
        // a scroll without a click.
        function test_currentMonthMark() {
            const view = testCase.grid.view
            view.positionViewAtIndex(testCase.may + 2, ListView.Beginning)
            testCase.waitForMonth(testCase.may + 2)
            verify(testCase.part(testCase.page(testCase.may + 2), "currentMonthMark").visible)
            verify(!testCase.part(testCase.page(testCase.may + 3), "currentMonthMark").visible)
            compare(testCase.part(testCase.page(testCase.may + 2), "title").text,
                    kxcmonth.data(kxcmonth.index(testCase.may + 2, 0), 269))
        }

        // A date in no month leaves the list where it is, on no current page.
        function test_moveToDateOutside() {
            const view = testCase.grid.view
            const contentY = view.contentY
            testCase.grid.moveToDate(new Date(2000, 0, 1))
            tryCompare(view, "currentIndex", -1)
            wait(100)
            compare(view.contentY, contentY)
            verify(!testCase.part(testCase.page(testCase.may), "currentMonthMark").visible)
            // So does a focus on a day-of-week slot.
            kxcmgr.changeMainViewModel(DateInfoDefs.DIT_DayOfWeek, new Date(2024, 4, 15))
            testCase.grid.view.currentIndex = testCase.may
            tryCompare(view, "currentIndex", -1, 3000)
        }

        // The controller's moves bring the month of the date to the top;
        // today comes from the program's clock, not the system's.
        function test_moves() {
            kxcmgr.onMoveToDate(new Date(2024, 8, 9))
            testCase.waitForMonth(testCase.may + 4)
            kxcmgr.onMoveToToday()
            testCase.waitForMonth(testCase.may)
            testCase.grid.view.currentIndex = 0
            testCase.waitForMonth(0)
            testCase.grid.moveToToday()
            testCase.waitForMonth(testCase.may)
        }

        function test_contentHeightStaysAsTheListMoves_data() {
            return [{tag: "whole pixels", width: 280}, {tag: "a fraction of a pixel", width: 253.3}]
        }

        // A split view can leave the month view a fraction of a pixel wide.
        // Qt's list adds the estimated length of the pages it has not made
        // to those it has: pages a fraction of a pixel high made the sum
        // change with the moves, each such change snapped the list back to
        // its current page at once, and the snap and the current page could
        // then set each other without end inside one frame.
        function test_contentHeightStaysAsTheListMoves(data) {
            const view = testCase.grid.view
            testCase.grid.width = data.width
            tryVerify(() => !view.moving)
            testCase.waitForMonth(testCase.may)
            const pageHeight = testCase.page(testCase.may).height
            compare(pageHeight, Math.floor(pageHeight), "whole-pixel pages")
            compare(view.contentHeight, kxcmonth.rowCount() * pageHeight)
            const heights = []
            const note = () => heights.push(view.contentHeight)
            view.contentHeightChanged.connect(note)
            for (const row of [testCase.may + 9, 0, testCase.may - 2])
                view.positionViewAtIndex(row, ListView.Beginning)
            view.contentY = view.contentY + pageHeight * 1.37
            tryVerify(() => !view.moving)
            view.currentIndex = testCase.may + 3
            tryVerify(() => !view.moving && Math.abs(view.contentY - view.currentItem.y) < 0.5, 3000)
            for (const velocity of [-2500, 1800, -700]) {
                view.flick(0, velocity)
                wait(120)
            }
            tryVerify(() => !view.moving, 5000)
            view.contentHeightChanged.disconnect(note)
            testCase.grid.width = 280
            compare(heights, [], "the content height changed with the moves")
        }

        // A new first day of the week rebuilds the pages and brings the
        // focused date's month back to the top.
        function test_firstDayRebuilds() {
            kxcmgr.onMoveToDate(new Date(2024, 1, 10))
            testCase.waitForMonth(testCase.may - 3)
            testCase.useFirstDayOfWeek(6)
            testCase.waitForMonth(testCase.may - 3)
            // February 2025 begins on a Saturday: four weeks.
            kxcmgr.onMoveToDate(new Date(2025, 1, 10))
            testCase.waitForMonth(testCase.may + 9)
            const february = testCase.cells(testCase.may + 9)
            compare(february.length, 28)
            for (const each of february)
                verify(each.y < 4 * each.height - 0.5)
        }
    }
}
