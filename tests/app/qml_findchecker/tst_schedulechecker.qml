import QtQuick
import QtTest
import Main

// The check page over a real controller on schedule files written with
// sqlite3: the rows of each answer, as the look-up returns it, the slides,
// the inputs and Dismiss.
Item {
    id: root

    width: 480
    height: 420

    TestCase {
        id: testCase

        name: "ScheduleChecker"
        when: windowShown

        property var page: null

        readonly property string programs: JSON.stringify({ executableInfo: [
            { type: 127, name: "A<1>", path: "/opt/a", arguments: "-x & y", workingDirectory: "",
              description: "", innerFunction: false, multiple: true }] })
        // Wednesday 2024-05-15 has a timed entry, an all-day entry and a
        // trigger at noon; Thursday an all-day entry; Mondays an all-day
        // and a timed entry; the holiday slot an all-day entry; Monday
        // 2024-05-20 is a holiday in the file, not in the system's calendar.
        readonly property var rows: [
            { id: 1, date: "2024-05-15", name: "morning", start: 540, end: 600, type: 1, url: "/data/morning" },
            { id: 2, date: "2024-05-15", start: -1, end: -1, type: 1, url: "/data/all" },
            { id: 3, date: "2024-05-15", name: "noon", start: 720, end: 720, type: 2, extra: testCase.programs },
            { id: 4, date: "2024-05-16", start: -1, end: -1, type: 1, url: "/data/next" },
            { id: 5, date: "2006-07-10", dateType: 8, start: -1, end: -1, type: 1, url: "/data/monday" },
            { id: 6, date: "2006-07-10", dateType: 16, start: -1, end: -1, type: 1, url: "/data/holiday" },
            { id: 7, date: "2006-07-10", dateType: 8, name: "<i>x</i> & y", start: 600, end: 660, type: 1,
              url: "/data/<m>" }
        ]
        readonly property var keyOfTitle: ({ "View Type": "viewType", "Schedule Type": "scheduleType",
                                             "Date": "date", "Day of Week": "dayOfWeek", "Time": "timeRangeText",
                                             "Name": "name", "Folder": "url" })

        Component {
            id: pageComponent

            Item {
                property alias page: page

                width: root.width
                height: root.height

                KxScheduleChecker {
                    id: page
                }
            }
        }

        function init() {
            verify(fixture.start(testCase.rows, ["2024-05-20"]))
            window.closeCount = 0
            const holder = pageComponent.createObject(root)
            verify(holder)
            testCase.page = holder.page
            waitForRendering(holder)
            const selector = child("dateSelector")
            tryVerify(() => !isNaN(selector.selectedDate.getTime()) && selector.selectedDate.getDate() === 15)
        }

        function cleanup() {
            if (testCase.page)
                testCase.page.parent.destroy()
            testCase.page = null
            wait(0)
            // Textures of destroyed items go with the next frame.
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        function child(name) {
            const found = findChild(testCase.page, name)
            verify(found, name)
            return found
        }

        function chooseDay(day) {
            const box = child("dayItemComboBox")
            const model = child("dateSelector").dayModel
            for (let i = 0; i < model.length; ++i) {
                if (model[i].value === day)
                    box.currentIndex = i
            }
            tryVerify(() => child("dateSelector").selectedDate.getDate() === day)
        }

        // Rows as "title=value"; "!" marks the error row, "#" a heading,
        // "~" a value with a tool tip.
        function shownRows() {
            const rows = []
            for (const row of testCase.page.timeInfoModel) {
                const mark = row.isError ? "!" : row.isLabel ? "#" : row.toolTip !== "" ? "~" : ""
                rows.push(mark + row.name + "=" + row.value)
            }
            return rows
        }

        function check() {
            const before = testCase.page.timeInfoModel
            mouseClick(child("checkButton"))
            tryVerify(() => testCase.page.timeInfoModel !== before, 3000)
        }

        // The tests run under the "C" locale, which names no region: the
        // page says why no holiday governs a date, above the inputs.
        function test_regionNote() {
            const note = child("regionNoteLabel")
            verify(note.visible)
            compare(note.text, "Holidays follow the region of the system locale (LANG / LC_ALL). The current system "
                    + "locale has no region, so no holidays apply to schedules.")
            verify(note.y + note.height <= child("specifyArea").y)
            verify(note.y >= child("noteLabel").y + child("noteLabel").height)
        }

        function test_initialState() {
            compare(child("timeSelector").timeMinutes, 12 * 60)
            verify(child("useHolidayInScheduleCheckBox").checked)
            compare(child("dateTimeLabel").text, "")
            compare(testCase.page.timeInfoModel, null)
            compare(child("dateSelector").selectedDate.getMonth(), 4)
        }

        function test_rows_data() {
            const wednesday = "Date=Wednesday, May 15, 2024"
            const allDay = ["View Type=Date", "Schedule Type=All Day Schedule", wednesday, "Folder=/data/all"]
            return [
                { tag: "timed entry", day: 15, minutes: 570, holidays: true, label: "9:30",
                  rows: ["View Type=Date", "Schedule Type=Timed Schedule", wednesday, "Time=9:00 - 10:00",
                         "Name=morning", "Folder=/data/morning"] },
                { tag: "all-day entry at the timed entry's end", day: 15, minutes: 600, holidays: true,
                  label: "10:00", rows: allDay },
                { tag: "trigger at its minute", day: 15, minutes: 720, holidays: true, label: "12:00",
                  rows: allDay.concat(["#Trigger=", "View Type=Date", "Schedule Type=Trigger", wednesday,
                                       "Time=12:00", "Name=noon", "Property"]) },
                { tag: "a minute after the trigger", day: 15, minutes: 721, holidays: true, label: "12:01",
                  rows: allDay },
                { tag: "24:00 is the next day's 0:00", day: 15, minutes: 1440, holidays: true,
                  label: "Thursday, May 16, 2024",
                  rows: ["View Type=Date", "Schedule Type=All Day Schedule", "Date=Thursday, May 16, 2024",
                         "Folder=/data/next"] },
                { tag: "holiday of the schedule file", day: 20, minutes: 630, holidays: true, label: "10:30",
                  rows: ["View Type=Holiday", "Schedule Type=All Day Schedule", "Folder=/data/holiday"] },
                { tag: "system holidays: day of the week; names escaped", day: 20, minutes: 630,
                  holidays: false, label: "10:30",
                  rows: ["View Type=Day of Week", "Schedule Type=Timed Schedule", "Day of Week=Monday",
                         "Time=10:00 - 11:00", "Name=&lt;i&gt;x&lt;/i&gt; &amp; y", "Folder=/data/&lt;m&gt;"] },
                { tag: "nothing for the date", day: 17, minutes: 600, holidays: true, label: "10:00",
                  rows: ["View Type=Unknown", "~Schedule Type=Not Scheduled"] }
            ]
        }

        function test_rows(data) {
            chooseDay(data.day)
            child("timeSelector").timeMinutes = data.minutes
            if (child("useHolidayInScheduleCheckBox").checked !== data.holidays)
                mouseClick(child("useHolidayInScheduleCheckBox"), 8, 8)
            compare(child("useHolidayInScheduleCheckBox").checked, data.holidays)
            check()

            const shown = shownRows()
            const property = shown.findIndex((row) => row.startsWith("Property="))
            if (data.rows.indexOf("Property") >= 0) {
                // Programs: every field, the user's text escaped, one line each.
                verify(property >= 0)
                verify(shown[property].indexOf(" | 《Name》 A&lt;1&gt; | 《Path》 /opt/a | 《Arguments》 -x &amp; y"
                                               + " | 《Working Directory》  | 《Description》 <br>\n") > 0,
                       shown[property])
                shown[property] = "Property"
            }
            compare(shown, data.rows)
            verify(child("dateTimeLabel").text.indexOf(data.label) >= 0, child("dateTimeLabel").text)

            // The same as the look-up gives for that date and time.
            const map = kxcmgr.getScheduleInfo(testCase.page.getDateTime(), data.holidays)
            compare(child("dateTimeLabel").text, map.dateTimeString)
            let section = map.url
            for (const row of testCase.page.timeInfoModel) {
                if (row.isLabel) {
                    section = map.trigger
                    continue
                }
                if (row.name === "Property")
                    continue
                compare(row.value, section[testCase.keyOfTitle[row.name]], row.name)
            }

            // Rich text shows the escaped name as it was typed; the tool tip
            // marks the value italic.
            const value = child("value1")
            compare(value.textFormat, Text.RichText)
            compare(value.font.italic, data.rows[1].startsWith("~"))
        }

        function test_errorRow() {
            fixture.removeFile()
            check()
            compare(shownRows(), ["!An error occurred=The specified data path does not exist. ("
                                  + fixture.schedulePath + ")"])
            const background = findChild(child("title0"), "titleBackground")
            verify(Qt.colorEqual(background.color, Qt.rgba(1, 165 / 255, 0, 0.5)), String(background.color))
        }

        function test_titleBackgroundsAsWideAsTheWidest() {
            check()
            const widths = []
            for (let i = 0; i < testCase.page.timeInfoModel.length; ++i) {
                const background = findChild(child("title" + i), "titleBackground")
                widths.push(Math.round(background.width))
            }
            verify(widths.length >= 3)
            for (const width of widths)
                compare(width, widths[0])
            tryVerify(() => findChild(child("title1"), "titleBackground").width >= child("title1").implicitWidth - 1)
        }

        function test_laterChecksSlideTheOldResultOut() {
            check()
            const first = testCase.page.timeInfoModel
            chooseDay(16)
            // Not a double click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            mouseClick(child("checkButton"))
            // The old result slides out for 200 ms before the new one.
            wait(50)
            compare(testCase.page.timeInfoModel, first)
            tryVerify(() => testCase.page.timeInfoModel !== first)
            verify(shownRows().indexOf("Folder=/data/next") >= 0)
        }

        function test_dismissOnce() {
            const dismiss = child("dismissButton")
            mouseClick(dismiss)
            mouseClick(dismiss)
            compare(window.closeCount, 1)
            verify(!dismiss.enabled)
        }

        function test_backtabFromCheckToTheMinutes() {
            child("checkButton").forceActiveFocus()
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(child("timeSelector").minuteInputItem.activeFocus)
        }
    }
}
