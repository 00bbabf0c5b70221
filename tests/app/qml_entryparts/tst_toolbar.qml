import QtQuick
import QtTest
import Main

// The side panel's tool bar over a real controller: the count the host
// binds, Edit and Delete following the controller's signals, the four
// commands and the count's tool tip.
Item {
    id: root

    width: 400
    height: 300

    TestCase {
        id: testCase

        name: "ToolBar"
        when: windowShown

        property var bar: null

        Component {
            id: barComponent

            Item {
                property alias bar: bar

                y: 100
                width: 260
                height: 200

                KxToolBar {
                    id: bar
                }
            }
        }

        SignalSpy {
            id: editorRequests

            target: kxcmgr
            signalName: "showTimeItemEditorRequested"
        }

        SignalSpy {
            id: moves

            target: kxcmgr
            signalName: "moveToDate"
        }

        function init() {
            verify(fixture.start())
            editorRequests.clear()
            moves.clear()
            const holder = barComponent.createObject(root)
            verify(holder)
            testCase.bar = holder.bar
            waitForRendering(holder)
        }

        function cleanup() {
            if (testCase.bar)
                testCase.bar.parent.destroy()
            testCase.bar = null
            wait(0)
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        function button(name) {
            const found = findChild(testCase.bar, name)
            verify(found, name)
            return found
        }

        function test_geometry() {
            compare(testCase.bar.height, 24)
            compare(testCase.bar.width, 260)
            compare(testCase.bar.y, 0)
            compare(button("addButton").width, 24)
            compare(button("addButton").toolTipText, "Add Timed Schedule")
            compare(button("editButton").toolTipText, "Edit Timed Schedule")
            compare(button("removeButton").toolTipText, "Delete Timed Schedule")
            compare(button("moveToSelectedButton").toolTipText, "Move to Selected Date")
            // The count sits at the right edge.
            const count = button("countItem")
            fuzzyCompare(count.x + count.width, 260, 1)
            verify(!button("clockButton").enabled)
            compare(testCase.bar.color, "#ffffff")
            testCase.bar.darkTheme = true
            compare(Qt.colorEqual(testCase.bar.color, Qt.rgba(0.19, 0.19, 0.19, 1)), true)
        }

        function test_count_data() {
            return [
                { tag: "none", count: 0, text: "0" },
                { tag: "three and an all-day entry", count: 4, text: "4" },
                { tag: "thousands", count: 1200, text: Number(1200).toLocaleString() }
            ]
        }

        function test_count(data) {
            testCase.bar.timeInfoCount = data.count
            compare(button("countLabel").text, data.text)
        }

        // Edit and Delete start disabled and then take what the controller
        // last said about its Edit and Delete commands.
        function test_enabledStatesFollowTheController() {
            const edit = button("editButton")
            const remove = button("removeButton")
            verify(!edit.enabled)
            verify(!remove.enabled)
            fixture.entry(0).selected = true
            verify(edit.enabled)
            verify(remove.enabled)
            fixture.entry(1).selected = true
            verify(!edit.enabled)
            verify(remove.enabled)
            fixture.entry(0).selected = false
            fixture.entry(1).selected = false
            verify(!edit.enabled)
            verify(!remove.enabled)
        }

        function test_commands() {
            const entries = kxcmgr.getTimeModel(new Date(2024, 4, 15))
            const before = entries.rowCount()
            fixture.entry(0).selected = true
            mouseClick(button("editButton"))
            compare(editorRequests.count, 1)
            compare(editorRequests.signalArguments[0][0], fixture.entry(0))

            // Selecting the date may move the views on its own as well.
            moves.clear()
            mouseClick(button("moveToSelectedButton"))
            verify(moves.count > 0)
            compare(Qt.formatDate(moves.signalArguments[moves.count - 1][0], "yyyy-MM-dd"), "2024-05-15")

            // Delete acts on the pane pressed last: here the side panel.
            kxcmgr.setLastPressedViewId("sideView")
            const removed = fixture.entry(0)
            mouseClick(button("removeButton"))
            verify(fixture.entry(0) !== removed)
            compare(entries.rowCount(), before - 1)
            compare(fixture.undoCount(), 1)
            verify(!button("removeButton").enabled)

            mouseClick(button("addButton"))
            compare(entries.rowCount(), before)
            compare(editorRequests.count, 2)
            compare(fixture.undoCount(), 2)
        }

        // The count's tip shows after a second, 10 px above it, and goes
        // when the pointer leaves.
        function test_countToolTip() {
            const count = button("countItem")
            const tip = button("countToolTip")
            // Measured from before the move, so that a slow machine makes the
            // time only longer; Qt's coarse timers may fire 5 % early.
            const movedAt = Date.now()
            let shownAfter = -1
            const noteShown = () => { shownAfter = Date.now() - movedAt }
            tip.aboutToShow.connect(noteShown)
            mouseMove(count, 5, 5)
            tryVerify(() => tip.opened, 3000)
            tip.aboutToShow.disconnect(noteShown)
            verify(shownAfter >= 950, shownAfter)
            compare(tip.text, "Number of Timed Schedules")
            compare(tip.y, -(tip.height + 10))
            mouseMove(root, 10, 290)
            tryVerify(() => !tip.visible)
        }
    }
}
