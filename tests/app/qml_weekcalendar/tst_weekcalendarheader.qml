import QtQuick
import QtTest
import Main
import WoptCommon

// The main view's header from a wide view down to the view's own minimum
// width, in English and in Japanese, with each kind of title and with the
// room the main window leaves for its expand buttons: no two of its items
// overlap, every item stays inside the header, no button is squeezed, and
// only the title gives way, by eliding on a wrapped header.
Item {
    id: root

    width: 1100
    height: 400

    Component {
        id: viewComponent

        KxWeekCalendar {
            height: 400
        }
    }

    TestCase {
        id: testCase

        name: "WeekCalendarHeader"
        when: windowShown

        property var view: null

        function init() {
            verify(fixture.renew())
            tryVerify(() => fixture.focusedDate() === "2024-05-15")
        }

        // Pictures are freed while the window can still render a frame; the
        // list's pool is emptied first (see the navigation test).
        function cleanup() {
            if (!testCase.view)
                return
            findChild(testCase.view, "listview").reuseItems = false
            testCase.view.visible = false
            waitForRendering(root)
            testCase.view.destroy()
            testCase.view = null
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        // The rectangle of `item` in the header's coordinates.
        function rectIn(header, item) {
            const p = item.mapToItem(header, 0, 0)
            return { name: item.objectName, x: p.x, y: p.y, width: item.width, height: item.height }
        }

        function overlap(a, b) {
            const across = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)
            const down = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y)
            return across > 0.5 && down > 0.5
        }

        // Everything the header shows side by side: the title, the two
        // schedule-view buttons, the slot-kind switch and the tool buttons.
        readonly property var itemNames: ["headerText", "returnToOriginalButton", "showEffectiveButton",
            "dateTypeFrame", "moveToSelectedButton", "dayButton", "weekButton", "moveButtonLeft",
            "toTodayButton", "moveButtonRight"]

        function checkHeader(width) {
            const view = testCase.view
            const header = findChild(view, "header")
            const layout = findChild(view, "headerButtonsLayout")
            const title = findChild(view, "headerText")
            const tools = findChild(view, "toolButtons")
            const at = " at " + width + " (minimum " + view.minimumWidth + ")"
            tryCompare(header, "height", layout.isLineBreak ? 60 : 33)
            waitForRendering(view)
            const room = header.width - view.headerButtonsLayoutRightMargin
            const rects = testCase.itemNames.map(name => {
                const item = findChild(view, name)
                verify(item && item.visible, name)
                return rectIn(header, item)
            })
            for (let i = 0; i < rects.length; ++i) {
                const r = rects[i]
                verify(r.x >= -0.5 && r.x + r.width <= room + 0.5 && r.y >= -0.5
                       && r.y + r.height <= header.height + 0.5,
                       r.name + " inside the header" + at + ": " + JSON.stringify(r) + ", room " + room)
                for (let j = i + 1; j < rects.length; ++j)
                    verify(!overlap(r, rects[j]), r.name + " clear of " + rects[j].name + at + ": "
                           + JSON.stringify(r) + " " + JSON.stringify(rects[j]))
            }
            // The buttons keep their whole texts.
            for (const name of testCase.itemNames.slice(1)) {
                const item = findChild(view, name)
                if (item.text)
                    verify(item.width >= item.implicitWidth - 0.5, name + " squeezed" + at)
            }
            verify(tools.width >= tools.implicitWidth - 0.5, "tool buttons squeezed" + at)
            verify(tools.y >= 26 === layout.isLineBreak, "tool buttons on the second line when wrapped" + at)
            // Each day column's date ends before its schedule-type icon.
            const list = findChild(view, "listview")
            let columns = 0
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const column = list.contentItem.children[i]
                if (column.objectName !== "weekCalendarColumn" || !column.visible)
                    continue
                const label = findChild(column, "dateLabel")
                const area = findChild(column, "headerArea")
                const icon = findChild(area, "scheduleTypeIcon")
                if (!label.visible)
                    continue
                ++columns
                // A column the list is still laying out may leave no room
                // yet: a date given no width draws nothing.
                if (label.width <= 0)
                    continue
                const end = label.mapToItem(area, label.width, 0).x
                verify(end <= icon.x + 0.5, "date \"" + label.text + "\" ends at " + end + ", under the icon at "
                       + icon.x + " in a column " + area.width + " wide" + at)
            }
            verify(columns > 0 || kxcmgr.viewType === ViewDefs.View_Day, "no day column" + at)
            // Only a wrapped header elides its title, and never to less
            // than a few words.
            if (title.truncated) {
                verify(layout.isLineBreak, "title elided on one line" + at)
                verify(title.width - title.leftPadding >= KxWeekLayout.titleMinimumRoom - 0.5,
                       "title left " + title.width + at)
            }
        }

        function titleRows(language) {
            const titles = [
                { title: "week", kind: DateInfoDefs.DIT_Date, day: false, date: "2024-05-15" },
                // A week across two months names both.
                { title: "week across months", kind: DateInfoDefs.DIT_Date, day: false, date: "2024-05-29" },
                { title: "day", kind: DateInfoDefs.DIT_Date, day: true, date: "2024-05-15" },
                { title: "day of week", kind: DateInfoDefs.DIT_DayOfWeek, day: false, date: "" },
                { title: "holiday", kind: DateInfoDefs.DIT_Holiday, day: false, date: "" }
            ]
            const rows = []
            for (const t of titles) {
                for (const buttons of [false, true]) {
                    rows.push({ tag: t.title + (buttons ? ", expand buttons" : ""), language: language,
                                kind: t.kind, day: t.day, date: t.date, expandButtons: buttons })
                }
            }
            return rows
        }

        function checkDownToTheMinimum(data) {
            verify(fixture.setLanguage(data.language))
            testCase.view = createTemporaryObject(viewComponent, root, { width: root.width })
            verify(testCase.view)
            const view = testCase.view
            if (data.expandButtons) {
                // As the main window sets them while both side panes are
                // hidden.
                view.headerButtonsLayoutRightMargin = 12
                view.headerTextLeftPadding = 10
            }
            // The view's own deferred move to the focused date comes first.
            const title = findChild(view, "headerText")
            const list = findChild(view, "listview")
            tryCompare(list, "currentIndex", fixture.row(fixture.weekStart("2024-05-15", 7)))
            if (data.day)
                kxcmgr.viewType = ViewDefs.View_Day
            if (data.kind === DateInfoDefs.DIT_DayOfWeek)
                kxcmodel.changeMainViewModelToDaysOfWeek()
            else if (data.kind === DateInfoDefs.DIT_Holiday)
                kxcmodel.changeMainViewModelToHoliday()
            else if (!data.day)
                view.moveToDate(fixture.date(data.date))
            const row = data.date === "" ? 0 : fixture.row(data.day ? data.date : fixture.weekStart(data.date, 7))
            tryVerify(() => kxcmodel.dateType === data.kind && list.currentIndex === row && title.text !== ""
                      && title.text === title.textProp && title.transX === 0, 5000, "the title settles")
            if (data.date === "2024-05-29")
                verify(title.text.indexOf(data.language === "ja_JP" ? "6" : "June") >= 0, title.text)

            const widths = [1100, 1000, 900, 800, 700, 650, 600, 550, 500]
                .filter(w => w > view.minimumWidth)
            widths.push(Math.ceil(view.minimumWidth))
            for (const width of widths) {
                view.width = width
                checkHeader(width)
            }
        }

        function test_englishDownToTheMinimum_data() {
            return titleRows("en_US")
        }

        function test_englishDownToTheMinimum(data) {
            checkDownToTheMinimum(data)
        }

        function test_japaneseDownToTheMinimum_data() {
            return titleRows("ja_JP")
        }

        function test_japaneseDownToTheMinimum(data) {
            checkDownToTheMinimum(data)
        }
    }
}
