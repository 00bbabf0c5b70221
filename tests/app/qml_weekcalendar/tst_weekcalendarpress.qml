import QtQuick
import QtTest
import Main
import WoptCommon

// The day columns under the mouse, over a real controller: what a press, a
// click and a double click with each button and modifier do to the model's
// selection and focus and to the controller's record of the activated item;
// the all-day row; the pressed minute held inside the day; and how a column
// looks for its row.
Item {
    id: root

    width: 1000
    height: 643

    Component {
        id: viewComponent

        KxWeekCalendar {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase

        name: "WeekCalendarPress"
        when: windowShown

        property var view: null

        function find(name, item) {
            const from = item === undefined ? testCase.view : item
            if (!from)
                return null
            if (from.objectName === name)
                return from
            for (let i = 0; i < from.children.length; ++i) {
                const found = testCase.find(name, from.children[i])
                if (found)
                    return found
            }
            return null
        }

        function list() {
            return find("listview")
        }

        function column(iso) {
            return list().itemAtIndex(fixture.row(iso))
        }

        function flickable() {
            return find("flickable")
        }

        // Moves the list to the week of `iso` and waits until it rests.
        function showWeekOf(iso) {
            testCase.view.moveToDate(fixture.date(iso))
            const row = fixture.row(fixture.weekStart(iso, 7))
            tryCompare(list(), "currentIndex", row)
            tryVerify(() => list().indexAt(list().contentX + 1, 100) === row && column(iso) !== null)
        }

        function recorded() {
            const record = fixture.record()
            return {type: record.type, date: fixture.isoDate(record.date), index: record.index,
                    minutes: record.minutesAtPressed}
        }

        function init() {
            verify(fixture.renew())
            tryVerify(() => fixture.focusedDate() === "2024-05-15")
            testCase.view = createTemporaryObject(viewComponent, root)
            verify(testCase.view !== null)
            showWeekOf("2024-05-15")
            fixture.takeContextMenuRequest()
        }

        // The list's pool is emptied before the view goes: Qt 6.4 leaks the
        // textures of pooled columns destroyed with their list.
        function cleanup() {
            if (!testCase.view)
                return
            list().reuseItems = false
            testCase.view.visible = false
            waitForRendering(root)
            testCase.view.destroy()
            testCase.view = null
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        // Thursday 2024-05-16 holds two entries, the first selected before
        // each press; Wednesday 2024-05-15 is the focused and only selected
        // date.
        function test_pressAndClick_data() {
            return [
                {tag: "left", button: Qt.LeftButton, modifiers: Qt.NoModifier,
                 selected: ["2024-05-16"], focused: "2024-05-16", menu: false, entriesCleared: true},
                {tag: "left+ctrl", button: Qt.LeftButton, modifiers: Qt.ControlModifier,
                 selected: ["2024-05-15", "2024-05-16"], focused: "2024-05-16", menu: false, entriesCleared: true},
                {tag: "left+shift", button: Qt.LeftButton, modifiers: Qt.ShiftModifier,
                 selected: ["2024-05-15", "2024-05-16"], focused: "2024-05-15", menu: false, entriesCleared: true},
                {tag: "left+ctrl+shift", button: Qt.LeftButton, modifiers: Qt.ControlModifier | Qt.ShiftModifier,
                 selected: ["2024-05-16"], focused: "2024-05-16", menu: false, entriesCleared: true},
                {tag: "left+alt", button: Qt.LeftButton, modifiers: Qt.AltModifier,
                 selected: ["2024-05-16"], focused: "2024-05-16", menu: false, entriesCleared: true},
                {tag: "left+meta", button: Qt.LeftButton, modifiers: Qt.MetaModifier,
                 selected: ["2024-05-16"], focused: "2024-05-16", menu: true, entriesCleared: true},
                {tag: "right", button: Qt.RightButton, modifiers: Qt.NoModifier,
                 selected: ["2024-05-16"], focused: "2024-05-16", menu: true, entriesCleared: false},
                {tag: "right+ctrl", button: Qt.RightButton, modifiers: Qt.ControlModifier,
                 selected: ["2024-05-16"], focused: "2024-05-16", menu: true, entriesCleared: false},
                {tag: "right inside the selection", target: "2024-05-15", button: Qt.RightButton,
                 modifiers: Qt.NoModifier, selected: ["2024-05-15"], focused: "2024-05-15", menu: true,
                 entriesCleared: false}
            ]
        }

        function test_pressAndClick(data) {
            fixture.selectEntry("2024-05-16", 0)
            const date = data.target === undefined ? "2024-05-16" : data.target
            const target = column(date)
            mousePress(target, target.width / 2, 364, data.button, data.modifiers)
            compare(fixture.selectedDates(), data.selected)
            compare(fixture.focusedDate(), data.focused)
            compare(fixture.takeContextMenuRequest(), data.menu)
            // The context menu acts where the right press went.
            if (data.button === Qt.RightButton)
                compare(recorded(), {type: "WeekCalendarItem", date: date, index: fixture.row(date), minutes: 300})
            mouseRelease(target, target.width / 2, 364, data.button, data.modifiers)
            compare(recorded(), {type: "WeekCalendarItem", date: date, index: fixture.row(date), minutes: 300})
            // A focus moved away clears the entries as well; a right click
            // deselects no entry.
            compare(fixture.entrySelections("2024-05-16"), data.entriesCleared ? [false, false] : [true, false])
        }

        // A right press on an entry block or on the all-day entry outside the
        // selection makes it the only selected entry of its day, which takes
        // the focus; one inside the selection keeps it. The menu opens either
        // way and nothing moves.
        function test_rightPressOnAnEntry_data() {
            return [
                {tag: "an entry of another date", before: [], press: "entry1",
                 entries: [false, true], allDay: false},
                {tag: "another entry of the focused date", before: [0], focus: true, press: "entry1",
                 entries: [false, true], allDay: false},
                {tag: "a selected entry among two", before: [0, 1], focus: true, press: "entry1",
                 entries: [true, true], allDay: false},
                {tag: "the all-day entry", before: [0], focus: true, press: "allDay",
                 entries: [false, false], allDay: true}
            ]
        }

        function test_rightPressOnAnEntry(data) {
            verify(fixture.addAllDayEntry("2024-05-16", "/media/all"))
            // Both entries (8:00 and 10:00) in view.
            flickable().contentY = 400
            const thursday = column("2024-05-16")
            if (data.focus)
                mouseClick(thursday, thursday.width / 2, 500)
            for (const index of data.before)
                fixture.selectEntry("2024-05-16", index)
            const undoSteps = fixture.undoCount()
            let target = null
            if (data.press === "allDay") {
                target = find("defaultTimeInfoRect", thursday)
                tryVerify(() => target.visible)
            } else {
                const blocks = find("entryBlocks", thursday)
                tryVerify(() => blocks.item && blocks.item.count === 2)
                target = blocks.item.itemAt(1)
            }
            mousePress(target, 5, 5, Qt.RightButton)
            compare(fixture.focusedDate(), "2024-05-16")
            compare(fixture.selectedDates(), ["2024-05-16"])
            compare(fixture.entrySelections("2024-05-16"), data.entries)
            compare(fixture.allDaySelected("2024-05-16"), data.allDay)
            verify(fixture.takeContextMenuRequest())
            compare(recorded().type, "WeekCalendarItem")
            compare(recorded().date, "2024-05-16")
            mouseMove(target, 5, 80)
            mouseRelease(target, 5, 80, Qt.RightButton)
            compare(fixture.undoCount(), undoSteps)
        }

        // The pressed minute is the press's y on the axis, held inside the
        // day: the pinned strips above 0:00 name 0:00, the foot below 24:00
        // names 23:59.
        function test_pressedMinute_data() {
            return [
                {tag: "date strip", contentY: 0, y: 10, minutes: 0},
                {tag: "all-day row, empty part", contentY: 0, y: 40, minutes: 0},
                {tag: "10:00", contentY: 400, y: 664, minutes: 600},
                {tag: "24:00 line", contentY: 920, y: 1504, minutes: 1439},
                {tag: "below 24:00", contentY: 920, y: 1515, minutes: 1439}
            ]
        }

        function test_pressedMinute(data) {
            flickable().contentY = data.contentY
            const target = column("2024-05-13")
            mouseClick(target, target.width - 10, data.y)
            compare(recorded().minutes, data.minutes)
            compare(target.minutesAtLastPressed, data.minutes)
        }

        // A double click with either button shows the slot that governs the
        // focused date: the empty Monday is governed by the Monday slot, a
        // date with entries of its own by nothing else.
        function test_doubleClick_data() {
            return [
                {tag: "left on a governed date", date: "2024-05-20", button: Qt.LeftButton,
                 kind: DateInfoDefs.DIT_DayOfWeek},
                {tag: "right on a governed date", date: "2024-05-20", button: Qt.RightButton,
                 kind: DateInfoDefs.DIT_DayOfWeek},
                {tag: "left on its own entries", date: "2024-05-16", button: Qt.LeftButton,
                 kind: DateInfoDefs.DIT_Date}
            ]
        }

        function test_doubleClick(data) {
            kxcmgr.onMoveToDate(fixture.date(data.date))
            showWeekOf(data.date)
            const target = column(data.date)
            mouseDoubleClickSequence(target, target.width / 2, 300, data.button)
            compare(kxcmodel.dateType, data.kind)
            if (data.kind === DateInfoDefs.DIT_DayOfWeek)
                tryCompare(find("headerText"), "text", "Day of Week")
        }

        function test_addAllDayEntry() {
            fixture.watchEditorRequests()
            fixture.selectEntry("2024-05-14", 0)
            const target = column("2024-05-14")
            const add = find("addDefaultTimeInfoButton", target)
            const entry = find("defaultTimeInfoRect", target)
            verify(add.visible)
            verify(!entry.visible)
            const undoSteps = fixture.undoCount()
            mouseClick(add)
            compare(fixture.undoCount(), undoSteps + 1)
            verify(fixture.allDaySelected("2024-05-14"))
            compare(fixture.entrySelections("2024-05-14"), [false])
            compare(fixture.focusedDate(), "2024-05-14")
            compare(fixture.selectedDates(), ["2024-05-14"])
            const requests = fixture.editorRequests()
            compare(requests.length, 1)
            verify(requests[0].allDay)
            verify(requests[0].entry === target.defaultTimeInfo)
            verify(!add.visible)
            verify(entry.visible)
            // The new entry takes the first folder of the history.
            compare(requests[0].url, fixture.firstUrlInHistory())
            compare(find("defaultTimeInfoText", target).text, requests[0].url)
        }

        // The first press on the all-day entry of an unfocused date takes
        // the date; the next selects the entry and deselects the timed
        // ones; Ctrl toggles the entry alone.
        function test_allDayEntryPresses() {
            verify(fixture.addAllDayEntry("2024-05-16", "/media/all"))
            fixture.selectEntry("2024-05-16", 1)
            const target = column("2024-05-16")
            const entry = find("defaultTimeInfoRect", target)
            tryVerify(() => entry.visible)
            compare(find("defaultTimeInfoText", target).text, "/media/all")

            mouseClick(entry)
            compare(fixture.focusedDate(), "2024-05-16")
            compare(fixture.selectedDates(), ["2024-05-16"])
            verify(!fixture.allDaySelected("2024-05-16"))
            compare(recorded(), {type: "DefaultTimeItem", date: "2024-05-16", index: 0, minutes: 0})

            fixture.selectEntry("2024-05-16", 1)
            mouseClick(entry)
            verify(fixture.allDaySelected("2024-05-16"))
            compare(fixture.entrySelections("2024-05-16"), [false, false])

            fixture.selectEntry("2024-05-16", 0)
            mouseClick(entry, 5, 5, Qt.LeftButton, Qt.ControlModifier)
            verify(!fixture.allDaySelected("2024-05-16"))
            compare(fixture.entrySelections("2024-05-16"), [true, false])
            mouseClick(entry, 5, 5, Qt.LeftButton, Qt.ControlModifier)
            verify(fixture.allDaySelected("2024-05-16"))

            // A right press goes through to the column: only the menu.
            mousePress(entry, 5, 5, Qt.RightButton)
            verify(fixture.takeContextMenuRequest())
            compare(fixture.selectedDates(), ["2024-05-16"])
            mouseRelease(entry, 5, 5, Qt.RightButton)
            verify(fixture.allDaySelected("2024-05-16"))

            fixture.watchEditorRequests()
            mouseDoubleClickSequence(entry, 5, 5)
            const requests = fixture.editorRequests()
            compare(requests.length, 1)
            verify(requests[0].allDay)
            compare(requests[0].url, "/media/all")
        }

        function test_focusLostClearsEntrySelections() {
            const thursday = column("2024-05-16")
            mouseClick(thursday, 10, 300)
            fixture.selectEntry("2024-05-16", 0)
            verify(fixture.addAllDayEntry("2024-05-16", ""))
            const text = find("defaultTimeInfoText", thursday)
            tryCompare(text, "text", "- No Data Folder -")
            verify(text.font.italic)
            fixture.selectAllDay("2024-05-16")
            verify(fixture.allDaySelected("2024-05-16"))
            mouseClick(column("2024-05-17"), 10, 300)
            compare(fixture.entrySelections("2024-05-16"), [false, false])
            verify(!fixture.allDaySelected("2024-05-16"))
        }

        // Fill and header colours by weekday, and where selection shows as a
        // tint or as the frame alone.
        function test_look_data() {
            return [
                {tag: "Sunday", date: "2024-05-12", fill: "holidayBackgroundColor", text: "holidayTextColor"},
                {tag: "Wednesday", date: "2024-05-15", fill: "backgroundColor", text: "textColor"},
                {tag: "Saturday", date: "2024-05-18", fill: "holidayBackgroundColor", text: "saturdayTextColor"}
            ]
        }

        function test_look(data) {
            const target = column(data.date)
            compare(target.color, testCase.view[data.fill])
            compare(find("dateLabel", target).color, testCase.view[data.text])
            verify(find("dateLabel", target).text.length > 0)
            compare(find("todayFrame", target).visible, data.date === "2024-05-15")
            compare(find("focusBand", target).opacity, data.date === "2024-05-15" ? 1 : 0)
        }

        function test_selectionTintAndFrame() {
            const selected = column("2024-05-15")
            const overlay = find("selectionOverlay", selected)
            tryCompare(overlay, "opacity", 1)
            compare(overlay.color, testCase.view.selectedColor)
            compare(overlay.border.width, 3)

            // One column filling the view shows the frame only.
            mouseClick(find("changeHolidayModelButton"))
            tryVerify(() => list().currentItem !== null && list().currentItem.selected)
            const holiday = list().currentItem
            compare(find("selectionOverlay", holiday).color, Qt.rgba(0, 0, 0, 0))
            compare(holiday.color, testCase.view.holidayBackgroundColor)
            compare(find("dateLabel", holiday).text, "Holiday")

            mouseClick(find("changeDatesModelButton"))
            kxcmgr.viewType = ViewDefs.View_Day
            tryVerify(() => list().currentItem !== null && list().currentItem.width === list().width)
            const day = list().currentItem
            compare(find("selectionOverlay", day).color, Qt.rgba(0, 0, 0, 0))
            verify(!find("dateLabel", day).visible)
            verify(!find("todayFrame", day).visible)
            compare(find("focusBand", day).opacity, 0)
        }

        // The last day of a month carries the accent line in the Week view.
        function test_monthEndLine() {
            showWeekOf("2024-05-31")
            verify(find("monthEndLine", column("2024-05-31")).visible)
            verify(!find("monthEndLine", column("2024-05-30")).visible)
            verify(!find("monthEndLine", column("2024-06-01")).visible)
            kxcmgr.onMoveToDate(fixture.date("2024-05-31"))
            kxcmgr.viewType = ViewDefs.View_Day
            tryVerify(() => list().currentItem !== null && list().currentItem.width === list().width)
            verify(!find("monthEndLine", list().currentItem).visible)
        }
    }
}
