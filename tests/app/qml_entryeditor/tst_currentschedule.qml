import QtQuick
import QtTest
import WoptCommon

// The side panel's list of the focused slot over a real controller: what it
// shows of a slot, presses that select (the same selection the main view
// reads from the entry models) and report to the controller, the all-day
// "+", double clicks that open the editor, the slot names, and a paste after
// a click on the all-day row; each edit checked in the saved file.
Item {
    id: root

    width: 400
    height: 600

    readonly property date today: new Date(2024, 4, 15)
    readonly property date tomorrow: new Date(2024, 4, 16)

    Component {
        id: hostComponent

        PanelHost {}
    }

    // The editor requests with all three arguments (a spy would take the
    // two-argument form of the signal).
    property var editorRequests: []

    Connections {
        target: typeof kxcmgr === "undefined" ? null : kxcmgr

        function onShowTimeItemEditorRequested(timeInfo, mousePos, withoutTtimeMode) {
            root.editorRequests.push([timeInfo, mousePos, withoutTtimeMode])
        }
    }

    SignalSpy {
        id: centreSpy

        signalName: "requestMoveToVerticalCenter"
    }

    TestCase {
        id: testCase

        name: "CurrentSchedule"
        when: windowShown

        property var host: null

        function init() {
            verify(fixture.start())
            root.editorRequests = []
            centreSpy.target = kxcmgr
            centreSpy.clear()
        }

        function cleanup() {
            if (testCase.host)
                testCase.host.destroy()
            testCase.host = null
            wait(0)
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        // A panel that has seen the announcement of `date` (today unless
        // given).
        function makePanel(date) {
            testCase.host = hostComponent.createObject(root)
            verify(testCase.host)
            const panel = testCase.host.panel
            kxcmgr.onMoveToDate(date === undefined ? root.today : date)
            tryVerify(() => panel.dateInfo !== null)
            waitForRendering(panel)
            return panel
        }

        function child(name) {
            const found = findChild(testCase.host.panel, name)
            verify(found, name)
            return found
        }

        function row(index) {
            const list = child("listView")
            list.forceLayout()
            const item = list.itemAtIndex(index)
            verify(item, "row " + index)
            return item
        }

        function rowText(index, name) {
            return findChild(row(index), name).text
        }

        function count() {
            return child("selectedCountLabel").text
        }

        // Before the first announcement there is no slot: nothing to show,
        // "+" does nothing, a press reports the panel with row -1.
        function test_beforeAnySlot() {
            testCase.host = hostComponent.createObject(root)
            const panel = testCase.host.panel
            compare(count(), "0")
            compare(child("slotNameLabel").text, "")
            verify(!child("todayFrame").visible)
            verify(!child("scheduleTypeCell").visible)
            verify(child("plusButton").visible)
            verify(child("noneLabel").visible)
            compare(child("defaultTimeInfoArea").color, Qt.rgba(0, 0, 0, 0))
            compare(child("listView").count, 0)
            mouseClick(child("plusButton"))
            compare(fixture.undoCount(), 0)
            mouseClick(child("header"), 100, 10)
            compare(fixture.lastActivated().type, "WeekCalendarItem")
            compare(fixture.lastActivated().index, -1)
            compare(fixture.lastActivated().object, panel)
        }

        // Rows in start order with their times, names and data; the all-day
        // entry's folder; the today frame and its tip.
        function test_rows() {
            fixture.setPrograms(fixture.entry(root.today, 3), ["Named", "<restart>"])
            const panel = makePanel()
            compare(child("listView").count, 4)
            compare(panel.timeInfoCount, 4)
            compare(rowText(0, "timeLabel"), "8:00 - 9:30")
            compare(rowText(0, "nameLabel"), "early")
            compare(rowText(0, "dataLabel"), fixture.folders + "/early")
            compare(rowText(1, "dataLabel"), "- No Data Folder -")
            verify(findChild(row(1), "dataLabel").font.italic)
            compare(rowText(2, "timeLabel"), "12:00")
            compare(rowText(2, "dataLabel"), "[A] ,[B]")
            verify(!findChild(row(2), "dataLabel").font.italic)
            compare(rowText(3, "timeLabel"), "13:05")
            compare(rowText(3, "dataLabel"), "[Named] ,<Restart>")
            fixture.setPrograms(fixture.entry(root.today, 3), [])
            compare(rowText(3, "dataLabel"), "- No Trigger -")
            verify(findChild(row(3), "dataLabel").font.italic)

            verify(!child("plusButton").visible)
            verify(!child("noneLabel").visible)
            compare(child("defaultTimeInfoLabel").text, fixture.folders + "/allday")
            verify(!child("defaultTimeInfoLabel").font.italic)
            compare(child("slotNameLabel").text, kxcmgr.getYearMonthDayWeekShortName(root.today))
            verify(child("todayFrame").visible)
            verify(child("scheduleTypeCell").visible)
            const tip = child("todayToolTip")
            mouseMove(child("todayFrame"), 3, 3)
            tryVerify(() => tip.opened, 3000)
            compare(tip.text, "Today")
            mouseMove(child("header"), 200, 5)
            tryVerify(() => !tip.visible)

            kxcmgr.onMoveToDate(root.tomorrow)
            tryCompare(panel, "timeInfoCount", 1)
            compare(rowText(0, "timeLabel"), "8:00 - 24:00")
            verify(!child("todayFrame").visible)
            verify(child("plusButton").visible)
            compare(child("defaultTimeInfoLabel").text, "")
        }

        function test_presses_data() {
            // Selection before: rows 0 to 3, then the all-day entry; "row n"
            // or "all day" or "header"; the selection after, as the main
            // view's models read it.
            return [
                { tag: "Ctrl on a selected row", before: "11001", target: "row 1", ctrl: true, after: "10001" },
                { tag: "Ctrl on an unselected row", before: "10000", target: "row 2", ctrl: true, after: "10100" },
                { tag: "plain press on a row", before: "11011", target: "row 2", ctrl: false, after: "00100" },
                { tag: "plain press on the all-day row", before: "11010", target: "all day", ctrl: false,
                  after: "00001" },
                { tag: "Ctrl on the all-day row", before: "11000", target: "all day", ctrl: true, after: "11001" },
                { tag: "Ctrl on the selected all-day row", before: "01001", target: "all day", ctrl: true,
                  after: "01000" },
                { tag: "right press on an unselected row", before: "10001", target: "row 3", ctrl: false,
                  right: true, after: "00010" },
                { tag: "right press on a selected row", before: "10011", target: "row 3", ctrl: false,
                  right: true, after: "10011" },
                { tag: "right press on the all-day row", before: "01000", target: "all day", ctrl: false,
                  right: true, after: "00001" },
                { tag: "right press on the selected all-day row", before: "01001", target: "all day", ctrl: false,
                  right: true, after: "01001" },
                { tag: "press on the header", before: "11111", target: "header", ctrl: false, after: "00000" }
            ]
        }

        function selection() {
            return fixture.selectedRoles(root.today).map(s => s ? "1" : "0").join("")
                   + (fixture.allDaySelectedRole(root.today) ? "1" : "0")
        }

        function test_presses(data) {
            makePanel()
            const slot = fixture.slot(root.today)
            for (let i = 0; i < 4; ++i)
                fixture.entry(root.today, i).selected = data.before[i] === "1"
            slot.defaultTimeInfoSelected = data.before[4] === "1"
            compare(selection(), data.before)
            compare(count(), String(data.before.split("").filter(c => c === "1").length))
            fixture.setContextMenuRequesting(false)

            const words = data.target.split(" ")
            const target = words[0] === "row" ? row(Number(words[1]))
                                              : child(words[0] === "all" ? "defaultTimeInfoArea" : "header")
            const button = data.right ? Qt.RightButton : Qt.LeftButton
            mouseClick(target, 30, 8, button, data.ctrl ? Qt.ControlModifier : Qt.NoModifier)
            compare(selection(), data.after)
            compare(fixture.contextMenuRequesting(), !!data.right)
            compare(count(), String(data.after.split("").filter(c => c === "1").length))
            if (data.target === "all day" && !data.right) {
                // A click on the all-day row reports it with its slot's date.
                compare(fixture.lastActivated().type, "DefaultTimeItem")
                compare(fixture.lastActivated().date, root.today)
            }
        }

        // A selection made in the main view (the entry model's role the day
        // columns write) shows in the panel's rows and count.
        function test_selectionFromTheMainView() {
            const panel = makePanel()
            const model = fixture.slot(root.today).timeModel()
            compare(row(1).color.a, 0.1)
            verify(model.setData(model.index(1, 0), true, 271))
            compare(count(), "1")
            compare(row(1).color.a, 0.3)
            // Selected on the entry itself, as the controller's commands do.
            fixture.entry(root.today, 2).selected = true
            compare(row(2).color.a, 0.3)
            compare(count(), "2")
            fixture.slot(root.today).defaultTimeInfoSelected = true
            compare(count(), "3")
            compare(child("defaultTimeInfoArea").color.a, 0.3)
        }

        // "+" makes the slot's all-day entry with the history's first folder,
        // selected alone, and opens the editor without time fields; undo
        // takes it away and the button comes back.
        function test_plusButton() {
            urlHistoryModel.setAsFirstItem(fixture.folders + "/other")
            const panel = makePanel(root.tomorrow)
            const whole = fixture.entry(root.tomorrow, 0)
            whole.selected = true
            mouseClick(child("plusButton"))
            const allDay = fixture.slot(root.tomorrow).defaultTimeInfo
            verify(allDay)
            compare(allDay.url, fixture.folders + "/other")
            verify(allDay.selected)
            verify(!whole.selected)
            verify(!child("plusButton").visible)
            verify(!child("noneLabel").visible)
            compare(child("defaultTimeInfoLabel").text, fixture.folders + "/other")
            compare(count(), "1")
            compare(root.editorRequests.length, 1)
            compare(root.editorRequests[0][0], allDay)
            compare(root.editorRequests[0][2], true)
            compare(fixture.dateContainerFocusedDate(), root.tomorrow)
            compare(fixture.undoCount(), 1)

            fixture.undo()
            tryVerify(() => child("plusButton").visible)
            compare(child("defaultTimeInfoLabel").text, "")
            fixture.redo()
            tryVerify(() => !child("plusButton").visible)
            verify(fixture.save())
            compare(fixture.storedRow("", "2024-05-16"), "-1.0|-1.0|" + fixture.folders + "/other")
        }

        // A double click on a row moves the main view to the entry and opens
        // the editor with time fields; on the all-day row without them.
        function test_doubleClicks() {
            makePanel()
            const late = fixture.entry(root.today, 1)
            mouseDoubleClickSequence(row(1), 30, 8)
            compare(root.editorRequests.length, 1)
            compare(root.editorRequests[0][0], late)
            compare(root.editorRequests[0][2], false)
            compare(centreSpy.count, 1)
            compare(centreSpy.signalArguments[0][0].getHours(), 10)
            verify(late.selected)
            compare(fixture.dateContainerFocusedDate(), root.today)

            mouseDoubleClickSequence(child("defaultTimeInfoArea"), 30, 8)
            compare(root.editorRequests.length, 2)
            compare(root.editorRequests[1][0], fixture.slot(root.today).defaultTimeInfo)
            compare(root.editorRequests[1][2], true)
            verify(fixture.slot(root.today).defaultTimeInfoSelected)
        }

        function test_slotNames_data() {
            return [
                { tag: "day of the week", kind: DateInfoDefs.DIT_DayOfWeek, name: "Tuesday", date: "2006-07-11" },
                { tag: "holiday", kind: DateInfoDefs.DIT_Holiday, name: "Holiday", date: "2006-07-02" },
                { tag: "default", kind: DateInfoDefs.DIT_Default, name: "Default", date: "2006-07-01" }
            ]
        }

        // The slots of the other kinds: their names, never a today frame;
        // a double click moves the main view there and leaves the date
        // slots without a selection.
        function test_slotNames(data) {
            const panel = makePanel()
            kxcmgr.changeCalendarModelContainer(data.kind)
            const fixed = new Date(data.date + "T00:00:00")
            kxcmgr.onMoveToDate(fixed)
            fixture.slot(fixed, data.kind).focused = true
            tryCompare(panel, "dateInfo", fixture.slot(fixed, data.kind))
            compare(child("slotNameLabel").text, data.name)
            verify(!child("todayFrame").visible)
            if (data.kind !== DateInfoDefs.DIT_DayOfWeek)
                return
            compare(panel.timeInfoCount, 1)
            mouseDoubleClickSequence(row(0), 30, 8)
            compare(root.editorRequests.length, 1)
            compare(root.editorRequests[0][0], fixture.entry(fixed, 0, data.kind))
            compare(fixture.selectedDateCount(), 0)
        }

        // A click on the all-day row names its slot's date, so a paste
        // afterwards goes into that slot, at 0:00.
        function test_pasteAfterAllDayRow() {
            makePanel()
            kxcmgr.setLastPressedViewId("sideView")
            mouseClick(row(0), 30, 8)
            kxcmgr.copy()
            mouseClick(child("defaultTimeInfoArea"), 30, 8)
            compare(fixture.lastActivated().type, "DefaultTimeItem")
            kxcmgr.paste()
            compare(fixture.names(root.today), ["early", "early", "late", "noon", "-"])
            const pasted = fixture.entry(root.today, 0)
            compare([pasted.fromTimeMinutes, pasted.toTimeMinutes], [0, 90])
            compare(fixture.undoCount(), 1)
            verify(fixture.save())
            compare(fixture.storedRowCount("2024-05-15"), 6)
        }

        // After a press on the header, the tool bar's new timed entry starts
        // at 0:00 instead of the current time.
        function test_newEntryAfterHeaderPress() {
            makePanel()
            mouseClick(child("header"), 100, 10)
            kxcmgr.createNewTimeItem()
            const made = fixture.entry(root.today, 0)
            compare([made.fromTimeMinutes, made.toTimeMinutes], [0, 60])
            compare(root.editorRequests.length, 1)
        }
    }
}
