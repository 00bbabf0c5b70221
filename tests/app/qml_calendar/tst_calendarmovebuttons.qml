import QtQuick
import QtTest
import Main

// The step buttons over the main-view model of a real controller: day and
// week steps for every first day of the week, weekday and direction, the
// jumps to the ends with Shift, and steps that would leave the list.
Item {
    width: 800
    height: 300

    KxCalendarBase {
        id: controlRoot

        anchors.fill: parent

        Row {
            id: header

            x: 10
            y: 10
            height: 24

            KxCalendarMoveButton2 {
                id: previousButton

                height: 24
                type: "left"
                viewType: "week"
                targetView: list
            }
            KxCalendarMoveButton2 {
                id: nextButton

                height: 24
                type: "right"
                viewType: "week"
                targetView: list
            }
            KxCalendarMoveButton2 {
                id: unboundButton

                height: 24
                type: "down"
            }
            KxCalendarMoveButton {
                id: previousText

                height: 24
                type: "left"
                targetView: list
            }
            KxCalendarMoveButton {
                id: nextText

                height: 24
                type: "right"
                targetView: list
            }
        }

        // As the main view lays out its columns: the current one always
        // leftmost, a new current index reached by a slow slide, so that
        // only an explicit positioning puts a row at the left edge at once.
        ListView {
            id: list

            y: 50
            width: 700
            height: 100
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 500
            highlightMoveVelocity: -1
            clip: true
            model: kxcmodel
            delegate: Item {
                width: 100
                height: 100
            }
        }

        // One month per row, each with its own text arrows, as the month
        // grid list has them in its page headers.
        ListView {
            id: months

            y: 160
            width: 300
            height: 100
            orientation: ListView.Horizontal
            model: kxcmonth
            delegate: Item {
                width: 300
                height: 100

                KxCalendarMoveButton {
                    objectName: "previousMonth"
                    height: 24
                    type: "left"
                    targetView: months
                }
                KxCalendarMoveButton {
                    objectName: "nextMonth"
                    x: 50
                    height: 24
                    type: "right"
                    targetView: months
                }
            }
        }
    }

    TestCase {
        id: testCase

        name: "CalendarMoveButtons"
        when: windowShown

        SignalSpy {
            id: firstDaySpy

            target: kxcmgr
            signalName: "firstDayOfWeekChanged"
        }

        function qtDay(date) {
            return date.getDay() === 0 ? 7 : date.getDay()
        }

        function addDays(date, days) {
            return new Date(date.getFullYear(), date.getMonth(), date.getDate() + days)
        }

        // The first date on or after today (Wednesday 2024-05-15) that falls
        // on `weekday`.
        function dateOn(weekday) {
            const today = new Date(2024, 4, 15)
            return testCase.addDays(today, (weekday - testCase.qtDay(today) + 7) % 7)
        }

        // Waits until the controller has rebuilt its models for `day`.
        function useFirstDayOfWeek(day) {
            if (kxcmgr.firstDayOfWeek === day && config.firstDayOfWeek === day)
                return
            firstDaySpy.clear()
            fixture.setFirstDayOfWeek(day)
            firstDaySpy.wait(5000)
            compare(kxcmgr.firstDayOfWeek, day)
        }

        function startAt(row) {
            list.currentIndex = row
            list.positionViewAtIndex(row, ListView.Beginning)
            compare(list.currentIndex, row)
        }

        function leftmostRow() {
            return list.indexAt(list.contentX + 1, 1)
        }

        function init() {
            kxcmgr.onShiftKeyReleased()
            previousButton.viewType = "week"
            nextButton.viewType = "week"
            // A click without Shift leaves the keyboard's modifiers clear.
            mouseClick(controlRoot, 790, 290)
        }

        function test_weekSteps_data() {
            const names = ["", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
            const rows = []
            for (let firstDay = 1; firstDay <= 7; ++firstDay) {
                for (let weekday = 1; weekday <= 7; ++weekday) {
                    for (const direction of ["previous", "next"]) {
                        rows.push({ tag: "week from " + names[firstDay] + ", " + direction + " from "
                                         + names[weekday],
                                    firstDay: firstDay, weekday: weekday, direction: direction })
                    }
                }
            }
            return rows
        }

        // A week step ends on the nearest first day of a week in its direction,
        // a whole week away when it starts on one.
        function test_weekSteps(data) {
            testCase.useFirstDayOfWeek(data.firstDay)
            const start = testCase.dateOn(data.weekday)
            let expected = start
            do {
                expected = testCase.addDays(expected, data.direction === "next" ? 1 : -1)
            } while (testCase.qtDay(expected) !== data.firstDay)

            testCase.startAt(kxcmodel.indexOf(start))
            mouseClick(data.direction === "next" ? nextButton : previousButton)
            compare(list.currentIndex, kxcmodel.indexOf(expected))
        }

        function test_daySteps_data() {
            return [
                { tag: "previous", button: previousButton, offset: -1 },
                { tag: "next", button: nextButton, offset: 1 },
                { tag: "previous as text", button: previousText, offset: -1 },
                { tag: "next as text", button: nextText, offset: 1 }
            ]
        }

        function test_daySteps(data) {
            previousButton.viewType = ""
            nextButton.viewType = ""
            const start = kxcmodel.indexOf(testCase.dateOn(3))
            testCase.startAt(start)
            mouseClick(data.button)
            compare(list.currentIndex, start + data.offset)
            mouseDoubleClickSequence(data.button)
            compare(list.currentIndex, start + 3 * data.offset, "a double click steps twice")
        }

        function test_shiftJumpsToTheEnds_data() {
            return [
                { tag: "previous", button: previousButton, toLast: false },
                { tag: "next", button: nextButton, toLast: true }
            ]
        }

        // With Shift held a click jumps to the first or last row and shows it
        // at the left edge at once; without, the next click steps again.
        function test_shiftJumpsToTheEnds(data) {
            const last = kxcmodel.rowCount() - 1
            const target = data.toLast ? last : 0
            testCase.startAt(kxcmodel.indexOf(testCase.dateOn(3)))
            mouseClick(data.button, 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare(list.currentIndex, target)
            tryVerify(() => testCase.leftmostRow() === target, 200, "row " + testCase.leftmostRow())

            testCase.startAt(kxcmodel.indexOf(testCase.dateOn(3)))
            data.button.moveContentToEdge()
            compare(list.currentIndex, target)
            tryVerify(() => testCase.leftmostRow() === target, 200)
        }

        function test_edgeBarFollowsTheShiftFlag() {
            const bar = findChild(nextButton, "edgeBar")
            verify(bar)
            verify(!bar.visible)
            kxcmgr.onShiftKeyPressed()
            verify(nextButton.shiftKeyPressed)
            verify(bar.visible)
            compare([bar.width, bar.height], [1, 12])
            verify(bar.x > 12, "right of the arrow")
            const upward = findChild(unboundButton, "edgeBar")
            compare([upward.width, upward.height], [12, 1])
            verify(upward.y > 12, "below the arrow")
            kxcmgr.onShiftKeyReleased()
            verify(!bar.visible)
        }

        // The flag can miss the release (the key let go while another window
        // had the keyboard) or the press; the keyboard itself decides.
        function test_stepAsksTheKeyboardForShift() {
            const start = kxcmodel.indexOf(testCase.dateOn(3))
            testCase.startAt(start)
            kxcmgr.onShiftKeyPressed()
            mouseClick(nextButton)
            verify(list.currentIndex > start && list.currentIndex <= start + 7, "stepped, row " + list.currentIndex)
            verify(!kxcmgr.shiftKeyPressing)
            verify(!findChild(nextButton, "edgeBar").visible)

            testCase.startAt(start)
            verify(!kxcmgr.shiftKeyPressing)
            mouseClick(previousButton, 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare(list.currentIndex, 0)
            verify(kxcmgr.shiftKeyPressing)
        }

        // Steps that would leave the list are dropped; where no step is
        // possible the buttons are off (or, for the text arrows, hidden).
        function test_stepsStayInsideTheList() {
            testCase.useFirstDayOfWeek(7)
            const last = kxcmodel.rowCount() - 1
            compare(kxcmgr.getDayOfWeekSequenceNumber(kxcmodel.getDayOfWeek(last)), 7)

            testCase.startAt(last - 6)
            verify(nextButton.enabled)
            mouseClick(nextButton)
            compare(list.currentIndex, last - 6, "a week on would pass the last row")

            testCase.startAt(last)
            verify(!nextButton.enabled)
            verify(!nextText.visible)
            nextButton.moveContent()
            nextText.moveContent()
            compare(list.currentIndex, last)
            verify(previousButton.enabled)

            testCase.startAt(0)
            verify(!previousButton.enabled)
            verify(!previousText.visible)
            previousButton.moveContent()
            previousText.moveContent()
            compare(list.currentIndex, 0)
            verify(nextText.visible)

            verify(!unboundButton.enabled)
            unboundButton.moveContent()
            unboundButton.moveContentToEdge()
        }

        // Inside a delegate the arrows test the delegate's own row.
        function test_textArrowsInDelegates() {
            const count = kxcmonth.rowCount()
            verify(count > 20)
            months.currentIndex = 0
            months.positionViewAtIndex(0, ListView.Beginning)
            let page = months.itemAtIndex(0)
            verify(page)
            verify(!findChild(page, "previousMonth").visible)
            verify(findChild(page, "nextMonth").visible)
            months.positionViewAtIndex(count - 1, ListView.Beginning)
            page = months.itemAtIndex(count - 1)
            verify(page)
            verify(findChild(page, "previousMonth").visible)
            verify(!findChild(page, "nextMonth").visible)
        }
    }
}
