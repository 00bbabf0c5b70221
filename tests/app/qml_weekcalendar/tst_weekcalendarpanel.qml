import QtQuick
import QtTest
import Main

// The main view beside the side panel's list over one controller: a press
// in either selects the same entry objects, so the other shows it at once.
Item {
    id: root

    width: 1100
    height: 643

    Component {
        id: viewComponent

        Item {
            property alias view: view
            property alias panel: panel

            anchors.fill: parent

            KxWeekCalendar {
                id: view

                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 800
            }

            KxCurrentSchedule {
                id: panel

                anchors.left: view.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
            }
        }
    }

    TestCase {
        id: testCase

        name: "WeekCalendarWithPanel"
        when: windowShown

        property var host: null

        function list() {
            return findChild(testCase.host.view, "listview")
        }

        function column(iso) {
            return list().itemAtIndex(fixture.row(iso))
        }

        // The main view's block of the entry in `row` of the day `iso`,
        // scrolled into sight.
        function block(iso, row) {
            let found = null
            tryVerify(() => {
                const blocks = findChild(column(iso), "entryBlocks")
                found = null
                for (let i = 0; blocks && i < blocks.children.length; ++i) {
                    const child = blocks.children[i]
                    if (child.itemType === "TimeItem" && child.indexProp === row)
                        found = child
                }
                return found !== null && found.height > 0
            })
            const flickable = findChild(testCase.host.view, "flickable")
            flickable.contentY = Math.max(0, found.mapToItem(flickable.contentItem, 0, 0).y - 200)
            waitForRendering(testCase.host)
            return found
        }

        function panelRow(index) {
            const rows = findChild(testCase.host.panel, "listView")
            rows.forceLayout()
            const item = rows.itemAtIndex(index)
            verify(item, "row " + index)
            return item
        }

        function init() {
            verify(fixture.renew())
            testCase.host = createTemporaryObject(viewComponent, root)
            verify(testCase.host)
            testCase.host.view.moveToDate(fixture.date("2024-05-16"))
            // The list rests on the week of that day (Sunday first).
            const week = fixture.row(fixture.weekStart("2024-05-16", 7))
            tryCompare(list(), "currentIndex", week)
            tryVerify(() => list().indexAt(list().contentX + 1, 100) === week && column("2024-05-16") !== null)
        }

        // Pooled columns are let go before the view goes (see the press test).
        function cleanup() {
            if (!testCase.host)
                return
            list().reuseItems = false
            testCase.host.visible = false
            waitForRendering(root)
            testCase.host.destroy()
            testCase.host = null
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        function shownDate() {
            const slot = testCase.host.panel.dateInfo
            return slot ? fixture.isoDate(slot.date) : ""
        }

        function test_selectionBothWays() {
            const panel = testCase.host.panel
            tryVerify(() => shownDate() === "2024-05-15")
            // The first press on a block of another day focuses that day,
            // and the panel lists it; the next one selects the block alone,
            // and the panel's row and count follow.
            mouseClick(block("2024-05-16", 1))
            compare(fixture.focusedDate(), "2024-05-16")
            tryVerify(() => shownDate() === "2024-05-16")
            compare(fixture.entrySelections("2024-05-16"), [false, false])
            mouseClick(block("2024-05-16", 1))
            compare(fixture.entrySelections("2024-05-16"), [false, true])
            compare(panelRow(0).color.a, 0.1)
            compare(panelRow(1).color.a, 0.3)
            compare(findChild(panel, "selectedCountLabel").text, "1")
            // A Control-press on the panel's first row adds it; a plain press
            // makes it the only one; the blocks follow.
            mouseClick(panelRow(0), 30, 8, Qt.LeftButton, Qt.ControlModifier)
            verify(block("2024-05-16", 0).isSelected)
            verify(block("2024-05-16", 1).isSelected)
            mouseClick(panelRow(0), 30, 8)
            verify(block("2024-05-16", 0).isSelected)
            verify(!block("2024-05-16", 1).isSelected)
            compare(findChild(panel, "selectedCountLabel").text, "1")
        }
    }
}
