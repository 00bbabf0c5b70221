import QtQuick
import QtTest
import Main
import WoptCommon

// The main view over a real controller: which column the buttons, the
// switches and the controller's navigation signals bring to the left edge,
// week-aligned for every first day of the week; the vertical centring; the
// title and its slide; the header's wrapping; the current-time mark; the
// window setting for horizontal flicking and the over-scroll guard.
Item {
    id: root

    width: 1000
    // The scrolling area is then 600 high: the view less its margins of 5
    // and the 33-pixel header.
    height: 643

    Component {
        id: viewComponent

        KxWeekCalendar {
            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase

        name: "WeekCalendarNavigation"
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

        // The row whose column lies at the left edge of the list.
        function leftRow() {
            const view = list()
            return view.indexAt(view.contentX + 1, 100)
        }

        // Waits until the list's position has not changed for a while: a
        // slide to a new current index does not count as moving.
        function rests() {
            const view = list()
            let last = NaN
            let still = 0
            tryVerify(() => {
                still = view.contentX === last && !view.moving ? still + 1 : 0
                last = view.contentX
                return still >= 4
            }, 5000, "the list comes to rest")
        }

        // The right edge of the last column lies at the list's right edge.
        function lastColumnAtTheRightEdge() {
            const view = list()
            const column = view.lastItem
            return column !== null && Math.abs(column.x + column.width - view.width - view.contentX) < 0.5
        }

        // Waits until the list rests with `row` current and at the left edge.
        function settlesAt(row) {
            const view = list()
            tryCompare(view, "currentIndex", row)
            tryVerify(() => !view.moving && leftRow() === row, 3000, "row " + row + " at the left edge, found "
                      + leftRow())
        }

        // The setting changes at once; the controller rebuilds its rows in
        // the new order a moment later (the first row of the date container
        // is then a first day of the week).
        function setFirstDayOfWeek(first) {
            fixture.setFirstDayOfWeek(first)
            tryVerify(() => kxcmodel.dateType !== DateInfoDefs.DIT_Date || kxcmodel.getDayOfWeek(0) === first)
        }

        function makeView() {
            testCase.view = createTemporaryObject(viewComponent, root)
            verify(testCase.view !== null)
            // The load's deferred focus of today has moved the list there.
            settlesAt(fixture.row(fixture.weekStart("2024-05-15", 7)))
        }

        function init() {
            verify(fixture.renew())
            tryVerify(() => fixture.focusedDate() === "2024-05-15")
            makeView()
        }

        // Pictures are freed while the window can still render a frame. The
        // list's pool is emptied first: Qt 6.4 leaks the textures of pooled
        // columns that are destroyed with their list.
        function cleanup() {
            releaseView()
        }

        function releaseView() {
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

        function test_navigationSignalsAlignWeeks_data() {
            const rows = []
            for (let first = 1; first <= 7; ++first)
                rows.push({tag: "first day " + first, first: first})
            return rows
        }

        // The controller's moveToDate lands the list on the first day of the
        // week that holds the date, as the configured week begins: a
        // Wednesday, a Sunday, a Saturday, and a Monday that begins a month.
        function test_navigationSignalsAlignWeeks(data) {
            setFirstDayOfWeek(data.first)
            for (const date of ["2024-05-15", "2024-05-19", "2024-05-25", "2024-07-01"]) {
                kxcmgr.onMoveToDate(fixture.date(date))
                settlesAt(fixture.row(fixture.weekStart(date, data.first)))
                compare(kxcmodel.getDayOfWeek(list().currentIndex), data.first, date)
                compare(fixture.focusedDate(), date)
            }
        }

        function test_viewTypeToggle() {
            const dayButton = find("dayButton")
            const weekButton = find("weekButton")
            verify(weekButton.checked && !dayButton.checked)
            const changes = signalSpy.createObject(testCase, {target: kxcmgr, signalName: "viewTypeChanged"})

            mouseClick(dayButton)
            compare(kxcmgr.viewType, ViewDefs.View_Day)
            verify(dayButton.checked && !weekButton.checked)
            settlesAt(fixture.row("2024-05-15"))
            // One column fills the list.
            compare(list().currentItem.width, list().width)

            mouseClick(dayButton)
            compare(changes.count, 1)

            mouseClick(weekButton)
            compare(kxcmgr.viewType, ViewDefs.View_Week)
            verify(weekButton.checked && !dayButton.checked)
            settlesAt(fixture.row("2024-05-12"))
            fuzzyCompare(list().currentItem.width, list().width / 7, 0.01)
            compare(changes.count, 2)

            // The View menu's commands go through the same property.
            kxcmgr.viewType = ViewDefs.View_Day
            verify(dayButton.checked && !weekButton.checked)
            settlesAt(fixture.row("2024-05-15"))
        }

        function test_slotKindSwitch_data() {
            const kinds = [
                {tag: "holiday", button: "changeHolidayModelButton", kind: DateInfoDefs.DIT_Holiday,
                 title: "Holiday", columns: 1},
                {tag: "day of week", button: "changeDaysOfWeekModelButton", kind: DateInfoDefs.DIT_DayOfWeek,
                 title: "Day of Week", columns: 7},
                {tag: "default", button: "changeDefaultModelButton", kind: DateInfoDefs.DIT_Default,
                 title: "Default", columns: 1}
            ]
            const rows = []
            // The holiday slot is a Sunday and the default slot a Saturday:
            // in a week that begins on Monday neither is a first day.
            for (const first of [7, 1]) {
                for (const kind of kinds)
                    rows.push(Object.assign({}, kind, {tag: kind.tag + ", first " + first, first: first}))
            }
            return rows
        }

        function test_slotKindSwitch(data) {
            if (data.first !== 7) {
                setFirstDayOfWeek(data.first)
                settlesAt(fixture.row(fixture.weekStart("2024-05-15", data.first)))
            }
            const button = find(data.button)
            const toToday = find("toTodayButton")
            verify(toToday.enabled)
            mouseClick(button)
            compare(kxcmodel.dateType, data.kind)
            verify(button.checked)
            verify(button.activeFocus)
            verify(!find("changeDatesModelButton").checked)
            verify(!toToday.enabled)
            tryCompare(find("headerText"), "text", data.title)
            // The container's focus arrives 100 ms later and moves the list
            // to its first slot.
            settlesAt(0)
            fuzzyCompare(list().currentItem.width, list().width / data.columns, 0.01)

            mouseClick(find("changeDatesModelButton"))
            compare(kxcmodel.dateType, DateInfoDefs.DIT_Date)
            tryCompare(find("headerText"), "text", "May 2024")
            verify(toToday.enabled)
            settlesAt(fixture.row(fixture.weekStart("2024-05-15", data.first)))
        }

        // The columns the list shows: the live columns whose place lies in
        // the visible part of the list, as row numbers in place order. Each
        // must be the list's own column of its row, showing that row's slot.
        function shownRows() {
            const view = list()
            const rows = []
            const children = view.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                const column = children[i]
                if (column.objectName !== "weekCalendarColumn" || !column.visible || !column.live || column.pooled
                        || column.x + column.width <= view.contentX + 0.5 || column.x >= view.contentX + view.width - 1.5)
                    continue
                compare(view.itemAtIndex(column.indexProp), column, "a column of no row at " + column.x)
                compare(fixture.isoDate(column.dateProp), fixture.isoDate(kxcmodel.getDate(column.indexProp)))
                compare(column.dateType, kxcmodel.dateType)
                rows.push(column.indexProp)
            }
            return rows.sort((a, b) => a - b)
        }

        // A switch of slot kinds resets the model to no rows, then to the
        // new kind's. When the list is still making a column of its cache in
        // the background then, Qt 6.4 warns that the column's row is out of
        // range (the delegate model has no rows left) and makes the column
        // to its end; the list, which no longer asked for it, drops it. The
        // list then shows the new kind's column alone, and after the way back
        // the week of dates, each column its own row's.
        function test_slotSwitchWhileAColumnIsBeingMade() {
            releaseView()
            fixture.holdIncubation()
            testCase.view = createTemporaryObject(viewComponent, root)
            verify(testCase.view !== null)
            const week = fixture.row(fixture.weekStart("2024-05-15", 7))
            settlesAt(week)
            tryVerify(() => fixture.incubating() > 0, 3000, "a column of the cache is being made")
            const warnings = fixture.cancelsAfterReset()
            kxcmodel.changeMainViewModelToHoliday()
            compare(fixture.cancelsAfterReset(), warnings + 1, "Qt's warning of the cancelled column")
            fixture.releaseIncubation()
            settlesAt(0)
            rests()
            compare(shownRows(), [0])
            fuzzyCompare(list().itemAtIndex(0).width, list().width, 0.01)

            kxcmodel.changeMainViewModelToDates()
            settlesAt(week)
            rests()
            compare(shownRows(), [0, 1, 2, 3, 4, 5, 6].map(i => week + i))
        }

        // The entry blocks a column shows: the made blocks of its loader.
        function blockCount(column) {
            const blocks = find("entryBlocks", column)
            if (!blocks || blocks.status !== Loader.Ready || !blocks.visible)
                return -1
            return blocks.item.count
        }

        // A switch of slot kinds drops the columns of the list. A column whose
        // entry blocks were still being made in the background lost its
        // context under the running load, and the next slice of background
        // making failed on the waiting blocks (Qt's "Cannot create delegate",
        // "Object or context destroyed during incubation"). Here that slice
        // comes before the dropped columns are deleted, as a slice whose timer
        // is already due does in the program. The columns shown afterwards
        // are their rows', and the blocks come back.
        function test_slotSwitchWhileEntryBlocksAreBeingMade() {
            releaseView()
            fixture.holdIncubation()
            testCase.view = createTemporaryObject(viewComponent, root)
            verify(testCase.view !== null)
            const week = fixture.row(fixture.weekStart("2024-05-15", 7))
            settlesAt(week)
            const thursday = fixture.row("2024-05-16")
            tryVerify(() => find("entryBlocks", list().itemAtIndex(thursday)).status === Loader.Loading)
            // Each load waits as one object until its Repeater is made; the
            // Repeater then adds one waiting object per block.
            let waiting = fixture.incubating()
            while (fixture.incubating() > 0 && fixture.incubating() <= waiting) {
                waiting = fixture.incubating()
                fixture.incubateSteps(1)
            }
            verify(fixture.incubating() > waiting, "entry blocks wait to be made")
            kxcmodel.changeMainViewModelToHoliday()
            fixture.releaseIncubation()
            settlesAt(0)
            rests()
            compare(shownRows(), [0])

            kxcmodel.changeMainViewModelToDates()
            settlesAt(week)
            rests()
            compare(shownRows(), [0, 1, 2, 3, 4, 5, 6].map(i => week + i))
            tryVerify(() => blockCount(list().itemAtIndex(thursday)) === 2, 5000, "Thursday's two blocks")
        }

        // Step buttons and the menu's step commands: a week step ends on the
        // first day of a week, a day step moves one column; the buttons are
        // disabled at the ends and the menu's commands follow them.
        function test_steps() {
            const next = find("moveButtonRight")
            const previous = find("moveButtonLeft")
            const start = fixture.row("2024-05-12")
            mouseClick(next)
            settlesAt(start + 7)
            kxcmgr.moveMainViewToNext()
            settlesAt(start + 14)
            kxcmgr.moveMainViewToPrevious()
            settlesAt(start + 7)
            mouseClick(previous)
            settlesAt(start)

            kxcmgr.viewType = ViewDefs.View_Day
            settlesAt(fixture.row("2024-05-15"))
            mouseClick(next)
            settlesAt(fixture.row("2024-05-16"))
            mouseClick(previous)
            mouseClick(previous)
            settlesAt(fixture.row("2024-05-14"))
        }

        function test_stepRightAfterAViewSwitch_data() {
            return [
                {tag: "day view, next button", from: ViewDefs.View_Week, to: ViewDefs.View_Day,
                 step: () => mouseClick(find("moveButtonRight")), expected: "2024-05-16"},
                {tag: "week view, previous command", from: ViewDefs.View_Day, to: ViewDefs.View_Week,
                 step: () => kxcmgr.moveMainViewToPrevious(), expected: "2024-05-05"},
            ]
        }

        // A view switch brings the list to the focused date a moment later;
        // a step taken before that (quick hands, or input queued on a busy
        // machine) is not taken back by it.
        function test_stepRightAfterAViewSwitch(data) {
            if (kxcmgr.viewType !== data.from) {
                kxcmgr.viewType = data.from
                tryCompare(findChild(testCase.view, "delayTimer"), "running", false)
                rests()
            }
            kxcmgr.viewType = data.to
            data.step()
            tryCompare(findChild(testCase.view, "delayTimer"), "running", false)
            rests()
            settlesAt(fixture.row(data.expected))
        }

        function test_edgesAndEnabledStates() {
            const next = find("moveButtonRight")
            const previous = find("moveButtonLeft")
            const last = kxcmodel.rowCount() - 1
            verify(next.enabled && previous.enabled)
            verify(fixture.actionEnabled(MenuDefs.Act_MoveMainViewToNext))
            verify(fixture.actionEnabled(MenuDefs.Act_MoveMainViewToPrevious))

            kxcmgr.jumpToStartOfMainView()
            settlesAt(0)
            verify(!previous.enabled)
            verify(!fixture.actionEnabled(MenuDefs.Act_MoveMainViewToPrevious))
            mouseClick(previous)
            compare(list().currentIndex, 0)

            // In the Week view the next button stops a week before the end,
            // and the list comes back so that the last column ends at the
            // right edge.
            // A loaded machine may leave the list still for a moment before
            // it has laid out the new rows: wait for the place itself.
            kxcmgr.jumpToEndOfMainView()
            tryVerify(() => !list().moving && lastColumnAtTheRightEdge() && leftRow() === last - 6, 5000,
                      "the last column at the right edge, row " + leftRow() + " at the left")
            rests()
            verify(lastColumnAtTheRightEdge())
            compare(leftRow(), last - 6)
            verify(!next.enabled)
            verify(!fixture.actionEnabled(MenuDefs.Act_MoveMainViewToNext))

            kxcmgr.viewType = ViewDefs.View_Day
            kxcmgr.jumpToEndOfMainView()
            settlesAt(last)
            verify(!next.enabled)
            kxcmgr.jumpToStartOfMainView()
            settlesAt(0)
            verify(next.enabled)
            verify(fixture.actionEnabled(MenuDefs.Act_MoveMainViewToNext))
        }

        function test_todayAndSelectedDate() {
            kxcmgr.onMoveToDate(fixture.date("2024-08-07"))
            settlesAt(fixture.row("2024-08-04"))
            mouseClick(find("toTodayButton"))
            settlesAt(fixture.row("2024-05-12"))
            compare(fixture.focusedDate(), "2024-05-15")

            // The jump button brings back the focused date after a step
            // has taken the list away from it.
            mouseClick(find("moveButtonRight"))
            settlesAt(fixture.row("2024-05-19"))
            mouseClick(find("moveToSelectedButton"))
            settlesAt(fixture.row("2024-05-12"))
            compare(fixture.selectedDates(), ["2024-05-15"])
        }

        // A date the shown container lacks: no column is current, the list
        // stays where it is, and the controller records no date.
        function test_dateOutsideTheContainer() {
            // The new view may still be finding its first place.
            settlesAt(fixture.row("2024-05-12"))
            rests()
            const before = list().contentX
            const dates = signalSpy.createObject(testCase, {target: kxcmgr, signalName: "currentDateChanged"})
            testCase.view.moveToDate(fixture.date("2030-01-01"))
            tryCompare(list(), "currentIndex", -1)
            wait(50)
            // A loaded machine may align the list to a whole pixel late;
            // less than a pixel is no move.
            fuzzyCompare(list().contentX, before, 1)
            compare(dates.count, 1)
            verify(isNaN(dates.signalArguments[0][0].getTime()))
        }

        function test_verticalCentre_data() {
            return [
                {tag: "23:00 clamped", hour: 23, minute: 0, contentY: 1520 - 600},
                {tag: "0:30 clamped", hour: 0, minute: 30, contentY: 0},
                {tag: "10:00", hour: 10, minute: 0, contentY: 600 - 150},
                {tag: "14:45", hour: 14, minute: 45, contentY: 885 - 150}
            ]
        }

        function test_verticalCentre(data) {
            const flickable = find("flickable")
            compare(flickable.height, 600)
            fixture.setNow(fixture.date("2024-05-15"), data.hour, data.minute)
            kxcmgr.moveToVerticalCenter(fixture.currentTime())
            tryCompare(flickable, "contentY", data.contentY)
        }

        // The pinned strips of the axis and the columns stay at the top of
        // the visible area whatever the scroll position.
        function test_pinnedStrips() {
            const flickable = find("flickable")
            fixture.setNow(fixture.date("2024-05-15"), 20, 0)
            kxcmgr.moveToVerticalCenter(fixture.currentTime())
            tryVerify(() => flickable.contentY > 800)
            tryVerify(() => !flickable.moving)
            const column = list().currentItem
            compare(find("headerSubTextArea").y, flickable.contentY)
            compare(find("headerArea", column).y, flickable.contentY)
            compare(find("defaultTimeInfoArea", column).y, flickable.contentY + 24)
            compare(find("headerDefaultArea").y, flickable.contentY + 24)
        }

        function test_titleFollowsTheWeek() {
            const title = find("headerText")
            tryCompare(title, "text", "May 2024")
            tryCompare(title, "transX", 0)
            // A step within the month leaves the title alone: no slide.
            mouseClick(find("moveButtonRight"))
            settlesAt(fixture.row("2024-05-19"))
            compare(title.text, "May 2024")
            compare(title.transX, 0)
            // A week across the month's end names both months.
            mouseClick(find("moveButtonRight"))
            tryCompare(title, "text", title.textProp)
            verify(title.text !== "May 2024")
            verify(title.text.indexOf("May") >= 0 && title.text.indexOf("June") >= 0, title.text)

            // The Day view goes back to the focused date.
            kxcmgr.viewType = ViewDefs.View_Day
            tryCompare(title, "text", "May 15, 2024")
        }

        // A change that arrives while the title slides back in is not lost:
        // the title slides again and ends on the latest text.
        function test_titleCatchesChangesDuringTheSlide() {
            const title = find("headerText")
            tryCompare(title, "text", "May 2024")
            tryCompare(title, "transX", 0)
            // The next change comes the moment the title takes "Holiday", as
            // it begins to slide back in: a test that looked later could find
            // the slide over on a busy machine.
            let slidingWhenChanged = false
            const changeAgain = () => {
                if (title.text !== "Holiday")
                    return
                title.textChanged.disconnect(changeAgain)
                slidingWhenChanged = title.transX < 0
                find("changeDefaultModelButton").clicked()
            }
            title.textChanged.connect(changeAgain)
            mouseClick(find("changeHolidayModelButton"))
            tryCompare(title, "text", "Default")
            verify(slidingWhenChanged, "changed while sliding back in")
            tryCompare(title, "transX", 0)
            compare(title.text, title.textProp)
        }

        // The rounded frame marks today's title in the Day view only.
        function test_todayFrameOnTheTitle() {
            const frame = find("headerTextRectangle")
            compare(frame.opacity, 0)
            kxcmgr.viewType = ViewDefs.View_Day
            tryCompare(frame, "opacity", 1)
            mouseClick(find("moveButtonRight"))
            tryCompare(frame, "opacity", 0)
        }

        // Every column of the list takes its share of the list's width.
        function columnWidthsFollowTheList() {
            const view = list()
            const content = view.contentItem
            let checked = 0
            for (let i = 0; i < content.children.length; ++i) {
                const column = content.children[i]
                if (column.objectName !== "weekCalendarColumn" || column.pooled)
                    continue
                ++checked
                if (Math.abs(column.width - view.width / 7) > 0.01)
                    return false
            }
            return checked >= 7
        }

        function test_headerWraps() {
            const header = find("header")
            const tools = find("toolButtons")
            compare(header.height, 33)
            testCase.view.anchors.fill = undefined
            testCase.view.width = 560
            testCase.view.height = 643
            tryCompare(header, "height", 60)
            verify(tools.y >= 24, "tool buttons on the second row")
            tryVerify(columnWidthsFollowTheList)
            // The slot-kind row stays clear of the title.
            const area = find("changeModelButtonsArea")
            verify(area.x >= find("headerText").width + 6 - 0.5)
            testCase.view.width = 1000
            tryCompare(header, "height", 33)
            compare(tools.y, 0)
            tryVerify(columnWidthsFollowTheList)
        }

        function test_contentWidthStaysAsTheListMoves_data() {
            const rows = []
            for (const width of [1000, 997, 1001.5, 563])
                for (const day of [false, true])
                    rows.push({tag: width + (day ? ", day" : ", week"), width: width, day: day})
            return rows
        }

        // Qt's list adds the estimated length of the rows it has not made to
        // the columns it has: with columns a fraction of a pixel wide, the
        // sum came out a hair different after nearly every move, each such
        // change snapped the list back to its current column at once, and the
        // snap and the current column could then set each other without end
        // inside one frame. Whole-pixel columns, seven of them filling the
        // list beside the time axis, keep the width the same whatever moves
        // the list.
        function test_contentWidthStaysAsTheListMoves(data) {
            const view = list()
            const flick = find("flickable")
            const axis = find("timeLabels")
            testCase.view.anchors.fill = undefined
            testCase.view.width = data.width
            testCase.view.height = 643
            if (data.day) {
                kxcmgr.viewType = ViewDefs.View_Day
                tryVerify(() => view.currentItem && view.currentItem.width === view.width)
            }
            rests()
            const column = view.currentItem.width
            compare(column, Math.floor(column), "whole-pixel columns")
            compare(view.width, 7 * Math.floor(view.width / 7), "seven whole columns to the list")
            verify(axis.width >= 80 && axis.width < 87, "axis " + axis.width)
            compare(axis.width + view.width, Math.floor(flick.width) + 1, "the list reaches the area's edge")
            compare(view.contentWidth, kxcmodel.dataCount * column)

            const widths = []
            const note = () => widths.push(view.contentWidth)
            view.contentWidthChanged.connect(note)
            const start = view.currentIndex
            for (const row of [start + 40, start - 150, start + 3])
                view.positionViewAtIndex(row, ListView.Beginning)
            view.contentX = view.contentX + column * 2.37
            rests()
            view.currentIndex = view.currentIndex + 9
            rests()
            for (const velocity of [-2500, 1800, -700]) {
                view.flick(velocity, 0)
                wait(120)
            }
            rests()
            view.contentWidthChanged.disconnect(note)
            compare(widths, [], "the content width changed with the moves")
            compare(view.contentWidth, kxcmodel.dataCount * column)
            compare(view.contentX - view.originX, view.currentIndex * column, "the list rests on a column")
        }

        function test_currentTimeMark_data() {
            return [
                {tag: "23:59", hour: 23, minute: 59, y: 1503, text: "23:59"},
                {tag: "9:05", hour: 9, minute: 5, y: 64 + 545, text: "9:05"},
                {tag: "0:00", hour: 0, minute: 0, y: 64, text: "0:00"}
            ]
        }

        function test_currentTimeMark(data) {
            fixture.setNow(fixture.date("2024-05-15"), data.hour, data.minute)
            const mark = find("currentTimeHorizontalLine")
            tryCompare(mark, "y", data.y)
            compare(find("currentTimeHorizontalLineLabel").text, data.text)
            compare(find("currentTimeLine", list().currentItem).y, data.y)
        }

        function test_timeAxisLabels() {
            const axis = find("timeLabels")
            compare(axis.height, 1520)
            const labels = []
            for (let i = 0; i < axis.children.length; ++i) {
                const child = axis.children[i]
                if (child.children.length === 1 && child.children[0].text !== undefined
                        && /^\d+:00$/.test(child.children[0].text))
                    labels.push(child)
            }
            compare(labels.length, 25)
            compare(labels[24].children[0].text, "24:00")
            compare(labels[24].y, 1520 - 16)
        }

        function test_horizontalFlickSetting() {
            const view = list()
            verify(view.interactive)
            wincfg.mainViewHorizontalFlickEnabled = false
            verify(!view.interactive)
            // The buttons move the list either way.
            mouseClick(find("moveButtonRight"))
            settlesAt(fixture.row("2024-05-19"))
            wincfg.mainViewHorizontalFlickEnabled = true
            verify(view.interactive)
        }

        function test_noWindowSettingsYet() {
            releaseView()
            fixture.dropWindowConfig()
            makeView()
            verify(!list().interactive)
            fixture.restoreWindowConfig()
            verify(list().interactive)
        }

        // A drag held past the last column and let go is a drag that ends:
        // the list comes back to the last column and comes to rest. The
        // guard cut such a drag short, and the list stayed dragging after
        // the release, with flicking off, until the next press.
        function test_dragPastTheEnd() {
            const view = list()
            kxcmgr.jumpToEndOfMainView()
            rests()
            tryVerify(() => view.interactive && !view.contentXChanging, 3000)
            const y = 300
            let x = view.width - 50
            mousePress(view, x, y)
            for (let i = 0; i < 15; ++i) {
                x -= 20
                mouseMove(view, x, y, 10)
            }
            mouseRelease(view, x, y)
            tryVerify(() => !view.dragging, 3000, "the drag ends")
            tryVerify(() => view.interactive && !view.contentXChanging, 3000)
            rests()
            verify(lastColumnAtTheRightEdge())
        }

        function test_pressOnAColumnOutsideTheWeekStart_data() {
            return [
                {tag: "click", columns: 0},
                {tag: "drag to later columns", columns: -1.5},
                {tag: "drag to earlier columns", columns: 1.5},
            ]
        }

        // A press on a column focuses its date, which brings the week that
        // holds it back to its start. The list stays where it is while the
        // press holds it: Qt's list drags from where the press found it, and
        // a list moved under the press jumped back with the drag, and the
        // snap at the drag's end and the list's current column then set each
        // other between two columns without end. A click re-aligns the week
        // once let go; a drag overtakes the re-alignment. Either way the list
        // comes to rest with its current column at the left edge.
        function test_pressOnAColumnOutsideTheWeekStart(data) {
            const view = list()
            const start = fixture.row("2024-05-12")
            // A column other than the first day of the week at the left edge,
            // as a flick leaves it.
            view.currentIndex = start + 2
            settlesAt(start + 2)
            rests()
            const width = view.width / 7
            const y = find("flickable").contentY + 300
            const x = 3.5 * width
            const before = view.contentX
            mousePress(view, x, y)
            // The focus's move of the list runs once the press is handled.
            tryVerify(() => fixture.focusedDate() === "2024-05-17")
            wait(50)
            fuzzyCompare(view.contentX, before, 1, "the list stays under the held press")
            let at = x
            const steps = 10
            for (let i = 1; i <= steps && data.columns !== 0; ++i) {
                at = x + data.columns * width * i / steps
                mouseMove(view, at, y, 10)
            }
            mouseRelease(view, at, y)
            rests()
            compare(view.currentIndex, leftRow(), "the current column is the one at the left edge")
            fuzzyCompare(view.contentX, view.itemAtIndex(leftRow()).x, 0.5)
            if (data.columns === 0)
                compare(leftRow(), start)
            else
                verify(data.columns < 0 ? leftRow() > start + 2 : leftRow() < start + 2, "row " + leftRow())
        }

        // Flicking past the last column brings it back to the right edge in
        // 200 ms; flicking stays off until the delay is over.
        function test_overScrollGuard() {
            const view = list()
            kxcmgr.jumpToEndOfMainView()
            rests()
            tryVerify(() => view.interactive && !view.contentXChanging, 3000)
            verify(lastColumnAtTheRightEdge())
            const max = view.contentX
            view.contentX = max + 150
            verify(view.contentXChanging)
            verify(!view.interactive)
            tryVerify(() => Math.abs(view.contentX - max) < 0.5, 1000)
            verify(!view.interactive)
            // A jump past the end while flicking is still held off (a
            // deferred jump of the navigation buttons) comes back as well.
            view.contentX = max + 150
            tryVerify(() => Math.abs(view.contentX - max) < 0.5, 1000)
            verify(!view.interactive)
            tryVerify(() => view.interactive && !view.contentXChanging, 3000)
            rests()
            verify(lastColumnAtTheRightEdge())
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
