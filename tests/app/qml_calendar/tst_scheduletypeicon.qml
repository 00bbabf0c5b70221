import QtQuick
import QtTest
import Main
import WoptCommon

// The schedule-type icon over the slots of a real controller: which picture
// shows, in which colour and with which tool tip, for every schedule type,
// weekday and first day of the week, in the light and the dark theme.
Item {
    id: root

    width: 300
    height: 200

    Component {
        id: iconComponent

        KxScheduleTypeIcon {
            y: 100
        }
    }

    SignalSpy {
        id: firstDaySpy

        target: kxcmgr
        signalName: "firstDayOfWeekChanged"
    }

    TestCase {
        id: testCase

        name: "ScheduleTypeIcon"
        when: windowShown

        readonly property var dayNames: ["", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                         "Saturday", "Sunday"]
        property var changedSlot: null
        property int savedType: 0
        property var icon: null
        // Forced visible, as the month grid shows its icons.
        property var forced: null
        property var unforced: null

        function initTestCase() {
            testCase.icon = iconComponent.createObject(root, { x: 20 })
            testCase.forced = iconComponent.createObject(root, { x: 60, visible: true })
            testCase.unforced = iconComponent.createObject(root, { x: 100 })
        }

        function useTheme(dark) {
            if (dark)
                applicationPalette.setColors({ text: "#e8e8e8", window: "#2d2d2d", base: "#1e1e1e",
                                               button: "#3a3a3a", buttonText: "#f0f0f0" })
            else
                applicationPalette.restore()
            tryCompare(testCase.icon.palette, "isDarkTheme", dark)
        }

        function useFirstDayOfWeek(day) {
            if (kxcmgr.firstDayOfWeek === day && config.firstDayOfWeek === day)
                return
            firstDaySpy.clear()
            fixture.setFirstDayOfWeek(day)
            firstDaySpy.wait(5000)
        }

        // The date slot of the first date on or after today (Wednesday
        // 2024-05-15) that falls on `weekday`.
        function dateSlotOn(weekday) {
            const date = new Date(2024, 4, 15 + (weekday - 3 + 7) % 7)
            return kxcmgr.getDateInfo(date, DateInfoDefs.DIT_Date)
        }

        // Gives a real slot another schedule type for the length of a test.
        function showOn(slot, scheduleType) {
            testCase.changedSlot = slot
            testCase.savedType = slot.scheduleType
            slot.scheduleType = scheduleType
            testCase.icon.dateInfo = slot
        }

        // The picture the icon shows, or null when it shows none.
        function shownPicture(item) {
            const picture = findChild(item, "picture")
            verify(picture)
            return picture.visible ? picture : null
        }

        function init() {
            testCase.useTheme(false)
        }

        function cleanup() {
            if (testCase.changedSlot)
                testCase.changedSlot.scheduleType = testCase.savedType
            testCase.changedSlot = null
            testCase.icon.dateInfo = null
            testCase.icon.normalOpacity = true
            applicationPalette.restore()
        }

        // The pictures leave the window before it closes (see
        // tests/CMakeLists.txt).
        function cleanupTestCase() {
            testCase.useFirstDayOfWeek(7)
            for (const item of [testCase.icon, testCase.forced, testCase.unforced])
                item.destroy()
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        function test_dayOfWeekPicture_data() {
            const rows = []
            for (let firstDay = 1; firstDay <= 7; ++firstDay) {
                for (let weekday = 1; weekday <= 7; ++weekday) {
                    rows.push({ tag: testCase.dayNames[weekday] + " in a week from " + testCase.dayNames[firstDay],
                                firstDay: firstDay, weekday: weekday,
                                position: (weekday - firstDay + 7) % 7 + 1 })
                }
            }
            return rows
        }

        // The picture marks the day's place in the user's week; the text
        // names the day, whatever day the week begins on.
        function test_dayOfWeekPicture(data) {
            testCase.useFirstDayOfWeek(data.firstDay)
            testCase.showOn(testCase.dateSlotOn(data.weekday), ScheduleDefs.SCT_DayOfWeek)
            compare(testCase.icon.dayOfWeek, data.weekday)
            const picture = testCase.shownPicture(testCase.icon)
            compare(picture.iconUrl, "qrc:/images/dayofweek_" + data.position + ".svg")
            tryCompare(picture, "status", Image.Ready)
            compare(picture.toolTipText, testCase.dayNames[data.weekday] + "'s schedule will be applied.")
            verify(Qt.colorEqual(picture.iconColor, "seagreen"))
            testCase.useTheme(true)
            verify(Qt.colorEqual(picture.iconColor, "mediumaquamarine"))
            tryCompare(picture, "status", Image.Ready)
        }

        // A new first day of the week moves the mark once the controller
        // has taken it over, with the slot unchanged.
        function test_pictureFollowsTheFirstDayOfWeek() {
            testCase.useFirstDayOfWeek(7)
            testCase.showOn(testCase.dateSlotOn(7), ScheduleDefs.SCT_DayOfWeek)
            const picture = testCase.shownPicture(testCase.icon)
            compare(picture.iconUrl, "qrc:/images/dayofweek_1.svg")
            testCase.useFirstDayOfWeek(1)
            compare(picture.iconUrl, "qrc:/images/dayofweek_7.svg")
            compare(picture.toolTipText, "Sunday's schedule will be applied.")
        }

        function test_scheduleTypes_data() {
            const dateSlot = { kind: DateInfoDefs.DIT_Date, date: new Date(2024, 4, 15) }
            const mondaySlot = { kind: DateInfoDefs.DIT_DayOfWeek, date: new Date(2006, 6, 10) }
            const holidaySlot = { kind: DateInfoDefs.DIT_Holiday, date: new Date(2006, 6, 2) }
            const defaultSlot = { kind: DateInfoDefs.DIT_Default, date: new Date(2006, 6, 1) }
            const rows = []
            for (const dark of [false, true]) {
                const theme = dark ? ", dark" : ", light"
                rows.push(
                    { tag: "blank date" + theme, slot: dateSlot, type: ScheduleDefs.SCT_Blank, dark: dark,
                      url: "qrc:/images/blank_schedule.svg",
                      color: dark ? "#e8e8e8" : "", toolTip: "No schedule assigned for this date." },
                    { tag: "blank day of week" + theme, slot: mondaySlot, type: ScheduleDefs.SCT_Blank, dark: dark,
                      url: "qrc:/images/blank_schedule.svg",
                      color: dark ? "#e8e8e8" : "", toolTip: "No schedule assigned for this day." },
                    { tag: "blank holiday slot" + theme, slot: holidaySlot, type: ScheduleDefs.SCT_Blank, dark: dark,
                      url: "qrc:/images/blank_schedule.svg",
                      color: dark ? "#e8e8e8" : "", toolTip: "No schedule assigned for this day." },
                    { tag: "holiday" + theme, slot: dateSlot, type: ScheduleDefs.SCT_Holiday, dark: dark,
                      url: "qrc:/images/holiday_schedule.svg",
                      color: dark ? "tomato" : "red", toolTip: "Holiday's schedule will be applied." },
                    { tag: "default" + theme, slot: defaultSlot, type: ScheduleDefs.SCT_Default, dark: dark,
                      url: "qrc:/images/default_schedule.svg",
                      color: dark ? "lightsteelblue" : "navy", toolTip: "Default schedule will be applied." },
                    { tag: "own entries" + theme, slot: dateSlot, type: ScheduleDefs.SCT_Date, dark: dark,
                      url: "" },
                    { tag: "unknown" + theme, slot: dateSlot, type: ScheduleDefs.SCT_Unknown, dark: dark,
                      url: "" },
                    { tag: "user defined" + theme, slot: dateSlot, type: ScheduleDefs.SCT_UserDefined, dark: dark,
                      url: "" })
            }
            return rows
        }

        function test_scheduleTypes(data) {
            testCase.useTheme(data.dark)
            testCase.showOn(kxcmgr.getDateInfo(data.slot.date, data.slot.kind), data.type)
            verify(testCase.icon.visible)
            const picture = testCase.shownPicture(testCase.icon)
            if (data.url === "") {
                compare(picture, null)
                return
            }
            compare(picture.iconUrl, data.url)
            tryCompare(picture, "status", Image.Ready)
            compare(picture.toolTipText, data.toolTip)
            verify(Qt.colorEqual(picture.iconColor, data.color === "" ? "black" : data.color),
                   String(picture.iconColor))
            compare(picture.opacity, 1)
        }

        function test_exportedColoursFollowTheTheme() {
            const light = [testCase.icon.colorDayOfWeek, testCase.icon.colorHoliday, testCase.icon.colorDefault]
            verify(Qt.colorEqual(light[0], "seagreen") && Qt.colorEqual(light[1], "red")
                   && Qt.colorEqual(light[2], "navy"))
            testCase.useTheme(true)
            verify(Qt.colorEqual(testCase.icon.colorDayOfWeek, "mediumaquamarine"))
            verify(Qt.colorEqual(testCase.icon.colorHoliday, "tomato"))
            verify(Qt.colorEqual(testCase.icon.colorDefault, "lightsteelblue"))
        }

        // The types the controller gave the schedule's slots, and a change
        // of a slot's type, show at once.
        function test_followsTheSlot() {
            testCase.useFirstDayOfWeek(7)
            testCase.icon.dateInfo = testCase.dateSlotOn(1)
            compare(testCase.icon.scheduleType, ScheduleDefs.SCT_DayOfWeek)
            compare(testCase.shownPicture(testCase.icon).iconUrl, "qrc:/images/dayofweek_2.svg")
            testCase.icon.dateInfo = testCase.dateSlotOn(4)
            compare(testCase.icon.scheduleType, ScheduleDefs.SCT_Date)
            compare(testCase.shownPicture(testCase.icon), null)
            testCase.icon.dateInfo = testCase.dateSlotOn(3)
            compare(testCase.icon.scheduleType, ScheduleDefs.SCT_Blank)
            compare(testCase.shownPicture(testCase.icon).iconUrl, "qrc:/images/blank_schedule.svg")

            testCase.showOn(testCase.icon.dateInfo, ScheduleDefs.SCT_Default)
            compare(testCase.shownPicture(testCase.icon).iconUrl, "qrc:/images/default_schedule.svg")
            testCase.icon.normalOpacity = false
            compare(testCase.shownPicture(testCase.icon).opacity, 0.3)
        }

        function test_withoutSlot() {
            verify(!testCase.unforced.visible)
            compare(testCase.unforced.scheduleType, ScheduleDefs.SCT_Unknown)
            verify(testCase.forced.visible)
            compare(testCase.shownPicture(testCase.forced), null)
            compare([testCase.forced.width, testCase.forced.height], [14, 14])
        }

        function test_toolTipOnHover() {
            testCase.showOn(testCase.dateSlotOn(3), ScheduleDefs.SCT_Holiday)
            const picture = testCase.shownPicture(testCase.icon)
            compare(findChild(picture, "toolTip"), null, "made on the first hover only")
            mouseMove(testCase.icon, 7, 7)
            tryVerify(() => findChild(picture, "toolTip") !== null)
            const toolTip = findChild(picture, "toolTip")
            compare(toolTip.text, "Holiday's schedule will be applied.")
            tryVerify(() => toolTip.opened, 3000)
            mouseMove(root, 290, 10)
            tryVerify(() => !toolTip.visible, 3000)
        }
    }
}
